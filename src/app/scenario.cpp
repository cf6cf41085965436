#include "app/scenario.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "app/time_server.h"
#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "driving/KX_TrafficPooling.h"
#include "platform/ads/house_ad_service.h"
#include "platform/ads/sdk.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/input.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/text_mesh.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/color_picker.h"
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/pointer.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/toggle.h"
#include "platform/engine/web.h"
#include "platform/engine/world.h"
#include "platform/template/traffic_car.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_customization.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "drag/QuickRaceSettings.h"
#include "rewards/RewardLinks.h"

namespace app {
namespace {

using engine::Prefs;

bool ParseDouble(const std::string& s, double& out) {
  std::istringstream in(s);
  in >> out;
  return !in.fail() && in.eof();
}

bool ParseInt(const std::string& s, long long& out) {
  std::istringstream in(s);
  in >> out;
  return !in.fail() && in.eof();
}

// Longest a single command may run the game: an hour of game time at 60 frames per second.
constexpr double kMaxSeconds = 3600;
constexpr double kMaxFrames = kMaxSeconds * 60;
constexpr double kFloatMax = std::numeric_limits<float>::max();
// Largest move of the device clock in one command: a century.
constexpr double kMaxClockStep = 100.0 * 366 * 24 * 3600;

// A finite number in [lo, hi]; otherwise false with `error` saying what is wrong.
bool NumberIn(const std::string& s, double lo, double hi, double& out, std::string& error) {
  if (!ParseDouble(s, out) || !std::isfinite(out)) return error = "not a number: " + s, false;
  if (out < lo || out > hi) return error = fmt::format("{} is out of range ({} to {})", s, lo, hi), false;
  return true;
}

// A whole number in [lo, hi]; otherwise false with `error` saying what is wrong.
bool WholeIn(const std::string& s, double lo, double hi, long long& out, std::string& error) {
  double d = 0;
  if (!NumberIn(s, lo, hi, d, error)) return false;
  if (std::floor(d) != d) return error = "not a whole number: " + s, false;
  out = static_cast<long long>(d);
  return true;
}

bool ParseBool(const std::string& s, bool& out) {
  if (s == "true") return out = true, true;
  if (s == "false") return !(out = false);
  return false;
}

// "VALUE" or a comparison: ">=1200", "<0.5", "~3.14" (within 0.01).
bool CompareNumber(double actual, const std::string& wanted, std::string& error) {
  std::string op, num = wanted;
  for (const char* o : {">=", "<=", "!=", ">", "<", "~", "="}) {
    if (wanted.rfind(o, 0) == 0) {
      op = o;
      num = wanted.substr(std::string(o).size());
      break;
    }
  }
  double want;
  if (!ParseDouble(num, want)) {
    error = "not a number: " + wanted;
    return false;
  }
  if (op == ">=") return actual >= want;
  if (op == "<=") return actual <= want;
  if (op == ">") return actual > want;
  if (op == "<") return actual < want;
  if (op == "!=") return actual != want;
  if (op == "~") return std::fabs(actual - want) <= 0.01;
  return actual == want;
}

// The tint a UI graphic is drawn with: its colour times the state tint of the widget that drives it.
engine::Color DrawnColor(const ui::Graphic& g) {
  engine::Color c = g.color;
  for (const engine::Transform* t = &g.transform(); t; t = t->parent()) {
    auto* s = t->gameObject().GetComponent<ui::Selectable>();
    if (s && s->enabled() && s->target() == &g) return c * s->CurrentColor();
  }
  return c;
}

// Whether two canvas rects share some area (touching edges do not).
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax() && a.width > 0 && a.height > 0 && b.width > 0 &&
         b.height > 0;
}

std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

std::vector<std::string> SplitScenarioLine(const std::string& line, bool& ok) {
  std::vector<std::string> words;
  ok = true;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size()) {
          char e = line[i++];
          w += e == 'n' ? '\n' : e;
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          w += c;
        }
      }
      if (!closed) ok = false;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
    }
    words.push_back(w);
  }
  return words;
}

ScenarioPlayer::ScenarioPlayer(engine::World& world, Restart restart) : world_(&world), restart_(std::move(restart)) {}

ScenarioPlayer::~ScenarioPlayer() = default;

void ScenarioPlayer::PointRewardLinks() {
  game::RewardLinks links;  // no addresses: a scenario never reaches outside the machine
  game::QuickRaceSettings quick;
  if (const auto* shipped = game::QuickRaceSettings::Instance()) quick.probeTimeoutSeconds = shipped->probeTimeoutSeconds;
  if (timeServer_) {
    links.url = quick.connectivityProbeUrl = timeServer_->ProbeUrl();
    links.urlDate = timeServer_->DateUrl();
  }
  engine::Resources::Put("RewardLinks", links);
  engine::Resources::Put("QuickRaceSettings", quick);
}

ScenarioResult ScenarioPlayer::Run(std::istream& script, const std::string& sourceName) {
  ScenarioResult result;
  PointRewardLinks();
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    bool ok = true;
    auto words = SplitScenarioLine(line, ok);
    std::string error;
    if (!ok) error = "unclosed quote";
    else if (words.empty()) continue;
    else if (Execute(words, error)) {
      result.passed += words[0] == "expect";
      continue;
    }
    ++result.failures;
    result.messages.push_back(sourceName + ":" + std::to_string(number) + ": " + line + "\n    " + error);
    if (words.empty() || words[0] != "expect") break;  // a broken command makes the rest meaningless
  }
  result.expectations = expectations_;
  return result;
}

void ScenarioPlayer::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    if (paceRealTime) {
      // Two programs over the network: game time may not run ahead of the wall clock.
      if (!paceStarted_) paceStart_ = std::chrono::steady_clock::now();
      paceStarted_ = true;
      std::this_thread::sleep_until(paceStart_ + std::chrono::microseconds(static_cast<long long>(++pacedFrames_ * 1e6 / 60)));
    }
    world_->Tick(1.0 / 60.0);
  }
}

void ScenarioPlayer::Seconds(double s) { Frames(static_cast<int>(std::ceil(s * 60.0 - 1e-9))); }

bool ScenarioPlayer::Execute(const std::vector<std::string>& w, std::string& error) {
  const std::string& cmd = w[0];
  auto need = [&](size_t n) {
    if (w.size() == n) return true;
    error = "expected " + std::to_string(n - 1) + " argument(s)";
    return false;
  };
  if (cmd == "expect") return Expect(w, error);
  if (cmd == "await") {
    // await SECONDS <what expect checks>: frames until it holds; a failure once SECONDS have passed.
    double limit = 0;
    if (w.size() < 3) return error = "expected: await SECONDS <expectation>", false;
    if (!NumberIn(w[1], 0, kMaxSeconds, limit, error)) return false;
    if (limit <= 0) return error = "expected: await SECONDS <expectation>", false;
    std::vector<std::string> check{"expect"};
    check.insert(check.end(), w.begin() + 2, w.end());
    for (int frame = 0; frame <= static_cast<int>(limit * 60); ++frame) {
      std::string why;
      if (Expect(check, why)) return true;
      --expectations_;  // only the final answer counts
      error = why;
      Frames(1);
    }
    ++expectations_;
    error = "still not after " + w[1] + " s: " + error;
    return false;
  }
  if (cmd == "prefs") {
    if (!need(4)) return false;
    if (w[1] == "string") return Prefs::SetString(w[2], w[3]), true;
    if (w[1] == "int") {
      long long v = 0;
      if (!WholeIn(w[3], INT_MIN, INT_MAX, v, error)) return false;
      return Prefs::SetInt(w[2], static_cast<int>(v)), true;
    }
    if (w[1] == "float") {
      double v = 0;
      if (!NumberIn(w[3], -kFloatMax, kFloatMax, v, error)) return false;
      return Prefs::SetFloat(w[2], static_cast<float>(v)), true;
    }
    return error = "type must be int, float or string", false;
  }
  if (cmd == "load") {
    if (!need(2)) return false;
    long long idx;
    const bool byIndex = ParseInt(w[1], idx);
    if (byIndex && (idx < 0 || idx > INT_MAX)) return error = "scene index out of range: " + w[1], false;
    bool ok = byIndex ? world_->LoadScene(static_cast<int>(idx)) : world_->LoadScene(w[1]);
    if (!ok) return error = "no such scene: " + w[1], false;
    Frames(1);  // the load happens at the end of this frame
    return true;
  }
  if (cmd == "restart") {
    if (!need(1)) return false;
    if (!restart_) return error = "this player cannot restart the game", false;
    world_ = &restart_();
    PointRewardLinks();  // the new session reads its data afresh: keep its addresses on the machine
    return true;
  }
  if (cmd == "ads") return AdsCommand(w, error);
  if (cmd == "frames") {
    long long n;
    if (!need(2) || !WholeIn(w[1], 0, kMaxFrames, n, error)) return false;
    Frames(static_cast<int>(n));
    return true;
  }
  if (cmd == "wait") {
    double s;
    if (!need(2) || !NumberIn(w[1], 0, kMaxSeconds, s, error)) return false;
    Seconds(s);
    return true;
  }
  if (cmd == "timeserver") {
    // timeserver on|off: the loopback probe and time service answer (with the clock's date) or refuse.
    if (!need(2)) return false;
    if (w[1] == "on") {
      ::setenv("no_proxy", "127.0.0.1,localhost", 1);  // loopback never through a proxy
      ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
      if (!timeServer_) timeServer_ = std::make_unique<LoopbackTimeServer>();
      if (!timeServer_->Start()) return error = "the time server could not start", false;
      timeServer_->SetNow(engine::Clock::Now());
    } else if (w[1] == "off") {
      if (timeServer_) timeServer_->Stop();
    } else {
      return error = "timeserver takes on or off", false;
    }
    PointRewardLinks();
    return true;
  }
  if (cmd == "clock") {
    // clock advance SECONDS: the device clock (and the time service's date) move on.
    double s;
    if (!need(3) || w[1] != "advance") return error.empty() ? (error = "clock takes advance SECONDS", false) : false;
    if (!NumberIn(w[2], -kMaxClockStep, kMaxClockStep, s, error)) return false;
    engine::Clock::Advance(s);
    if (timeServer_) timeServer_->SetNow(engine::Clock::Now());
    return true;
  }
  if (cmd == "webwait") {
    // Frames until every web request is answered (at most 15 s of real time).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    Frames(1);  // requests start at the first frame of a loaded scene
    while (engine::Web::Pending() > 0) {
      if (std::chrono::steady_clock::now() > end) return error = "web requests still open after 15 s", false;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frames(1);
    return true;
  }
  if (cmd == "click") {
    if (!need(2)) return false;
    auto* obj = world_->Find(w[1]);
    if (!obj) return error = "no active object named " + w[1], false;
    auto* button = obj->GetComponent<ui::Button>();
    if (!button) return error = w[1] + " is not a button", false;
    if (!button->IsInteractable()) return error = w[1] + " is not interactable", false;
    button->Click();
    Frames(1);
    return true;
  }
  if (cmd == "tap") {
    // tap NAME: a finger on an active object; its pointer handlers hear it even when its button refuses
    // (click, by contrast, needs an interactable button).
    if (!need(2)) return false;
    auto* obj = world_->Find(w[1]);
    if (!obj) return error = "no active object named " + w[1], false;
    if (!ui::ClickObject(*obj)) return error = "nothing on " + w[1] + " answers a tap", false;
    Frames(1);
    return true;
  }
  if (cmd == "snapshot") {
    // snapshot prefs: remembers every stored key and value for `expect prefs unchanged`.
    if (!need(2) || w[1] != "prefs") return error.empty() ? (error = "snapshot takes prefs", false) : false;
    prefsSnapshot_ = Prefs::Snapshot();
    hasSnapshot_ = true;
    return true;
  }
  if (cmd == "set" || cmd == "slide") {
    // set CONTROL VALUE (slide for a slider): a slider's value, a dropdown's option index or a toggle's 0/1,
    // as a player would set it (clamped, its change handlers run).
    if (!need(3)) return false;
    auto* obj = world_->Find(w[1]);
    if (!obj) return error = "no active object named " + w[1], false;
    double v;
    if (!NumberIn(w[2], INT_MIN, INT_MAX, v, error)) return false;  // a dropdown takes it as an int
    if (auto* slider = obj->GetComponent<ui::Slider>(); slider && slider->IsInteractable()) slider->SetValue(static_cast<float>(v));
    else if (auto* dd = obj->GetComponent<ui::Dropdown>(); dd && dd->IsInteractable()) dd->SetValue(static_cast<int>(v));
    else if (auto* t = obj->GetComponent<ui::Toggle>(); t && t->IsInteractable()) t->SetIsOn(v != 0);
    else return error = w[1] + " is no interactable slider, dropdown or toggle", false;
    Frames(1);
    return true;
  }
  if (cmd == "type") {
    // type FIELD "TEXT": the field takes the keyboard, the text is typed into it and editing ends.
    if (!need(3)) return false;
    auto* obj = world_->Find(w[1]);
    auto* field = obj ? obj->GetComponent<ui::InputField>() : nullptr;
    if (!field) return error = "no active input field named " + w[1], false;
    if (!field->Focus()) return error = w[1] + " is not interactable", false;
    field->SetText("");
    field->AppendInput(w[2]);
    field->SubmitEdit();
    Frames(1);
    return true;
  }
  if (cmd == "pick") {
    // pick PICKER RRGGBB: the colour picker is set to that colour, its change handlers run.
    engine::Color c;
    if (!need(3) || !engine::Color::FromHex("#" + w[2], c))
      return error.empty() ? (error = "pick needs a picker and a colour RRGGBB", false) : false;
    auto* obj = world_->Find(w[1]);
    auto* picker = obj ? obj->GetComponent<ui::ColorPicker>() : nullptr;
    if (!picker) return error = "no active colour picker named " + w[1], false;
    if (!picker->IsInteractable()) return error = w[1] + " is not interactable", false;
    picker->SetColor(c);
    Frames(1);
    return true;
  }
  if (cmd == "hold" || cmd == "steer") {
    // hold throttle|brake|handbrake|nitrous SECONDS; steer -1..1 SECONDS: the input is held, then let go.
    if (!need(3)) return false;
    double s;
    if (!NumberIn(w[2], 0, kMaxSeconds, s, error)) return error = "not a duration: " + error, false;
    std::string axis;
    float value = 1;
    if (cmd == "steer") {
      double v;
      if (!ParseDouble(w[1], v) || v < -1 || v > 1) return error = "steer needs a value from -1 to 1", false;
      axis = "Steer";
      value = static_cast<float>(v);
    } else {
      static const std::pair<const char*, const char*> names[] = {
          {"throttle", "Throttle"}, {"brake", "Brake"}, {"handbrake", "Handbrake"}, {"nitrous", "Nitrous"}};
      for (auto& [k, v] : names)
        if (w[1] == k) axis = v;
      if (axis.empty()) return error = "hold takes throttle, brake, handbrake or nitrous", false;
    }
    engine::Input::SetAxis(axis, value);
    Seconds(s);
    engine::Input::SetAxis(axis, 0);
    return true;
  }
  if (cmd == "counter") {
    // counter distance|score|nearMisses|highSpeedTotal|timeLeft VALUE: scripts a run counter of the player's car
    // where real driving would be slow or at the mercy of traffic.
    if (!need(3)) return false;
    double v;
    const bool whole = w[1] == "nearMisses";
    long long count = 0;
    if (whole ? !WholeIn(w[2], INT_MIN, INT_MAX, count, error) : !NumberIn(w[2], -kFloatMax, kFloatMax, v, error))
      return false;
    if (whole) v = static_cast<double>(count);
    auto* core = game::KX_GamePlayHandler::Instance();
    game::KX_PlayerHandler* p = core ? core->player.get() : nullptr;
    if (!p) return error = "no player car in this scene", false;
    const float f = static_cast<float>(v);
    if (w[1] == "distance") p->distance = f;
    else if (w[1] == "score") p->score = f;
    else if (w[1] == "nearMisses") p->nearMisses = static_cast<int>(v);
    else if (w[1] == "highSpeedTotal") p->highSpeedTotal = f;
    else if (w[1] == "timeLeft") p->timeLeft = f;
    else return error = "counter takes distance, score, nearMisses, highSpeedTotal or timeLeft", false;
    return true;
  }
  if (cmd == "until") {
    // until rpm|speed|gear COMPARISON SECONDS: runs frames until the player car's value passes the comparison.
    if (!need(4)) return false;
    double limit;
    if (!NumberIn(w[3], 0, kMaxSeconds, limit, error)) return error = "not a duration: " + error, false;
    auto value = [&](double& out) {
      auto* m = vehicle::VDX_SceneManager::Find(*world_);
      auto* car = m ? m->activePlayerVehicle.get() : nullptr;
      if (!car) return false;
      if (w[1] == "rpm") out = car->engineRPM;
      else if (w[1] == "speed") out = car->speed;
      else if (w[1] == "gear") out = car->currentGear;
      else return false;
      return true;
    };
    const int frames = static_cast<int>(std::ceil(limit * 60.0 - 1e-9));
    for (int i = 0;; ++i) {
      double v = 0;
      if (value(v)) {
        std::string cmpError;
        if (CompareNumber(v, w[2], cmpError)) return true;
        if (!cmpError.empty()) return error = cmpError, false;
      } else if (w[1] != "rpm" && w[1] != "speed" && w[1] != "gear") {
        return error = "until takes rpm, speed or gear", false;
      }
      if (i >= frames) return error = "still not " + w[1] + " " + w[2] + " after " + w[3] + " s (" + Num(v) + ")", false;
      Frames(1);
    }
  }
  if (cmd == "traffic") {
    // traffic NAME METRES: puts the pool's traffic car NAME that far ahead of the player's car, on the lane
    // nearest it, at its cruise; `expect lanechange NAME` then tells whether it left that lane.
    if (!need(3)) return false;
    double ahead;
    if (!NumberIn(w[2], -kFloatMax, kFloatMax, ahead, error)) return error = "not a distance: " + error, false;
    auto* core = game::KX_GamePlayHandler::Instance();
    game::KX_PlayerHandler* p = core ? core->player.get() : nullptr;
    auto* pool = game::KX_TrafficPooling::Instance();
    if (!p || !pool) return error = "no player car or traffic pool in this scene", false;
    tmpl::TrafficCar* car = nullptr;
    for (auto& c : pool->Cars())
      if (c && c->gameObject().name == w[1] && !car) car = c.get();
    if (!car || car->lanes.empty()) return error = "no pool car named " + w[1], false;
    const engine::Vec3 at = p->transform().position();
    int lane = 0;
    for (int i = 1; i < static_cast<int>(car->lanes.size()); ++i)
      if (std::fabs(car->lanes[static_cast<size_t>(i)] - at.x) < std::fabs(car->lanes[static_cast<size_t>(lane)] - at.x)) lane = i;
    car->gameObject().SetActive(true);
    car->currentLane = lane;
    const engine::Vec3 pos{car->lanes[static_cast<size_t>(lane)], 0, at.z + static_cast<float>(ahead)};
    if (auto* rb = car->GetComponent<engine::Rigidbody>()) rb->SetPose(pos, engine::Quat::Identity());
    else car->transform().SetPositionAndRotation(pos, engine::Quat::Identity());
    car->ReAlignReset();
    placedLanes_[w[1]] = lane;
    return true;
  }
  if (cmd == "key") {
    // key NAME: a keyboard or controller button ("ShiftUp", "ShiftDown", "Camera", ...) pressed for one frame.
    if (!need(2)) return false;
    engine::Input::Press(w[1]);
    Frames(1);
    engine::Input::Release(w[1]);
    return true;
  }
  if (cmd == "press") {
    // press NAME SECONDS: a pedal control held down by a finger, then released.
    if (!need(3)) return false;
    double s;
    if (!NumberIn(w[2], 0, kMaxSeconds, s, error)) return error = "not a duration: " + error, false;
    auto* obj = world_->Find(w[1]);
    auto* pedal = obj ? obj->GetComponent<ui::PointerHandlers>() : nullptr;
    if (!pedal) return error = "no active pedal control named " + w[1], false;
    engine::Ref<ui::PointerHandlers> ref(pedal);
    pedal->PointerDown();
    Seconds(s);
    if (ref) ref->PointerUp();
    return true;
  }
  error = "unknown command " + cmd;
  return false;
}

// ads fill|loadDelay|rewardedSeconds|interstitialSeconds VALUE: changes the house ads from now on.
bool ScenarioPlayer::AdsCommand(const std::vector<std::string>& w, std::string& error) {
  if (w.size() != 3) return error = "expected 2 argument(s)", false;
  auto* house = dynamic_cast<ads::HouseAdService*>(ads::Sdk::service());
  if (!house) return error = "no house ads in this game", false;
  double v;
  if (!NumberIn(w[2], 0, kMaxSeconds, v, error)) return false;
  const float f = static_cast<float>(v);
  if (w[1] == "fill" && f <= 1) house->settings.fill = f;
  else if (w[1] == "loadDelay") house->settings.loadDelay = f;
  else if (w[1] == "rewardedSeconds") house->settings.rewardedSeconds = f;
  else if (w[1] == "interstitialSeconds") house->settings.interstitialSeconds = f;
  else return error = "ads takes fill (0..1), loadDelay, rewardedSeconds or interstitialSeconds", false;
  return true;
}

bool ScenarioPlayer::Expect(const std::vector<std::string>& w, std::string& error) {
  ++expectations_;
  if (w.size() < 3) return error = "expect needs a kind and arguments", false;
  const std::string& kind = w[1];
  auto object = [&](const std::string& name) {
    auto* o = world_->Find(name);
    return o ? o : world_->FindIncludingInactive(name);
  };
  if (kind == "text" && w.size() == 4) {
    auto* o = object(w[2]);
    auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
    auto* inScene = o ? o->GetComponent<engine::TextMesh>() : nullptr;
    if (!t && !inScene) return error = "no text object named " + w[2], false;
    const std::string& actual = t ? t->text : inScene->text;
    if (actual == w[3]) return true;
    return error = "actual: \"" + actual + "\"", false;
  }
  if (kind == "match" && w.size() == 4) {
    // expect match OBJECT PATTERN: the label's whole text matches the (ECMAScript) pattern.
    auto* o = object(w[2]);
    auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
    if (!t) return error = "no text object named " + w[2], false;
    std::regex pattern;
    try {
      pattern = std::regex(w[3]);
    } catch (const std::regex_error&) {
      return error = "not a pattern: " + w[3], false;
    }
    if (std::regex_match(t->text, pattern)) return true;
    return error = "actual: \"" + t->text + "\"", false;
  }
  if (kind == "fill" && w.size() == 4) {
    // expect fill OBJECT VALUE: how full a filled image (a bar, a gauge) is, 0..1.
    auto* o = object(w[2]);
    auto* img = o ? o->GetComponent<ui::Image>() : nullptr;
    if (!img) return error = "no image named " + w[2], false;
    if (CompareNumber(img->fillAmount(), w[3], error)) return true;
    if (error.empty()) error = "actual: " + Num(img->fillAmount());
    return false;
  }
  if ((kind == "overlap" || kind == "over") && w.size() == 5) {
    // expect overlap A B true|false: both are shown and their canvas rects share an area.
    // expect over A B true|false: that, and A is drawn after B, so it covers part of it.
    bool want;
    if (!ParseBool(w[4], want)) return error = "expected true or false", false;
    auto* a = object(w[2]);
    auto* b = object(w[3]);
    auto* ra = a ? a->GetComponent<ui::RectTransform>() : nullptr;
    auto* rb = b ? b->GetComponent<ui::RectTransform>() : nullptr;
    if (!ra || !rb) return error = "no canvas object named " + (ra ? w[3] : w[2]), false;
    bool actual = a->activeInHierarchy() && b->activeInHierarchy() && Overlap(ra->WorldRect(), rb->WorldRect());
    if (actual && kind == "over") {
      const auto order = ui::DrawOrder(*world_);
      const auto ia = std::find(order.begin(), order.end(), a), ib = std::find(order.begin(), order.end(), b);
      actual = ia != order.end() && ib != order.end() && ia > ib;
    }
    if (actual == want) return true;
    return error = std::string("actual: ") + (actual ? "true" : "false"), false;
  }
  if (kind == "color" && w.size() == 4) {
    // expect color OBJECT RRGGBB: the main colour of the object's renderer, or the tint its UI graphic is
    // drawn with; each channel within 0.01.
    engine::Color want;
    if (!engine::Color::FromHex("#" + w[3], want)) return error = "expected a colour RRGGBB", false;
    auto* o = object(w[2]);
    auto* r = o ? o->GetComponent<engine::Renderer>() : nullptr;
    auto* g = o ? o->GetComponent<ui::Graphic>() : nullptr;
    if ((!r || !r->sharedMaterial()) && !g) return error = "no drawn object named " + w[2], false;
    const engine::Color c = r && r->sharedMaterial() ? r->sharedMaterial()->color() : DrawnColor(*g);
    if (std::fabs(c.r - want.r) <= 0.01f && std::fabs(c.g - want.g) <= 0.01f && std::fabs(c.b - want.b) <= 0.01f) return true;
    return error = "actual: " + Num(c.r) + " " + Num(c.g) + " " + Num(c.b), false;
  }
  if (kind == "prefs" && w[2] == "unchanged") return PrefsUnchanged(w, error);
  if (kind == "value" && w.size() == 4) {
    // expect value CONTROL VALUE: a slider's value, a dropdown's option index or a toggle's 0/1 (compared as
    // numbers are); a colour picker's colour RRGGBB, each channel within 0.01.
    auto* o = object(w[2]);
    if (!o) return error = "no object named " + w[2], false;
    if (auto* picker = o->GetComponent<ui::ColorPicker>()) {
      engine::Color want;
      if (!engine::Color::FromHex("#" + w[3], want)) return error = "expected a colour RRGGBB", false;
      const engine::Color c = picker->color();
      if (std::fabs(c.r - want.r) <= 0.01f && std::fabs(c.g - want.g) <= 0.01f && std::fabs(c.b - want.b) <= 0.01f) return true;
      return error = "actual: " + Num(c.r) + " " + Num(c.g) + " " + Num(c.b), false;
    }
    double actual;
    if (auto* slider = o->GetComponent<ui::Slider>()) actual = slider->value();
    else if (auto* dd = o->GetComponent<ui::Dropdown>()) actual = dd->value();
    else if (auto* t = o->GetComponent<ui::Toggle>()) actual = t->isOn() ? 1 : 0;
    else return error = w[2] + " is no slider, dropdown, toggle or colour picker", false;
    if (CompareNumber(actual, w[3], error)) return true;
    if (error.empty()) error = "actual: " + Num(actual);
    return false;
  }
  if (kind == "prefs" && w.size() == 5) {
    const std::string& key = w[3];
    if (!Prefs::HasKey(key)) return error = "actual: " + key + " is absent", false;
    if (w[2] == "string") {
      if (Prefs::GetString(key) == w[4]) return true;
      return error = "actual: \"" + Prefs::GetString(key) + "\"", false;
    }
    double actual = w[2] == "int" ? Prefs::GetInt(key, INT32_MIN) : Prefs::GetFloat(key, NAN);
    if (w[2] != "int" && w[2] != "float") return error = "type must be int, float or string", false;
    if (CompareNumber(actual, w[4], error)) return true;
    if (error.empty()) error = "actual: " + Num(actual);
    return false;
  }
  if ((kind == "exists" || kind == "absent") && w.size() == 3) {
    // Either store: ownership keys are plain, career keys guarded.
    bool has = Prefs::HasKey(w[2]) || engine::GuardedPrefs::HasKey(w[2]);
    if (has == (kind == "exists")) return true;
    return error = std::string("actual: ") + (has ? "exists" : "absent"), false;
  }
  if ((kind == "active" || kind == "interactable" || kind == "seen") && w.size() == 4) {
    bool want;
    if (!ParseBool(w[3], want)) return error = "expected true or false", false;
    auto* o = object(w[2]);
    if (!o) return error = "no object named " + w[2], false;
    bool actual;
    if (kind == "active") {
      actual = o->activeInHierarchy();
    } else if (kind == "seen") {
      // Shown and not under a plate drawn over its centre (a panel, a dim, another button).
      const engine::GameObject* cover = o->activeInHierarchy() ? ui::CoveredBy(*world_, *o) : nullptr;
      actual = o->activeInHierarchy() && !cover;
      if (actual != want)
        return error = std::string("actual: ") + (actual ? "true" : cover ? "false, under " + cover->name : "false, not shown"), false;
      return true;
    } else {
      auto* b = o->GetComponent<ui::Button>();
      if (!b) return error = w[2] + " is not a button", false;
      actual = b->IsInteractable();
    }
    if (actual == want) return true;
    return error = std::string("actual: ") + (actual ? "true" : "false"), false;
  }
  if (kind == "counter" && w.size() == 4) {
    // expect counter distance|score|nearMisses|highSpeedTotal|timeLeft|damage VALUE: the player's run counters.
    auto* core = game::KX_GamePlayHandler::Instance();
    game::KX_PlayerHandler* p = core ? core->player.get() : nullptr;
    if (!p) return error = "no player car in this scene", false;
    double actual;
    if (w[2] == "distance") actual = p->distance;
    else if (w[2] == "score") actual = p->score;
    else if (w[2] == "nearMisses") actual = p->nearMisses;
    else if (w[2] == "highSpeedTotal") actual = p->highSpeedTotal;
    else if (w[2] == "timeLeft") actual = p->timeLeft;
    else if (w[2] == "damage") actual = p->damage;
    else return error = "counter takes distance, score, nearMisses, highSpeedTotal, timeLeft or damage", false;
    if (CompareNumber(actual, w[3], error)) return true;
    if (error.empty()) error = "actual: " + Num(actual);
    return false;
  }
  if (kind == "lanechange" && w.size() == 4) {
    bool want;
    if (!ParseBool(w[3], want)) return error = "expected true or false", false;
    auto placed = placedLanes_.find(w[2]);
    auto* o = object(w[2]);
    auto* car = o ? o->GetComponent<tmpl::TrafficCar>() : nullptr;
    if (placed == placedLanes_.end() || !car) return error = "no traffic car " + w[2] + " placed by the traffic command", false;
    const bool actual = car->changingLane || car->currentLane != placed->second;
    if (actual == want) return true;
    return error = std::string("actual: ") + (actual ? "true" : "false"), false;
  }
  if (kind == "car" && w.size() == 4) {
    // expect car torque|topSpeed|brakeTorque|downForce|driveType|speed|gear|automatic|throttle|rpm|frontHeight|
    // rearHeight|frontCamber|rearCamber VALUE: the active car as it drives now (heights: suspension travel).
    auto* sm = vehicle::VDX_SceneManager::Find(*world_);
    const vehicle::VDX_CarController* c = sm ? sm->activePlayerVehicle.get() : nullptr;
    if (!c) return error = "no active car in this scene", false;
    double actual;
    if (w[2] == "torque") actual = c->maxEngineTorque;
    else if (w[2] == "topSpeed") actual = c->maxSpeed;
    else if (w[2] == "brakeTorque") actual = c->brakeTorque;
    else if (w[2] == "downForce") actual = c->downForce;
    else if (w[2] == "driveType") actual = static_cast<int>(c->driveType);
    else if (w[2] == "speed") actual = c->speed;
    else if (w[2] == "gear") actual = c->currentGear;
    else if (w[2] == "automatic") actual = c->AutomaticGear() ? 1 : 0;
    else if (w[2] == "throttle") actual = c->throttleInput;
    else if (w[2] == "rpm") actual = c->engineRPM;
    else if (w[2] == "frontHeight") actual = vehicle::VDX_Customization::FrontTravel(c);
    else if (w[2] == "rearHeight") actual = vehicle::VDX_Customization::RearTravel(c);
    else if (w[2] == "frontCamber") actual = vehicle::VDX_Customization::FrontCamber(c);
    else if (w[2] == "rearCamber") actual = vehicle::VDX_Customization::RearCamber(c);
    else
      return error = "car takes torque, topSpeed, brakeTorque, downForce, driveType, speed, gear, automatic, throttle, "
                     "rpm, frontHeight, rearHeight, frontCamber or rearCamber",
             false;
    if (CompareNumber(actual, w[3], error)) return true;
    if (error.empty()) error = "actual: " + Num(actual);
    return false;
  }
  if (kind == "scene" && w.size() == 3) {
    const auto& s = world_->activeScene();
    if (w[2] == s.name || w[2] == std::to_string(s.buildIndex)) return true;
    return error = "actual: " + std::to_string(s.buildIndex) + " \"" + s.name + "\"", false;
  }
  error = "unknown expectation";
  return false;
}

// expect prefs unchanged [except KEY...]: every stored key as at the last `snapshot prefs`, the listed ones aside.
bool ScenarioPlayer::PrefsUnchanged(const std::vector<std::string>& w, std::string& error) {
  if (w.size() > 3 && w[3] != "except") return error = "expected: expect prefs unchanged [except KEY...]", false;
  if (!hasSnapshot_) return error = "no snapshot to compare with: snapshot prefs first", false;
  const std::set<std::string> except(w.begin() + std::min<size_t>(w.size(), 4), w.end());
  const auto now = Prefs::Snapshot();
  std::string changes;
  auto note = [&](const std::string& key, const std::string& was, const std::string& is) {
    if (except.count(key)) return;
    changes += fmt::format("{}{}: {} -> {}", changes.empty() ? "" : "; ", key, was, is);
  };
  for (const auto& [key, was] : prefsSnapshot_) {
    const auto it = now.find(key);
    if (it == now.end()) note(key, was, "absent");
    else if (it->second != was) note(key, was, it->second);
  }
  for (const auto& [key, is] : now)
    if (!prefsSnapshot_.count(key)) note(key, "absent", is);
  if (changes.empty()) return true;
  return error = "changed: " + changes, false;
}

}  // namespace app
