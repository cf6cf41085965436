/*
 * Turns elapsed game time into one of four texts. A bound event or a direct call runs Begin, which
 * stores the start time, and Update derives the step from that time each frame until the count
 * ends and the text is hidden.
 */
#include "platform/template/countdown_display.h"

#include <cmath>

#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"

namespace tmpl {

namespace {
const char* const kSteps[] = {"3", "2", "1", "GO"};
}

// While disabled the tie is only stored; OnEnable subscribes it.
void CountdownDisplay::Follow(engine::Event<>& started) {
  link_.Bind(started, [this] { Begin(); });
  if (isActiveAndEnabled()) link_.On();
}

void CountdownDisplay::Begin() {
  counting_ = true;
  startTime_ = world().time().time;
  SetShown(true);
  if (text) text->SetText(kSteps[0]);
}

void CountdownDisplay::SetShown(bool on) {
  if (!text) return;
  engine::GameObject& o = text->gameObject();
  // A text on this very object is blanked instead, so the display keeps running.
  if (&o == &gameObject()) {
    if (!on) text->SetText("");
  } else if (o.activeSelf() != on) {
    o.SetActive(on);
  }
}

void CountdownDisplay::Update() {
  if (!counting_) return;
  const double elapsed = world().time().time - startTime_;
  // Tested before the division below, so a length of 0 ends the count at once.
  if (seconds <= 0 || elapsed >= seconds) {
    counting_ = false;
    SetShown(false);
    return;
  }
  // With 4 s each step lasts 1 s: 2.5 s elapsed gives step 2, shown as "1".
  int step = static_cast<int>(std::floor(elapsed / (seconds / 4.0)));
  step = step < 0 ? 0 : (step > 3 ? 3 : step);
  if (text) text->SetText(kSteps[step]);
}

}  // namespace tmpl
