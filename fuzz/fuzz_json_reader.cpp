// Fuzz target: any text read by the JSON record reader as each of the game's data records, then checked whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "career/LevelIndex.h"
#include "drag/DragTables.h"
#include "driving/CarTest.h"
#include "driving/KX_QuellmarkProperties.h"
#include "economy/KX_PlayerCars.h"
#include "platform/engine/json_reader.h"
#include "platform/engine/json_types.h"
#include "platform/vehicle/vdx_car_data.h"
#include "platform/vehicle/vdx_settings.h"

namespace {

template <typename T>
bool Read(const std::string& text, T& out) {
  engine::JsonReader r("fuzz.json");
  if (!r.Parse(text, out)) return !r.error().empty();  // every failure says why
  if constexpr (requires { Validate(r, out); }) Validate(r, out);
  return r.ok() || !r.error().empty();
}

template <typename T>
void ReadAs(const std::string& text) {
  T out;
  if (!Read(text, out)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReadAs<game::KX_PlayerCars>(text);
  ReadAs<game::LevelIndex>(text);
  ReadAs<game::LevelManager>(text);
  ReadAs<game::DragMode_Cars>(text);
  ReadAs<game::Drag_LevelManager>(text);
  ReadAs<game::MultiplayerDragRace>(text);
  ReadAs<game::SeasonReward>(text);
  ReadAs<game::KX_QuellmarkProperties>(text);
  ReadAs<game::CarTest::CarList>(text);
  ReadAs<vehicle::VDX_Settings>(text);
  ReadAs<engine::Color>(text);
  vehicle::VDX_CarData car;
  engine::JsonReader r("fuzz.json");
  // A car that passes its checks must also survive what is computed from it at a race start.
  if (r.Parse(text, car) && (Validate(r, car), r.ok())) (void)car.CurvePowerKW();
  return 0;
}
