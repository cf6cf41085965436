/*
 * Plays two message-driven effects on a results row. A message handler stores the end value and
 * resets the timer, and Update moves the widget or rewrites the text each frame until it sets that
 * stored end value exactly. Each effect can be restarted while it runs without losing its end
 * value.
 */
#include "platform/template/results_animations.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/format.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"

namespace tmpl {

// ---------------------------------------------------------------- slide-in

SlideIn::SlideIn() {
  OnMessage("Animate", [this](const engine::MessageArg&) { Animate(); });
}

// A restart in mid-slide keeps the old target, since the widget's present position is then only a
// point on the way.
void SlideIn::Animate() {
  auto* rect = GetComponent<ui::RectTransform>();
  if (!rect) return;
  // The resting place is taken now: a layout change before the results (the two-player rows) is kept.
  target_ = running_ ? target_ : rect->anchoredPosition;
  rect->anchoredPosition = target_ + offset;
  elapsed_ = 0;
  running_ = true;
}

void SlideIn::Update() {
  if (!running_) return;
  auto* rect = GetComponent<ui::RectTransform>();
  if (!rect) return;
  elapsed_ += time().unscaledDeltaTime;
  // Stays 0 until the delay has passed; a duration of 0 jumps to the end right after it.
  float t = duration > 0 ? std::clamp((elapsed_ - delay) / duration, 0.f, 1.f) : (elapsed_ >= delay ? 1.f : 0.f);
  float eased = 1 - (1 - t) * (1 - t);
  // Quadratic ease-out: at t = 0.5 eased is 0.75, so an offset of -700 has shrunk to -175.
  rect->anchoredPosition = target_ + offset * (1 - eased);
  if (t >= 1) {
    rect->anchoredPosition = target_;
    running_ = false;
  }
}

// ---------------------------------------------------------------- count-up

CountUp::CountUp() {
  OnMessage("GetNumber", [this](const engine::MessageArg&) { GetNumber(); });
}

void CountUp::GetNumber() {
  auto* text = GetComponent<ui::Text>();
  if (!text) return;
  // While counting, the label shows a partial number, so the stored text is used instead.
  if (!running_) final_ = text->text;
  const char* begin = final_.c_str();
  char* end = nullptr;
  target_ = std::strtod(begin, &end);
  if (end == begin || *end != '\0') return;  // not a plain number: left as it is
  auto dot = final_.find('.');
  // "12.50" has 5 characters with the dot at index 2, which gives 2 decimals.
  decimals_ = dot == std::string::npos ? 0 : static_cast<int>(final_.size() - dot - 1);
  elapsed_ = 0;
  running_ = true;
  text->SetText(engine::fmtn::Fixed(0.0, decimals_));
}

void CountUp::Update() {
  if (!running_) return;
  auto* text = GetComponent<ui::Text>();
  if (!text) return;
  elapsed_ += time().unscaledDeltaTime;
  // Comes before the division below, which a duration of 0 would break.
  if (duration <= 0 || elapsed_ >= duration) {
    text->SetText(final_);  // ends on exactly what was written
    running_ = false;
    return;
  }
  double shown = target_ * static_cast<double>(elapsed_ / duration);
  if (decimals_ == 0) shown = static_cast<double>(static_cast<long long>(shown));  // whole steps, never ahead
  text->SetText(engine::fmtn::Fixed(shown, decimals_));
}

}  // namespace tmpl
