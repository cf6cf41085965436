// The opponent's name tag drawn in the window: the longest name a player can store fits on its plate in one
// line. Needs a display (ctest runs it under xvfb-run as window.name_tag); skipped without one.
// ST_KEEP_SHOTS=1 keeps the picture in /tmp as name-tag.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/desktop/window.h"
#include "desktop_scene.h"
#include "frontend/PlayerName.h"
#include "multiplayer/KX_UI_PlayerNameTag.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "scenes/authoring.h"
#include "scenes/race_parts.h"

namespace {

namespace fs = std::filesystem;
using desktop_test::Png;

TEST(NameTagWindow, TheLongestNameFitsThePlateOnOneLine) {
  if (!desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
  engine::testing::World w;
  auto* canvas = scenes::Canvas(w.world(), "Canvas");
  engine::GameObject* tag = scenes::NameTag(w.world());
  tag->transform().SetParent(&canvas->transform(), false);
  auto* rect = tag->GetComponent<ui::RectTransform>();
  rect->anchoredPosition = {960, 500};
  // The widest letter of the bold face, as many times as a stored name may hold.
  const std::string longest(static_cast<size_t>(game::kNameMaxLength), 'W');
  ASSERT_TRUE(game::CleanPlayerName(longest));
  tag->GetComponent<game::KX_UI_PlayerNameTag>()->playerName->SetText(longest);
  w.Frames(1);

  desktop::WindowOptions o;
  o.width = 1280;
  o.height = 720;
  o.frames = 3;
  const bool keep = std::getenv("ST_KEEP_SHOTS") != nullptr;
  o.screenshot = keep ? fs::path("/tmp/name-tag.png") : desktop_test::TempFile("name-tag.png");
  ASSERT_EQ(desktop::RunWindow(w.world(), o), desktop::kWindowOk);
  Png png;
  ASSERT_TRUE(png.Load(o.screenshot));
  if (!keep) fs::remove(o.screenshot);

  // The name's orange, anywhere on the shot.
  int left = png.w, right = -1, top = png.h, bottom = -1;
  for (int y = 0; y < png.h; ++y)
    for (int x = 0; x < png.w; ++x) {
      const unsigned char* c = png.At(x, y);
      if (c[0] > 180 && c[1] > 60 && c[1] < 170 && c[2] < 90) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  ASSERT_GE(right, 0) << "no name drawn";
  // The plate in the shot: canvas units times 2/3, y from the top; its bottom middle at (960, 500).
  const float scale = 720.f / 1080.f, width = rect->size.x * scale;
  const float plateLeft = 960 * scale - width / 2, plateRight = 960 * scale + width / 2;
  const float plateTop = 720 - (500 + rect->size.y) * scale, plateBottom = 720 - 500 * scale;
  EXPECT_GE(left, plateLeft);
  EXPECT_LE(right, plateRight);
  EXPECT_GE(top, plateTop);
  EXPECT_LE(bottom, plateBottom);
  // One line: no taller than the font's size (a wrapped name is two lines tall).
  const auto* text = tag->GetComponent<game::KX_UI_PlayerNameTag>()->playerName.get();
  EXPECT_LE(bottom - top + 1, static_cast<float>(text->fontSize) * scale * 1.1f);
  EXPECT_GT(right - left, width / 2) << "the name shows whole";
}

}  // namespace
