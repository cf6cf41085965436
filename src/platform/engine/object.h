#pragma once
// Base of scene objects and components: a liveness token that stored references check.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Which objects are alive: a generation per slot in one table that outlives the objects, so a stored
// reference checks a word that sits beside its neighbours' rather than a block allocated for each object.
class LiveTable {
 public:
  // A slot for a new object (never 0).
  static std::uint32_t Take();
  // The slot's generation now: an object is alive while it equals the one it was made with.
  static std::uint32_t Generation(std::uint32_t slot) { return chunks_[slot >> kShift][slot & kMask]; }
  // Ends the life of the slot's object: tokens of it read as dead from now on.
  static void End(std::uint32_t slot) { ++chunks_[slot >> kShift][slot & kMask]; }
  // Ends it and frees the slot for a later object.
  static void Release(std::uint32_t slot);

 private:
  static constexpr unsigned kShift = 16;
  static constexpr std::uint32_t kMask = (1u << kShift) - 1;
  static std::uint32_t* chunks_[1u << (32 - kShift)];
};

// Tells whether one object is still alive; a default token never is.
struct LiveToken {
  std::uint32_t slot = 0, generation = 1;  // slot 0 is never handed out and stays at generation 0
  bool Alive() const { return LiveTable::Generation(slot) == generation; }
};

class Object {
 public:
  Object() : slot_(LiveTable::Take()), generation_(LiveTable::Generation(slot_)) {}
  virtual ~Object() { LiveTable::Release(slot_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False once destroyed (the deferred destroy has run).
  bool Alive() const { return LiveTable::Generation(slot_) == generation_; }
  LiveToken AliveToken() const { return {slot_, generation_}; }

 protected:
  friend class World;
  void MarkDead() {
    if (Alive()) LiveTable::End(slot_);
  }

 private:
  std::uint32_t slot_, generation_;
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

  T* get() const { return ptr_ && token_.Alive() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void Reset(T* p = nullptr) {
    ptr_ = p;
    token_ = p ? static_cast<const Object*>(p)->AliveToken() : LiveToken{};
  }

 private:
  T* ptr_ = nullptr;
  LiveToken token_;
};

}  // namespace engine
