#pragma once
// A template component's tie to a game event it is given by the scene: switched on and off with the
// component's enabled state, and cut when the component goes (a world ends without callbacks).
#include <functional>
#include <utility>

#include "platform/engine/event.h"

namespace tmpl {

class EventLink {
 public:
  EventLink() = default;
  EventLink(const EventLink&) = delete;
  EventLink& operator=(const EventLink&) = delete;
  ~EventLink() { Off(); }

  // Ties `handler` to `e` (replacing an earlier tie); On() subscribes it.
  template <typename... A, typename F>
  void Bind(engine::Event<A...>& e, F handler) {
    Off();
    on_ = [&e, h = std::move(handler)]() { return e.Add(h); };
    off_ = [&e](engine::EventToken t) { e.Remove(t); };
  }
  void On() {
    if (on_ && !token_) token_ = on_();
  }
  void Off() {
    if (token_ && off_) off_(token_);
    token_ = 0;
  }
  bool bound() const { return static_cast<bool>(on_); }
  bool subscribed() const { return token_ != 0; }

 private:
  std::function<engine::EventToken()> on_;
  std::function<void(engine::EventToken)> off_;
  engine::EventToken token_ = 0;
};

}  // namespace tmpl
