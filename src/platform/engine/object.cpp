#include "platform/engine/object.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::uint32_t g_firstChunk[1u << 16];  // slot 0 (never handed out) lives here, so a default token reads it
std::uint32_t g_nextSlot = 1;

// Never destroyed: objects of a static world may end after every other static.
std::mutex& TableLock() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<std::uint32_t>& FreeSlots() {
  static auto* v = new std::vector<std::uint32_t>;
  return *v;
}
}  // namespace

std::uint32_t* LiveTable::chunks_[1u << (32 - kShift)] = {g_firstChunk};

std::uint32_t LiveTable::Take() {
  std::lock_guard lock(TableLock());
  auto& free = FreeSlots();
  if (!free.empty()) {
    std::uint32_t s = free.back();
    free.pop_back();
    return s;
  }
  const std::uint32_t s = g_nextSlot++;
  std::uint32_t*& chunk = chunks_[s >> kShift];
  if (!chunk) chunk = static_cast<std::uint32_t*>(std::calloc(kMask + 1, sizeof(std::uint32_t)));
  return s;
}

void LiveTable::Release(std::uint32_t slot) {
  End(slot);
  std::lock_guard lock(TableLock());
  FreeSlots().push_back(slot);
}

}  // namespace engine
