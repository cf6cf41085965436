#include "app/runner.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "app/online.h"
#include "app/scenario.h"
#include "platform/ads/house_ad_service.h"
#include "platform/ads/sdk.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/social/social_sdk.h"
#if ST_HAVE_DESKTOP
#include "app/desktop/window.h"
#endif
#include "platform/engine/clock.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/web.h"
#include "platform/engine/world.h"
#include "scenes/build.h"

namespace app {

namespace fs = std::filesystem;

fs::path DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "streettuner";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "streettuner";
  return fs::path(".streettuner");
}

namespace {
std::string RandomHex(int bytes) {
  std::random_device rd;
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < bytes; ++i) {
    unsigned v = rd() & 0xffu;
    s += digits[v >> 4];
    s += digits[v & 15];
  }
  return s;
}
}  // namespace

bool LoadSettings(const fs::path& dataDir, std::string& guardKey) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  fs::path file = dataDir / "settings.json";
  std::string text;
  if (engine::Resources::ReadFile(file, text)) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object() && j.contains("guardKey") && j["guardKey"].is_string() && !j["guardKey"].get<std::string>().empty()) {
      guardKey = j["guardKey"].get<std::string>();
      return true;
    }
    engine::Log::Error("{}: field 'guardKey' must be a non-empty string; fix or remove the file", file.string());
    return false;
  }
  // First run on this machine: a per-install key, readable by the user alone.
  guardKey = RandomHex(32);
  nlohmann::json j = {{"guardKey", guardKey}};
  {
    std::ofstream out(file, std::ios::trunc);
    out << j.dump(2) << "\n";
    if (!out) {
      engine::Log::Error("cannot write {}", file.string());
      return false;
    }
  }
  ::chmod(file.c_str(), 0600);
  return true;
}

void PrepareWorld(engine::World& world, const Options& options) {
  engine::Random::Seed(options.seed ? *options.seed : std::random_device{}());
  scenes::RegisterBuild(world);
  // House ads stand in for the ad network; a scenario plays with the defaults and writes no analytics.
  ads::HouseAdSettings adSettings;
  const fs::path dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  if (options.scenario.empty()) {
    LoadHouseAdSettings(dir / "settings.json", adSettings);
    analytics::AnalyticsSdk::SetOutputFile(dir / "analytics.jsonl");
  } else {
    analytics::AnalyticsSdk::SetOutputFile({});
  }
  ads::Sdk::Install(world, std::make_shared<ads::HouseAdService>(adSettings));
}

bool LoadStartScene(engine::World& world, const Options& options) {
  char* end = nullptr;
  long idx = std::strtol(options.scene.c_str(), &end, 10);
  int index = (end && *end == '\0' && !options.scene.empty()) ? static_cast<int>(idx) : world.SceneIndex(options.scene);
  for (int i = 0; index < 0 && i < world.SceneCountInBuild(); ++i) {
    // A name typed on the command line may differ in letter case ("city").
    const std::string& n = world.SceneName(i);
    if (n.size() == options.scene.size() &&
        std::equal(n.begin(), n.end(), options.scene.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
      index = i;
  }
  if (index < 0 || index >= world.SceneCountInBuild()) {
    engine::Log::Error("no scene '{}' in the build", options.scene);
    return false;
  }
  // Started straight into a race scene (not from the menu): a free drive, unless a race mode is stored.
  const std::string mode = engine::Prefs::GetString("GameMode");
  if (index != 0 && mode != "Career" && mode != "DragCareer" && mode != "QuickRace" && mode != "FreeDrive")
    engine::Prefs::SetString("GameMode", "FreeDrive");
  return world.LoadSceneNow(index);
}

std::string DescribeMenu(const engine::World& world) {
  auto label = [&](const char* name) -> std::string {
    auto* o = world.Find(name);
    auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
    return t ? t->text : "?";
  };
  return "Cash: " + label("MainCashText") + "\nGold: " + label("MainGoldText") + "\nKeys: " + label("MainKeyText") +
         "\nSeason level: " + label("ExpText") + " (" + label("ProgressionText") + " of the season)\n";
}

namespace {
bool OpenStores(const Options& options) {
  fs::path dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  std::string key;
  if (!LoadSettings(dir, key)) return false;
  engine::GuardedPrefs::SetKey(key);
  if (!engine::Prefs::OpenFile(dir / "prefs.sqlite")) engine::Log::Warning("progress will not be saved this session");
  return true;
}
}  // namespace

namespace {
// The relay: default, then settings.json of the data folder, then --relay. False on a bad value.
bool ServiceOf(const Options& options, const fs::path& dataDir, net::ServiceSettings& s) {
  if (!dataDir.empty() && !LoadServiceSettings(dataDir, s)) return false;
  if (!options.relay.empty() && !ParseRelay(options.relay, s.address, s.port)) {
    engine::Log::Error("--relay '{}': expected HOST:PORT", options.relay);
    return false;
  }
  return true;
}

// Opens the stores, builds the world and loads the start scene, runs `play` on it, then closes everything.
// 2 when the stores or the scene can't be had.
int WithStartedWorld(const Options& options, const std::function<int(engine::World&)>& play) {
  if (!OpenStores(options)) return 2;
  net::ServiceSettings service;
  if (!ServiceOf(options, options.dataDir.empty() ? DefaultDataDir() : options.dataDir, service)) return 2;
  int code = 2;
  {
    engine::World world;
    PrepareWorld(world, options);
    OnlineSession online(world, service, options.eventLog);
    if (LoadStartScene(world, options)) code = play(world);
  }
  engine::Web::Shutdown();
  engine::Prefs::Close();
  return code;
}
}  // namespace

int RunHeadless(const Options& options) {
  return WithStartedWorld(options, [&](engine::World& world) {
    int frames = options.frames >= 0 ? options.frames : 180;
    for (int i = 0; i < frames && !world.quitRequested(); ++i) world.Tick(1.0 / 60.0);
    if (world.activeScene().buildIndex == 0) std::cout << DescribeMenu(world);
    else std::cout << "Scene: " << world.activeScene().name << "\n";
    return 0;
  });
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  auto x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  auto number = [](const std::string& s, int& out) {
    if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(s);
    return true;
  };
  int w = 0, h = 0;
  if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
  if (w < 320 || h < 240 || w > 7680 || h > 4320) return false;
  width = w;
  height = h;
  return true;
}

int RunWindowed(const Options& options) {
#if ST_HAVE_DESKTOP
  const bool mustDraw = !options.screenshot.empty() || options.benchFrames > 0;
  if (!desktop::DisplayAvailable()) {
    if (mustDraw) {
      engine::Log::Error("no display to draw on (DISPLAY and WAYLAND_DISPLAY are unset); try xvfb-run");
      return desktop::kNoWindow;
    }
    engine::Log::Info("no display: running headless");
    return RunHeadless(options);
  }
  int code = WithStartedWorld(options, [&](engine::World& world) {
    desktop::WindowOptions w;
    w.width = options.windowWidth;
    w.height = options.windowHeight;
    w.fullscreen = options.fullscreen;
    w.vsync = options.vsync;
    w.screenshot = options.screenshot;
    w.frames = options.frames;
    w.benchFrames = options.benchFrames;
    return desktop::RunWindow(world, w);
  });
  if (code == desktop::kNoWindow && !mustDraw) {
    engine::Log::Warning("the window did not open: running headless");
    return RunHeadless(options);
  }
  return code;
#else
  if (!options.screenshot.empty() || options.benchFrames > 0) {
    engine::Log::Error("this build has no window");
    return 3;
  }
  return RunHeadless(options);
#endif
}

int RunScenario(const Options& options) {
  std::ifstream in(options.scenario);
  if (!in) {
    std::cerr << "cannot read scenario " << options.scenario << "\n";
    return 2;
  }
  // A scenario starts from a new player: nothing stored, a fixed seed and date.
  engine::Prefs::UseMemory();
  engine::GuardedPrefs::SetKey("scenario");
  engine::Clock::Set({2026, 1, 5, 12, 0, 0, 0});
  Options o = options;
  if (!o.seed) o.seed = 1;
  net::ServiceSettings service;
  if (!ServiceOf(options, options.dataDir, service)) return 2;
  ScenarioResult r;
  {
    auto world = std::make_unique<engine::World>();
    PrepareWorld(*world, o);
    auto online = std::make_unique<OnlineSession>(*world, service, options.eventLog);
    // "restart": the game closes and starts again on the same stored state.
    auto restart = [&]() -> engine::World& {
      online.reset();
      world.reset();
      social::SocialSdk::Reset();
      world = std::make_unique<engine::World>();
      PrepareWorld(*world, o);
      online = std::make_unique<OnlineSession>(*world, service, options.eventLog);
      return *world;
    };
    ScenarioPlayer player(*world, restart);
    player.paceRealTime = options.realtime;
    r = player.Run(in, options.scenario.filename().string());
#if ST_HAVE_DESKTOP
    // --screenshot with a scenario: the scene the script ended in, drawn in the window.
    if (!options.screenshot.empty()) {
      desktop::WindowOptions shot;
      shot.width = options.windowWidth;
      shot.height = options.windowHeight;
      shot.screenshot = options.screenshot;
      shot.frames = options.frames > 0 ? options.frames : 2;
      shot.audio = false;
      if (desktop::RunWindow(*world, shot) != desktop::kWindowOk) ++r.failures;
    }
#endif
    online.reset();
  }
  engine::Web::Shutdown();
  for (auto& m : r.messages) std::cerr << "FAILED " << m << "\n";
  std::cout << options.scenario.filename().string() << ": " << (r.expectations - r.failures) << " passed, " << r.failures
            << " failed\n";
  return r.failures == 0 && r.expectations > 0 ? 0 : 1;
}

}  // namespace app
