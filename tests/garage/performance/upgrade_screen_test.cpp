/*
 * Drives the performance page as a player does: open it, pick a tab, tap a stage, then buy or
 * select. The tests compare three things that must agree after each step: the stored keys, the
 * live car's controller and what the page shows. Keys written before Open() act as an earlier
 * save, because the car is built from them. Some tests also call the screen's methods directly, to
 * show that a purchase is refused by the screen itself and not merely by a hidden button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/KX_API.h"
#include "garage/performance/JSONReader.h"
#include "garage/performance/garage_rig.h"
#include "platform/engine/log.h"

using engine::Prefs;
using game::KX_API;

namespace {

class UpgradeScreenTest : public garagetest::GarageRig {
 protected:
  // Stores a bought and selected stage as the garage would have, before the car is built.
  static void Stored(const std::string& car, const std::string& part, int stage, float multiple) {
    // Bought and selected stage are separate keys. The multiplier is stored with them because
    // later purchases scale the car relative to it.
    Prefs::SetInt(car + "Purchase" + part + "StageNo", stage);
    Prefs::SetInt(car + "Selected" + part + "StageNo", stage);
    Prefs::SetFloat(car + part + "UpgradeMultiplier", multiple);
  }
  // Taps a stage and then the purchase button, requiring both to be available. It does not check
  // that the purchase went through, so the shortfall test can use it too. A failed ASSERT leaves
  // only this helper; the calling test goes on.
  void Buy(const std::string& part, int stage) {
    ASSERT_TRUE(w.Click(part + "Stage" + std::to_string(stage))) << part << " stage " << stage << " not tappable";
    ASSERT_TRUE(Shown("UpgradePurchaseButton"));
    ASSERT_TRUE(w.Click("UpgradePurchaseButton"));
  }
};

TEST_F(UpgradeScreenTest, StageButtonsShowBoughtSelectedNextAndLocked) {
  Stored("Car_KestrelHatch", "Brake", 2, 1.2f);
  Open();
  struct Expect {
    bool lock, check, price, tappable;
  };
  // Engine with nothing bought, brake with stage 2 bought.
  const Expect engine[] = {{false, true, false, false}, {false, false, true, true},   {true, false, true, false},
                           {true, false, true, false},  {true, false, true, false},   {true, false, true, false}};
  // With stage 2 bought and selected, stages 0 and 1 show neither lock, check nor price, stage 3
  // is the next one on sale, and stages 4 and 5 are locked but still show their prices.
  const Expect brake[] = {{false, false, false, false}, {false, false, false, false}, {false, true, false, false},
                          {false, false, true, true},   {true, false, true, false},   {true, false, true, false}};
  auto check = [&](const std::string& part, const Expect* e) {
    for (int s = 0; s < 6; ++s) {
      const std::string n = part + "Stage" + std::to_string(s);
      EXPECT_EQ(Shown(n + "Lock"), e[s].lock) << n;
      EXPECT_EQ(Shown(n + "Check"), e[s].check) << n;
      EXPECT_EQ(Shown(n + "Cash"), e[s].price) << n;
      EXPECT_FALSE(Shown(n + "Gold")) << n << ": this car pays cash only";
      EXPECT_EQ(Interactable(n), e[s].tappable) << n;
    }
  };
  check("Engine", engine);
  // Shown() asks whether an object is active in the hierarchy, so the brake icons can be checked
  // only while their tab is open.
  Tab("BrakeTab");
  check("Brake", brake);
  // Tier 1, popularity 1, stage factor 1, ecu 1.2, cash 1000; the text groups digits.
  EXPECT_EQ(Stage("Engine", 1)->price, 1200);
  EXPECT_EQ(w.Text("EngineStage1CashText"), "1,200");
  EXPECT_EQ(Stage("Engine", 5)->price, 6000);
  // Int() returns -99 for an absent key, so 0 proves that the key was written.
  EXPECT_EQ(Int("PurchaseEngineStageNo"), 0) << "the refresh stores the bought stage when absent";
  EXPECT_FALSE(Shown("UpgradePurchaseButton")) << "nothing offered until a stage is tapped";
  EXPECT_FALSE(Shown("UpgradeSelectButton"));
}

TEST_F(UpgradeScreenTest, BuyingTheNextBrakeStageChargesStoresAndStepsTheLiveCar) {
  Stored("Car_KestrelHatch", "Brake", 2, 1.2f);
  Open();
  const float before = controller->brakeTorque;
  Tab("BrakeTab");
  const int price = Stage("Brake", 3)->price;
  ASSERT_GT(price, 0);
  // Five more than the price, so the balance afterwards shows the exact charge.
  KX_API::AddCurrency(price + 5);
  Buy("Brake", 3);
  EXPECT_EQ(KX_API::GetCurrency(), 5);
  EXPECT_EQ(Int("PurchaseBrakeStageNo"), 3);
  EXPECT_EQ(Int("SelectedBrakeStageNo"), 3);
  EXPECT_FLOAT_EQ(Float("BrakeUpgradeMultiplier"), 1.3f);
  // The car already carries the stored 1.2, so buying the 1.3 stage multiplies the live torque by
  // 1.3 / 1.2. Multiplying by 1.3 again would compound the stages.
  EXPECT_NEAR(controller->brakeTorque, before * 1.3f / 1.2f, 0.01f);
  EXPECT_TRUE(Shown("BrakeStage3Check"));
  EXPECT_TRUE(Interactable("BrakeStage4"));
  EXPECT_FALSE(Shown("UpgradePurchaseButton"));
  EXPECT_FALSE(Shown("UpgradeSelectButton"));
  // Selecting again (the button is hidden, but the call is public) does not move the car further.
  screen->StageSelect();
  screen->StageSelect();
  EXPECT_NEAR(controller->brakeTorque, before * 1.3f / 1.2f, 0.01f);
  EXPECT_EQ(KX_API::GetCurrency(), 5);
}

TEST_F(UpgradeScreenTest, EngineStageOneRebuildsTheTorqueCurveAtOnce) {
  Open();
  const float stock = controller->maxEngineTorque;
  KX_API::AddCurrency(100000);
  Buy("Engine", 1);
  EXPECT_FLOAT_EQ(Float("EngineUpgradeMultiplier"), 1.08f);
  // The stock torque is kept under its own key, and the maximum is that value times the
  // multiplier.
  EXPECT_FLOAT_EQ(Float("DefaultEngineTorque"), stock);
  EXPECT_FLOAT_EQ(Float("MaxEngineTorque"), stock * 1.08f);
  EXPECT_NEAR(controller->maxEngineTorque, stock * 1.08f, 0.01f);
  EXPECT_EQ(w.Text("TorqueText"), std::to_string(static_cast<int>(controller->maxEngineTorque)) + " HP");
  // The next stage previews its gain over the selected one.
  ASSERT_TRUE(w.Click("EngineStage2"));
  // Both stages are taken from the stock torque, so the gain is 1.16 - 1.08 = 0.08 of stock. The
  // cast comes after the subtraction; cutting each value first could be off by one.
  const int gain = static_cast<int>(stock * 1.16f - stock * 1.08f);
  EXPECT_EQ(w.Text("HpUpText"), "+" + std::to_string(gain));
  EXPECT_TRUE(Shown("HpUpIcon"));
  // A full bar stands for 1300. The upgrade bar shows the viewed stage and the other bar the
  // torque the car has now.
  EXPECT_NEAR(FillOf("TorqueUpgradeSlider"), stock * 1.16f / 1300.f, 1e-5f);
  EXPECT_NEAR(FillOf("TorqueSlider"), controller->maxEngineTorque / 1300.f, 1e-5f);
}

TEST_F(UpgradeScreenTest, TurboStagesStoreEveryKeyThenShowTheirModel) {
  Stored("Car_KestrelHatch", "Turbo", 4, 1.12f);
  Open();
  // Lists the indices of the active children under the turbo object. Comparing the whole list also
  // catches two models being shown at once.
  auto shown = [&] {
    std::vector<int> on;
    auto& t = upgrades->turbo->transform();
    for (int i = 0; i < t.childCount(); ++i)
      if (t.GetChild(i)->gameObject().activeSelf()) on.push_back(i);
    return on;
  };
  EXPECT_EQ(shown(), std::vector<int>{4});
  const float speed = controller->maxSpeed;
  KX_API::AddCurrency(1000000);
  Tab("TurboTab");
  ASSERT_TRUE(w.Click("TurboStage5"));
  // The preview is the whole-number part of the speed gained by going from 1.12 to 1.15, measured
  // from the car's current top speed.
  EXPECT_EQ(w.Text("MaxSpeedUpText"), "+" + std::to_string(static_cast<int>(speed * (1.15f / 1.12f) - speed)));
  ASSERT_TRUE(w.Click("UpgradePurchaseButton"));
  EXPECT_EQ(Int("SelectedTurboStageNo"), 5);
  EXPECT_FLOAT_EQ(Float("TurboUpgradeMultiplier"), 1.15f);
  EXPECT_EQ(shown(), std::vector<int>{4}) << "stages 4 and 5 share the fifth model";
  EXPECT_NEAR(controller->maxSpeed, speed * 1.15f / 1.12f, 0.01f);

}

TEST_F(UpgradeScreenTest, AMissingTurboModelIsSkippedAfterTheKeysAreStored) {
  Open();
  // All models are removed, and the frame that follows lets the destruction take effect before the
  // purchase looks for one.
  for (auto* c : upgrades->turbo->transform().children()) w->Destroy(&c->gameObject());
  w.Frames(1);
  KX_API::AddCurrency(1000000);
  engine::LogCapture log;
  Tab("TurboTab");
  Buy("Turbo", 1);
  EXPECT_TRUE(log.Contains("none for stage 1"));
  // The bought stage, the selection and the multiplier are stored even though no model can be
  // shown, so the player keeps what was paid for.
  EXPECT_EQ(Int("PurchaseTurboStageNo"), 1);
  EXPECT_EQ(Int("SelectedTurboStageNo"), 1);
  EXPECT_FLOAT_EQ(Float("TurboUpgradeMultiplier"), 1.03f);
}

TEST_F(UpgradeScreenTest, AShortfallShowsTheNoticeFiveSecondsAndChangesNothing) {
  Open();
  const int price = Stage("Engine", 1)->price;
  KX_API::AddCurrency(price - 1);
  // One coin short: the purchase button is still offered and can be tapped, and the refusal comes
  // only with the tap.
  Buy("Engine", 1);
  EXPECT_TRUE(Shown("NotEnoughCashNotice"));
  EXPECT_FALSE(Shown("NotEnoughGoldNotice"));
  EXPECT_EQ(KX_API::GetCurrency(), price - 1);
  EXPECT_EQ(Int("PurchaseEngineStageNo"), 0);
  EXPECT_EQ(Int("SelectedEngineStageNo"), 0);
  EXPECT_FLOAT_EQ(Float("EngineUpgradeMultiplier"), 1);
  // 4.9 and then 0.2 seconds bracket the five-second limit from both sides.
  w.Advance(4.9);
  EXPECT_TRUE(Shown("NotEnoughCashNotice"));
  w.Advance(0.2);
  EXPECT_FALSE(Shown("NotEnoughCashNotice"));
  // An equal balance is enough.
  KX_API::AddCurrency(1);
  Buy("Engine", 1);
  EXPECT_EQ(KX_API::GetCurrency(), 0);
  EXPECT_EQ(Int("PurchaseEngineStageNo"), 1);
}

TEST_F(UpgradeScreenTest, DriveTypesAreBoughtOnceAndSwitchedForFree) {
  Open();  // a front-wheel-drive car
  ASSERT_EQ(controller->driveType, vehicle::VDX_DriveType::FWD);
  Tab("DrivetrainTab");
  EXPECT_TRUE(Shown("DrivetrainStage0Check"));
  EXPECT_FALSE(Shown("DrivetrainStage0Cash"));
  EXPECT_FALSE(Interactable("DrivetrainStage0"));
  EXPECT_TRUE(Shown("DrivetrainStage1Cash"));
  EXPECT_TRUE(Interactable("DrivetrainStage1"));
  EXPECT_EQ(w.Text("DrivetrainText"), "FWD");

  const int price = Type(1)->price;
  // Type 1 is not owned yet, so tapping it offers the purchase button and not the select button.
  EXPECT_EQ(price, 4200);  // popularity 1 x 3000 x 1 x the RWD factor 1.4
  KX_API::AddCurrency(price);
  ASSERT_TRUE(w.Click("DrivetrainStage1"));
  EXPECT_FALSE(Shown("UpgradeSelectButton"));
  ASSERT_TRUE(w.Click("UpgradePurchaseButton"));
  EXPECT_EQ(KX_API::GetCurrency(), 0);
  // Ownership has one key per type, with the type number at the end, while the selection is a
  // single key. This lets several types be owned and switched between.
  EXPECT_EQ(Int("PurchaseDrivetrainStageNo1"), 1);
  EXPECT_EQ(Int("SelectedDrivetrainStageNo"), 1);
  EXPECT_EQ(controller->driveType, vehicle::VDX_DriveType::RWD);
  EXPECT_EQ(w.Text("DrivetrainText"), "RWD");
  EXPECT_FALSE(Shown("UpgradePurchaseButton"));
  EXPECT_FALSE(Shown("UpgradeSelectButton"));

  // The own type is owned: tapping it offers the select button, which costs nothing.
  ASSERT_TRUE(w.Click("DrivetrainStage0"));
  EXPECT_FALSE(Shown("UpgradePurchaseButton"));
  EXPECT_TRUE(Interactable("UpgradeSelectButton"));
  EXPECT_EQ(w->FindIncludingInactive("UpgradeSelectButton")->GetComponent<ui::Image>()->color,
            engine::Color::FromRgba255(212, 200, 12, 255));
  ASSERT_TRUE(w.Click("UpgradeSelectButton"));
  EXPECT_EQ(Int("SelectedDrivetrainStageNo"), 0);
  EXPECT_EQ(controller->driveType, vehicle::VDX_DriveType::FWD);
  EXPECT_EQ(KX_API::GetCurrency(), 0);
  EXPECT_FALSE(Shown("UpgradeSelectButton"));
  // An owned type is never charged again, even through the purchase call.
  KX_API::AddCurrency(price);
  ASSERT_TRUE(w.Click("DrivetrainStage1"));
  // The balance equals the price, so only the ownership check can stop this charge.
  screen->StagePurchase();
  EXPECT_EQ(KX_API::GetCurrency(), price);
}

TEST_F(UpgradeScreenTest, DriveTypeKeysAreSeededOnlyWithoutAStoredSelection) {
  // A stored selection without its ownership key (an older save): the refresh hands out no type for free.
  Prefs::SetInt("Car_KestrelHatchSelectedDrivetrainStageNo", 2);
  Open();
  EXPECT_EQ(controller->driveType, vehicle::VDX_DriveType::AWD);
  // HasKey is used because the point is that nothing was written; a stored 0 would count as a
  // failure too.
  EXPECT_FALSE(Prefs::HasKey(Key("PurchaseDrivetrainStageNo2")));
  EXPECT_FALSE(Prefs::HasKey(Key("PurchaseDrivetrainStageNo0")));
  // The drivetrain tab is not open here, so the icons' own active flags are read instead of
  // Shown().
  EXPECT_TRUE(Type(2)->checkImage->activeSelf());
  EXPECT_TRUE(Type(0)->moneyImage->activeSelf()) << "FWD is for sale on this car";
}

TEST_F(UpgradeScreenTest, PurchasesActOnlyOnTheViewedNextStageOfTheOpenPart) {
  Open();
  // Far more than any stage here costs, so the refusals below cannot come from a lack of money.
  KX_API::AddCurrency(1000000);
  // Another part opened hides the buttons offered for the engine stage.
  ASSERT_TRUE(w.Click("EngineStage1"));
  ASSERT_TRUE(Shown("UpgradePurchaseButton"));
  Tab("SuspensionTab");
  EXPECT_FALSE(Shown("UpgradePurchaseButton"));
  EXPECT_FALSE(Shown("UpgradeSelectButton"));
  // A locked stage viewed from code is not bought, and no stage is skipped.
  screen->SuspensionStageButtons(3);
  EXPECT_FALSE(Shown("UpgradePurchaseButton"));
  screen->StagePurchase();
  EXPECT_EQ(KX_API::GetCurrency(), 1000000);
  EXPECT_EQ(Int("PurchaseSuspensionStageNo"), 0);
  EXPECT_EQ(Int("PurchaseEngineStageNo"), 0);
  // One purchase charges one currency once and records the stage once.
  const int price = Stage("Suspension", 1)->price;
  Buy("Suspension", 1);
  // After the purchase the viewed stage is no longer the next one, so a second call must neither
  // charge again nor go on to stage 2.
  screen->StagePurchase();  // the same stage again: already bought
  EXPECT_EQ(KX_API::GetCurrency(), 1000000 - price);
  EXPECT_EQ(Int("PurchaseSuspensionStageNo"), 1);
}

TEST_F(UpgradeScreenTest, AStageWithoutACurrencyIsNotOffered) {
  Open();
  auto* table = w->FindObjectOfType<game::JSONReader>(true);
  ASSERT_NE(table, nullptr);
  // Scheme 1 names no currency. The new text reaches the buttons through the Check() that follows,
  // which prices them again.
  table->SetText(R"({"car": [{"Cars": "Car_KestrelHatch", "Tier": "Tier 1", "Popularity": 1, "Index": 1}]})");
  screen->Check();
  KX_API::AddCurrency(1000000);
  EXPECT_TRUE(Interactable("EngineStage1")) << "the next stage can still be looked at";
  EXPECT_FALSE(Shown("EngineStage1Cash"));
  EXPECT_FALSE(Shown("EngineStage1Gold"));
  ASSERT_TRUE(w.Click("EngineStage1"));
  EXPECT_FALSE(Shown("UpgradePurchaseButton"));
  // Called directly because the button is hidden: without a currency the stage must not be handed
  // out for free either.
  screen->StagePurchase();
  EXPECT_EQ(KX_API::GetCurrency(), 1000000);
  EXPECT_EQ(Int("PurchaseEngineStageNo"), 0);
}

}  // namespace
