// Headlamp beams: a cone per lit beam lamp at night, none by day, at "Low" or for other lamps; the high
// beam's cone is longer and stronger than a dipped one.
#include <gtest/gtest.h>

#include "app/desktop/light_beams.h"

namespace {

using desktop::BeamInstance;
using desktop::FrameView;
using desktop::PointLight;

// The defaults give a lamp that qualifies for a beam; each flag turned off takes away one
// condition.
PointLight Lamp(float intensity, float range, bool beam = true, bool spot = true) {
  PointLight p;
  p.position = {1, 0.7f, 2};
  p.range = range;
  p.color = {intensity, intensity, intensity};
  // A cosine is never below -1, so -2 marks a lamp with no cone. A spot gets cos 30°, about 0.866.
  p.spotCos = spot ? std::cos(30 * engine::kDeg2Rad) : -2;
  p.direction = {0, 0, 1};
  p.beam = beam;
  return p;
}

FrameView View(float night, int quality, std::initializer_list<PointLight> lamps) {
  FrameView v;
  v.night = night;
  v.qualityLevel = quality;
  for (const PointLight& p : lamps) v.points[v.pointCount++] = p;
  return v;
}

// Only the first row meets every condition. Each later row breaks just one, so a failure points at
// the rule that was lost.
TEST(LightBeams, OnlyLitBeamLampsAtNightAboveLowQuality) {
  struct Case {
    const char* what;
    FrameView view;
    size_t beams;
  } cases[] = {
      {"night, two headlamps", View(1, 1, {Lamp(2, 40), Lamp(2, 40)}), 2},
      {"by day", View(0, 3, {Lamp(2, 40)}), 0},
      {"at dusk's start", View(0.3f, 3, {Lamp(2, 40)}), 0},
      {"at Low quality", View(1, 0, {Lamp(2, 40)}), 0},
      {"a street lamp's spot", View(1, 3, {Lamp(2, 40, false)}), 0},
      {"a point light", View(1, 3, {Lamp(2, 40, true, false)}), 0},
  };
  // Shared by all rows: the second expects 0 after the first left 2, so CollectBeams has to empty
  // the list before filling it.
  std::vector<BeamInstance> out;
  for (const auto& c : cases) {
    desktop::CollectBeams(c.view, out);
    EXPECT_EQ(out.size(), c.beams) << c.what;
  }
}

TEST(LightBeams, TheConeStartsAtTheLampAlongItsBeamAndTheHighBeamReachesFurther) {
  std::vector<BeamInstance> out;
  // The checks below rely on beams coming out in the order of the lamps.
  desktop::CollectBeams(View(1, 3, {Lamp(2, 40), Lamp(3, 90)}), out);
  ASSERT_EQ(out.size(), 2u);
  const BeamInstance& low = out[0];
  const BeamInstance& high = out[1];
  EXPECT_FLOAT_EQ(low.position[0], 1);
  EXPECT_FLOAT_EQ(low.position[1], 0.7f);
  // Turning +z by the stored rotation must give the lamp's +z again, to within about 2.5 degrees.
  engine::Quat q{low.rotation[0], low.rotation[1], low.rotation[2], low.rotation[3]};
  EXPECT_GT((q * engine::Vec3{0, 0, 1}).z, 0.999f) << "the cone opens along the lamp's direction";
  // Scale 2 is the length along the beam and scale 0 the width across it.
  EXPECT_LT(low.scale[0], low.scale[2] * 0.5f) << "a beam, not a fan";
  EXPECT_GT(high.scale[2], low.scale[2]);
  EXPECT_GT(high.color[0], low.color[0]);
  EXPECT_GT(low.color[0], 0);
}

TEST(LightBeams, ConeMeshOpensFromTheApexToTheUnitRing) {
  // Twelve sides at one triangle each make 36 indices, which leaves no room for a cap.
  desktop::MeshData m = desktop::BeamCone(12);
  EXPECT_EQ(m.indices.size(), 36u);
  for (const auto& v : m.vertices) {
    // Radius equals depth on the side: 0 at the apex, 1 on the ring. A vertex at the ring's centre
    // would fail with 0 against 1.
    float r = std::hypot(v.px, v.py);
    EXPECT_NEAR(r, v.pz, 1e-5f) << "every point on the cone's side";
  }
}

}  // namespace
