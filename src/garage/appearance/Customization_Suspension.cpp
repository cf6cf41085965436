/*
 * Four values run through this editor in one fixed order: front camber, rear camber, front
 * distance, rear distance. Check picks them from Prefs or from the car itself and puts them on
 * both sliders and car. Each slider handler then changes the car at once and shows Buy, without
 * storing anything. Purchase writes the slider values to Prefs and has the vehicle package save
 * the car, while Reset writes defaults and runs Check to apply them. Check must have bound a car
 * before the handlers or Purchase do anything.
 */
#include "garage/appearance/Customization_Suspension.h"

#include "driving/CarUpgradeSystemController.h"
#include "economy/KX_API.h"
#include "garage/appearance/GarageLooks.h"
#include "garage/appearance/ShownCar.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_customization.h"

namespace game {

using engine::Prefs;
using vehicle::VDX_Customization;

namespace {
// The order matters: the arrays of defaults, limits, own values and sliders below are all matched
// to these keys by index.
const char* const kKeys[4] = {"_FrontCamber", "_RearCamber", "_FrontSuspensionsDistance", "_RearSuspensionsDistance"};
}  // namespace

// Overwrites all four keys without asking, so afterwards the car counts as having a stored
// setting.
void Customization_Suspension::WriteDefaults() {
  const float values[4] = {kDefaultCamber, kDefaultCamber, kDefaultDistance, kDefaultDistance};
  for (int i = 0; i < 4; ++i) Prefs::SetFloat(carName_ + kKeys[i], values[i]);
}

void Customization_Suspension::Check() {
  vehicle::VDX_CarController* car = ShownCar(world(), sceneManager.get());
  if (!car) {
    engine::Log::Warning("suspension editor: no car is shown");
    return;
  }
  player_ = car;
  auto* upgrades = car->gameObject().GetComponentInParent<CarUpgradeSystemController>();
  // Whatever the upgrade component says, the controller's name wins below; a difference is only
  // logged.
  carName_ = upgrades ? upgrades->carName : car->name();
  // The package saves under the controller object's name: the editor's keys must be the same ones.
  if (carName_ != car->name()) {
    engine::Log::Warning("car key prefix '{}' differs from its controller's name '{}'; the editor uses '{}'", carName_,
                         car->name(), car->name());
    carName_ = car->name();
  }
  if (moneyText) moneyText->SetText(engine::fmtn::Grouped(price));
  // Until a setting is bought the car keeps its own values: opening the editor stores nothing, so no
  // race drives on values nobody chose.
  float v[4];
  // The front camber key alone decides for all four values. The others are still read one by one,
  // each with the car's current value passed along for it.
  if (Prefs::HasKey(carName_ + kKeys[0])) {
    // An edited save cannot put a value past the sliders' range on the car.
    const vehicle::VDX_StatRanges held = GarageLooks::HeldRanges();
    const float lo[4] = {held.camberMin, held.camberMin, held.distanceMin, held.distanceMin};
    const float hi[4] = {held.camberMax, held.camberMax, held.distanceMax, held.distanceMax};
    const float own[4] = {VDX_Customization::FrontCamber(car), VDX_Customization::RearCamber(car),
                          VDX_Customization::FrontTravel(car), VDX_Customization::RearTravel(car)};
    for (int i = 0; i < 4; ++i) v[i] = Prefs::GetFloatIn(carName_ + kKeys[i], own[i], lo[i], hi[i]);
  } else {
    // try_emplace keeps the first entry for a name. If a car is first seen with front camber -1
    // and a preview moves it to -3, the next Check measures -3 but still gets -1 back, so an
    // unbought preview does not become the car's own value.
    auto own = own_.try_emplace(carName_, Stance{VDX_Customization::FrontCamber(car), VDX_Customization::RearCamber(car),
                                                 VDX_Customization::FrontTravel(car), VDX_Customization::RearTravel(car)});
    const Stance& o = own.first->second;
    v[0] = o.frontCamber, v[1] = o.rearCamber, v[2] = o.frontDistance, v[3] = o.rearDistance;
  }
  ui::Slider* sliders[4] = {frontCamberSlider.get(), rearCamberSlider.get(), frontSuspensionDistanceSlider.get(),
                            rearSuspensionDistanceSlider.get()};
  for (int i = 0; i < 4; ++i)
    if (sliders[i]) sliders[i]->SetValue(v[i]);
  // The car is set directly as well, so it gets all four values even when a slider is not
  // assigned.
  VDX_Customization::SetFrontCambers(car, v[0]);
  VDX_Customization::SetRearCambers(car, v[1]);
  VDX_Customization::SetFrontSuspensionsDistances(car, v[2]);
  VDX_Customization::SetRearSuspensionsDistances(car, v[3]);
  // Nothing is changed yet, so there is nothing to buy.
  engine::Show(purchaseButton, false);
}

// This and the three handlers below work alike: without a bound car or their slider they do
// nothing, otherwise the slider's value goes to one axle of the car.
void Customization_Suspension::SetFrontCambers() {
  if (!player_ || !frontCamberSlider) return;
  VDX_Customization::SetFrontCambers(player_.get(), frontCamberSlider->value());
  engine::Show(purchaseButton, true);
}

void Customization_Suspension::SetRearCambers() {
  if (!player_ || !rearCamberSlider) return;
  VDX_Customization::SetRearCambers(player_.get(), rearCamberSlider->value());
  engine::Show(purchaseButton, true);
}

void Customization_Suspension::SetFrontSuspensionsDistance() {
  if (!player_ || !frontSuspensionDistanceSlider) return;
  VDX_Customization::SetFrontSuspensionsDistances(player_.get(), frontSuspensionDistanceSlider->value());
  engine::Show(purchaseButton, true);
}

void Customization_Suspension::SetRearSuspensionsDistances() {
  if (!player_ || !rearSuspensionDistanceSlider) return;
  VDX_Customization::SetRearSuspensionsDistances(player_.get(), rearSuspensionDistanceSlider->value());
  engine::Show(purchaseButton, true);
}

void Customization_Suspension::Purchase() {
  if (!player_) return;
  if (KX_API::GetCurrency() < price) return Money();
  KX_API::ConsumeCurrency(price);
  const ui::Slider* sliders[4] = {frontCamberSlider.get(), rearCamberSlider.get(), frontSuspensionDistanceSlider.get(),
                                  rearSuspensionDistanceSlider.get()};
  // A missing slider leaves its key as it was.
  for (int i = 0; i < 4; ++i)
    if (sliders[i]) Prefs::SetFloat(carName_ + kKeys[i], sliders[i]->value());
  engine::Show(purchaseButton, false);
  // Saves the values the car carries now, which the slider handlers have already put on it.
  VDX_Customization::SaveStats(player_.get());
}

void Customization_Suspension::Reset() {
  // Tries to bind a car if none was bound before. If the name is still empty there is no car to
  // reset, and the defaults would go under keys without a prefix.
  if (carName_.empty()) Check();
  if (carName_.empty()) return;
  WriteDefaults();
  // The defaults reach the car through Check, which now finds the keys and keeps the values within
  // the held ranges. SaveStats must follow it, or the values from before the reset would be saved.
  Check();
  if (player_) VDX_Customization::SaveStats(player_.get());
  engine::Show(purchaseButton, false);
}

void Customization_Suspension::Money() { StartCoroutine(ShowFor(descriptionMoney, kNoticeSeconds)); }

}  // namespace game
