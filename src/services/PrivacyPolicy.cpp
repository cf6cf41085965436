#include "services/PrivacyPolicy.h"

#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/application.h"
#include "platform/engine/ui/input_field.h"
#include "services/PrivacyFlags.h"

namespace game {

using engine::Prefs;

namespace {
constexpr const char* kAnswerKey = "UserAgreement";

void OpenPage(const std::string& url) {
  if (url.empty()) return;
  engine::Application::OpenURL(url);
}
}  // namespace

void PrivacyPolicy::Awake() {
  if (Prefs::HasKey(kAnswerKey)) {
    // Before the hub wakes, so the ad service starts with this player's answer on every launch.
    PrivacyFlags::ReapplyStored();
    SetNameEntry(true);
    engine::Show(adsManager, true);
    gameObject().SetActive(false);
    return;
  }
  if (auto* panel = transform().GetChild(0)) panel->gameObject().SetActive(true);
  else engine::Log::Error("consent gate: no panel under '{}'; the answer buttons cannot be shown", gameObject().name);
  SetNameEntry(false);
}

void PrivacyPolicy::AgreeButton() { Answer(true); }
void PrivacyPolicy::CloseButton() { Answer(false); }

void PrivacyPolicy::Answer(bool agreed) {
  Prefs::SetInt(kAnswerKey, agreed ? 1 : 0);
  const std::optional<int> parsed = ParseAge(input ? input->text() : std::string());
  age_ = parsed.value_or(-1);
  PrivacyFlags flags;
  if (parsed) flags.coppa = *parsed < 13;
  if (agreed && parsed) flags.gdprConsent = *parsed > 15;
  if (!agreed) flags.gdprConsent = false;
  flags.ccpaDoNotSell = !agreed;
  // The flags go to the ad service before its hub wakes: the hub initialises it on its first frame.
  flags.ApplyAndStore();
  engine::Show(adsManager, true);
  Release();
}

void PrivacyPolicy::Release() {
  if (auto* panel = transform().GetChild(0)) panel->gameObject().SetActive(false);
  SetNameEntry(true);
}

void PrivacyPolicy::SetNameEntry(bool on) {
  if (engine::Component* c = nameEntry.get()) c->SetEnabled(on);
}

void PrivacyPolicy::UserAgreementButton() { OpenPage(userAgreementUrl); }
void PrivacyPolicy::PrivacyPolicyButton() { OpenPage(privacyPolicyUrl); }

}  // namespace game
