#pragma once
// The game's pictures as vector paths: chests, the daily card, reward piles, a car, the rewards entries, wheel
// rims, spoilers, the two roads and the wiper's windscreen and arm. Some keep a square (tinted by the
// colour given), the wide ones fill their whole rect.
//
// Names: "chest", "card_back", "card_face", "cash_pile_N" and "gold_pile_N" (N 1..5), "key_pile_N" (1..3),
// "car", "calendar", "wiper", "gift", "follow", "missions", "rim_N" or "rim_N_sq" (N spokes, 0 a closed disc;
// "_sq" a square cap), "spoiler_0".."spoiler_2", "road_city", "road_highway", "windscreen", "wiper_arm".
#include <string_view>

#include <imgui.h>

namespace desktop {

// Draws the picture `name` into min..max (screen pixels, y down) in `color`; false for a name that is none.
bool DrawPicture(ImDrawList& dl, std::string_view name, ImVec2 min, ImVec2 max, ImU32 color);
// Whether `name` is one of the pictures.
bool IsPicture(std::string_view name);

}  // namespace desktop
