/*
 * Counts load requests and records shows in order, while the public switches decide whether
 * initialisation and loads finish at once or wait for the test.
 */
#include "platform/ads/scripted_ad_service.h"

namespace ads {

void ScriptedAdService::OnInitializeRequested() {
  if (autoInitialize) FinishInitialize(initSucceeds, initError);
}

void ScriptedAdService::OnLoadRequested(AdKind kind) {
  ++loads_[kind == AdKind::Interstitial ? 0 : 1];
  if (!autoLoad) return;
  if (*autoLoad) FinishLoad(kind);
  else AdService::FailLoad(kind, loadError);
}

void ScriptedAdService::OnAdOpened(AdKind kind, const std::string& placement) { shows_.emplace_back(kind, placement); }

}  // namespace ads
