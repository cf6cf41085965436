// Keyboard and controller onto the game's inputs, and web addresses handed to the desktop.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/desktop/input_mapper.h"
#include "app/desktop/url_opener.h"
#include "app/runner.h"
#include "platform/engine/input.h"
#include "platform/engine/render/application.h"

namespace {

using desktop::InputMapper;
using desktop::Key;
using desktop::PadAxis;
using desktop::PadButton;
using engine::Input;

// Input keeps its axes and buttons in static state that outlives a test, so it is reset both
// before and after each one. The mapper is a plain member and starts fresh, because gtest builds a
// new fixture object for every test.
class InputMapperTest : public testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  InputMapper m;
};

TEST_F(InputMapperTest, KeysDriveTheAxes) {
  // A key is all or nothing, so the expected values are whole numbers. Opposite steering keys add
  // up to zero (A and D: -1 + 1 = 0), while two keys for the same side count once (A and Left give
  // -1, not -2). Throttle and brake are separate axes and can both be 1.
  struct Case {
    const char* what;
    std::vector<Key> held;
    float throttle, brake, steer, handbrake, nitrous;
  } cases[] = {
      {"nothing", {}, 0, 0, 0, 0, 0},
      {"W", {Key::W}, 1, 0, 0, 0, 0},
      {"arrow up and down", {Key::Up, Key::Down}, 1, 1, 0, 0, 0},
      {"A steers left", {Key::A}, 0, 0, -1, 0, 0},
      {"right arrow steers right", {Key::Right}, 0, 0, 1, 0, 0},
      {"left and right cancel", {Key::A, Key::D}, 0, 0, 0, 0, 0},
      {"A and the left arrow are one left", {Key::A, Key::Left}, 0, 0, -1, 0, 0},
      {"space and N", {Key::Space, Key::N}, 0, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Key k : c.held) m.KeyDown(k);
    m.Apply();
    EXPECT_EQ(Input::Axis("Throttle"), c.throttle);
    EXPECT_EQ(Input::Axis("Brake"), c.brake);
    EXPECT_EQ(Input::Axis("Steer"), c.steer);
    EXPECT_EQ(Input::Axis("Handbrake"), c.handbrake);
    EXPECT_EQ(Input::Axis("Nitrous"), c.nitrous);
    // One mapper serves all the rows, so the keys must be let go and the release applied before
    // the next row. Otherwise W from the second row would still be driving the throttle in the
    // fourth.
    m.ReleaseAll();
    m.Apply();
  }
}

TEST_F(InputMapperTest, ControllerSticksAndTriggers) {
  m.PadAxisMoved(PadAxis::LeftX, 0.1f);  // inside the dead zone
  m.PadAxisMoved(PadAxis::RightTrigger, 0.6f);
  m.Apply();
  EXPECT_EQ(Input::Axis("Steer"), 0);
  EXPECT_FLOAT_EQ(Input::Axis("Throttle"), 0.6f);
  m.PadAxisMoved(PadAxis::LeftX, -1.f);
  m.Apply();
  EXPECT_FLOAT_EQ(Input::Axis("Steer"), -1) << "full lock past the dead zone";
  // What is left of the travel past the dead zone is stretched back to the full range, so steering
  // starts from 0 instead of jumping. With a dead zone of 0.15, (0.575 - 0.15) / (1 - 0.15) = 0.5.
  m.PadAxisMoved(PadAxis::LeftX, 0.575f);
  // The right trigger is still at 0.6 from the earlier reading, so key and trigger now compete for
  // one axis.
  m.KeyDown(Key::W);
  m.Apply();
  EXPECT_NEAR(Input::Axis("Steer"), 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(Input::Axis("Throttle"), 1) << "the stronger of key and trigger";
  // NaN compares false with every number, so it can slip through an ordinary clamp. The brake has
  // to stay at its rest value instead of passing NaN on to the game.
  m.PadAxisMoved(PadAxis::LeftTrigger, std::nanf(""));
  m.Apply();
  EXPECT_EQ(Input::Axis("Brake"), 0) << "a broken reading is ignored";
}

TEST_F(InputMapperTest, AxesAreWrittenOnlyWhenTheDevicesChangeThem) {
  m.KeyDown(Key::W);
  m.Apply();
  Input::SetAxis("Throttle", 0.3f);  // an on-screen pedal or a script
  Input::SetAxis("Steer", 0.7f);
  // W is still held but nothing on the devices has changed since the last Apply, so the values set
  // from elsewhere must survive this call. Only the key going up below counts as a change, and it
  // overwrites 0.3 with 0.
  m.Apply();
  EXPECT_FLOAT_EQ(Input::Axis("Throttle"), 0.3f);
  EXPECT_FLOAT_EQ(Input::Axis("Steer"), 0.7f);
  m.KeyUp(Key::W);
  m.Apply();
  EXPECT_EQ(Input::Axis("Throttle"), 0);
}

// Buttons change inside the key and pad calls themselves, so no Apply is needed here, unlike for
// the axes.
TEST_F(InputMapperTest, ButtonsPressAndReleaseOnEdges) {
  struct Case {
    Key key;
    PadButton pad;
    const char* button;
  } cases[] = {{Key::E, PadButton::RightShoulder, "ShiftUp"}, {Key::Q, PadButton::LeftShoulder, "ShiftDown"},
               {Key::Escape, PadButton::Start, "Pause"},      {Key::C, PadButton::North, "Camera"},
               {Key::H, PadButton::East, "Horn"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    m.KeyDown(c.key);
    EXPECT_TRUE(Input::Pressed(c.button));
    EXPECT_TRUE(Input::Held(c.button));
    // Ending the frame clears the one-frame Pressed flag while Held stays. Without it the repeat
    // check below would still see the first press.
    Input::EndFrame();
    m.KeyDown(c.key);  // a repeat is no new press
    EXPECT_FALSE(Input::Pressed(c.button));
    // The pad goes down before the key comes up, so the button has two holders for a moment. It is
    // released when the last of them lets go.
    m.PadButtonDown(c.pad);
    m.KeyUp(c.key);
    EXPECT_TRUE(Input::Held(c.button)) << "the controller still holds it";
    m.PadButtonUp(c.pad);
    EXPECT_FALSE(Input::Held(c.button));
    EXPECT_TRUE(Input::Released(c.button));
    Input::EndFrame();
  }
  m.KeyDown(Key::E);
  m.ReleaseAll();
  EXPECT_FALSE(Input::Held("ShiftUp")) << "focus lost: nothing stays stuck";
}

TEST_F(InputMapperTest, ControllerTiltBecomesGravityOfLengthOne) {
  InputMapper::SetGravity({0, 9.81f, 0});  // lying flat, the sensor feels the table push up
  EXPECT_NEAR(Input::Acceleration().y, -1, 1e-5);
  // The reading is negated and scaled to length one: the vector is about 9.81 long, so x becomes
  // -4.905 / 9.81 = -0.5. A zero vector, as tried below, has no direction to scale.
  InputMapper::SetGravity({4.905f, 0, 8.496f});
  EXPECT_NEAR(Input::Acceleration().Magnitude(), 1, 1e-5);
  EXPECT_NEAR(Input::Acceleration().x, -0.5f, 1e-3);
  InputMapper::SetGravity({0, 0, 0});  // free fall or a dead sensor: keep the last reading
  EXPECT_NEAR(Input::Acceleration().x, -0.5f, 1e-3);
}

TEST(WebAddress, OnlyPlainHttpAndHttpsGoOut) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.com/privacy", true}, {"HTTP://example.com", true}, {"https://example.com?x=1#y", true},
      {"https://", false},                   {"https:///path", false},     {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},        {"ftp://example.com", false}, {"https://exa mple.com", false},
      {"https://example.com/\n-rf", false},  {"", false},                  {"mailto:a@b.c", false},
  };
  for (const Case& c : cases) EXPECT_EQ(desktop::IsWebAddress(c.url), c.ok) << c.url;
}

// The opener gets the address as one argument, exactly as given: no shell ever reads it.
TEST(UrlOpener, HandsTheAddressOverAsOneArgument) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("st-opener-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path script = dir / "fake-open", out = dir / "args.txt", marker = dir / "pwned";
  {
    // The inner block closes the stream before the script is run. That flushes the text, and Linux
    // refuses to execute a file that is still open for writing.
    std::ofstream s(script);
    // The script prints one line per argument into a temporary file and then renames it. Once
    // args.txt exists it is therefore complete, and the wait below cannot read half a file.
    s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string() << ".tmp'\nmv '" << out.string()
      << ".tmp' '" << out.string() << "'\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  // The address is full of shell syntax: separators, a pipe, backticks and a substitution that
  // would create the marker file. ${IFS} becomes whitespace in a shell, so the command needs no
  // literal space.
  const std::string url = "https://example.com/a;b?c=$(touch${IFS}" + marker.string() + ")&d=`id`|true";
  desktop::UrlOpener opener(script.string());
  ASSERT_TRUE(opener.Open(url));
  // The opener runs as a separate process, so its output appears some time after Open returns. The
  // wait ends after about 5 seconds at most.
  for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::string first, second;
  std::getline(in, first);
  EXPECT_EQ(first, url);
  EXPECT_FALSE(std::getline(in, second)) << "exactly one argument";
  EXPECT_FALSE(fs::exists(marker)) << "nothing in the address ran";
  // The script may still be exiting after its file has appeared, and a finished child stays
  // counted until Reap collects it, so this polls too.
  for (int i = 0; i < 500 && opener.running() > 0; ++i) {
    opener.Reap();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(opener.running(), 0u);

  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_FALSE(desktop::UrlOpener("st-no-such-opener").Open("https://example.com"));
  fs::remove_all(dir);
}

TEST(UrlOpener, ScreenshotsOnlyLogTheQueue) {
  // The queue of opened addresses is static, so leftovers from earlier tests are taken out first.
  engine::Application::TakeOpenedUrls();
  ASSERT_TRUE(engine::Application::OpenURL("https://example.com/store"));
  desktop::UrlOpener opener("st-no-such-opener");
  opener.OpenQueued(false);
  EXPECT_EQ(opener.running(), 0u);
  EXPECT_TRUE(engine::Application::TakeOpenedUrls().empty()) << "the queue is taken either way";
}

TEST(WindowSize, ParsesWidthByHeight) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  } cases[] = {{"1280x720", true, 1280, 720}, {"1920X1080", true, 1920, 1080}, {"320x240", true, 320, 240},
               {"319x240", false, 0, 0},      {"8000x4000", false, 0, 0},    {"1280", false, 0, 0},
               {"x720", false, 0, 0},         {"1280x", false, 0, 0},        {"-1280x720", false, 0, 0},
               {"12a0x720", false, 0, 0},     {"99999999x720", false, 0, 0}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(app::ParseWindowSize(c.text, w, h), c.ok) << c.text;
    // The sizes are compared for accepted texts alone; what a refused text leaves in w and h is
    // not pinned down here.
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}

}  // namespace
