#pragma once
// The game's icons drawn as vector paths, so they stay crisp at any window size: cash, gold, keys, a
// padlock, the camera, headlights, indicators, hazard, reset, pause and the level-select marks; and the
// pictures of ui_pictures.h.
#include <string_view>

#include <imgui.h>

namespace desktop {

// Draws the icon named `name` in the largest square centred in min..max (screen pixels, y down) in
// `color`; false (nothing drawn) for a name that is not an icon.
bool DrawIcon(ImDrawList& dl, std::string_view name, ImVec2 min, ImVec2 max, ImU32 color);
// Whether `name` is one of the icons.
bool IsIcon(std::string_view name);

}  // namespace desktop
