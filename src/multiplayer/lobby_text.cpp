/*
 * Shortens text for display and reads typed values without failing on a missing or mistyped one.
 */
#include "multiplayer/lobby_text.h"

namespace game::lobby {

std::string Shown(const std::string& text) {
  if (text.size() <= kShownChars) return text;
  // Leaves room for the dots. If byte 21 is the second of a two-byte character, the cut moves back
  // to 20 and the result has 23 bytes.
  std::size_t cut = kShownChars - 3;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "...";
}

std::string AsString(const net::Value* v) {
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : "";
}

bool IsTrue(const net::Value* v) {
  const auto* b = v ? std::get_if<bool>(v) : nullptr;
  return b && *b;
}

}  // namespace game::lobby
