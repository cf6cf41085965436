#pragma once
// SQLite file behind Prefs: one table, WAL journal, prepared statements reused for every flush.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A stored preference value; the alternative held is its type.
using PrefValue = std::variant<int, float, std::string>;

// One row read back when the file is opened.
struct PrefRow {
  std::string key;
  PrefValue value;
};

class SqliteStore {
 public:
  // Opens `file` (creating it and its folders), loading every row into `rows`. Only a damaged file (corrupt,
  // not a database, failing its integrity check, no prefs table) is moved aside and replaced by a fresh one;
  // tables beside the prefs table are left alone.
  // nullptr (already logged, reason in `problem`) when the file cannot be written: one that cannot be opened,
  // is read-only, locked or gives I/O errors is left untouched, with what could be read still in `rows`.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, std::vector<PrefRow>& rows,
                                           std::string& problem);
  // True for the SQLite result codes that mean the file itself is damaged, not merely out of reach.
  static bool IsDamage(int rc);
  ~SqliteStore();
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Starts a write transaction, waiting at most `busyMs` for another writer to finish.
  bool Begin(int busyMs);
  // Writes or replaces one key inside the open transaction.
  bool Put(const std::string& key, const PrefValue& value);
  // Removes one key inside the open transaction.
  bool Erase(const std::string& key);
  // Removes every key inside the open transaction.
  bool EraseAll();
  // Commits the open transaction.
  bool Commit();
  // Abandons the open transaction, if any.
  void Rollback();

  // Message of the last failed call.
  const std::string& LastError() const { return lastError_; }
  // Path of the open file.
  const std::filesystem::path& Path() const { return path_; }
  // Write transactions committed on this connection, counted by SQLite itself.
  std::uint64_t Commits() const { return commits_; }

 private:
  struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
  };

  SqliteStore(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}
  bool Prepare();
  bool Step(sqlite3_stmt* s);
  bool Fail(std::string what);

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  std::string lastError_;
  std::uint64_t commits_ = 0;
  int busyMs_ = -1;
  Stmt begin_, commit_, rollback_, put_, erase_, eraseAll_;
};

}  // namespace engine
