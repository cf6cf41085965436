#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/vehicle/vdx_curve.h"

using vehicle::VDX_Curve;
using vehicle::VDX_CurveKey;

namespace {

VDX_Curve Torque() {
  VDX_Curve c;
  // Added out of order on purpose: the curve sorts them.
  c.AddKey(6000, 240);
  c.AddKey(1000, 150);
  c.AddKey(4000, 300);
  c.AddKey(7000, 200);
  c.SmoothTangents();
  return c;
}

TEST(VdxCurve, KeysStaySortedAndReplaceAtEqualTime) {
  VDX_Curve c = Torque();
  ASSERT_EQ(c.length(), 4);
  for (int i = 1; i < c.length(); ++i) EXPECT_LT(c[i - 1].time, c[i].time);
  EXPECT_EQ(c.AddKey(4000, 310), 1);  // same time: replaced, not duplicated
  EXPECT_EQ(c.length(), 4);
  EXPECT_FLOAT_EQ(c[1].value, 310);
  EXPECT_EQ(c.AddKey(5000, 280), 2);
  EXPECT_EQ(c.length(), 5);
}

TEST(VdxCurve, RemoveAndReAddKeepsIndex) {
  // The garage rebuilds a curve key by key: remove i, add the same time back, and it returns to i.
  VDX_Curve c = Torque();
  for (int i = 0; i < c.length(); ++i) {
    VDX_CurveKey k = c[i];
    c.RemoveKey(i);
    k.value *= 2;
    EXPECT_EQ(c.AddKey(k), i);
  }
  EXPECT_FLOAT_EQ(c.MaxValue(), 600);
  c.RemoveKey(-1);
  c.RemoveKey(99);
  EXPECT_EQ(c.length(), 4);
}

TEST(VdxCurve, EvaluatesKeysExactlyAndClampsOutside) {
  VDX_Curve c = Torque();
  struct Case {
    float rpm, want;
  } cases[] = {{1000, 150}, {4000, 300}, {6000, 240}, {7000, 200}, {0, 150}, {-50, 150}, {9000, 200}, {NAN, 150}};
  for (const auto& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.rpm), k.want) << "rpm " << k.rpm;
  EXPECT_EQ(VDX_Curve{}.Evaluate(3000), 0);
}

TEST(VdxCurve, HermiteUsesTheTangents) {
  // Slope 1 at both ends of 0..10: the straight line. Flat ends: smoothstep, half way at the middle.
  VDX_Curve line({{0, 0, 1, 1}, {10, 10, 1, 1}});
  VDX_Curve flat({{0, 0, 0, 0}, {10, 10, 0, 0}});
  for (float t : {1.f, 2.5f, 5.f, 7.5f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-5f);
  EXPECT_NEAR(flat.Evaluate(5), 5, 1e-5f);
  EXPECT_NEAR(flat.Evaluate(2.5f), 10 * (3 * 0.0625f - 2 * 0.015625f), 1e-5f);
}

TEST(VdxCurve, SmoothTangentsNeverRiseAboveThePeakKey) {
  VDX_Curve c = Torque();
  EXPECT_EQ(c[1].inTangent, 0);  // the peak is flat
  EXPECT_LT(c[2].inTangent, 0);  // falling after it
  float top = 0;
  for (float rpm = 1000; rpm <= 7000; rpm += 10) top = std::max(top, c.Evaluate(rpm));
  EXPECT_LE(top, c.MaxValue() + 1e-3f);
}

TEST(VdxCurve, ScaleMultipliesEveryValueAndTheMaximum) {
  VDX_Curve c = Torque();
  VDX_Curve s = c;
  s.Scale(1.2f);
  EXPECT_FLOAT_EQ(s.MaxValue(), 1.2f * c.MaxValue());
  for (float rpm : {1000.f, 2200.f, 4000.f, 5100.f, 6900.f}) EXPECT_NEAR(s.Evaluate(rpm), 1.2f * c.Evaluate(rpm), 1e-3f);
}

TEST(VdxCurve, EveryChangeMovesTheVersion) {
  VDX_Curve c = Torque();
  auto v = c.version();
  c.AddKey(3000, 200);
  EXPECT_NE(c.version(), v);
  v = c.version();
  c.RemoveKey(0);
  EXPECT_NE(c.version(), v);
  v = c.version();
  c.Evaluate(2000);
  EXPECT_EQ(c.version(), v);
}

TEST(VdxCurve, MaxValueStartsFromZero) {
  EXPECT_EQ(VDX_Curve{}.MaxValue(), 0);
  EXPECT_EQ(VDX_Curve({{0, -5, 0, 0}, {1, -1, 0, 0}}).MaxValue(), 0);
}

}  // namespace
