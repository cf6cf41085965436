#pragma once
// The built menu scene of the real build list, loaded fresh by each test.
#include <gtest/gtest.h>

#include <string>

#include "frontend/KX_MainMenuHandler.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "scenes/build.h"

namespace menu_testing {

class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::ClearCache();
    scenes::RegisterBuild(w.world());
  }
  void TearDown() override { engine::Resources::ClearCache(); }
  // Loads the menu and runs its first frame; the scene's handler.
  game::KX_MainMenuHandler* LoadMenu() {
    EXPECT_TRUE(w->LoadSceneNow(scenes::kMenuScene));
    w.Frames(1);
    auto* h = w->FindObjectOfType<game::KX_MainMenuHandler>();
    EXPECT_NE(h, nullptr);
    return h;
  }
  bool Shown(const std::string& name) {
    auto* o = w->FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  engine::testing::World w;
};

}  // namespace menu_testing
