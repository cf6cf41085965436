#pragma once
// Runs one engine callback of a component so that a throw ends only that callback (logged).
#include <exception>

#include "platform/engine/component.h"
#include "platform/engine/log.h"

namespace engine {

template <typename F>
void Guard(const Component& c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("{} of a component on '{}' failed: {}", hook, c.gameObject().name, e.what());
  } catch (...) {
    Log::Error("{} of a component on '{}' failed", hook, c.gameObject().name);
  }
}

}  // namespace engine
