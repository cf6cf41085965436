/*
 * Checks the brake lamp in its two roles. On the driver's own car it follows the held pedal and
 * the brake input in certain game modes; on a receiving copy it follows a float from the network
 * stream. The stream's byte format is fixed first, and the same little-endian helper then serves
 * as the expected packet and as input for the lamp tests. The pedal is found by name as the car
 * starts, so tests that need it create it before the car.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "driving/Emission.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/light.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/net/stream.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_car_light.h"
#include "platform/vehicle/vdx_settings.h"
#include "platform/vehicle/vdx_ui_controls.h"
#include "player_car_rig.h"

namespace {

// The shifts work on the value and not on memory, so the result does not depend on the host's byte
// order. 1.0f has the bits 0x3F800000 and gives 00 00 80 3f.
std::vector<std::uint8_t> LittleEndian(float v) {
  const auto bits = std::bit_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
          static_cast<std::uint8_t>(bits >> 24)};
}

// ---------------------------------------------------------------- the stream on bytes

TEST(NetStream, FloatsTravelAsFourLittleEndianBytesAndReadBackExactly) {
  const float values[] = {0.f, 1.f, 0.35f, -2.5f, 1e-7f};
  net::Stream out;
  for (float v : values) ASSERT_TRUE(out.SendNext(v));
  ASSERT_EQ(out.bytes().size(), 4u * std::size(values));
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(std::vector<std::uint8_t>(out.bytes().begin() + 4 * i, out.bytes().begin() + 4 * i + 4), LittleEndian(values[i]))
        << values[i];
  EXPECT_EQ(LittleEndian(1.f), (std::vector<std::uint8_t>{0x00, 0x00, 0x80, 0x3f}));  // IEEE 754 single, low byte first

  net::Stream in(out.bytes());
  for (float v : values) {
    // This value is not among those sent, so a read that reported success without writing would be
    // noticed.
    float got = -99;
    ASSERT_TRUE(in.ReceiveNext(got));
    // Compares the bits, which is stricter than comparing floats: 0 and -0 would count as
    // different.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(v));
  }
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(NetStream, ShortInputAndWrongDirectionAreRefusedWithoutTouchingTheValue) {
  // One byte short of a float. A stream built on bytes can only be read, and one built empty only
  // written, so each refuses the other direction.
  net::Stream shortIn({0x00, 0x00, 0x80});
  float got = 7;
  EXPECT_FALSE(shortIn.ReceiveNext(got));
  EXPECT_EQ(got, 7);
  EXPECT_EQ(shortIn.remaining(), 3u);  // nothing consumed
  EXPECT_FALSE(shortIn.SendNext(1));

  net::Stream out;
  EXPECT_FALSE(out.ReceiveNext(got));
  EXPECT_TRUE(out.bytes().empty());
}

// ---------------------------------------------------------------- the car's brake light

class CarLightsTest : public drivingtest::CarOnGroundTest {
 protected:
  // The HUD's brake pedal, as the race UI names it.
  vehicle::VDX_UIController* AddPedal() { return w->CreateObject("Brake")->AddComponent<vehicle::VDX_UIController>(); }
  // A player car built under a stored game mode, after its first frame.
  game::Emission* Car(const std::string& mode, engine::Vec3 at = {0, 0.5f, 0}) {
    // The mode is stored before the car exists, so the car's first frame already runs under it.
    engine::Prefs::SetString("GameMode", mode);
    engine::GameObject* root = drivingtest::BuildPlayerCar(w.world(), "Car_KestrelHatch", at);
    if (!root) return nullptr;
    w.Frames(1);
    return root->GetComponent<game::Emission>();
  }
  // A car without a lamp counts as dark.
  static bool Lit(game::Emission& e) { return e.rearLight && e.rearLight->activeSelf(); }
};

TEST_F(CarLightsTest, EveryPlayerCarHasADarkBrakeLampWithItsLightOnAndThePackageLampTakenOver) {
  auto* pedal = AddPedal();
  auto* e = Car("FreeDrive");
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->rearLight);
  ASSERT_TRUE(e->carController);
  EXPECT_EQ(e->brakeButton.get(), &pedal->gameObject());
  EXPECT_FALSE(Lit(*e));
  EXPECT_TRUE(e->f_Light && e->r_Light);
  auto* light = e->rearLight->GetComponent<engine::Light>();
  ASSERT_NE(light, nullptr);
  // The lamp is switched through its object's active state, so the light component itself has to
  // stay enabled or nothing would shine.
  EXPECT_TRUE(light->enabled());
  EXPECT_GT(light->intensity, 0);
  // The package lamp would light on any braking above 0.1, in every mode; it must not switch this one.
  auto* packageLamp = e->rearLight->GetComponent<vehicle::VDX_CarLight>();
  EXPECT_TRUE(!packageLamp || !packageLamp->enabled());
}

struct ModeCase {
  const char* mode;
  bool pedalHeld;
  float brake;
  bool lit;
};
// The lamp needs all three: mode FreeDrive or Career, pedal held, and brake above 0. So 0.01 with
// the pedal held lights it, while 0.5 without the pedal does not. The other modes, the empty one
// included, stay dark even at full brake.
const ModeCase kModes[] = {
    {"FreeDrive", true, 0.5f, true},    {"FreeDrive", true, 0.01f, true},  {"FreeDrive", false, 0.5f, false},
    {"FreeDrive", true, 0.f, false},    {"Career", true, 1.f, true},       {"Career", false, 1.f, false},
    {"DragCareer", true, 1.f, false},   {"QuickRace", true, 1.f, false},   {"Multiplayer", true, 1.f, false},
    {"", true, 1.f, false},
};

TEST_F(CarLightsTest, BrakeLightFollowsHeldPedalAndBrakeOnlyInTheFreeModeAndCareer) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(std::string(c.mode) + (c.pedalHeld ? " held " : " up ") + std::to_string(c.brake));
    auto* pedal = AddPedal();
    auto* e = Car(c.mode);
    ASSERT_NE(e, nullptr);
    pedal->pressing = c.pedalHeld;
    e->carController->brakeInput = c.brake;
    w.Frames(1);
    EXPECT_EQ(Lit(*e), c.lit);
    // The rear-light button evaluates the same rule with the last sample.
    e->RearLights();
    EXPECT_EQ(Lit(*e), c.lit);
    drivingtest::ClearWorld(w);
    // Clearing the world removes the ground as well, so the next car needs a new one.
    w->CreateObject("Ground")->AddComponent<engine::PlaneCollider>();
  }
}

TEST_F(CarLightsTest, ReleasingThePedalSwitchesTheLightOffInTheSameFrame) {
  auto* pedal = AddPedal();
  auto* e = Car("FreeDrive");
  ASSERT_NE(e, nullptr);
  pedal->pressing = true;
  e->carController->brakeInput = 0.8f;
  w.Frames(1);
  ASSERT_TRUE(Lit(*e));
  // The brake input stays at 0.8, so the lamp can only go out because of the pedal. The last step
  // turns this round, with the pedal held and the input at 0.
  pedal->pressing = false;
  w.Frames(1);
  EXPECT_FALSE(Lit(*e));
  pedal->pressing = true;
  e->carController->brakeInput = 0;
  w.Frames(1);
  EXPECT_FALSE(Lit(*e));
}

TEST_F(CarLightsTest, WithoutPedalOrBrakeLampNothingHappensAndNothingBreaks) {
  auto* e = Car("FreeDrive");  // no "Brake" in the scene
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->brakeButton);
  e->carController->brakeInput = 1;
  w.Frames(2);
  EXPECT_FALSE(Lit(*e));

  auto* pedal = AddPedal();
  auto* bare = Car("FreeDrive", {5, 0.5f, 0});
  ASSERT_NE(bare, nullptr);
  // Kept so that the lamp can still be checked once the component has lost its reference.
  engine::GameObject* lamp = bare->rearLight.get();
  bare->rearLight = nullptr;  // a model without a brake light
  pedal->pressing = true;
  bare->carController->brakeInput = 1;
  w.Frames(2);
  // A value of 1 would light the lamp of a complete car, so every path, by frame, stream and
  // button, is tried without one.
  net::Stream in(LittleEndian(1.f));
  bare->OnSerializeView(in);
  bare->RearLights();
  bare->RearLightsMP();
  EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(CarLightsTest, InTheShowroomTheComponentIsOffFromCreation) {
  // The scene does have a pedal, so the empty brakeButton below shows that the disabled component
  // never looked for it.
  w->AddScene(0, "menu", [](engine::World& world) { world.CreateObject("Brake")->AddComponent<vehicle::VDX_UIController>(); });
  ASSERT_TRUE(w->LoadSceneNow(0));
  auto* e = Car("FreeDrive");
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->enabled());
  EXPECT_FALSE(e->brakeButton);
  w->FindIncludingInactive("Brake")->GetComponent<vehicle::VDX_UIController>()->pressing = true;
  e->carController->brakeInput = 1;
  w.Frames(2);
  EXPECT_FALSE(Lit(*e));
}

TEST_F(CarLightsTest, EverySerialisationWritesExactlyTheBrakeInputAsOneFloat) {
  auto* e = Car("Multiplayer");
  ASSERT_NE(e, nullptr);
  for (float brake : {0.f, 0.4f, 1.f}) {
    SCOPED_TRACE(brake);
    e->carController->brakeInput = brake;
    net::Stream out;
    e->OnSerializeView(out);
    // The whole packet is compared, so any extra byte before or after the float would fail.
    EXPECT_EQ(out.bytes(), LittleEndian(brake));
  }
}

TEST_F(CarLightsTest, ReceivingCopyLightsExactlyWhileTheStreamedValueIsAboveZero) {
  auto* e = Car("Multiplayer");
  ASSERT_NE(e, nullptr);
  e->carController->brakeInput = 0;  // the copy's own input plays no part
  struct Step {
    float streamed;
    bool lit;
  };
  // The limit is strictly above zero: 1e-6 lights the lamp, while 0 and -0.2 do not. The steps
  // alternate so that each result differs from a lamp merely left as it was, apart from the
  // second.
  const Step steps[] = {{0.7f, true}, {1.f, true}, {0.f, false}, {1e-6f, true}, {-0.2f, false}, {0.3f, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.streamed);
    net::Stream in(LittleEndian(s.streamed));
    e->OnSerializeView(in);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(Lit(*e), s.lit);
    w.Frames(1);  // no frame of the multiplayer mode undoes it
    EXPECT_EQ(Lit(*e), s.lit);
  }
  // A truncated packet changes nothing.
  net::Stream broken({0x00, 0x00});
  e->OnSerializeView(broken);
  EXPECT_TRUE(Lit(*e));
}

}  // namespace
