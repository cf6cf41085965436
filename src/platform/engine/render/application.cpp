/*
 * Keeps the process-wide display settings in file-level variables, plus a queue of outside links.
 * Setters check their input first: an out-of-range quality level is clamped, while a bad sample
 * count or address is refused and leaves the state as it was. No setting is applied and no link
 * opened here; OpenURL only appends to the queue, which TakeOpenedUrls hands over and empties. The
 * variables have no lock, so calls from several threads need outside synchronisation.
 */
#include "platform/engine/render/application.h"

#include <algorithm>
#include <utility>

#include "platform/engine/address.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

int g_quality = Application::kStartQuality;
int g_antiAliasing = 0;
bool g_fullScreen = false;
int g_screenW = 1920, g_screenH = 1080;
std::vector<std::string> g_openedUrls;

// The scheme if it is a plain one (safe to print), else "".
std::string PrintableScheme(const std::string& url) {
  // Limiting the colon to position 32 bounds how much of a refused address can reach the log.
  auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || colon > 32) return {};
  std::string s = url.substr(0, colon);
  return SchemeText(s) ? s : std::string();
}

}  // namespace

int Application::qualityLevel() { return g_quality; }

void Application::SetQualityLevel(int level) {
  // Six names make last 5, so level 9 is stored as 5 and -1 as 0.
  int last = static_cast<int>(qualityNames().size()) - 1;
  if (level < 0 || level > last) Log::Warning("quality level {} outside 0..{}, clamped", level, last);
  g_quality = std::clamp(level, 0, last);
}

const std::vector<std::string>& Application::qualityNames() {
  static const std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return names;
}

int Application::antiAliasing() { return g_antiAliasing; }

bool Application::SetAntiAliasing(int samples) {
  if (samples != 0 && samples != 2 && samples != 4 && samples != 8) {
    Log::Warning("anti-aliasing {} refused: use 0, 2, 4 or 8", samples);
    return false;
  }
  g_antiAliasing = samples;
  return true;
}

int Application::screenWidth() { return g_screenW; }
int Application::screenHeight() { return g_screenH; }
void Application::SetScreenSize(int width, int height) {
  // Each side is checked on its own, so (0, 720) keeps the old width and still sets the height;
  // neither can become zero or negative.
  if (width > 0) g_screenW = width;
  if (height > 0) g_screenH = height;
}

bool Application::fullScreen() { return g_fullScreen; }
void Application::SetFullScreen(bool v) { g_fullScreen = v; }

bool Application::OpenURL(const std::string& url) {
  const AddressParts a = SplitAddress(url);
  const std::string& scheme = a.scheme;
  if (scheme != "http" && scheme != "https") {
    std::string shown = PrintableScheme(url);
    Log::Warning("refused to open an address with scheme '{}': only http and https are opened", shown.empty() ? "?" : shown);
    return false;
  }
  // The window hands the address to the desktop, so nothing that could split or smuggle a command.
  if (!a.printable || a.authority.empty()) {
    Log::Warning("refused to open a malformed {} address", scheme);
    return false;
  }
  // The query may carry personal data: log the address without it.
  Log::Info("opening {}", url.substr(0, url.find_first_of("?#")));
  // The queued address keeps its query and fragment; only the log line is cut.
  g_openedUrls.push_back(url);
  return true;
}

std::vector<std::string> Application::TakeOpenedUrls() { return std::exchange(g_openedUrls, {}); }

const std::string& Application::platform() {
#if defined(_WIN32)
  static const std::string name = "Windows";
#elif defined(__APPLE__)
  static const std::string name = "macOS";
#elif defined(__ANDROID__)
  static const std::string name = "Android";
#elif defined(__linux__)
  static const std::string name = "Linux";
#else
  static const std::string name = "Unknown";
#endif
  return name;
}

}  // namespace engine
