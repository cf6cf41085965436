// The looks garage in the window: the colour picker, the dressed showroom car and its plate text, drawn
// off screen and read back. Needs a display (ctest runs it under xvfb-run as window.looks); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/desktop/window.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/color_picker.h"
#include "platform/engine/ui/rect_transform.h"
#include "desktop_scene.h"
#include "scenes/build.h"

namespace {

namespace fs = std::filesystem;
using namespace desktop_test;

class LooksWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Resources::ClearCache();
    scenes::RegisterBuild(w.world());
    engine::Prefs::SetInt("Currency", 100000);
    engine::Prefs::SetInt("Gold", 1000);
    engine::Prefs::SetString("Username", "Tester");
    engine::Prefs::SetInt("CardDay", 15);       // every daily card drawn: no card panel over the menu
    engine::Prefs::SetInt("UserAgreement", 1);  // no consent panel over the page
    w->LoadSceneNow(0);
    w.Frames(3);
  }
  void TearDown() override {
    for (engine::GameObject* root : w->Roots()) w->Destroy(root);
    w.Frames(1);
    engine::Resources::ClearCache();
  }
  Png Shoot(const std::string& name) { return desktop_test::Shoot(w.world(), "looks-" + name); }
  engine::testing::World w;
};

TEST_F(LooksWindow, ShowsEachEditorOverTheShownCar) {
  ASSERT_TRUE(w.Click("CustomizationButton"));
  w.Frames(2);
  const char* tabs[] = {"WheelsTab", "SpoilersTab", "PaintTab", "NeonTab", "StanceTab", "PlateTab"};
  for (const char* t : tabs) {
    ASSERT_TRUE(w.Click(t)) << t;
    w.Frames(10);
    Shoot(t);
  }
}

// Strongly green pixels in the car's part of a shot.
int GreenPixels(const Png& p) {
  int n = 0;
  for (int y = 250; y < 560; y += 2)
    for (int x = 300; x < 800; x += 2) n += p.At(x, y)[1] > 150 && p.At(x, y)[0] < 90 && p.At(x, y)[2] < 90;
  return n;
}

TEST_F(LooksWindow, APickedColourShowsOnTheShownCarAtOnce) {
  ASSERT_TRUE(w.Click("CustomizationButton"));
  ASSERT_TRUE(w.Click("PaintTab"));
  w.Frames(2);
  const int before = GreenPixels(Shoot("paint-before"));
  w->Find("PaintPicker")->GetComponent<ui::ColorPicker>()->SetColor({0.1f, 0.85f, 0.1f, 1});
  w.Frames(1);
  const int painted = GreenPixels(Shoot("paint-preview"));
  EXPECT_GT(painted, before + 500) << "the body shows the picked green";
  ASSERT_TRUE(w.Click("PaintBackButton"));
  w.Frames(1);
  EXPECT_LT(GreenPixels(Shoot("paint-back")), before + 100) << "Back puts the stored paint back";
}

TEST_F(LooksWindow, PaintsTheColourPickersHueStrip) {
  ASSERT_TRUE(w.Click("CustomizationButton"));
  ASSERT_TRUE(w.Click("PaintTab"));
  w.Frames(2);
  Png p = Shoot("picker");
  auto* picker = w->Find("PaintPicker")->GetComponent<ui::ColorPicker>();
  const ui::Rect strip = picker->HueRect();
  // Canvas to the 1280x720 shot: two thirds, y flipped.
  const float s = 1280.f / 1920.f;
  const int x = static_cast<int>((strip.x + strip.width / 2) * s);
  int red = 0, green = 0, blue = 0;
  for (float cy = strip.y + 4; cy < strip.yMax() - 4; cy += 4) {
    const unsigned char* px = p.At(x, static_cast<int>(720 - cy * s));
    red += px[0] > 200 && px[1] < 60 && px[2] < 60;
    green += px[1] > 200 && px[0] < 60 && px[2] < 60;
    blue += px[2] > 200 && px[0] < 60 && px[1] < 60;
  }
  EXPECT_GT(red, 0);
  EXPECT_GT(green, 0);
  EXPECT_GT(blue, 0);
}

// The stored look of a dressed first car: a gold wheel, the tall wing, red metallic paint, blue neon,
// lowered with negative camber, and a USA plate.
void StoreDressedLook() {
  using engine::Prefs;
  const std::string c = "Car_KestrelHatch";
  Prefs::SetInt(c + "Wheel", 3);
  Prefs::SetInt(c + "Wheel3", 1);
  Prefs::SetInt(c + "Spoiler", 2);
  Prefs::SetInt(c + "Spoiler2", 1);
  Prefs::SetFloat(c + "ColorR", 0.85f);
  Prefs::SetFloat(c + "ColorG", 0.05f);
  Prefs::SetFloat(c + "ColorB", 0.05f);
  Prefs::SetFloat(c + "ColorMetallic", 0.9f);
  Prefs::SetFloat(c + "ColorSmoothness", 0.8f);
  Prefs::SetFloat(c + "NeonR", 0.1f);
  Prefs::SetFloat(c + "NeonG", 0.3f);
  Prefs::SetFloat(c + "NeonB", 1);
  Prefs::SetFloat(c + "NeonA", 1);
  Prefs::SetFloat(c + "_FrontCamber", -4);
  Prefs::SetFloat(c + "_RearCamber", -4);
  Prefs::SetFloat(c + "_FrontSuspensionsDistance", 0.06f);
  Prefs::SetFloat(c + "_RearSuspensionsDistance", 0.06f);
  Prefs::SetString("Plate", "ST 2026");
  Prefs::SetInt("PlateType", 1);
}

TEST_F(LooksWindow, TheDressedCarShowsItsLookInTheShowroomAndTheRace) {
  Png plain = Shoot("showroom-before");
  StoreDressedLook();
  w->LoadSceneNow(0);
  w.Frames(60);
  Png dressed = Shoot("showroom-after");
  int changed = 0;
  for (int y = 250; y < 520; y += 3)
    for (int x = 380; x < 820; x += 3) {
      const unsigned char *a = plain.At(x, y), *b = dressed.At(x, y);
      changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
    }
  EXPECT_GT(changed, 200) << "the dressed car looks like the plain one";
  engine::Prefs::SetString("GameMode", "FreeDrive");
  engine::Prefs::SetInt("SelectedModeIndex", 0);
  w->LoadSceneNow(2);
  w.Frames(90);
  Shoot("race");
}

}  // namespace
