#include "platform/engine/resources.h"

namespace engine {
namespace {
std::map<std::string, PrefabBuilder>& Prefabs() {
  static std::map<std::string, PrefabBuilder> p;
  return p;
}
std::filesystem::path& DataDirSlot() {
  static std::filesystem::path d = std::filesystem::path(ST_SOURCE_ASSETS) / "data";
  return d;
}
}  // namespace

void Resources::RegisterPrefab(const std::string& name, PrefabBuilder builder) { Prefabs()[name] = std::move(builder); }

const PrefabBuilder* Resources::FindPrefab(const std::string& name) {
  auto it = Prefabs().find(name);
  return it == Prefabs().end() ? nullptr : &it->second;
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
