#include "app/runner.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cstring>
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
#include "platform/engine/json_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/render/application.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/resources.h"
#include "platform/engine/save_lock.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/web.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_settings.h"
#include "scenes/build.h"

namespace app {

namespace fs = std::filesystem;

fs::path DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "streettuner";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "streettuner";
  return fs::path(".streettuner");
}

namespace {
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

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

SettingsRead ReadSettings(const fs::path& dataDir, std::string& guardKey) {
  const fs::path file = dataDir / "settings.json";
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return SettingsRead::Missing;
  std::string text;
  if (!engine::Resources::ReadFile(file, text)) {
    engine::Log::Error("cannot read {}; fix its permissions (it holds the key of the saved progress)", file.string());
    return SettingsRead::Bad;
  }
  // A bad value elsewhere in the file (the "ads" section) is reported by its own reader and keeps the key readable.
  auto j = engine::ParseJson(text);
  if (j.is_discarded()) {
    engine::Log::Error("{} is not valid JSON; fix or remove the file (it holds the key of the saved progress)", file.string());
    return SettingsRead::Bad;
  }
  if (j.is_object() && j.contains("guardKey") && j["guardKey"].is_string() && !j["guardKey"].get<std::string>().empty()) {
    guardKey = j["guardKey"].get<std::string>();
    return SettingsRead::Ok;
  }
  engine::Log::Error("{}: field 'guardKey' must be a non-empty string; fix or remove the file", file.string());
  return SettingsRead::Bad;
}

bool CreateSettings(const fs::path& dataDir, std::string& guardKey) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  const fs::path file = dataDir / "settings.json";
  const fs::path temp = dataDir / "settings.json.new";
  const std::string key = RandomHex(32);
  const std::string text = nlohmann::json{{"guardKey", key}}.dump(2) + "\n";
  auto fail = [&](const char* what) {
    engine::Log::Error("cannot write {}: {} ({})", file.string(), what, std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  };
  // Left by a session that died while writing; the save lock keeps any other copy out meanwhile.
  ::unlink(temp.c_str());
  // Private from the first byte, never through a planted link, and whole or not at all.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fail("create");
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written) return fail("write");
  // Never over a key file that appeared meanwhile: that one may seal values already.
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno != EINVAL && errno != ENOSYS) return fail("rename");
    if (::link(temp.c_str(), file.c_str()) != 0) return fail("link");
    ::unlink(temp.c_str());
  }
  if (const int dir = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  guardKey = key;
  return true;
}

void BeginSession() {
  // What a relaunch starts from, also for a restart in the same process: data assets read afresh, the
  // vehicle package's own settings, the listener as the engine starts it, and offline (a network switch
  // left on by a session that ended in the lobby would hold every race for a second player).
  engine::Resources::ClearCache();
  vehicle::VDX_Settings::Reload();
  engine::AudioListener::SetVolume(1);
  engine::AudioListener::SetPause(false);
  if (engine::Prefs::GetInt("Multiplayer") != 0) engine::Prefs::SetInt("Multiplayer", 0);
  // The stored quality from the first frame on: the settings apply it only a moment into the scene, and the
  // frames before would build programs and images (the sun's shadow map) that a lower level never uses.
  const int quality = engine::Prefs::HasKey("Graphics") ? engine::Prefs::GetInt("Graphics") : engine::Application::kStartQuality;
  engine::Application::SetQualityLevel(quality >= 0 && quality <= 3 ? quality : engine::Application::kStartQuality);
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
  // A build index, or a name; an index past the int range is no scene rather than a wrapped one.
  int index = -1;
  const char* first = options.scene.data();
  const char* last = first + options.scene.size();
  const auto [end, err] = std::from_chars(first, last, index);
  const bool numeric = !options.scene.empty() && end == last && err != std::errc::invalid_argument;
  if (numeric && err != std::errc()) index = -1;
  if (!numeric) index = world.SceneIndex(options.scene);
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
// Names kept in the guarded store; a save from before they were guarded has them as plain keys.
const std::vector<std::string> kGuardedNames = {"LevelTypeForManager", "SelectedCareerLevel", "SelectedDragCareerLevel",
                                                "CareerLevelID",       "DragCareerLevelID",   "QuickRaceLevel",
                                                "Instagram",           "Youtube",             "RateUs"};

// Everything a started game holds on to for its session.
struct Session {
  std::unique_ptr<engine::SaveLock> lock;
  std::string notice;  // for the player, on screen
  ~Session() { engine::Prefs::Close(); }
};

// Locks the save folder, opens the store and the key; 0, or the exit code when the game must not run.
int OpenStores(const Options& options, Session& session) {
  const fs::path dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  std::string error;
  switch (engine::SaveLock::Take(dir, session.lock, error)) {
    case engine::SaveLock::Result::Taken: break;
    case engine::SaveLock::Result::HeldElsewhere:
      engine::Log::Error("{}; close it before starting another", error);
      return kSaveInUse;
    case engine::SaveLock::Result::Unavailable:
      engine::Log::Warning("{}; running without the lock", error);
      break;
  }
  auto tell = [&](const std::string& line) { session.notice += (session.notice.empty() ? "" : "\n") + line; };
  const bool writable = engine::Prefs::OpenFile(dir / "prefs.sqlite");
  if (!writable) tell("Progress is not saved this session: " + engine::Prefs::WriteProblem());

  std::string key;
  switch (ReadSettings(dir, key)) {
    case SettingsRead::Ok: break;
    case SettingsRead::Bad: return 2;
    case SettingsRead::Missing:
      // A new key would orphan every value sealed with the lost one, and the next write would replace them.
      if (writable && !engine::GuardedPrefs::HasSealedValues()) {
        if (!CreateSettings(dir, key)) return 2;
        break;
      }
      engine::GuardedPrefs::Hold((dir / "settings.json").string() + " is missing");
      tell("The key file " + (dir / "settings.json").string() +
           " is missing: career progress is kept as it is and not changed this session. Restore the file to play on.");
      engine::Log::Error("{}/settings.json is missing while the save may hold protected values; they are kept, "
                         "and guarded values are not written this session",
                         dir.string());
      break;
  }
  if (!key.empty()) {
    engine::GuardedPrefs::SetKey(key);
    engine::GuardedPrefs::Migrate(kGuardedNames);
  }
  return 0;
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
}  // namespace

int WithStartedWorld(const Options& options, const std::function<int(engine::World&, const std::string&)>& play) {
  int code = 2;
  {
    Session session;
    if (const int refused = OpenStores(options, session); refused != 0) return refused;
    net::ServiceSettings service;
    if (!ServiceOf(options, options.dataDir.empty() ? DefaultDataDir() : options.dataDir, service)) return 2;
    BeginSession();
    PointAtGameServer(service);  // after the data assets are read afresh
    {
      engine::World world;
      PrepareWorld(world, options);
      OnlineSession online(world, service, options.eventLog);
      if (LoadStartScene(world, options)) code = play(world, session.notice);
    }
    engine::Web::Shutdown();
  }
  return code;
}

int RunHeadless(const Options& options) {
  return WithStartedWorld(options, [&](engine::World& world, const std::string&) {
    int frames = options.frames >= 0 ? options.frames : 180;
    for (int i = 0; i < frames && !world.quitRequested(); ++i) world.Tick(1.0 / 60.0);
    if (world.activeScene().buildIndex == 0) std::cout << DescribeMenu(world);
    else std::cout << "Scene: " << world.activeScene().name << "\n";
    std::cout.flush();  // the description is out before the teardown, not with the exit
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
  // Without the window module (its load has logged why) or a display: headless, unless a picture was asked for.
  const desktop::WindowApi* window = st_window_api();
  const bool display = window && window->displayAvailable();
  if (!display) {
    if (mustDraw) {
      if (window) engine::Log::Error("no display to draw on (DISPLAY and WAYLAND_DISPLAY are unset); try xvfb-run");
      return desktop::kNoWindow;
    }
    engine::Log::Info("{}: running headless", window ? "no display" : "no window");
    return RunHeadless(options);
  }
  int code = WithStartedWorld(options, [&](engine::World& world, const std::string& notice) {
    desktop::WindowOptions w;
    w.notice = notice;
    w.width = options.windowWidth;
    w.height = options.windowHeight;
    w.fullscreen = options.fullscreen;
    w.vsync = options.vsync;
    w.screenshot = options.screenshot;
    w.frames = options.frames;
    w.benchFrames = options.benchFrames;
    return window->runWindow(world, w);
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
  std::error_code ec;
  std::ifstream in;
  // A folder opens as a stream too, and reads as an empty script.
  if (fs::is_regular_file(options.scenario, ec)) in.open(options.scenario);
  if (!in.is_open() || !in) {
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
      BeginSession();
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
      const desktop::WindowApi* window = st_window_api();
      if (!window || window->runWindow(*world, shot) != desktop::kWindowOk) ++r.failures;
    }
#endif
    online.reset();
  }
  engine::Web::Shutdown();
  for (auto& m : r.messages) std::cerr << "FAILED " << m << "\n";
  std::cout << options.scenario.filename().string() << ": " << r.passed << " passed, " << r.failures
            << " failed\n";
  return r.failures == 0 && r.expectations > 0 ? 0 : 1;
}

}  // namespace app
