#pragma once
// A single-line text box. The window sends typed text to the focused field; the content type and the
// character limit decide what is kept.
#include <string>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/signal.h"
#include "platform/engine/ui/text.h"

namespace engine {
class World;
}

namespace ui {

// What an input field accepts.
enum class ContentType {
  Standard,       // any printable character
  IntegerNumber,  // digits, a leading minus
  DecimalNumber,  // digits, a leading minus, one point
  Alphanumeric,   // ASCII letters and digits
  Name,           // letters, single spaces and one apostrophe; each word capitalised
};

// Editable text (plate text, player name, age).
class InputField : public Selectable {
 public:
  ContentType contentType = ContentType::Standard;  // = Standard
  int characterLimit = 0;                           // = 0 (none); counted in characters, not bytes
  Signal<const std::string&> onValueChanged;        // the new text
  Signal<const std::string&> onEndEdit;             // the text when editing ends
  engine::Ref<Text> textComponent;                  // = none; mirrors the text
  engine::Ref<Graphic> placeholder;                 // = none; enabled exactly while the text is empty

  const std::string& text() const { return text_; }
  // Keeps what the content type and limit accept; notifies only on a change.
  void SetText(std::string_view value) { Set(Filter({}, value), true); }
  void SetTextWithoutNotify(std::string_view value) { Set(Filter({}, value), false); }

  // Typed characters appended at the end (filtered, cut at the limit); false when nothing was kept
  // or the field is not interactable.
  bool AppendInput(std::string_view typed);
  // Deletes the last character; false when empty or not interactable.
  bool Backspace();
  // Ends editing: unfocuses and raises onEndEdit with the text.
  void SubmitEdit();

  bool isFocused() const { return focused_; }
  // Takes the keyboard (the other fields of the world lose it); refused when not interactable.
  bool Focus();
  // The field typing goes to, or null; no scene search (the window and camera rigs ask every frame).
  static InputField* Focused(engine::World& w);

 protected:
  void Start() override { Mirror(); }
  void OnDisable() override;

 private:
  std::string Filter(std::string current, std::string_view typed) const;
  void Set(std::string value, bool notify);
  void Mirror();
  std::string text_;
  bool focused_ = false;
};

}  // namespace ui
