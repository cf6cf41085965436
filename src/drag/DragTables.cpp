/*
 * Fills the four drag tables from JSON, checks them and hands them out by asset name. A table's
 * ReadJson passes its row list to the reader and each row type has a ReadJson for its own fields;
 * Validate looks at the filled table, so it has to run after the reading. Validate stops at the
 * first bad value and reports it under a path that names the row. Career rows and quick-race
 * matches both name their track by id, and the length list here decides which ids count.
 */
#include "drag/DragTables.h"

#include <set>

#include "platform/engine/resources.h"

namespace game {

namespace {

struct TrackLengthRow {
  const char* id;
  float length;
};
// The lengths are listed, not parsed from the ids. An id missing here has length 0 and fails
// IsTrackId even if kTrackIds in the header names it, so a new track needs an entry in both lists.
constexpr TrackLengthRow kTrackLengths[] = {
    {"Road1_400", 400}, {"Road2_600", 600}, {"Road2_800", 800}, {"Highway2_1000", 1000}, {"Highway1_1500", 1500}};

// Builds the path of a row for an error message, with the index counted from 0: At("cars", 3)
// gives "cars[3]".
std::string At(const char* table, size_t i) { return std::string(table) + "[" + std::to_string(i) + "]"; }

}  // namespace

// The id must match exactly, including case: "Road2_800" gives 800, "road2_800" gives 0.
float TrackLength(const std::string& trackId) {
  for (const auto& t : kTrackLengths)
    if (trackId == t.id) return t.length;
  return 0;
}

// Length 0 doubles as the mark of an unknown id, so every entry in the length list has to be above
// 0 to be accepted here.
bool IsTrackId(const std::string& trackId) { return TrackLength(trackId) > 0; }

// The four Instance functions differ only in type and asset name. The result can be null, so a
// caller has to test it before reading rows.
const DragMode_Cars* DragMode_Cars::Instance() { return engine::Resources::Load<DragMode_Cars>("DragMode_Cars"); }
const Drag_LevelManager* Drag_LevelManager::Instance() {
  return engine::Resources::Load<Drag_LevelManager>("Drag_LevelManager");
}
const MultiplayerDragRace* MultiplayerDragRace::Instance() {
  return engine::Resources::Load<MultiplayerDragRace>("MultiplayerDragRace");
}
const SeasonReward* SeasonReward::Instance() { return engine::Resources::Load<SeasonReward>("SeasonReward"); }

// The returned pointer points into `cars`, so it holds only as long as that vector is not changed.
const MultiplayerDragRace::PoolCar* MultiplayerDragRace::CarNamed(const std::string& name) const {
  const PoolCar* found = nullptr;
  // There is no early exit, which is what makes the last of several equal names win.
  for (const auto& c : cars)
    if (c.name == name) found = &c;
  // A stale or unset name still yields an opponent this way; only an empty pool gives null.
  if (!found && !cars.empty()) found = &cars.front();
  return found;
}

// ---------------------------------------------------------------- DragMode_Cars

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, DragMode_Cars::Drag_Cars& row) {
  r.Field(j, "car", row.car);
  r.Field(j, "spawnPoint", row.spawnPoint);
  r.Field(j, "LevelCar", row.LevelCar);
  r.Field(j, "FakeNames", row.FakeNames);
  r.Field(j, "Distance", row.Distance, 0, 100000);
  r.Field(j, "FakeName", row.FakeName);
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, DragMode_Cars& t) { r.Field(j, "cars", t.cars); }

// LevelCar, FakeNames and Distance are not checked. A row with Distance 400 on "Road2_800" passes,
// and TrackLength still gives 800 for it.
void Validate(engine::JsonReader& r, DragMode_Cars& t) {
  // The career's drag chapters index this table by their row: 7 per season.
  if (t.cars.size() != static_cast<size_t>(DragMode_Cars::kRows))
    return r.FailField("cars", "must hold " + std::to_string(DragMode_Cars::kRows) + " rows, has " + std::to_string(t.cars.size()));
  for (size_t i = 0; i < t.cars.size(); ++i) {
    const auto& row = t.cars[i];
    if (row.car.empty()) return r.FailField(At("cars", i) + ".car", "must name an opponent car model");
    if (!IsTrackId(row.spawnPoint)) return r.FailField(At("cars", i) + ".spawnPoint", "must be a track id");
    if (row.FakeName.empty()) return r.FailField(At("cars", i) + ".FakeName", "must not be empty");
  }
}

// ---------------------------------------------------------------- Drag_LevelManager

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, Drag_LevelManager::Drag_Levels& row) {
  r.Field(j, "levelNumber", row.levelNumber, 0, 100000);
  r.Field(j, "Season", row.Season);
  r.Field(j, "Level", row.Level);
  r.Field(j, "LevelRewards", row.LevelRewards);
  r.Field(j, "Amount", row.Amount, 0, engine::JsonReader::kMaxAmount);
  r.Field(j, "SkipRewardedAd", row.SkipRewardedAd, 0, 1000);
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, Drag_LevelManager& t) {
  r.Field(j, "drag_levels", t.drag_levels);
}

void Validate(engine::JsonReader& r, Drag_LevelManager& t) {
  // Row i pairs with DragMode_Cars.cars[i]: the two tables have the same length.
  if (t.drag_levels.size() != static_cast<size_t>(DragMode_Cars::kRows))
    return r.FailField("drag_levels",
                       "must hold " + std::to_string(DragMode_Cars::kRows) + " rows, has " + std::to_string(t.drag_levels.size()));
  for (size_t i = 0; i < t.drag_levels.size(); ++i) {
    const auto& row = t.drag_levels[i];
    if (row.Amount < 0) return r.FailField(At("drag_levels", i) + ".Amount", "must not be negative");
    // A 0 lies inside the range given to the reader, so this is the check that refuses it. The
    // struct's default of 1 passes.
    if (row.SkipRewardedAd < 1) return r.FailField(At("drag_levels", i) + ".SkipRewardedAd", "must be at least 1");
  }
}

// ---------------------------------------------------------------- MultiplayerDragRace

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, MultiplayerDragRace::RaceProperties& row) {
  r.Field(j, "spawnPoint", row.spawnPoint);
  // Both difficulties are factors on the player's torque, not percentages: 0.9 and 1.1 mean 90 to
  // 110 percent of it.
  r.Field(j, "difficultyMin", row.difficultyMin, 0, 100);
  r.Field(j, "difficultyMax", row.difficultyMax, 0, 100);
  r.Field(j, "aiCar", row.aiCar);
  r.Field(j, "racerName", row.racerName);
  r.Field(j, "carModel", row.carModel);
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, MultiplayerDragRace::PoolCar& row) {
  r.Field(j, "name", row.name);
  r.Field(j, "model", row.model);
  r.Field(j, "maxEngineTorque", row.maxEngineTorque, 0, 1e5);
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, MultiplayerDragRace& t) {
  r.Field(j, "matches", t.matches);
  r.Field(j, "cars", t.cars);
}

void Validate(engine::JsonReader& r, MultiplayerDragRace& t) {
  if (t.matches.empty()) return r.FailField("matches", "must hold at least one match");
  if (t.cars.empty()) return r.FailField("cars", "must hold at least one pool car");
  for (size_t i = 0; i < t.matches.size(); ++i) {
    const auto& m = t.matches[i];
    if (!IsTrackId(m.spawnPoint)) return r.FailField(At("matches", i) + ".spawnPoint", "must be a track id");
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too. The checks on difficultyMax and maxEngineTorque use the same form.
    if (!(m.difficultyMin > 0)) return r.FailField(At("matches", i) + ".difficultyMin", "must be above 0");
    // Equal bounds are allowed: 1 and 1 make a band that holds only cars with exactly the player's
    // torque.
    if (!(m.difficultyMax >= m.difficultyMin)) return r.FailField(At("matches", i) + ".difficultyMax", "must not be below difficultyMin");
  }
  // The opponent is found by its object name: two cars of one name would hide one of them.
  std::set<std::string> names;
  for (size_t i = 0; i < t.cars.size(); ++i) {
    const auto& c = t.cars[i];
    if (c.name.empty()) return r.FailField(At("cars", i) + ".name", "must not be empty");
    // insert reports false in `second` when the name is already in the set, so the error points at
    // the later of the two rows. Names differing only in case count as different.
    if (!names.insert(c.name).second) return r.FailField(At("cars", i) + ".name", "'" + c.name + "' is used twice");
    if (c.model.empty()) return r.FailField(At("cars", i) + ".model", "must name a car data file");
    if (!(c.maxEngineTorque > 0)) return r.FailField(At("cars", i) + ".maxEngineTorque", "must be above 0");
  }
}

// ---------------------------------------------------------------- SeasonReward

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, SeasonReward::Rewards& row) {
  r.Field(j, "mission", row.mission, 0, engine::JsonReader::kMaxAmount);
  r.Field(j, "drag", row.drag, 0, engine::JsonReader::kMaxAmount);
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, SeasonReward& t) { r.Field(j, "rewards", t.rewards); }

// Unlike the two career tables, which need an exact row count, this one may hold more rows than
// there are seasons; the extra rows are checked as well.
void Validate(engine::JsonReader& r, SeasonReward& t) {
  if (t.rewards.size() < static_cast<size_t>(SeasonReward::kSeasons))
    return r.FailField("rewards", "must hold a row for each of the " + std::to_string(SeasonReward::kSeasons) + " seasons");
  for (size_t i = 0; i < t.rewards.size(); ++i) {
    const auto& row = t.rewards[i];
    // The test for an empty list has to come first, because reading entry 0 of an empty vector is
    // undefined. Entries after the first are not checked here.
    if (row.mission.empty() || row.mission[0] < 0)
      return r.FailField(At("rewards", i) + ".mission", "must start with a gold amount of 0 or more");
    if (row.drag.empty() || row.drag[0] < 0)
      return r.FailField(At("rewards", i) + ".drag", "must start with a gold amount of 0 or more");
  }
}

}  // namespace game
