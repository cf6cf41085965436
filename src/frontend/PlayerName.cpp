/*
 * Filters the typed bytes first and judges only what is left; Refuse hands back the reason
 * together with the empty result, so a caller needs one check.
 */
#include "frontend/PlayerName.h"

#include <algorithm>

namespace game {
namespace {

// Bytes never kept: ASCII control characters and the characters that open rich-text markup.
bool Dropped(unsigned char c) { return c < 0x20 || c == 0x7f || c == '<' || c == '>'; }

// UTF-8 continuation bytes look like 10xxxxxx. Skipping them counts one byte per character: é is
// 0xC3 0xA9, and only 0xC3 is counted.
bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::optional<std::string> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CleanPlayerName(std::string_view typed, std::string* why) {
  std::string kept;
  for (unsigned char c : typed)
    if (!Dropped(c)) kept.push_back(static_cast<char>(c));
  // Also catches an empty text, where the search finds nothing either.
  if (kept.find_first_not_of(' ') == std::string::npos) return Refuse(why, "Type a name first");
  if (NameCharacters(kept) > kNameMaxLength) return Refuse(why, NameLengthReason());
  if (why) why->clear();
  return kept;
}

int NameCharacters(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](unsigned char c) { return !IsUtf8Continuation(c); }));
}

std::string NameLengthReason() { return "A name has at most " + std::to_string(kNameMaxLength) + " characters"; }

}  // namespace game
