#pragma once
// Timed routines as C++20 coroutines. A component starts one with StartCoroutine; it runs at once up to
// its first wait, then the world resumes it when the wait is over. See frame_order.md for when each wait ends.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/object.h"

namespace engine {

class World;
class Component;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, FixedStep, EndOfFrame, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;            // target time for the second-based waits
  std::int64_t frame = 0;      // frame (fixed step for FixedStep) the wait began in
  std::int64_t serial = 0;     // order of waits; a pass only resumes waits older than itself
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    World* world = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler.
  Handle Release() { auto h = h_; h_ = {}; return h; }

 private:
  Handle h_{};
};

// The state the scheduler keeps for one running routine; RoutineHandle observes it.
struct RoutineState {
  Routine::Handle handle{};
  Component* owner = nullptr;
  LiveToken ownerAlive;  // the owner's (a default token when there is none)
  bool running = false;   // inside a resume right now
  bool finished = false;
  bool stopRequested = false;
};

// Observer of a started routine: is it still running, and a way to stop it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const { return state_ && !state_->finished && !state_->stopRequested; }
  explicit operator bool() const { return IsRunning(); }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

namespace detail {
double GameTimeOf(World* w);
double RealTimeOf(World* w);
std::int64_t FrameOf(World* w);
std::int64_t FixedStepOf(World* w);
std::int64_t NextSerialOf(World* w);
template <WaitKind K>
struct SimpleWait {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = {};
    p.wait.kind = K;
    p.wait.frame = K == WaitKind::FixedStep ? FixedStepOf(p.world) : FrameOf(p.world);
    p.wait.serial = NextSerialOf(p.world);
    if constexpr (K == WaitKind::GameSeconds) p.wait.until = GameTimeOf(p.world) + seconds;
    if constexpr (K == WaitKind::RealSeconds) p.wait.until = RealTimeOf(p.world) + seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Game seconds: resumes on the first later frame whose game time has moved N past the start; never while paused.
struct WaitSeconds : detail::SimpleWait<WaitKind::GameSeconds> {
  explicit WaitSeconds(double s) { seconds = s; }
};
// Real seconds, unaffected by the time scale.
struct WaitRealSeconds : detail::SimpleWait<WaitKind::RealSeconds> {
  explicit WaitRealSeconds(double s) { seconds = s; }
};
struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
struct NextFixedStep : detail::SimpleWait<WaitKind::FixedStep> {};
struct EndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};

// Resumes on the first frame (after Update) at which the predicate holds; tested from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = {};
    p.wait.kind = WaitKind::Until;
    p.wait.frame = detail::FrameOf(p.world);
    p.wait.serial = detail::NextSerialOf(p.world);
    p.wait.predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
