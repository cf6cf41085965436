/*
 * Runs a RelayCore in this process and gives each client a Link to it. Send feeds the core
 * directly; the core's answers go through the constructor's callback into an inbox per peer, which
 * Poll empties. An inbox's open flag gates both directions, and Disconnect and Drop clear it
 * before they tell the core.
 */
#include "platform/net/loopback.h"

namespace net {

class LoopbackRelay::Link final : public Transport {
 public:
  Link(std::shared_ptr<LoopbackRelay> relay, RelayCore::PeerId id) : relay_(std::move(relay)), id_(id) {}
  ~Link() override { Disconnect(); }
  void Send(std::vector<std::uint8_t> bytes, bool) override {
    if (!Open()) return;
    relay_->core_.Received(id_, bytes, relay_->now);
    relay_->core_.Tick(relay_->now);
  }
  void Disconnect() override {
    if (!Open()) return;
    relay_->inboxes_[id_].open = false;
    relay_->core_.Disconnected(id_);
    relay_->inboxes_[id_].events.push_back({Event::Kind::Disconnected, {}, "disconnected by this client"});
  }
  void Poll(std::vector<Event>& out) override {
    // Ticking first lets lobby updates, or this peer's own disconnect after a kick, arrive in this
    // same Poll.
    relay_->core_.Tick(relay_->now);
    auto& box = relay_->inboxes_[id_].events;
    for (auto& e : box) out.push_back(std::move(e));
    box.clear();
  }

 private:
  bool Open() const { return relay_->inboxes_[id_].open; }
  std::shared_ptr<LoopbackRelay> relay_;
  RelayCore::PeerId id_;
};

LoopbackRelay::LoopbackRelay(RelaySettings settings)
    : core_(
          std::move(settings),
          [this](RelayCore::PeerId to, std::vector<std::uint8_t> bytes, bool) {
            auto it = inboxes_.find(to);
            if (it != inboxes_.end() && it->second.open) it->second.events.push_back({Transport::Event::Kind::Received, std::move(bytes), {}});
          },
          [this](RelayCore::PeerId peer) { Drop(peer); }) {}

TransportFactory LoopbackRelay::Factory() {
  // The factory does not keep the relay alive, but each Link does. The relay must already be owned
  // by a shared_ptr, or the factory returns null.
  std::weak_ptr<LoopbackRelay> weak = weak_from_this();
  return [weak](const ServiceSettings&) -> std::unique_ptr<Transport> {
    auto relay = weak.lock();
    if (!relay) return nullptr;
    const RelayCore::PeerId id = relay->next_++;
    // Queued before the core hears of the peer, so Connected is the first event in the inbox.
    relay->inboxes_[id].events.push_back({Transport::Event::Kind::Connected, {}, {}});
    relay->core_.Connected(id, relay->now);
    return std::make_unique<Link>(relay, id);
  };
}

void LoopbackRelay::Drop(RelayCore::PeerId peer) {
  auto it = inboxes_.find(peer);
  // Makes a second Drop, or one after Disconnect, do nothing.
  if (it == inboxes_.end() || !it->second.open) return;
  it->second.open = false;
  core_.Disconnected(peer);
  it->second.events.push_back({Transport::Event::Kind::Disconnected, {}, "timed out"});
}

std::vector<RelayCore::PeerId> LoopbackRelay::Peers() const {
  std::vector<RelayCore::PeerId> out;
  for (const auto& [id, box] : inboxes_) out.push_back(id);
  return out;
}

}  // namespace net
