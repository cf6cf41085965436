#pragma once
// Texts the lobby shows that come from other players: capped, so a long name cannot push the layout apart.
#include <string>

#include "platform/net/wire.h"

namespace game::lobby {

inline constexpr std::size_t kShownChars = 24;

// The text as shown: at most kShownChars bytes, never cutting a UTF-8 sequence, "..." when cut.
std::string Shown(const std::string& text);
// The value as a string, or "" when it is of another type.
std::string AsString(const net::Value* v);
// True only for a bool true; a missing or mistyped "Ready" is not ready.
bool IsTrue(const net::Value* v);

}  // namespace game::lobby
