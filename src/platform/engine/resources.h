#pragma once
// Named resources: prefabs (builder functions) and data assets (JSON files under the data folder,
// loaded once, validated, cached and shared read-only).
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "platform/engine/json_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace engine {

class Resources {
 public:
  static void RegisterPrefab(const std::string& name, PrefabBuilder builder);
  static const PrefabBuilder* FindPrefab(const std::string& name);
  static bool HasPrefab(const std::string& name) { return FindPrefab(name) != nullptr; }

  // Folder of the data assets (NAME.json). = LocateDataDir(); the app's --assets option sets it.
  static void SetDataDir(std::filesystem::path dir);
  // $STREETTUNER_ASSETS/data when set; else found from the running program: assets/data beside it or one
  // folder up (the build tree), or share/streettuner/data beside its bin/ folder (an installed copy).
  static std::filesystem::path LocateDataDir();
  static const std::filesystem::path& DataDir();

  // The data asset NAME of type T, or null after a logged error naming the file and the field.
  // T is read with ReadJson(JsonReader&, const json&, T&); an optional Validate(JsonReader&, T&) checks it as a whole.
  template <typename T>
  static const T* Load(const std::string& name) {
    auto& slot = Cache()[name];
    if (slot.tried) return static_cast<const T*>(slot.value.get());
    slot.tried = true;
    auto value = std::make_shared<T>();
    auto file = DataDir() / (name + ".json");
    std::string text;
    if (!ReadFile(file, text)) {
      Log::Error("data asset '{}': cannot read {}", name, file.string());
      return nullptr;
    }
    JsonReader r(file.filename().string());
    r.Parse(text, *value);
    if constexpr (requires { Validate(r, *value); }) {
      if (r.ok()) Validate(r, *value);
    }
    if (!r.ok()) {
      Log::Error("data asset '{}': {}", name, r.error());
      return nullptr;
    }
    slot.value = value;
    return value.get();
  }
  // Forgets loaded assets (tests that write their own data files).
  static void ClearCache() { Cache().clear(); }
  // Sets an asset from code (tests).
  template <typename T>
  static void Put(const std::string& name, T value) {
    auto& slot = Cache()[name];
    slot.tried = true;
    slot.value = std::make_shared<T>(std::move(value));
  }

  static bool ReadFile(const std::filesystem::path& file, std::string& out);

 private:
  struct Slot {
    bool tried = false;
    std::shared_ptr<void> value;
  };
  static std::map<std::string, Slot>& Cache();
};

}  // namespace engine
