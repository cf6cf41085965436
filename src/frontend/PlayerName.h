#pragma once
// The rules of a player name: what is kept of the typed text and when it is refused.
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The placeholder of the name field.
inline constexpr std::string_view kNamePlaceholder = "Enter your name";
inline constexpr int kNameMaxLength = 16;  // characters: what the name tags and lobby lines show whole

// The typed text as typed, without control and markup characters; none when it is blank or longer than
// kNameMaxLength, with the reason for the player in `why`.
std::optional<std::string> CleanPlayerName(std::string_view typed, std::string* why = nullptr);
// Characters (not bytes) of a UTF-8 text.
int NameCharacters(std::string_view text);
// The length cap, as the player reads it.
std::string NameLengthReason();

}  // namespace game
