/*
 * Manages the lifetime of coroutine frames, logs exceptions that escape a routine and reads the
 * world's clocks for waits.
 */
#include "platform/engine/routine.h"

#include <exception>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace engine {

// Rethrows the current exception to learn its type; since it is swallowed here, the coroutine goes
// on to its final suspend.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

namespace detail {
// Without a world the clocks read 0, so WaitSeconds(2) would store until = 2.
double GameTimeOf(World* w) { return w ? w->time().time : 0; }
double RealTimeOf(World* w) { return w ? w->time().realtimeSinceStartup : 0; }
std::int64_t FrameOf(World* w) { return w ? w->time().frameCount : 0; }
std::int64_t FixedStepOf(World* w) { return w ? w->time().fixedStepCount : 0; }
std::int64_t NextSerialOf(World* w) { return w ? w->NextWaitSerial() : 0; }
}  // namespace detail

}  // namespace engine
