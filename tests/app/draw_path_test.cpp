// The CPU half of the 3D draw path: meshes, camera matrices, lights, gathering and batching.
#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/draw_list.h"
#include "app/desktop/meshes.h"
#include "app/desktop/scene_cache.h"
#include "desktop_scene.h"

namespace {

using desktop::MeshId;
using engine::Vec3;
using namespace desktop_test;

Vec3 P(const desktop::Vertex& v) { return {v.px, v.py, v.pz}; }
Vec3 N(const desktop::Vertex& v) { return {v.nx, v.ny, v.nz}; }

// Culling keeps the faces that wind outward, so every triangle must; and every mesh must stay in the unit box
// the scale and the culling sphere assume.
TEST(Meshes, EveryShapeFitsTheUnitBoxAndWindsOutward) {
  // A coarse and a fine mesh are both checked, since winding or bounds can go wrong at one level
  // of detail and not the other.
  for (int segments : {6, 24}) {
    for (int i = 0; i < desktop::kMeshCount; ++i) {
      auto id = static_cast<MeshId>(i);
      desktop::MeshData m = desktop::BuildMesh(id, segments);
      SCOPED_TRACE(testing::Message() << "mesh " << i << " segments " << segments);
      ASSERT_FALSE(m.indices.empty());
      ASSERT_EQ(m.indices.size() % 3, 0u);
      // The limit is half a unit plus 0.001 for rounding. The wheel hub may reach 0.02 further.
      float limit = id == MeshId::WheelHub ? 0.521f : 0.501f;
      // The starting bounds are inside out and lie beyond any allowed vertex, so the first vertex
      // replaces both.
      Vec3 lo{1, 1, 1}, hi{-1, -1, -1};
      for (auto& v : m.vertices) {
        EXPECT_LE(std::fabs(v.px), limit);
        EXPECT_LE(std::fabs(v.py), limit);
        EXPECT_LE(std::fabs(v.pz), limit);
        EXPECT_NEAR(N(v).Magnitude(), 1.f, 1e-4f);
        lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
        hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
      }
      // Boxes, bodies and round shapes of fine detail fill their box, so a renderer's size is what is drawn.
      if (segments >= 24 && (id == MeshId::Box || id == MeshId::CarBody || id == MeshId::WheelTyre || id == MeshId::Sphere)) {
        // Coarse round shapes are left out because they cannot fill the box: a six-sided ring of
        // radius 0.5 spans 1 one way but only about 0.87 the other.
        EXPECT_NEAR(hi.x - lo.x, 1.f, 0.02f);
        EXPECT_NEAR(hi.y - lo.y, 1.f, 0.02f);
        EXPECT_NEAR(hi.z - lo.z, 1.f, 0.02f);
      }
      int inward = 0;
      for (size_t t = 0; t < m.indices.size(); t += 3) {
        const auto &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
        // The cross product of two edges points to the side from which the triangle winds
        // counter-clockwise. The meshes are centred on the origin, so an outward face points the
        // same way as its own centre and the dot product is positive. The plane is exempt, being a
        // flat sheet with no inside.
        Vec3 face = engine::Cross(P(b) - P(a), P(c) - P(a));
        if (face.SqrMagnitude() < 1e-12f) continue;  // a pole's sliver
        Vec3 centre = (P(a) + P(b) + P(c)) / 3;
        if (engine::Dot(face, centre) < 0 && id != MeshId::Plane) ++inward;
      }
      EXPECT_EQ(inward, 0);
    }
  }
}

TEST(Meshes, WheelsTurnAboutXAndCapsulesKeepRoundEnds) {
  desktop::MeshData tyre = desktop::BuildMesh(MeshId::WheelTyre, 16);
  // The largest x part of a normal tells the axle: a value of 1 means some faces look straight
  // along x, as the sides of a wheel turning about x do.
  float maxX = 0;
  for (auto& v : tyre.vertices) maxX = std::max(maxX, std::fabs(v.nx));
  EXPECT_NEAR(maxX, 1.f, 1e-5f);  // only the side faces look along x
  EXPECT_EQ(desktop::PrimaryMesh(engine::Shape::Wheel), MeshId::WheelTyre);
  Vec3 s = desktop::MeshScale(engine::Shape::Capsule, {1, 2, 1});
  EXPECT_EQ(s, Vec3(2, 2, 2));  // a uniform scale: the 0.5 x 1 mesh becomes 1 x 2 with round ends
  EXPECT_EQ(desktop::MeshScale(engine::Shape::Box, {1, 2, 3}), Vec3(1, 2, 3));
}

// Where a camera puts world points on screen: catches a mirrored or upside-down view and a wrong depth range.
TEST(CameraMatrices, PointsLandWhereTheCameraSeesThem) {
  struct Case {
    const char* what;
    Vec3 camera, lookAt, point;
    int sx, sy;  // expected sign on screen: -1 left/below, 0 centre, 1 right/above
  } cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 10}, {0, 0, 5}, 0, 0},
      {"to the right", {0, 0, 0}, {0, 0, 10}, {2, 0, 5}, 1, 0},
      {"above", {0, 0, 0}, {0, 0, 10}, {0, 2, 5}, 0, 1},
      {"looking back along -z, +x is on the left", {0, 0, 0}, {0, 0, -10}, {2, 0, -5}, -1, 0},
      {"looking down from above", {0, 10, 0}, {0, 0, 0.001f}, {0, 0, 2}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last row aims at z = 0.001 instead of straight down. Looking exactly down would make the
    // view direction parallel to the up axis and leave the roll undefined; the small offset makes
    // +z the top of the screen.
    engine::Quat rot = engine::Quat::LookRotation(c.lookAt - c.camera);
    desktop::Mat4 vp = desktop::PerspectiveMatrix(60, 16.f / 9.f, 0.3f, 100) * desktop::ViewMatrix(c.camera, rot);
    float clip[4];
    desktop::TransformPoint(vp, c.point, clip);
    // A point behind the camera has a negative w, and dividing by it would flip the signs of x and
    // y, so w is checked before the division.
    ASSERT_GT(clip[3], 0);
    float x = clip[0] / clip[3], y = clip[1] / clip[3], z = clip[2] / clip[3];
    // Anything within 1e-4 counts as centred, because building the rotation leaves small rounding
    // errors.
    auto sign = [](float v) { return std::fabs(v) < 1e-4f ? 0 : (v > 0 ? 1 : -1); };
    EXPECT_EQ(sign(x), c.sx);
    EXPECT_EQ(sign(y), c.sy);
    EXPECT_GT(z, -1);
    EXPECT_LT(z, 1);
  }
  desktop::Mat4 p = desktop::PerspectiveMatrix(60, 1, 0.5f, 50);
  float nearClip[4], farClip[4];
  desktop::TransformPoint(p, {0, 0, 0.5f}, nearClip);
  desktop::TransformPoint(p, {0, 0, 50}, farClip);
  // Depth runs from -1 at the near plane to 1 at the far plane, as OpenGL clips it. A matrix made
  // for a 0 to 1 range would give 0 here.
  EXPECT_NEAR(nearClip[2] / nearClip[3], -1, 1e-4);
  EXPECT_NEAR(farClip[2] / farClip[3], 1, 1e-4);
}

class DrawListTest : public testing::Test {
 protected:
  void SetUp() override { camera = AddCamera(world, {0, 2, -10}, {0, 0, 0}); }
  // Runs one frame's CPU work in its required order: the cache finds the objects, the view picks
  // camera and lights from the cache, and the list needs both. The returned reference is to the
  // fixture's own list, so the next Build changes what it shows.
  const desktop::DrawList& Build() {
    cache.Update(world);
    view = desktop::BuildFrameView(cache, 16.f / 9.f);
    list.Build(cache, view);
    return list;
  }
  engine::World world;
  engine::Camera* camera = nullptr;
  desktop::SceneCache cache;
  desktop::FrameView view;
  desktop::DrawList list;
};

TEST_F(DrawListTest, RenderersOfOneMaterialAndShapeShareOneBatch) {
  auto red = Paint(engine::Color::Red), glass = Paint({0.2f, 0.3f, 0.9f, 0.5f});
  for (int i = 0; i < 3; ++i) AddShape(world, engine::Shape::Box, {static_cast<float>(i) - 1, 0, 0}, red);
  AddShape(world, engine::Shape::Sphere, {0, 1, 0}, red);
  AddShape(world, engine::Shape::Box, {0, 0, 2}, glass);
  // This box is added after the glass one and must still join the first three, since batches go by
  // mesh and material and not by order of creation.
  AddShape(world, engine::Shape::Box, {1, 0, 2}, red);
  const auto& b = Build().batches();
  ASSERT_EQ(b.size(), 3u);
  // Opaque first, the see-through box last so it blends over them.
  EXPECT_FALSE(b[0].transparent);
  EXPECT_FALSE(b[1].transparent);
  EXPECT_TRUE(b[2].transparent);
  EXPECT_EQ(b[2].material, glass.get());
  // The order of the two opaque batches is left open, so the box batch is looked up by its mesh.
  int boxes = b[0].mesh == MeshId::Box ? static_cast<int>(b[0].count) : static_cast<int>(b[1].count);
  EXPECT_EQ(boxes, 4);
  // The batches must cover the instance array end to end without gaps or overlap. With counts 4, 1
  // and 1 the starts are 0, 4 and 5 and the total is 6; the other opaque order gives 0, 1 and 5.
  std::uint32_t total = 0;
  for (auto& x : b) {
    EXPECT_EQ(x.first, total);
    total += x.count;
  }
  EXPECT_EQ(total, list.instances().size());
}

TEST_F(DrawListTest, OnlyActiveEnabledVisibleRenderersAreDrawn) {
  auto m = Paint(engine::Color::Green);
  AddShape(world, engine::Shape::Box, {0, 0, 0}, m);
  AddShape(world, engine::Shape::Box, {1, 0, 0}, m)->SetEnabled(false);
  AddShape(world, engine::Shape::Box, {2, 0, 0}, m)->gameObject().SetActive(false);
  AddShape(world, engine::Shape::Box, {0, 0, -30}, m);          // behind the camera
  AddShape(world, engine::Shape::Box, {0, 0, 5000}, m);         // past the far clip
  // The centre is slightly behind the camera and about 2.06 away from it, but half the box's
  // diagonal is about 2.6, so its bounding sphere still encloses the camera.
  AddShape(world, engine::Shape::Box, {0, 0, -10.5f}, m, {3, 3, 3});  // around the camera: still drawn
  Build();
  EXPECT_EQ(list.instances().size(), 2u);
  // Culled counts just the boxes behind the camera and past the far clip. The disabled renderer
  // and the inactive object are left out earlier and do not add to it.
  EXPECT_EQ(list.culled(), 2);
  camera->SetEnabled(false);
  Build();
  EXPECT_TRUE(list.batches().empty()) << "no camera, no 3D";
}

TEST_F(DrawListTest, MovesAndRescalesByCodeShowNextFrame) {
  auto* r = AddShape(world, engine::Shape::Wheel, {0, 0, 0}, Paint(engine::Color::Black), {0.25f, 0.7f, 0.7f});
  auto* parent = world.CreateObject("Car");
  r->transform().SetParent(&parent->transform());
  Build();
  ASSERT_EQ(list.batches().size(), 2u) << "a tyre and its hub";
  // No object is added or removed here, so the new position, scale and size must be read from the
  // live objects and not from values kept at the last gather.
  parent->transform().SetPosition({3, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  r->size = {0.5f, 0.7f, 0.7f};
  Build();
  for (const auto& inst : list.instances()) {
    EXPECT_FLOAT_EQ(inst.position[0], 3);
    // The drawn scale is the renderer's size times the parent's scale: 0.5 x 2 = 1.0 along x and
    // 0.7 x 2 = 1.4 along y. The hub gets the same scale as the tyre.
    EXPECT_FLOAT_EQ(inst.scale[0], 1.0f);
    EXPECT_FLOAT_EQ(inst.scale[1], 1.4f);
  }
  const auto* hub = list.batches()[0].mesh == MeshId::WheelHub ? &list.batches()[0] : &list.batches()[1];
  // The wheel was given a single material, which paints the tyre, so the hub falls back to the
  // shared default one.
  EXPECT_EQ(hub->material, &desktop::DrawList::DefaultHub());
}

TEST_F(DrawListTest, ViewTakesTheSunThatIsOnAndTheNearestLamps) {
  auto* sunObj = world.CreateObject("Sun");
  sunObj->transform().SetEulerAngles({90, 0, 0});  // straight down
  auto* sun = sunObj->AddComponent<engine::Light>();
  sun->type = engine::LightType::Directional;
  sun->intensity = 2;
  // Four more lamps are made than a view can hold, each further from the camera than the one
  // before. The kept ones must therefore be the first made, in the same order.
  for (int i = 0; i < desktop::kMaxPointLights + 4; ++i) {
    auto* lamp = world.CreateObject("Lamp");
    lamp->transform().SetPosition({0, 3, static_cast<float>(i * 10)});
    lamp->AddComponent<engine::Light>()->type = i == 0 ? engine::LightType::Spot : engine::LightType::Point;
  }
  Build();
  EXPECT_TRUE(view.hasSun);
  EXPECT_NEAR(view.sunDirection.y, -1, 1e-4);
  // Intensity is multiplied into the colour: a red part of 1 times 2 gives 2.
  EXPECT_FLOAT_EQ(view.sunColor.x, 2);
  ASSERT_EQ(view.pointCount, desktop::kMaxPointLights);
  for (int i = 0; i < view.pointCount; ++i) EXPECT_FLOAT_EQ(view.points[i].position.z, static_cast<float>(i * 10));
  // The value -2 marks a lamp without a cone: it is below any cosine, so every direction passes
  // the cone test. A spot light holds a real cosine, which is at least -1, and the -1.5 limit
  // tells the two apart.
  EXPECT_GT(view.points[0].spotCos, -1.5f);
  EXPECT_EQ(view.points[1].spotCos, -2);
  sun->SetEnabled(false);
  Build();
  EXPECT_FALSE(view.hasSun) << "the game switched the sun off";
}

TEST_F(DrawListTest, EachBatchIsShadedByTheLightsThatReachIt) {
  auto* near = AddShape(world, engine::Shape::Box, {0, 0, 0}, Paint(engine::Color::Red));
  auto* far = AddShape(world, engine::Shape::Box, {0, 0, 200}, Paint(engine::Color::Blue));
  // The helper leaves the light's type at its default, which the view takes in among its point
  // lights.
  auto lamp = [&](Vec3 at) {
    auto* o = world.CreateObject("Lamp");
    o->transform().SetPosition(at);
    return o->AddComponent<engine::Light>();
  };
  lamp({0, 3, 200});
  lamp({0, 3, 0});
  lamp({0, 3, -100});  // behind the camera: lights nothing in view
  Build();
  ASSERT_EQ(view.pointCount, 2);
  for (const auto& b : list.batches()) {
    ASSERT_EQ(b.lightCount, 1);
    // A batch stores indices into the view's point lights and not the lights themselves, so its
    // list makes sense only with the view it was built from.
    float z = view.points[b.lights[0]].position.z;
    EXPECT_FLOAT_EQ(z, b.material == near->sharedMaterial().get() ? 0.f : 200.f);
  }
  (void)far;

  // Many lamps reaching one batch: the nearest are kept, as many as the quality level allows.
  for (int i = 0; i < 30; ++i) lamp({static_cast<float>(i % 5) - 2, 1, static_cast<float>(i / 5) * 0.5f});
  for (int quality : {0, 2, 3}) {
    // Invalidate forces a new gather, so the thirty lamps count at once instead of after the
    // refresh period. The steps are written out because the quality level has to be set after the
    // view is built and before the list reads it.
    cache.Invalidate();
    cache.Update(world);
    view = desktop::BuildFrameView(cache, 16.f / 9.f);
    view.qualityLevel = quality;
    list.Build(cache, view);
    const auto& b = list.batches()[0].material == near->sharedMaterial().get() ? list.batches()[0] : list.batches()[1];
    ASSERT_EQ(b.lightCount, desktop::BatchLightsForQuality(quality));
    // The view keeps its point lights nearest first, so rising indices mean the batch keeps that
    // order too.
    for (int i = 1; i < b.lightCount; ++i) EXPECT_LT(b.lights[i - 1], b.lights[i]) << "nearest first";
  }
  EXPECT_LT(desktop::BatchLightsForQuality(0), desktop::BatchLightsForQuality(3));
}

TEST(SceneCache, FindsWhatIsAddedAndForgetsWhatIsDestroyed) {
  engine::World w;
  desktop::SceneCache cache;
  auto* a = AddShape(w, engine::Shape::Box, {}, Paint(engine::Color::White));
  // Update returns true when it gathered the scene anew and false when it kept what it had.
  EXPECT_TRUE(cache.Update(w));
  EXPECT_EQ(cache.renderers().size(), 1u);
  EXPECT_FALSE(cache.Update(w)) << "nothing changed: no gather";

  // A component added to an object already there shows within the refresh period.
  auto* r2 = a->gameObject().AddComponent<engine::Light>();
  (void)r2;
  int frames = 0;
  // The frame limit makes the loop end even if the light is never found; the check after it then
  // fails instead of the test hanging.
  while (cache.lights().empty() && frames <= desktop::SceneCache::kRefreshFrames) {
    w.Tick(1.0 / 60);
    cache.Update(w);
    ++frames;
  }
  EXPECT_EQ(cache.lights().size(), 1u);

  w.Destroy(&a->gameObject());
  // Destroy takes effect during the tick, so the reference is checked after it.
  w.Tick(1.0 / 60);
  // Even before the next gather, the kept reference reads as none.
  EXPECT_EQ(cache.renderers()[0].renderer.get(), nullptr);
  cache.Update(w);
  EXPECT_TRUE(cache.renderers().empty());
}

TEST(SceneCache, MainCameraIsTheSameChoiceAsTheEngines) {
  struct Case {
    const char* what;
    // Just four things vary: both tags, whether the first camera is enabled and whether the second
    // one's object is active.
    bool tagFirst, tagSecond, enableFirst, activeSecond;
  } cases[] = {
      {"tagged wins over earlier untagged", false, true, true, true},
      {"first enabled when none tagged", false, false, true, true},
      {"disabled tagged camera is skipped", true, false, false, true},
      {"inactive object is skipped", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World w;
    auto* first = AddCamera(w, {}, {0, 0, 1}, c.tagFirst ? "MainCamera" : "Untagged");
    auto* second = AddCamera(w, {}, {0, 0, 1}, c.tagSecond ? "MainCamera" : "Untagged");
    first->SetEnabled(c.enableFirst);
    second->gameObject().SetActive(c.activeSecond);
    desktop::SceneCache cache;
    cache.Update(w);
    // The engine's own choice is the expected value, so the window and the game code cannot
    // disagree about which camera is the main one.
    EXPECT_EQ(cache.MainCamera(), engine::Camera::Main(w));
  }
}

}  // namespace

namespace {

TEST(SunShadow, TheMapCoversTheGroundAheadOfTheCameraAndNotFarOff) {
  desktop::FrameView v;
  v.cameraPosition = {0, 2, 0};
  v.cameraForward = {0, 0, 1};
  v.sunDirection = Vec3{0.3f, -1, 0.4f}.Normalized();
  desktop::Mat4 m = desktop::SunShadowMatrix(v, 50);
  auto map = [&](Vec3 p) {
    float c[4];
    desktop::TransformPoint(m, p, c);
    return Vec3{c[0] / c[3], c[1] / c[3], c[2] / c[3]};
  };
  // The points lie 10 to 60 ahead of the camera, up to 20 to either side and up to 5 above the
  // ground. All must fall within -1 to 1 on each axis, or they would be missing from the map.
  for (Vec3 p : {Vec3{0, 0, 10}, Vec3{20, 0, 40}, Vec3{-20, 5, 60}}) {
    Vec3 s = map(p);
    EXPECT_LT(std::fabs(s.x), 1) << p.x << "," << p.z;
    EXPECT_LT(std::fabs(s.y), 1);
    EXPECT_LT(std::fabs(s.z), 1);
  }
  EXPECT_GT(std::fabs(map({0, 0, 300}).x) + std::fabs(map({0, 0, 300}).y), 1) << "far down the road: outside";
  // Higher along the sun's path is nearer the sun: a roof shades the ground below it.
  EXPECT_LT(map(Vec3{0, 0, 20} - v.sunDirection * 10).z, map({0, 0, 20}).z);
  // The lowest quality has a map size of 0, so callers must expect a size that cannot be used for
  // a texture.
  EXPECT_EQ(desktop::ShadowMapSizeForQuality(0), 0);
  EXPECT_GT(desktop::ShadowMapSizeForQuality(3), desktop::ShadowMapSizeForQuality(2));
}

}  // namespace
