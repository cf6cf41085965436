#pragma once
// The rules of a player name: what is kept of the typed text and when it is refused.
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The placeholder of the name field; a name equal to it is refused.
inline constexpr std::string_view kNamePlaceholder = "Enter your name";
inline constexpr int kNameMinLength = 3;   // characters, after trimming
inline constexpr int kNameMaxLength = 16;  // characters

// The typed text trimmed, without control and markup characters; none when it is not a usable name.
std::optional<std::string> CleanPlayerName(std::string_view typed);

}  // namespace game
