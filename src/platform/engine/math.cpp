/*
 * Converts between quaternions and the forms people work with: a facing direction, Euler angles
 * and the angle between two rotations. Near-degenerate input gets its own branch, and cosines and
 * sines are limited to 1 before acos and asin, which would return NaN beyond it.
 */
#include "platform/engine/math.h"

namespace engine {

namespace {
float Wrap360(float a) {
  // fmod keeps the sign, so -90 becomes 270. Values just under 360 snap to 0, which also catches a
  // tiny negative angle that rounds up to 360.
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360.f;
  if (a >= 359.9995f) a = 0;
  return a;
}
}  // namespace

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrMagnitude() < 1e-12f) return Identity();
  Vec3 r = Cross(up, f).Normalized();
  if (r.SqrMagnitude() < 1e-12f) r = Cross(Vec3::Forward(), f).Normalized();  // forward parallel to up
  Vec3 u = Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  // The trace equals 4w²-1. When it is not positive, the largest diagonal entry picks the
  // component to divide by, keeping s away from zero: a half turn about y has trace -1 and gives s
  // = 4, y = 1, w = 0.
  float tr = m00 + m11 + m22;
  Quat q;
  if (tr > 0) {
    float s = std::sqrt(tr + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  Quat q = Normalized();
  float sinx = 2.f * (q.w * q.x - q.y * q.z);
  sinx = std::clamp(sinx, -1.f, 1.f);
  float ex, ey, ez;
  // Near ±90 degrees of pitch, yaw and roll turn about the same axis, so roll is set to 0 and yaw
  // carries both: Euler(90, 30, 10) reads back as about (90, 20, 0).
  if (std::fabs(sinx) > 0.99999f) {
    ex = std::asin(sinx);
    ey = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
    ez = 0;
  } else {
    ex = std::asin(sinx);
    ey = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z));
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign is dropped. Both inputs must be unit length.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  d = std::min(d, 1.f);
  return 2.f * std::acos(d) * kRad2Deg;
}

}  // namespace engine
