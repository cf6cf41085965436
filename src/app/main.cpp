// streettuner: the game. Headless for tests and scenarios; the desktop window comes on top of the same loop.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/runner.h"

int main(int argc, char** argv) {
  CLI::App cli{"Street Tuner: career missions, drag races and a garage, in a city of your own"};
  app::Options o;
  std::string dataDir, scenario;
  unsigned seed = 0;
  cli.set_version_flag("--version", std::string("streettuner 0.1.0"));
  cli.add_flag("--headless", o.headless, "Run without a window");
  cli.add_option("--data-dir", dataDir, "Folder of the saved game (default: $XDG_DATA_HOME/streettuner)");
  cli.add_option("--scene", o.scene, "Scene to start in, by build index or name")->capture_default_str();
  cli.add_option("--frames", o.frames, "Run this many frames, then exit");
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source");
  cli.add_option("--scenario", scenario, "Play a scenario file headless; exit 0 when every expectation holds");
  CLI11_PARSE(cli, argc, argv);
  if (!dataDir.empty()) o.dataDir = dataDir;
  if (*seedOpt) o.seed = seed;
  if (!scenario.empty()) {
    o.scenario = scenario;
    return app::RunScenario(o);
  }
  return app::RunHeadless(o);
}
