/*
 * Checks how a player car takes on its stored garage choices. A typical test writes preference
 * keys made of the model name plus a suffix, builds the car, runs one frame and compares the
 * controller, materials and turbo objects with what they should hold. The set-up happens in that
 * first frame, so keys must be stored before it and stock values read between the build and the
 * frame. The fixture tests build cars in a bare world, while the two at the end go through a full
 * race load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "driving/CameraSettings.h"
#include "driving/CarInterior.h"
#include "driving/CarUpgradeSystemController.h"
#include "driving/Emission.h"
#include "driving/UpgradeStages.h"
#include "driving/player_car_rig.h"
#include "garage/appearance/GarageLooks.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/renderer.h"
#include "platform/vehicle/vdx_car_data.h"

using engine::Prefs;
using game::CarUpgradeSystemController;
using vehicle::VDX_CarController;
using vehicle::VDX_DriveType;

namespace {

// A player car built as the race builds it, before and after its first frame.
class GarageTest : public ::testing::Test {
 protected:
  void SetUp() override { drivingtest::RegisterModels(); }
  // Runs after each test, also when an ASSERT ended the body early. The objects go before the
  // cache of resources they were built from.
  void TearDown() override {
    drivingtest::ClearWorld(w);
    engine::Resources::ClearCache();
  }

  // Plain pointers into the fixture's world, which keeps the objects; they are of no use once the
  // world is cleared. With a null root the other two stay null as well.
  struct Car {
    engine::GameObject* root = nullptr;
    VDX_CarController* controller = nullptr;
    CarUpgradeSystemController* upgrades = nullptr;
  };
  // Returns before any frame has run, which lets a test still read the stock values. The x step
  // keeps cars of one test apart: the first stands at x = 6, the second at 12. A failed build
  // gives a Car of null pointers, so callers assert before using it.
  Car Build(const std::string& model, bool active = true) {
    Car c;
    c.root = drivingtest::BuildPlayerCar(w.world(), model, {x_ += 6, 5, 0}, {}, active);
    if (!c.root) return c;
    c.controller = c.root->GetComponent<VDX_CarController>();
    c.upgrades = c.root->GetComponent<CarUpgradeSystemController>();
    return c;
  }
  // Needs a car whose upgrades, bodyMat and renderer exist, as nothing is checked on the way.
  static engine::Material& BodyPaint(const Car& c) { return *c.upgrades->bodyMat->GetComponent<engine::Renderer>()->material(); }
  // Lists the indices of the switched-on turbo models in rising order, so {3} means the fourth
  // model alone and an empty list means no turbo. It reads each child's own flag, not whether its
  // parents are active.
  static std::vector<int> ShownTurbos(const Car& c) {
    std::vector<int> shown;
    auto& t = c.upgrades->turbo->transform();
    for (int i = 0; i < t.childCount(); ++i)
      if (t.GetChild(i)->gameObject().activeSelf()) shown.push_back(i);
    return shown;
  }

  engine::testing::World w;
  // Last x used by Build. gtest makes a new fixture object for each test, so it starts from 0
  // every time.
  float x_ = 0;
};

// No frame is run here: the parts and their references have to be in place as soon as the car is
// built.
TEST_F(GarageTest, EveryPlayerCarCarriesTheGameParts) {
  const auto* list = game::KX_PlayerCars::Instance();
  ASSERT_NE(list, nullptr);
  for (const auto& row : list->cars) {
    SCOPED_TRACE(row.playerCar);
    Car c = Build(row.playerCar);
    ASSERT_NE(c.root, nullptr);
    ASSERT_NE(c.controller, nullptr);
    ASSERT_NE(c.upgrades, nullptr);
    EXPECT_EQ(c.root->tag, "Player");
    EXPECT_NE(c.root->GetComponent<game::KX_PlayerHandler>(), nullptr);
    EXPECT_EQ(c.upgrades->carName, row.playerCar);
    EXPECT_EQ(c.upgrades->fakeCarName, row.vehicleName);
    ASSERT_TRUE(c.upgrades->turbo);
    EXPECT_EQ(c.upgrades->turbo->transform().childCount(), 5);
    ASSERT_TRUE(c.upgrades->bodyMat);
    EXPECT_NE(c.upgrades->bodyMat->GetComponent<engine::Renderer>(), nullptr);
    ASSERT_TRUE(c.upgrades->neonMat);
    EXPECT_NE(c.upgrades->neonMat->GetComponent<engine::Renderer>(), nullptr);
    const CarUpgradeSystemController& u = *c.upgrades;
    // Passes when at least one of the engine layouts is set; it does not demand exactly one.
    EXPECT_TRUE(u.inline4 || u.inline5 || u.inline6 || u.flat4 || u.flat5 || u.flat6 || u.rotary || u.v6 || u.v8 ||
                u.v10 || u.v12 || u.w16);

    const auto* carData = vehicle::VDX_CarData::Load(row.playerCar);
    ASSERT_NE(carData, nullptr);
    auto* cam = c.root->GetComponent<game::CameraSettings>();
    ASSERT_NE(cam, nullptr);
    // The camera set-up has to match the data stored under the same model name, so the two cannot
    // drift apart unnoticed.
    EXPECT_FLOAT_EQ(cam->distance, carData->cameraDistance);
    EXPECT_FLOAT_EQ(cam->height, carData->cameraHeight);
    EXPECT_FLOAT_EQ(cam->pitchAngle, carData->cameraPitch);

    auto* interior = c.root->GetComponent<game::CarInterior>();
    ASSERT_NE(interior, nullptr);
    EXPECT_TRUE(interior->carExterior && interior->carInterior && interior->body);
    EXPECT_FALSE(interior->carInterior->activeSelf());
    auto* lamps = c.root->GetComponent<game::Emission>();
    ASSERT_NE(lamps, nullptr);
    EXPECT_TRUE(lamps->f_Light && lamps->r_Light);
  }
}

TEST_F(GarageTest, PartsAreAddedOnlyOnce) {
  // The capture has to exist before the parts are added, since the warning is logged inside the
  // builder below.
  engine::LogCapture log;
  const auto* prefab = engine::Resources::FindPrefab("Car_VantaCoupe");
  ASSERT_NE(prefab, nullptr);
  // The prefab is itself a builder called with the world. Adding the parts twice in a row here
  // stands for a car that reaches the step already equipped; the second call must warn and add
  // nothing.
  engine::GameObject* root = w->Instantiate([&](engine::World& wd) {
    engine::GameObject* r = (*prefab)(wd);
    scenes::AddPlayerCarParts(wd, *r, "Car_VantaCoupe");
    scenes::AddPlayerCarParts(wd, *r, "Car_VantaCoupe");
    return r;
  });
  EXPECT_EQ(root->GetComponents<CarUpgradeSystemController>().size(), 1u);
  EXPECT_EQ(root->GetComponents<game::KX_PlayerHandler>().size(), 1u);
  EXPECT_TRUE(log.Contains("already carries", engine::LogLevel::Warning));
}

// The first set-up of each car on a device stores its stock values and leaves the car as authored.
TEST_F(GarageTest, FirstRunSeedsTheStockValuesAndChangesNothing) {
  const auto* list = game::KX_PlayerCars::Instance();
  ASSERT_NE(list, nullptr);
  for (const auto& row : list->cars) {
    const std::string& m = row.playerCar;
    SCOPED_TRACE(m);
    Car c = Build(m);
    ASSERT_NE(c.upgrades, nullptr);
    // Awake has run, the first frame has not: the model's own values.
    const std::vector<vehicle::VDX_CurveKey> keys = c.controller->engineTorqueCurve.keys();
    // Copies, not references: the coming frame may write these same fields, and the checks below
    // need the values from before it.
    const float torque = c.controller->maxEngineTorque, top = c.controller->maxSpeed;
    const float brake = c.controller->brakeTorque, down = c.controller->downForce;
    const VDX_DriveType drive = c.controller->driveType;
    const engine::Color paint = BodyPaint(c).color();
    // Proves that the values above were read before the set-up, otherwise the comparison would be
    // of the result with itself.
    EXPECT_FALSE(c.upgrades->checked());
    w.Frames(1);
    ASSERT_TRUE(c.upgrades->checked());

    // With no stage bought the factor is 1, so the stock torque and the current torque are stored
    // as the same number.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(m + "DefaultEngineTorque"), torque);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(m + "MaxEngineTorque"), torque);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(m + "MaxTopSpeed"), top);
    for (const char* s : {"EngineUpgradeMultiplier", "BrakeUpgradeMultiplier", "SuspensionUpgradeMultiplier",
                          "ExhaustUpgradeMultiplier", "TurboUpgradeMultiplier"})
      EXPECT_FLOAT_EQ(Prefs::GetFloat(m + s), 1) << s;
    // Equal lengths are asserted first because the loop indexes the controller's curve by the
    // stock key count.
    ASSERT_EQ(c.controller->engineTorqueCurve.length(), static_cast<int>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) {
      EXPECT_FLOAT_EQ(Prefs::GetFloat(m + "EngineTorqueCurveKeyValue" + std::to_string(i)), keys[i].value);
      EXPECT_FLOAT_EQ(c.controller->engineTorqueCurve[static_cast<int>(i)].value, keys[i].value);
      EXPECT_FLOAT_EQ(c.controller->engineTorqueCurve[static_cast<int>(i)].time, keys[i].time);
      EXPECT_FLOAT_EQ(c.controller->engineTorqueCurve[static_cast<int>(i)].outTangent, keys[i].outTangent);
    }
    EXPECT_FLOAT_EQ(c.controller->maxEngineTorque, torque);
    EXPECT_FLOAT_EQ(c.controller->maxSpeed, top);
    EXPECT_FLOAT_EQ(c.controller->brakeTorque, brake);
    EXPECT_FLOAT_EQ(c.controller->downForce, down);
    EXPECT_EQ(c.controller->driveType, drive);

    EXPECT_FLOAT_EQ(Prefs::GetFloat(m + "ColorR"), paint.r);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(m + "ColorG"), paint.g);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(m + "ColorB"), paint.b);
    // Only red, green and blue are stored for the first run, and the paint is shown with alpha 1
    // whatever alpha the model had.
    EXPECT_EQ(BodyPaint(c).color(), (engine::Color{paint.r, paint.g, paint.b, 1}));
    EXPECT_EQ(BodyPaint(c).GetColor("_Color1"), (engine::Color{paint.r, paint.g, paint.b, 1}));
    EXPECT_EQ(c.upgrades->neonMat->GetComponent<engine::Renderer>()->material()->color(), (engine::Color{0, 0, 0, 1}));
    EXPECT_TRUE(ShownTurbos(c).empty());
    // The turbo choice is deliberately not seeded: a missing key means no turbo, while a stored 0
    // would show the first model.
    EXPECT_FALSE(Prefs::HasKey(m + "SelectedTurboStageNo"));
  }
}

TEST_F(GarageTest, EngineStageScalesTheStockCurveAndRepeatsFromStock) {
  const std::string m = "Car_BrambleGT";
  Prefs::SetFloat(m + "EngineUpgradeMultiplier", 1.2f);
  Car c = Build(m);
  // Has to be read before the frame, after which the curve already carries the 1.2 factor.
  const std::vector<vehicle::VDX_CurveKey> stock = c.controller->engineTorqueCurve.keys();
  ASSERT_GE(stock.size(), 2u);
  float stockPeak = 0;
  for (const auto& k : stock) stockPeak = std::max(stockPeak, k.value);
  w.Frames(1);
  // The 1.2 pass checks what the first frame did. The first 1.3 must give 1.3 times stock, not 1.2
  // x 1.3 = 1.56, and the repeat must not give 1.3 x 1.3 = 1.69.
  for (float factor : {1.2f, 1.3f, 1.3f}) {
    SCOPED_TRACE(factor);
    // An exact float comparison works here because both sides come from the same literal.
    if (factor != 1.2f) {
      Prefs::SetFloat(m + "EngineUpgradeMultiplier", factor);
      c.upgrades->Engine();  // what the upgrade screen does after a new stage; twice gives the same
    }
    const auto& now = c.controller->engineTorqueCurve;
    ASSERT_EQ(now.length(), static_cast<int>(stock.size()));
    for (size_t i = 0; i < stock.size(); ++i) {
      EXPECT_FLOAT_EQ(now[static_cast<int>(i)].value, factor * stock[i].value) << i;
      EXPECT_FLOAT_EQ(now[static_cast<int>(i)].time, stock[i].time);
      EXPECT_FLOAT_EQ(c.upgrades->ks[i].value, factor * stock[i].value);
    }
    // The torque limit follows the highest key of the scaled curve, so curve and limit stay in
    // step.
    EXPECT_FLOAT_EQ(c.controller->maxEngineTorque, factor * stockPeak);
  }
  // The stock keys stay what the model had, not a scaled curve.
  EXPECT_FLOAT_EQ(Prefs::GetFloat(m + "EngineTorqueCurveKeyValue0"), stock[0].value);
  // The stored default has to remain the unscaled peak, as each later stage is worked out from
  // stock.
  EXPECT_FLOAT_EQ(Prefs::GetFloat(m + "DefaultEngineTorque"), stockPeak);
}

TEST_F(GarageTest, StageFactorsActOnceOnTheStockValues) {
  const std::string m = "Car_OrrinSedan";
  Prefs::SetFloat(m + "ExhaustUpgradeMultiplier", 1.05f);
  Prefs::SetFloat(m + "TurboUpgradeMultiplier", 1.1f);
  Prefs::SetFloat(m + "BrakeUpgradeMultiplier", 1.2f);
  Prefs::SetFloat(m + "SuspensionUpgradeMultiplier", 1.5f);
  Car c = Build(m);
  // Written after the build and before the first frame, so the set-up takes 200 as this car's
  // stock value.
  c.controller->maxSpeed = 200;  // a stock top speed of 200
  const float brake = c.controller->brakeTorque, down = c.controller->downForce;
  w.Frames(1);
  // Exhaust and turbo both act on the top speed: 200 x 1.05 x 1.1 = 231. The tolerance covers
  // float rounding in the two products.
  EXPECT_NEAR(c.controller->maxSpeed, 231, 1e-3);
  // What is stored is the stock speed, not 231; otherwise the next spawn would multiply an already
  // raised value.
  EXPECT_FLOAT_EQ(Prefs::GetFloat(m + "MaxTopSpeed"), 200);
  EXPECT_FLOAT_EQ(c.controller->brakeTorque, brake * 1.2f);
  EXPECT_FLOAT_EQ(c.controller->downForce, down * 1.5f);

  // Started after the first frame, so the warning found below can only come from the second call.
  engine::LogCapture log;
  // If the factors were applied again, the top speed would reach 231 x 1.155, about 266.8, and the
  // brakes 1.44 times stock.
  c.upgrades->Check();  // a second call would compound the factors
  EXPECT_NEAR(c.controller->maxSpeed, 231, 1e-3);
  EXPECT_FLOAT_EQ(c.controller->brakeTorque, brake * 1.2f);
  EXPECT_TRUE(log.Contains("already applied", engine::LogLevel::Warning));
}

TEST_F(GarageTest, StoredFactorThatIsNoPositiveNumberReadsAsOne) {
  const std::string m = "Car_HaldenS";
  Prefs::SetFloat(m + "ExhaustUpgradeMultiplier", -2);
  // Read as a number this would double the brake torque. A value stored as an int must count as
  // unusable for a float key.
  Prefs::SetInt(m + "BrakeUpgradeMultiplier", 2);  // wrong type
  // Every ordered comparison with NaN is false, so a plain check for "zero or less" would let it
  // through and spoil the top speed.
  Prefs::SetFloat(m + "TurboUpgradeMultiplier", std::nanf(""));
  engine::LogCapture log;
  Car c = Build(m);
  // Stock values, which must come out of the frame unchanged since all three bad factors read as
  // 1.
  const float top = c.controller->maxSpeed, brake = c.controller->brakeTorque;
  w.Frames(1);
  EXPECT_FLOAT_EQ(c.controller->maxSpeed, top);
  EXPECT_FLOAT_EQ(c.controller->brakeTorque, brake);
  EXPECT_TRUE(log.Contains(m + "ExhaustUpgradeMultiplier", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains(m + "BrakeUpgradeMultiplier", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains(m + "TurboUpgradeMultiplier", engine::LogLevel::Warning));
}

TEST_F(GarageTest, TurboStageShowsItsModel) {
  // The car has five turbo models, indices 0 to 4. Stage 3 shows index 3, stage 5 shows the last
  // one, index 4, without a warning, and 7 or -1 falls back to index 0 with one.
  struct Case {
    bool stored;
    int stage;
    std::vector<int> shown;
    bool logged;
  };
  const Case cases[] = {
      {false, 0, {}, false}, {true, 0, {0}, false}, {true, 3, {3}, false}, {true, 5, {4}, false},
      {true, 7, {0}, true},  {true, -1, {0}, true},  // outside the stages: the first one, and a log line
  };
  const std::string m = "Car_SableRS";
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << k.stored << " stage " << k.stage);
    // The preferences live on from case to case, so a case without a stored stage has to delete
    // the key.
    if (k.stored) Prefs::SetInt(m + "SelectedTurboStageNo", k.stage);
    else Prefs::DeleteKey(m + "SelectedTurboStageNo");
    // A new capture for each case keeps a warning from an earlier one out of this result.
    engine::LogCapture log;
    Car c = Build(m);
    w.Frames(1);
    EXPECT_EQ(ShownTurbos(c), k.shown);
    EXPECT_EQ(log.Contains("SelectedTurboStageNo", engine::LogLevel::Warning), k.logged);
  }
}

TEST_F(GarageTest, DriveTypeFollowsTheStoredSelection) {
  // Selections map 0 to front, 1 to rear and 2 to all-wheel drive. A biased car has no matching
  // number, so its first run stores nothing.
  struct Case {
    const char* model;
    int stored;  // -1: none stored
    VDX_DriveType expected;
    int seeded;  // selection stored after the first frame, -1: none
  };
  const Case cases[] = {
      {"Car_AurexHyper", -1, VDX_DriveType::AWD, 2},   // own AWD, first run
      {"Car_PikeEvo", -1, VDX_DriveType::BIASED, -1},  // own biased type kept: no selection means no change
      {"Car_PikeEvo", 0, VDX_DriveType::FWD, 0},       // a stored choice still applies to it
      {"Car_KestrelHatch", 2, VDX_DriveType::AWD, 2},
      {"Car_KestrelHatch", 9, VDX_DriveType::FWD, 9},  // no drive type: the car's own stays
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.model << " stored " << k.stored);
    // Models repeat in the table, and the selection or purchase keys of an earlier case would turn
    // a first run into a later one.
    Prefs::DeleteAll();
    const std::string m = k.model;
    if (k.stored >= 0) Prefs::SetInt(m + "SelectedDrivetrainStageNo", k.stored);
    engine::LogCapture log;
    Car c = Build(m);
    w.Frames(1);
    EXPECT_EQ(c.controller->driveType, k.expected);
    // HasKey comes first so that a missing key reads as -1 and is not mistaken for a stored 0,
    // which is front-wheel drive.
    EXPECT_EQ(Prefs::HasKey(m + "SelectedDrivetrainStageNo") ? Prefs::GetInt(m + "SelectedDrivetrainStageNo") : -1, k.seeded);
    for (int t = 0; t < 4; ++t) {
      // For the first case only t = 2 is owned, so PurchaseDrivetrainStageNo2 must be 1 and the
      // other three keys absent. Where seeded is -1 no t matches, and with a stored selection
      // nothing is marked as bought.
      const bool owned = k.stored < 0 && t == k.seeded;  // the first run owns the car's own type
      const std::string key = m + "PurchaseDrivetrainStageNo" + std::to_string(t);
      EXPECT_EQ(Prefs::HasKey(key), owned) << t;
      if (owned) {
        EXPECT_EQ(Prefs::GetInt(key), 1);
      }
    }
    EXPECT_EQ(log.Contains("SelectedDrivetrainStageNo", engine::LogLevel::Warning), k.stored == 9);
  }
}

TEST_F(GarageTest, StoredPaintAndNeonAreShown) {
  const std::string m = "Car_MistralR";
  Prefs::SetFloat(m + "ColorR", 0.2f);
  Prefs::SetFloat(m + "ColorG", 0.4f);
  Prefs::SetFloat(m + "ColorB", 0.6f);
  Prefs::SetFloat(m + "ColorMetallic", 0.9f);
  Prefs::SetFloat(m + "ColorSmoothness", 0.3f);
  Prefs::SetFloat(m + "NeonR", 0.1f);
  Prefs::SetFloat(m + "NeonG", 1);
  Prefs::SetFloat(m + "NeonB", 0.5f);
  Prefs::SetFloat(m + "NeonA", 0.8f);
  Car c = Build(m);
  // A second model in the same world shows that paint is set per car: with a shared material the
  // colours stored for the first would appear on this one too.
  Car other = Build("Car_TamsinV8");
  const engine::Color otherPaint = BodyPaint(other).color();
  w.Frames(1);
  const engine::Material& paint = BodyPaint(c);
  EXPECT_EQ(paint.color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(paint.GetColor("_Color1"), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_FLOAT_EQ(paint.GetFloat("_Metallic"), 0.9f);
  EXPECT_FLOAT_EQ(paint.GetFloat("_Smoothness"), 0.3f);
  // One stored smoothness feeds two shader properties, and both must agree.
  EXPECT_FLOAT_EQ(paint.GetFloat("_Glossiness"), 0.3f);
  EXPECT_EQ(c.upgrades->neonMat->GetComponent<engine::Renderer>()->material()->color(),
            (engine::Color{0.1f, 1, 0.5f, 0.8f}));
  EXPECT_EQ(BodyPaint(other).color(), (engine::Color{otherPaint.r, otherPaint.g, otherPaint.b, 1}));  // its own paint
}

TEST_F(GarageTest, ShowroomCarAppliesItsChoicesWhenFirstShown) {
  const std::string m = "Car_CorvidTurbo";
  Prefs::SetFloat(m + "ExhaustUpgradeMultiplier", 1.1f);
  // Built inactive, as a showroom car waiting to be shown.
  Car c = Build(m, false);
  const float top = c.controller->maxSpeed;
  // Frames passing while the car is inactive must not start the set-up, so the stock speed is
  // still there after three of them.
  w.Frames(3);
  EXPECT_FALSE(c.upgrades->checked());
  EXPECT_FLOAT_EQ(c.controller->maxSpeed, top);
  c.root->SetActive(true);
  w.Frames(1);
  EXPECT_TRUE(c.upgrades->checked());
  EXPECT_FLOAT_EQ(c.controller->maxSpeed, top * 1.1f);
}

TEST(GarageAtSpawn, RaceCarCarriesItsGarageFromItsFirstFrame) {
  const std::string m = "Car_KestrelHatch";
  drivingtest::RaceRig rig(m);
  Prefs::SetFloat(m + "ExhaustUpgradeMultiplier", 1.1f);
  Prefs::SetInt(m + "SelectedTurboStageNo", 2);
  Prefs::SetInt(m + "SelectedDrivetrainStageNo", 1);
  // The expected speed starts from the car's data, because the spawned car has already applied its
  // factors when it is read below.
  const float top = vehicle::VDX_CarData::Load(m)->topSpeed;
  ASSERT_NE(rig.Load("FreeDrive"), nullptr);
  rig.w.Frames(1);  // the spawned car's first frame
  VDX_CarController* car = rig.car();
  ASSERT_NE(car, nullptr);
  auto* upgrades = car->GetComponent<CarUpgradeSystemController>();
  ASSERT_TRUE(upgrades && upgrades->checked());
  EXPECT_FLOAT_EQ(car->maxSpeed, top * 1.1f);
  EXPECT_EQ(car->driveType, VDX_DriveType::RWD);
  EXPECT_TRUE(upgrades->turbo->transform().GetChild(2)->gameObject().activeSelf());
}

// Values derived from data are held to the range the data allows: an edited save cannot spawn a car with
// absurd torque or wheels bent past what the garage sells.
TEST(GarageAtSpawn, StoredValuesPastTheirDataAreHeldToItWithALogLine) {
  const std::string m = "Car_KestrelHatch";
  drivingtest::RaceRig rig(m);
  const auto* stages = game::UpgradeStages::Instance();
  const auto* looks = game::GarageLooks::Instance();
  ASSERT_TRUE(stages && looks);
  // A row holds the key's suffix, the extreme value stored there and the value the car should end
  // up with.
  struct Case {
    const char* suffix;
    float stored;
    float held;
  };
  // Factors are held between 1 and the last stage on sale: a positive 1e-6 is still raised to 1,
  // just as -1e30 is. Camber and suspension distance use the limits from the looks data instead.
  const Case cases[] = {
      {"EngineUpgradeMultiplier", 1e30f, stages->Engine.back()},
      {"SuspensionUpgradeMultiplier", 1e30f, stages->Suspension.back()},
      {"BrakeUpgradeMultiplier", 1e-6f, 1},
      {"TurboUpgradeMultiplier", 1e30f, stages->Turbo.back()},
      {"ExhaustUpgradeMultiplier", -1e30f, 1},
      {"_FrontCamber", -2e9f, looks->camber.min},
      {"_RearCamber", 1e30f, looks->camber.max},
      {"_FrontSuspensionsDistance", 1e30f, looks->suspensionDistance.max},
      {"_RearSuspensionsDistance", -5, looks->suspensionDistance.min},
  };
  for (const Case& c : cases) Prefs::SetFloat(m + c.suffix, c.stored);
  const vehicle::VDX_CarData* data = vehicle::VDX_CarData::Load(m);
  ASSERT_NE(data, nullptr);
  engine::LogCapture log;
  ASSERT_NE(rig.Load("FreeDrive"), nullptr);
  rig.w.Frames(1);
  VDX_CarController* car = rig.car();
  ASSERT_NE(car, nullptr);
  // Same order as the cases above, since the loop pairs them by index. Dividing by the stock value
  // turns torque, downforce and braking back into the factor that was applied. A 0 marks an entry
  // the loop does not compare.
  const float applied[] = {car->maxEngineTorque / Prefs::GetFloat(m + "DefaultEngineTorque"),
                           car->downForce / data->downForce,
                           car->brakeTorque / data->brakeTorque,
                           0,  // turbo and exhaust share the top speed: checked together below
                           0,
                           car->FrontLeftWheelCollider->camber,
                           car->RearRightWheelCollider->camber,
                           car->FrontRightWheelCollider->wheelCollider.suspensionDistance,
                           car->RearLeftWheelCollider->wheelCollider.suspensionDistance};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].suffix);
    // Each held value has to name its own key in the log, including turbo and exhaust, whose
    // results are not compared in this loop.
    EXPECT_TRUE(log.Contains(m + cases[i].suffix, engine::LogLevel::Warning));
    if (applied[i] != 0) {
      EXPECT_NEAR(applied[i], cases[i].held, 1e-3f);
    }
    EXPECT_FLOAT_EQ(Prefs::GetFloat(m + cases[i].suffix), cases[i].stored);  // the save itself is left as it is
  }
  // The exhaust factor is held to 1, so the turbo's last stage alone is left to raise the top
  // speed.
  EXPECT_NEAR(car->maxSpeed, data->topSpeed * stages->Turbo.back(), 1e-2f);
}

}  // namespace
