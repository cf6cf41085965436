#pragma once
// The relay protocol: one message per packet, an op byte, then little-endian fields. Both the client and
// the relay read through Reader, which throws WireError on anything short or oversized; each side catches it
// at its one dispatch point, so a bad packet costs one log line and nothing else.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/math.h"

namespace net {

// A boxed value: a remote-call argument or a property.
using Value = std::variant<bool, std::int32_t, float, std::string>;
using Properties = std::map<std::string, Value>;

// Caps both sides enforce on what they read.
inline constexpr std::size_t kMaxPacket = 1024;      // bytes of one message
inline constexpr std::size_t kMaxString = 64;        // bytes of a name, nickname or string value
inline constexpr std::size_t kMaxResource = 96;      // bytes of a network-created resource path
inline constexpr std::size_t kMaxProperties = 16;    // entries of one property table
inline constexpr std::size_t kMaxArgs = 8;           // arguments of one remote call
inline constexpr std::size_t kMaxStreamBytes = 64;   // payload of one view serialisation
inline constexpr std::size_t kMaxRoomsListed = 200;  // entries of one room-list message
// Bytes of a whole property table as written: a room's and its players' together must fit one "Joined" message
// (name, five fields, room table, two players with id, nickname and table).
inline constexpr std::size_t kMaxRoomPropsBytes = 256;
inline constexpr std::size_t kMaxPlayerPropsBytes = 224;
static_assert(1 + (1 + kMaxString) + 11 + kMaxRoomPropsBytes + 1 + 2 * (4 + 1 + kMaxString + kMaxPlayerPropsBytes) <= kMaxPacket);
inline constexpr int kViewsPerActor = 1000;          // actor n creates view ids n*1000+1 .. n*1000+999

enum class Op : std::uint8_t {
  // client -> relay
  Hello = 1, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, JoinRandom, LeaveRoom, SetPlayerProps, SetRoomProps,
  Rpc, Create, Stream, LoadScene,
  // relay -> client
  Welcome = 64, Refused, LobbyJoined, LobbyLeft, RoomList, Joined, JoinFailed, Left, PlayerEntered, PlayerLeft,
  MasterSwitched, PlayerProps, RoomProps, RpcFrom, Created, StreamFrom, LoadSceneFrom,
};

// Why a join or create failed; the client turns the code into the matching callback.
// TimedOut is the client's own: the relay did not answer in time.
enum class JoinError : std::uint8_t { NameTaken = 1, NotFound, Full, Closed, NoRandomRoom, AlreadyInRoom, BadRequest, TimedOut };

enum class Target : std::uint8_t { Others = 0, All = 1 };

// Flags byte of SetRoomProps: which of the room's open and visible switches change, and to what.
enum RoomFlags : std::uint8_t { kSetOpen = 1, kOpen = 2, kSetVisible = 4, kVisible = 8 };

struct WireError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Writer {
 public:
  explicit Writer(Op op) { U8(static_cast<std::uint8_t>(op)); }
  Writer& U8(std::uint8_t v);
  Writer& U16(std::uint16_t v);
  Writer& I32(std::int32_t v);
  Writer& F32(float v);
  Writer& Bool(bool v) { return U8(v ? 1 : 0); }
  Writer& Str(const std::string& s);  // u8 length + bytes; longer strings are cut to 255
  Writer& Val(const Value& v);
  Writer& Props(const Properties& p);
  Writer& Vec(engine::Vec3 v) { return F32(v.x).F32(v.y).F32(v.z); }
  Writer& Rot(engine::Quat q) { return F32(q.x).F32(q.y).F32(q.z).F32(q.w); }
  Writer& Bytes(std::span<const std::uint8_t> b);  // u16 length + bytes
  Writer& Raw(std::span<const std::uint8_t> b);    // bytes as they are
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

class Reader {
 public:
  // Refuses an empty or oversized packet at once.
  explicit Reader(std::span<const std::uint8_t> packet);
  Op op() const { return op_; }
  std::uint8_t U8();
  std::uint16_t U16();
  std::int32_t I32();
  float F32();  // non-finite values are refused
  bool Bool();
  std::string Str(std::size_t maxLen = kMaxString);
  Value Val();
  Properties Props();
  engine::Vec3 Vec();
  engine::Quat Rot();
  std::vector<std::uint8_t> Bytes(std::size_t maxLen);
  // Throws unless every byte was read: trailing bytes mean a peer speaking another version.
  void End() const;

 private:
  void Need(std::size_t n) const;
  std::span<const std::uint8_t> b_;
  std::size_t pos_ = 0;
  Op op_{};
};

// Size of a property table as Writer::Props writes it.
std::size_t PropsBytes(const Properties& p);

// Type name of a value for logs ("bool", "int", "float", "string").
const char* TypeName(const Value& v);

}  // namespace net
