/*
 * Prefs hold the colour that was paid for, while the car's neon material holds the one being
 * looked at. Check binds the shown car, fills missing keys from the material and puts the stored
 * colour on it. ColorChanged runs Check first and then lays the picker's colour over the result,
 * so r, g, b and a hold the preview from then on. PurchaseColor copies the material's colour into
 * Prefs, and BackButton goes the other way.
 */
#include "garage/appearance/Customization_Neon.h"

#include "driving/CarUpgradeSystemController.h"
#include "economy/KX_API.h"
#include "garage/appearance/ShownCar.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/ui/color_picker.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace game {

using engine::Prefs;

void Customization_Neon::SetNeon(engine::Material& m, engine::Color c) {
  m.SetColor(c);
  // Emission takes the colour with alpha fixed at 1, so opacity reaches the main colour alone. The
  // keyword follows r, g and b: {0, 0, 0.2} switches emission on, {0, 0, 0} switches it off
  // whatever the alpha.
  m.SetColor("_EmissionColor", {c.r, c.g, c.b, 1});
  if (c.r > 0 || c.g > 0 || c.b > 0) m.EnableKeyword("_EMISSION");
  else m.DisableKeyword("_EMISSION");
}

// Null when no neon object is bound, or when it has no renderer or no material; callers must
// check.
engine::Material* Customization_Neon::Neon() const {
  auto* rd = neonMat_ ? neonMat_->GetComponent<engine::Renderer>() : nullptr;
  return rd ? rd->material().get() : nullptr;
}

void Customization_Neon::ReadStored() {
  r = Prefs::GetFloat(carName_ + "NeonR");
  g = Prefs::GetFloat(carName_ + "NeonG");
  b = Prefs::GetFloat(carName_ + "NeonB");
  a = Prefs::GetFloat(carName_ + "NeonA");
}

void Customization_Neon::Check() {
  auto* upgrades = ShownCarUpgrades(world(), sceneManager.get());
  if (!upgrades) {
    engine::Log::Warning("neon editor: no car is shown");
    return;
  }
  player_ = upgrades->carController();
  neonMat_ = upgrades->neonMat;
  carName_ = upgrades->carName;
  engine::Material* m = Neon();
  if (!m) {
    engine::Log::Warning("neon editor: car '{}' has no neon material", carName_);
    return;
  }
  const engine::Color c = m->color();
  const float parts[4] = {c.r, c.g, c.b, c.a};
  const char* suffix[4] = {"NeonR", "NeonG", "NeonB", "NeonA"};
  // Each key is seeded on its own and only when absent, so running Check again cannot overwrite a
  // bought colour with a preview still on the material.
  for (int i = 0; i < 4; ++i)
    if (!Prefs::HasKey(carName_ + suffix[i])) Prefs::SetFloat(carName_ + suffix[i], parts[i]);
  ReadStored();
  SetNeon(*m, {r, g, b, a});
  if (moneyText) moneyText->SetText(engine::fmtn::Grouped(priceNeon));
}

void Customization_Neon::ColorChanged() {
  // Must come before the picker is read: Check resets r, g, b and a to the stored values. It also
  // makes the stored opacity the fallback when there is no alpha slider.
  Check();
  engine::Material* m = Neon();
  if (!m || !colorPicker) return;
  const engine::Color c = colorPicker->color();
  r = c.r, g = c.g, b = c.b;
  a = alphaSlider ? alphaSlider->value() : a;
  SetNeon(*m, {r, g, b, a});
  engine::Show(purchase, true);
}

void Customization_Neon::PurchaseColor() {
  engine::Material* m = Neon();
  if (!m) return;
  if (KX_API::GetCurrency() < priceNeon) return Money();
  KX_API::ConsumeCurrency(priceNeon);
  // What is stored is what the material shows, so a preview that never reached the car cannot be
  // bought.
  const engine::Color c = m->color();
  Prefs::SetFloat(carName_ + "NeonR", c.r);
  Prefs::SetFloat(carName_ + "NeonG", c.g);
  Prefs::SetFloat(carName_ + "NeonB", c.b);
  Prefs::SetFloat(carName_ + "NeonA", c.a);
  engine::Show(purchase, false);
}

void Customization_Neon::BackButton() {
  engine::Material* m = Neon();
  if (!m) return;
  // The stored values have to be read first, because both the material and the controls are then
  // set from r, g, b and a.
  ReadStored();
  SetNeon(*m, {r, g, b, a});
  ShowStoredOnControls();
  engine::Show(purchase, false);
}

void Customization_Neon::ShowStoredOnControls() {
  // Set without notifying, so that showing the stored colour does not count as an edit.
  if (colorPicker) colorPicker->SetColorWithoutNotify({r, g, b, 1});
  if (alphaSlider) alphaSlider->SetValueWithoutNotify(a);
}

void Customization_Neon::Money() { StartCoroutine(ShowFor(descriptionMoney, kNoticeSeconds)); }

}  // namespace game
