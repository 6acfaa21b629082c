#include "driver.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "core/app/game_init.h"
#include "core/time/scheduler.h"
#include "core/ui/ui_manager.h"
#include "core/ui/ui_type.h"
#include "engine/app/game_loop.h"
#include "engine/app/runner.h"
#include "engine/context.h"
#include "engine/http/http_client.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/widgets/text.h"
#include "experiments/ab_test_debug_tool.h"
#include "experiments/game_ab_test.h"
#include "platform/desktop/host.h"
#include "platform/desktop/launch_options.h"
#include "services/privacy_policy_manager.h"

namespace tessgrid::drive {

namespace {
constexpr int FRAMES_PER_SECOND = 60;
constexpr int TAP_HOLD_FRAMES = 3;         // a quick finger stays down about 50 ms
constexpr double MAX_WAIT_SECONDS = 3600;  // one command never runs more than an hour
constexpr int REQUEST_PATIENCE_MS = 5000;  // real time given to requests in flight
}  // namespace

Json Fail(std::string_view error) {
  Json j = Json::Object();
  j.Set("ok").SetBool(false);
  j.Set("error").SetString(error);
  return j;
}

Json Ok() {
  Json j = Json::Object();
  j.Set("ok").SetBool(true);
  return j;
}

Driver::Driver(desktop::Host& host) : host_(host) {
  Register("wait", [this](const CommandLine& c) { return Wait(c); });
  Register("tap", [this](const CommandLine& c) { return Tap(c); });
  Register("press", [this](const CommandLine& c) { return Press(c); });
  Register("move", [this](const CommandLine& c) { return Move(c); });
  Register("release", [this](const CommandLine& c) { return Release(c); });
  Register("back", [this](const CommandLine& c) { return Back(c); });
  Register("type", [this](const CommandLine& c) { return Type(c); });
  Register("pause", [this](const CommandLine& c) { return Pause(c); });
  Register("resume", [this](const CommandLine& c) { return Resume(c); });
  Register("clock", [this](const CommandLine& c) { return Clock(c); });
  Register("state", [this](const CommandLine& c) { return State(c); });
  // The developers' experiment tool, which nothing in the game opens.
  Register("experiments", [](const CommandLine&) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return Fail("the screens are not up yet");
    Scheduler::RunTask(
        ABTest::ABTestDebugTool::ShowDebugTool(ui->UICanvasNode(), std::string(GameABTest::ConfigRelease), ""));
    return Ok();
  });
  Register("widgets", [this](const CommandLine& c) { return Widgets(c); });
  Register("screenshot", [this](const CommandLine& c) { return Screenshot(c); });
  Register("quit", [this](const CommandLine& c) { return Quit(c); });
  Register("tree", [this](const CommandLine& c) { return Tree(c); });
}

Json Driver::Execute(std::string_view line) {
  CommandLine c = CommandLine::Parse(line);
  if (c.verb.empty()) return Fail("empty command");
  auto it = handlers_.find(c.verb);
  if (it == handlers_.end()) return Fail("unknown command '" + c.verb + "'");
  return it->second(c);
}

void Driver::RunFrames(int frames) {
  app::GameLoop& loop = host_.Loop();
  for (int i = 0; i < frames && !loop.QuitRequested(); ++i) loop.Step(FrameClock::STEP);
  // The virtual clock does not wait for the network: give answers real time to arrive.
  auto& http = http::Client::Get();
  auto start = std::chrono::steady_clock::now();
  while (http.Active() > 0 && !loop.QuitRequested()) {
    auto waited = std::chrono::steady_clock::now() - start;
    if (std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() > REQUEST_PATIENCE_MS) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    loop.Step(FrameClock::STEP);
  }
}

void Driver::RunSeconds(double seconds) {
  RunFrames(static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND)));
}

Json Driver::Wait(const CommandLine& c) {
  auto seconds = c.Number(0);
  if (!seconds || *seconds < 0 || *seconds > MAX_WAIT_SECONDS) return Fail("wait takes SECONDS from 0 to 3600");
  RunSeconds(*seconds);
  return Ok();
}

void Driver::TapAt(glm::vec2 screen) {
  input::Input& in = host_.Scene().Input();
  in.Press(screen);
  RunFrames(TAP_HOLD_FRAMES);
  in.Release();
  RunFrames(1);
  pressed_ = false;
}

scene::Node* Driver::FindWidget(std::string_view path) {
  scene::Node* found = nullptr;
  std::function<void(scene::Node&)> walk = [&](scene::Node& n) {
    if (found || !n.ActiveInHierarchy()) return;
    std::string full = n.Path();
    if (full.size() >= path.size() && full.compare(full.size() - path.size(), path.size(), path) == 0 &&
        (full.size() == path.size() || full[full.size() - path.size() - 1] == '/')) {
      found = &n;
      return;
    }
    for (std::size_t i = 0; i < n.ChildCount(); ++i) walk(*n.Child(i));
  };
  walk(host_.Scene().Root());
  return found;
}

namespace {
scene::Rect ScreenRect(const scene::Node& n) {
  scene::Rect r = n.LocalRect();
  glm::vec2 a = n.LocalToScreen(r.Min()), b = n.LocalToScreen(r.Max());
  glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Clickable(const scene::Node& n) {
  for (std::size_t i = 0; i < n.ComponentCount(); ++i)
    if (auto* h = dynamic_cast<input::PointerHandler*>(n.ComponentAt(i));
        h && (h->PointerKinds() & input::POINTER_CLICK))
      return true;
  return false;
}
}  // namespace

Json Driver::Tap(const CommandLine& c) {
  if (c.args.size() == 2 && c.Number(0) && c.Number(1)) {
    TapAt({static_cast<float>(*c.Number(0)), static_cast<float>(*c.Number(1))});
    return Ok();
  }
  if (c.args.size() != 1) return Fail("tap takes PATH or X Y");
  scene::Node* node = FindWidget(c.args[0]);
  if (!node) return Fail("no widget '" + c.args[0] + "' on screen");
  glm::vec2 center = ScreenRect(*node).Center();
  if (!host_.Scene().IsReachable(*node, center)) {
    scene::Node* cover = host_.Scene().HitTest(center);
    return Fail("widget '" + c.args[0] + "' is covered" +
                (cover ? " by " + cover->Path() : std::string(" (nothing takes hits there)")));
  }
  TapAt(center);
  return Ok();
}

Json Driver::Press(const CommandLine& c) {
  if (c.args.size() != 2 || !c.Number(0) || !c.Number(1)) return Fail("press takes X Y");
  host_.Scene().Input().Press({static_cast<float>(*c.Number(0)), static_cast<float>(*c.Number(1))});
  pressed_ = true;
  RunFrames(1);
  return Ok();
}

Json Driver::Move(const CommandLine& c) {
  if (c.args.size() != 2 || !c.Number(0) || !c.Number(1)) return Fail("move takes X Y");
  host_.Scene().Input().Move({static_cast<float>(*c.Number(0)), static_cast<float>(*c.Number(1))});
  RunFrames(1);
  return Ok();
}

Json Driver::Release(const CommandLine&) {
  if (!pressed_) return Fail("release without a press");
  host_.Scene().Input().Release();
  pressed_ = false;
  RunFrames(1);
  return Ok();
}

Json Driver::Back(const CommandLine&) {
  host_.Loop().Back();
  RunFrames(1);
  return Ok();
}

Json Driver::Type(const CommandLine& c) {
  if (c.rest.empty()) return Fail("type takes TEXT");
  host_.Scene().Input().Text(c.rest);
  RunFrames(1);
  return Ok();
}

Json Driver::Pause(const CommandLine&) {
  host_.Loop().SetPaused(true);
  RunFrames(1);
  return Ok();
}

Json Driver::Resume(const CommandLine&) {
  host_.Loop().SetPaused(false);
  RunFrames(1);
  return Ok();
}

Json Driver::Clock(const CommandLine& c) {
  auto ms = desktop::ParseLocalTime(c.rest);
  if (!ms) return Fail("clock takes a local time like 2027-03-10T12:00:00");
  host_.SetVirtualClock(*ms);
  RunFrames(1);
  return Ok();
}

Json Driver::State(const CommandLine&) {
  Json j = Ok();
  j.Set("ready").SetBool(GameInit::Ready());
  JsonView screens = j.Set("screens");
  screens.MakeArray();
  if (UIManager* ui = UIManager::Instance())
    for (UIType type : ui->ShowingTypes()) screens.Append().SetString(std::string(UITypeName(type)));
  if (PrivacyPolicyManager::DialogShowing())
    j.Set("overlay").SetString("consent");
  else
    j.Set("overlay").SetNull();
  j.Set("errors").SetInt(log::ErrorCount());
  return j;
}

Json Driver::Widgets(const CommandLine&) {
  Json j = Ok();
  JsonView list = j.Set("widgets");
  list.MakeArray();
  scene::Scene& scene = host_.Scene();
  std::function<void(scene::Node&)> walk = [&](scene::Node& n) {
    if (!n.ActiveInHierarchy() || !n.Shown()) return;
    auto* text = n.Get<widgets::Text>();
    bool clickable = Clickable(n);
    if (text || clickable) {
      scene::Rect r = ScreenRect(n);
      JsonView w = list.Append();
      w.Set("path").SetString(n.Path());
      JsonView rect = w.Set("rect");
      for (float v : {r.x, r.y, r.w, r.h}) rect.Append().SetInt(std::lround(v));
      w.Set("text").SetString(text ? text->GetText() : "");
      w.Set("tappable").SetBool(clickable && n.Hittable() && scene.IsReachable(n, r.Center()));
    }
    for (std::size_t i = 0; i < n.ChildCount(); ++i) walk(*n.Child(i));
  };
  walk(scene.Root());
  return j;
}

Json Driver::Tree(const CommandLine& c) {
  scene::Node* top = c.args.empty() ? &host_.Scene().Root() : FindWidget(c.args[0]);
  if (!top) return Fail("no node '" + c.args[0] + "'");
  Json j = Ok();
  JsonView list = j.Set("nodes");
  list.MakeArray();
  std::function<void(scene::Node&, int)> walk = [&](scene::Node& n, int depth) {
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += n.Name().empty() ? "(unnamed)" : n.Name();
    if (!n.ActiveSelf()) line += " [inactive]";
    if (!n.Shown()) line += " [hidden]";
    list.Append().SetString(line);
    for (std::size_t i = 0; i < n.ChildCount(); ++i) walk(*n.Child(i), depth + 1);
  };
  walk(*top, 0);
  return j;
}

Json Driver::Screenshot(const CommandLine& c) {
  if (c.rest.empty()) return Fail("screenshot takes FILE");
  std::string error;
  if (!host_.Runner().Screenshot(c.rest, &error)) return Fail(error.empty() ? "screenshot failed" : error);
  return Ok();
}

Json Driver::Quit(const CommandLine&) {
  host_.Loop().Quit();
  quit_ = true;
  return Ok();
}

}  // namespace tessgrid::drive
