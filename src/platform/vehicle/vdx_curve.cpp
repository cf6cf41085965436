/*
 * Evaluates and edits a piecewise cubic curve whose keys are kept sorted by time, no two sharing
 * one. The constructor and MoveKey both insert through AddKey, which is what lets Evaluate scan
 * forward and SmoothTangents treat neighbours as segments. Slopes are not refreshed when a key is
 * added, moved or removed, so SmoothTangents has to run again after such edits.
 */
#include "platform/vehicle/vdx_curve.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

VDX_Curve::VDX_Curve(std::vector<VDX_CurveKey> keys) {
  for (const auto& k : keys) AddKey(k);
}

float VDX_Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN reads as the first key
  if (time >= keys_.back().time) return keys_.back().value;
  // Few keys (a torque curve has under a dozen): a linear scan is cheaper than a search.
  std::size_t i = 1;
  while (keys_[i].time < time) ++i;
  const VDX_CurveKey& a = keys_[i - 1];
  const VDX_CurveKey& b = keys_[i];
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // Slopes are per unit of time while s runs from 0 to 1, hence the factor dt on both tangents.
  // With flat keys (1000, 100) and (3000, 200), time 2000 gives s = 0.5, h00 = h01 = 0.5 and the
  // value 150.
  float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

VDX_CurveKey VDX_Curve::operator[](int i) const {
  return i >= 0 && i < length() ? keys_[static_cast<std::size_t>(i)] : VDX_CurveKey{};
}

int VDX_Curve::AddKey(const VDX_CurveKey& key) {
  ++version_;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const VDX_CurveKey& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return static_cast<int>(it - keys_.begin());
}

void VDX_Curve::RemoveKey(int i) {
  if (i < 0 || i >= length()) return;
  ++version_;
  keys_.erase(keys_.begin() + i);
}

// Landing on another key's time overwrites that key, so the curve ends up one key shorter.
int VDX_Curve::MoveKey(int i, const VDX_CurveKey& key) {
  if (i < 0 || i >= length()) return -1;
  RemoveKey(i);
  return AddKey(key);
}

void VDX_Curve::Clear() {
  ++version_;
  keys_.clear();
}

void VDX_Curve::SmoothTangents() {
  ++version_;
  const std::size_t n = keys_.size();
  for (std::size_t i = 0; i < n; ++i) {
    float slope = 0;
    if (i > 0 && i + 1 < n) {
      float d0 = keys_[i].time - keys_[i - 1].time, d1 = keys_[i + 1].time - keys_[i].time;
      float s0 = d0 > 0 ? (keys_[i].value - keys_[i - 1].value) / d0 : 0;
      float s1 = d1 > 0 ? (keys_[i + 1].value - keys_[i].value) / d1 : 0;
      // Flat at a peak or a dip, and limited elsewhere, so the curve never rises above its largest key.
      if (s0 * s1 > 0) {
        slope = (s0 + s1) * 0.5f;
        // Slopes of 0.1 and 0.9 average 0.5, but the limit is 3 * 0.1, so the key gets 0.3.
        float limit = 3 * std::min(std::fabs(s0), std::fabs(s1));
        if (std::fabs(slope) > limit) slope = slope > 0 ? limit : -limit;
      }
    }
    keys_[i].inTangent = keys_[i].outTangent = slope;
  }
}

void VDX_Curve::Scale(float factor) {
  ++version_;
  for (auto& k : keys_) {
    k.value *= factor;
    k.inTangent *= factor;
    k.outTangent *= factor;
  }
}

float VDX_Curve::MaxValue() const {
  float m = 0;
  for (const auto& k : keys_) m = std::max(m, k.value);
  return m;
}

}  // namespace vehicle
