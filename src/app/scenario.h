#pragma once
// Plays a plain-text scenario against the real scenes: one command per line, '#' comments.
// Exit status 0 only when every expectation held; a failing line is reported with its number and the actual value.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

struct ScenarioResult {
  int failures = 0;
  int expectations = 0;
  int passed = 0;  // expectations that held (a failed command is a failure but no expectation)
  std::vector<std::string> messages;  // one per failing line
};

class LoopbackTimeServer;

class ScenarioPlayer {
 public:
  // Ends the running world and starts a new one on the same stored state ("restart"); none: refused.
  using Restart = std::function<engine::World&()>;
  explicit ScenarioPlayer(engine::World& world, Restart restart = {});
  ~ScenarioPlayer();
  ScenarioResult Run(std::istream& script, const std::string& sourceName);
  // The world the script is playing in now (a restart replaces it).
  engine::World& world() const { return *world_; }
  bool paceRealTime = false;  // frames wait for the wall clock (two programs talking over the network)

 private:
  bool Execute(const std::vector<std::string>& words, std::string& error);
  bool Expect(const std::vector<std::string>& words, std::string& error);
  void Frames(int n);
  // Game seconds at 60 frames per second.
  void Seconds(double s);

  bool AdsCommand(const std::vector<std::string>& words, std::string& error);
  bool PrefsUnchanged(const std::vector<std::string>& words, std::string& error);
  // The reward features' outside addresses: the loopback time service while it runs, else unreachable.
  void PointRewardLinks();

  engine::World* world_;
  Restart restart_;
  int expectations_ = 0;
  std::map<std::string, int> placedLanes_;  // lane each traffic car was put on by the traffic command
  bool paceStarted_ = false;
  long long pacedFrames_ = 0;
  std::chrono::steady_clock::time_point paceStart_;
  std::unique_ptr<LoopbackTimeServer> timeServer_;
  std::map<std::string, std::string> prefsSnapshot_;  // the store at the last `snapshot prefs`
  bool hasSnapshot_ = false;
};

// Splits a line into words; "double quoted" words may hold spaces and \" escapes.
std::vector<std::string> SplitScenarioLine(const std::string& line, bool& ok);

}  // namespace app
