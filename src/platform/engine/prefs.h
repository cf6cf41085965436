#pragma once
// Game preferences and progress: typed key-value pairs kept in memory and written to an SQLite file once per frame.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace engine {

// Static facade over one process-wide store. Reads and writes touch only the in-memory cache; Flush
// writes the frame's changes in one transaction. Starts in memory until OpenFile is called. Thread-safe.
class Prefs {
 public:
  // Int stored under `key`, or `def` when absent or of another type.
  static int GetInt(const std::string& key, int def = 0);
  // Float stored under `key`, or `def` when absent or of another type.
  static float GetFloat(const std::string& key, float def = 0.f);
  // Float under `key` held inside [lo, hi], for values derived from data that bounds them: one outside (an
  // edited or damaged save) reads as the nearer end, a NaN or a value of another type as `def`, each logged.
  // The stored value is left as it is.
  static float GetFloatIn(const std::string& key, float def, float lo, float hi);
  // String stored under `key`, or `def` when absent or of another type.
  static std::string GetString(const std::string& key, const std::string& def = "");
  // Stores an int, replacing any value and type under `key`.
  static void SetInt(const std::string& key, int v);
  // Stores a float, replacing any value and type under `key`.
  static void SetFloat(const std::string& key, float v);
  // Stores a string, replacing any value and type under `key`.
  static void SetString(const std::string& key, const std::string& v);
  // True when `key` holds a value of any type.
  static bool HasKey(const std::string& key);
  // Removes `key`.
  static void DeleteKey(const std::string& key);
  // Removes every key, guarded ones included.
  static void DeleteAll();
  // Writes pending changes now, waiting a little for another writer if needed.
  static void Save();
  // Writes the frame's changes in one transaction; never waits. Called by the engine loop at the end of every frame.
  static void Flush();
  // Flushes and closes any file, then starts an empty store that never touches disk.
  static void UseMemory();
  // Flushes and closes any file, then opens (or creates) `file`; a damaged file is moved aside, never
  // overwritten. False (and logged, see WriteProblem) when the file cannot be written: the store then runs in
  // memory on whatever could be read from it (a read-only or locked save is shown, never changed).
  static bool OpenFile(const std::filesystem::path& file);
  // Why the last OpenFile left nothing to write to, for the player; empty while a file is open or by choice in memory.
  static std::string WriteProblem();
  // Flushes and closes the file; the store goes on empty in memory.
  static void Close();
  // Write transactions committed on the open file; lets tests and profiling see what flushes cost.
  static std::uint64_t CommitCount();
  // Every live key with its type and value as text ("int 5", "float 0.2", "string x"); the engine's own
  // entries (guarded values, sealed) as "(engine) " + their name. Lets a test see all that a step wrote.
  static std::map<std::string, std::string> Snapshot();

 private:
  friend class GuardedPrefs;
  enum class Kind { None, Int, Float, String };
  // Keys starting with this character are the engine's own; the public calls refuse them.
  static constexpr char kReservedLead = '\x1f';
  static bool IsReserved(const std::string& key) { return !key.empty() && key[0] == kReservedLead; }

  static Kind KindOf(const std::string& key);
  static Kind RawGetString(const std::string& key, std::string& out);
  static void RawSetString(const std::string& key, const std::string& v);
  static void RawDelete(const std::string& key);
  // Live keys starting with `prefix`.
  static int RawCountPrefix(const std::string& prefix);
};

}  // namespace engine
