#pragma once
// The chest screen: the wood chest opened by "WoodChest" rewarded ads (counted in runs of ten), the
// silver chest bought for cash and the gold chest for gold, and the treat chest's draw. Each opening
// draws one reward (season multiplier by season number), shows it with its picture and pays it.
#include <string>

#include "platform/engine/component.h"
#include "rewards/RewardDraw.h"

namespace ui {
class Text;
}

namespace game {

class ChestSystem : public engine::Component {
 public:
  engine::Ref<ui::Text> adText;  // wood ads watched, "n/10ADS"
  engine::Ref<engine::GameObject> woodAdButton;
  const ChestSystemParts *woodChestParts = nullptr, *silverChestParts = nullptr, *goldChestParts = nullptr,
                         *treatChestParts = nullptr;
  int silverAmount = 0;  // cash price of the silver chest
  int goldAmount = 0;    // gold price of the gold chest
  const ChestSystemMultipliers* chestSystemMultiplers = nullptr;
  engine::Ref<ui::Text> rewardText;
  engine::Ref<engine::GameObject> rewardPanel, purchasePanel, collectButton;
  engine::Ref<engine::GameObject> cashIcon, goldIcon, keyIcon;  // picture groups
  engine::Ref<engine::GameObject> keyPanel;                     // the not-enough notice; its label names the shortfall
  int possibility = 0;  // the draw result
  bool cash = false, gold = false, key = false;
  int amount = 0;

  // Chest selection; shows the purchase panel.
  void WoodChest();
  void SilverChest();
  void GoldChest();
  void TreatChest();
  // Buys the selected silver or gold chest when the balance covers it; the notice otherwise.
  void PurchaseButton();
  // Pays the current draw, once: cash, gold, keys in that order.
  void CollectButton();
  // The earned reward of one "WoodChest" ad, called by the ad hub: counts it and opens a wood chest.
  void WoodChestAd();
  // The screen's ad button: asks the hub for a "WoodChest" ad.
  void AskForWoodAd();
  // Draw and display of each chest.
  void WoodChestValues();
  void SilverChestValues();
  void GoldChestValues();
  void TreatChestValues();
  // Reads the wood ad counter, setting a finished run of ten back to 0.
  void CheckWoodAd();
  // Shows the not-enough notice for 5 s.
  void KeyText();

  int adIndex() const { return adIndex_; }
  const std::string& chestType() const { return chestType_; }
  int winningRow() const { return winningRow_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  enum class Kind { Wood, Silver, Gold, Treat };
  bool Draw(const ChestSystemParts* table, Kind kind);
  engine::Routine ShowNotice();

  int adIndex_ = 0;
  std::string chestType_;
  int chestAmount_ = 0;
  int winningRow_ = -1;
  bool unpaid_ = false;  // a drawn result not paid yet
  std::string shortfall_;  // what the not-enough notice says is missing
  engine::RoutineHandle notice_;
};

}  // namespace game
