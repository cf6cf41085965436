/*
 * Starts the game headless inside the test process on throwaway save folders, then checks the exit
 * code, the log and what was left on disk. Headless builds the options, RunHeadless plays the run,
 * and settings.json and prefs.sqlite are read back afterwards. The open preferences, the guard
 * key, the vehicle settings and the quality level are shared by the whole process, so a test that
 * opens a save by hand closes it before the next run and ends on memory preferences. The session
 * tests also call BeginSession directly, and the command line tests check which values are refused
 * before or at the start.
 */
#include "app/runner.h"

#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/prefs_test_support.h"
#include "platform/engine/render/application.h"
#include "platform/engine/save_lock.h"
#include "platform/vehicle/vdx_settings.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::test::RawDb;
using engine::test::ReadBytes;
using engine::test::TempDir;
using engine::test::WriteBytes;

Options Headless(const fs::path& dir) {
  Options o;
  o.headless = true;
  o.dataDir = dir;
  o.frames = 1;
  o.seed = 1;
  return o;
}

// Uses lstat, so a link is reported as itself and not as its target. The mask drops the file type
// bits: a regular file's 0100600 becomes 0600. A missing file gives 0, which fails a comparison
// with 0600.
mode_t ModeOf(const fs::path& p) {
  struct stat st{};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The first holder lives in this same process, so the lock has to refuse a second taker even
// there, not just one from another process.
TEST(RunnerSaveTest, SecondCopyOnOneSaveExitsWithoutTouchingIt) {
  TempDir dir;
  std::unique_ptr<engine::SaveLock> first;
  std::string error;
  ASSERT_EQ(engine::SaveLock::Take(dir.path(), first, error), engine::SaveLock::Result::Taken);
  engine::LogCapture log;
  EXPECT_EQ(RunHeadless(Headless(dir.path())), kSaveInUse);
  EXPECT_TRUE(log.Contains("another copy", engine::LogLevel::Error));
  EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite"));
  EXPECT_FALSE(fs::exists(dir.path() / "settings.json"));
  // Deleting the lock file does not let a second copy in either.
  fs::remove(dir.path() / "streettuner.lock");
  EXPECT_EQ(RunHeadless(Headless(dir.path())), kSaveInUse);
  EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite"));
  // Destroying the lock object releases it. The same call now returns 0, which shows that the lock
  // alone caused the refusals above.
  first.reset();
  EXPECT_EQ(RunHeadless(Headless(dir.path())), 0);
}

TEST(RunnerSaveTest, KeyFileIsPrivateAndALostOneNeverReplacesTheSealedValues) {
  TempDir dir;
  const fs::path key = dir.path() / "settings.json";
  ASSERT_EQ(RunHeadless(Headless(dir.path())), 0);
  EXPECT_EQ(ModeOf(key), 0600u);
  EXPECT_FALSE(fs::exists(dir.path() / "settings.json.new"));
  const std::string keyText = ReadBytes(key);
  std::string read;
  ASSERT_EQ(ReadSettings(dir.path(), read), SettingsRead::Ok);
  ASSERT_EQ(RunHeadless(Headless(dir.path())), 0);
  EXPECT_EQ(ReadBytes(key), keyText);  // read, never rewritten

  // Progress sealed under the key, then the key file lost.
  ASSERT_TRUE(engine::Prefs::OpenFile(dir.path() / "prefs.sqlite"));
  // The key has to be in place before the write, because SetInt seals the value under it.
  engine::GuardedPrefs::SetKey(read);
  engine::GuardedPrefs::SetInt("CareerLevelID", 9);
  engine::Prefs::Close();
  // Joins the selected rows in key order into one string, so an added, lost or resealed value
  // shows in a single comparison. The database is opened anew on each call and so reads what the
  // last run left.
  const auto sealed = [&] {
    RawDb db(dir.path() / "prefs.sqlite");
    return db.Text("SELECT group_concat(key || '=' || sval, ';') FROM (SELECT * FROM prefs WHERE type = 3 ORDER BY key)");
  };
  const std::string before = sealed();
  // Without this check, two empty results would compare equal below and prove nothing.
  ASSERT_NE(before.find("CareerLevelID"), std::string::npos);
  fs::remove(key);
  engine::LogCapture log;
  EXPECT_EQ(RunHeadless(Headless(dir.path())), 0);
  EXPECT_TRUE(log.Contains("settings.json is missing", engine::LogLevel::Error));
  // The run goes on with exit code 0 but must not make a new key: that one could not open the
  // values sealed under the old.
  EXPECT_FALSE(fs::exists(key));
  EXPECT_EQ(sealed(), before);

  // Restored, the progress is there again.
  WriteBytes(key, keyText);
  ASSERT_TRUE(engine::Prefs::OpenFile(dir.path() / "prefs.sqlite"));
  // The run above started without the key file, so the process-wide key is set again before the
  // sealed value is read.
  engine::GuardedPrefs::SetKey(read);
  EXPECT_EQ(engine::GuardedPrefs::GetInt("CareerLevelID"), 9);
  engine::Prefs::UseMemory();
}

// A bad "ads" section is reported by its field; the key beside it is read and the game starts.
TEST(RunnerSaveTest, BadAdsSectionNamesItsFieldAndLeavesTheKeyAlone) {
  struct Case {
    const char* ads;
    const char* field;
  };
  // Both values are well-formed JSON and fail by range alone: 1e400 is past the largest double,
  // about 1.8e308, and -1 is below zero.
  const Case cases[] = {{R"({"loadDelay": 1e400})", "ads.loadDelay"}, {R"({"seed": -1})", "ads.seed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ads);
    TempDir dir;
    const std::string text = std::string(R"({"guardKey": "0123abcd", "ads": )") + c.ads + "}";
    WriteBytes(dir.path() / "settings.json", text);
    engine::LogCapture log;
    std::string key;
    EXPECT_EQ(ReadSettings(dir.path(), key), SettingsRead::Ok);
    EXPECT_EQ(key, "0123abcd");
    EXPECT_EQ(RunHeadless(Headless(dir.path())), 0);
    EXPECT_TRUE(log.Contains(c.field, engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("guardKey", engine::LogLevel::Error));
    // A refused section stays as the player wrote it; the start does not rewrite the file.
    EXPECT_EQ(ReadBytes(dir.path() / "settings.json"), text);
  }
}

TEST(RunnerSaveTest, StartWithNothingNewLeavesTheSaveUntouched) {
  TempDir dir;
  const fs::path save = dir.path() / "prefs.sqlite";
  Options first = Headless(dir.path());
  first.frames = 180;  // every menu default seeded
  ASSERT_EQ(RunHeadless(first), 0);
  // An old stamp, so any write shows however coarse the clock of the file system.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  fs::last_write_time(save, old);
  const std::string bytes = ReadBytes(save);
  // One frame covers the start alone; 180 frames give the menu time to seed its defaults again,
  // which must not write when they are already stored.
  for (const int frames : {1, 180}) {
    SCOPED_TRACE(frames);
    Options o = Headless(dir.path());
    o.frames = frames;
    ASSERT_EQ(RunHeadless(o), 0);
    EXPECT_EQ(fs::last_write_time(save), old);
    EXPECT_EQ(ReadBytes(save), bytes);
    // SQLite may keep fresh writes in this side file, where comparing the main file alone would
    // miss them.
    EXPECT_FALSE(fs::exists(save.string() + "-wal"));
  }
}

// A game closed in the online lobby, or after a drag race in the same process, starts like a new one.
TEST(RunnerSessionTest, EveryStartIsOfflineOnTheVehiclePackagesOwnSettings) {
  TempDir dir;
  ASSERT_EQ(RunHeadless(Headless(dir.path())), 0);
  ASSERT_TRUE(engine::Prefs::OpenFile(dir.path() / "prefs.sqlite"));
  engine::Prefs::SetInt("Multiplayer", 1);
  engine::Prefs::Close();
  // A reference to the one shared instance, so what a run resets is visible here without fetching
  // it again.
  auto& vdx = vehicle::VDX_Settings::Instance();
  vdx.useAutomaticGear = false;  // as a drag race leaves them
  vdx.controllerType = 2;

  Options o = Headless(dir.path());
  o.scene = "HighwaySunny";
  o.frames = 2;
  ASSERT_EQ(RunHeadless(o), 0);
  EXPECT_TRUE(vdx.useAutomaticGear);
  ASSERT_TRUE(engine::Prefs::OpenFile(dir.path() / "prefs.sqlite"));
  EXPECT_EQ(engine::Prefs::GetInt("Multiplayer"), 0);

  // A restart in the same process: the same, with no scene loaded yet.
  engine::Prefs::SetInt("Multiplayer", 1);
  vdx.useAutomaticGear = false;
  vdx.controllerType = 2;
  // Called while the save is still open, since it resets the stored Multiplayer flag as well as
  // the vehicle settings.
  BeginSession();
  EXPECT_TRUE(vdx.useAutomaticGear);
  EXPECT_EQ(vdx.controllerType, 0);
  EXPECT_EQ(engine::Prefs::GetInt("Multiplayer"), 0);
  engine::Prefs::UseMemory();
}

// The window's first frame is drawn at the stored quality, not at the engine's until the settings catch up.
TEST(RunnerSessionTest, EveryStartDrawsAtTheStoredQuality) {
  engine::Prefs::UseMemory();
  // A stored level out of range falls back to 3 and is not clamped to the nearest: -1 expects 3,
  // where clamping would give 0.
  const struct {
    const char* name;
    std::optional<int> stored;
    int level;
  } cases[] = {{"very low", 0, 0}, {"medium", 2, 2}, {"none stored", std::nullopt, 3}, {"out of range", 7, 3},
               {"negative", -1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::DeleteAll();
    if (c.stored) engine::Prefs::SetInt("Graphics", *c.stored);
    // No row expects level 1, so a start that left the level alone would fail every case.
    engine::Application::SetQualityLevel(1);  // as the last session left it
    BeginSession();
    EXPECT_EQ(engine::Application::qualityLevel(), c.level);
  }
  engine::Prefs::DeleteAll();
}

TEST(RunnerSaveTest, KeyFileIsNeverWrittenThroughALinkOrOverAnotherFile) {
  TempDir dir;
  const fs::path victim = dir.path() / "victim";
  WriteBytes(victim, "precious");
  std::string key;
  // A link planted where the file is first written is replaced, not followed.
  fs::create_symlink(victim, dir.path() / "settings.json.new");
  ASSERT_TRUE(CreateSettings(dir.path(), key));
  EXPECT_EQ(ReadBytes(victim), "precious");
  // Had the link itself been moved into place, the victim would be intact and the key file still a
  // link, so this is checked apart.
  EXPECT_FALSE(fs::is_symlink(dir.path() / "settings.json"));
  // An existing key file (or a link in its place) is never replaced.
  const std::string first = ReadBytes(dir.path() / "settings.json");
  std::string again;
  EXPECT_FALSE(CreateSettings(dir.path(), again));
  EXPECT_EQ(ReadBytes(dir.path() / "settings.json"), first);
  fs::remove(dir.path() / "settings.json");
  fs::create_symlink(victim, dir.path() / "settings.json");
  EXPECT_FALSE(CreateSettings(dir.path(), again));
  EXPECT_EQ(ReadBytes(victim), "precious");
}

// argv as the program gets it.
std::optional<int> Parse(std::vector<const char*> args, Options& o) {
  // The parser expects the program's name first. An empty result means the game should start; a
  // value is the exit code to leave with.
  args.insert(args.begin(), "streettuner");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), o);
}

TEST(CommandLineTest, ValuesThatDoNotFitAreErrors) {
  TempDir dir;
  // The list below keeps a bare pointer into this string, so it must outlive the list.
  const std::string folder = dir.path().string();
  // 4294967296 is 2 to the 32nd: cut to 32 bits it would become 0 and pass as a valid number.
  const std::vector<std::vector<const char*>> bad = {
      {"--frames", "-5"},          {"--frames", "4294967296"},   {"--frames", "ten"},
      {"--seed", "4294967296"},    {"--bench-frames", "0"},      {"--window", "99999x1"},
      {"--scenario", folder.c_str()}, {"--scenario", "/no/such/file.scn"}, {"--assets", "/no/such/folder"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(std::string(args[0]) + " " + args[1]);
    Options o;
    const auto exit = Parse(args, o);
    ASSERT_TRUE(exit.has_value());
    EXPECT_NE(*exit, 0);
  }
  Options o;
  // Zero frames are accepted here, although zero bench frames are refused above.
  EXPECT_FALSE(Parse({"--headless", "--frames", "0", "--scene", "city", "--seed", "7"}, o).has_value());
  EXPECT_EQ(o.frames, 0);
  EXPECT_EQ(o.scene, "city");
  EXPECT_EQ(o.seed, 7u);
}

TEST(CommandLineTest, SceneIndexPastTheIntRangeIsNoSceneAndAFolderIsNoScenario) {
  TempDir dir;
  // Cut to 32 bits, 4294967297 would open scene 1 and 4294967296 scene 0; the last value does not
  // fit 64 bits either.
  for (const char* scene : {"4294967297", "4294967296", "-1", "99999999999999999999"}) {
    SCOPED_TRACE(scene);
    Options o = Headless(dir.path());
    o.scene = scene;
    engine::LogCapture log;
    EXPECT_EQ(RunHeadless(o), 2);
    EXPECT_TRUE(log.Contains("no scene", engine::LogLevel::Error));
  }
  Options o;
  o.scenario = dir.path();
  // Called directly, without the command line's own refusal of such paths, so the runner has to
  // turn them down itself.
  EXPECT_EQ(RunScenario(o), 2);
  o.scenario = dir.path() / "missing.scn";
  EXPECT_EQ(RunScenario(o), 2);
}

}  // namespace
}  // namespace app
