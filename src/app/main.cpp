// streettuner: the game, in its window when a display is there; headless for tests and scenarios.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "app/runner.h"
#include "platform/engine/resources.h"

int main(int argc, char** argv) {
  CLI::App cli{"Street Tuner: career missions, drag races and a garage, in a city of your own"};
  app::Options o;
  std::string dataDir, scenario, windowSize, vsync = "on", screenshot;
  unsigned seed = 0;
  cli.set_version_flag("--version", std::string("streettuner 0.1.0"));
  auto* headless = cli.add_flag("--headless", o.headless, "Run without a window");
  cli.add_option("--data-dir", dataDir, "Folder of the saved game (default: $XDG_DATA_HOME/streettuner)");
  std::string assets;
  cli.add_option("--assets", assets, "Folder of the game's assets (default: $STREETTUNER_ASSETS, else found beside the program)");
  cli.add_option("--scene", o.scene, "Scene to start in, by build index or name")->capture_default_str();
  cli.add_option("--frames", o.frames, "Run this many frames, then exit");
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source");
  cli.add_option("--scenario", scenario, "Play a scenario file headless; exit 0 when every expectation holds");
  cli.add_option("--window", windowSize, "Window size WxH (default 1280x720)")->check([&](const std::string& v) {
    int w = 0, h = 0;
    return app::ParseWindowSize(v, w, h) ? std::string() : std::string("expected WxH between 320x240 and 7680x4320");
  });
  cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
  cli.add_option("--vsync", vsync, "Wait for the display between frames (default on)")->check(CLI::IsMember({"on", "off"}));
  cli.add_option("--screenshot", screenshot, "Draw --frames frames (default 30) off screen, save this PNG, exit")
      ->excludes(headless);
  cli.add_option("--bench-frames", o.benchFrames, "Run this many unpaced frames in the window, print FPS and renderer time")
      ->excludes(headless)
      ->check(CLI::Range(1, 1000000));
  CLI11_PARSE(cli, argc, argv);
  if (!windowSize.empty()) app::ParseWindowSize(windowSize, o.windowWidth, o.windowHeight);
  o.vsync = vsync == "on";
  o.screenshot = screenshot;
  if (!dataDir.empty()) o.dataDir = dataDir;
  if (!assets.empty()) {
    if (!std::filesystem::is_directory(std::filesystem::path(assets) / "data")) {
      std::cerr << "--assets: no data folder in " << assets << "\n";
      return 2;
    }
    engine::Resources::SetDataDir(std::filesystem::path(assets) / "data");
  }
  if (*seedOpt) o.seed = seed;
  if (!scenario.empty()) {
    o.scenario = scenario;
    return app::RunScenario(o);
  }
  if (o.headless) return app::RunHeadless(o);
  return app::RunWindowed(o);
}
