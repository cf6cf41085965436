#pragma once
// Start-up shared by the headless runner, the scenario player and the window: data folder, stored
// state, settings, random seed, the scene build list.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace app {

struct Options {
  bool headless = false;
  std::filesystem::path dataDir;  // empty: the user's data folder
  std::string scene = "0";        // build index or name
  int frames = -1;                // -1: run until quit (headless: a few seconds)
  std::optional<unsigned> seed;
  std::filesystem::path scenario;
  int windowWidth = 1280, windowHeight = 720;  // --window WxH
  bool fullscreen = false;
  bool vsync = true;                           // --vsync on|off
  std::filesystem::path screenshot;            // --screenshot FILE: draw `frames` frames (30 by default), save, exit
  int benchFrames = 0;                         // --bench-frames N: measure N unpaced frames of the window
  std::string relay;                           // --relay HOST:PORT, over the settings file and the default
  std::filesystem::path eventLog;              // --event-log FILE: JSON lines of the online race
  bool realtime = false;                       // --realtime: a scenario's frames keep pace with the clock
};

// $XDG_DATA_HOME/streettuner, else ~/.local/share/streettuner.
std::filesystem::path DefaultDataDir();
// Exit code of a game started on a save another running copy holds.
constexpr int kSaveInUse = 5;

enum class SettingsRead { Ok, Missing, Bad };
// Reads the obscuring key from DIR/settings.json; Bad (logged) when it exists but cannot be read or used.
SettingsRead ReadSettings(const std::filesystem::path& dataDir, std::string& guardKey);
// Writes DIR/settings.json with a fresh random key: private from the start, whole or not at all, and never
// over an existing file. False (logged) when it cannot.
bool CreateSettings(const std::filesystem::path& dataDir, std::string& guardKey);
// What every start of the game begins from, a restart in the same process too: data assets read afresh, the
// vehicle package's own settings, the listener's defaults, and offline ("Multiplayer" 0). Stores must be open.
void BeginSession();
// Registers the build list and prefabs; seeds the random source.
void PrepareWorld(engine::World& world, const Options& options);
// Loads the scene named by options.scene now; false (logged) when it is not in the build.
bool LoadStartScene(engine::World& world, const Options& options);
// What the menu shows, in one line per label ("Cash: 00").
std::string DescribeMenu(const engine::World& world);

// Reads "WxH" (320x240 up to 7680x4320); false on anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// Opens the stores, builds the world and loads the start scene, runs `play` on it, then closes everything.
// 2 when the stores or the scene can't be had.
int WithStartedWorld(const Options& options, const std::function<int(engine::World&, const std::string&)>& play);

int RunHeadless(const Options& options);
// The game in its window when a display is there; headless otherwise (a screenshot or benchmark then fails).
int RunWindowed(const Options& options);
int RunScenario(const Options& options);

}  // namespace app
