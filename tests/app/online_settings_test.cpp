// Where the program looks for the relay: the default, settings.json, then --relay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/online.h"
#include "drag/QuickRaceSettings.h"
#include "platform/engine/resources.h"
#include "rewards/RewardLinks.h"

namespace {

namespace fs = std::filesystem;

TEST(OnlineSettings, TheSettingsFileMovesTheRelayAndABadFieldIsRefusedWhole) {
  const fs::path dir = fs::temp_directory_path() / ("st-online-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* json;
    bool ok;
    const char* address;
    int port;
    // Rows that leave this out expect the default HTTP port; just the 8080 row overrides it.
    int httpPort = 27961;
  };
  const Case cases[] = {
      {nullptr, true, "127.0.0.1", 27960},  // no file: the defaults
      {R"({"guardKey":"k"})", true, "127.0.0.1", 27960},
      {R"({"relayAddress":"10.0.0.7","relayPort":4000})", true, "10.0.0.7", 4000},
      {R"({"relayAddress":"10.0.0.7","relayPort":70000})", false, "127.0.0.1", 27960},
      {R"({"relayAddress":"","relayPort":4000})", false, "127.0.0.1", 27960},
      {R"({"relayPort":"4000"})", false, "127.0.0.1", 27960},
      {R"({"relayAddress":"10.0.0.7","httpPort":8080})", true, "10.0.0.7", 27960, 8080},
      {R"({"relayAddress":"10.0.0.7","httpPort":0})", false, "127.0.0.1", 27960},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json ? c.json : "no file");
    fs::remove(dir / "settings.json");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // loader reads it.
    if (c.json) std::ofstream(dir / "settings.json") << c.json;
    net::ServiceSettings s;
    EXPECT_EQ(app::LoadServiceSettings(dir, s), c.ok);
    EXPECT_EQ(s.address, c.address);
    EXPECT_EQ(s.port, c.port);
    EXPECT_EQ(s.httpPort, c.httpPort);
  }
  fs::remove_all(dir);
}

TEST(OnlineSettings, TheDateAndTheProbesGoToTheGamesServerBesideTheRelay) {
  for (const char* shipped : {"RewardLinks", "QuickRaceSettings"}) {
    // An asset that cannot be opened gives an empty text, so a missing file fails the search below
    // too.
    std::ifstream in(std::string(ST_SOURCE_ASSETS) + "/data/" + shipped + ".json");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("http://127.0.0.1:27961/"), std::string::npos) << shipped << ": the game's server at its default address";
  }
  net::ServiceSettings s;
  s.address = "10.0.0.7";
  s.httpPort = 8080;
  // The call is given no links to change: its effect shows on the shared instances fetched below.
  app::PointAtGameServer(s);
  const auto* links = game::RewardLinks::Instance();
  const auto* quick = game::QuickRaceSettings::Instance();
  ASSERT_TRUE(links && quick);
  EXPECT_EQ(links->url, "http://10.0.0.7:8080/");
  EXPECT_EQ(links->urlDate, "http://10.0.0.7:8080/api/json/est/now");
  EXPECT_EQ(links->instagram, "http://10.0.0.7:8080/photos");
  EXPECT_EQ(links->youtube, "http://10.0.0.7:8080/videos");
  EXPECT_EQ(links->store, "http://10.0.0.7:8080/store");
  EXPECT_EQ(quick->connectivityProbeUrl, "http://10.0.0.7:8080/");
  EXPECT_DOUBLE_EQ(quick->probeTimeoutSeconds, 10);
  // An IPv6 host needs brackets, or its own colons would run into the one before the port.
  s.address = "::1";
  EXPECT_EQ(app::GameServerUrl(s), "http://[::1]:8080");
  engine::Resources::ClearCache();
}

// A port must be all digits and within 1 to 65535: 65536 is one too many, and 12a is refused, not
// read as 12. The host may not be empty.
TEST(OnlineSettings, TheCommandLineRelayIsHostColonPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  for (const Case c : {Case{"127.0.0.1:5000", true, "127.0.0.1", 5000}, Case{"relay.local:1", true, "relay.local", 1},
                       Case{"127.0.0.1", false, "", 0}, Case{":5000", false, "", 0}, Case{"h:0", false, "", 0},
                       Case{"h:65536", false, "", 0}, Case{"h:12a", false, "", 0}, Case{"h:", false, "", 0}}) {
    SCOPED_TRACE(c.text);
    std::string host;
    int port = 0;
    EXPECT_EQ(app::ParseRelay(c.text, host, port), c.ok);
    if (c.ok) {
      EXPECT_EQ(host, c.host);
      EXPECT_EQ(port, c.port);
    }
  }
}

}  // namespace
