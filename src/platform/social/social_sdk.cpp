/*
 * Keeps the counters and the initialised flag in one static object that every method reaches
 * through S().
 */
#include "platform/social/social_sdk.h"

namespace social {
namespace {
struct State {
  bool initialized = false;
  bool failInit = false;
  int inits = 0;
  int activations = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool SocialSdk::IsInitialized() { return S().initialized; }

void SocialSdk::Init(std::function<void()> done) {
  ++S().inits;
  // A simulated failure lasts until the next Reset, and `done` still runs.
  S().initialized = !S().failInit;
  if (done) done();
}

void SocialSdk::ActivateApp() { ++S().activations; }

int SocialSdk::initCount() { return S().inits; }
int SocialSdk::activationCount() { return S().activations; }

void SocialSdk::Reset(bool failInit) {
  // Clears first, since the assignment would wipe a flag set before it.
  S() = State{};
  S().failInit = failInit;
}

}  // namespace social
