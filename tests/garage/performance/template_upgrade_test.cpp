/*
 * Tests the upgrade buttons that buy levels through the template's upgrade manager on the car. A
 * tap through Upgrade() either charges 2500 and raises the level of its kind, or shows the
 * shortfall pop-up and changes nothing. The tests read the result from the manager, the
 * controller, the balance and the button's label. The label follows a little after the purchase,
 * so frames are run before it is expected to read UPGRADED.
 */
#include <gtest/gtest.h>

#include "driving/player_car_rig.h"
#include "economy/KX_API.h"
#include "garage/performance/KX_UIModificationUpgrade.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/template/info_popup.h"
#include "platform/template/upgrade_manager.h"
#include "scenes/authoring.h"

using game::KX_API;
using Kind = game::KX_UIModificationUpgrade::UpgradeClass;

namespace {

// A car with the template's upgrade manager, the info pop-up and one upgrade button per kind.
class TemplateUpgradeTest : public drivingtest::CarOnGroundTest {
 protected:
  void SetUp() override {
    CarOnGroundTest::SetUp();
    car = drivingtest::BuildPlayerCar(w.world(), "Car_KestrelHatch", {0, 0.6f, 0});
    manager = car->AddComponent<tmpl::UpgradeManager>();
    controller = car->GetComponent<vehicle::VDX_CarController>();
    auto* canvas = scenes::Canvas(w.world(), "Canvas");
    auto* popupObj = scenes::UiNode(w.world(), canvas, "InfoPopup", {0, 0, 1920, 1080});
    auto* popup = popupObj->AddComponent<tmpl::InfoPopup>();
    // The panel starts hidden, so seeing it active later proves that the shortfall opened it.
    popup->notEnoughMoneyPanel = scenes::UiNode(w.world(), popupObj, "NotEnoughMoneyPanel", {0, 0, 100, 100});
    popup->notEnoughMoneyText = scenes::Label(w.world(), popup->notEnoughMoneyPanel.get(), "NotEnoughMoneyText", "", {0, 0, 100, 100});
    popup->notEnoughMoneyPanel->SetActive(false);
    for (Kind k : {Kind::Engine, Kind::Handling, Kind::Brake, Kind::NOS, Kind::Speed}) {
      auto* o = scenes::UiNode(w.world(), canvas, "Upgrade" + std::to_string(static_cast<int>(k)), {0, 0, 10, 10});
      // The button's object stays inactive while its kind, label and icon are set, and is
      // activated only after a frame has run. Otherwise the component could be enabled with these
      // fields still unset.
      o->SetActive(false);
      auto* b = o->AddComponent<game::KX_UIModificationUpgrade>();
      b->upgradeClass = k;
      b->priceLabel = scenes::Label(w.world(), o, "Label" + std::to_string(static_cast<int>(k)), "", {0, 0, 10, 10});
      b->priceImage = scenes::Panel(w.world(), o, "Icon" + std::to_string(static_cast<int>(k)), {0, 0, 5, 5}, {});
      // The numeric value of the kind is the array index, here and in Button(). The five kinds
      // must therefore cover 0 to 4, and a sixth needs a larger array.
      buttons[static_cast<int>(k)] = b;
    }
    w.Frames(1);
    for (auto* b : buttons) b->gameObject().SetActive(true);
  }
  game::KX_UIModificationUpgrade& Button(Kind k) { return *buttons[static_cast<int>(k)]; }
  std::string Label(Kind k) { return Button(k).priceLabel->text; }
  bool Icon(Kind k) { return Button(k).priceImage->gameObject().activeSelf(); }

  engine::GameObject* car = nullptr;
  tmpl::UpgradeManager* manager = nullptr;
  vehicle::VDX_CarController* controller = nullptr;
  game::KX_UIModificationUpgrade* buttons[5] = {};
};

TEST_F(TemplateUpgradeTest, LevelsRiseToFiveAndThenShowUpgraded) {
  EXPECT_EQ(Label(Kind::Engine), "2500");
  EXPECT_TRUE(Icon(Kind::Engine));
  const float stockTorque = controller->maxEngineTorque;
  KX_API::AddCurrency(2500 * 5);
  for (int i = 0; i < 4; ++i) Button(Kind::Engine).Upgrade();
  EXPECT_EQ(manager->engineLevel(), 4);
  EXPECT_EQ(KX_API::GetCurrency(), 2500);
  // Each level adds the same share of the stock torque and does not compound: four levels give
  // stock x (1 + 4 x step).
  EXPECT_NEAR(controller->maxEngineTorque, stockTorque * (1 + 4 * manager->engineStep), 0.01f);
  EXPECT_EQ(engine::Prefs::GetInt(car->name + "_EngineLevel"), 4);
  // The fifth level: the label turns one physics step later.
  Button(Kind::Engine).Upgrade();
  EXPECT_EQ(manager->engineLevel(), 5);
  EXPECT_EQ(KX_API::GetCurrency(), 0);
  // Read before any frame runs, so the old price is still expected although the level is already 5
  // and the money is gone.
  EXPECT_EQ(Label(Kind::Engine), "2500");
  w.Frames(2);
  EXPECT_EQ(Label(Kind::Engine), "UPGRADED");
  EXPECT_FALSE(Icon(Kind::Engine));
  // Fully upgraded: a further tap charges nothing.
  KX_API::AddCurrency(2500);
  Button(Kind::Engine).Upgrade();
  w.Frames(2);
  EXPECT_EQ(KX_API::GetCurrency(), 2500);
  EXPECT_EQ(manager->engineLevel(), 5);
  EXPECT_EQ(Label(Kind::Brake), "2500") << "each kind has its own level";
}

// The balance covers two purchases. The 2500 left after the second tap therefore shows that the
// tap was refused because the nitrous is owned, not for lack of money.
TEST_F(TemplateUpgradeTest, TheNitrousIsBoughtOnce) {
  KX_API::AddCurrency(5000);
  Button(Kind::NOS).Upgrade();
  w.Frames(2);
  EXPECT_TRUE(manager->nosBought());
  EXPECT_TRUE(controller->useNOS);
  EXPECT_EQ(Label(Kind::NOS), "UPGRADED");
  Button(Kind::NOS).Upgrade();
  EXPECT_EQ(KX_API::GetCurrency(), 2500);
}

// The notice gives the difference, 2500 - 2000 = 500, and not the price. Level and balance are
// checked too, so a partial charge would be noticed.
TEST_F(TemplateUpgradeTest, AShortfallShowsTheMissingAmountAndBuysNothing) {
  KX_API::AddCurrency(2000);
  Button(Kind::Speed).Upgrade();
  EXPECT_EQ(w.Text("NotEnoughMoneyText"), "You have to earn 500 more coins to purchase this upgrade");
  EXPECT_TRUE(w.Active("NotEnoughMoneyPanel"));
  EXPECT_EQ(manager->speedLevel(), 0);
  EXPECT_EQ(KX_API::GetCurrency(), 2000);
}

TEST_F(TemplateUpgradeTest, WithoutAnUpgradeManagerTheButtonDoesNothing) {
  w->Destroy(manager);
  // A frame is run so that the destruction has taken effect before the tap.
  w.Frames(1);
  // The full price is available, so an unchanged balance can only come from the absent manager and
  // not from a shortfall.
  KX_API::AddCurrency(2500);
  Button(Kind::Brake).Upgrade();
  w.Frames(2);
  EXPECT_EQ(KX_API::GetCurrency(), 2500);
  EXPECT_EQ(Label(Kind::Brake), "2500");
}

}  // namespace
