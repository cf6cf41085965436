#pragma once
// The racing template's info pop-up. The not-enough-money kind shows only its description, under the kind's own
// heading, for 3 s.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace ui {
class Text;
}

namespace tmpl {

enum class InfoType { Info, NotEnoughMoney };

class InfoPopup : public engine::Component {
 public:
  // The heading of the not-enough-money panel, the same for cash and gold; the titles passed are not shown.
  static constexpr const char* kNotEnoughMoneyTitle = "NOT ENOUGH MONEY";

  engine::Ref<engine::GameObject> infoPanel;            // general info: title and description
  engine::Ref<ui::Text> titleText;
  engine::Ref<ui::Text> descriptionText;
  engine::Ref<engine::GameObject> notEnoughMoneyPanel;  // description only
  engine::Ref<ui::Text> notEnoughMoneyText;
  float showSeconds = 3;  // = 3

  void ShowInfo(const std::string& title, const std::string& description, InfoType type);
  // The pop-up of the running scene (null when the scene has none).
  static InfoPopup* Instance();

 private:
  engine::Routine HideLater(engine::Ref<engine::GameObject> panel);
  engine::RoutineHandle hiding_;
};

}  // namespace tmpl
