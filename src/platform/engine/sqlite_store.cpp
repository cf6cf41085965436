#include "platform/engine/sqlite_store.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <system_error>

#include "platform/engine/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;
// Opening may wait briefly for another writer; a frame flush never does (see Prefs).
constexpr int kOpenBusyMs = 250;

const char* const kExpectedColumns[] = {"key TEXT", "type INTEGER", "ival INTEGER", "fval REAL", "sval TEXT"};

enum class Verdict { Usable, Unusable, InUse };

struct Checked {
  Verdict verdict;
  std::string reason;
};

bool IsBusy(int rc) {
  rc &= 0xff;
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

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

Checked Failed(sqlite3* db, int rc) { return {IsBusy(rc) ? Verdict::InUse : Verdict::Unusable, sqlite3_errmsg(db)}; }

// Reads one row into `out`; false when the row does not hold a value this store could have written.
bool ReadRow(sqlite3_stmt* s, PrefRow& out) {
  if (sqlite3_column_type(s, 0) == SQLITE_NULL) return false;
  out.key = Text(s, 0);
  switch (sqlite3_column_int(s, 1)) {
    case kTypeInt: {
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
  if (problem != "ok") return {Verdict::Unusable, "quick_check: " + problem};

  std::vector<std::string> tables;
  rc = Query(db, "SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
             [&](sqlite3_stmt* s) { tables.push_back(Text(s, 0)); });
  if (rc != SQLITE_DONE) return Failed(db, rc);
  if (tables.empty()) return {Verdict::Usable, {}};  // an empty database: the table is created on setup
  if (tables.size() != 1 || tables[0] != "prefs")
    return {Verdict::Unusable, fmt::format("unexpected tables: {}", fmt::join(tables, ", "))};

  std::vector<std::string> columns;
  rc = Query(db, "PRAGMA table_info(prefs)",
             [&](sqlite3_stmt* s) { columns.push_back(Text(s, 1) + " " + Text(s, 2)); });
  if (rc != SQLITE_DONE) return Failed(db, rc);
  if (!std::equal(columns.begin(), columns.end(), std::begin(kExpectedColumns), std::end(kExpectedColumns)))
    return {Verdict::Unusable, fmt::format("unexpected columns: {}", fmt::join(columns, ", "))};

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

int CountCommit(void* store) {
  ++*static_cast<std::uint64_t*>(store);
  return 0;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file, std::vector<PrefRow>& rows) {
  rows.clear();
  if (file.empty()) {
    Log::Error("prefs: no file name given; running in memory");
    return nullptr;
  }
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    Log::Error("prefs: cannot create the folder of '{}': {}; running in memory", file.string(), ec.message());
    return nullptr;
  }

  sqlite3* db = nullptr;
  const auto status = fs::status(file, ec);
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) {
      Log::Error("prefs: '{}' is not a regular file; leaving it alone and running in memory", file.string());
      return nullptr;
    }
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Checked checked{Verdict::Usable, {}};
    if (rc != SQLITE_OK) {
      checked = Failed(db, rc);
    } else {
      // Until the file passes, closing must not checkpoint a journal into it.
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      sqlite3_busy_timeout(db, kOpenBusyMs);
      checked = CheckAndLoad(db, file, rows);
    }
    if (checked.verdict == Verdict::Usable) {
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
      std::string error;
      if (!Setup(db, error)) {
        Log::Error("prefs: cannot use '{}': {}; running in memory", file.string(), error);
        sqlite3_close(db);
        rows.clear();
        return nullptr;
      }
    } else {
      sqlite3_close(db);
      db = nullptr;
      rows.clear();
      if (checked.verdict == Verdict::InUse) {
        Log::Error("prefs: '{}' is locked by another program ({}); running in memory", file.string(), checked.reason);
        return nullptr;
      }
      if (MoveAside(file, checked.reason).empty()) return nullptr;
    }
  }

  if (!db) {
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    std::string error;
    if (rc != SQLITE_OK) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db, kOpenBusyMs);
    if (rc != SQLITE_OK || !Setup(db, error)) {
      Log::Error("prefs: cannot create '{}': {}; running in memory", file.string(), error);
      sqlite3_close(db);
      return nullptr;
    }
  }

  std::unique_ptr<SqliteStore> store(new SqliteStore(db, file));
  if (!store->Prepare()) {
    Log::Error("prefs: cannot prepare statements on '{}': {}; running in memory", file.string(), store->lastError_);
    rows.clear();
    return nullptr;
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
