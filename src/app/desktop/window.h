#pragma once
// The desktop window: a backend over the same engine loop as the headless runner. Each frame it reads
// SDL's events into engine::Input and the UI, ticks the world, then draws the scene's renderers and the
// UI widgets and plays the audio models. Frames are paced at the world's target frame rate.
#include <filesystem>
#include <string>

namespace engine {
class World;
}

namespace desktop {

struct WindowOptions {
  int width = 1280, height = 720;    // = 1280 x 720 window (and screenshot) size
  bool fullscreen = false;           // = false; the whole screen at its own resolution
  bool vsync = true;                 // = true; wait for the display between frames
  std::filesystem::path screenshot;  // non-empty: draw `frames` frames off screen at a fixed 1/60 s, save a PNG, exit
  int frames = -1;                   // -1: until the game quits (screenshots: 30)
  int benchFrames = 0;               // > 0: this many frames unpaced, then print frames per second and renderer time
  bool audio = true;                 // = true; false keeps the game silent without opening a device
  std::string notice;                // non-empty: a line kept on screen (the save cannot be written, ...)
};

// Exit codes of RunWindow.
constexpr int kWindowOk = 0;       // ran until done
constexpr int kNoWindow = 3;       // no display or no GL 3.3 core context
constexpr int kScreenshotFailed = 4;

// True when a display to open a window on is named in the environment (DISPLAY or WAYLAND_DISPLAY).
bool DisplayAvailable();
// Opens the window on the world (its scene already loaded) and runs until the world quits, the window
// closes or the frames are done.
int RunWindow(engine::World& world, const WindowOptions& options);

// The window's entry points as the program reaches them: linked in, or from the window module it loads.
struct WindowApi {
  bool (*displayAvailable)();
  int (*runWindow)(engine::World&, const WindowOptions&);
};

}  // namespace desktop

// The window's entry points; null (logged) when the window module cannot be loaded.
extern "C" const desktop::WindowApi* st_window_api();
