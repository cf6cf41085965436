/*
 * Checks GuardedPrefs, which keeps sealed values in the same store as the plain Prefs entries,
 * against a real database file. Tests write through GuardedPrefs or Prefs, then flush, close or
 * reopen the store so that later reads depend on what reached the disk. Some close it and edit
 * rows through RawDb or scan the raw bytes before opening it again. The key and the open store are
 * shared static state, so the order of SetKey, OpenFile and Close matters throughout.
 */
#include "platform/engine/guarded_prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::RawDb;
using test::ReadBytes;
using test::TempDir;

const char* const kSecret = "test-secret-7f3a91";

class GuardedPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GuardedPrefs::SetKey(kSecret);
    file_ = dir_.path() / "prefs.db";
    ASSERT_TRUE(Prefs::OpenFile(file_));
  }
  // Leaves the file before dir_ is destroyed, as fixture members outlive TearDown. The key is not
  // reset here; the next SetUp sets it again.
  void TearDown() override { Prefs::UseMemory(); }
  // Drops what is held in memory, so the reads that follow come from the file. The key stays as
  // the test last set it.
  void Reopen() {
    Prefs::Close();
    ASSERT_TRUE(Prefs::OpenFile(file_));
  }
  // Everything the store has on disk, journal included.
  std::string FileBytes() const { return ReadBytes(file_) + ReadBytes(file_.string() + "-wal"); }

  TempDir dir_;
  fs::path file_;
};

// Counts lines of exactly this level that contain the needle. Each comparison result is added as 0
// or 1, so a line with the needle twice still counts once.
int CountLines(const LogCapture& log, LogLevel level, const std::string& needle) {
  int n = 0;
  for (const LogLine& l : log.lines()) n += l.level == level && l.text.find(needle) != std::string::npos;
  return n;
}

TEST_F(GuardedPrefsTest, RoundTripsBesidePlainKeysInOneFlush) {
  GuardedPrefs::SetInt("coins", 123456789);
  GuardedPrefs::SetInt("debt", -5);
  GuardedPrefs::SetString("plate", "ZX-77");
  GuardedPrefs::SetString("empty", "");
  Prefs::SetInt("volume", 8);
  // Taken after the sets, so the + 1 below is the work of Flush alone: guarded and plain entries
  // go out in one commit.
  const std::uint64_t commits = Prefs::CommitCount();
  Prefs::Flush();
  EXPECT_EQ(Prefs::CommitCount(), commits + 1);

  // The first pass reads the live store and ends in Reopen, so the second pass runs the same
  // checks on values loaded from disk.
  for (const char* when : {"in memory", "after reopen"}) {
    SCOPED_TRACE(when);
    EXPECT_EQ(GuardedPrefs::GetInt("coins"), 123456789);
    EXPECT_EQ(GuardedPrefs::GetInt("debt"), -5);
    EXPECT_EQ(GuardedPrefs::GetString("plate"), "ZX-77");
    // The "def" fallback tells a stored empty string apart from a missing entry.
    EXPECT_EQ(GuardedPrefs::GetString("empty", "def"), "");
    EXPECT_TRUE(GuardedPrefs::HasKey("empty"));
    EXPECT_EQ(GuardedPrefs::GetString("coins", "def"), "def");  // other type
    EXPECT_EQ(GuardedPrefs::GetInt("plate", -1), -1);
    EXPECT_FALSE(GuardedPrefs::HasKey("never-set"));
    EXPECT_FALSE(Prefs::HasKey("coins"));  // guarded entries stay out of sight of Prefs
    EXPECT_FALSE(Prefs::HasKey("plate"));
    EXPECT_EQ(Prefs::GetInt("volume"), 8);
    Reopen();
  }

  GuardedPrefs::DeleteKey("coins");
  EXPECT_FALSE(GuardedPrefs::HasKey("coins"));
  // No Flush comes first, so the delete has to reach the file through Close.
  Reopen();
  EXPECT_EQ(GuardedPrefs::GetInt("coins", -1), -1);
  EXPECT_EQ(GuardedPrefs::GetInt("debt"), -5);
}

TEST_F(GuardedPrefsTest, ValuesAreNotInTheFileAsPlainText) {
  const std::string guarded = "GUARDED-PLATE-TEXT-9931";
  const std::string control = "PLAIN-NOTE-TEXT-5512";
  GuardedPrefs::SetString("plate", guarded);
  GuardedPrefs::SetInt("coins", 987654321);
  Prefs::SetString("note", control);
  Prefs::Flush();
  for (const char* when : {"after flush", "after close"}) {
    SCOPED_TRACE(when);
    const std::string bytes = FileBytes();
    EXPECT_NE(bytes.find(control), std::string::npos);  // the scan does see stored text
    EXPECT_EQ(bytes.find(guarded), std::string::npos);
    EXPECT_EQ(bytes.find("987654321"), std::string::npos);
    // Ends the first pass, so the second scans the file as Close leaves it. FileBytes covers the
    // journal too, where flushed rows may still sit in the first pass.
    Prefs::Close();
  }
}

TEST_F(GuardedPrefsTest, EditedOrForeignEntryReadsAsAbsentAndWarnsOnce) {
  // The guarded row of a key: the only row besides the plain one whose name ends with it.
  const std::string row = "key <> 'coins' AND key LIKE '%coins'";
  // One way to spoil the sealed "coins" entry: edit runs on the closed file, and secretAfter is
  // the key in force when the store is opened again.
  struct Case {
    const char* what;
    std::function<void(RawDb&)> edit;
    const char* secretAfter;
  };
  const Case cases[] = {
      {"one character changed",
       [&](RawDb& db) {
         std::string v = db.Text("SELECT sval FROM prefs WHERE " + row);
         // Always changes the character: 'A' becomes 'B' and anything else becomes 'A'.
         v[v.size() / 2] = v[v.size() / 2] == 'A' ? 'B' : 'A';
         db.ExecWith("UPDATE prefs SET sval = ?1 WHERE " + row, v);
       },
       kSecret},
      {"copied from another key",
       [&](RawDb& db) {
         // The copied text is a valid seal under the same secret, so it can only be refused if the
         // seal is tied to its key name.
         db.ExecWith("UPDATE prefs SET sval = ?1 WHERE " + row,
                     db.Text("SELECT sval FROM prefs WHERE key <> 'gems' AND key LIKE '%gems'"));
       },
       kSecret},
      {"cut short", [&](RawDb& db) { db.Exec("UPDATE prefs SET sval = substr(sval, 1, 40) WHERE " + row); }, kSecret},
      {"plain text", [&](RawDb& db) { db.Exec("UPDATE prefs SET sval = '1000000' WHERE " + row); }, kSecret},
      {"stored as a number",
       [&](RawDb& db) { db.Exec("UPDATE prefs SET type = 1, ival = 1000000, sval = NULL WHERE " + row); }, kSecret},
      {"written under another secret", [](RawDb&) {}, "another-secret-22"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GuardedPrefs::SetKey(kSecret);
    ASSERT_TRUE(Prefs::OpenFile(file_));
    GuardedPrefs::SetInt("coins", 500);
    GuardedPrefs::SetInt("gems", 7);
    Prefs::Close();
    {
      // The inner block closes this second connection before the store opens the file again.
      RawDb db(file_);
      c.edit(db);
    }
    GuardedPrefs::SetKey(c.secretAfter);
    ASSERT_TRUE(Prefs::OpenFile(file_));

    LogCapture log;
    EXPECT_EQ(GuardedPrefs::GetInt("coins", -1), -1);
    EXPECT_FALSE(GuardedPrefs::HasKey("coins"));
    // A different fallback from the first read, so a remembered -1 would show. The three lookups
    // together may log just one warning.
    EXPECT_EQ(GuardedPrefs::GetInt("coins", -2), -2);
    EXPECT_EQ(CountLines(log, LogLevel::Warning, "'coins'"), 1);
    // Under another secret "gems" does not verify either, so its value is checked only where the
    // key stayed the same.
    if (std::string(c.secretAfter) == kSecret) {
      EXPECT_EQ(GuardedPrefs::GetInt("gems"), 7);
    }
    for (const LogLine& l : log.lines()) {
      EXPECT_EQ(l.text.find(kSecret), std::string::npos) << l.text;
      EXPECT_EQ(l.text.find(c.secretAfter), std::string::npos) << l.text;
    }

    GuardedPrefs::SetInt("coins", 9);  // writing again repairs it
    EXPECT_EQ(GuardedPrefs::GetInt("coins"), 9);
    Prefs::Close();
  }
}

TEST_F(GuardedPrefsTest, PlainKeyOfAnUnguardedSaveMovesInOnFirstRead) {
  struct Case {
    const char* what;
    std::string key;
    std::function<void()> writePlain;
    // Gives both types as text so one expected field serves them; a missing int would come back as
    // "-1".
    std::function<std::string()> readGuarded;
    std::string expected;
  };
  const Case cases[] = {
      {"int", "coins", [] { Prefs::SetInt("coins", 1500); },
       [] { return std::to_string(GuardedPrefs::GetInt("coins", -1)); }, "1500"},
      {"string", "plate", [] { Prefs::SetString("plate", "OLD-PLAIN-PLATE-42"); },
       [] { return GuardedPrefs::GetString("plate", "def"); }, "OLD-PLAIN-PLATE-42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::DeleteAll();  // a save from before anything was guarded
    c.writePlain();
    Prefs::Flush();
    EXPECT_TRUE(GuardedPrefs::HasKey(c.key));  // the plain key counts before the move
    EXPECT_EQ(c.readGuarded(), c.expected);
    // The first read removed the plain entry, so the repeated read below can only be served by the
    // guarded one.
    EXPECT_FALSE(Prefs::HasKey(c.key));
    EXPECT_TRUE(GuardedPrefs::HasKey(c.key));
    EXPECT_EQ(c.readGuarded(), c.expected);
    Reopen();
    EXPECT_EQ(c.readGuarded(), c.expected);
    EXPECT_FALSE(Prefs::HasKey(c.key));
    Prefs::Close();
    // The plate text was flushed in plain form earlier, so deleting its row is not enough: the
    // bytes must be gone from the file as well.
    EXPECT_EQ(ReadBytes(file_).find("OLD-PLAIN-PLATE-42"), std::string::npos);  // no leftover in freed space
    ASSERT_TRUE(Prefs::OpenFile(file_));
  }

  // A plain key of another type is not the value asked for: it stays where it is.
  Prefs::DeleteAll();
  // 0.75 is exact in binary, which lets the later check compare with plain equality.
  Prefs::SetFloat("grip", 0.75f);
  EXPECT_EQ(GuardedPrefs::GetInt("grip", 3), 3);
  EXPECT_EQ(GuardedPrefs::GetString("grip", "d"), "d");
  EXPECT_EQ(Prefs::GetFloat("grip"), 0.75f);

  // Setting the guarded value replaces a plain one rather than leaving it readable.
  Prefs::SetInt("xp", 5);
  GuardedPrefs::SetInt("xp", 6);
  EXPECT_FALSE(Prefs::HasKey("xp"));
  EXPECT_EQ(GuardedPrefs::GetInt("xp"), 6);
  // HasKey also counts plain keys, so a plain 5 that had merely been hidden would turn up again
  // after this delete.
  GuardedPrefs::DeleteKey("xp");
  EXPECT_FALSE(GuardedPrefs::HasKey("xp"));
}

TEST_F(GuardedPrefsTest, MigrationMovesEveryNamedKeyOnceThenPlainRowsAreIgnored) {
  const std::vector<std::string> names = {"CareerLevelID", "LevelTypeForManager", "QuickRaceLevel"};
  Prefs::SetInt("CareerLevelID", 7);
  Prefs::SetString("LevelTypeForManager", "Drag");
  Prefs::SetInt("Currency", 300);  // not a guarded name: stays plain
  EXPECT_FALSE(GuardedPrefs::HasSealedValues());
  // Counts keys moved, not names given: "QuickRaceLevel" was never set, so three names give 2.
  EXPECT_EQ(GuardedPrefs::Migrate(names), 2);
  EXPECT_EQ(GuardedPrefs::Migrate(names), 0);  // once only
  EXPECT_TRUE(GuardedPrefs::HasSealedValues());
  Reopen();
  EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID"), 7);
  EXPECT_EQ(GuardedPrefs::GetString("LevelTypeForManager"), "Drag");
  EXPECT_FALSE(Prefs::HasKey("CareerLevelID"));
  EXPECT_EQ(Prefs::GetInt("Currency"), 300);
  Prefs::Close();

  // The forge: a sealed row deleted by hand and a plain one of the same name put in its place; then the
  // migration record deleted as well. The other sealed values still show that this save was guarded.
  const std::string sealedRow = std::string(1, '\x1f') + "g:CareerLevelID";
  const std::string recordRow = std::string(1, '\x1f') + "g:" + std::string(1, '\x1f') + "migrated";
  struct Forge {
    const char* what;
    std::vector<std::string> deleted;
  };
  // The file is not restored between passes. In the second, sealedRow is already gone, and a
  // DELETE that matches nothing still returns SQLITE_OK.
  const Forge forges[] = {{"sealed row replaced", {sealedRow}}, {"migration record removed too", {sealedRow, recordRow}}};
  for (const Forge& f : forges) {
    SCOPED_TRACE(f.what);
    {
      RawDb db(file_);
      for (const std::string& row : f.deleted) ASSERT_EQ(db.ExecWith("DELETE FROM prefs WHERE key = ?1", row), SQLITE_OK);
      // Puts in a plain int of 40. OR REPLACE is needed because the second pass finds the row left
      // by the first.
      ASSERT_EQ(db.Exec("INSERT OR REPLACE INTO prefs(key, type, ival) VALUES('CareerLevelID', 1, 40)"), SQLITE_OK);
    }
    ASSERT_TRUE(Prefs::OpenFile(file_));
    EXPECT_EQ(GuardedPrefs::Migrate(names), 0);
    // Neither the planted 40 nor the lost 7 may come back; the fallback shows that the plain row
    // is ignored.
    EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID", -1), -1);
    EXPECT_FALSE(GuardedPrefs::HasKey("CareerLevelID"));
    EXPECT_EQ(GuardedPrefs::GetString("LevelTypeForManager"), "Drag");
    Prefs::Close();
  }
  ASSERT_TRUE(Prefs::OpenFile(file_));
}

TEST_F(GuardedPrefsTest, HoldRefusesWritesSoValuesSealedWithALostKeyAreKept) {
  GuardedPrefs::SetInt("CareerLevelID", 12);
  Prefs::Flush();
  // From here the stored 12 cannot be verified, so the read below gives its fallback although the
  // row is still there.
  GuardedPrefs::SetKey("a key made up after the real one was lost");
  GuardedPrefs::Hold("the key file is missing");
  LogCapture log;
  EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID", -1), -1);
  GuardedPrefs::SetInt("CareerLevelID", 0);  // what the game writes when it finds no value
  GuardedPrefs::SetInt("QuickRaceLevel", 1);
  GuardedPrefs::DeleteKey("CareerLevelID");
  // Two sets and one delete are refused, yet the reason passed to Hold is logged once.
  EXPECT_EQ(CountLines(log, LogLevel::Error, "the key file is missing"), 1);
  Reopen();
  GuardedPrefs::SetKey(kSecret);  // the key file restored
  // Had the refused calls gone through, this would read 0 after the set or -1 after the delete.
  EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID", -1), 12);
  EXPECT_FALSE(GuardedPrefs::HasKey("QuickRaceLevel"));
  GuardedPrefs::SetInt("CareerLevelID", 13);  // and writes work again
  EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID"), 13);
}

TEST_F(GuardedPrefsTest, WorksWithoutSecretAndSaysSoOnce) {
  GuardedPrefs::SetKey("");
  // Capture starts after SetKey, so the single error counted must come from the sets and gets
  // below.
  LogCapture log;
  GuardedPrefs::SetInt("coins", 5);
  GuardedPrefs::SetString("plate", "ZX");
  EXPECT_EQ(GuardedPrefs::GetInt("coins"), 5);
  EXPECT_EQ(GuardedPrefs::GetString("plate"), "ZX");
  EXPECT_EQ(CountLines(log, LogLevel::Error, "secret"), 1);
  Reopen();
  EXPECT_EQ(GuardedPrefs::GetInt("coins"), 5);
  GuardedPrefs::SetKey(kSecret);  // the empty key is still a key: values written under it do not verify
  EXPECT_EQ(GuardedPrefs::GetInt("coins", -1), -1);
}

}  // namespace
}  // namespace engine
