#pragma once
// Preferences a player should not edit by hand (money, unlocks): encrypted and signed inside the Prefs store.
#include <string>
#include <vector>

namespace engine {

// Values are AES-256-CTR encrypted with an HMAC-SHA256 tag over key name, type and ciphertext, stored as
// hidden Prefs entries (so one Prefs::Flush writes both). A value that fails its check reads as absent.
// A save written before values were guarded has its plain keys of guarded names moved in once, by Migrate (or
// on first read while the store holds nothing guarded); afterwards a plain key of such a name is ignored, so a
// hand-made plain row cannot stand in for a sealed one. Thread-safe.
class GuardedPrefs {
 public:
  // Sets the secret the keys are derived from; read by the app from a setting. The secret is not kept.
  // Ends a Hold.
  static void SetKey(std::string secret);
  // Refuses every write and delete (logged once, naming `reason`) until SetKey: the secret that sealed the
  // stored values is not known, and writing under another one would overwrite them.
  static void Hold(std::string reason);
  // True while Hold is in effect: stored values cannot be read, so nothing they guard may be granted on them.
  static bool Held();
  // The one-time move of a save's plain keys named in `names` into the guarded store, all in one go and
  // recorded in the store. Does nothing once the store holds any guarded entry. The number of keys moved.
  static int Migrate(const std::vector<std::string>& names);
  // True when the store holds guarded entries, valid or not (values a lost secret would orphan).
  static bool HasSealedValues();
  // Int stored under `key`, or `def` when absent, of another type or failing its check.
  static int GetInt(const std::string& key, int def = 0);
  // Stores an int, replacing any value under `key` (and any plain Prefs key of that name).
  static void SetInt(const std::string& key, int v);
  // String stored under `key`, or `def` when absent, of another type or failing its check.
  static std::string GetString(const std::string& key, const std::string& def = "");
  // Stores a string, replacing any value under `key` (and any plain Prefs key of that name).
  static void SetString(const std::string& key, const std::string& v);
  // True when the guarded store holds a valid value, or a plain key of this name still waits to be moved in.
  static bool HasKey(const std::string& key);
  // Removes the guarded value and any plain Prefs key of this name.
  static void DeleteKey(const std::string& key);

 private:
  // Name of the hidden Prefs entry holding `key`.
  static std::string StoredKey(const std::string& key);
  // Plain bytes of a valid value of `type`, moving a plain Prefs key in while nothing at all is guarded yet.
  static bool Read(const std::string& key, unsigned char type, std::string& plain);
  // Encrypts and stores `plain` as a value of `type`.
  static void Write(const std::string& key, unsigned char type, const std::string& plain);
  // The plain Prefs value of `key` as bytes of `type`; false when there is none of that type.
  static bool PlainValue(const std::string& key, unsigned char type, std::string& plain);
  // True while the store holds no guarded entry at all: only then may plain keys be moved in.
  static bool Unmigrated();
};

}  // namespace engine
