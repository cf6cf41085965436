/*
 * Moves floats through a byte buffer, lowest byte first, in the one direction fixed at
 * construction. A call in the wrong direction, or a read with under four bytes left, logs, returns
 * false and leaves the stream unchanged.
 */
#include "platform/net/stream.h"

#include <bit>

#include "platform/engine/log.h"

namespace net {

bool Stream::SendNext(float value) {
  if (!writing_) {
    engine::Log::Error("network stream: write on a reading stream refused");
    return false;
  }
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  return true;
}

bool Stream::ReceiveNext(float& out) {
  if (writing_) {
    engine::Log::Error("network stream: read on a writing stream refused");
    return false;
  }
  if (remaining() < 4) {
    engine::Log::Warning("network stream: {} byte(s) left where a float was expected", remaining());
    return false;
  }
  std::uint32_t bits = 0;
  // Bytes 00 00 80 3F assemble to 0x3F800000, which is 1.0f.
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes_[readPos_ + static_cast<std::size_t>(i)]) << (8 * i);
  readPos_ += 4;
  out = std::bit_cast<float>(bits);
  return true;
}

}  // namespace net
