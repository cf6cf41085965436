/*
 * A paint look is made of a colour and two surface values, and the two kinds travel differently.
 * The previewed colour lives in r, g, b and a; previewed metallic and smoothness live only on the
 * material, while the members of those names keep the stored values. Check binds the shown car,
 * seeds missing keys and applies the stored look; ColorChanged builds on it and the two slider
 * handlers write straight to the material. PurchaseColor therefore gathers its values from both
 * places, and BackButton reloads everything from Prefs.
 */
#include "garage/appearance/Customization_Paint.h"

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

namespace {
// The paint shader's names, and the plain ones the window draws with.
const std::string kColor1 = "_Color1", kColor2 = "_Color2", kMain = "_Color", kMetallic = "_Metallic",
                  kSmoothness = "_Smoothness", kGloss = "_Glossiness";

// Writes only an absent key, so a bought look survives every later Check.
void Seed(const std::string& key, float v) {
  if (!Prefs::HasKey(key)) Prefs::SetFloat(key, v);
}
}  // namespace

// Null when no body object is bound, or when it has no renderer or no material.
engine::Material* Customization_Paint::Body() const {
  auto* r = bodyMat_ ? bodyMat_->GetComponent<engine::Renderer>() : nullptr;
  return r ? r->material().get() : nullptr;
}

// Writes one look under all the property names in use, so that they stay in step: the colour goes
// to three of them and smoothness to two. The surface values come in as arguments so a preview can
// pass slider values without touching the stored ones in the members.
void Customization_Paint::Apply(float metal, float smooth) {
  engine::Material* m = Body();
  if (!m) return;
  const engine::Color c{r, g, b, a};
  m->SetColor(kColor1, c);
  m->SetColor(kColor2, c);
  m->SetColor(kMain, c);
  m->SetFloat(kMetallic, metal);
  m->SetFloat(kSmoothness, smooth);
  m->SetFloat(kGloss, smooth);
}

void Customization_Paint::Check() {
  auto* upgrades = ShownCarUpgrades(world(), sceneManager.get());
  if (!upgrades) {
    engine::Log::Warning("paint editor: no car is shown");
    return;
  }
  player_ = upgrades->carController();
  bodyMat_ = upgrades->bodyMat;
  carName_ = upgrades->carName;
  engine::Material* m = Body();
  if (!m) {
    engine::Log::Warning("paint editor: car '{}' has no body material", carName_);
    return;
  }
  // The colour is taken from the paint shader's own property where the material has it, and from
  // the main colour otherwise.
  const engine::Color c = m->HasColor(kColor1) ? m->GetColor(kColor1) : m->color();
  Seed(carName_ + "ColorR", c.r);
  Seed(carName_ + "ColorG", c.g);
  Seed(carName_ + "ColorB", c.b);
  Seed(carName_ + "ColorMetallic", m->GetFloat(kMetallic));
  Seed(carName_ + "ColorSmoothness", m->GetFloat(kSmoothness));
  // Alpha has no key: `a` keeps its last value here, 1 until a picker colour replaces it.
  r = Prefs::GetFloat(carName_ + "ColorR");
  g = Prefs::GetFloat(carName_ + "ColorG");
  b = Prefs::GetFloat(carName_ + "ColorB");
  metallic = Prefs::GetFloat(carName_ + "ColorMetallic");
  smoothness = Prefs::GetFloat(carName_ + "ColorSmoothness");
  Apply(metallic, smoothness);
  if (moneyText) moneyText->SetText(engine::fmtn::Grouped(pricePaint));
}

void Customization_Paint::ColorChanged() {
  // Puts the stored look back and refreshes the members, so a missing slider falls back to the
  // stored value. The picker must be read afterwards, or Check would overwrite its colour.
  Check();
  if (!colorPicker || !Body()) return;
  const engine::Color c = colorPicker->color();
  r = c.r, g = c.g, b = c.b, a = c.a;
  Apply(metallicSlider ? metallicSlider->value() : metallic, smoothnessSlider ? smoothnessSlider->value() : smoothness);
  engine::Show(purchase, true);
}

// Changes one property and leaves the colour and smoothness as they are. The member `metallic` is
// not updated, so it still holds the stored value.
void Customization_Paint::Metallic() {
  if (engine::Material* m = Body(); m && metallicSlider) m->SetFloat(kMetallic, metallicSlider->value());
}

void Customization_Paint::Smoothness() {
  if (engine::Material* m = Body(); m && smoothnessSlider) {
    // Both names get the same value, as in Apply; writing one alone would let them drift apart.
    m->SetFloat(kSmoothness, smoothnessSlider->value());
    m->SetFloat(kGloss, smoothnessSlider->value());
  }
}

void Customization_Paint::PurchaseColor() {
  engine::Material* m = Body();
  if (!m) return;
  if (KX_API::GetCurrency() < pricePaint) return Money();
  KX_API::ConsumeCurrency(pricePaint);
  Prefs::SetFloat(carName_ + "ColorR", r);
  Prefs::SetFloat(carName_ + "ColorG", g);
  Prefs::SetFloat(carName_ + "ColorB", b);
  // Read from the material, since the members may still hold the values from before the sliders
  // moved.
  Prefs::SetFloat(carName_ + "ColorMetallic", m->GetFloat(kMetallic));
  Prefs::SetFloat(carName_ + "ColorSmoothness", m->GetFloat(kSmoothness));
  engine::Show(purchase, false);
}

void Customization_Paint::BackButton() {
  // An empty name means no car has been bound yet, and the keys would then lack their car prefix.
  if (carName_.empty()) return;
  r = Prefs::GetFloat(carName_ + "ColorR");
  g = Prefs::GetFloat(carName_ + "ColorG");
  b = Prefs::GetFloat(carName_ + "ColorB");
  metallic = Prefs::GetFloat(carName_ + "ColorMetallic");
  smoothness = Prefs::GetFloat(carName_ + "ColorSmoothness");
  Apply(metallic, smoothness);
  ShowStoredOnControls();  // the controls never show a look the car does not carry
  engine::Show(purchase, false);
}

void Customization_Paint::ShowStoredOnControls() {
  // Uses full alpha, as opacity is not part of the stored look. The setters do not notify, so this
  // starts no new preview.
  if (colorPicker) colorPicker->SetColorWithoutNotify({r, g, b, 1});
  if (metallicSlider) metallicSlider->SetValueWithoutNotify(metallic);
  if (smoothnessSlider) smoothnessSlider->SetValueWithoutNotify(smoothness);
}

void Customization_Paint::Money() { StartCoroutine(ShowFor(descriptionMoney, kNoticeSeconds)); }

}  // namespace game
