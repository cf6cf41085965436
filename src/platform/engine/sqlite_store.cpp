#include "platform/engine/sqlite_store.h"

#include <algorithm>
#include <cctype>
#include <bit>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/engine/saturate.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;
// Opening may wait briefly for another writer; a frame flush never does (see Prefs).
constexpr int kOpenBusyMs = 250;

const char* const kExpectedColumns[] = {"key TEXT", "type INTEGER", "ival INTEGER", "fval REAL", "sval TEXT"};

// Damaged: the file is not a store this game can use and is moved aside. OutOfReach: locked, not readable or
// writable, or failing with I/O errors; such a file may hold a good save and is never touched.
enum class Verdict { Usable, Damaged, OutOfReach };

struct Checked {
  Verdict verdict;
  std::string reason;
};


// Runs one statement, handing every row to `row`; returns SQLITE_DONE on success.
int Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row = {}) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    if (row) row(s);
  sqlite3_finalize(s);
  return rc;
}

std::string Text(sqlite3_stmt* s, int col) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

Checked Failed(sqlite3* db, int rc) {
  return {SqliteStore::IsDamage(rc) ? Verdict::Damaged : Verdict::OutOfReach, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

// Reads one row into `out`; false when the row does not hold a value this store could have written.
bool ReadRow(sqlite3_stmt* s, PrefRow& out) {
  if (sqlite3_column_type(s, 0) == SQLITE_NULL) return false;
  out.key = Text(s, 0);
  switch (sqlite3_column_int(s, 1)) {
    case kTypeInt: {
      // A fraction written by hand or by another tool ("Currency" = 1.5) counts as its whole part, held to the
      // int range, rather than as no value at all.
      if (sqlite3_column_type(s, 2) == SQLITE_FLOAT) {
        const double d = sqlite3_column_double(s, 2);
        if (!std::isfinite(d)) return false;
        out.value = SaturateInt(d);
        Log::Warning("prefs: int '{}' is stored as {}; read as {}", out.key, d, std::get<int>(out.value));
        return true;
      }
      if (sqlite3_column_type(s, 2) != SQLITE_INTEGER) return false;
      const sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
      out.value = static_cast<int>(v);
      return true;
    }
    case kTypeFloat: {
      // ival holds the exact bits; fval alone would turn -0 into 0 and NaN into NULL.
      if (sqlite3_column_type(s, 2) == SQLITE_INTEGER) {
        const sqlite3_int64 bits = sqlite3_column_int64(s, 2);
        if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return false;
        out.value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        return true;
      }
      if (sqlite3_column_type(s, 3) == SQLITE_NULL) return false;
      const double d = sqlite3_column_double(s, 3);
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
      out.value = static_cast<float>(d);
      return true;
    }
    case kTypeString:
      if (sqlite3_column_type(s, 4) == SQLITE_NULL) return false;
      out.value = Text(s, 4);
      return true;
    default:
      return false;
  }
}

// Checks an existing file without writing to it and loads its rows.
Checked CheckAndLoad(sqlite3* db, const fs::path& file, std::vector<PrefRow>& rows) {
  std::string problem;
  int rc = Query(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* s) { problem = Text(s, 0); });
  if (rc != SQLITE_DONE) return Failed(db, rc);
  if (problem != "ok") return {Verdict::Damaged, "quick_check: " + problem};

  std::vector<std::string> tables;
  rc = Query(db, "SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
             [&](sqlite3_stmt* s) { tables.push_back(Text(s, 0)); });
  if (rc != SQLITE_DONE) return Failed(db, rc);
  if (tables.empty()) return {Verdict::Usable, {}};  // an empty database: the table is created on setup
  // Without the table the file is not a save of this game. Beside it, more tables (a newer version's) are
  // no damage: they are left as they are.
  if (std::find(tables.begin(), tables.end(), "prefs") == tables.end())
    return {Verdict::Damaged, fmt::format("no prefs table, only: {}", fmt::join(tables, ", "))};
  if (tables.size() > 1) Log::Info("prefs: '{}' holds more tables than this game uses; they are kept", file.string());

  std::vector<std::string> columns;
  rc = Query(db, "PRAGMA table_info(prefs)",
             [&](sqlite3_stmt* s) { columns.push_back(Text(s, 1) + " " + Text(s, 2)); });
  if (rc != SQLITE_DONE) return Failed(db, rc);
  if (!std::equal(columns.begin(), columns.end(), std::begin(kExpectedColumns), std::end(kExpectedColumns)))
    return {Verdict::Damaged, fmt::format("unexpected columns: {}", fmt::join(columns, ", "))};

  int skipped = 0;
  rc = Query(db, "SELECT key, type, ival, fval, sval FROM prefs", [&](sqlite3_stmt* s) {
    PrefRow row;
    if (ReadRow(s, row))
      rows.push_back(std::move(row));
    else
      ++skipped;
  });
  if (rc != SQLITE_DONE) return Failed(db, rc);
  if (skipped > 0) Log::Warning("prefs: ignored {} malformed rows in '{}'", skipped, file.string());
  return {Verdict::Usable, {}};
}

// Journal, durability and table; run on every connection this store keeps.
bool Setup(sqlite3* db, std::string& error) {
  std::string mode;
  int rc = Query(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = Text(s, 0); });
  if (rc == SQLITE_DONE && mode != "wal")
    Log::Warning("prefs: journal mode is '{}', not wal; writes will be slower", mode);
  // NORMAL in WAL mode: a commit survives a killed process; only a power cut may lose the last ones.
  // secure_delete: values moved into the guarded store leave no plain copy in freed space.
  if (rc == SQLITE_DONE) rc = Query(db, "PRAGMA synchronous=NORMAL");
  if (rc == SQLITE_DONE) rc = Query(db, "PRAGMA secure_delete=ON");
  if (rc == SQLITE_DONE)
    rc = Query(db,
               "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
               "ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID");
  if (rc == SQLITE_DONE) return true;
  error = sqlite3_errmsg(db);
  return false;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Renames the file and its journal files to `<file>.corrupt-<time>[-n]`; the new name, or empty on failure.
fs::path MoveAside(const fs::path& file, const std::string& reason) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = file.string() + ".corrupt-" + stamp;

  fs::path aside;
  for (int n = 1; n < 10000 && aside.empty(); ++n) {
    const std::string candidate = n == 1 ? base : fmt::format("{}-{}", base, n);
    if (!Exists(candidate) && !Exists(candidate + "-wal") && !Exists(candidate + "-shm")) aside = candidate;
  }
  std::error_code ec;
  if (aside.empty()) ec = std::make_error_code(std::errc::file_exists);
  if (!ec) fs::rename(file, aside, ec);
  if (ec) {
    Log::Error("prefs: '{}' is not a usable store ({}) and could not be moved aside to '{}': {}; running in memory",
               file.string(), reason, aside.string(), ec.message());
    return {};
  }
  // A fresh file next to the old journal would replay it, so the journal must move too.
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path from = file.string() + suffix;
    if (!Exists(from)) continue;
    fs::rename(from, aside.string() + suffix, ec);
    if (ec) {
      Log::Error("prefs: moved unusable '{}' to '{}' but not its journal '{}': {}; running in memory", file.string(),
                 aside.string(), from.string(), ec.message());
      return {};
    }
  }
  Log::Error("prefs: '{}' is not a usable store ({}); moved it to '{}' and started a fresh store", file.string(),
             reason, aside.string());
  return aside;
}

// "file:" URI of a path, for the open flags only a URI can give.
std::string FileUri(const fs::path& file) {
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_')
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  return uri;
}

// Loads the rows of a file that cannot be written, without writing anything next to it.
void LoadReadOnly(const fs::path& file, std::vector<PrefRow>& rows) {
  auto attempt = [&](const std::string& name, int flags) {
    rows.clear();
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      sqlite3_busy_timeout(db, kOpenBusyMs);
      ok = CheckAndLoad(db, file, rows).verdict == Verdict::Usable;
    }
    sqlite3_close(db);
    if (!ok) rows.clear();
    return ok;
  };
  if (attempt(file.string(), 0)) return;
  // A read-only folder cannot hold the shared-memory file a journal needs; with no journal left by the last
  // session the file alone is the whole save and may be read as unchanging.
  if (!Exists(file.string() + "-wal")) attempt(FileUri(file) + "?immutable=1", SQLITE_OPEN_URI);
}

int CountCommit(void* store) {
  ++*static_cast<std::uint64_t*>(store);
  return 0;
}

}  // namespace

bool SqliteStore::IsDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file, std::vector<PrefRow>& rows, std::string& problem) {
  rows.clear();
  problem.clear();
  // Nothing will be written this session: say why once, for the log and for the player.
  auto refuse = [&](std::string why) -> std::unique_ptr<SqliteStore> {
    problem = std::move(why);
    Log::Error("prefs: {}; nothing is saved this session", problem);
    return nullptr;
  };
  if (file.empty()) return refuse("no file name given");
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return refuse(fmt::format("cannot create the folder of '{}': {}", file.string(), ec.message()));

  sqlite3* db = nullptr;
  const auto status = fs::status(file, ec);
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) return refuse(fmt::format("'{}' is not a regular file; left alone", file.string()));
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Checked checked{Verdict::Usable, {}};
    if (rc != SQLITE_OK) {
      checked = Failed(db, rc);
    } else {
      // Until the file passes, closing must not checkpoint a journal into it.
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      sqlite3_busy_timeout(db, kOpenBusyMs);
      checked = CheckAndLoad(db, file, rows);
      // SQLite opens a file it may not write read-only without saying so.
      if (checked.verdict == Verdict::Usable && sqlite3_db_readonly(db, "main") == 1)
        checked = {Verdict::OutOfReach, "the file is read-only"};
    }
    if (checked.verdict == Verdict::Usable) {
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
      if (!Setup(db, checked.reason)) checked.verdict = Verdict::OutOfReach;
    }
    if (checked.verdict != Verdict::Usable) {
      sqlite3_close(db);
      db = nullptr;
    }
    if (checked.verdict == Verdict::OutOfReach) {
      // A save that cannot be written may still be read: the player sees their progress, untouched.
      if (rows.empty()) LoadReadOnly(file, rows);
      return refuse(fmt::format("cannot use '{}' ({}); the file is left untouched{}", file.string(), checked.reason,
                                rows.empty() ? "" : " and its values are shown"));
    }
    if (checked.verdict == Verdict::Damaged) {
      rows.clear();
      if (MoveAside(file, checked.reason).empty())
        return refuse(fmt::format("'{}' is damaged ({}) and could not be moved aside", file.string(), checked.reason));
    }
  }

  if (!db) {
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    std::string error;
    if (rc != SQLITE_OK) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db, kOpenBusyMs);
    if (rc != SQLITE_OK || !Setup(db, error)) {
      sqlite3_close(db);
      return refuse(fmt::format("cannot create '{}': {}", file.string(), error));
    }
  }

  std::unique_ptr<SqliteStore> store(new SqliteStore(db, file));
  if (!store->Prepare()) {
    rows.clear();
    return refuse(fmt::format("cannot prepare statements on '{}': {}", file.string(), store->lastError_));
  }
  sqlite3_commit_hook(db, CountCommit, &store->commits_);
  return store;
}

SqliteStore::~SqliteStore() {
  for (Stmt* s : {&begin_, &commit_, &rollback_, &put_, &erase_, &eraseAll_}) {
    sqlite3_finalize(s->s);
    s->s = nullptr;
  }
  if (sqlite3_close(db_) != SQLITE_OK) Log::Error("prefs: closing '{}': {}", path_.string(), sqlite3_errmsg(db_));
}

bool SqliteStore::Prepare() {
  const std::pair<Stmt*, const char*> all[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&put_, "INSERT OR REPLACE INTO prefs(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM prefs"},
  };
  for (const auto& [stmt, sql] : all)
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt->s, nullptr) != SQLITE_OK)
      return Fail(fmt::format("{}: {}", sql, sqlite3_errmsg(db_)));
  return true;
}

bool SqliteStore::Fail(std::string what) {
  lastError_ = std::move(what);
  return false;
}

bool SqliteStore::Step(sqlite3_stmt* s) {
  const int rc = sqlite3_step(s);
  const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!ok) lastError_ = sqlite3_errmsg(db_);
  sqlite3_reset(s);
  return ok;
}

bool SqliteStore::Begin(int busyMs) {
  if (busyMs != busyMs_) {
    sqlite3_busy_timeout(db_, busyMs);
    busyMs_ = busyMs;
  }
  return Step(begin_.s);
}

bool SqliteStore::Put(const std::string& key, const PrefValue& value) {
  sqlite3_stmt* s = put_.s;
  sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_null(s, 3);
  sqlite3_bind_null(s, 4);
  sqlite3_bind_null(s, 5);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(s, 2, kTypeInt);
    sqlite3_bind_int(s, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(s, 2, kTypeFloat);
    sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(*f));  // exact; fval is for people and tools
    sqlite3_bind_double(s, 4, *f);
  } else {
    const auto& str = std::get<std::string>(value);
    sqlite3_bind_int(s, 2, kTypeString);
    sqlite3_bind_text64(s, 5, str.data(), str.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  return Step(s);
}

bool SqliteStore::Erase(const std::string& key) {
  sqlite3_bind_text64(erase_.s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  return Step(erase_.s);
}

bool SqliteStore::EraseAll() { return Step(eraseAll_.s); }

bool SqliteStore::Commit() { return Step(commit_.s); }

void SqliteStore::Rollback() {
  // Keeps lastError_ on the failure that led here.
  if (sqlite3_get_autocommit(db_)) return;
  sqlite3_step(rollback_.s);
  sqlite3_reset(rollback_.s);
}

}  // namespace engine
