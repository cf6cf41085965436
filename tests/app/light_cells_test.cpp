// The cells of the view and the lights that can reach them: a pixel is shaded only with its cell's lights, so a
// cell that misses a light it touches shows as a hard cut in the lamp's pool.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "app/desktop/draw_list.h"
#include "app/desktop/light_cells.h"
#include "app/desktop/scene_cache.h"
#include "desktop_scene.h"

namespace {

using desktop::LightCells;
using engine::Vec3;
using namespace desktop_test;

constexpr int kWidth = 1280, kHeight = 720;

class LightCellsTest : public testing::Test {
 protected:
  // The camera 2 m up, looking down the road a little.
  void SetUp() override { AddCamera(world, {0, 2, 0}, {0, 1, 20}); }
  engine::Light* Lamp(Vec3 at, float range, float spotAngle = 0, Vec3 lookAt = {}) {
    auto* o = world.CreateObject("Lamp");
    o->transform().SetPosition(at);
    const Vec3 d = lookAt - at;
    if (spotAngle > 0 && std::fabs(d.x) + std::fabs(d.z) < 1e-3f) o->transform().SetEulerAngles({90, 0, 0});  // straight down
    else if (spotAngle > 0) o->transform().LookAt(lookAt);
    auto* l = o->AddComponent<engine::Light>();
    l->type = spotAngle > 0 ? engine::LightType::Spot : engine::LightType::Point;
    l->spotAngle = spotAngle;
    l->range = range;
    return l;
  }
  void Build() {
    cache.Update(world);
    view = desktop::BuildFrameView(cache, static_cast<float>(kWidth) / kHeight);
    cells.Build(view, kWidth, kHeight);
  }
  // The cell a world point is shaded in, found as the shader finds it; false when the view does not see it.
  bool CellOf(Vec3 p, int& tx, int& ty, int& slice) const {
    float clip[4];
    desktop::TransformPoint(view.viewProjection, p, clip);
    if (clip[3] <= 0.05f) return false;
    const float x = clip[0] / clip[3], y = clip[1] / clip[3], z = clip[2] / clip[3];
    if (std::fabs(x) > 1 || std::fabs(y) > 1 || std::fabs(z) > 1) return false;
    const float px = (x * 0.5f + 0.5f) * kWidth, py = (y * 0.5f + 0.5f) * kHeight;
    tx = std::min(static_cast<int>(px * LightCells::kTilesX / kWidth), LightCells::kTilesX - 1);
    ty = std::min(static_cast<int>(py * LightCells::kTilesY / kHeight), LightCells::kTilesY - 1);
    slice = cells.SliceOf(engine::Dot(p - view.cameraPosition, view.cameraForward.Normalized()));
    return true;
  }
  // Light i can reach p: inside its range and, for a spot, inside its cone.
  bool Reaches(int i, Vec3 p) const {
    const desktop::PointLight& l = view.points[i];
    const Vec3 d = p - l.position;
    if (d.Magnitude() >= l.range) return false;
    return l.spotCos < -1.5f || engine::Dot(d.Normalized(), l.direction) > l.spotCos;
  }
  engine::World world;
  desktop::SceneCache cache;
  desktop::FrameView view;
  LightCells cells;
};

TEST_F(LightCellsTest, EveryPointALightReachesIsInACellThatHasIt) {
  Lamp({0, 7, 30}, 20, 120, {0, 0, 30});         // a street lamp ahead, pointing down
  Lamp({-6, 7, 8}, 20, 120, {-6, 0, 8});         // one near the left edge
  Lamp({0.7f, 0.8f, 3}, 40, 60, {0.7f, 0.5f, 40});  // a headlight down the road
  Lamp({1, 1, -1}, 6);                          // a point light just behind the camera
  Lamp({0, 3, 150}, 20);                         // a lamp far ahead
  Build();
  ASSERT_EQ(view.pointCount, 5);
  int checked = 0;
  for (int i = 0; i < view.pointCount; ++i) {
    const desktop::PointLight& l = view.points[i];
    SCOPED_TRACE(testing::Message() << "light at " << l.position.x << " " << l.position.y << " " << l.position.z);
    // A lattice through the light's reach.
    for (float x = -1; x <= 1; x += 0.1f)
      for (float y = -1; y <= 1; y += 0.1f)
        for (float z = -1; z <= 1; z += 0.1f) {
          const Vec3 p = l.position + Vec3{x, y, z} * (l.range * 0.999f);
          int tx, ty, s;
          if (!Reaches(i, p) || !CellOf(p, tx, ty, s)) continue;
          ++checked;
          ASSERT_TRUE(cells.At(tx, ty, s) >> i & 1) << "tile " << tx << " " << ty << " slice " << s;
        }
  }
  EXPECT_GT(checked, 2000);
}

TEST_F(LightCellsTest, ALightStaysOutOfCellsItCannotReach) {
  Lamp({0, 3, 150}, 20);                       // far ahead: only the far slices
  Lamp({0.7f, 0.8f, 3}, 40, 30, {0.7f, 0.8f, 50});  // a narrow beam straight ahead: not the screen's corners
  Lamp({-60, 2, 20}, 5);                       // well off to the left: nowhere (the view drops it)
  Build();
  ASSERT_EQ(view.pointCount, 2);
  int farLamp = view.points[0].spotCos < -1.5f ? 0 : 1, beam = 1 - farLamp;
  int withFar = 0, withBeam = 0;
  for (int s = 0; s < LightCells::kSlices; ++s)
    for (int ty = 0; ty < LightCells::kTilesY; ++ty)
      for (int tx = 0; tx < LightCells::kTilesX; ++tx) {
        const std::uint64_t bits = cells.At(tx, ty, s);
        if (bits >> farLamp & 1) {
          ++withFar;
          EXPECT_GE(s, cells.SliceOf(100)) << "a lamp 130 m off is in a near slice";
        }
        if (bits >> beam & 1) ++withBeam;
      }
  EXPECT_GT(withFar, 0);
  EXPECT_LT(withFar, LightCells::kTilesX * LightCells::kTilesY * LightCells::kSlices / 20);
  EXPECT_GT(withBeam, 0);
  EXPECT_EQ(cells.At(0, 0, LightCells::kSlices / 2) >> beam & 1, 0u) << "the beam reaches the bottom-left corner";
  EXPECT_EQ(cells.At(LightCells::kTilesX - 1, LightCells::kTilesY - 1, LightCells::kSlices / 2) >> beam & 1, 0u);
}

TEST(LightCells, SlicesGrowWithDepthAndCoverTheView) {
  desktop::FrameView view;
  view.hasCamera = false;
  view.farClip = 500;
  LightCells cells;
  cells.Build(view, kWidth, kHeight);
  EXPECT_EQ(cells.SliceOf(0.5f), 0);
  EXPECT_EQ(cells.SliceOf(LightCells::kFirstSlice * 1.01f), 1);
  EXPECT_EQ(cells.SliceOf(499), LightCells::kSlices - 1);
  EXPECT_EQ(cells.SliceOf(5000), LightCells::kSlices - 1);
  for (float d = 1; d < 500; d *= 1.1f) EXPECT_LE(cells.SliceOf(d), cells.SliceOf(d * 1.1f));
}

}  // namespace
