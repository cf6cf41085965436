/*
 * Runs the drag scene in a test world and compares what the HUD shows with values worked out from
 * the car and the controller. The DragHud helper Bound loads a race, lets a test alter the car and
 * then waits until the HUD reports itself bound; after that a test drives the car, the input axis
 * or the clock and reads the widgets back by object name. Time moves only through the world's
 * frame and advance calls, so expected values can be computed from the seconds spent. The last
 * test is pure geometry: it turns the needle itself and looks for overlaps with the read-outs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drag/DragRules.h"
#include "drag_city_fixture.h"
#include "platform/engine/input.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"

using dragtest::DragCity;

namespace {

class DragHud : public DragCity {
 protected:
  // The city in chapter 3 with the car spawned; `beforeSetUp` runs before the HUD copies the car's values.
  template <class F>
  void Bound(F beforeSetUp) {
    // The order matters: one frame after the load the car can be fetched and edited, and 0.15 s
    // later the HUD is bound and holds its own copy of values such as maxEngineRPM. An edit made
    // after that wait would come too late for the copy.
    DragChapter(0, 2);
    Load();
    w.Frames(1);
    beforeSetUp(*Car());
    w.Advance(0.15);
    ASSERT_TRUE(hud->bound());
  }
  void Bound() {
    Bound([](vehicle::VDX_CarController&) {});
  }
  // Reads the object's own flag, whatever the state of its parents. A name that is not found
  // counts as inactive.
  bool Self(const char* name) {
    auto* o = w->FindIncludingInactive(name);
    return o && o->activeSelf();
  }
  float Fill(const char* name) { return w->FindIncludingInactive(name)->GetComponent<ui::Image>()->fillAmount(); }
};

TEST_F(DragHud, ScaleLabelsFollowTheMaximumRpmAndBoundariesShowBothSets) {
  struct Case {
    float maxRpm;
    bool base, s7, s8, s9, rDefault, r7, r8;
  };
  // Limits are inclusive on both sides, so a boundary value lights two neighbours: 6000 shows the
  // default and the 7 redline together, and 7000 the 7 and the 8. The scale parts add up as the
  // maximum grows, until 9500 shows none of them.
  const Case cases[] = {{5500, true, false, false, false, true, false, false},
                        {6000, true, true, false, false, true, true, false},
                        {7000, true, true, true, false, false, true, true},
                        {8500, true, true, true, true, false, false, false},
                        {9500, false, false, false, false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxRpm);
    Bound([&](vehicle::VDX_CarController& car) { car.maxEngineRPM = c.maxRpm; });
    EXPECT_FLOAT_EQ(hud->maxEngineRPM, c.maxRpm);
    EXPECT_EQ(Self("DragScaleBase"), c.base);
    EXPECT_EQ(Self("DragScale7"), c.s7);
    EXPECT_EQ(Self("DragScale8"), c.s8);
    EXPECT_EQ(Self("DragScale9"), c.s9);
    EXPECT_EQ(Self("DragRedlineDefault"), c.rDefault);
    EXPECT_EQ(Self("DragRedline7"), c.r7);
    EXPECT_EQ(Self("DragRedline8"), c.r8);
  }
}

TEST_F(DragHud, TachometerNeedleArcTipAndGearLabel) {
  Bound();
  auto* car = Car();
  w.Frames(1);
  const float rpm = car->engineRPM;
  // The arc starts at 0.095 and gains 0.812 over 9000 rpm, so 4500 rpm gives 0.406 + 0.095 =
  // 0.501.
  EXPECT_NEAR(Fill("DragRPMFill"), rpm / 9000 * 0.812f + 0.095f, 1e-4);
  auto* needle = w->FindIncludingInactive("DragNeedle");
  // The needle turns by a negative angle, which reads back as its positive equivalent: 4500 rpm is
  // -135 degrees and is read as 225.
  EXPECT_NEAR(needle->transform().localEulerAngles().z, 360 + rpm / -9000 * 270, 0.05);
  EXPECT_EQ(w->FindIncludingInactive("DragNeedleTip")->GetComponent<ui::Image>()->color, engine::Color::White);
  EXPECT_EQ(w.Text("DragSpeedText"), "0");
  // The gear label is refreshed on every tenth frame only.
  while (w->time().frameCount % 10 != 8) w.Frames(1);
  // Gears count from zero, so gear 3 is labelled 4TH. The loop above stops two frames short of a
  // refresh: the first frame after the shift must still show the old label and the second the new
  // one.
  car->GearShiftTo(3);
  w.Frames(1);
  EXPECT_EQ(w.Text("DragGearText"), "1");
  w.Frames(1);
  EXPECT_EQ(w.Text("DragGearText"), "4");
  EXPECT_EQ(w.Text("DragGearSuffix"), "TH");
  EXPECT_EQ(w.Text("DragUserPosText"), "01");  // level with the opponent: the player leads
}

TEST_F(DragHud, BurnoutMeterRisesWhileTheGasIsHeldAndFallsAfterRelease) {
  Bound();
  hud->GasButtonEnter();
  engine::Input::SetAxis("Throttle", 1);
  w.Advance(3);
  engine::Input::SetAxis("Throttle", 0);
  hud->GasButtonExit();
  EXPECT_NEAR(Fill("DragBurnoutFill"), 0.6f, 0.02f);  // 3 s x throttle 1 x 20 per second / 100
  // Release drains the meter at the same 20 per second: 60 - 1.5 x 20 = 30, a fill of 0.3. The
  // next 1.6 s would take 32 from the remaining 30, which checks that the fill stops at zero.
  w.Advance(1.5);
  EXPECT_NEAR(Fill("DragBurnoutFill"), 0.3f, 0.03f);
  w.Advance(1.6);
  EXPECT_FLOAT_EQ(Fill("DragBurnoutFill"), 0);
}

TEST_F(DragHud, ProgressBarsAndTheFinishMarkerFollowTheRun) {
  Bound();
  // Long enough for the burnout and the lights to end; progress is then measured while the cars
  // are running.
  w.Advance(10.2);
  ASSERT_TRUE(controller->startCheck);
  w.Advance(4);
  const float z = Car()->transform().position().z;
  const float finishZ = controller->finishPoint->transform().position().z;
  // The run begins dragDistance before the finish point. With the finish at z 440 and a distance
  // of 400, a car at z 240 has covered (240 - 40) / 400 = 0.5.
  const float expected = (z - (finishZ - hud->dragDistance())) / hud->dragDistance();
  EXPECT_FLOAT_EQ(hud->dragDistance(), 400);
  EXPECT_NEAR(Fill("DragUserDistance"), expected, 0.01f);
  EXPECT_GT(Fill("DragPlayerDistance"), 0);
  auto* marker = w->FindIncludingInactive("FinishMarker");
  const float p = Fill("DragUserDistance");
  // The marker grows from the bar's own fill: at half way its scale is 10 - 4.5 = 5.5 and its
  // height 30 - 12 = 18.
  EXPECT_NEAR(marker->transform().localScale().x, 10 - 9 * p, 0.05f);
  EXPECT_NEAR(marker->transform().localPosition().y, 30 - p * 24, 0.3f);
}

TEST_F(DragHud, TunnelLightingOnlyForTheCareersHighwayTrack) {
  struct Case {
    bool career;
    bool tunnel;
  };
  // Both races are 1000 long, so the length cannot be what switches the lighting. Exactly one of
  // the two lights has to be on in each case.
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.career);
    if (c.career) DragChapter(3, 6);
    else QuickRace(3, "DragAI_06");
    Load();
    w.Advance(0.15);
    EXPECT_FLOAT_EQ(hud->dragDistance(), 1000);
    EXPECT_EQ(Self("Directional Light Tunnel"), c.tunnel);
    EXPECT_EQ(Self("Directional Light"), !c.tunnel);
  }
}

// The needle sweeps the whole scale without crossing the read-outs it shares the dial with.
TEST_F(DragHud, TheNeedleNeverCrossesTheSpeedGearOrNitrousReadOuts) {
  Bound();
  auto rectOf = [&](const char* name) {
    auto* o = w->FindIncludingInactive(name);
    return o->GetComponent<ui::RectTransform>()->WorldRect();
  };
  auto* needle = w->FindIncludingInactive("DragNeedle");
  auto* tip = w->FindIncludingInactive("DragNeedleTip");
  // The tip's corners on the canvas, turned about each turned parent's pivot as the window draws them.
  auto corners = [&](ui::Vec2 out[4]) {
    const ui::Rect r = tip->GetComponent<ui::RectTransform>()->WorldRect();
    // The corners go round the rectangle, so 0 to 1 and 3 to 2 are opposite edges running the same
    // way; the sampling below relies on that.
    out[0] = {r.x, r.y}, out[1] = {r.xMax(), r.y}, out[2] = {r.xMax(), r.yMax()}, out[3] = {r.x, r.yMax()};
    // Rotations are applied from the tip outwards. Each pivot comes from a rectangle treated as
    // unturned, so an outer turn has to be applied after the inner ones. Parents without a
    // RectTransform add no turn.
    for (const engine::Transform* t = &tip->transform(); t; t = t->parent()) {
      auto* rt = t->gameObject().GetComponent<ui::RectTransform>();
      if (!rt) continue;
      const ui::Rect wr = rt->WorldRect();
      const ui::Vec2 pivot{wr.x + wr.width * rt->pivot.x, wr.y + wr.height * rt->pivot.y};
      const float a = t->localEulerAngles().z * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
      for (int i = 0; i < 4; ++i) {
        const float dx = out[i].x - pivot.x, dy = out[i].y - pivot.y;
        out[i] = {pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c};
      }
    }
  };
  const char* readOuts[] = {"DragSpeedText", "DragSpeedUnit", "DragGearText", "DragGearSuffix", "DragNosCaption", "DragNosBack"};
  for (float rpm = 0; rpm <= 9000; rpm += 250) {
    // The angle is set directly and no frame runs inside the loop, so the HUD cannot put the
    // needle back. Steps of 250 rpm turn it by 7.5 degrees, giving 37 positions.
    needle->transform().SetLocalEulerAngles({0, 0, rpm / -9000 * 270});
    ui::Vec2 q[4];
    corners(q);
    for (const char* name : readOuts) {
      const ui::Rect r = rectOf(name);
      // A narrow tip can cross a read-out with all four corners outside it, so 5 x 21 points
      // inside the quad are tested instead of the corners. The strict comparisons let a point
      // touch an edge.
      for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 20; ++j) {  // points over the tip's quad
          const float u = static_cast<float>(i) / 4, v = static_cast<float>(j) / 20;
          const float x = (1 - v) * ((1 - u) * q[0].x + u * q[1].x) + v * ((1 - u) * q[3].x + u * q[2].x);
          const float y = (1 - v) * ((1 - u) * q[0].y + u * q[1].y) + v * ((1 - u) * q[3].y + u * q[2].y);
          ASSERT_FALSE(x > r.x && x < r.xMax() && y > r.y && y < r.yMax()) << "at " << rpm << " rpm over " << name;
        }
    }
  }
}

}  // namespace
