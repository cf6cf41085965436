/*
 * Presses the HUD's shift and nitrous buttons at chosen engine speeds and checks the charges,
 * labels, button tint and camera that follow. The fixture waits until the HUD is bound and keeps
 * the car and the HUD's shift point u, from which all test speeds are derived. A press and its
 * checks usually run without a frame between them; the clock is advanced only where a timed effect
 * is under test.
 */
#include <gtest/gtest.h>

#include "drag_city_fixture.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/vehicle/vdx_camera.h"

using dragtest::DragCity;

namespace {

class DragShift : public DragCity {
 protected:
  void SetUp() override {
    DragCity::SetUp();
    DragChapter(0, 2);
    Load();
    w.Advance(0.15);
    ASSERT_TRUE(hud->bound());
    car = Car();
    u = hud->gearShiftUpRPM;
  }
  // A press at `rpm` in the car's current gear.
  void PressAt(float rpm) {
    // The speed is written straight before the press, with no frame between, so the engine
    // simulation cannot change it first.
    car->engineRPM = rpm;
    hud->ShiftUpButton();
  }
  engine::Color Pressed() { return Button()->colors.pressedColor; }
  ui::Button* Button() { return w->FindIncludingInactive("DragShiftUpButton")->GetComponent<ui::Button>(); }
  bool Self(const char* name) { return w->FindIncludingInactive(name)->activeSelf(); }
  float Fov() { return hud->vdxCamera->TPSMaximumFOV; }
  vehicle::VDX_CarController* car = nullptr;
  float u = 0;
};

TEST_F(DragShift, WindowDisplayTintsTheButtonInsideAndLeavesItOutsideTheNearWindow) {
  car->engineRPM = u;  // perfect
  hud->ShiftUpButtonEffect();
  EXPECT_EQ(Pressed(), hud->shiftUpButtonColor);
  EXPECT_TRUE(Self("GetReadyText"));
  EXPECT_TRUE(Self("DragGearUp"));
  // With u at 6000 this is 5200: above the near limit of 5000 but below the perfect limit of 5500,
  // so the tint and the text are taken back.
  car->engineRPM = u - 800;  // near, not perfect
  hud->ShiftUpButtonEffect();
  EXPECT_EQ(Pressed(), engine::Color::White);
  EXPECT_FALSE(Self("GetReadyText"));
  car->engineRPM = u;
  hud->ShiftUpButtonEffect();
  car->engineRPM = u - 2000;  // a drop straight out of the near window keeps the enlarged button
  hud->ShiftUpButtonEffect();
  EXPECT_EQ(Pressed(), hud->shiftUpButtonColor);
  EXPECT_TRUE(Self("GetReadyText"));
  EXPECT_EQ(w->FindIncludingInactive("DragRPMFill")->GetComponent<ui::Image>()->color.a, 0);
}

TEST_F(DragShift, PerfectShiftsEarnChargesThatNitrousPressesSpend) {
  ASSERT_EQ(car->currentGear, 0);
  PressAt(u - 500);  // lowest perfect rpm
  // No frame has run since the first press, and this speed is perfect only while the gear still
  // reads 0; in gear 1 the window would end at u + 500.
  PressAt(u + 500 + 700 / car->totalGears);  // highest perfect rpm in first gear
  EXPECT_EQ(hud->perfectShift, 2);
  EXPECT_EQ(hud->nosCount(), 2);
  EXPECT_TRUE(hud->shiftUpCameraCheck);
  EXPECT_EQ(w.Text("NOSCountText"), "2");
  EXPECT_TRUE(Self("NOSCountText"));
  PressAt(u - 501);  // bad: no charge
  EXPECT_EQ(hud->nosCount(), 2);
  EXPECT_TRUE(hud->badShiftUpCameraCheck);
  EXPECT_TRUE(Self("BadShiftText"));
  EXPECT_FALSE(Self("PerfectShiftText"));

  // Each press spends one charge, so the two earned above are gone after the second. At zero the
  // count and its icon disappear, though the text itself still reads 0.
  hud->NoSButton();
  EXPECT_TRUE(car->useNOS);
  EXPECT_TRUE(hud->checkNos);
  hud->NoSButton();
  EXPECT_EQ(hud->nosCount(), 0);
  EXPECT_FALSE(Self("NOSCountText"));
  EXPECT_FALSE(w->FindIncludingInactive("NOS")->GetComponent<ui::Image>()->enabled());
  hud->NoSButton();  // no charge left: nothing happens
  EXPECT_EQ(hud->nosCount(), 0);
  EXPECT_EQ(w.Text("NOSCountText"), "0");
  PressAt(u);  // a shift switches the nitrous off
  EXPECT_FALSE(car->useNOS);
  w.Advance(3.1);
  EXPECT_FALSE(hud->checkNos);
}

TEST_F(DragShift, LabelHidesTwoSecondsAfterItsOwnStart) {
  PressAt(u - 1200);
  EXPECT_TRUE(Self("BadShiftText"));
  w.Advance(1);
  PressAt(u - 1200);  // shown again; the first routine still hides it at 2 s
  // This is 2.05 s after the first press but only 1.05 s after the second, so the hiding must come
  // from the first.
  w.Advance(1.05);
  EXPECT_FALSE(Self("BadShiftText"));
}

TEST_F(DragShift, BadShiftDipsTheCameraAndNitrousHoldsBackALaterShiftKick) {
  PressAt(u - 1200);
  w.Advance(0.2);
  EXPECT_NEAR(Fov(), 46, 0.4f);
  // At 0.45 s the dip, which lasts 0.4 s, is over and the camera is back at rest.
  w.Advance(0.25);
  EXPECT_FLOAT_EQ(Fov(), 50);
  EXPECT_FALSE(hud->badShiftUpCameraCheck);

  PressAt(u);  // a charge
  // The perfect shift's own kick takes 0.2 s; it must finish before the nitrous starts, or the two
  // would mix.
  w.Advance(0.3);
  hud->NoSButton();
  w.Advance(1);
  EXPECT_NEAR(Fov(), 65, 0.3f);
  PressAt(u);  // its kick waits for the nitrous kick
  // Now 3.5 s into the nitrous kick, which runs to about 4 s. The shift's kick is still pending
  // and starts once the nitrous one clears its flag; 0.3 s later it has ended as well.
  w.Advance(2.5);
  EXPECT_TRUE(hud->shiftUpCameraCheck);
  EXPECT_TRUE(hud->cameraEffectCheck);
  ASSERT_TRUE(RunUntil([&] { return !hud->cameraEffectCheck; }, 1));
  EXPECT_TRUE(hud->shiftUpCameraCheck);
  w.Advance(0.1);
  EXPECT_GT(Fov(), 50.5f);
  w.Advance(0.2);
  EXPECT_FALSE(hud->shiftUpCameraCheck);
  EXPECT_FLOAT_EQ(Fov(), 50);
}

}  // namespace
