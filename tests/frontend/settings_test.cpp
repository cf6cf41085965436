/*
 * Checks that each choice in the settings panel is stored in Prefs, applied to the running game
 * and found again after a reload. A test usually writes Prefs first, loads the menu or city scene
 * through Load, then changes a control and compares the stored value with the engine state. Load
 * lets the panel finish its delayed check before handing it over. Quality level, anti-aliasing and
 * the controller type live outside the test world, so SetUp gives them known values every time.
 */
#include <gtest/gtest.h>

#include <string>

#include "driving/KX_TrafficPooling.h"
#include "frontend/KX_MainMenuHandler.h"
#include "frontend/UI_Settings.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/application.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/render/audio_source.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/toggle.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_settings.h"
#include "scenes/build.h"

using engine::Prefs;
using game::UI_Settings;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::ClearCache();
    scenes::RegisterBuild(w.world());
    // 3 differs from the 2 that a first run seeds, so finding level 2 later proves that the panel
    // applied it.
    engine::Application::SetQualityLevel(3);
    engine::Application::SetAntiAliasing(0);
    vehicle::VDX_Settings::Instance().controllerType = 0;
  }
  void TearDown() override { engine::Resources::ClearCache(); }
  // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. Callers
  // check the pointer for null themselves.
  UI_Settings* Load(int scene) {
    EXPECT_TRUE(w->LoadSceneNow(scene));
    w.Advance(0.2);  // the panel's own check runs 0.1 s after its creation
    return w->FindObjectOfType<UI_Settings>(true);
  }
  // Adds each object's own active flag as 0 or 1. Parents are not considered, so an effect under a
  // hidden parent still counts as on.
  int ActiveEffects() {
    int n = 0;
    for (auto* p : w->FindObjectsOfType<engine::ParticleSystem>(true)) n += p->gameObject().activeSelf();
    return n;
  }
  engine::testing::World w;
};

TEST_F(SettingsTest, FirstRunSeedsEveryOption) {
  auto* s = Load(scenes::kMenuScene);
  ASSERT_NE(s, nullptr);
  struct Seeded {
    const char* key;
    int value;
  } ints[] = {{"Graphics", 2}, {"Particle", 1}, {"TrafficDensity", 1}, {"GasType", 0}, {"ControlType", 0}, {"FPS", 1},
              {"SteeringHelper", 1}, {"ABS", 1}, {"ESP", 1}, {"TCS", 1}, {"Bloom", 0}, {"AntiAliassing", 0}};
  // -9 is no seeded value, so a key that was never written fails instead of passing as 0.
  for (const auto& k : ints) EXPECT_EQ(Prefs::GetInt(k.key, -9), k.value) << k.key;
  EXPECT_FLOAT_EQ(Prefs::GetFloat("ButtonSensitivity"), 10);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("GyroSensitivity"), 2);
  // The stored numbers are choices, not amounts: FPS 1 means 60 frames a second, and graphics
  // level 2 comes with a view distance of 500.
  EXPECT_EQ(w->time().targetFrameRate, 60);
  EXPECT_EQ(engine::Application::qualityLevel(), 2);
  EXPECT_FLOAT_EQ(engine::Camera::Main(w.world())->farClipPlane, 500);
}

TEST_F(SettingsTest, ChoicesAreStoredAppliedAndSurviveARestart) {
  auto* s = Load(scenes::kMenuScene);
  ASSERT_NE(s, nullptr);
  s->fps->SetValue(2);
  EXPECT_EQ(Prefs::GetInt("FPS"), 2);
  EXPECT_EQ(w->time().targetFrameRate, 120);
  // The toggle stores 2, the value handed to the engine, and not 1.
  s->antiAliasing->SetIsOn(true);
  EXPECT_EQ(Prefs::GetInt("AntiAliassing"), 2);
  EXPECT_EQ(engine::Application::antiAliasing(), 2);
  // The volume sliders run in percent while the store and the audio use fractions: 35 is kept as
  // 0.35.
  s->master->SetValue(35);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MasterVolume"), 0.35f);
  s->CategoryList(1);  // finds the music
  s->music->SetValue(80);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume"), 0.8f);
  EXPECT_FLOAT_EQ(w->FindWithTag("Soundtrack")->GetComponent<engine::AudioSource>()->volume(), 0.8f);
  s->abs->SetIsOn(false);
  EXPECT_EQ(Prefs::GetInt("ABS"), 0);
  EXPECT_FALSE(vehicle::VDX_SceneManager::Find(w.world())->activePlayerVehicle->ABS);
  s->graphics->SetValue(0);
  EXPECT_EQ(engine::Application::qualityLevel(), 0);

  // Moves the level away from the stored 0, so the reload has to put it back. Prefs and the world
  // stay as they are.
  engine::Application::SetQualityLevel(3);  // a new start of the program
  s = Load(scenes::kMenuScene);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->fps->value(), 2);
  EXPECT_EQ(w->time().targetFrameRate, 120);
  EXPECT_TRUE(s->antiAliasing->isOn());
  EXPECT_FALSE(s->abs->isOn());
  EXPECT_EQ(engine::Application::qualityLevel(), 0);
  EXPECT_FLOAT_EQ(engine::Camera::Main(w.world())->farClipPlane, 300);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.35f);
  s->CategoryList(1);
  EXPECT_FLOAT_EQ(s->music->value(), 80);
}

TEST_F(SettingsTest, HandlersRunOnlyOnAChange) {
  auto* s = Load(scenes::kMenuScene);
  ASSERT_NE(s, nullptr);
  int changes = 0;
  // The event is static and the lambda refers to a local variable, so the handler must be removed
  // before this test ends.
  auto id = UI_Settings::OnOptionsChanged.Add([&] { ++changes; });
  s->master->SetValue(s->master->value());
  EXPECT_EQ(changes, 0);
  s->master->SetValue(50);
  EXPECT_EQ(changes, 1);
  UI_Settings::OnOptionsChanged.Remove(id);
  Prefs::SetInt("FPS", 0);  // stored behind the control's back
  s->fps->SetValue(1);      // no change of the control: nothing stored
  EXPECT_EQ(Prefs::GetInt("FPS"), 0);
}

TEST_F(SettingsTest, GraphicsLevelsSwitchParticlesAndBloomInTheCity) {
  Prefs::SetString("GameMode", "FreeDrive");
  auto* s = Load(scenes::kCityScene);
  ASSERT_NE(s, nullptr);
  // The search takes in inactive objects, so this is the full count. It must be above 0, or the
  // comparisons below would hold with no effects at all.
  const int effects = static_cast<int>(w->FindObjectsOfType<engine::ParticleSystem>(true).size());
  ASSERT_GT(effects, 0);
  EXPECT_EQ(ActiveEffects(), effects);
  // A graphics level overrides the separate options. Level 1 turns the particles off and swaps
  // their control for a description, level 3 brings them back and adds bloom, and level 0 takes
  // bloom away again, along with its toggle.
  s->graphics->SetValue(1);
  EXPECT_EQ(Prefs::GetInt("Particle"), 0);
  EXPECT_EQ(ActiveEffects(), 0);
  EXPECT_FALSE(s->particle->gameObject().activeSelf());
  EXPECT_TRUE(s->descriptionTextParticle->activeSelf());
  s->graphics->SetValue(3);
  EXPECT_EQ(Prefs::GetInt("Particle"), 1);
  EXPECT_EQ(ActiveEffects(), effects);
  EXPECT_EQ(Prefs::GetInt("Bloom"), 1);
  EXPECT_TRUE(s->postProcessing->activeSelf());
  s->graphics->SetValue(0);
  EXPECT_EQ(Prefs::GetInt("Bloom"), 0);
  EXPECT_FALSE(s->postProcessing->activeSelf());
  EXPECT_FALSE(s->bloom->isOn());
}

TEST_F(SettingsTest, StoredParticlesOffStayOffAtTheNextLaunch) {
  Prefs::SetString("GameMode", "FreeDrive");
  // Level 2 is seeded together with particles on, so this pair shows that loading a stored level
  // does not overwrite the player's own particle choice.
  Prefs::SetInt("Graphics", 2);
  Prefs::SetInt("Particle", 0);
  Load(scenes::kCityScene);
  EXPECT_EQ(ActiveEffects(), 0);
  EXPECT_EQ(Prefs::GetInt("Particle"), 0);
}

TEST_F(SettingsTest, TrafficDensityFillsThePoolAndACareerRunUsesNormalWithoutStoringIt) {
  // Density 0, 1 and 2 fill the pool with 4, 8 and 12 cars. A career run gets 8 whether 2 or 0 is
  // stored, and the stored number must come through unchanged.
  struct Case {
    const char* mode;
    int stored;
    size_t cars;
  } cases[] = {{"FreeDrive", 0, 4}, {"FreeDrive", 1, 8}, {"FreeDrive", 2, 12}, {"Career", 2, 8}, {"Career", 0, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.stored));
    Prefs::SetString("GameMode", c.mode);
    Prefs::SetInt("TrafficDensity", c.stored);
    Load(scenes::kCityScene);
    auto* pool = game::KX_TrafficPooling::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Cars().size(), c.cars);
    EXPECT_EQ(Prefs::GetInt("TrafficDensity"), c.stored);
  }
}

TEST_F(SettingsTest, ControlTypePerGameMode) {
  struct Case {
    const char* mode;
    int type;
    bool responds;
  } cases[] = {{"FreeDrive", 0, true}, {"QuickRace", 0, true}, {"DragCareer", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Prefs::SetString("GameMode", c.mode);
    Prefs::SetInt("ControlType", 2);
    auto* s = Load(scenes::kCityScene);
    ASSERT_NE(s, nullptr);
    // True for every mode except FreeDrive, so QuickRace counts as well: it runs with controller
    // type 0 although 2 is stored, yet its controls still respond. Only DragCareer locks them.
    const bool drag = std::string(c.mode) != "FreeDrive";
    EXPECT_EQ(vehicle::VDX_Settings::Instance().controllerType, drag ? 0 : 2);
    EXPECT_EQ(Prefs::GetInt("ControlType"), 2);  // the player's choice is kept
    EXPECT_EQ(s->controlType->interactable, c.responds);
    EXPECT_EQ(s->trafficDensity->interactable, c.responds);
  }
}

TEST_F(SettingsTest, AutomaticAcceleratorMovesTheBrakeInTheCityOnly) {
  Prefs::SetString("GameMode", "FreeDrive");
  Prefs::SetInt("GasType", 1);
  auto* s = Load(scenes::kCityScene);
  ASSERT_NE(s, nullptr);
  auto x = [](engine::GameObject* o) { return o->GetComponent<ui::RectTransform>()->anchoredPosition.x; };
  // Gas type 1 puts the brake at the accelerator's horizontal position; going back to 0 returns it
  // to the place remembered in brakeButtonPos.
  EXPECT_FLOAT_EQ(x(s->brakeButton.get()), x(s->gasButton.get()));
  s->gasType->SetValue(0);
  EXPECT_FLOAT_EQ(x(s->brakeButton.get()), s->brakeButtonPos.x);
  EXPECT_NE(x(s->brakeButton.get()), x(s->gasButton.get()));
}

}  // namespace
