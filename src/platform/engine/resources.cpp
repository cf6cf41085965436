#include "platform/engine/resources.h"

#include <cstdlib>

namespace engine {
namespace {
std::map<std::string, PrefabBuilder>& Prefabs() {
  static std::map<std::string, PrefabBuilder> p;
  return p;
}
std::filesystem::path& DataDirSlot() {
  static std::filesystem::path d = Resources::LocateDataDir();
  return d;
}
}  // namespace

void Resources::RegisterPrefab(const std::string& name, PrefabBuilder builder) { Prefabs()[name] = std::move(builder); }

const PrefabBuilder* Resources::FindPrefab(const std::string& name) {
  auto it = Prefabs().find(name);
  return it == Prefabs().end() ? nullptr : &it->second;
}

std::filesystem::path Resources::LocateDataDir() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("STREETTUNER_ASSETS"); env && *env) return fs::path(env) / "data";
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path dir = exe.parent_path();
    // The build tree links its assets next to the program (tests and benchmarks sit one folder down);
    // an installed program finds them under share/ beside its bin/.
    for (const fs::path& c : {dir / "assets" / "data", dir.parent_path() / "assets" / "data",
                              dir.parent_path() / "share" / "streettuner" / "data"})
      if (fs::is_directory(c, ec)) return c;
  }
  return fs::path("assets") / "data";  // the working folder: a failed load names the path it tried
}

void Resources::SetDataDir(std::filesystem::path dir) {
  DataDirSlot() = std::move(dir);
  ClearCache();
}

const std::filesystem::path& Resources::DataDir() { return DataDirSlot(); }

std::map<std::string, Resources::Slot>& Resources::Cache() {
  static std::map<std::string, Slot> c;
  return c;
}

bool Resources::ReadFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace engine
