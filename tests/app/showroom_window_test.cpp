// The menu's stage and dialogs in the window: no sky shows round the showroom at any zoom or angle the
// orbit allows, and dialogs and open lists hide what lies behind them. Needs a display (ctest runs it under
// xvfb-run as window.showroom); skipped without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/desktop/window.h"
#include "desktop_scene.h"
#include "frontend/Orbit.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/dropdown.h"
#include "scenes/build.h"

namespace {

namespace fs = std::filesystem;
using desktop_test::Png;

class ShowroomWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Resources::ClearCache();
    scenes::RegisterBuild(w.world());
    engine::Prefs::SetString("Username", "Tester");
    engine::Prefs::SetInt("CardDay", 15);  // no daily card over the menu
    engine::Prefs::SetInt("UserAgreement", 1);
    w->LoadSceneNow(scenes::kMenuScene);
    w.Frames(3);
  }
  void TearDown() override {
    for (engine::GameObject* root : w->Roots()) w->Destroy(root);
    w.Frames(1);
    engine::Resources::ClearCache();
  }
  Png Shoot(const std::string& name, int width, int height) {
    desktop::WindowOptions o;
    o.width = width;
    o.height = height;
    o.frames = 2;
    o.audio = false;
    o.screenshot = desktop_test::TempFile(name + ".png");
    EXPECT_EQ(desktop::RunWindow(w.world(), o), desktop::kWindowOk);
    Png png;
    EXPECT_TRUE(png.Load(o.screenshot));
    if (!std::getenv("ST_KEEP_SHOTS")) fs::remove(o.screenshot);
    return png;
  }
  engine::testing::World w;
};

// Pixels of the sky when its colour is magenta: strong red and blue, little green (what the magenta tints
// in the scene keeps its own green).
int SkyPixels(const Png& p) {
  int n = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const unsigned char* c = p.At(x, y);
      n += c[0] > 200 && c[2] > 200 && c[1] < 90;
    }
  return n;
}

TEST_F(ShowroomWindow, NoSkyShowsRoundTheCarAtAnyZoomOrAngle) {
  w->Find("MenuCanvas")->SetActive(false);
  engine::GameObject* cam = w->Find("Main Camera");
  cam->GetComponent<engine::Camera>()->clearColor = {1, 0, 1, 1};
  auto* orbit = cam->GetComponent<game::Orbit>();
  struct Pose {
    float pitch, yaw;
    bool far;
  };
  // Without its walls the stage opens on the sky: the reading sees it.
  auto* walls = w->Find("ShowroomWalls");
  ASSERT_NE(walls, nullptr);
  walls->SetActive(false);
  cam->transform().SetRotation(engine::Quat::Euler(orbit->yMinLimit, -35, 0));
  orbit->distance = orbit->distanceMax;
  orbit->ResetValues();
  w.Frames(200);
  EXPECT_GT(SkyPixels(Shoot("open-stage", 640, 360)), 2000);
  walls->SetActive(true);

  const Pose poses[] = {{orbit->yMinLimit, -35, true}, {orbit->yMinLimit, 60, true}, {orbit->yMinLimit, 150, true},
                        {orbit->yMinLimit, 240, true}, {orbit->yMaxLimit, 100, true}, {orbit->yMinLimit, -35, false}};
  for (const Pose& pose : poses) {
    cam->transform().SetRotation(engine::Quat::Euler(pose.pitch, pose.yaw, 0));
    orbit->distance = pose.far ? orbit->distanceMax : orbit->distanceMin;
    orbit->ResetValues();
    w.Frames(200);
    const std::string name = "stage-" + std::to_string(static_cast<int>(pose.pitch)) + "-" + std::to_string(static_cast<int>(pose.yaw));
    EXPECT_EQ(SkyPixels(Shoot(name, 640, 360)), 0) << "sky seen at pitch " << pose.pitch << ", yaw " << pose.yaw
                                                   << (pose.far ? ", zoomed out" : ", zoomed in");
  }
}

// The spread of luminance over a region of a shot: 0 where it is one flat colour.
int Spread(const Png& p, int x0, int y0, int x1, int y1) {
  int lo = 255, hi = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char* c = p.At(x, y);
      const int l = (2 * c[0] + 7 * c[1] + c[2]) / 10;
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
  return hi - lo;
}

TEST_F(ShowroomWindow, DialogsAndOpenListsHideWhatLiesBehind) {
  // The rename dialog over the profile page: between its two buttons lies the losses card's figure.
  ASSERT_TRUE(w.Click("ProfileButton"));
  ASSERT_TRUE(w.Click("ChangeNameButton"));
  w.Frames(2);
  EXPECT_LE(Spread(Shoot("rename", 1280, 720), 630, 424, 650, 466), 1) << "the page reads through the rename dialog";
  ASSERT_TRUE(w.Click("CancelButton"));

  // The quality list open over the frame-rate field and its "60 FPS".
  ASSERT_TRUE(w.Click("SettingsButton"));
  w.Frames(2);
  auto* quality = w->Find("GraphicsDropdown")->GetComponent<ui::Dropdown>();
  quality->Show();
  w.Frames(1);
  EXPECT_LE(Spread(Shoot("quality", 1280, 720), 905, 300, 975, 330), 1) << "the settings read through the open list";
  quality->Hide();
}

}  // namespace
