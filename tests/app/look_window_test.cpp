// What the player sees, read back from window shots: night looks like night, and each car of the showroom
// looks like itself. Needs a display (ctest runs it under xvfb-run as window.look); skipped without one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop/window.h"
#include "app/desktop_scene.h"
#include "economy/KX_PlayerCars.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/application.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/skid_marks.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "scenes/build.h"

namespace {

using desktop_test::Png;

class LookWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Resources::ClearCache();
    engine::Prefs::SetString("Username", "Tester");  // no name entry over the showroom
    engine::Prefs::SetInt("UserAgreement", 1);
    scenes::RegisterBuild(w.world());
  }
  void TearDown() override { engine::Resources::ClearCache(); }
  Png Shoot(const std::string& name, int frames) { return desktop_test::Shoot(w.world(), name, frames, 640, 360); }
  engine::testing::World w;
};

// Mean luminance (0..255) and the share of warm, bright pixels (lit windows, lamps) of a region.
struct Reading {
  double luminance = 0, warm = 0;
};
Reading Read(const Png& p, int x0, int y0, int x1, int y1) {
  Reading r;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) {
      const unsigned char* c = p.At(x, y);
      r.luminance += 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
      if (c[0] > 150 && c[0] > c[2] + 40) r.warm += 1;
    }
  r.luminance /= n;
  r.warm /= n;
  return r;
}

TEST_F(LookWindow, TheNightCityIsDarkWithLitWindowsAndTheHighwayIsBright) {
  engine::Prefs::SetString("GameMode", "FreeDrive");
  ASSERT_TRUE(w->LoadSceneNow(scenes::kCityScene));
  Png night = Shoot("night", 20);
  ASSERT_TRUE(w->LoadSceneNow(scenes::kHighwayScene));
  Png day = Shoot("day", 20);
  ASSERT_EQ(night.w, 640);
  ASSERT_EQ(day.w, 640);
  // The upper part of the view: sky, buildings or hills, above the HUD's pedals.
  Reading n = Read(night, 0, 60, 640, 200), d = Read(day, 0, 60, 640, 200);
  EXPECT_LT(n.luminance, d.luminance * 0.5) << "night " << n.luminance << ", day " << d.luminance;
  EXPECT_GT(n.warm, 0.01) << "lit windows and lamps in the dark";
}

TEST_F(LookWindow, EachCarOfTheShowroomLooksDifferent) {
  const auto* list = game::KX_PlayerCars::Instance();
  ASSERT_NE(list, nullptr);
  // The car in the middle of the shot, as a coarse grid of mean colours.
  std::vector<std::vector<double>> shots;
  for (int i = 0; i < list->Count(); ++i) {
    engine::Prefs::SetInt("SelectedPlayerCarIndex", i);
    ASSERT_TRUE(w->LoadSceneNow(scenes::kMenuScene));
    w.Frames(2);
    Png p = Shoot("car" + std::to_string(i), 3);
    ASSERT_EQ(p.w, 640);
    std::vector<double> grid;
    for (int gy = 0; gy < 8; ++gy)
      for (int gx = 0; gx < 12; ++gx)
        for (int ch = 0; ch < 3; ++ch) {
          double sum = 0;
          for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 20; ++x) sum += p.At(200 + gx * 20 + x, 100 + gy * 15 + y)[ch];
          grid.push_back(sum / 300);
        }
    shots.push_back(std::move(grid));
  }
  for (size_t a = 0; a < shots.size(); ++a)
    for (size_t b = a + 1; b < shots.size(); ++b) {
      double diff = 0;
      for (size_t k = 0; k < shots[a].size(); ++k) diff += std::fabs(shots[a][k] - shots[b][k]);
      EXPECT_GT(diff / static_cast<double>(shots[a].size()), 2.0) << "cars " << a << " and " << b << " look alike";
    }
}

TEST_F(LookWindow, BloomAndAntiAliasingChangeThePictureAtOnce) {
  engine::Prefs::SetString("GameMode", "FreeDrive");
  ASSERT_TRUE(w->LoadSceneNow(scenes::kCityScene));
  w.Frames(30);
  w->SetTimeScale(0);  // the same picture in every shot
  auto* post = w->FindIncludingInactive("PostProcessing");
  ASSERT_NE(post, nullptr);
  post->SetActive(false);
  engine::Application::SetAntiAliasing(0);
  engine::Application::SetQualityLevel(3);
  Png plain = Shoot("plain", 2);
  post->SetActive(true);
  Png bloom = Shoot("bloom", 2);
  post->SetActive(false);
  engine::Application::SetAntiAliasing(2);
  Png smooth = Shoot("smooth", 2);
  engine::Application::SetAntiAliasing(0);
  engine::Application::SetQualityLevel(0);
  post->SetActive(true);
  Png low = Shoot("low", 2);
  engine::Application::SetQualityLevel(3);

  Reading p = Read(plain, 0, 0, 640, 360), b = Read(bloom, 0, 0, 640, 360), s = Read(smooth, 0, 0, 640, 360);
  EXPECT_GT(b.luminance, p.luminance + 1) << "bright windows and lamps glow";
  EXPECT_NEAR(s.luminance, p.luminance, 2) << "smoothing keeps the picture";
  int changed = 0;
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 640; ++x)
      if (std::abs(plain.At(x, y)[1] - smooth.At(x, y)[1]) > 8) ++changed;
  EXPECT_GT(changed, 640 * 360 / 200) << "edges are smoothed";
  Reading l = Read(low, 0, 0, 640, 360);
  EXPECT_LT(l.luminance, b.luminance - 1) << "low quality leaves the bloom out";
}

// Switches an object on after a number of frames: a setting that changes while the window runs.
struct SwitchOnAfter : engine::Component {
  engine::GameObject* target = nullptr;
  int frames = 0;
  void Update() override {
    if (--frames == 0) target->SetActive(true);
  }
};

// A still picture kept without bloom, then bloom switched on: the still picture drawn next has its depth as
// one drawn with bloom from the start.
TEST_F(LookWindow, BloomSwitchedOnOverAKeptStillPictureDrawsAsFromTheStart) {
  engine::Prefs::SetString("GameMode", "FreeDrive");
  ASSERT_TRUE(w->LoadSceneNow(scenes::kCityScene));
  w.Frames(30);
  w->SetTimeScale(0);
  auto* post = w->FindIncludingInactive("PostProcessing");
  ASSERT_NE(post, nullptr);
  engine::Application::SetAntiAliasing(0);
  engine::Application::SetQualityLevel(3);
  post->SetActive(true);
  Png fromTheStart = Shoot("bloom-from-start", 10);
  post->SetActive(false);
  auto* later = w->CreateObject("SwitchOnAfter")->AddComponent<SwitchOnAfter>();
  later->target = post;
  later->frames = 4;  // two still frames kept without bloom first
  Png switchedOn = Shoot("bloom-switched-on", 10);
  int differ = 0;
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 640; ++x) differ += std::abs(fromTheStart.At(x, y)[1] - switchedOn.At(x, y)[1]) > 2;
  EXPECT_LT(differ, 640 * 360 / 1000);
}

TEST_F(LookWindow, TheSunCastsShadowsAtHighQualityOnly) {
  // A slab held over the ground, the sun straight above, seen from above and to the side.
  desktop_test::AddCamera(w.world(), {0, 12, -12}, {0, 0, 0});
  auto* sun = w->CreateObject("Sun");
  sun->transform().SetEulerAngles({90, 0, 0});
  sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
  desktop_test::AddShape(w.world(), engine::Shape::Plane, {0, 0, 0}, desktop_test::Paint({0.8f, 0.8f, 0.8f, 1}), {40, 0, 40});
  desktop_test::AddShape(w.world(), engine::Shape::Box, {0, 3, 0}, desktop_test::Paint({0.8f, 0.2f, 0.2f, 1}), {2, 0.3f, 2});
  auto groundUnderTheSlab = [&](int quality) {
    engine::Application::SetQualityLevel(quality);
    Png p = Shoot("shadow" + std::to_string(quality), 2);
    // The ground just behind the slab as the camera sees it: where its shadow falls, clear of the slab itself.
    return Read(p, 305, 172, 335, 188).luminance;
  };
  const double lit = groundUnderTheSlab(1), shaded = groundUnderTheSlab(3);
  engine::Application::SetQualityLevel(3);
  EXPECT_LT(shaded, lit * 0.75) << "lit " << lit << ", shaded " << shaded;
}

TEST_F(LookWindow, SkidMarksDarkenTheRoadWhereTheyLie) {
  desktop_test::AddCamera(w.world(), {0, 9, -6}, {0, 0, 2});
  auto* sun = w->CreateObject("Sun");
  sun->transform().SetEulerAngles({90, 0, 0});
  sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
  desktop_test::AddShape(w.world(), engine::Shape::Plane, {0, 0, 0}, desktop_test::Paint({0.6f, 0.6f, 0.6f, 1}), {40, 0, 40});
  auto* marks = w->CreateObject("Marks")->AddComponent<engine::SkidMarks>();
  int last = -1;
  for (int i = 0; i <= 20; ++i) last = marks->AddSkidMark({0, 0.02f, -2 + 0.4f * static_cast<float>(i)}, {0, 1, 0}, 1, 1.2f, last);
  // The road down the middle of the view, where the trail runs.
  Png with = Shoot("marks", 2);
  marks->gameObject().SetActive(false);
  Png without = Shoot("nomarks", 2);
  const double marked = Read(with, 300, 120, 340, 300).luminance, bare = Read(without, 300, 120, 340, 300).luminance;
  EXPECT_LT(marked, bare * 0.6) << "marked " << marked << ", bare " << bare;
  EXPECT_NEAR(Read(with, 20, 120, 120, 300).luminance, Read(without, 20, 120, 120, 300).luminance, 1) << "beside the trail";
}

TEST_F(LookWindow, HeadlampBeamsShowInTheAirAtNightAboveLowQuality) {
  // A dark night, one headlamp 0.7 m up lighting along +z, seen from the side.
  auto* cam = desktop_test::AddCamera(w.world(), {-14, 3, 10}, {0, 1, 10});
  cam->clearColor = {0.01f, 0.018f, 0.05f, 1};
  auto* sun = w->CreateObject("Moon");
  sun->transform().SetEulerAngles({60, 0, 0});
  auto* moon = sun->AddComponent<engine::Light>();
  moon->type = engine::LightType::Directional;
  moon->intensity = 0.1f;
  desktop_test::AddShape(w.world(), engine::Shape::Plane, {0, 0, 0}, desktop_test::Paint({0.2f, 0.2f, 0.22f, 1}), {80, 0, 80});
  auto* lamp = w->CreateObject("Headlamp");
  lamp->transform().SetPosition({0, 0.7f, 0});
  auto* l = lamp->AddComponent<engine::Light>();
  l->type = engine::LightType::Spot;
  l->spotAngle = 60;
  l->range = 40;
  l->intensity = 2;
  auto shot = [&](bool beam, int quality) {
    l->beam = beam;
    engine::Application::SetQualityLevel(quality);
    // The air over the road ahead of the lamp, above where its light pool lies.
    return Read(Shoot("beam" + std::to_string(beam) + std::to_string(quality), 2), 200, 100, 500, 175).luminance;
  };
  const double plain = shot(false, 1), beam = shot(true, 1), low = shot(true, 0);
  engine::Application::SetQualityLevel(3);
  EXPECT_GT(beam, plain + 3) << "beam " << beam << ", plain " << plain;
  EXPECT_NEAR(low, plain, 1) << "Low quality draws no cone";
}

}  // namespace
