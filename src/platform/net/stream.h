#pragma once
// The byte stream one serialisation of a network view fills (owner) or empties (every other copy), and the
// interface of the components a view observes. Values travel as little-endian bytes, so both phones agree.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace net {

class Stream {
 public:
  // A stream the owner's copy writes into.
  Stream() = default;
  // A stream read from received bytes.
  explicit Stream(std::vector<std::uint8_t> received) : bytes_(std::move(received)), writing_(false) {}

  bool IsWriting() const { return writing_; }
  bool IsReading() const { return !writing_; }

  // Appends one 32-bit float (4 bytes); refused (logged) on a reading stream.
  bool SendNext(float value);
  // Takes the next 32-bit float; false (logged) on a writing stream or when fewer than 4 bytes are left.
  bool ReceiveNext(float& out);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  // Bytes not yet taken by ReceiveNext.
  std::size_t remaining() const { return bytes_.size() - readPos_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t readPos_ = 0;
  bool writing_ = true;
};

// A component a network view serialises: the client calls it at the view's rate with a writing stream on
// the owner's phone and a reading stream on the others.
class StreamObserver {
 public:
  virtual ~StreamObserver() = default;
  virtual void OnSerializeView(Stream& stream) = 0;
};

}  // namespace net
