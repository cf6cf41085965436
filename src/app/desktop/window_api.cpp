/*
 * Hands out the window functions through one unmangled table with static lifetime.
 */
#include "app/desktop/window.h"

extern "C" const desktop::WindowApi* st_window_api() {
  static const desktop::WindowApi api{&desktop::DisplayAvailable, &desktop::RunWindow};
  return &api;
}
