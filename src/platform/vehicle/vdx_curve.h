#pragma once
// A curve of keys with Hermite segments: the engine's torque over rpm. Keys stay sorted by time.
#include <cstdint>
#include <vector>

namespace vehicle {

// One key: time (rpm for a torque curve), value and the slopes on each side.
struct VDX_CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // = 0; slope arriving at the key
  float outTangent = 0;  // = 0; slope leaving the key
};

class VDX_Curve {
 public:
  VDX_Curve() = default;
  explicit VDX_Curve(std::vector<VDX_CurveKey> keys);

  // Value at `time`: Hermite between the two keys around it, the end value outside; 0 with no keys.
  float Evaluate(float time) const;

  int length() const { return static_cast<int>(keys_.size()); }
  const std::vector<VDX_CurveKey>& keys() const { return keys_; }
  // Key i, or a zero key outside the range.
  VDX_CurveKey operator[](int i) const;
  // Inserts keeping the keys sorted; a key at an existing time replaces it. Returns its index.
  int AddKey(const VDX_CurveKey& key);
  int AddKey(float time, float value) { return AddKey({time, value, 0, 0}); }
  // Removes key i; ignored outside the range.
  void RemoveKey(int i);
  // Replaces key i and re-sorts; returns its new index (-1 outside the range).
  int MoveKey(int i, const VDX_CurveKey& key);
  void Clear();
  // Gives every key smooth slopes that keep each segment between its two keys (flat at the ends and at peaks).
  void SmoothTangents();
  // Multiplies every value and slope.
  void Scale(float factor);
  // Largest key value, starting from 0 (0 for no keys or no positive value).
  float MaxValue() const;
  // Bumped by every change, so owners notice edits made through the public calls.
  std::uint32_t version() const { return version_; }

 private:
  std::vector<VDX_CurveKey> keys_;
  std::uint32_t version_ = 0;
};

}  // namespace vehicle
