// Which folders a subsystem's sources may include: the wallet's side, the reward features, the race and the
// career sit below the menu, so they tell it things by events and are handed what they read (the pulse effect
// of a chapter button or of the race clock too), never include it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(IncludeRules, LowerSubsystemsIncludeOnlyWhatTheyBuildOn) {
  struct Rule {
    const char* folder;
    std::set<std::string> allowed;  // first path part of a quoted include
  } rules[] = {
      {"economy", {"platform", "economy", "career"}},
      {"rewards", {"platform", "rewards", "economy"}},
      {"driving", {"platform", "driving", "career", "drag", "economy", "multiplayer"}},
      {"career", {"platform", "career", "drag", "driving", "economy"}},
  };
  const fs::path src = fs::path(ST_SOURCE_ASSETS).parent_path() / "src";
  const std::regex include("^\\s*#\\s*include\\s+\"([^/\"]+)/");
  for (const Rule& r : rules) {
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(src / r.folder)) {
      if (!e.is_regular_file()) continue;
      ++files;
      std::ifstream in(e.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        EXPECT_TRUE(r.allowed.count(m[1].str())) << e.path().lexically_relative(src).string() << ":" << n << " " << line;
      }
    }
    EXPECT_GT(files, 0) << r.folder;
  }
}

}  // namespace
