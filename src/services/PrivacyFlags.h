#pragma once
// The privacy answers the consent gate derived (child-directed, consent given, do not sell), kept in the
// stored state so every launch hands them to the ad service before it initialises, and the ad user id
// that follows from them.
#include <optional>
#include <string>

namespace game {

struct PrivacyFlags {
  std::optional<bool> coppa;          // child-directed treatment; none when no age was given
  std::optional<bool> gdprConsent;    // consent given
  std::optional<bool> ccpaDoNotSell;  // do not sell

  // Stored keys (Prefs int 0/1; absent: not set).
  static constexpr const char* kCoppaKey = "PrivacyCOPPA";
  static constexpr const char* kGdprKey = "PrivacyGDPR";
  static constexpr const char* kCcpaKey = "PrivacyCCPA";
  // Random per-install id handed to the ad service (Prefs string).
  static constexpr const char* kInstallIdKey = "AdsInstallId";

  // The flags set here, handed to the ad service and stored.
  void ApplyAndStore() const;
  // The stored flags, handed to the ad service; flags never set are not touched.
  static PrivacyFlags ReapplyStored();
  static PrivacyFlags Stored();

  // The id the ad service may know the player by: none for a child or a player who declined, otherwise a
  // random id made once per install (never one derived from the hardware).
  static std::string AdUserId();
};

// The age typed in the consent panel: a whole number of at least 0 (blanks around it allowed); anything
// else (empty, letters, a sign, too big) is no age.
std::optional<int> ParseAge(const std::string& text);

}  // namespace game
