#pragma once
// One of the two shared ad objects (interstitial, rewarded): load, is-loaded, show, and its events. Every
// listener hears every event of the object, whoever asked for the load or show.
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/engine/event.h"

namespace ads {

class AdObject {
 public:
  explicit AdObject(AdKind kind) : kind_(kind) {}

  // Asks the service for one ad of this kind; a load while one is loaded or loading is ignored by it.
  void Load();
  // True while an ad of this kind is loaded and not yet shown.
  bool IsLoaded() const;
  // Shows the loaded ad without a placement; with none loaded the service reports an open failure.
  void Show();
  // Shows under `placement` (an empty placement shows without one).
  void Show(const std::string& placement);

  AdKind kind() const { return kind_; }

  engine::Event<> onLoaded;
  engine::Event<const std::string&> onLoadFailed;  // the error
  engine::Event<> onOpening;
  engine::Event<> onOpened;
  engine::Event<const std::string&> onOpenFailed;  // the error
  engine::Event<> onClosed;
  engine::Event<> onEarned;                        // rewarded only: watched to the end
  engine::Event<const AdValueOpt&> onRevenuePaid;

 private:
  AdKind kind_;
};

}  // namespace ads
