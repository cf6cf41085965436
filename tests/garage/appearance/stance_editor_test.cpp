// The camber and ride-height editor: what opening shows and stores, the sliders acting on the wheel colliders, Buy, Reset.
#include <string>

#include "economy/KX_API.h"
#include "garage/appearance/Customization_Suspension.h"
#include "garage/appearance/GarageLooks.h"
#include "looks_fixture.h"
#include "platform/engine/ui/slider.h"
#include "platform/vehicle/vdx_wheel_collider.h"

namespace {

using lookstest::LooksPageTest;
using engine::Prefs;

const std::string C = "Car_KestrelHatch";
const char* const kKeys[4] = {"_FrontCamber", "_RearCamber", "_FrontSuspensionsDistance", "_RearSuspensionsDistance"};
const char* const kSliders[4] = {"FrontCamberSlider", "RearCamberSlider", "FrontHeightSlider", "RearHeightSlider"};

class StanceEditorTest : public LooksPageTest {
 protected:
  void SetUp() override {
    LooksPageTest::SetUp();
    ASSERT_NE(ShowCar(), nullptr);
    controller = car->GetComponent<vehicle::VDX_CarController>();
    ASSERT_TRUE(OpenPage());
  }
  ui::Slider& Slider(int i) { return *w->Find(kSliders[i])->GetComponent<ui::Slider>(); }
  vehicle::VDX_WheelCollider& Front() { return *controller->FrontLeftWheelCollider; }
  vehicle::VDX_WheelCollider& Rear() { return *controller->RearRightWheelCollider; }
  vehicle::VDX_CarController* controller = nullptr;
};

// Opening, moving sliders and leaving without Buy stores nothing: the next race drives on the car's own values.
TEST_F(StanceEditorTest, OpeningShowsTheCarsOwnValuesAndStoresNothingUntilBuy) {
  const float own[4] = {Front().camber, Rear().camber, Front().wheelCollider.suspensionDistance,
                        Rear().wheelCollider.suspensionDistance};
  ASSERT_NE(own[2], 0.2f) << "the fixture's car must differ from the editor's defaults";
  const auto before = Prefs::Snapshot();
  ASSERT_TRUE(Click("StanceTab"));
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Slider(i).value(), own[i]) << kSliders[i];
  EXPECT_FLOAT_EQ(Front().wheelCollider.suspensionDistance, own[2]);
  EXPECT_FALSE(Shown("StanceBuyButton"));
  Slider(0).SetValue(-6);
  Slider(2).SetValue(0.09f);
  ASSERT_TRUE(Click("PlateTab"));
  ASSERT_TRUE(Click("StanceTab"));
  EXPECT_FALSE(Shown("StanceBuyButton"));
  // Opened again: the unbought change is gone from the sliders and the car.
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Slider(i).value(), own[i]) << kSliders[i];
  EXPECT_FLOAT_EQ(Front().camber, own[0]);
  EXPECT_FLOAT_EQ(Front().wheelCollider.suspensionDistance, own[2]);
  page->SetActive(false);
  w.Frames(1);
  for (const char* k : kKeys) EXPECT_FALSE(Prefs::HasKey(C + k)) << k;
  EXPECT_FALSE(Prefs::HasKey(C + "_HeadlightsColor"));
  auto after = Prefs::Snapshot();
  for (const char* k : {"SpoilerManager", "WheelRadiusCar_KestrelHatch"}) {
    after.erase(k);  // the wheel and spoiler shops' own records of the car, made as the page opens
  }
  EXPECT_EQ(after, before);
}

// A bought setting is what the editor shows and the car carries when it opens.
TEST_F(StanceEditorTest, OpeningShowsTheBoughtSetting) {
  const float stored[4] = {-2, -3, 0.1f, 0.12f};
  for (int i = 0; i < 4; ++i) Prefs::SetFloat(C + kKeys[i], stored[i]);
  ASSERT_TRUE(Click("StanceTab"));
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Slider(i).value(), stored[i]) << kSliders[i];
  EXPECT_FLOAT_EQ(Front().camber, -2);
  EXPECT_FLOAT_EQ(Rear().wheelCollider.suspensionDistance, 0.12f);
  EXPECT_FALSE(Shown("StanceBuyButton"));
}

TEST_F(StanceEditorTest, SlidersMoveTheWheelsAtOnceAndBuyStoresAndSavesThem) {
  Prefs::SetInt("Currency", 2500);
  ASSERT_TRUE(Click("StanceTab"));
  engine::Vec3 before = scenes::Child(car, "WheelFL")->transform().localEulerAngles();
  Slider(0).SetValue(-5);
  Slider(3).SetValue(0.07f);
  Slider(2).SetValue(-1);  // clamped to the slider's range
  EXPECT_FLOAT_EQ(Front().camber, -5);
  EXPECT_FLOAT_EQ(Rear().wheelCollider.suspensionDistance, 0.07f);
  EXPECT_FLOAT_EQ(Front().wheelCollider.suspensionDistance, 0.05f);
  EXPECT_TRUE(Shown("StanceBuyButton"));
  w.Frames(2);
  EXPECT_NE(scenes::Child(car, "WheelFL")->transform().localEulerAngles().z, before.z) << "the wheel leans as shown";
  EXPECT_FALSE(Prefs::HasKey(C + "_FrontCamber")) << "nothing stored before Buy";
  ASSERT_TRUE(Click("StanceBuyButton"));
  EXPECT_EQ(game::KX_API::GetCurrency(), 500);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(C + "_FrontCamber"), -5);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(C + "_RearSuspensionsDistance"), 0.07f);
  EXPECT_FALSE(Shown("StanceBuyButton"));
  // Reset is free and saves the defaults for the next spawn.
  ASSERT_TRUE(Click("StanceResetButton"));
  EXPECT_EQ(game::KX_API::GetCurrency(), 500);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(C + "_FrontCamber"), 0);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(C + "_RearSuspensionsDistance"), 0.2f);
  EXPECT_FLOAT_EQ(Rear().wheelCollider.suspensionDistance, 0.2f);
}

// An edited save past the sliders' range: the editor shows and applies the nearer end, and Buy can only
// store a value the garage sells.
TEST_F(StanceEditorTest, StoredValuesPastTheRangeOpenAtItsEndsAndBuyStoresOnlyThose) {
  const auto* looks = game::GarageLooks::Instance();
  ASSERT_NE(looks, nullptr);
  const float stored[4] = {-2e9f, 1e30f, 1e30f, -5};
  const float held[4] = {looks->camber.min, looks->camber.max, looks->suspensionDistance.max,
                         looks->suspensionDistance.min};
  for (int i = 0; i < 4; ++i) Prefs::SetFloat(C + kKeys[i], stored[i]);
  Prefs::SetInt("Currency", 2500);
  engine::LogCapture log;
  ASSERT_TRUE(Click("StanceTab"));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kKeys[i]);
    EXPECT_TRUE(log.Contains(C + kKeys[i], engine::LogLevel::Warning));
    EXPECT_FLOAT_EQ(Slider(i).value(), held[i]);
  }
  EXPECT_FLOAT_EQ(Front().camber, held[0]);
  EXPECT_FLOAT_EQ(Rear().camber, held[1]);
  EXPECT_FLOAT_EQ(Rear().wheelCollider.suspensionDistance, held[3]);
  Slider(0).SetValue(0);
  Slider(0).SetValue(-2e9f);  // held to the slider's end
  ASSERT_TRUE(Click("StanceBuyButton"));
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Prefs::GetFloat(C + kKeys[i]), held[i]) << kKeys[i];
}

TEST_F(StanceEditorTest, AShortfallShowsTheNoticeAndKeepsThePreview) {
  Prefs::SetInt("Currency", 1999);
  ASSERT_TRUE(Click("StanceTab"));
  Slider(1).SetValue(3);
  ASSERT_TRUE(Click("StanceBuyButton"));
  EXPECT_TRUE(Shown("StanceNotEnoughCash"));
  EXPECT_EQ(game::KX_API::GetCurrency(), 1999);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(C + "_RearCamber"), 0);
  EXPECT_FLOAT_EQ(Rear().camber, 3);
  w.Advance(5.1);
  EXPECT_FALSE(Shown("StanceNotEnoughCash"));
}

TEST_F(StanceEditorTest, AKeyPrefixOtherThanTheCarsNameGivesWayToTheName) {
  car->GetComponent<game::CarUpgradeSystemController>()->carName = "Other";
  engine::LogCapture log;
  Prefs::SetInt("Currency", 2000);
  ASSERT_TRUE(Click("StanceTab"));
  EXPECT_TRUE(log.Contains("differs from its controller's name"));
  Slider(0).SetValue(-1);
  ASSERT_TRUE(Click("StanceBuyButton"));
  EXPECT_FALSE(Prefs::HasKey("Other_FrontCamber"));
  EXPECT_FLOAT_EQ(Prefs::GetFloat(C + "_FrontCamber"), -1);
}

// Camber changes the tyre's grip: a little adds side grip, a lot takes it away; any lean costs traction.
TEST(CamberGrip, PeaksAtAFewDegrees) {
  using vehicle::VDX_WheelCollider;
  EXPECT_FLOAT_EQ(VDX_WheelCollider::CamberSideGrip(0), 1);
  EXPECT_FLOAT_EQ(VDX_WheelCollider::CamberForwardGrip(0), 1);
  EXPECT_GT(VDX_WheelCollider::CamberSideGrip(-3), VDX_WheelCollider::CamberSideGrip(-1));
  EXPECT_FLOAT_EQ(VDX_WheelCollider::CamberSideGrip(-3), VDX_WheelCollider::CamberSideGrip(3));
  EXPECT_LT(VDX_WheelCollider::CamberSideGrip(8), 1);
  EXPECT_LT(VDX_WheelCollider::CamberForwardGrip(8), VDX_WheelCollider::CamberForwardGrip(2));
  EXPECT_FLOAT_EQ(VDX_WheelCollider::CamberSideGrip(NAN), 1);
}

}  // namespace
