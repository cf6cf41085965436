/*
 * Forwards the static calls of Sdk and the ad objects to the one installed service, held here in a
 * shared pointer. Calls that act go through Need, which warns when there is no service; queries
 * test the pointer themselves and quietly answer false, 0 or an empty string. Install also adds
 * the service to a world as a system, and Uninstall undoes both.
 */
#include "platform/ads/sdk.h"

#include "platform/engine/log.h"

namespace ads {

namespace {
std::shared_ptr<AdService> g_service;

// Without a service the game goes on without ads; say so once per kind of call.
AdService* Need(const char* what) {
  if (g_service) return g_service.get();
  // A single flag for all callers: the first call without a service is logged under its own name,
  // and later ones stay silent.
  static bool warned = false;
  if (!warned) engine::Log::Warning("{}no ad service installed; '{}' and later calls do nothing", Sdk::kLogTag, what);
  warned = true;
  return nullptr;
}
}  // namespace

engine::Event<> Sdk::onAppForeground;
engine::Event<const std::string&> Sdk::onConsentCompleted;
engine::Event<const InitInfo&> Sdk::onInitialized;
engine::Event<const InitInfo&> Sdk::onInitializedWithConfiguration;

void Sdk::Install(engine::World& world, std::shared_ptr<AdService> service) {
  // The old service must leave its world before the pointer is replaced. Installing the same
  // service again works, since the parameter keeps it alive meanwhile.
  Uninstall();
  g_service = std::move(service);
  if (!g_service) return;
  g_service->world_ = &world;
  world.AddSystem(g_service.get());
}

void Sdk::Uninstall() {
  if (!g_service) return;
  if (g_service->world_) g_service->world_->RemoveSystem(g_service.get());
  g_service->world_ = nullptr;
  g_service.reset();
}

AdService* Sdk::service() { return g_service.get(); }

void Sdk::SetCoppa(bool v) { if (auto* s = Need("SetCoppa")) s->SetCoppa(v); }
void Sdk::SetGdprConsent(bool v) { if (auto* s = Need("SetGdprConsent")) s->SetGdprConsent(v); }
void Sdk::SetCcpaDoNotSell(bool v) { if (auto* s = Need("SetCcpaDoNotSell")) s->SetCcpaDoNotSell(v); }
void Sdk::SetConfiguration(const Configuration& c) { if (auto* s = Need("SetConfiguration")) s->SetConfiguration(c); }
void Sdk::Initialize() { if (auto* s = Need("Initialize")) s->Initialize(); }
bool Sdk::IsInitialized() { return g_service && g_service->initialized(); }
void Sdk::SetUserId(const std::string& id) { if (auto* s = Need("SetUserId")) s->SetUserId(id); }
std::string Sdk::ConsentString(const std::string& key) { return g_service ? g_service->ConsentString(key) : std::string(); }
int Sdk::UserAge() { return g_service ? g_service->userAge : 0; }
void Sdk::ShowDebugger() { if (auto* s = Need("ShowDebugger")) s->ShowDebugger(); }

AdObject& Sdk::Interstitial() {
  // Made on first use and shared from then on. It outlives a change of service, because each call
  // looks the service up anew.
  static AdObject ad(AdKind::Interstitial);
  return ad;
}

AdObject& Sdk::Rewarded() {
  static AdObject ad(AdKind::Rewarded);
  return ad;
}

void AdObject::Load() { if (auto* s = Need("Load")) s->Load(kind_); }
bool AdObject::IsLoaded() const { return g_service && g_service->IsLoaded(kind_); }
void AdObject::Show() { Show(std::string()); }
void AdObject::Show(const std::string& placement) { if (auto* s = Need("Show")) s->Show(kind_, placement); }

}  // namespace ads
