/*
 * Carries three optional answers between memory, the preference store and the ad service. An unset
 * answer stays unset all the way: it is neither sent nor written, so it cannot pass for a no.
 * AdUserId judges by the stored values, so new answers count there only after ApplyAndStore.
 */
#include "services/PrivacyFlags.h"

#include <charconv>
#include <random>

#include "platform/ads/sdk.h"
#include "platform/engine/prefs.h"

namespace game {

using engine::Prefs;

namespace {

std::optional<bool> Read(const char* key) {
  if (!Prefs::HasKey(key)) return std::nullopt;
  return Prefs::GetInt(key) != 0;
}

// An empty flag leaves its key alone, so a value stored earlier survives.
void Write(const char* key, const std::optional<bool>& v) {
  if (v) Prefs::SetInt(key, *v ? 1 : 0);
}

void Apply(const PrivacyFlags& f) {
  if (f.coppa) ads::Sdk::SetCoppa(*f.coppa);
  if (f.gdprConsent) ads::Sdk::SetGdprConsent(*f.gdprConsent);
  if (f.ccpaDoNotSell) ads::Sdk::SetCcpaDoNotSell(*f.ccpaDoNotSell);
}

}  // namespace

void PrivacyFlags::ApplyAndStore() const {
  Apply(*this);
  Write(kCoppaKey, coppa);
  Write(kGdprKey, gdprConsent);
  Write(kCcpaKey, ccpaDoNotSell);
}

PrivacyFlags PrivacyFlags::Stored() { return {Read(kCoppaKey), Read(kGdprKey), Read(kCcpaKey)}; }

PrivacyFlags PrivacyFlags::ReapplyStored() {
  PrivacyFlags f = Stored();
  Apply(f);
  return f;
}

std::string PrivacyFlags::AdUserId() {
  // A missing child flag counts as not a child, but a missing answer reads as 0 and yields no id.
  if (Stored().coppa.value_or(false) || Prefs::GetInt("UserAgreement", 0) == 0) return {};
  std::string id = Prefs::GetString(kInstallIdKey);
  if (!id.empty()) return id;
  // Drawn from the device's entropy, apart from the game's seeded random source.
  std::random_device rd;
  static const char* digits = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) id += digits[rd() & 15u];
  Prefs::SetString(kInstallIdKey, id);
  return id;
}

std::optional<int> ParseAge(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  int age = 0;
  // "12a" parses as 12 but leaves ptr short of end; "-3" parses whole and falls to the age check.
  auto [ptr, ec] = std::from_chars(begin, end, age);
  if (ec != std::errc() || ptr != end || age < 0) return std::nullopt;
  return age;
}

}  // namespace game
