#pragma once
// Base of scene objects and components: a liveness token that stored references check.
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)) {}
  virtual ~Object() { *alive_ = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False once destroyed (the deferred destroy has run).
  bool Alive() const { return *alive_; }
  const std::shared_ptr<bool>& AliveToken() const { return alive_; }

 protected:
  friend class World;
  void MarkDead() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_;
};

// Non-owning reference to an object or component; reads as none once the target is destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <typename U>
  Ref(const Ref<U>& o) { Reset(o.get()); }

  T* get() const { return ptr_ && token_ && *token_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void Reset(T* p = nullptr) {
    ptr_ = p;
    token_ = p ? static_cast<const Object*>(p)->AliveToken() : nullptr;
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> token_;
};

}  // namespace engine
