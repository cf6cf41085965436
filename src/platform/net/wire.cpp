/*
 * Turns values into packet bytes and back, with Writer appending fields and Reader taking them in
 * the same order. Fields carry no names, so the two sides must agree on the sequence; only Value
 * holds a tag telling its type. Every Reader access goes through Need or a method that calls it,
 * so a read past the end throws WireError instead of touching memory outside the packet. Reader
 * views the caller's bytes without copying them, so they must outlive it.
 */
#include "platform/net/wire.h"

#include <bit>
#include <cmath>

namespace net {

namespace {
// These numbers travel in the packet, so changing one breaks exchange with a peer built on the old
// values.
enum class Tag : std::uint8_t { Bool = 1, Int = 2, Float = 3, String = 4 };
}

Writer& Writer::U8(std::uint8_t v) {
  bytes_.push_back(v);
  return *this;
}

Writer& Writer::U16(std::uint16_t v) {
  bytes_.push_back(static_cast<std::uint8_t>(v));
  bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
  return *this;
}

Writer& Writer::I32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  return *this;
}

Writer& Writer::F32(float v) { return I32(std::bit_cast<std::int32_t>(v)); }

Writer& Writer::Str(const std::string& s) {
  // The length prefix is one byte, so the cut keeps it equal to the bytes that follow.
  const std::size_t n = std::min<std::size_t>(s.size(), 255);
  U8(static_cast<std::uint8_t>(n));
  bytes_.insert(bytes_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  return *this;
}

Writer& Writer::Val(const Value& v) {
  // The tag comes first, then the payload: the int 5 becomes 02 05 00 00 00.
  std::visit(
      [this](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>) U8(static_cast<std::uint8_t>(Tag::Bool)).Bool(x);
        else if constexpr (std::is_same_v<T, std::int32_t>) U8(static_cast<std::uint8_t>(Tag::Int)).I32(x);
        else if constexpr (std::is_same_v<T, float>) U8(static_cast<std::uint8_t>(Tag::Float)).F32(x);
        else U8(static_cast<std::uint8_t>(Tag::String)).Str(x);
      },
      v);
  return *this;
}

Writer& Writer::Props(const Properties& p) {
  U8(static_cast<std::uint8_t>(std::min<std::size_t>(p.size(), 255)));
  std::size_t n = 0;
  for (const auto& [k, v] : p) {
    // Stops at the same 255 the count byte is capped to, so the count matches the entries written.
    if (n++ == 255) break;
    Str(k).Val(v);
  }
  return *this;
}

Writer& Writer::Bytes(std::span<const std::uint8_t> b) {
  const std::size_t n = std::min<std::size_t>(b.size(), 0xffff);
  U16(static_cast<std::uint16_t>(n));
  bytes_.insert(bytes_.end(), b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
  return *this;
}

Writer& Writer::Raw(std::span<const std::uint8_t> b) {
  bytes_.insert(bytes_.end(), b.begin(), b.end());
  return *this;
}

// Must follow the layout of Props and Val. One entry "a" = 5 gives 1 for the count, 2 for the key,
// 1 for the tag and 4 for the int: 8 bytes.
std::size_t PropsBytes(const Properties& p) {
  std::size_t n = 1;
  for (const auto& [k, v] : p) {
    n += 1 + std::min<std::size_t>(k.size(), 255) + 1;
    if (const auto* s = std::get_if<std::string>(&v)) n += 1 + std::min<std::size_t>(s->size(), 255);
    else n += std::holds_alternative<bool>(v) ? 1 : 4;
  }
  return n;
}

Reader::Reader(std::span<const std::uint8_t> packet) : b_(packet) {
  if (b_.empty()) throw WireError("empty packet");
  if (b_.size() > kMaxPacket) throw WireError("packet of " + std::to_string(b_.size()) + " bytes over the cap");
  // Reading the op through U8 leaves pos_ at 1, where the first field starts.
  op_ = static_cast<Op>(U8());
}

void Reader::Need(std::size_t n) const {
  // pos_ never passes the size, so this subtraction cannot wrap, whereas pos_ + n could for a huge
  // n.
  if (b_.size() - pos_ < n) throw WireError("packet ends early");
}

std::uint8_t Reader::U8() {
  Need(1);
  return b_[pos_++];
}

std::uint16_t Reader::U16() {
  Need(2);
  const auto v = static_cast<std::uint16_t>(b_[pos_] | (b_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

std::int32_t Reader::I32() {
  Need(4);
  std::uint32_t u = 0;
  // Widening before the shift keeps a top byte of 0x80 or more out of the sign bit of an int.
  for (std::size_t i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(b_[pos_ + i]) << (8 * i);
  pos_ += 4;
  return static_cast<std::int32_t>(u);
}

float Reader::F32() {
  const float f = std::bit_cast<float>(I32());
  // Covers Vec, Rot and float values too, since they all read through here.
  if (!std::isfinite(f)) throw WireError("non-finite float");
  return f;
}

bool Reader::Bool() {
  const std::uint8_t v = U8();
  if (v > 1) throw WireError("bool out of range");
  return v == 1;
}

std::string Reader::Str(std::size_t maxLen) {
  const std::size_t n = U8();
  // Checked before Need, so an overlong length is reported as such even when the packet is also
  // short.
  if (n > maxLen) throw WireError("string of " + std::to_string(n) + " bytes over the cap of " + std::to_string(maxLen));
  Need(n);
  std::string s(reinterpret_cast<const char*>(b_.data() + pos_), n);
  pos_ += n;
  return s;
}

Value Reader::Val() {
  switch (static_cast<Tag>(U8())) {
    case Tag::Bool: return Bool();
    case Tag::Int: return I32();
    case Tag::Float: return F32();
    case Tag::String: return Str();
  }
  // Reached by a tag byte that matches no case, as the cast accepts any value.
  throw WireError("unknown value type");
}

Properties Reader::Props() {
  const std::size_t n = U8();
  if (n > kMaxProperties) throw WireError("too many properties");
  Properties p;
  for (std::size_t i = 0; i < n; ++i) {
    std::string key = Str();
    // The key needs its own statement above: an assignment evaluates its right side first, so
    // reading both here would take the value before the key. A repeated key keeps the last value.
    p[std::move(key)] = Val();
  }
  return p;
}

engine::Vec3 Reader::Vec() {
  engine::Vec3 v;
  // Separate statements fix the read order, which function arguments would not.
  v.x = F32();
  v.y = F32();
  v.z = F32();
  return v;
}

engine::Quat Reader::Rot() {
  engine::Quat q;
  q.x = F32();
  q.y = F32();
  q.z = F32();
  q.w = F32();
  return q;
}

std::vector<std::uint8_t> Reader::Bytes(std::size_t maxLen) {
  const std::size_t n = U16();
  if (n > maxLen) throw WireError("byte block over the cap");
  Need(n);
  std::vector<std::uint8_t> out(b_.begin() + static_cast<std::ptrdiff_t>(pos_), b_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
  pos_ += n;
  return out;
}

void Reader::End() const {
  if (pos_ != b_.size()) throw WireError(std::to_string(b_.size() - pos_) + " trailing byte(s)");
}

const char* TypeName(const Value& v) {
  static const char* const names[] = {"bool", "int", "float", "string"};
  // Indexed by the variant's position, so the names must keep the order of the alternatives in
  // Value.
  return names[v.index()];
}

}  // namespace net
