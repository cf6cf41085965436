#pragma once
// Process-wide settings the window applies (quality, anti-aliasing, full screen) and outside links.
#include <string>
#include <vector>

namespace engine {

// Static settings and requests for the window (no instances).
class Application {
 public:
  // Quality level, an index into qualityNames() (kStartQuality, "High", until set); out of range is clamped (warning).
  static constexpr int kStartQuality = 3;
  static int qualityLevel();
  static void SetQualityLevel(int level);
  // "Very Low", "Low", "Medium", "High", "Very High", "Ultra".
  static const std::vector<std::string>& qualityNames();

  // Multisample count: 0, 2, 4 or 8 (= 0); other values are refused (warning, false).
  static int antiAliasing();
  static bool SetAntiAliasing(int samples);

  // Size of the drawn picture in pixels (= 1920 x 1080 headless); the window keeps it current.
  static int screenWidth();
  static int screenHeight();
  static void SetScreenSize(int width, int height);

  static bool fullScreen();  // = false
  static void SetFullScreen(bool v);

  // Queues an http(s) address for the window to open; other schemes, no host or control characters
  // are refused with a warning.
  static bool OpenURL(const std::string& url);
  // The addresses queued since the last call, oldest first.
  static std::vector<std::string> TakeOpenedUrls();

  // Name of the system we run on ("Linux", "Windows", "macOS", ...).
  static const std::string& platform();
};

}  // namespace engine
