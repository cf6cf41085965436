/*
 * Edits go to the car first and to Prefs only on a purchase. Start fills the field from the stored
 * text and binds a car shortly after; Check binds again and marks the stored style. Update sends
 * the typed text to the bound car while the field has focus, and compares text and style with
 * Prefs to decide whether Buy shows. The chosen style has no field of its own: it is kept in the
 * buttons' interactable flags, which Choose sets and Chosen and ApplyButton read.
 */
#include "garage/appearance/CarPlateSystem_UI.h"

#include "economy/KX_API.h"
#include "garage/appearance/CarPlateSystem_Car.h"
#include "garage/appearance/ShownCar.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace game {

using engine::Prefs;

namespace {
// The marker child of a style button (child position 1), shown while that style is chosen.
void Mark(const engine::Ref<ui::Button>& b, bool on) {
  // A button without a second child has no marker and is left alone, since GetChild(1) needs at
  // least two children.
  if (!b) return;
  engine::Transform& t = b->transform();
  if (t.childCount() > 1) t.GetChild(1)->gameObject().SetActive(on);
}
}  // namespace

void CarPlateSystem_UI::Start() {
  CarPlateSystem_Car::SeedKeys(defaultPlateText);
  plate_ = Prefs::GetString("Plate");
  if (goldText) goldText->SetText(engine::fmtn::Grouped(price));
  if (input) input->SetText(plate_);
  StartCoroutine(GetCarLater());
}

engine::Routine CarPlateSystem_UI::GetCarLater() {
  co_await engine::WaitSeconds(0.1);
  GetCar();
}

// Binds anew on each call, so a car change since the last one is picked up. With no car or no
// plate component, plateSystem_ ends up null and the previews do nothing.
void CarPlateSystem_UI::GetCar() {
  carController_ = ShownCar(world(), sceneManager.get());
  plateSystem_ = carController_ ? carController_->gameObject().GetComponentInParent<CarPlateSystem_Car>() : nullptr;
  if (!plateSystem_) {
    engine::Log::Warning("plate panel: the shown car has no plate");
    return;
  }
  plateSystem_->Plate();
}

void CarPlateSystem_UI::Check() {
  GetCar();
  const int type = Prefs::GetInt("PlateType");
  if (type == 0) Type1();
  else if (type == 1) Type2();
}

void CarPlateSystem_UI::Choose(bool eu) {
  // A style button does nothing until a car is bound.
  if (!plateSystem_) return;
  if (type1) type1->interactable = !eu;
  if (type2) type2->interactable = eu;
  Mark(type1, eu);
  Mark(type2, !eu);
  plateSystem_->ShowStyle(eu);
  const bool same = Prefs::GetInt("PlateType") == (eu ? 0 : 1) && input && input->text() == Prefs::GetString("Plate");
  engine::Show(purchaseButton, !same);
}

void CarPlateSystem_UI::Type1() { Choose(true); }

void CarPlateSystem_UI::Type2() { Choose(false); }

// Reads the choice back from the button that Choose disabled; -1 means neither is disabled.
int CarPlateSystem_UI::Chosen() const {
  if (type2 && !type2->interactable) return 1;
  if (type1 && !type1->interactable) return 0;
  return -1;
}

void CarPlateSystem_UI::Update() {
  if (!input) return;
  if (input->isFocused() && plateSystem_) plateSystem_->SetTexts(input->text());
  const int chosen = Chosen();
  // Style counts only once one is chosen: stored "AB" with type 0 differs from a field "AB" with
  // USA chosen (1 != 0), but not while Chosen gives -1.
  const bool differs = input->text() != Prefs::GetString("Plate") || (chosen >= 0 && chosen != Prefs::GetInt("PlateType"));
  if (purchaseButton && purchaseButton->activeSelf() != differs) purchaseButton->SetActive(differs);
}

void CarPlateSystem_UI::ApplyButton() {
  // A shortfall leaves before anything is charged or stored, so the preview stays on the car.
  if (KX_API::GetCurrency() < price) return Gold();
  KX_API::ConsumeCurrency(price);
  if (type1 && !type1->interactable) Prefs::SetInt("PlateType", 0);
  if (type2 && !type2->interactable) Prefs::SetInt("PlateType", 1);
  const std::string typed = input ? input->text() : plate_;
  plate_ = CleanPlateText(typed, input ? input->characterLimit : 0);
  Prefs::SetString("Plate", plate_);
  // The field must hold the cleaned text, or Update would find it different from the stored one
  // and show Buy again.
  if (input) input->SetTextWithoutNotify(plate_);
  if (plateSystem_) plateSystem_->Plate();
  engine::Show(purchaseButton, false);
}

void CarPlateSystem_UI::CancelButton() {
  if (plateSystem_) plateSystem_->Plate();
  if (input) input->SetTextWithoutNotify(Prefs::GetString("Plate"));
}

void CarPlateSystem_UI::Gold() { StartCoroutine(ShowFor(descriptionGold, kNoticeSeconds)); }

}  // namespace game
