#include "platform/engine/prefs.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/sqlite_store.h"

namespace engine {
namespace {

// A frame never waits on another writer: its changes just stay pending for the next frame.
constexpr int kFrameBusyMs = 0;
constexpr int kSaveBusyMs = 2000;

struct Entry {
  PrefValue value;
  bool live = true;    // false: deleted here, row still to be removed from the file
  bool dirty = false;  // listed in State::dirty
  std::optional<PrefValue> saved;  // the file's row as last read or written; none: no row
};

struct State;
void CloseLocked(State& s);

struct State {
  std::mutex mu;
  std::unordered_map<std::string, Entry> cache;
  std::vector<std::string> dirty;  // keys changed since the last successful flush
  bool wipe = false;               // DeleteAll pending
  std::unique_ptr<SqliteStore> store;  // null: memory only
  int failedFlushes = 0;
  std::string problem;  // why the last OpenFile left nothing to write to
  ~State() { CloseLocked(*this); }
};

State& St() {
  static State s;
  return s;
}

template <typename T>
T Get(const std::string& key, const T& def) {
  State& s = St();
  std::lock_guard lock(s.mu);
  const auto it = s.cache.find(key);
  if (it == s.cache.end() || !it->second.live) return def;
  const T* v = std::get_if<T>(&it->second.value);
  return v ? *v : def;
}

template <typename T>
bool Same(const T& a, const T& b) {
  // Bitwise for floats, so -0 replaces 0 and a NaN counts as unchanged.
  if constexpr (std::is_same_v<T, float>)
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  else
    return a == b;
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
  return a.index() == b.index() && std::visit([&](const auto& x) { return Same(x, std::get<std::decay_t<decltype(x)>>(b)); }, a);
}

// True when the file already holds what the entry says: a value changed and changed back in one frame.
bool InFile(const Entry& e) { return e.live ? e.saved && SameValue(*e.saved, e.value) : !e.saved; }

void MarkDirty(State& s, Entry& e, const std::string& key) {
  if (e.dirty) return;
  e.dirty = true;
  s.dirty.push_back(key);
}

template <typename T>
void Set(const std::string& key, const T& v) {
  State& s = St();
  std::lock_guard lock(s.mu);
  auto [it, inserted] = s.cache.try_emplace(key);
  Entry& e = it->second;
  // Rewriting the stored value every step costs nothing on disk.
  if (!inserted && e.live)
    if (const T* cur = std::get_if<T>(&e.value); cur && Same(*cur, v)) return;
  e.value = v;
  e.live = true;
  MarkDirty(s, e, it->first);
}

void Delete(const std::string& key) {
  State& s = St();
  std::lock_guard lock(s.mu);
  const auto it = s.cache.find(key);
  if (it == s.cache.end() || !it->second.live) return;
  it->second.live = false;
  it->second.value = 0;
  MarkDirty(s, it->second, it->first);
}

bool Write(State& s, int busyMs) {
  // Every listed key is in the cache: only DeleteAll drops entries, and it empties the list too.
  std::vector<const std::pair<const std::string, Entry>*> changed;
  for (const std::string& key : s.dirty)
    if (const auto it = s.cache.find(key); !InFile(it->second)) changed.push_back(&*it);
  // Nothing differs from the file: no transaction, so nothing is written or synced.
  if (changed.empty() && !s.wipe) return true;
  SqliteStore& db = *s.store;
  bool ok = db.Begin(busyMs);
  if (ok && s.wipe) ok = db.EraseAll();
  for (size_t i = 0; ok && i < changed.size(); ++i) {
    const auto& [key, e] = *changed[i];
    ok = e.live ? db.Put(key, e.value) : db.Erase(key);
  }
  if (ok) ok = db.Commit();
  if (!ok) db.Rollback();
  return ok;
}

bool FlushLocked(State& s, int busyMs) {
  if (s.dirty.empty() && !s.wipe) return true;
  if (s.store && !Write(s, busyMs)) {
    // A frame flush that keeps failing would log every frame; say it once per run of failures.
    if (busyMs != kFrameBusyMs || s.failedFlushes == 0)
      Log::Error("prefs: could not write {} changes to '{}': {}; keeping them for the next flush",
                 s.dirty.size() + (s.wipe ? 1 : 0), s.store->Path().string(), s.store->LastError());
    ++s.failedFlushes;
    return false;
  }
  if (s.failedFlushes > 0 && s.store)
    Log::Info("prefs: wrote '{}' again after {} failed flushes", s.store->Path().string(), s.failedFlushes);
  s.failedFlushes = 0;
  const bool wrote = s.store != nullptr;
  for (const std::string& key : s.dirty) {
    const auto it = s.cache.find(key);
    if (!it->second.live) {
      s.cache.erase(it);
    } else {
      it->second.dirty = false;
      if (wrote) it->second.saved = it->second.value;
    }
  }
  s.dirty.clear();
  s.wipe = false;
  return true;
}

void CloseLocked(State& s) {
  if (s.store && !FlushLocked(s, kSaveBusyMs))
    Log::Error("prefs: closing '{}' without {} unsaved changes", s.store->Path().string(), s.dirty.size());
  s.store.reset();
  s.cache.clear();
  s.dirty.clear();
  s.wipe = false;
  s.failedFlushes = 0;
  s.problem.clear();
}

}  // namespace

int Prefs::GetInt(const std::string& key, int def) { return IsReserved(key) ? def : Get<int>(key, def); }

float Prefs::GetFloat(const std::string& key, float def) { return IsReserved(key) ? def : Get<float>(key, def); }

float Prefs::GetFloatIn(const std::string& key, float def, float lo, float hi) {
  if (const Kind kind = KindOf(key); kind != Kind::None && kind != Kind::Float) {
    Log::Warning("prefs: stored '{}' is not a float; {} is used", key, def);
    return def;
  }
  const float v = GetFloat(key, def);
  if (v >= lo && v <= hi) return v;
  const float held = std::isnan(v) ? def : v < lo ? lo : hi;
  Log::Warning("prefs: stored '{}' = {} is outside {} to {}; {} is used", key, v, lo, hi, held);
  return held;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) {
  return IsReserved(key) ? def : Get<std::string>(key, def);
}

void Prefs::SetInt(const std::string& key, int v) {
  if (IsReserved(key))
    Log::Error("prefs: key '{}' starts with a character reserved for the engine; not stored", key);
  else
    Set<int>(key, v);
}

void Prefs::SetFloat(const std::string& key, float v) {
  if (IsReserved(key))
    Log::Error("prefs: key '{}' starts with a character reserved for the engine; not stored", key);
  else
    Set<float>(key, v);
}

void Prefs::SetString(const std::string& key, const std::string& v) {
  if (IsReserved(key))
    Log::Error("prefs: key '{}' starts with a character reserved for the engine; not stored", key);
  else
    Set<std::string>(key, v);
}

bool Prefs::HasKey(const std::string& key) { return !IsReserved(key) && KindOf(key) != Kind::None; }

void Prefs::DeleteKey(const std::string& key) {
  if (!IsReserved(key)) Delete(key);
}

void Prefs::DeleteAll() {
  State& s = St();
  std::lock_guard lock(s.mu);
  s.cache.clear();
  s.dirty.clear();
  s.wipe = true;
}

void Prefs::Save() {
  State& s = St();
  std::lock_guard lock(s.mu);
  FlushLocked(s, kSaveBusyMs);
}

void Prefs::Flush() {
  State& s = St();
  std::lock_guard lock(s.mu);
  FlushLocked(s, kFrameBusyMs);
}

void Prefs::UseMemory() {
  State& s = St();
  std::lock_guard lock(s.mu);
  CloseLocked(s);
}

bool Prefs::OpenFile(const std::filesystem::path& file) {
  State& s = St();
  std::lock_guard lock(s.mu);
  CloseLocked(s);  // first: `file` may be the one open now
  std::vector<PrefRow> rows;
  // A save that can be read but not written still fills the cache: the session shows it and never writes.
  s.store = SqliteStore::Open(file, rows, s.problem);
  s.cache.reserve(rows.size());
  for (PrefRow& r : rows) {
    PrefValue saved = r.value;
    s.cache.insert_or_assign(std::move(r.key), Entry{std::move(r.value), true, false, std::move(saved)});
  }
  return s.store != nullptr;
}

void Prefs::Close() {
  State& s = St();
  std::lock_guard lock(s.mu);
  CloseLocked(s);
}

std::string Prefs::WriteProblem() {
  State& s = St();
  std::lock_guard lock(s.mu);
  return s.problem;
}

std::uint64_t Prefs::CommitCount() {
  State& s = St();
  std::lock_guard lock(s.mu);
  return s.store ? s.store->Commits() : 0;
}

Prefs::Kind Prefs::KindOf(const std::string& key) {
  State& s = St();
  std::lock_guard lock(s.mu);
  const auto it = s.cache.find(key);
  if (it == s.cache.end() || !it->second.live) return Kind::None;
  switch (it->second.value.index()) {
    case 0: return Kind::Int;
    case 1: return Kind::Float;
    default: return Kind::String;
  }
}

Prefs::Kind Prefs::RawGetString(const std::string& key, std::string& out) {
  State& s = St();
  std::lock_guard lock(s.mu);
  const auto it = s.cache.find(key);
  if (it == s.cache.end() || !it->second.live) return Kind::None;
  const auto* v = std::get_if<std::string>(&it->second.value);
  if (!v) return it->second.value.index() == 0 ? Kind::Int : Kind::Float;
  out = *v;
  return Kind::String;
}

void Prefs::RawSetString(const std::string& key, const std::string& v) { Set<std::string>(key, v); }

void Prefs::RawDelete(const std::string& key) { Delete(key); }

int Prefs::RawCountPrefix(const std::string& prefix) {
  State& s = St();
  std::lock_guard lock(s.mu);
  int n = 0;
  for (const auto& [key, e] : s.cache) n += e.live && key.compare(0, prefix.size(), prefix) == 0;
  return n;
}

std::map<std::string, std::string> Prefs::Snapshot() {
  State& s = St();
  std::lock_guard lock(s.mu);
  std::map<std::string, std::string> out;
  for (const auto& [key, e] : s.cache) {
    if (!e.live) continue;
    const std::string name = IsReserved(key) ? "(engine) " + key.substr(1) : key;
    out[name] = std::visit(
        [](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int>) return fmt::format("int {}", v);
          else if constexpr (std::is_same_v<T, float>) return fmt::format("float {}", v);
          else return "string " + v;
        },
        e.value);
  }
  return out;
}

}  // namespace engine
