// Every icon a scene names is one the window can draw, so none falls back to a flat square.
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>

#include "app/desktop/ui_icons.h"
#include "app/desktop/ui_painter.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "scenes/build.h"

namespace {

// Loads both scenes and holds each non-empty sprite name against the two lookups the painter
// offers, IsIcon and IsRingSprite. A name need satisfy only one of them.
TEST(Icons, EverySpriteTheScenesNameIsAnIcon) {
  engine::testing::World w;
  engine::Prefs::SetString("GameMode", "FreeDrive");
  scenes::RegisterBuild(w.world());
  int named = 0;
  for (int scene : {scenes::kMenuScene, scenes::kCityScene}) {
    ASSERT_TRUE(w->LoadSceneNow(scene));
    for (auto* img : w->FindObjectsOfType<ui::Image>(true)) {
      // An image with no sprite names nothing to look up, so it is neither checked nor counted.
      if (img->sprite.empty()) continue;
      ++named;
      EXPECT_TRUE(desktop::IsIcon(img->sprite) || desktop::IsRingSprite(img->sprite))
          << img->gameObject().name << " names '" << img->sprite << "'";
    }
  }
  // Keeps the loop from passing on nothing: scenes that loaded with few or no named sprites would
  // otherwise succeed. At least nine are needed over both scenes together.
  EXPECT_GT(named, 8) << "balances, prices, level marks, switches, pause and reset";
  // The lookups must also refuse a name, or the loop above would prove nothing.
  EXPECT_FALSE(desktop::IsIcon("no_such_icon"));
  EXPECT_FALSE(desktop::IsRingSprite("no_such_icon"));
}

TEST(Icons, TheInCarSwitchesAndTheHornShowIconsNotLetters) {
  engine::testing::World w;
  engine::Prefs::SetString("GameMode", "FreeDrive");
  scenes::RegisterBuild(w.world());
  ASSERT_TRUE(w->LoadSceneNow(scenes::kCityScene));
  for (const char* name : {"HeadlightButton", "LeftIndicatorButton", "HazardButton", "RightIndicatorButton", "RearLightButton",
                           "HornButton"}) {
    auto* o = w->FindIncludingInactive(name);
    ASSERT_NE(o, nullptr) << name;
    int icons = 0;
    // Each match adds one, so the total below fails both for a button with no icon and for one
    // with two.
    for (auto* img : o->GetComponentsInChildren<ui::Image>(true)) icons += desktop::IsIcon(img->sprite);
    EXPECT_EQ(icons, 1) << name;
    // A text child may stay on the button as long as it is empty.
    for (auto* t : o->GetComponentsInChildren<ui::Text>(true)) EXPECT_EQ(t->text, "") << name << " reads '" << t->text << "'";
  }
}

// The reset drives its plate opaque white when offered: the plate must be a shape and the arrow must not be white.
TEST(Icons, TheFlipResetArrowShowsOnItsWhitePlate) {
  engine::testing::World w;
  engine::Prefs::SetString("GameMode", "FreeDrive");
  scenes::RegisterBuild(w.world());
  ASSERT_TRUE(w->LoadSceneNow(scenes::kCityScene));
  auto* button = w->FindIncludingInactive("FlipResetButton");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(desktop::IsIcon(button->GetComponent<ui::Image>()->sprite));
  // The arrow is found by position, as the plate's first child, so putting another child before it
  // breaks this test.
  auto* arrow = button->transform().GetChild(0)->gameObject().GetComponent<ui::Image>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(desktop::IsIcon(arrow->sprite));
  // White sums to 3 over the three channels; below 1.5 the mean channel is under one half, dark
  // enough to stand out on white.
  EXPECT_LT(arrow->color.r + arrow->color.g + arrow->color.b, 1.5f);
}

TEST(Icons, AnIconDrawsInsideItsSquare) {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no settings file in the working folder
  io.DisplaySize = {200, 200};
  unsigned char* pixels = nullptr;
  int pw = 0, ph = 0;
  // Builds the font atlas, which a frame needs when no renderer backend does it. The pixels
  // themselves go unused.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &pw, &ph);
  ImGui::NewFrame();
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  for (const char* name : {"cash", "gold", "key", "padlock", "camera", "headlights", "rear_lights", "indicator_left", "indicator_right",
                           "hazard", "horn", "reset", "pause", "disc", "distance", "overtake", "score", "high_speed", "race", "check"}) {
    // The list keeps growing through the loop, so the vertices from this index on belong to the
    // current icon alone.
    int before = dl->VtxBuffer.Size;
    // A wide rect: the icon keeps to the centred square 40..60 across, 10..30 down.
    ASSERT_TRUE(desktop::DrawIcon(*dl, name, {20, 10}, {80, 30}, IM_COL32_WHITE)) << name;
    ASSERT_GT(dl->VtxBuffer.Size, before) << name;
    // The rect is 60 by 20, so the square has side 20 around centre (50, 20). The bounds allow 2
    // pixels beyond it on each side, for soft edges.
    for (int i = before; i < dl->VtxBuffer.Size; ++i) {
      const ImVec2 p = dl->VtxBuffer[i].pos;
      EXPECT_TRUE(p.x > 38 && p.x < 62 && p.y > 8 && p.y < 32) << name << " at " << p.x << "," << p.y;
    }
  }
  EXPECT_FALSE(desktop::DrawIcon(*dl, "nothing", {0, 0}, {10, 10}, IM_COL32_WHITE));
  // Closes the frame without rendering it, as only the vertex list is read.
  ImGui::EndFrame();
  ImGui::DestroyContext();
}

}  // namespace
