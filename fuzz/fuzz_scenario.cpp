// Fuzz target: any text played as a scenario script against the game's own scenes, from a new player.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/runner.h"
#include "app/scenario.h"
#include "platform/engine/log.h"
#include "platform/engine/testing/world.h"

namespace {

// Game seconds the script asks for. A long wait in a race scene is slow, not broken: such inputs are skipped so
// that a time limit catches real hangs only.
double RequestedSeconds(const std::string& script) {
  std::istringstream in(script);
  std::string line;
  double total = 0;
  while (std::getline(in, line)) {
    bool ok = true;
    const auto w = app::SplitScenarioLine(line, ok);
    if (w.size() < 2) continue;
    const std::string& cmd = w[0];
    const bool timed = cmd == "wait" || cmd == "frames" || cmd == "hold" || cmd == "steer" || cmd == "press";
    if (!timed) continue;
    const std::string& arg = (cmd == "wait" || cmd == "frames") ? w[1] : w.size() > 2 ? w[2] : w[1];
    const double v = std::strtod(arg.c_str(), nullptr);
    if (v > 0) total += cmd == "frames" ? v / 60 : v;
  }
  return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!(RequestedSeconds(text) <= 20)) return 0;
  engine::testing::World w;  // in-memory stores, fixed clock and seed
  app::Options options;
  options.seed = 1;
  options.scenario = "fuzz.scn";  // a scenario's world: the player's own data folder is neither read nor written
  app::PrepareWorld(w.world(), options);
  std::istringstream script(text);
  const app::ScenarioResult r = app::ScenarioPlayer(w.world()).Run(script, "fuzz.scn");
  if (r.passed < 0 || r.failures < 0 || r.passed > r.expectations) __builtin_trap();
  return 0;
}
