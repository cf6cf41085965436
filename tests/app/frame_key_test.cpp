// A still 3D picture is shaded once and shown again while its key holds: whatever changes what the picture
// shows must change the key, or the window keeps showing a stale frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/desktop/draw_list.h"
#include "app/desktop/frame_key.h"
#include "app/desktop/scene_cache.h"
#include "desktop_scene.h"

namespace {

using desktop::FrameKey;
using engine::Vec3;
using namespace desktop_test;

// A small scene with one of each thing a key depends on. The pointers refer to objects owned by
// the world, so they are valid only as long as the scene is.
struct FrameKeyScene {
  FrameKeyScene() {
    camera = AddCamera(world, {0, 2, -8}, {0, 0.5f, 0});
    paint = Paint({0.8f, 0.1f, 0.1f, 1});
    box = AddShape(world, engine::Shape::Box, {0, 0.5f, 0}, paint);
    auto* o = world.CreateObject("Lamp");
    o->transform().SetPosition({0, 4, 0});
    lamp = o->AddComponent<engine::Light>();
    lamp->type = engine::LightType::Point;
    lamp->range = 10;
  }
  // Goes through the whole path from world to key on each call. The view and list are new every
  // time, while the cache lives on between calls as it would from frame to frame, so a change must
  // show even when the cache does not gather again.
  FrameKey Key() {
    cache.Update(world);
    desktop::FrameView view = desktop::BuildFrameView(cache, 16.f / 9.f);
    desktop::DrawList list;
    list.Build(cache, view);
    FrameKey k;
    k.Build(list.batches(), list.instances(), view, marks, particles, picture);
    return k;
  }
  engine::World world;
  desktop::SceneCache cache;
  engine::Camera* camera = nullptr;
  std::shared_ptr<engine::Material> paint;
  engine::Renderer* box = nullptr;
  engine::Light* lamp = nullptr;
  std::vector<desktop::MarkVertex> marks;
  std::vector<desktop::Sprite> particles;
  desktop::PictureSettings picture{1280, 720, 0, true, 1, 0.8f};
};

TEST(FrameKeyTest, AnUnchangedSceneKeepsItsKey) {
  FrameKeyScene s;
  const FrameKey first = s.Key();
  // Two empty keys might compare equal, so the key must hold something before the comparison means
  // anything.
  EXPECT_FALSE(first.empty());
  // The second key comes from a rebuilt view and list, so equality has to rest on their contents
  // and not on where they are in memory.
  EXPECT_TRUE(first == s.Key());
}

TEST(FrameKeyTest, EveryChangeToWhatThePictureShowsChangesTheKey) {
  // Each row changes one thing. The paint rows keep the same material object, so a key made from
  // its address alone would miss them. The box moves by just 0.01, so positions cannot be rounded
  // coarsely.
  const std::vector<std::pair<std::string, std::function<void(FrameKeyScene&)>>> changes = {
      {"the box moves", [](FrameKeyScene& s) { s.box->transform().SetPosition({0.01f, 0.5f, 0}); }},
      {"the box turns", [](FrameKeyScene& s) { s.box->transform().SetEulerAngles({0, 5, 0}); }},
      {"its paint is picked anew in place", [](FrameKeyScene& s) { s.paint->SetColor({0.1f, 0.8f, 0.1f, 1}); }},
      {"its paint turns metallic", [](FrameKeyScene& s) { s.paint->SetFloat("_Metallic", 0.5f); }},
      {"its paint glows", [](FrameKeyScene& s) { s.paint->EnableKeyword("_EMISSION"); }},
      {"the camera moves", [](FrameKeyScene& s) { s.camera->transform().SetPosition({0.5f, 2, -8}); }},
      {"the camera zooms", [](FrameKeyScene& s) { s.camera->fieldOfView = 40; }},
      {"the lamp dims", [](FrameKeyScene& s) { s.lamp->intensity = 0.5f; }},
      {"the lamp goes out", [](FrameKeyScene& s) { s.lamp->SetEnabled(false); }},
      {"the box is hidden", [](FrameKeyScene& s) { s.box->gameObject().SetActive(false); }},
      {"a particle shows", [](FrameKeyScene& s) { s.particles.push_back({{0, 1, 0, 0.2f}, {1, 1, 1, 1}}); }},
      {"a skid mark is laid", [](FrameKeyScene& s) { s.marks.push_back({{0, 0.01f, 0, 0.1f}, 0.5f}); }},
      {"bloom is switched off", [](FrameKeyScene& s) { s.picture.bloom = false; }},
      {"anti-aliasing is switched on", [](FrameKeyScene& s) { s.picture.samples = 2; }},
      {"the window grows", [](FrameKeyScene& s) { s.picture.width = 1920; }},
  };
  for (const auto& [what, change] : changes) {
    // A fresh scene for each row keeps changes from piling up, so a failure points to the one
    // change named in the message.
    FrameKeyScene s;
    // This key must be taken before the change, since Key reads the live scene and keeps no
    // earlier state to compare with.
    const FrameKey before = s.Key();
    change(s);
    EXPECT_FALSE(before == s.Key()) << what;
  }
}

}  // namespace
