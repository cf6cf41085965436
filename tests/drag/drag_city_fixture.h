#pragma once
// The real city scene set up for a drag race: the stored keys of a drag chapter or a quick race, the
// load, and the handles the drag tests look at.
#include <gtest/gtest.h>

#include <string>

#include "drag/DragModeController.h"
#include "drag/DragMode_Finish.h"
#include "drag/DragMode_UI.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/prefs.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "scenes/build.h"
#include "scenes/race_parts.h"

namespace dragtest {

class DragCity : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::RegisterBuild(w.world());
    engine::Prefs::SetInt("SelectedPlayerCarIndex", 0);
    engine::Prefs::SetString("Username", "Tess");
  }
  // Drag chapter of drag row `row` (chapter 3 is row 0).
  void DragChapter(int row, int chapter) {
    engine::Prefs::SetString("GameMode", "DragCareer");
    engine::Prefs::SetInt("ChapterIndex", chapter);
    engine::GuardedPrefs::SetInt("DragCareerLevelID", row);
  }
  void QuickRace(int match, const std::string& car) {
    engine::Prefs::SetString("GameMode", "QuickRace");
    engine::GuardedPrefs::SetInt("QuickRaceLevel", match);
    engine::Prefs::SetString("QuickRaceAICarName", car);
  }
  void Load() {
    ASSERT_TRUE(w->LoadSceneNow(scenes::kCityScene));
    controller = w->FindObjectOfType<game::DragModeController>(true);
    hud = w->FindObjectOfType<game::DragMode_UI>(true);
    finish = w->FindObjectOfType<game::DragMode_Finish>(true);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(finish, nullptr);
  }
  vehicle::VDX_CarController* Car() const {
    auto* m = vehicle::VDX_SceneManager::Find(const_cast<engine::testing::World&>(w).world());
    return m ? m->activePlayerVehicle.get() : nullptr;
  }
  // Runs frames until `done` holds or `limit` game seconds pass; true when it held.
  template <class Pred>
  bool RunUntil(Pred done, double limit) {
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      if (done()) return true;
      w.Frames(1);
    }
    return done();
  }
  // Drives the launched race to the finish, shifting at `shiftRpm` (none when 0) and using each charge.
  bool Race(float shiftRpm, bool nitrous, double limit = 90) {
    return RunUntil([&] {
      auto* car = Car();
      if (car && controller->startCheck && shiftRpm > 0 && car->engineRPM >= shiftRpm && !car->changingGear &&
          car->currentGear < car->totalGears - 1) {
        if (auto* b = w->Find("DragShiftUpButton")) b->GetComponent<ui::Button>()->Click();
      }
      if (nitrous && hud->nosCount() > 0 && car && !car->useNOS) hud->NoSButton();
      return finish->finishRace;
    }, limit);
  }
  engine::testing::World w;
  game::DragModeController* controller = nullptr;
  game::DragMode_UI* hud = nullptr;
  game::DragMode_Finish* finish = nullptr;
};

}  // namespace dragtest
