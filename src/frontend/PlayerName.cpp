#include "frontend/PlayerName.h"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

// Bytes never kept: ASCII control characters and the characters that open rich-text markup.
bool Dropped(unsigned char c) { return c < 0x20 || c == 0x7f || c == '<' || c == '>'; }

bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::optional<std::string> CleanPlayerName(std::string_view typed) {
  std::string kept;
  for (unsigned char c : typed)
    if (!Dropped(c)) kept.push_back(static_cast<char>(c));
  const auto first = kept.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
  const auto chars = std::count_if(kept.begin(), kept.end(), [](unsigned char c) { return !IsUtf8Continuation(c); });
  if (chars < kNameMinLength || chars > kNameMaxLength) return std::nullopt;
  if (Lower(kept) == Lower(kNamePlaceholder)) return std::nullopt;
  return kept;
}

}  // namespace game
