/*
 * Filters text one UTF-8 character at a time, stores it and mirrors it to the text component and
 * placeholder. Typing and SetText both run Filter and then Set; Backspace goes straight to Set, as
 * it only shortens the text. Keyboard focus takes two pieces of state: g_focused points at the
 * last field focused, and that field's focused_ says whether it still holds the keyboard.
 */
#include "platform/engine/ui/input_field.h"

#include <cctype>

#include "platform/engine/world.h"

namespace ui {
namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when it is not one.
size_t SequenceLength(std::string_view s, size_t i) {
  auto lead = static_cast<unsigned char>(s[i]);
  size_t n = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

size_t CountChars(std::string_view s) {
  size_t n = 0;
  // Continuation bytes look like 10xxxxxx; skipping them counts one per character, so a two-byte
  // letter adds 1.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// The bytes to append for one typed character (possibly re-cased), or "" to drop it.
std::string Accept(ContentType type, const std::string& current, std::string_view ch) {
  auto c = static_cast<unsigned char>(ch[0]);
  bool ascii = ch.size() == 1;
  if (ascii && (c < 0x20 || c == 0x7F)) return {};  // single line: no control characters
  unsigned char prev = current.empty() ? 0 : static_cast<unsigned char>(current.back());
  switch (type) {
    case ContentType::Standard:
      return std::string(ch);
    case ContentType::IntegerNumber:
      // Each character is judged against the text kept so far, so a minus passes only in first
      // place: "-5-3" becomes "-53".
      return ascii && (IsDigit(c) || (c == '-' && current.empty())) ? std::string(ch) : std::string();
    case ContentType::DecimalNumber:
      if (ascii && (IsDigit(c) || (c == '-' && current.empty()))) return std::string(ch);
      return ascii && c == '.' && current.find('.') == std::string::npos ? std::string(ch) : std::string();
    case ContentType::Alphanumeric:
      return ascii && (IsDigit(c) || IsAsciiLetter(c)) ? std::string(ch) : std::string();
    case ContentType::Name: {
      bool wordStart = current.empty() || prev == ' ';
      if (!ascii) return std::string(ch);  // letters of other scripts are kept as typed
      if (IsAsciiLetter(c)) {
        char out = static_cast<char>(wordStart ? std::toupper(c) : std::tolower(c));
        return std::string(1, out);
      }
      // Spaces and apostrophes must follow a letter, so leading and doubled ones are dropped: "
      // anna  o'neil" becomes "Anna O'neil".
      bool afterLetter = !current.empty() && prev != ' ' && prev != '\'';
      if (c == ' ' && afterLetter) return " ";
      if (c == '\'' && afterLetter && current.find('\'') == std::string::npos) return "'";
      return {};
    }
  }
  return {};
}

}  // namespace

std::string InputField::Filter(std::string current, std::string_view typed) const {
  size_t count = CountChars(current);
  for (size_t i = 0; i < typed.size();) {
    size_t n = SequenceLength(typed, i);
    if (n == 0) {  // stray byte of broken UTF-8
      ++i;
      continue;
    }
    // Only kept characters count towards the limit: with a limit of 3, "1a23" in an integer field
    // gives "123".
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    std::string piece = Accept(contentType, current, typed.substr(i, n));
    if (!piece.empty()) {
      current += piece;
      ++count;
    }
    i += n;
  }
  return current;
}

bool InputField::AppendInput(std::string_view typed) {
  if (!IsInteractable()) return false;
  std::string next = Filter(text_, typed);
  if (next == text_) return false;
  Set(std::move(next), true);
  return true;
}

bool InputField::Backspace() {
  if (!IsInteractable() || text_.empty()) return false;
  std::string next = text_;
  while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80) next.pop_back();
  // The loop above has removed the trailing continuation bytes; this removes the lead byte, so a
  // multi-byte character goes as a whole.
  if (!next.empty()) next.pop_back();
  Set(std::move(next), true);
  return true;
}

void InputField::SubmitEdit() {
  // Focus is dropped before the handlers run, so a handler that calls Focus again keeps the
  // keyboard.
  focused_ = false;
  std::string snapshot = text_;  // a handler may change the text
  onEndEdit.Invoke(snapshot);
}

namespace {
// The field that took the keyboard last; only Focus sets a field focused, so no other one can be.
engine::Ref<InputField> g_focused;
}  // namespace

bool InputField::Focus() {
  if (!IsInteractable()) return false;
  // Clears the flag directly, so the field losing the keyboard does not raise onEndEdit; only
  // SubmitEdit does that.
  if (InputField* other = g_focused.get(); other && other != this) other->focused_ = false;
  focused_ = true;
  g_focused = this;
  return true;
}

InputField* InputField::Focused(engine::World& w) {
  InputField* f = g_focused.get();
  // SubmitEdit and OnDisable leave g_focused set, so the flag must be tested as well as the
  // pointer. The world test keeps a field of one world from taking another's typing.
  return f && f->focused_ && &f->world() == &w && f->isActiveAndEnabled() ? f : nullptr;
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  focused_ = false;
}

void InputField::Set(std::string value, bool notify) {
  // Stops handler loops too: a handler that sets the same text again ends here.
  if (value == text_) return;
  text_ = std::move(value);
  Mirror();
  if (notify) {
    // Handlers get a copy, because one that calls SetText would otherwise change the string the
    // later ones are reading.
    std::string snapshot = text_;
    onValueChanged.Invoke(snapshot);
  }
}

void InputField::Mirror() {
  if (Text* t = textComponent.get()) t->SetText(text_);
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

}  // namespace ui
