/*
 * Declares the options to CLI11, parses argv and completes the caller's Options. Some options are
 * bound straight to fields of `o`; the others go to local strings first, because they need a
 * check, a conversion or a test for having been given. The locals are copied only after parsing
 * and the assets check succeed, so on an early exit `o` may be partly filled.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <limits>

#include "platform/engine/resources.h"

namespace app {

std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& o) {
  CLI::App cli{"Street Tuner: career missions, drag races and a garage, in a city of your own"};
  std::string dataDir, assets, scenario, windowSize, vsync = "on", screenshot;
  unsigned seed = 0;
  cli.set_version_flag("--version", std::string("streettuner 0.1.0"));
  auto* headless = cli.add_flag("--headless", o.headless, "Run without a window");
  cli.add_option("--data-dir", dataDir, "Folder of the saved game (default: $XDG_DATA_HOME/streettuner)");
  cli.add_option("--assets", assets, "Folder of the game's assets (default: $STREETTUNER_ASSETS, else found beside the program)")
      ->check(CLI::ExistingDirectory);
  // Help shows the scene `o` holds at this moment as the default.
  cli.add_option("--scene", o.scene, "Scene to start in, by build index or name")->capture_default_str();
  cli.add_option("--frames", o.frames, "Run this many frames, then exit")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()));
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source");
  cli.add_option("--scenario", scenario, "Play a scenario file headless; exit 0 when every expectation holds")
      ->check(CLI::ExistingFile);
  // CLI11 takes an empty string from a check as success and other text as the error. The size
  // parsed here is dropped and read again after parsing.
  cli.add_option("--window", windowSize, "Window size WxH (default 1280x720)")->check([&](const std::string& v) {
    int w = 0, h = 0;
    return ParseWindowSize(v, w, h) ? std::string() : std::string("expected WxH between 320x240 and 7680x4320");
  });
  cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
  cli.add_option("--vsync", vsync, "Wait for the display between frames (default on)")->check(CLI::IsMember({"on", "off"}));
  cli.add_option("--screenshot", screenshot,
                 "Draw --frames frames (default 30) off screen, save this PNG, exit; after a --scenario, of where it ended")
      ->excludes(headless);
  cli.add_option("--bench-frames", o.benchFrames, "Run this many unpaced frames in the window, print FPS and renderer time")
      ->excludes(headless)
      ->check(CLI::Range(1, 1000000));
  cli.add_option("--relay", o.relay, "Online race relay as HOST:PORT (default: settings.json, else 127.0.0.1:27960)");
  std::string eventLog;
  cli.add_option("--event-log", eventLog, "Write the online race's events as JSON lines to this file");
  cli.add_flag("--realtime", o.realtime, "Let a scenario's frames keep pace with the clock (networked scenarios)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests arrive as exceptions too; exit prints the fitting text and returns
    // the code.
    return cli.exit(e);
  }
  if (!assets.empty()) {
    // The option's own check proves only that the folder exists, not that it has `data` inside.
    const std::filesystem::path data = std::filesystem::path(assets) / "data";
    if (!std::filesystem::is_directory(data)) {
      std::cerr << "--assets: " << assets << " has no data folder\n";
      return 2;
    }
    engine::Resources::SetDataDir(data);
  }
  o.eventLog = eventLog;
  if (!windowSize.empty()) ParseWindowSize(windowSize, o.windowWidth, o.windowHeight);
  o.vsync = vsync == "on";
  o.screenshot = screenshot;
  if (!dataDir.empty()) o.dataDir = dataDir;
  // Tests whether the option was given, not its value, so --seed 0 counts as a seed.
  if (*seedOpt) o.seed = seed;
  if (!scenario.empty()) o.scenario = scenario;
  return std::nullopt;
}

}  // namespace app
