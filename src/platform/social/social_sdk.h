#pragma once
// The social network's service, as the game reaches it: is-initialised, initialise with a completion
// callback, and the app's activation. Here it is a local stand-in that only counts: nothing leaves the
// machine. Main thread only; the completion runs on it.
#include <functional>

namespace social {

class SocialSdk {
 public:
  static bool IsInitialized();
  // Initialises; `done` runs when it has finished, successfully or not (ask IsInitialized).
  static void Init(std::function<void()> done);
  // Reports that the app came to the front.
  static void ActivateApp();

  // --- the stand-in's own state, for tests and the desktop
  static int initCount();         // Init calls so far
  static int activationCount();   // ActivateApp calls so far
  // Forgets everything; with `failInit` the next initialisations fail.
  static void Reset(bool failInit = false);
};

}  // namespace social
