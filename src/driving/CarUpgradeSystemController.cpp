/*
 * Turns the values stored under one car's key prefix into the state of its car controller,
 * materials and turbo models. Check first makes sure that the prefix and the controller exist,
 * then runs the steps, several of which use car_ directly on the strength of that. Missing stock
 * figures are seeded from the car itself, so the first run must see it unmodified. Engine rebuilds
 * from stored stock keys and can be repeated, while brake torque, down force and top speed are
 * multiplied in place and rely on checked_ to happen once.
 */
#include "driving/CarUpgradeSystemController.h"

#include <algorithm>
#include <cmath>

#include "driving/UpgradeStages.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace game {

using engine::Prefs;

namespace {
// The paint shader's colour and finish, and the names the window draws with.
const std::string kPaintColor = "_Color1", kPaintColor2 = "_Color2", kMainColor = "_Color", kMetallic = "_Metallic", kSmoothness = "_Smoothness",
                  kGlossiness = "_Glossiness", kEmissionColor = "_EmissionColor", kEmission = "_EMISSION";

// The first value written wins: later calls with another value leave the stored one alone, which
// is what keeps stock figures stock.
void SeedFloat(const std::string& key, float value) {
  if (!Prefs::HasKey(key)) Prefs::SetFloat(key, value);
}

engine::Renderer* RendererOf(const engine::Ref<engine::GameObject>& o) {
  return o ? o->GetComponent<engine::Renderer>() : nullptr;
}
}  // namespace

vehicle::VDX_CarController* CarUpgradeSystemController::carController() {
  if (!car_) car_ = GetComponent<vehicle::VDX_CarController>();
  return car_.get();
}

void CarUpgradeSystemController::Start() {
  if (!carController()) {
    engine::Log::Error("car '{}' has no car controller; its garage choices are not applied", name());
    return;
  }
  Check();
}

void CarUpgradeSystemController::Check() {
  if (checked_) {
    engine::Log::Warning("garage choices of '{}' are already applied to this car; not applied twice", carName);
    return;
  }
  if (carName.empty()) {
    engine::Log::Error("car '{}' has no key prefix (carName); its garage choices are not applied", name());
    return;
  }
  if (!carController()) {
    engine::Log::Error("car '{}' has no car controller; its garage choices are not applied", carName);
    return;
  }
  // Set before the steps run, so a step that leaves early, such as Paint without a body mesh, does
  // not open the way to a second run that would multiply the other values again.
  checked_ = true;
  Engine();
  Paint();
  Neon();
  Brake();
  Suspension();
  DriveTrain();
  Exhaust();
  Turbo();
}

float CarUpgradeSystemController::Multiplier(const char* part) {
  const std::string key = Key(part) + "UpgradeMultiplier";
  SeedFloat(key, 1);
  // Only a stage's factor is ever stored: one past the part's stages is held to them, so an edited save
  // cannot spawn a car with absurd torque.
  const UpgradeStages* stages = UpgradeStages::Instance();
  const std::vector<float>* f = stages ? stages->Of(part) : nullptr;
  // The empty case has to leave here, because minmax_element would return end iterators that must
  // not be dereferenced below.
  if (!f || f->empty()) {
    engine::Log::Error("car '{}': no stage factors for {}; the stock value is used", carName, part);
    return 1;
  }
  // Taking the smallest and largest factor means the list need not be sorted by stage.
  const auto [lo, hi] = std::minmax_element(f->begin(), f->end());
  return Prefs::GetFloatIn(key, 1, *lo, *hi);
}

void CarUpgradeSystemController::Engine() {
  vehicle::VDX_CarController* car = carController();
  if (!car || carName.empty()) {
    engine::Log::Error("car '{}': no car controller or key prefix; the engine stage is not applied", name());
    return;
  }
  // Has to come before the end of this method, which overwrites maxEngineTorque with the peak of
  // the rebuilt curve. MaxEngineTorque is then seeded from the stored value, not from the car.
  SeedFloat(Key("DefaultEngineTorque"), car->maxEngineTorque);
  SeedFloat(Key("MaxEngineTorque"), Prefs::GetFloat(Key("DefaultEngineTorque")));
  const float m = Multiplier("Engine");

  // Every key starts again from its stored stock value, so repeated stages never compound.
  vehicle::VDX_Curve& curve = car->engineTorqueCurve;
  ks.clear();
  float peak = 0;
  const std::string stockKey = Key("EngineTorqueCurveKeyValue");
  for (int i = 0; i < curve.length(); ++i) {
    const vehicle::VDX_CurveKey old = curve[i];
    const std::string k = stockKey + std::to_string(i);
    // Only the first run stores the curve's value. On later runs the curve already holds scaled
    // values, and the existing key keeps them from being taken for stock.
    SeedFloat(k, old.value);
    // A stock value of 400 gives 480 at a factor of 1.2; a later call at 1.5 reads 400 again and
    // gives 600, not 720.
    vehicle::VDX_CurveKey rebuilt{old.time, m * Prefs::GetFloat(k, old.value), old.inTangent, old.outTangent};
    // Each removal is paired with one insertion, so length() is the same at every loop test and
    // the index stays valid.
    curve.RemoveKey(i);
    curve.AddKey(rebuilt);  // same time: back at index i
    ks.push_back(rebuilt);
    peak = std::max(peak, rebuilt.value);
  }
  // The maximum follows the highest rebuilt key: stock keys of 300, 400 and 350 at a factor of 1.2
  // give 480.
  car->maxEngineTorque = peak;
}

void CarUpgradeSystemController::Paint() {
  engine::Renderer* r = RendererOf(bodyMat);
  if (!r || !r->material()) {
    engine::Log::Warning("car '{}' has no painted body mesh; paint not applied", carName);
    return;
  }
  std::shared_ptr<engine::Material> mat = r->material();
  // ColorR stands for all five paint keys, which are written together below.
  if (!Prefs::HasKey(Key("ColorR"))) {
    // The first set-up keeps the model's own paint. Materials without the paint shader's names have the plain ones.
    engine::Color c = mat->HasColor(kPaintColor) ? mat->GetColor(kPaintColor) : mat->color();
    float smooth = mat->HasFloat(kSmoothness) ? mat->GetFloat(kSmoothness) : mat->GetFloat(kGlossiness);
    Prefs::SetFloat(Key("ColorR"), c.r);
    Prefs::SetFloat(Key("ColorG"), c.g);
    Prefs::SetFloat(Key("ColorB"), c.b);
    Prefs::SetFloat(Key("ColorMetallic"), mat->GetFloat(kMetallic));
    Prefs::SetFloat(Key("ColorSmoothness"), smooth);
  }
  r_ = Prefs::GetFloat(Key("ColorR"));
  g_ = Prefs::GetFloat(Key("ColorG"));
  b_ = Prefs::GetFloat(Key("ColorB"));
  metallic_ = Prefs::GetFloat(Key("ColorMetallic"));
  smoothness_ = Prefs::GetFloat(Key("ColorSmoothness"));
  const engine::Color paint{r_, g_, b_, 1};
  mat->SetColor(kPaintColor, paint);
  mat->SetColor(kPaintColor2, paint);  // as the garage paints it, so the race car matches
  mat->SetColor(kMainColor, paint);
  mat->SetFloat(kMetallic, metallic_);
  mat->SetFloat(kSmoothness, smoothness_);
  // Smoothness goes to both names that the first set-up can read it from.
  mat->SetFloat(kGlossiness, smoothness_);
}

void CarUpgradeSystemController::Neon() {
  engine::Renderer* r = RendererOf(neonMat);
  if (!r || !r->material()) {
    engine::Log::Warning("car '{}' has no neon mesh; underglow not applied", carName);
    return;
  }
  engine::Color c{0, 0, 0, 1};  // no stored neon: black underglow
  // NeonR alone decides whether a neon colour is stored; the other three channels are read on its
  // word.
  if (Prefs::HasKey(Key("NeonR")))
    c = {Prefs::GetFloat(Key("NeonR")), Prefs::GetFloat(Key("NeonG")), Prefs::GetFloat(Key("NeonB")),
         Prefs::GetFloat(Key("NeonA"))};
  std::shared_ptr<engine::Material> mat = r->material();
  mat->SetColor(c);
  // The underglow lights itself; black is simply off.
  mat->SetColor(kEmissionColor, {c.r, c.g, c.b, 1});
  // Alpha does not count here: a stored black with full alpha is still off.
  if (c.r > 0 || c.g > 0 || c.b > 0) mat->EnableKeyword(kEmission);
  else mat->DisableKeyword(kEmission);
}

// Needs car_ filled by Check. The factor acts on the current value: 2000 at 1.2 becomes 2400, and
// a second call would make it 2880.
void CarUpgradeSystemController::Brake() { car_->brakeTorque *= Multiplier("Brake"); }

void CarUpgradeSystemController::Suspension() { car_->downForce *= Multiplier("Suspension"); }

void CarUpgradeSystemController::DriveTrain() {
  const std::string selected = Key("SelectedDrivetrainStageNo");
  const int own = static_cast<int>(car_->driveType);
  // A car's own type counts as chosen and bought: type 1 stores selection 1 and sets the purchase
  // key ending in 1.
  if (!Prefs::HasKey(selected) && own >= 0 && own <= 2) {
    Prefs::SetInt(selected, own);
    Prefs::SetInt(Key("PurchaseDrivetrainStageNo") + std::to_string(own), 1);
  }
  // A car of the biased type has no stored selection until the garage writes one: it keeps its own type.
  if (!Prefs::HasKey(selected)) return;
  const int d = Prefs::GetInt(selected);
  // Checked before the cast, which would turn any stored number into a drive type.
  if (d < 0 || d > 2) {
    engine::Log::Warning("stored '{}' = {} is not 0 FWD, 1 RWD or 2 AWD; the drive type stays", selected, d);
    return;
  }
  car_->driveType = static_cast<vehicle::VDX_DriveType>(d);
}

void CarUpgradeSystemController::Exhaust() {
  const float m = Multiplier("Exhaust");
  // Seeded before the multiplication, so the key holds the top speed without the exhaust factor.
  SeedFloat(Key("MaxTopSpeed"), car_->maxSpeed);
  car_->maxSpeed *= m;
}

void CarUpgradeSystemController::Turbo() {
  const float m = Multiplier("Turbo");
  // In Check's order Exhaust has already seeded this key, so the speed raised by the exhaust
  // factor is not stored here.
  SeedFloat(Key("MaxTopSpeed"), car_->maxSpeed);
  const std::string stageKey = Key("SelectedTurboStageNo");
  if (!turbo) {
    engine::Log::Warning("car '{}' has no turbo models; no turbo shown", carName);
  } else {
    engine::Transform& models = turbo->transform();
    // Hiding every model first leaves at most one shown, and none when no stage is stored.
    for (auto* child : models.children()) child->gameObject().SetActive(false);
    if (Prefs::HasKey(stageKey)) {
      int s = Prefs::GetInt(stageKey);
      int child = s == 5 ? 4 : s;  // stage 5 has no model of its own
      if (s < 0 || s > 5) {
        engine::Log::Warning("stored '{}' = {} is not a turbo stage 0..5; stage 0 is shown", stageKey, s);
        child = 0;
      }
      // A car may have fewer models than stages: with three models, stage 3 shows none and is
      // logged.
      if (child < models.childCount()) {
        models.GetChild(child)->gameObject().SetActive(true);
      } else {
        engine::Log::Warning("car '{}' has {} turbo models; none for stage {}", carName, models.childCount(), s);
      }
    }
  }
  // Outside the model branch, so the factor counts even for a car without turbo models. It stacks
  // on the exhaust factor: 300 at 1.1 and then 1.05 gives 346.5.
  car_->maxSpeed *= m;
}

}  // namespace game
