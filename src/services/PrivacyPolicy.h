#pragma once
// The consent gate of the menu. On a first launch it shows its panel (child 0) and holds back the ad hub
// and the name entry until the player agrees or declines; the answer sets the ad service's privacy flags,
// is stored as "UserAgreement" and releases the menu. Later launches hand the stored flags to the ad
// service again and release the menu at once.
#include <string>

#include "platform/engine/component.h"

namespace ui {
class InputField;
}

namespace game {

class PrivacyPolicy : public engine::Component {
 public:
  engine::Ref<ui::InputField> input;           // the age the player may type
  engine::Ref<engine::GameObject> adsManager;  // the ad hub's object, inactive until released here
  engine::Ref<engine::GameObject> uiManager;   // carries the player-name entry
  engine::Ref<engine::Component> nameEntry;    // = none; the player-name component on uiManager, held back until an answer
  std::string userAgreementUrl;                // = ""; page of the user agreement (empty opens nothing)
  std::string privacyPolicyUrl;                // = ""; page of the privacy policy (empty opens nothing)

  // The answer buttons: agree, and decline.
  void AgreeButton();
  void CloseButton();
  // The link buttons: open the two pages.
  void UserAgreementButton();
  void PrivacyPolicyButton();

  int age() const { return age_; }  // the parsed age (-1: none given)

 protected:
  void Awake() override;

 private:
  void Answer(bool agreed);
  void Release();
  void SetNameEntry(bool on);

  int age_ = -1;
};

}  // namespace game
