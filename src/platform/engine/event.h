#pragma once
// Static multicast events. Raising calls a snapshot of the handlers, so a handler may remove itself
// (or others) during a raise; with no handlers nothing happens.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Adds a handler; keep the token to remove it.
  EventToken Add(Handler h) {
    auto token = ++next_;
    handlers_ = Grow(handlers_, token, std::move(h));
    return token;
  }
  // Removes a handler; an unknown token is ignored.
  void Remove(EventToken token) {
    if (!handlers_) return;
    auto copy = std::make_shared<List>(*handlers_);
    std::erase_if(*copy, [token](const auto& e) { return e.first == token; });
    handlers_ = copy->empty() ? nullptr : copy;
  }
  void Raise(Args... args) const {
    auto snapshot = handlers_;  // handlers added or removed during the raise take effect next time
    if (!snapshot) return;
    for (auto& [token, h] : *snapshot) h(args...);
  }
  bool Empty() const { return !handlers_; }
  std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  void Clear() { handlers_.reset(); }

 private:
  using List = std::vector<std::pair<EventToken, Handler>>;
  static std::shared_ptr<List> Grow(const std::shared_ptr<List>& old, EventToken t, Handler h) {
    auto copy = old ? std::make_shared<List>(*old) : std::make_shared<List>();
    copy->emplace_back(t, std::move(h));
    return copy;
  }
  std::shared_ptr<List> handlers_;
  EventToken next_ = 0;
};

// Removes its handler when it goes out of scope (or on Reset).
template <typename... Args>
class Subscription {
 public:
  Subscription() = default;
  Subscription(Event<Args...>& e, typename Event<Args...>::Handler h) : event_(&e), token_(e.Add(std::move(h))) {}
  Subscription(Subscription&& o) noexcept : event_(std::exchange(o.event_, nullptr)), token_(o.token_) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) { Reset(); event_ = std::exchange(o.event_, nullptr); token_ = o.token_; }
    return *this;
  }
  ~Subscription() { Reset(); }
  void Reset() {
    if (event_) event_->Remove(token_);
    event_ = nullptr;
  }
  bool Active() const { return event_ != nullptr; }

 private:
  Event<Args...>* event_ = nullptr;
  EventToken token_ = 0;
};

}  // namespace engine
