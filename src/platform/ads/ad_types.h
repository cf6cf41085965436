#pragma once
// Values the ad service hands to the game: the two ad kinds, the build configuration, the result of the
// initialisation and the revenue of a shown ad.
#include <optional>
#include <string>

#include "platform/engine/color.h"

namespace ads {

// The two shared ad objects.
enum class AdKind { Interstitial, Rewarded };

// "interstitial" or "rewarded", for logs.
const char* KindName(AdKind kind);

// What the game configures before initialising the service.
struct Configuration {
  bool privacyDialog = false;                               // = false; built-in privacy dialog
  engine::Color dialogBackground{0.1f, 0.1f, 0.12f, 1};     // the service's default dialog colours
  engine::Color dialogText{1, 1, 1, 1};
  bool trackingAuthorisation = false;                       // = false; ask for tracking authorisation
  std::string consentPlatform = "not set";                  // = "not set"
};

// Outcome of the initialisation.
struct InitInfo {
  bool success = false;
  std::string error;          // why it failed; empty on success
  std::string configuration;  // the configuration in use, as text
  int userAge = 0;            // the user's age as known to the service (0: unknown)
};

// Revenue reported for one shown ad.
struct AdValue {
  std::string network;    // who served it
  std::string placement;  // under which placement
  double revenue = 0;     // in USD

  std::string ToString() const;
};

// Revenue event: the value may be missing.
using AdValueOpt = std::optional<AdValue>;

}  // namespace ads
