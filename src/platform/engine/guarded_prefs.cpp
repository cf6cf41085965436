/*
 * Stores ints and strings in Prefs as encrypted, tagged blobs and reads them back only if the tag
 * matches. A write goes through Seal(), which encrypts, tags and encodes to base64, and lands
 * under the name built by StoredKey(); a read takes the same path backwards through Unseal().
 * Plain entries from older saves are adopted by Read() or moved as a list by Migrate(), but only
 * while no guarded entry exists. The keys, the hold and the log-once flags sit in one GuardState
 * behind a mutex. SetKey() belongs before the first access, because entries sealed under one
 * secret fail their check under another.
 */
#include "platform/engine/guarded_prefs.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_set>

#include "platform/engine/log.h"
#include "platform/engine/prefs.h"

namespace engine {
namespace {

// Stored blob (base64): version, type, IV, ciphertext, tag.
constexpr unsigned char kVersion = 1;
// The type byte is part of the stored and tagged data, so changing these numbers makes existing
// entries unreadable.
constexpr unsigned char kTypeInt = 1;
constexpr unsigned char kTypeString = 2;
constexpr size_t kIvSize = 16;
constexpr size_t kHeaderSize = 2 + kIvSize;
// Size of an HMAC-SHA-256 result. The smallest blob is 2 + 16 + 32 = 50 bytes, for an empty
// string; an int takes 54 bytes, or 72 base64 characters.
constexpr size_t kTagSize = 32;
// Write() refuses longer values (over 16777216 bytes), which keeps the sizes well inside the int
// lengths that the OpenSSL calls take.
constexpr size_t kMaxPlain = size_t{1} << 24;

using Key = std::array<unsigned char, 32>;

// One instance for the process. The helpers that take a GuardState don't lock, so their caller
// must already hold mu.
struct GuardState {
  std::mutex mu;
  Key cipherKey{};
  Key tagKey{};
  bool derived = false;     // keys above are set (possibly from the empty secret)
  bool haveSecret = false;  // SetKey gave a non-empty secret
  bool complained = false;  // the missing secret was logged
  std::string held;         // non-empty: writes refused for this reason (see Hold)
  bool heldLogged = false;
  std::unordered_set<std::string> warned;  // keys whose failed check was logged
  // OPENSSL_cleanse is used because a plain memset just before the memory dies may be optimised
  // away.
  ~GuardState() {
    OPENSSL_cleanse(cipherKey.data(), cipherKey.size());
    OPENSSL_cleanse(tagKey.data(), tagKey.size());
  }
};

// Built on first use, so it is ready even if another static object's constructor reaches it.
GuardState& G() {
  static GuardState g;
  return g;
}

// `out` must have room for kTagSize bytes.
bool Hmac(const void* key, size_t keyLen, const std::string& data, unsigned char* out) {
  unsigned int n = 0;
  return HMAC(EVP_sha256(), key, static_cast<int>(keyLen), reinterpret_cast<const unsigned char*>(data.data()),
              data.size(), out, &n) != nullptr &&
         n == kTagSize;
}

void Derive(GuardState& g, const std::string& secret) {
  // Separate keys for the cipher and the tag, both bound to the secret.
  if (!Hmac(secret.data(), secret.size(), "guarded-prefs cipher v1", g.cipherKey.data()) ||
      !Hmac(secret.data(), secret.size(), "guarded-prefs tag v1", g.tagKey.data()))
    Log::Error("guarded prefs: key derivation failed");
  g.derived = true;
}

// Run before sealing or unsealing. The missing secret is logged once, until SetKey() resets the
// flag.
void EnsureKeys(GuardState& g) {
  if (!g.haveSecret && !g.complained) {
    Log::Error("guarded prefs: no secret set; values are obscured with an empty key");
    g.complained = true;
  }
  if (!g.derived) Derive(g, {});
}

// AES-256-CTR; the same call encrypts and decrypts.
bool Ctr(const Key& key, const unsigned char* iv, const unsigned char* in, size_t n, unsigned char* out) {
  // An empty string is valid and has nothing to encrypt.
  if (n == 0) return true;
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return false;
  int len = 0;
  int fin = 0;
  // CTR works as a stream without padding, so the output must be exactly as long as the input;
  // another length counts as failure.
  const bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, key.data(), iv) == 1 &&
                  EVP_EncryptUpdate(ctx, out, &len, in, static_cast<int>(n)) == 1 &&
                  EVP_EncryptFinal_ex(ctx, out + len, &fin) == 1 && static_cast<size_t>(len + fin) == n;
  EVP_CIPHER_CTX_free(ctx);
  return ok;
}

// Tag over the key name (so entries cannot be swapped), version, type, IV and ciphertext.
bool Tag(const GuardState& g, const std::string& name, const std::string& bin, size_t sealedSize, unsigned char* out) {
  // The name's length goes in front as four bytes, high byte first. Without it, bytes could shift
  // between the end of the name and the start of the blob and still give the same message.
  std::string msg;
  msg.reserve(4 + name.size() + sealedSize);
  const auto n = static_cast<std::uint32_t>(name.size());
  for (int shift = 24; shift >= 0; shift -= 8) msg.push_back(static_cast<char>((n >> shift) & 0xff));
  msg += name;
  msg.append(bin, 0, sealedSize);
  return Hmac(g.tagKey.data(), g.tagKey.size(), msg, out);
}

std::string Base64(const std::string& bin) {
  // The extra byte takes the terminating NUL that EVP_EncodeBlock writes but leaves out of its
  // count, so the resize drops it.
  std::string out(4 * ((bin.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bin.data()), static_cast<int>(bin.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::optional<std::string> Unbase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::string out(3 * (text.size() / 4), '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // The decoder skips surrounding white space, which makes the result shorter than computed; such
  // text is rejected here.
  if (n < 0 || static_cast<size_t>(n) != out.size()) return std::nullopt;
  // The decoder counts padding as zero bytes.
  size_t pad = 0;
  while (pad < 2 && text[text.size() - 1 - pad] == '=') ++pad;
  // "QQ==" decodes to three bytes, of which two are padding, so one remains.
  out.resize(out.size() - pad);
  return out;
}

std::optional<std::string> Seal(const GuardState& g, const std::string& name, unsigned char type,
                                const std::string& plain) {
  std::string bin(kHeaderSize + plain.size() + kTagSize, '\0');
  auto* b = reinterpret_cast<unsigned char*>(bin.data());
  b[0] = kVersion;
  b[1] = type;
  // CTR must not reuse an IV under the same key, so each seal draws a new one. Sealing the same
  // value twice therefore gives different blobs.
  if (RAND_bytes(b + 2, static_cast<int>(kIvSize)) != 1) return std::nullopt;
  if (!Ctr(g.cipherKey, b + 2, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), b + kHeaderSize))
    return std::nullopt;
  // The tag covers everything before it, so it has to be computed after the ciphertext is in
  // place.
  const size_t sealed = kHeaderSize + plain.size();
  if (!Tag(g, name, bin, sealed, b + sealed)) return std::nullopt;
  return Base64(bin);
}

// Checks and decrypts a stored blob; false when it was not written by Seal under this name and secret.
bool Unseal(const GuardState& g, const std::string& name, const std::string& blob, unsigned char& type,
            std::string& plain) {
  const auto bin = Unbase64(blob);
  // The size test comes first, since the reads and the subtraction below rely on a full header and
  // tag.
  if (!bin || bin->size() < kHeaderSize + kTagSize) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(bin->data());
  if (b[0] != kVersion) return false;
  const size_t sealed = bin->size() - kTagSize;
  unsigned char expected[kTagSize];
  // The tag is checked before `type` and `plain` are touched, and the compare takes the same time
  // wherever the bytes differ.
  if (!Tag(g, name, *bin, sealed, expected) || CRYPTO_memcmp(expected, b + sealed, kTagSize) != 0) return false;
  type = b[1];
  plain.assign(sealed - kHeaderSize, '\0');
  if (!Ctr(g.cipherKey, b + 2, b + kHeaderSize, plain.size(), reinterpret_cast<unsigned char*>(plain.data())))
    return false;
  // DecodeInt() reads four bytes without a check of its own, so an int of another length is turned
  // away here.
  return type == kTypeString || (type == kTypeInt && plain.size() == 4);
}

void WarnOnce(GuardState& g, const std::string& key) {
  if (g.warned.insert(key).second)
    Log::Warning("guarded prefs: '{}' failed its check (edited, or written with another secret); reading it as absent",
                 key);
}

// Low byte first on every platform: 258 is stored as 2, 1, 0, 0.
std::string EncodeInt(int v) {
  const auto u = static_cast<std::uint32_t>(v);
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xff);
  return s;
}

int DecodeInt(const std::string& s) {
  std::uint32_t u = 0;
  // The cast to unsigned char keeps bytes of 0x80 and up from being sign-extended over the bits
  // already gathered.
  for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(s[static_cast<size_t>(i)]);
  return static_cast<int>(u);
}

// Name of the entry that records the one-time migration; reserved, so no caller's key can clash with it.
const std::string kMigratedName = std::string(1, '\x1f') + "migrated";

// True while a hold is on. Only the first refused write after Hold() is logged.
bool Refused(GuardState& g, const std::string& key) {
  if (g.held.empty()) return false;
  if (!g.heldLogged)
    Log::Error("guarded prefs: not writing '{}' or any other guarded value this session: {}", key, g.held);
  g.heldLogged = true;
  return true;
}

}  // namespace

// Fetches a plain entry only if its kind matches `type`; otherwise `plain` is left as it was.
bool GuardedPrefs::PlainValue(const std::string& key, unsigned char type, std::string& plain) {
  const Prefs::Kind kind = Prefs::KindOf(key);
  if (type == kTypeInt && kind == Prefs::Kind::Int)
    plain = EncodeInt(Prefs::GetInt(key));
  else if (type == kTypeString && kind == Prefs::Kind::String)
    plain = Prefs::GetString(key);
  else
    return false;
  return true;
}

// StoredKey("") is the bare prefix shared by all guarded entries. The migration record has it too,
// so this turns false after a completed Migrate() even if no key was moved.
bool GuardedPrefs::Unmigrated() { return Prefs::RawCountPrefix(StoredKey("")) == 0; }

void GuardedPrefs::Hold(std::string reason) {
  GuardState& g = G();
  std::lock_guard lock(g.mu);
  // An empty `held` means no hold, so an empty reason needs a substitute text.
  g.held = reason.empty() ? "guarded values are held" : std::move(reason);
  g.heldLogged = false;
}

bool GuardedPrefs::Held() {
  GuardState& g = G();
  std::lock_guard lock(g.mu);
  return !g.held.empty();
}

bool GuardedPrefs::HasSealedValues() {
  // The migration record is not a value and is subtracted: record alone gives 1 > 1, false; record
  // and one value give 2 > 1, true.
  return Prefs::RawCountPrefix(StoredKey("")) > Prefs::RawCountPrefix(StoredKey(kMigratedName));
}

// Returns the number of entries moved; 0 also stands for a hold, a store already in use or a
// failed seal.
int GuardedPrefs::Migrate(const std::vector<std::string>& names) {
  GuardState& g = G();
  std::lock_guard lock(g.mu);
  EnsureKeys(g);
  // The field is tested directly because Held() would lock the same non-recursive mutex again.
  if (!g.held.empty() || !Unmigrated()) return 0;
  // All sealed first, then all stored: a failure leaves the save as it was, to be moved next time.
  std::vector<std::pair<std::string, std::string>> moves;
  for (const std::string& name : names) {
    if (Prefs::IsReserved(name)) continue;
    // A key has one kind, so at most one of the two types matches.
    for (const unsigned char type : {kTypeInt, kTypeString}) {
      std::string plain;
      if (!PlainValue(name, type, plain)) continue;
      const auto sealed = Seal(g, name, type, plain);
      if (!sealed) {
        Log::Error("guarded prefs: could not encrypt '{}'; plain keys not moved in this time", name);
        return 0;
      }
      moves.emplace_back(name, *sealed);
    }
  }
  // Sealed before the first store, so that a failure here still leaves the plain keys alone.
  const auto marker = Seal(g, kMigratedName, kTypeInt, EncodeInt(1));
  if (!marker) {
    Log::Error("guarded prefs: could not encrypt the migration record; plain keys not moved in this time");
    return 0;
  }
  for (const auto& [name, sealed] : moves) {
    Prefs::RawSetString(StoredKey(name), sealed);
    Prefs::DeleteKey(name);
    Log::Info("guarded prefs: moved plain key '{}' into the guarded store", name);
  }
  // Written even when the list gave nothing to move, so that plain rows added later are not
  // adopted.
  Prefs::RawSetString(StoredKey(kMigratedName), *marker);
  return static_cast<int>(moves.size());
}

std::string GuardedPrefs::StoredKey(const std::string& key) {
  std::string raw(1, Prefs::kReservedLead);
  raw += "g:";
  raw += key;
  return raw;
}

// Starts afresh under the new secret: it also lifts a hold and lets failed checks be logged again.
void GuardedPrefs::SetKey(std::string secret) {
  GuardState& g = G();
  {
    std::lock_guard lock(g.mu);
    Derive(g, secret);
    g.haveSecret = !secret.empty();
    g.complained = false;
    g.warned.clear();
    g.held.clear();
  }
  // Wipes only this function's own copy of the secret.
  OPENSSL_cleanse(secret.data(), secret.size());
}

// `plain` holds the wanted value only when this returns true; on false it may have been filled
// already.
bool GuardedPrefs::Read(const std::string& key, unsigned char type, std::string& plain) {
  if (Prefs::IsReserved(key)) return false;
  GuardState& g = G();
  std::lock_guard lock(g.mu);
  EnsureKeys(g);
  std::string blob;
  const Prefs::Kind kind = Prefs::RawGetString(StoredKey(key), blob);
  if (kind != Prefs::Kind::None) {
    unsigned char storedType = 0;
    // An intact entry of the other type reads as absent without a warning.
    if (kind == Prefs::Kind::String && Unseal(g, key, blob, storedType, plain)) return storedType == type;
    // No fallback to a plain key: a row written by hand must not stand in for a sealed one.
    WarnOnce(g, key);
    return false;
  }

  // A save from before values were guarded: adopt a plain key of the same name and type. Once anything is
  // guarded (or Migrate ran) plain keys are ignored, so a hand-made row cannot stand in for a deleted entry.
  if (!g.held.empty() || !PlainValue(key, type, plain) || !Unmigrated()) return false;
  const auto sealed = Seal(g, key, type, plain);
  if (!sealed) {
    Log::Error("guarded prefs: could not encrypt '{}'; leaving the plain key in place", key);
    // The value itself was read, so the caller gets it, and a later read can try the move again.
    return true;
  }
  // From here on Unmigrated() is false, so other plain keys are no longer adopted by reading them;
  // Migrate() is the way to move several.
  Prefs::RawSetString(StoredKey(key), *sealed);
  Prefs::DeleteKey(key);
  Log::Info("guarded prefs: moved plain key '{}' into the guarded store", key);
  return true;
}

void GuardedPrefs::Write(const std::string& key, unsigned char type, const std::string& plain) {
  if (Prefs::IsReserved(key) || plain.size() > kMaxPlain) {
    Log::Error("guarded prefs: cannot store '{}' (reserved name or value over {} bytes)", key, kMaxPlain);
    return;
  }
  GuardState& g = G();
  std::lock_guard lock(g.mu);
  // Checked before anything is sealed or deleted, so a hold leaves both the guarded and the plain
  // entry alone.
  if (Refused(g, key)) return;
  EnsureKeys(g);
  const std::string stored = StoredKey(key);
  // Each seal has a fresh IV, so an unchanged value is detected here to keep the file untouched.
  std::string blob;
  std::string current;
  unsigned char currentType = 0;
  const bool same = Prefs::RawGetString(stored, blob) == Prefs::Kind::String &&
                    Unseal(g, key, blob, currentType, current) && currentType == type && current == plain;
  if (!same) {
    const auto sealed = Seal(g, key, type, plain);
    if (!sealed) {
      Log::Error("guarded prefs: could not encrypt '{}'; not stored", key);
      return;
    }
    Prefs::RawSetString(stored, *sealed);
  }
  // Done for an unchanged value too, so no plain twin stays beside the guarded entry.
  Prefs::DeleteKey(key);
  // The entry is good again, so a later failed check deserves a new warning.
  g.warned.erase(key);
}

int GuardedPrefs::GetInt(const std::string& key, int def) {
  std::string plain;
  return Read(key, kTypeInt, plain) ? DecodeInt(plain) : def;
}

void GuardedPrefs::SetInt(const std::string& key, int v) { Write(key, kTypeInt, EncodeInt(v)); }

std::string GuardedPrefs::GetString(const std::string& key, const std::string& def) {
  std::string plain;
  return Read(key, kTypeString, plain) ? plain : def;
}

void GuardedPrefs::SetString(const std::string& key, const std::string& v) { Write(key, kTypeString, v); }

// Tells whether an intact entry of either type exists, so GetInt() may still return its default
// for a key that holds a string.
bool GuardedPrefs::HasKey(const std::string& key) {
  if (Prefs::IsReserved(key)) return false;
  {
    GuardState& g = G();
    std::lock_guard lock(g.mu);
    EnsureKeys(g);
    std::string blob;
    std::string plain;
    unsigned char type = 0;
    const Prefs::Kind kind = Prefs::RawGetString(StoredKey(key), blob);
    if (kind == Prefs::Kind::String && Unseal(g, key, blob, type, plain)) return true;
    if (kind != Prefs::Kind::None) {
      WarnOnce(g, key);
      return false;
    }
  }
  // A plain key counts only while it could still be adopted, in line with Read().
  return Prefs::HasKey(key) && Unmigrated();
}

void GuardedPrefs::DeleteKey(const std::string& key) {
  if (Prefs::IsReserved(key)) return;
  GuardState& g = G();
  std::lock_guard lock(g.mu);
  // A delete changes the store as well, so a hold refuses it.
  if (Refused(g, key)) return;
  Prefs::RawDelete(StoredKey(key));
  // The plain twin goes too; if the store became empty again, Read() could otherwise adopt it and
  // bring the deleted value back.
  Prefs::DeleteKey(key);
  g.warned.erase(key);
}

}  // namespace engine
