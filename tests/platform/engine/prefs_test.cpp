/*
 * Checks Prefs against real SQLite files: what a value reads as in memory, what reaches the file
 * at a flush or close, and what happens when the file is damaged, locked or out of reach. Prefs is
 * global, so each test opens a store itself or through the fixture and goes back to memory or
 * closes it before the next. RawDb opens the same file as a second connection, to edit rows, hold
 * locks or look at what was really written. Damaged files must be set aside and replaced, while
 * unreachable ones must stay untouched.
 */
#include "platform/engine/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <set>

#include "platform/engine/log.h"
#include "platform/engine/prefs_test_support.h"
#include "platform/engine/sqlite_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::RawDb;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A store file in a folder that does not exist yet, so every open also creates it.
class PrefsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = dir_.path() / "saves" / "profile" / "prefs.db";
    ASSERT_TRUE(Prefs::OpenFile(file_));
  }
  // Runs before dir_ is destroyed, so the store no longer has a file open in that folder.
  void TearDown() override { Prefs::UseMemory(); }
  // Closing writes what is pending and drops what is in memory, so reads after this come from the
  // file.
  void Reopen() {
    Prefs::Close();
    ASSERT_TRUE(Prefs::OpenFile(file_));
  }

  TempDir dir_;
  fs::path file_;
};

// Any NaN equals any other NaN, whatever its bits. All other values must match bit for bit, so 0
// and -0 differ although == calls them equal.
bool SameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST_F(PrefsFileTest, TypeRulesHoldInMemoryAndAfterReopen) {
  struct Case {
    const char* what;
    std::string key;
    std::function<void(const std::string&)> write;
    // Only the field of the type that the key finally holds is filled. Reads as the two other
    // types must give the caller's default, with no conversion between int, float and string.
    std::optional<int> i;
    std::optional<float> f;
    std::optional<std::string> s;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The explicit length keeps the bytes behind the embedded nul, where a plain C string would end
  // after three. The 12 takes the eleven written bytes and the literal's closing nul.
  const std::string bytes("nul\0 and \xc3\xbc", 12);
  const Case cases[] = {
      {"int", "laps", [](auto& k) { Prefs::SetInt(k, 42); }, 42, {}, {}},
      {"int min", "min", [](auto& k) { Prefs::SetInt(k, INT_MIN); }, INT_MIN, {}, {}},
      {"int max", "max", [](auto& k) { Prefs::SetInt(k, INT_MAX); }, INT_MAX, {}, {}},
      {"float", "grip", [](auto& k) { Prefs::SetFloat(k, 1.25f); }, {}, 1.25f, {}},
      {"-0 replaces 0", "zero", [](auto& k) { Prefs::SetFloat(k, 0.f); Prefs::SetFloat(k, -0.f); }, {}, -0.f, {}},
      {"infinity", "inf", [&](auto& k) { Prefs::SetFloat(k, inf); }, {}, inf, {}},
      {"nan", "nan", [&](auto& k) { Prefs::SetFloat(k, nan); }, {}, nan, {}},
      {"string", "driver", [](auto& k) { Prefs::SetString(k, "Ayrton"); }, {}, {}, "Ayrton"},
      {"empty string under empty key", "", [](auto& k) { Prefs::SetString(k, ""); }, {}, {}, ""},
      {"string with nul and utf-8", "bytes", [&](auto& k) { Prefs::SetString(k, bytes); }, {}, {}, bytes},
      {"string replaces int", "s-over-i", [](auto& k) { Prefs::SetInt(k, 5); Prefs::SetString(k, "five"); }, {}, {},
       "five"},
      {"float replaces string", "f-over-s", [](auto& k) { Prefs::SetString(k, "x"); Prefs::SetFloat(k, 2.5f); }, {},
       2.5f, {}},
      {"int replaces float", "i-over-f", [](auto& k) { Prefs::SetFloat(k, 2.5f); Prefs::SetInt(k, -3); }, -3, {}, {}},
  };
  auto check = [&](const char* when) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + when);
      EXPECT_TRUE(Prefs::HasKey(c.key));
      // The defaults -7, -7.5 and "none" are stored by no case, so a fallback cannot be mistaken
      // for a real value.
      EXPECT_EQ(Prefs::GetInt(c.key, -7), c.i.value_or(-7));
      const float f = Prefs::GetFloat(c.key, -7.5f);
      EXPECT_TRUE(SameFloat(f, c.f.value_or(-7.5f))) << f;
      EXPECT_EQ(Prefs::GetString(c.key, "none"), c.s.value_or("none"));
    }
  };
  // All keys are written before the first check, so a write that disturbed another key would show
  // as well.
  for (const Case& c : cases) c.write(c.key);
  check("in memory");
  Reopen();
  check("after reopen");
  EXPECT_FALSE(Prefs::HasKey("never-set"));
  EXPECT_EQ(Prefs::GetString("never-set", "def"), "def");
}

// Rows edited by another tool read sensibly, and a table a newer version may add is no damage.
TEST_F(PrefsFileTest, EditedRowsReadSensiblyAndAnExtraTableIsKept) {
  struct Case {
    const char* key;
    const char* ival;  // written into the int row's value column by hand
    int reads;
  };
  // Fractions are cut toward zero: 1.5 reads as 1 and -2.75 as -2, where rounding down would give
  // -3. A value beyond the int range stops at its end, so 3000000000.5 reads as INT_MAX.
  const Case cases[] = {{"Currency", "1.5", 1}, {"Gold", "-2.75", -2}, {"Key", "3000000000.5", INT_MAX}, {"Plain", "7", 7}};
  // The rows must exist as ints first, because the edit below is an UPDATE and would silently
  // match nothing.
  for (const Case& c : cases) Prefs::SetInt(c.key, 0);
  Prefs::SetString("Username", "Tess");
  Prefs::Close();
  {
    // The block closes this connection before Prefs opens the file again.
    RawDb db(file_);
    for (const Case& c : cases) db.Exec(std::string("UPDATE prefs SET ival = ") + c.ival + " WHERE key = '" + c.key + "'");
    db.Exec("CREATE TABLE garage_v2(car TEXT PRIMARY KEY, data BLOB); INSERT INTO garage_v2 VALUES('Car_A', x'01');");
  }
  LogCapture log;
  ASSERT_TRUE(Prefs::OpenFile(file_));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Prefs::GetInt(c.key, -99), c.reads);
  }
  EXPECT_TRUE(log.Contains("'Currency' is stored as 1.5", LogLevel::Warning));
  EXPECT_EQ(Prefs::GetString("Username"), "Tess");
  for (const auto& e : fs::directory_iterator(file_.parent_path()))
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
  // A write and a reopen follow, so the extra table has to survive normal use and not only the
  // first open.
  Prefs::SetInt("after", 1);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("after"), 1);
  Prefs::Close();
  RawDb db(file_);
  EXPECT_EQ(db.Text("SELECT count(*) FROM garage_v2"), "1");
}

TEST_F(PrefsFileTest, DeletesReachTheFile) {
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  Prefs::SetString("c", "three");
  // Puts the keys into the file first. Otherwise the delete would only cancel a pending write and
  // never have to remove a stored row.
  Prefs::Flush();
  Prefs::DeleteKey("a");
  Prefs::DeleteKey("never-set");
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(Prefs::GetInt("a", 9), 9);
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(Prefs::GetInt("b"), 2);

  // Keys set in the same frame as DeleteAll survive it.
  Prefs::DeleteAll();
  Prefs::SetInt("after", 3);
  EXPECT_FALSE(Prefs::HasKey("b"));
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_FALSE(Prefs::HasKey("c"));
  EXPECT_EQ(Prefs::GetInt("after"), 3);

  // Deleted and set again within one frame: the new value wins.
  Prefs::DeleteKey("after");
  Prefs::SetInt("after", 4);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("after"), 4);
}

TEST_F(PrefsFileTest, UseMemoryWritesPendingChangesThenLeavesTheFileAlone) {
  Prefs::SetInt("kept", 1);
  Prefs::UseMemory();
  EXPECT_FALSE(Prefs::HasKey("kept"));
  Prefs::SetInt("memory-only", 2);
  // Flushing in memory mode must neither lose the value nor write it to the file that was open
  // before.
  Prefs::Flush();
  EXPECT_EQ(Prefs::GetInt("memory-only"), 2);
  ASSERT_TRUE(Prefs::OpenFile(file_));
  EXPECT_EQ(Prefs::GetInt("kept"), 1);
  EXPECT_FALSE(Prefs::HasKey("memory-only"));
}

TEST_F(PrefsFileTest, KilledProcessKeepsWhatItFlushed) {
  Prefs::UseMemory();  // a connection must not cross fork()
  // Empties the stdio buffers so that the child does not inherit output it could print a second
  // time.
  std::fflush(nullptr);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  // The child uses exit codes instead of test assertions and leaves through _exit, so it never
  // runs the parent's remaining tests or its cleanup.
  if (pid == 0) {
    if (!Prefs::OpenFile(file_)) _exit(2);
    Prefs::SetInt("flushed", 1);
    Prefs::SetString("car", "rx7");
    Prefs::Flush();
    // These two come after the flush, so they must be lost: the parent expects 1 for "flushed" and
    // no "unflushed" key.
    Prefs::SetInt("flushed", 2);
    Prefs::SetInt("unflushed", 3);
    // SIGKILL cannot be caught, so no destructor, exit handler or closing flush gets to run. The
    // _exit(3) below is reached only if raising it fails.
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  // SQLite normally deletes the journal when the last connection closes cleanly, so its presence
  // shows that the kill came first.
  EXPECT_TRUE(fs::exists(file_.string() + "-wal"));  // really killed before any close
  ASSERT_TRUE(Prefs::OpenFile(file_));
  EXPECT_EQ(Prefs::GetInt("flushed"), 1);
  EXPECT_EQ(Prefs::GetString("car"), "rx7");
  EXPECT_FALSE(Prefs::HasKey("unflushed"));
}

TEST_F(PrefsFileTest, OneTransactionPerFlush) {
  // Counts are taken relative to this value, so commits made while opening the store do not
  // matter.
  const std::uint64_t start = Prefs::CommitCount();
  for (int i = 0; i < 20; ++i) Prefs::SetInt("k" + std::to_string(i), i);
  Prefs::Flush();
  EXPECT_EQ(Prefs::CommitCount(), start + 1);

  // One frame: eighteen changes, a new key and two deletes.
  for (int i = 2; i < 20; ++i) Prefs::SetInt("k" + std::to_string(i), i + 100);
  Prefs::SetString("name", "x");
  Prefs::DeleteKey("k0");
  Prefs::DeleteKey("k1");
  Prefs::Flush();
  EXPECT_EQ(Prefs::CommitCount(), start + 2);

  // Nothing changed, or the same values written again: no transaction at all.
  Prefs::Flush();
  for (int i = 2; i < 20; ++i) Prefs::SetInt("k" + std::to_string(i), i + 100);
  Prefs::Flush();
  EXPECT_EQ(Prefs::CommitCount(), start + 2);

  // Changed and changed back within a frame, a key set and deleted before it reached the file, a deleted key
  // set again to its stored value: the file already holds the frame's outcome.
  Prefs::SetInt("k2", 7);
  Prefs::SetInt("k2", 102);
  Prefs::SetString("name", "y");
  // The key passes through another type on its way back to "x". Only the final type and value
  // count against what is stored.
  Prefs::SetInt("name", 1);
  Prefs::SetString("name", "x");
  Prefs::SetFloat("passing", 1.f);
  Prefs::DeleteKey("passing");
  Prefs::DeleteKey("k3");
  Prefs::SetInt("k3", 103);
  Prefs::Flush();
  EXPECT_EQ(Prefs::CommitCount(), start + 2);

  // Float sameness is by bits: -0 over a stored 0 is a change.
  Prefs::SetFloat("zero", 0.f);
  Prefs::Flush();
  Prefs::SetFloat("zero", 1.f);
  Prefs::SetFloat("zero", -0.f);
  Prefs::Flush();
  // Two commits: one for storing 0, one for replacing it with -0. The 1 in between is never
  // written, and a comparison with == would have skipped the second commit.
  EXPECT_EQ(Prefs::CommitCount(), start + 4);

  Reopen();
  EXPECT_TRUE(std::signbit(Prefs::GetFloat("zero", 1.f)));
  EXPECT_FALSE(Prefs::HasKey("passing"));
  EXPECT_EQ(Prefs::GetInt("k3"), 103);
  EXPECT_FALSE(Prefs::HasKey("k0"));
  EXPECT_EQ(Prefs::GetInt("k5"), 105);
  EXPECT_EQ(Prefs::GetString("name"), "x");
}

TEST_F(PrefsFileTest, FailedFlushKeepsChangesForTheNextOne) {
  Prefs::SetInt("before", 1);
  Prefs::Flush();
  RawDb other(file_);
  // The write lock is taken at once, so Prefs can still read the file but its flush fails.
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another writer holds the lock

  LogCapture log;
  Prefs::SetInt("during", 2);
  Prefs::DeleteKey("before");
  Prefs::Flush();
  // The second flush fails for the same reason, but must not log the error again.
  Prefs::Flush();
  int errors = 0;
  for (const LogLine& l : log.lines())
    errors += l.level == LogLevel::Error && l.text.find(file_.string()) != std::string::npos;
  // Only errors that name the file are counted, so unrelated log lines cannot change the result.
  EXPECT_EQ(errors, 1);  // not once per frame
  EXPECT_EQ(Prefs::GetInt("during"), 2);

  ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
  // Nothing is set again before this flush, so both the pending value and the pending delete must
  // have outlived the two failures.
  Prefs::Flush();
  EXPECT_EQ(other.Text("SELECT ival FROM prefs WHERE key = 'during'"), "2");
  EXPECT_EQ(other.Text("SELECT count(*) FROM prefs WHERE key = 'before'"), "0");
  EXPECT_TRUE(log.Contains("again", LogLevel::Info));
}

// Main files set aside so far (their journals, if any, carry the same name plus -wal / -shm).
std::set<fs::path> Asides(const fs::path& dir) {
  std::set<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    const bool journal = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.find(".corrupt-") != std::string::npos && !journal) out.insert(e.path());
  }
  return out;
}

TEST(PrefsDamagedFileTest, IsMovedAsideIntactAndReplacedByAFreshStore) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const fs::path& p) {
         std::string junk;
         for (int i = 0; i < 300; ++i) junk += "not a database ";
         WriteBytes(p, junk);
       }},
      {"another program's database",
       [](const fs::path& p) {
         RawDb db(p);
         db.Exec("CREATE TABLE saves(id INTEGER PRIMARY KEY, data BLOB); INSERT INTO saves VALUES(1, x'00ff');");
       }},
      {"prefs table of another shape",
       [](const fs::path& p) {
         RawDb db(p);
         // The table has the expected name but no ival column, so a check for the name alone would
         // accept it.
         db.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES('laps', '3');");
       }},
      {"damaged page",
       [](const fs::path& p) {
         Prefs::OpenFile(p);
         // About 60,000 bytes of values, enough to spread the table well beyond the three blocks
         // that the damage needs.
         for (int i = 0; i < 300; ++i) Prefs::SetString("k" + std::to_string(i), std::string(200, 'v'));
         Prefs::Close();
         std::string bytes = ReadBytes(p);
         ASSERT_GT(bytes.size(), 3u * 4096);
         // Overwrites bytes 4096 to 12287 and leaves the first 4096 with the SQLite header intact.
         // The file still looks like a database at its start, so the damage shows only further in.
         std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\x5a');
         WriteBytes(p, bytes);
       }},
  };
  TempDir dir;
  const fs::path file = dir.path() / "prefs.db";
  // All cases share one path within the same second, so each aside name must still be new.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lets go of any store still open on this path before the file is removed.
    Prefs::UseMemory();
    fs::remove(file);
    c.make(file);
    // Read before the open, so that the file set aside can be compared byte for byte with what was
    // there.
    const std::string original = ReadBytes(file);
    const auto before = Asides(dir.path());

    LogCapture log;
    ASSERT_TRUE(Prefs::OpenFile(file));
    auto after = Asides(dir.path());
    // Exactly one more: a reused name would overwrite an earlier aside and leave the count
    // unchanged.
    ASSERT_EQ(after.size(), before.size() + 1);
    fs::path aside;
    for (const auto& p : after)
      if (!before.count(p)) aside = p;
    EXPECT_EQ(ReadBytes(aside), original);
    bool named = false;
    for (const LogLine& l : log.lines())
      named |= l.level == LogLevel::Error && l.text.find("'" + file.string() + "'") != std::string::npos &&
               l.text.find(aside.string()) != std::string::npos;
    EXPECT_TRUE(named) << "no error names both paths";

    // These keys were in two of the damaged files. The fresh store must start empty rather than
    // take over what could still be read.
    EXPECT_FALSE(Prefs::HasKey("k0"));
    EXPECT_FALSE(Prefs::HasKey("laps"));
    Prefs::SetInt("fresh", 7);
    Prefs::Close();
    ASSERT_TRUE(Prefs::OpenFile(file));
    EXPECT_EQ(Prefs::GetInt("fresh"), 7);
    // Opening the fresh store a second time must not set it aside as well.
    EXPECT_EQ(Asides(dir.path()), after);
    Prefs::Close();
  }
}

TEST(PrefsDamagedFileTest, FileLockedByAnotherProgramIsLeftAlone) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.db";
  ASSERT_TRUE(Prefs::OpenFile(file));
  Prefs::SetInt("coins", 10);
  Prefs::Close();
  {
    RawDb other(file);
    // Exclusive mode keeps even readers out, so Prefs cannot look into the file at all. That must
    // count as busy and not as damaged.
    ASSERT_EQ(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"), SQLITE_OK);
    LogCapture log;
    EXPECT_FALSE(Prefs::OpenFile(file));
    EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error));
    EXPECT_TRUE(Asides(dir.path()).empty());
    Prefs::SetInt("coins", 99);  // runs in memory meanwhile
    EXPECT_EQ(Prefs::GetInt("coins"), 99);
    // Closing the fallback session must not write its 99 to the file, which still holds 10 when it
    // is opened again below.
    Prefs::Close();
  }
  ASSERT_TRUE(Prefs::OpenFile(file));
  EXPECT_EQ(Prefs::GetInt("coins"), 10);
  Prefs::UseMemory();
}

TEST(PrefsOpenTest, PathThatCannotHoldAStoreRunsInMemory) {
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path& dir)> make;
  };
  const Case cases[] = {
      {"parent is a file",
       [](const fs::path& dir) {
         WriteBytes(dir / "blocker", "x");
         // The parent of the path is a regular file, so neither the folder nor the store can be
         // created.
         return dir / "blocker" / "prefs.db";
       }},
      {"path is a folder",
       [](const fs::path& dir) {
         // The folder is not empty, so it cannot simply be deleted to make room for the file.
         fs::create_directories(dir / "prefs.db" / "inner");
         return dir / "prefs.db";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path file = c.make(dir.path());
    LogCapture log;
    EXPECT_FALSE(Prefs::OpenFile(file));
    EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error));
    Prefs::SetInt("x", 5);
    Prefs::Flush();
    EXPECT_EQ(Prefs::GetInt("x"), 5);
    // The flush keeps the value readable but counts no commit, since there is no database behind
    // it.
    EXPECT_EQ(Prefs::CommitCount(), 0u);
    EXPECT_TRUE(Asides(dir.path()).empty());
    Prefs::UseMemory();
  }
  // Switching to memory starts empty, so values from the failed sessions do not carry over.
  EXPECT_FALSE(Prefs::HasKey("x"));
}

// A save that cannot be opened or written is not a damaged save: it stays byte for byte as it was, what can be
// read of it is shown, and nothing is written all session.
TEST(PrefsUnreachableFileTest, IsLeftUntouchedShownWhenReadableAndNeverWritten) {
  struct Case {
    const char* what;
    // Unix permission bits in octal: 0444 lets everyone read and nobody write, and 0555 on the
    // folder stops new files such as a journal from being created in it.
    mode_t fileMode, dirMode;
    int shownCash;  // what the session reads: the saved 5000, or nothing when the file cannot be read at all
  };
  const Case cases[] = {
      {"file without permissions", 0000, 0755, 0},
      {"read-only file", 0444, 0755, 5000},
      {"read-only folder", 0644, 0555, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path save = dir.path() / "save";
    const fs::path file = save / "prefs.db";
    ASSERT_TRUE(Prefs::OpenFile(file));
    Prefs::SetInt("Currency", 5000);
    Prefs::Close();
    const std::string original = ReadBytes(file);
    // Permission bits do not bind root, hence the helper. The findings come back as one string and
    // are compared in the parent, so a failure shows all of them at once.
    const std::string seen = test::InChildBoundByPermissions(dir.path(), [&] {
      fs::permissions(file, static_cast<fs::perms>(c.fileMode));
      fs::permissions(save, static_cast<fs::perms>(c.dirMode));
      LogCapture log;
      const bool opened = Prefs::OpenFile(file);
      // Taken while the session is still open, and before anything is set, so the problem must be
      // known from the open alone.
      const std::string problem = Prefs::WriteProblem();
      const int cash = Prefs::GetInt("Currency");
      Prefs::SetInt("Currency", 0);  // spent in a session that cannot be saved
      Prefs::Save();
      Prefs::Close();
      // The permissions are restored so that the parent can read the file and open it again.
      fs::permissions(save, fs::perms::owner_all);
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
      return fmt::format("opened={} cash={} problem names file={} logged={}", opened, cash,
                         problem.find(file.string()) != std::string::npos, log.Contains(file.string(), LogLevel::Error));
    });
    // Opening reports false even when the cash can be shown, so a caller cannot take a readable
    // save for a writable one.
    EXPECT_EQ(seen, fmt::format("opened=false cash={} problem names file=true logged=true", c.shownCash));
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_TRUE(Asides(save).empty());
    ASSERT_TRUE(Prefs::OpenFile(file));
    EXPECT_EQ(Prefs::GetInt("Currency"), 5000);
    // The problem belongs to one session: a later open that succeeds clears it.
    EXPECT_EQ(Prefs::WriteProblem(), "");
    Prefs::UseMemory();
  }
}

TEST(PrefsUnreachableFileTest, JournalThatCannotBeOpenedLeavesTheSaveAlone) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.db";
  ASSERT_TRUE(Prefs::OpenFile(file));
  Prefs::SetInt("Currency", 5000);
  Prefs::Close();
  const std::string original = ReadBytes(file);
  fs::create_directory(file.string() + "-wal");  // an I/O error on the journal, whoever runs the test
  LogCapture log;
  EXPECT_FALSE(Prefs::OpenFile(file));
  EXPECT_NE(Prefs::WriteProblem(), "");
  EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error));
  Prefs::SetInt("Currency", 1);
  Prefs::Close();
  // The set value of 1 must not arrive even at Close, although the main file itself was writable
  // all along.
  EXPECT_EQ(ReadBytes(file), original);
  EXPECT_TRUE(Asides(dir.path()).empty());
  // With the obstacle gone the same file opens normally, so the failed session left nothing behind
  // that blocks it.
  fs::remove(file.string() + "-wal");
  ASSERT_TRUE(Prefs::OpenFile(file));
  EXPECT_EQ(Prefs::GetInt("Currency"), 5000);
  Prefs::UseMemory();
}

TEST(PrefsUnreachableFileTest, OnlyDamageCodesCountAsDamage) {
  // SQLite's extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
  // and 267 & 255 = 11, which is SQLITE_CORRUPT. Both forms must count as damage.
  for (int rc : {SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_CORRUPT_VTAB, SQLITE_CORRUPT_SEQUENCE})
    EXPECT_TRUE(SqliteStore::IsDamage(rc)) << sqlite3_errstr(rc);
  // A wrong yes here would be costly: a full disk or a busy lock would get a healthy save moved
  // aside and replaced by an empty one.
  for (int rc : {SQLITE_CANTOPEN, SQLITE_PERM, SQLITE_READONLY, SQLITE_IOERR, SQLITE_IOERR_READ, SQLITE_BUSY,
                 SQLITE_LOCKED, SQLITE_NOMEM, SQLITE_FULL, SQLITE_AUTH, SQLITE_READONLY_DIRECTORY})
    EXPECT_FALSE(SqliteStore::IsDamage(rc)) << sqlite3_errstr(rc);
}

}  // namespace
}  // namespace engine
