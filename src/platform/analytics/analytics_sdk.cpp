/*
 * Counts events and, when a file is set, appends each one to it as a line of JSON. All state sits
 * in one struct, so Reset can replace it whole. Initialize must come first, as earlier events are
 * neither counted nor written.
 */
#include "platform/analytics/analytics_sdk.h"

#include <fstream>

#include "platform/engine/clock.h"
#include "platform/engine/log.h"

namespace analytics {
namespace {
struct State {
  bool initialized = false;
  bool warned = false;
  int events = 0;
  std::filesystem::path file;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void AnalyticsSdk::Initialize() {
  if (S().initialized) return;  // the menu starts it at every load; one session per run
  // Set before the event is logged, because LogEvent drops everything while this is false.
  S().initialized = true;
  LogEvent("session_start");
}

bool AnalyticsSdk::IsInitialized() { return S().initialized; }

void AnalyticsSdk::LogEvent(const std::string& name, const nlohmann::json& params) {
  if (!S().initialized) {
    if (!S().warned) engine::Log::Warning("analytics: event '{}' before the service started; dropped", name);
    S().warned = true;
    return;
  }
  ++S().events;
  if (S().file.empty()) return;
  // Works on a copy, and anything but an object becomes an empty one. The name and time are
  // written afterwards, so they replace parameters called "event" or "time".
  nlohmann::json line = params.is_object() ? params : nlohmann::json::object();
  line["event"] = name;
  const engine::DateTime t = engine::Clock::Now();
  line["time"] = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
  std::ofstream out(S().file, std::ios::app);
  out << line.dump() << "\n";
  if (!out) engine::Log::Warning("analytics: cannot append to {}", S().file.string());
}

void AnalyticsSdk::SetOutputFile(const std::filesystem::path& file) { S().file = file; }
int AnalyticsSdk::eventCount() { return S().events; }
void AnalyticsSdk::Reset() { S() = State{}; }

}  // namespace analytics
