#pragma once
// Ordered list of UI handlers (a button's click, a slider's change). Raising calls a snapshot, so a
// handler may add or remove handlers; a throwing handler is logged and the rest still run.
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/event.h"
#include "platform/engine/log.h"

namespace ui {

template <typename... Args>
// Handler list of one widget event, with its argument types.
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  // Appends a handler; keep the token to remove it. An empty handler is refused (token 0).
  engine::EventToken AddListener(Handler h) {
    if (!h) {
      engine::Log::Warning("empty UI handler ignored");
      return 0;
    }
    return event_.Add([h = std::move(h)](Args... args) {
      try {
        h(args...);
      } catch (const std::exception& e) {
        engine::Log::Error("UI handler failed: {}", e.what());
      } catch (...) {
        engine::Log::Error("UI handler failed");
      }
    });
  }
  // Removes one handler; an unknown token is ignored.
  void RemoveListener(engine::EventToken token) { event_.Remove(token); }
  void RemoveAllListeners() { event_.Clear(); }
  std::size_t ListenerCount() const { return event_.Count(); }
  // Calls every handler in the order they were added.
  void Invoke(Args... args) const { event_.Raise(args...); }

 private:
  engine::Event<Args...> event_;
};

}  // namespace ui
