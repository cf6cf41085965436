#pragma once
// Preferences a player should not edit by hand (money, unlocks): encrypted and signed inside the Prefs store.
#include <string>

namespace engine {

// Values are AES-256-CTR encrypted with an HMAC-SHA256 tag over key name, type and ciphertext, stored as
// hidden Prefs entries (so one Prefs::Flush writes both). A value that fails its check reads as absent.
// Plain Prefs keys of the same name are moved in on first read. Thread-safe.
class GuardedPrefs {
 public:
  // Sets the secret the keys are derived from; read by the app from a setting. The secret is not kept.
  static void SetKey(std::string secret);
  // Int stored under `key`, or `def` when absent, of another type or failing its check.
  static int GetInt(const std::string& key, int def = 0);
  // Stores an int, replacing any value under `key` (and any plain Prefs key of that name).
  static void SetInt(const std::string& key, int v);
  // String stored under `key`, or `def` when absent, of another type or failing its check.
  static std::string GetString(const std::string& key, const std::string& def = "");
  // Stores a string, replacing any value under `key` (and any plain Prefs key of that name).
  static void SetString(const std::string& key, const std::string& v);
  // True when the guarded store holds a valid value or Prefs holds a plain key of this name.
  static bool HasKey(const std::string& key);
  // Removes the guarded value and any plain Prefs key of this name.
  static void DeleteKey(const std::string& key);

 private:
  // Name of the hidden Prefs entry holding `key`.
  static std::string StoredKey(const std::string& key);
  // Plain bytes of a valid value of `type`, moving a plain Prefs key in when nothing is stored yet.
  static bool Read(const std::string& key, unsigned char type, std::string& plain);
  // Encrypts and stores `plain` as a value of `type`.
  static void Write(const std::string& key, unsigned char type, const std::string& plain);
};

}  // namespace engine
