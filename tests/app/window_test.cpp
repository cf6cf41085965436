// The window end to end: a small scene drawn off screen and read back from the PNG. Needs a display
// (ctest runs it under xvfb-run as window.render); skipped without one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/desktop/png_writer.h"
#include "app/desktop/window.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/light.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "desktop_scene.h"

namespace {

namespace fs = std::filesystem;
using namespace desktop_test;

TEST(PngWriter, WritesTheBottomRowLast) {
  // Two rows as GL reads them: the first row is the bottom of the picture.
  std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  fs::path f = TempFile("rows.png");
  ASSERT_TRUE(desktop::WritePngBottomUp(f, 2, 2, rgba));
  Png png;
  ASSERT_TRUE(png.Load(f));
  EXPECT_EQ(png.At(0, 0)[2], 255) << "top row blue";
  EXPECT_EQ(png.At(1, 1)[0], 255) << "bottom row red";
  fs::remove(f);
  EXPECT_FALSE(desktop::WritePngBottomUp(f, 2, 2, {1, 2, 3}));
  EXPECT_FALSE(desktop::WritePngBottomUp("/no/such/dir/x.png", 2, 2, rgba));
}

class WindowRender : public testing::Test {
 protected:
  void SetUp() override {
    if (!desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Prefs::UseMemory();
    AddCamera(world, {0, 1, -8}, {0, 1, 0});
    auto* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({40, 20, 0});
    sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
    // Red on the right of the view, blue on its left: a mirrored view swaps them.
    AddShape(world, engine::Shape::Box, {2, 1, 0}, Paint({0.9f, 0.1f, 0.1f, 1}), {2, 2, 2});
    AddShape(world, engine::Shape::Sphere, {-2, 1, 0}, Paint({0.1f, 0.2f, 0.95f, 1}), {2, 2, 2});
    auto* canvas = AddCanvas(world);
    AddWidget(world, canvas, "Corner", {0, 0, 300, 200})->AddComponent<ui::Image>()->color = {0, 1, 0, 1};
    auto* label = AddWidget(world, canvas, "Label", {700, 900, 520, 120})->AddComponent<ui::Text>();
    label->text = "STREET";
    label->fontSize = 90;
  }
  Png Shoot(int w, int h, int frames = 2) { return desktop_test::Shoot(world, "shot", frames, w, h); }
  engine::World world;
};

TEST_F(WindowRender, DrawsTheSceneAndTheCanvasWhereTheyBelong) {
  Png p = Shoot(640, 360);
  ASSERT_EQ(p.w, 640);
  ASSERT_EQ(p.h, 360);
  const unsigned char* right = p.At(320 + 80, 180 - 10);
  const unsigned char* left = p.At(320 - 80, 180 - 10);
  EXPECT_GT(right[0], right[2] + 60) << "red box on the right";
  EXPECT_GT(left[2], left[0] + 60) << "blue sphere on the left";
  const unsigned char* corner = p.At(20, 350);  // canvas (0..300, 0..200) is the bottom-left
  EXPECT_GT(corner[1], 200);
  EXPECT_LT(corner[0], 40);
  // The label draws white pixels somewhere in its rect near the top middle.
  int white = 0;
  for (int y = 10; y < 60; ++y)
    for (int x = 233; x < 406; ++x) white += p.At(x, y)[0] > 200 && p.At(x, y)[1] > 200 && p.At(x, y)[2] > 200;
  EXPECT_GT(white, 50);
}

TEST_F(WindowRender, AWiderWindowKeepsTheCanvasShapeWithBars) {
  Png p = Shoot(800, 360);
  ASSERT_EQ(p.w, 800);
  const unsigned char* bar = p.At(10, 180);
  EXPECT_LT(bar[0] + bar[1] + bar[2], 10) << "black bar left of the 640-wide canvas";
  const unsigned char* corner = p.At(80 + 20, 350);
  EXPECT_GT(corner[1], 200) << "the canvas corner moved in by the bar";
}

// A scene that does not change is shaded on its first still frame and its copy shown after: the picture is
// the same as the first frame's, drawn fresh, also when bars move the view in from the window's edge.
TEST_F(WindowRender, AStillSceneShownAgainIsTheFirstFramesPicture) {
  for (const int w : {640, 800}) {
    SCOPED_TRACE(w);
    const Png fresh = Shoot(w, 360, 1), kept = Shoot(w, 360, 2), shownAgain = Shoot(w, 360, 6);
    ASSERT_EQ(fresh.w, w);
    ASSERT_EQ(kept.w, w);
    ASSERT_EQ(shownAgain.w, w);
    int differ = 0;
    for (int y = 0; y < 360; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) differ += fresh.At(x, y)[c] != kept.At(x, y)[c] || fresh.At(x, y)[c] != shownAgain.At(x, y)[c];
    EXPECT_EQ(differ, 0);
    EXPECT_GT(shownAgain.At(w / 2 + 80, 170)[0], shownAgain.At(w / 2 + 80, 170)[2] + 60) << "the red box still shows";
  }
}

// A lamp's glow is a round sprite: it ends as far from its middle whichever way round, so no part of the shape
// it is drawn on cuts into it or leaves a wedge out.
TEST(SpriteWindow, ALampsGlowIsRoundAllTheWayRound) {
  if (!desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
  engine::Prefs::UseMemory();
  engine::World world;
  AddCamera(world, {0, 1, -8}, {0, 1, 0});
  auto* lamp = world.CreateObject("Lamp");
  lamp->transform().SetPosition({0, 1, -5.8f});
  auto* light = lamp->AddComponent<engine::Light>();
  light->range = 400;  // a wide glow, dim enough to stay clear of white
  // The glow alone: the picture with the lamp less the one without (a lamp of no intensity is left out).
  light->intensity = 1.5f;
  const Png lit = Shoot(world, "glow", 2, 640, 360);
  light->intensity = 0;
  const Png dark = Shoot(world, "no-glow", 2, 640, 360);
  ASSERT_EQ(lit.w, 640);
  ASSERT_EQ(dark.w, 640);
  auto glow = [&](double x, double y) {
    const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
    int sum = 0;
    for (int c = 0; c < 3; ++c) sum += lit.At(px, py)[c] - dark.At(px, py)[c];
    return sum;
  };
  // Where the glow ends, walking out from its middle: as far every way round.
  const double cx = 320, cy = 180;
  int lo = 1 << 30, hi = 0;
  for (int k = 0; k < 32; ++k) {
    const double a = k * 3.14159265358979 / 16;
    int rim = 0;
    while (rim < 178 && glow(cx + rim * std::cos(a), cy + rim * std::sin(a)) > 3) ++rim;
    lo = std::min(lo, rim);
    hi = std::max(hi, rim);
  }
  EXPECT_GT(lo, 100) << "the glow shows";
  EXPECT_LE(hi - lo, 4) << "it ends as far out every way round";
}

// Gauge rings are round bands that sweep clockwise from their turned top; a tip ring lights only its end.
TEST_F(WindowRender, GaugeRingsAreRoundBandsSweptFromTheirTurnedTop) {
  auto* canvas = AddCanvas(world, 1);
  auto ring = [&](const char* name, ui::Rect r, const char* sprite, float fill, float turn) {
    auto* o = AddWidget(world, canvas, name, r);
    auto* rt = o->GetComponent<ui::RectTransform>();
    rt->anchoredPosition = {r.x + r.width / 2, r.y + r.height / 2};
    rt->pivot = {0.5f, 0.5f};
    o->transform().SetLocalEulerAngles({0, 0, turn});
    auto* img = o->AddComponent<ui::Image>();
    img->color = {1, 0, 1, 1};
    img->sprite = sprite;
    img->type = ui::ImageType::Filled;
    img->fillMethod = ui::FillMethod::Radial360;
    img->SetFillAmount(fill);
  };
  ring("Quarter", {1400, 300, 400, 400}, "ring", 0.25f, -90);  // from three o'clock round to six
  ring("Tip", {1400, 700, 300, 300}, "ring_tip", 0.5f, 0);      // the half from the top, lit over its last 36 degrees
  Png p = Shoot(640, 360);
  auto lit = [&](float cx, float cy, float r, float cw) {
    const float a = cw * 3.14159265f / 180;
    const unsigned char* px = p.At(static_cast<int>(cx + r * std::sin(a)), static_cast<int>(cy - r * std::cos(a)));
    return px[0] > 200 && px[1] < 80 && px[2] > 200;
  };
  struct Case {
    const char* where;
    float cx, cy, r, cw;
    bool lit;
  };
  const float qx = 533.3f, qy = 193.3f, tx = 516.7f, ty = 76.7f;
  for (const Case& c : {Case{"quarter, lower right on the band", qx, qy, 63, 135, true},
                        Case{"quarter, at the top: before its turned start", qx, qy, 63, 10, false},
                        Case{"quarter, lower left: past its sweep", qx, qy, 63, 225, false},
                        Case{"quarter, inside the band", qx, qy, 40, 135, false},
                        Case{"quarter, the rect's corner outside the circle", qx, qy, 88, 135, false},
                        Case{"tip, near the end of its sweep", tx, ty, 47, 165, true},
                        Case{"tip, early in its sweep", tx, ty, 47, 90, false}}) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(lit(c.cx, c.cy, c.r, c.cw), c.lit);
  }
}

}  // namespace
