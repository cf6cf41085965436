#include "platform/net/client.h"

#include "platform/engine/log.h"

namespace net {
namespace {

class Offline final : public Service {
 public:
  bool IsConnectedAndReady() const override { return false; }
  bool InRoom() const override { return false; }
  bool IsMasterClient() const override { return false; }
  int LocalActorNumber() const override { return -1; }
  engine::GameObject* Instantiate(engine::World&, const std::string& resource, engine::Vec3, engine::Quat) override {
    engine::Log::Warning("not in a room: '{}' not created", resource);
    return nullptr;
  }
  void LeaveRoom(bool) override {}
};

std::shared_ptr<Service>& Slot() {
  static std::shared_ptr<Service> s = std::make_shared<Offline>();
  return s;
}

}  // namespace

void Client::Install(std::shared_ptr<Service> service) { Slot() = service ? std::move(service) : std::make_shared<Offline>(); }
Service& Client::Current() { return *Slot(); }

}  // namespace net
