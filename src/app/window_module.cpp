// The program's way to the window: the window module (SDL, GL and the GUI with their many shared libraries) is
// loaded only when a window is wanted, so a headless start does not pay for loading them.
#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/desktop/window.h"
#include "platform/engine/log.h"

namespace {
namespace fs = std::filesystem;

// Beside the program (the build tree), else in the library folder of an installed copy; never a search path.
const desktop::WindowApi* Load() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    engine::Log::Error("window module: cannot find the program's folder: {}", ec.message());
    return nullptr;
  }
  const fs::path dir = exe.parent_path();
  std::string errors;
  for (const fs::path& file : {dir / ST_WINDOW_MODULE, dir.parent_path() / ST_WINDOW_MODULE_INSTALLED}) {
    if (!fs::is_regular_file(file, ec)) continue;
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      errors += std::string("; ") + dlerror();
      continue;
    }
    using Entry = const desktop::WindowApi* (*)();
    if (auto entry = reinterpret_cast<Entry>(dlsym(module, "st_window_api"))) return entry();
    errors += "; " + file.string() + " has no window entry";
  }
  engine::Log::Error("window module '{}' not loaded{}", ST_WINDOW_MODULE, errors.empty() ? ": not found" : errors);
  return nullptr;
}
}  // namespace

extern "C" const desktop::WindowApi* st_window_api() {
  static const desktop::WindowApi* const api = Load();
  return api;
}
