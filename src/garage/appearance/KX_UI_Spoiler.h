#pragma once
// One spoiler button of the spoiler shop: a tap shows its spoiler on the shown car (and selects it when
// owned), Buy buys it, leaving shows the selection again. Keys per car root name R: R + "Spoiler"
// (selected, absent = none) and R + "Spoiler" + I (owned); no spoiler is owned at first.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Text;
}
namespace tmpl {
class SpoilerManager;
}

namespace game {

class KX_UI_Spoiler : public engine::Component {
 public:
  int spoilerIndex = 0;
  bool gold = false;   // sold for gold
  bool money = false;  // sold for cash (wins when both are set)
  engine::Ref<engine::GameObject> moneyIcon, goldIcon, checkIcon;
  int price = 500;     // = 500; shown on the button and charged by Buy
  bool purchased = false;
  engine::Ref<engine::GameObject> purchaseButton;
  engine::Ref<ui::Text> moneyText, goldText;
  engine::Ref<engine::GameObject> descriptionGold, descriptionMoney;

  // Refresh that records "SpoilerManager".
  void CheckPurchase();
  void CheckButtons();
  // The tap: stores "SpoilerButtonIndex", selects an owned spoiler, shows the spoiler.
  void Upgrade();
  // Buy: refused for an owned spoiler; a shortfall shows the notice for 5 s.
  void Purchase();
  // Makes this spoiler the stored selection and shows it.
  void Reset();
  void Money();
  void Gold();

 protected:
  void OnEnable() override;

 private:
  tmpl::SpoilerManager* Manager() const;
  void ShowOwnership(const std::string& root);
  void RefreshSiblings();
};

}  // namespace game
