#pragma once
// The analytics service, as the game reaches it. Here a local stand-in: events are appended, one JSON
// object a line, to a file in the data folder; nothing is sent anywhere. Without a file set, events are
// only counted.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace analytics {

class AnalyticsSdk {
 public:
  // Starts the service and writes a "session_start" event; later calls do nothing.
  static void Initialize();
  static bool IsInitialized();
  // Appends {"event": name, "time": local ISO time, ...params}; ignored (logged once) before Initialize.
  static void LogEvent(const std::string& name, const nlohmann::json& params = nlohmann::json::object());

  // The JSON-lines file (empty: none). The runner sets DATA_DIR/analytics.jsonl.
  static void SetOutputFile(const std::filesystem::path& file);
  static int eventCount();
  // Forgets the state and the file (tests).
  static void Reset();
};

}  // namespace analytics
