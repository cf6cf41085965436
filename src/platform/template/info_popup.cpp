/*
 * Fills and shows one of two panels by message type, then hides it after a delay with a coroutine.
 * The handle of the latest hide is kept so that a new message can cancel it.
 */
#include "platform/template/info_popup.h"

#include "platform/engine/log.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"

namespace tmpl {

InfoPopup* InfoPopup::Instance() {
  auto* w = engine::World::Current();
  return w ? w->FindObjectOfType<InfoPopup>(true) : nullptr;
}

void InfoPopup::ShowInfo(const std::string& title, const std::string& description, InfoType type) {
  if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
  engine::Ref<engine::GameObject> panel;
  if (type == InfoType::NotEnoughMoney) {
    panel = notEnoughMoneyPanel;
    if (notEnoughMoneyText) notEnoughMoneyText->SetText(description);
  } else {
    panel = infoPanel;
    if (titleText) titleText->SetText(title);
    if (descriptionText) descriptionText->SetText(description);
  }
  if (!panel) {
    engine::Log::Warning("info pop-up has no panel for '{}'", title);
    return;
  }
  panel->SetActive(true);
  // Without this the older timer would cut a new message short: the same panel shown again after 2
  // s would vanish at 3 s instead of 5 s.
  StopCoroutine(hiding_);
  hiding_ = StartCoroutine(HideLater(panel));
}

engine::Routine InfoPopup::HideLater(engine::Ref<engine::GameObject> panel) {
  co_await engine::WaitSeconds(showSeconds);
  // The panel may have been destroyed during the wait.
  if (panel) panel->SetActive(false);
}

}  // namespace tmpl
