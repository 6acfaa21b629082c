#include "driver.h"

#include "board_view_command.h"
#include "challenge_state.h"
#include "command_help.h"
#include "friends_state.h"
#include "jigsaw_state.h"
#include "level_state.h"
#include "praise_state.h"
#include "progress_state.h"

#include <fcntl.h>

#include <algorithm>
#include <any>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <thread>
#include <tuple>

#include <unistd.h>

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/ai/ai_manager.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "board/rules/play_core.h"
#include "board/rules/puzzle_block_module.h"
#include "board/rules/tradition_block_module.h"
#include "board/screens/holder_ui.h"
#include "board/screens/traditional_block_board.h"
#include "board/view/board_panel.h"
#include "board/view/draggable.h"
#include "board/view/revival_ui.h"
#include "board/view/reward_widgets.h"
#include "core/app/game_init.h"
#include "core/app/game_manager.h"
#include "core/audio/audio_system.h"
#include "core/lifecycle/player_life_cycle.h"
#include "core/time/date_extension.h"
#include "core/time/scheduler.h"
#include "core/ui/base_ui.h"
#include "core/ui/ui_manager.h"
#include "core/ui/ui_type.h"
#include "engine/app/game_loop.h"
#include "engine/app/runner.h"
#include "engine/context.h"
#include "engine/hook.h"
#include "engine/http/http_client.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "experiments/ab_test_debug_tool.h"
#include "experiments/game_ab_test.h"
#include "modes/activity/activity_helper.h"
#include "modes/activity/activity_manager.h"
#include "modes/activity/collection/collection_activity_player.h"
#include "modes/activity/jigsaw_challenge/challenge_game_manager.h"
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_screens.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "modes/levels/puzzle/puzzle_data.h"
#include "modes/levels/puzzle/puzzle_manager.h"
#include "platform/desktop/host.h"
#include "platform/desktop/launch_options.h"
#include "platform/desktop/stand_ins.h"
#include "progression/rewards/extra_reward_popup.h"
#include "progression/rotate_manager.h"
#include "progression/shop/rotate_item_shop.h"
#include "progression/tasks/game_task_manager.h"
#include "screens/home/single_column_home_page.h"
#include "services/ads/game_ad_manager.h"
#include "services/privacy_policy_manager.h"

namespace tessgrid::drive {

namespace {

// The resident set of this process, from /proc (0 where there is none). `state` asks after
// every move, so the file stays open and is read again from its start.
std::int64_t ResidentKb() {
  static const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  std::array<char, 128> text{};
  if (statm < 0 || ::pread(statm, text.data(), text.size() - 1, 0) <= 0) return 0;
  long long pages = 0, resident = 0;
  if (std::sscanf(text.data(), "%lld %lld", &pages, &resident) != 2) return 0;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

constexpr int FRAMES_PER_SECOND = 60;
constexpr int TAP_HOLD_FRAMES = 3;         // a quick finger stays down about 50 ms
constexpr double MAX_WAIT_SECONDS = 3600;  // one command never runs more than an hour
constexpr int REQUEST_PATIENCE_MS = 5000;  // real time given to requests in flight
constexpr int NETWORK_FRAME_US = 1000;     // real time each frame gives a request in flight
// A quick carry: a frame for the press, a dozen for the way, the last few to settle exactly.
constexpr int DRAG_PRESS_FRAMES = 2;
constexpr int DRAG_MOVE_FRAMES = 12;
constexpr int DRAG_SETTLE_FRAMES = 4;
constexpr int HOLDER_SLOT = 3;

// The board screen being played: any mode's, the classic one last.
BlockBoardBase* BoardView() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return nullptr;
  for (UIType type : {UIType::PuzzleBlockBoard, UIType::IqBlockBoard, UIType::ChallengeBlockBoard,
                      UIType::CollectionBlockBoard, UIType::TraditionalBlockBoard})
    if (auto* logic = dynamic_cast<BlockBoardLogicBase*>(ui->GetShowingUILogic(type)))
      if (BlockBoardBase* view = logic->BoardView(); view && view->Entered()) return view;
  return nullptr;
}

// A slot as the player sees it: the piece id and its cells from the anchor, as it is turned now.
void SlotJson(const JsonView& out, const BlockSlot* slot) {
  if (!slot || slot->IsEmpty()) {
    out.SetNull();
    return;
  }
  out.Set("id").SetInt(slot->BlockId());
  JsonView cells = out.Set("cells");
  cells.MakeArray();
  for (const auto& o : BlockDataManager::Instance().GetBlockById(slot->BlockId()).Offsets()) {
    JsonView cell = cells.Append();
    cell.Append().SetInt(o[0]);
    cell.Append().SetInt(o[1]);
  }
  // The item the piece shows: its kind (1 a rotate item, 2 a star, 4 ice alone, else the
  // collection element's kind), its cell from the anchor and its ice layers.
  const ItemResult& items = BlockItemRewardManager::Instance().GetSlot(slot);
  if (!items.Exists) return;
  for (auto [list, kind] :
       {std::pair{&items.Data, 1}, {&items.StarData, 2}, {&items.GameItemData, 0}, {&items.IceData, 4}}) {
    if (!*list || (*list)->empty()) continue;
    const PointData& p = (*list)->front();
    JsonView item = out.Set("item");
    item.Set("kind").SetInt(kind ? kind : p.item);
    JsonView at = item.Set("cell");
    at.Append().SetInt(p.y);
    at.Append().SetInt(p.x);
    item.Set("ice").SetInt(p.layer);
    return;
  }
}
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
  Register("drag", [this](const CommandLine& c) { return Drag(c, true); });
  Register("carry", [this](const CommandLine& c) { return Drag(c, false); });
  Register("turn", [this](const CommandLine& c) { return Turn(c); });
  Register("place", [this](const CommandLine& c) { return Place(c); });
  Register("pack", [this](const CommandLine& c) { return Pack(c); });
  // The developers' experiment tool, which nothing in the game opens.
  Register("experiments", [](const CommandLine&) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return Fail("the screens are not up yet");
    Scheduler::RunTask(
        ABTest::ABTestDebugTool::ShowDebugTool(ui->UICanvasNode(), std::string(GameABTest::ConfigRelease), ""));
    return Ok();
  });
  Register("widgets", [this](const CommandLine& c) { return Widgets(c); });
  // The hooks alive and not connected, by name: after start-up, only the few left so on purpose.
  Register("hooks", [](const CommandLine&) {
    Json j = Ok();
    JsonView list = j.Set("unconnected");
    list.MakeArray();
    for (const std::string& name : HookBase::Unconnected()) list.Append().SetString(name);
    return j;
  });
  Register("pictures", [this](const CommandLine& c) { return Pictures(c); });
  Register("screenshot", [this](const CommandLine& c) { return Screenshot(c); });
  // "sounds": how often each clip has played since the launch.
  Register("sounds", [](const CommandLine&) {
    Json j = Ok();
    JsonView counts = j.Set("sounds");
    counts.MakeObject();
    if (AudioSystem* audio = AudioSystem::Instance())
      for (const auto& [path, count] : audio->PlayCounts()) counts.Set(path).SetInt(count);
    return j;
  });
  Register("quit", [this](const CommandLine& c) { return Quit(c); });
  Register("tree", [this](const CommandLine& c) { return Tree(c); });
  // Where views without text stand on screen (a badge, an item in flight): "rects PATH" lists
  // every showing node whose path ends with PATH.
  Register("rects", [this](const CommandLine& c) { return Rects(c); });
  Register("bot", [this](const CommandLine& c) { return Bot(c); });
  Register("link", [this](const CommandLine& c) { return Link(c); });
  Register("start", [this](const CommandLine& c) { return Start(c); });
  Register("jigsaw", [this](const CommandLine& c) {
    return JigsawCommand(c, host_.Scene().Input(), [this](int frames) { RunFrames(frames); });
  });
  Register("level", [](const CommandLine& c) { return LevelCommand(c); });
  Register("praise", [](const CommandLine& c) { return PraiseCommand(c); });
  Register("boardview",
           [this](const CommandLine& c) { return BoardViewCommand(c, [this](int frames) { RunFrames(frames); }); });
  Register("friends", [](const CommandLine& c) { return FriendsCommand(c); });
  Register("challenge", [](const CommandLine& c) { return ChallengeCommand(c); });
  Register("show", [this](const CommandLine& c) { return Show(c); });
  // The earlier single-column home page, which no switch selects: it takes the current page's
  // place for the rest of the run, and shows at once when the home page is open.
  Register("homepage", [this](const CommandLine& c) {
    if (!GameInit::Ready()) return Fail("the game has not finished starting");
    if (c.args.empty() || c.args[0] != "single") return Fail("homepage takes single");
    if (!UseSingleColumnHomePage()) return Fail("the home page cannot be changed now");
    RunFrames(2);
    return Ok();
  });
  Register("expect", [this](const CommandLine& c) { return Expect(c, State(c)); });
  // The day's-score reward widgets, which no game opens: "rewardui trophy STEP", "rewardui
  // trophyup FROM TO", "rewardui revival" (its answer goes to the log), "rewardui gift" (the first
  // gift, as "show FirstGift").
  Register("rewardui", [this](const CommandLine& c) { return RewardUi(c); });
  // The best classic score, as a long history of games would leave it: "best 9000". What it
  // unlocks comes with the next new game.
  Register("best", [](const CommandLine& c) {
    if (!GameInit::Ready()) return Fail("the game has not finished starting");
    int best = -1;
    try {
      best = c.args.empty() ? -1 : std::stoi(c.args[0]);
    } catch (const std::exception&) {
    }
    if (best < 0) return Fail("best takes a score of 0 or more");
    BlockManager::Instance().SetBestScore(best);
    return Ok();
  });
  // The guided first game after the main tutorial, which nothing in the game enters.
  Register("firstphase", [](const CommandLine&) {
    if (!GameInit::Ready() || !GameManager::Instance()) return Fail("the game has not finished starting");
    GameManager::Instance()->StartFirstPhaseGuideAfterNew();
    return Ok();
  });
  // Target tasks, which nothing in the game starts: "tasks start" starts them and deals the
  // first task, "tasks complete" finishes the current one as a big clear would, and "tasks"
  // tells the current task.
  Register("tasks", [](const CommandLine& c) {
    GameTaskManager* tasks = GameTaskManager::Instance();
    if (!GameInit::Ready() || !tasks) return Fail("the game has not finished starting");
    const std::string verb = c.args.empty() ? "" : c.args[0];
    if (verb == "start") {
      tasks->Start();
      if (!tasks->CurrentTask()) tasks->RefreshTask(GameTaskManager::RefreshTypeInit);
    } else if (verb == "complete") {
      if (!tasks->CurrentTask()) return Fail("no task is running");
      tasks->CurrentTask()->Complete();
    } else if (!verb.empty()) {
      return Fail("tasks takes start, complete or nothing");
    }
    Json out = Ok();
    out.Set("available").SetBool(tasks->Available());
    if (GameTask* t = tasks->CurrentTask()) {
      JsonView task = out.Set("task");
      task.Set("id").SetInt(t->TypeId());
      task.Set("level").SetInt(t->Level());
      task.Set("completed").SetBool(t->IsCompleted());
      task.Set("received").SetBool(t->HasReceived());
    }
    return out;
  });
  CheckHelp();
}

void Driver::CheckHelp() const {
  for (const auto& [verb, handler] : handlers_)
    if (std::none_of(Commands().begin(), Commands().end(), [&](const CommandHelp& c) { return c.verb == verb; }))
      log::Error("The driver's command '{}' has no line in --help", verb);
  for (const CommandHelp& c : Commands())
    if (!handlers_.contains(c.verb)) log::Error("--help lists '{}', which the driver does not answer", c.verb);
}

Json Driver::Execute(std::string_view line) {
  CommandLine c = CommandLine::Parse(line);
  if (c.verb.empty()) return Fail("empty command");
  auto it = handlers_.find(c.verb);
  if (it == handlers_.end()) return Fail("unknown command '" + c.verb + "'");
  return it->second(c);
}

bool Driver::QuitRequested() const {
  return quit_ || host_.Loop().QuitRequested();
}

void Driver::RunFrames(int frames) {
  app::GameLoop& loop = host_.Loop();
  auto& http = http::Client::Get();
  // Frames run far faster than real time, and a transfer moves on only at each frame's poll. So
  // that an answer costs about as many frames as it takes milliseconds, whatever else is in
  // flight, a frame with a request in flight first gives the network a moment of real time.
  for (int i = 0; i < frames && !loop.QuitRequested(); ++i) {
    if (http.Active() > 0) std::this_thread::sleep_for(std::chrono::microseconds(NETWORK_FRAME_US));
    loop.Step(FrameClock::STEP);
  }
  // The virtual clock does not wait for the network: give answers real time to arrive.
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

// A rectangle of a node's own space on the screen.
scene::Rect ToScreen(const scene::Node& n, const scene::Rect& r) {
  glm::vec2 a = n.LocalToScreen(r.Min()), b = n.LocalToScreen(r.Max());
  glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A rectangle on the screen as the player sees it: cut by the clipping nodes around a node, up
// to the first one that draws in an order of its own (which escapes the clips above it).
scene::Rect Clipped(const scene::Node& n, const scene::Rect& r) {
  glm::vec2 lo = r.Min(), hi = r.Max();
  for (const scene::Node* p = &n; p; p = p->Parent()) {
    if (p != &n && p->Get<scene::RectClip>()) {
      scene::Rect c = ScreenRect(*p);
      lo = glm::max(lo, c.Min());
      hi = glm::min(hi, c.Max());
    }
    if (p->Order()) break;
  }
  if (hi.x <= lo.x || hi.y <= lo.y) return {lo.x, lo.y, 0, 0};
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A text's glyphs as the player sees them.
scene::Rect DrawnGlyphs(widgets::Text& text) {
  scene::Node& n = *text.GetNode();
  scene::Rect g = text.GlyphBounds();
  if (g.w <= 0 || g.h <= 0) return {0, 0, 0, 0};
  return Clipped(n, ToScreen(n, g));
}

constexpr float MIN_SEEN_ALPHA = 0.02f;
constexpr float OPAQUE_ALPHA = 0.9f;

constexpr float PAGE_SHARE = 0.9f;
constexpr float CANVAS_W = 1080, CANVAS_H = 1920;
// A picture as large as this share of the canvas is a backdrop, a frame or an overlay, not one
// placed over a text.
constexpr float OVERLAY_SHARE = 0.25f;
// The share of a text's glyph box a picture must cover to hide a part worth telling, or the share
// of the picture that lies on the glyphs (a small spinner over a long line).
constexpr float OVER_SHARE = 0.1f;
constexpr float OVER_PICTURE_SHARE = 0.25f;

// An image that hides what lies under its whole rectangle: a sliced panel, card or pill, a
// plain colour, or a picture as large as the screen (a page's background). Pictures, icons and
// glows have clear parts, and a lighter shade lets the page show through.
bool IsPanel(const widgets::Image& image, const scene::Rect& screen) {
  using Type = widgets::Image::Type;
  if (image.PreserveAspect()) return false;
  if (image.GetColor().a * image.GetNode()->HierarchyAlpha() < OPAQUE_ALPHA) return false;
  // A plain colour fills its rectangle: a shade this dark hides the page under it.
  if (image.SpriteName().empty() || image.GetType() == Type::Sliced) return true;
  scene::Rect r = ScreenRect(*image.GetNode());
  return image.GetType() == Type::Simple && r.w * r.h >= PAGE_SHARE * screen.w * screen.h;
}

// The screen a node belongs to: the child of a layer, as in UIRoot/PageLayer/HomePage.
const scene::Node* ScreenOf(const scene::Node& n) {
  const scene::Node* at = &n;
  std::vector<const scene::Node*> up;
  for (; at; at = at->Parent()) up.push_back(at);
  if (!up.empty() && up.back()->Name().empty()) up.pop_back();  // the unnamed scene root
  return up.size() >= 3 ? up[up.size() - 3] : &n;
}

// A picture drawn only as light or motion over what lies under it (a glow, sparkles, a guide's
// hand), which may pass over a text without hiding it.
bool IsDecoration(const widgets::Image& image) {
  constexpr float SEE_THROUGH = 0.5f;
  if (image.GetColor().a * image.GetNode()->HierarchyAlpha() < SEE_THROUGH) return true;
  const std::string& name = image.SpriteName();
  if (name.rfind("clearfx/", 0) == 0 || name.rfind("tutorial/", 0) == 0 || name == "jigsaw/finger") return true;
  for (const char* light : {"glow", "sparkle", "beam", "flash", "confetti", "burst", "smoke", "shard", "fade", "shade",
                            "light", "bulb_on", "fx/ring"})
    if (name.find(light) != std::string::npos) return true;
  return false;
}

// What flies to a counter (coins, items off the board, a chest that opens over its band) or a
// piece the player carries.
bool InFlight(const scene::Node& n) {
  for (const scene::Node* p = &n; p; p = p->Parent())
    for (const char* name : {"Effects", "CoinEffRoot", "CoinLayer", "TipCoins", "BoxItemAnim", "Slots"})
      if (p->Name() == name) return true;
  return false;
}

// A node of a dialog, as UIRoot/DialogLayer/RankBoard/... is.
bool InDialog(const scene::Node& n) {
  const scene::Node* screen = ScreenOf(n);
  const scene::Node* layer = screen ? screen->Parent() : nullptr;
  return layer && layer->Name() == "DialogLayer";
}

bool Clickable(const scene::Node& n) {
  for (std::size_t i = 0; i < n.ComponentCount(); ++i)
    if (auto* h = dynamic_cast<input::PointerHandler*>(n.ComponentAt(i));
        h && (h->PointerKinds() & input::POINTER_CLICK))
      return true;
  return false;
}

// The face of a button: the button's own image, or that of its child.
bool IsButtonFace(const scene::Node& n) {
  return Clickable(n) || (n.Parent() && Clickable(*n.Parent()));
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
  // Quotes keep what the line would lose: `type "   "` types three spaces.
  std::string_view text = c.rest;
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  host_.Scene().Input().Text(std::string(text));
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
  StackState(j);
  if (PrivacyPolicyManager::DialogShowing())
    j.Set("overlay").SetString("consent");
  else if (desktop::ShowingAd() || PreAdLoadDialog::IsShowing())
    j.Set("overlay").SetString("ad");
  else
    j.Set("overlay").SetNull();
  BoardState(j);
  JigsawState(j);
  ProgressState(j);
  j.Set("errors").SetInt(log::ErrorCount());
  // The virtual time the frames have covered since launch, pauses included.
  j.Set("seconds").SetNumber(Context::Get().clock.realTime);
  // For the reliability runs: what the scene holds and what the process takes, game after game.
  j.Set("nodes").SetInt(static_cast<std::int64_t>(host_.Scene().NodeCount()));
  j.Set("memoryKb").SetInt(ResidentKb());
  return j;
}

// The showing screens again, oldest first, with what tells a page from a dialog and where each
// came from, so a run can judge what stands on screen (tessgrid-monkey --drive).
void Driver::StackState(Json& j) {
  // UIType values fit a byte (the registry holds room for 256 rows).
  constexpr int UI_TYPE_VALUES = 256;
  JsonView stack = j.Set("stack");
  stack.MakeArray();
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  auto name = [](JsonView v, std::optional<UIType> type) {
    if (type)
      v.SetString(std::string(UITypeName(*type)));
    else
      v.SetNull();
  };
  for (UIType type : ui->ShowingTypes()) {
    JsonView s = stack.Append();
    s.Set("name").SetString(std::string(UITypeName(type)));
    const UIAttribute* row = ui->GetAttribute(type);
    s.Set("layer").SetString(row && row->LayerId == UILayer::Page ? "page" : "dialog");
    s.Set("fullscreen").SetBool(row && row->Fullscreen);
    const UIManager::Origin origin = ui->OriginOf(type);
    JsonView by = s.Set("openedBy");
    by.MakeArray();
    for (UIType opener : origin.OpenedBy) by.Append().SetString(std::string(UITypeName(opener)));
    name(s.Set("owner"), origin.Owner);
    JsonView over = s.Set("over");
    over.MakeArray();
    for (UIType under : origin.Over) over.Append().SetString(std::string(UITypeName(under)));
    const BaseUI* logic = ui->GetShowingUILogic(type);
    s.Set("closing").SetBool(logic && logic->IsPlayingOutAnimation());
  }
  // Every registered screen that is not a plain dialog: "page" for the page layer, "fullscreen"
  // for a full-screen one of the dialog layer, drawn above every page.
  JsonView pages = j.Set("pageScreens");
  pages.MakeObject();
  for (int value = 0; value < UI_TYPE_VALUES; ++value) {
    const UIAttribute* row = ui->GetAttribute(static_cast<UIType>(value));
    if (!row || (row->LayerId != UILayer::Page && !row->Fullscreen)) continue;
    pages.Set(UITypeName(static_cast<UIType>(value))).SetString(row->LayerId == UILayer::Page ? "page" : "fullscreen");
  }
}

void Driver::BoardState(Json& j) {
  GameManager* gm = GameManager::Instance();
  auto mode = static_cast<std::size_t>(gm ? gm->CurMode() : EGameMode::None);
  if (mode < std::size(MODE_NAMES))
    j.Set("mode").SetString(MODE_NAMES[mode]);
  else
    j.Set("mode").SetNull();
  BlockManager& mgr = BlockManager::Instance();
  if (!mgr.Initialised()) return;
  const GameGrid& grid = GameGridDataManager::Instance().Grid();
  std::string board;
  for (int r = 0; r < GRID_SIZE; ++r)
    for (int c = 0; c < GRID_SIZE; ++c)
      board += grid.Data()[r][c] ? static_cast<char>('0' + std::clamp(grid.ExtraNumber()[r][c], 0, 9)) : '.';
  j.Set("board").SetString(board);
  JsonView slots = j.Set("slots");
  slots.MakeArray();
  for (const BlockSlot* slot : BlockSlotDataManager::Instance().Slots()) SlotJson(slots.Append(), slot);
  SlotJson(j.Set("holder"), BlockSlotDataManager::Instance().Holder());
  IqGameManager* iq = IqGameManager::Instance();
  bool iqMode = gm && gm->CurMode() == EGameMode::Iq && iq;
  j.Set("score").SetInt(iqMode ? iq->Storage.IqScore : mgr.CurScore);
  j.Set("best").SetInt(mgr.BestScore());
  j.Set("streak").SetInt(mgr.Core() ? mgr.Core()->Streak : 0);
  if (IRotateWallet* wallet = BoardContext::Get().rotateWallet)
    j.Set("rotateItems").SetInt(wallet->ItemCount());
  else
    j.Set("rotateItems").SetNull();
  j.Set("rotateMode").SetBool(BoardContext::Get().InRotateMode());
  j.Set("rotateHint").SetBool(gm && gm->IsShowingFirstRotateTutorial());
  if (RotateManager* rotate = RotateManager::Instance())
    j.Set("stars").SetInt(rotate->StarCount());
  else
    j.Set("stars").SetNull();
  if (gm) {
    const ProtoGameData& d = gm->CurGameData();
    JsonView offer = j.Set("rotateOffer");
    offer.Set("ended").SetBool(d.InspireEnd);
    offer.Set("collected").SetBool(d.HasInspireCollected);
    offer.Set("counting").SetBool(d.ShouldInspireStart);
    offer.Set("left").SetInt(static_cast<int>(d.InspireLeftTime));
    offer.Set("count").SetInt(d.InspireCount);
  }
  auto* classic = dynamic_cast<TraditionBlockModule*>(mgr.Active());
  auto* puzzle = dynamic_cast<PuzzleBlockModule*>(mgr.Active());
  bool levelOver = puzzle && puzzle->Level() && puzzle->Level()->Stage != AbstractPuzzle::EPuzzleState::Running;
  j.Set("over").SetBool((classic && classic->IsGameOver()) || levelOver);
}

namespace {
constexpr std::string_view PLACE_RULES[] = {"any", "clear", "noclear", "item", "least"};

bool IsPlaceRule(std::string_view word) {
  return std::find(std::begin(PLACE_RULES), std::end(PLACE_RULES), word) != std::end(PLACE_RULES);
}

// The piece view of a slot (0 to 2) or the holder (3), from the words of a command.
Draggable* PieceOf(BlockBoardBase& view, const std::string& word, std::string* error) {
  int slot = -1;
  if (word == "holder") {
    if (!view.Holder()) {
      *error = "this board has no holder";
      return nullptr;
    }
    slot = HOLDER_SLOT;
  } else if (word.size() == 1 && word[0] >= '0' && word[0] <= '3')
    slot = word[0] - '0';
  if (slot < 0) {
    *error = "SLOT is 0 to 3 or holder";
    return nullptr;
  }
  Draggable* piece = view.GetAllDraggables()[static_cast<std::size_t>(slot)];
  if (!piece) *error = "slot " + word + " holds no piece";
  return piece;
}

glm::vec2 ScreenCenter(const scene::Node& n) {
  return n.LocalToScreen(n.LocalRect().Center());
}
}  // namespace

Json Driver::Drag(const CommandLine& c, bool letGo) {
  if (!letGo && c.args.size() >= 2 && IsPlaceRule(c.args[1])) return PlaceOrCarry(c, false);
  bool toHolder = c.args.size() == 2 && c.args[1] == "holder";
  if (!toHolder && (c.args.size() != 3 || !c.Number(1) || !c.Number(2)))
    return Fail(letGo ? "drag takes SLOT ROW COLUMN or SLOT holder" : "carry takes SLOT ROW COLUMN or SLOT holder");
  BlockBoardBase* view = BoardView();
  if (!view || !view->Panel()) return Fail("no board is showing");
  std::string error;
  Draggable* piece = PieceOf(*view, c.args[0], &error);
  if (!piece) return Fail(error);
  if (toHolder) {
    scene::Node* holder = view->GetExportUIView(ExportUI::BlockBoard_Slot, std::any(HOLDER_SLOT));
    if (!holder) return Fail("this board has no holder");
    const bool heldBefore = !BlockSlotDataManager::Instance().IsHolderEmpty();
    CarryTo(*piece, ScreenCenter(*holder), letGo);
    Json j = Ok();
    if (letGo) j.Set("landed").SetBool(!heldBefore && !BlockSlotDataManager::Instance().IsHolderEmpty());
    return j;
  }
  int row = static_cast<int>(*c.Number(1)), column = static_cast<int>(*c.Number(2));
  if (row < 0 || column < 0 || row >= GRID_SIZE || column >= GRID_SIZE) return Fail("ROW and COLUMN are 0 to 8");
  return CarryToCell(*view, *piece, row, column, letGo);
}

Json Driver::CarryToCell(BlockBoardBase& view, Draggable& piece, int row, int column, bool letGo) {
  // A move that the rules took raises one fill event; anything else left the board as it was.
  int filled = 0;
  sigc::connection counting =
      BlockSlotHandler::Instance().OnFillEvent.connect([&filled](const FillEvent&) { ++filled; });
  CarryTo(piece, view.Panel()->GetBlockWorldScreenPosition(row, column), letGo);
  counting.disconnect();
  Json j = Ok();
  if (letGo) j.Set("landed").SetBool(filled > 0);
  return j;
}

void Driver::CarryTo(Draggable& piece, glm::vec2 target, bool letGo) {
  scene::Ref<Draggable> carried(&piece);
  input::Input& in = host_.Scene().Input();
  glm::vec2 finger = ScreenCenter(*piece.GetNode());
  in.Press(finger);
  pressed_ = true;
  RunFrames(DRAG_PRESS_FRAMES);
  // Steer by where the anchor cell is drawn: the piece rides above the finger.
  for (int step = 0; step < DRAG_MOVE_FRAMES + DRAG_SETTLE_FRAMES && carried; ++step) {
    int left = std::max(1, DRAG_MOVE_FRAMES - step);
    finger += (target - carried->AnchorScreenPoint()) / static_cast<float>(left);
    in.Move(finger);
    RunFrames(1);
  }
  // A carry keeps the finger down, over the target, until a `release`.
  if (!letGo) return;
  in.Release();
  pressed_ = false;
  RunFrames(1);
}

namespace {
// One place where a slot's piece fits: its anchor cell, the groups it clears there and the items
// that clear takes (the piece's own rotate item, and rotate items and flowers on the board).
struct Fit {
  IntVector2 cell;
  int cleared = 0;
  int items = 0;
};

// Every place where a slot's piece fits, row by row from the top left. The rules' own test decides
// the fit, so a guided lesson allows only its cell.
std::vector<Fit> FitsOf(BlockSlot* slot) {
  BlockItemRewardManager& rewards = BlockItemRewardManager::Instance();
  std::optional<PointData> own;
  const ItemResult& items = rewards.GetSlot(slot);
  if (items.Exists && items.Data && !items.Data->empty()) own = items.Data->front();
  GameGrid& grid = GameGridDataManager::Instance().Grid();
  // The rules' test leaves the groups it would clear in the grid's flags.
  auto clears = [&grid](int r, int c) {
    return r >= 0 && c >= 0 && r < GRID_SIZE && c < GRID_SIZE &&
           (grid.ModifyEfLineX()[r] || grid.ModifyEfLineY()[c] || grid.ModifyCubes()[BoxOf(r, c)]);
  };
  std::vector<Fit> fits;
  for (int row = 0; row < GRID_SIZE; ++row)
    for (int column = 0; column < GRID_SIZE; ++column) {
      const IntVector2 cell{row, column};
      const int cleared = BlockSlotHandler::Instance().Fill(slot, cell, false);
      if (cleared < 0) continue;
      int taken = 0;
      if (cleared > 0) {
        if (own && clears(row + own->y, column + own->x)) ++taken;
        for (int r = 0; r < GRID_SIZE; ++r)
          for (int c = 0; c < GRID_SIZE; ++c) {
            if (!clears(r, c)) continue;
            const int kind = rewards.CheckExist(r, c, false);
            if (kind == BlockItemRewardManager::Item || kind == BlockItemRewardManager::Flower) ++taken;
          }
      }
      fits.push_back({cell, cleared, taken});
    }
  return fits;
}

// How far a piece with its anchor on `cell` lies from `aim`: the squared distance of its nearest cell.
int DistanceTo(BlockSlot* slot, IntVector2 cell, IntVector2 aim) {
  int nearest = std::numeric_limits<int>::max();
  for (const Block::Offset& o : BlockDataManager::Instance().GetBlockById(slot->BlockId()).Offsets()) {
    const int dr = cell.x + o[0] - aim.x, dc = cell.y + o[1] - aim.y;
    nearest = std::min(nearest, dr * dr + dc * dc);
  }
  return nearest;
}

// A placement chosen by a rule, with what decides between placements: what it clears or takes
// (for `clear` and `item`) and its distance from the aim.
struct RulePlace {
  IntVector2 cell;
  int gain = 0;
  int distance = 0;
};

// Whether `here` beats `chosen` by the rule: `clear` and `item` want the most groups or items,
// `least` the fewest groups, then (with an aim) the nearest; the others only the nearest. A tie keeps the earlier one.
bool Better(const RulePlace& here, const std::optional<RulePlace>& chosen, std::string_view rule, bool aimed) {
  if (!chosen) return true;
  // Aimed, `clear` takes any clearing place over one that clears nothing, then the nearest, then
  // the one that clears the most.
  if (rule == "clear" && aimed) {
    if ((here.gain > 0) != (chosen->gain > 0)) return here.gain > 0;
    if (here.distance != chosen->distance) return here.distance < chosen->distance;
    return here.gain > chosen->gain;
  }
  const bool gains = rule == "clear" || rule == "item";
  if (gains && here.gain != chosen->gain) return here.gain > chosen->gain;
  if (rule == "least" && here.gain != chosen->gain) return here.gain < chosen->gain;
  return here.distance < chosen->distance;
}

// Where a slot's piece goes by a rule, so the same board and pieces always give the same cell:
// `any` the first place that fits, `clear` the first of those that clear the most groups,
// `noclear` the first that clears none, `item` the first of those whose clear takes the most
// items (one at least), `least` the first of those that clear the fewest groups, looking row by row from the top left.
// With an aim, the nearest of the places the rule allows wins instead of the first.
std::optional<RulePlace> PlaceByRule(BlockSlot* slot, std::string_view rule, std::optional<IntVector2> aim) {
  std::optional<RulePlace> chosen;
  for (const Fit& fit : FitsOf(slot)) {
    if ((rule == "noclear" && fit.cleared != 0) || (rule == "item" && fit.items == 0)) continue;
    RulePlace here{fit.cell, rule == "item" ? fit.items : fit.cleared, aim ? DistanceTo(slot, fit.cell, *aim) : 0};
    if (Better(here, chosen, rule, aim.has_value())) chosen = here;
    if (!aim && (rule == "any" || rule == "noclear")) break;
  }
  return chosen;
}

// How many items a piece set down at `anchor` would take off the board: those on the rows,
// columns and boxes it completes, its own among them. Ice is not weighed: a cell under ice may
// stay filled and keep its item, so this may count one too many, never one too few.
int ItemsTaken(BlockSlot* slot, IntVector2 anchor) {
  bool filled[GRID_SIZE][GRID_SIZE];
  const GameGrid& grid = GameGridDataManager::Instance().Grid();
  for (int r = 0; r < GRID_SIZE; ++r)
    for (int c = 0; c < GRID_SIZE; ++c) filled[r][c] = grid.Data()[r][c];
  for (const auto& [dx, dy] : BlockDataManager::Instance().GetBlockById(slot->BlockId()).Offsets())
    filled[anchor.x + dx][anchor.y + dy] = true;
  // The piece's own item, on the cell its offset names (column first, as the rules keep it).
  std::optional<IntVector2> carried;
  const ItemResult& items = BlockItemRewardManager::Instance().GetSlot(slot);
  if (items.Exists)
    for (const auto* list : {&items.Data, &items.StarData, &items.GameItemData})
      if (*list && !(*list)->empty() && !carried)
        carried = IntVector2{anchor.x + (*list)->front().y, anchor.y + (*list)->front().x};
  auto full = [&](int r0, int c0, int rows, int columns) {
    for (int r = r0; r < r0 + rows; ++r)
      for (int c = c0; c < c0 + columns; ++c)
        if (!filled[r][c]) return false;
    return true;
  };
  int taken = 0;
  for (int r = 0; r < GRID_SIZE; ++r)
    for (int c = 0; c < GRID_SIZE; ++c) {
      const bool cleared = full(r, 0, 1, GRID_SIZE) || full(0, c, GRID_SIZE, 1) || full(r - r % 3, c - c % 3, 3, 3);
      if (!cleared) continue;
      if (BlockItemRewardManager::Instance().CheckExist(r, c, false) != BlockItemRewardManager::None ||
          (carried && carried->x == r && carried->y == c))
        ++taken;
    }
  return taken;
}

// The first dealt piece (slots 0 to 2, then the holder) that fits in one place only, or -1.
int LoneSlot(const std::array<Draggable*, BlockBoardBase::MAX_ZONES>& pieces) {
  for (std::size_t slot = 0; slot < pieces.size(); ++slot)
    if (pieces[slot] && pieces[slot]->Slot() && FitsOf(pieces[slot]->Slot()).size() == 1) return static_cast<int>(slot);
  return -1;
}

// Reads "near ROW COLUMN" at words i, i+1, i+2; answers false on a malformed aim.
bool ReadAim(const CommandLine& c, std::size_t i, std::optional<IntVector2>* aim) {
  if (c.args.size() < i + 3 || c.args[i] != "near" || !c.Int(i + 1) || !c.Int(i + 2)) return false;
  const int row = *c.Int(i + 1), column = *c.Int(i + 2);
  if (row < 0 || column < 0 || row >= GRID_SIZE || column >= GRID_SIZE) return false;
  *aim = IntVector2{row, column};
  return true;
}
}  // namespace

Json Driver::Place(const CommandLine& c) {
  return PlaceOrCarry(c, true);
}

Json Driver::PlaceOrCarry(const CommandLine& c, bool letGo) {
  std::optional<IntVector2> aim;
  if ((c.args.size() != 2 && c.args.size() != 5) || !IsPlaceRule(c.args[1]) ||
      (c.args.size() == 5 && !ReadAim(c, 2, &aim)))
    return Fail(letGo ? "place takes SLOT any|clear|noclear" : "carry takes SLOT ROW COLUMN or SLOT holder");
  BlockBoardBase* view = BoardView();
  if (!view || !view->Panel()) return Fail("no board is showing");
  std::string slotWord = c.args[0];
  int lone = -1;
  if (slotWord == "lone") {
    lone = LoneSlot(view->GetAllDraggables());
    if (lone < 0) return Fail("no dealt piece fits in one place only");
    slotWord = lone == HOLDER_SLOT ? "holder" : std::to_string(lone);
  }
  std::string error;
  Draggable* piece = PieceOf(*view, slotWord, &error);
  if (!piece) return Fail(error);
  std::optional<RulePlace> place = PlaceByRule(piece->Slot(), c.args[1], aim);
  if (!place) return Fail("slot " + slotWord + " has no place by rule " + c.args[1]);
  const IntVector2 cell = place->cell;
  Json j = CarryToCell(*view, *piece, cell.x, cell.y, letGo);
  JsonView at = j.Set("cell");
  at.Append().SetInt(cell.x);
  at.Append().SetInt(cell.y);
  if (lone >= 0) j.Set("slot").SetInt(lone);
  if (letGo && !j.Get("landed").Bool())
    return Fail("slot " + slotWord + " did not land at " + std::to_string(cell.x) + " " + std::to_string(cell.y));
  return j;
}

Json Driver::Pack(const CommandLine& c) {
  // pack RULE [MOVES] [near ROW COLUMN] [turned] [until streak N | groups N | lone | item [N] | spent]
  const std::string usage = "pack takes any|clear|noclear|lose [MOVES]";
  if (c.args.empty() || (!IsPlaceRule(c.args[0]) && c.args[0] != "lose")) return Fail(usage);
  std::size_t i = 1;
  int most = 1000;
  if (i < c.args.size() && c.args[i] != "near" && c.args[i] != "turned" && c.args[i] != "until") {
    if (!c.Int(i) || *c.Int(i) < 1) return Fail(usage);
    most = *c.Int(i++);
  }
  std::optional<IntVector2> aim;
  if (i < c.args.size() && c.args[i] == "near") {
    if (!ReadAim(c, i, &aim)) return Fail(usage);
    i += 3;
  }
  const bool turned = i < c.args.size() && c.args[i] == "turned";
  if (turned) ++i;
  std::string until;
  int untilCount = 0;
  if (i < c.args.size()) {
    if (c.args[i] != "until" || i + 1 >= c.args.size()) return Fail(usage);
    until = c.args[i + 1];
    if ((until == "lone" || until == "item" || until == "spent") && i + 2 == c.args.size()) {
      untilCount = until == "item" ? 1 : 0;
      i += 2;
    } else if ((until == "streak" || until == "groups" || until == "item") && i + 3 == c.args.size() && c.Int(i + 2) &&
               *c.Int(i + 2) >= 1) {
      untilCount = *c.Int(i + 2);
      i += 3;
    } else {
      return Fail(usage);
    }
  }
  // `lose` plays toward the end of the game: a move that clears nothing while one exists, then
  // a piece kept in the holder, and only then the move that clears the fewest groups.
  const bool toLoss = c.args[0] == "lose";
  const std::string rule = toLoss ? std::string("noclear") : c.args[0];
  constexpr int AIM_REACH = 8;  // squared: two rows and two columns off
  // Between moves the board settles: a clear's sweep, a new deal flying in.
  constexpr int SETTLE_FRAMES = 30;
  int placed = 0, parked = 0;
  auto over = [] {
    auto* classic = dynamic_cast<TraditionBlockModule*>(BlockManager::Instance().Active());
    return classic && classic->IsGameOver();
  };
  // Whether the board as it stands meets the `until` condition.
  auto met = [&](const std::array<Draggable*, BlockBoardBase::MAX_ZONES>& pieces) {
    if (until == "streak") {
      PlayCore* core = BlockManager::Instance().Core();
      return core && core->Streak >= untilCount;
    }
    if (until == "lone") return LoneSlot(pieces) >= 0;
    if (until == "spent") {
      RotateManager* rotate = RotateManager::Instance();
      return rotate && rotate->ItemCount() == 0;
    }
    if (until == "item") {
      for (Draggable* piece : pieces)
        if (piece && piece->Slot())
          if (auto place = PlaceByRule(piece->Slot(), "item", std::nullopt); place && place->gain >= untilCount)
            return true;
      return false;
    }
    if (until == "groups") {
      for (Draggable* piece : pieces)
        if (piece && piece->Slot())
          for (const Fit& fit : FitsOf(piece->Slot()))
            if (fit.cleared >= untilCount) return true;
    }
    return false;
  };
  bool reached = false;
  std::optional<std::pair<std::size_t, IntVector2>> last;
  while (placed < most && !over()) {
    if (placed + parked > 0) RunFrames(SETTLE_FRAMES);
    BlockBoardBase* view = BoardView();
    if (!view || !view->Panel()) {
      if (placed + parked == 0) return Fail("no board is showing");
      break;
    }
    auto pieces = view->GetAllDraggables();
    if (!until.empty() && until != "streak" && until != "spent" && met(pieces)) {
      reached = true;
      break;
    }
    // Turned, the first dealt piece takes a tap first, as a player turns a piece before placing it.
    if (RotateManager* rotate = RotateManager::Instance(); turned && rotate && rotate->InRotateMode())
      for (std::size_t slot = 0; slot < static_cast<std::size_t>(HOLDER_SLOT); ++slot)
        if (pieces[slot]) {
          TapAt(ScreenCenter(*pieces[slot]->GetNode()));
          RunFrames(SETTLE_FRAMES);
          pieces = view->GetAllDraggables();  // a turn may swap the piece's view
          break;
        }
    // Without an aim, the first slot whose piece has a place by the rule; with one, the placement
    // nearest it over every slot (for `clear`, among those that clear the most).
    std::optional<std::pair<std::size_t, RulePlace>> move;
    for (std::size_t slot = 0; slot < pieces.size(); ++slot) {
      if (!pieces[slot]) continue;
      std::optional<RulePlace> place = PlaceByRule(pieces[slot]->Slot(), rule, aim);
      if (!place) continue;
      if (!aim) {
        move.emplace(slot, *place);
        break;
      }
      if (!move || Better(*place, move->second, rule, true)) move.emplace(slot, *place);
    }
    bool moved = false;
    if (move) {
      const auto [slot, place] = *move;
      Json j = CarryToCell(*view, *pieces[slot], place.cell.x, place.cell.y, true);
      if (!j.Get("landed").Bool())
        return Fail("slot " + std::to_string(slot) + " did not land at " + std::to_string(place.cell.x) + " " +
                    std::to_string(place.cell.y) + " after " + std::to_string(placed) + " pieces");
      ++placed;
      moved = true;
      last.emplace(slot, place.cell);
      // A streak is met by the move that makes it (with an aim, by a piece that comes within two
      // cells of the aimed one each way), and the board is left as that move leaves it.
      if ((until == "streak" && met(pieces) && (!aim || place.distance <= AIM_REACH)) ||
          (until == "spent" && met(pieces))) {
        reached = true;
        break;
      }
    }
    // No piece has a place by the rule: one goes into an empty holder, as a player keeps it for later.
    if (!moved && view->Holder() && BlockSlotDataManager::Instance().IsHolderEmpty()) {
      scene::Node* holder = view->GetExportUIView(ExportUI::BlockBoard_Slot, std::any(HOLDER_SLOT));
      for (std::size_t slot = 0;
           holder && slot < static_cast<std::size_t>(HOLDER_SLOT) && slot < pieces.size() && !moved; ++slot) {
        if (!pieces[slot]) continue;
        CarryTo(*pieces[slot], ScreenCenter(*holder), true);
        moved = !BlockSlotDataManager::Instance().IsHolderEmpty();
        if (moved) ++parked;
      }
    }
    // Toward a loss, with the holder taken too: of every piece and cell, the first that takes the
    // fewest items off the board (a challenge is won by them), then clears the fewest groups.
    if (!moved && toLoss) {
      std::optional<std::pair<std::size_t, IntVector2>> fewestMove;
      std::optional<std::pair<int, int>> fewest;
      for (std::size_t slot = 0; slot < pieces.size(); ++slot) {
        if (!pieces[slot]) continue;
        for (int row = 0; row < GRID_SIZE; ++row)
          for (int column = 0; column < GRID_SIZE; ++column) {
            const IntVector2 cell{row, column};
            const int groups = BlockSlotHandler::Instance().Fill(pieces[slot]->Slot(), cell, false);
            if (groups < 0) continue;
            const std::pair<int, int> cost{ItemsTaken(pieces[slot]->Slot(), cell), groups};
            if (fewest && cost >= *fewest) continue;
            fewest = cost;
            fewestMove.emplace(slot, cell);
          }
      }
      if (fewestMove) {
        const auto [slot, cell] = *fewestMove;
        Json j = CarryToCell(*view, *pieces[slot], cell.x, cell.y, true);
        if (!j.Get("landed").Bool())
          return Fail("slot " + std::to_string(slot) + " did not land at " + std::to_string(cell.x) + " " +
                      std::to_string(cell.y) + " after " + std::to_string(placed) + " pieces");
        ++placed;
        moved = true;
        last.emplace(slot, cell);
      }
    }
    if (!moved) break;
  }
  // A streak is met by the move that made it; the other conditions by the board before a move.
  if (!until.empty() && !reached)
    return Fail("pack stopped after " + std::to_string(placed) + " pieces before " + until +
                (untilCount ? " " + std::to_string(untilCount) : std::string()));
  Json j = Ok();
  j.Set("placed").SetInt(placed);
  j.Set("parked").SetInt(parked);
  j.Set("over").SetBool(over());
  // The last piece placed: its slot and the cell its anchor went to.
  if (last) {
    j.Set("slot").SetInt(static_cast<int>(last->first));
    JsonView at = j.Set("cell");
    at.Append().SetInt(last->second.x);
    at.Append().SetInt(last->second.y);
  }
  return j;
}

Json Driver::Turn(const CommandLine& c) {
  if (c.args.size() != 1) return Fail("turn takes SLOT");
  BlockBoardBase* view = BoardView();
  if (!view) return Fail("no board is showing");
  std::string error;
  Draggable* piece = PieceOf(*view, c.args[0], &error);
  if (!piece) return Fail(error);
  TapAt(ScreenCenter(*piece->GetNode()));
  return Ok();
}

Json Driver::Widgets(const CommandLine&) {
  Json j = Ok();
  JsonView list = j.Set("widgets");
  list.MakeArray();
  scene::Scene& scene = host_.Scene();
  // Drawing goes by order number, then by place in the tree: a later entry draws above.
  struct Drawn {
    scene::Node* node;
    widgets::Text* text;
    bool clickable;
    std::pair<int, int> rank;
    scene::Rect glyphs;
  };
  std::vector<Drawn> shown;
  std::vector<std::tuple<std::pair<int, int>, scene::Node*, scene::Rect>> panels;
  // Every picture drawn, panels included, that could hide a text drawn under it.
  std::vector<std::tuple<std::pair<int, int>, scene::Node*, scene::Rect>> pictures;
  int index = 0;
  const scene::Rect screen = ScreenRect(scene.Root());
  // A share of the 1080 x 1920 canvas in screen pixels, the same on every screen shape (the
  // canvas matches the width, or the height on a screen wider than 9:16).
  const float unit = std::min(screen.w / CANVAS_W, screen.h / CANVAS_H);
  const float overlay = OVERLAY_SHARE * CANVAS_W * CANVAS_H * unit * unit;
  // Only what is drawn this frame: skip an inactive or hidden node, a subtree faded out whole (a
  // result panel before it fades in, or while the board is viewed) and one scaled to nothing (a
  // badge before it pops in).
  std::function<void(scene::Node&, float)> walk = [&](scene::Node& n, float parentAlpha) {
    const float alpha = parentAlpha * n.Alpha();
    if (!n.ActiveInHierarchy() || !n.Shown() || alpha <= 0) return;
    if (const glm::vec2 scale = n.CanvasScale(); scale.x == 0 || scale.y == 0) return;
    const std::pair<int, int> rank{n.EffectiveOrder(), index++};
    auto* text = n.Get<widgets::Text>();
    // A text faded out draws nothing.
    if (text && !(text->Enabled() && text->GetColor().a * alpha > MIN_SEEN_ALPHA)) text = nullptr;
    bool clickable = Clickable(n);
    if (text || clickable) shown.push_back({&n, text, clickable, rank, text ? DrawnGlyphs(*text) : scene::Rect{}});
    if (auto* image = n.Get<widgets::Image>(); image && image->Enabled()) {
      if (IsPanel(*image, screen)) panels.emplace_back(rank, &n, ScreenRect(n));
      if (!IsDecoration(*image)) pictures.emplace_back(rank, &n, ScreenRect(n));
    }
    for (std::size_t i = 0; i < n.ChildCount(); ++i) walk(*n.Child(i), alpha);
  };
  walk(scene.Root(), 1.0f);
  for (const Drawn& d : shown) {
    scene::Rect r = ScreenRect(*d.node);
    JsonView w = list.Append();
    w.Set("path").SetString(d.node->Path());
    JsonView rect = w.Set("rect");
    for (float v : {r.x, r.y, r.w, r.h}) rect.Append().SetInt(std::lround(v));
    w.Set("text").SetString(d.text ? d.text->GetText() : "");
    if (d.text) {
      JsonView glyphs = w.Set("glyphs");
      for (float v : {d.glyphs.x, d.glyphs.y, d.glyphs.w, d.glyphs.h}) glyphs.Append().SetInt(std::lround(v));
      // Hidden under an opaque panel drawn above it (a dialog over a page), or partly hidden
      // under one of its own screen (a badge on a title).
      bool covered = false;
      const scene::Node* cut = nullptr;
      const scene::Node* over = nullptr;
      const scene::Rect& g = d.glyphs;
      if (g.w > 0 && g.h > 0)
        for (const auto& [rank, node, p] : panels) {
          if (rank <= d.rank) continue;
          if (p.x <= g.x && p.y <= g.y && p.x + p.w >= g.x + g.w && p.y + p.h >= g.y + g.h) {
            // A button's face of the text's own screen that hides it whole stands over it by
            // mistake (a button placed over a card's title); a dialog, a page, an overlay or a
            // tip of the screen hides it on purpose.
            if (ScreenOf(*node) == ScreenOf(*d.node) && IsButtonFace(*node) && !node->IsAncestorOf(d.node)) {
              if (!over) over = node;
              continue;
            }
            covered = true;
            break;
          }
          const float across = std::min(p.x + p.w, g.x + g.w) - std::max(p.x, g.x);
          const float down = std::min(p.y + p.h, g.y + g.h) - std::max(p.y, g.y);
          if (!cut && across > 1 && down > 1 && ScreenOf(*node) == ScreenOf(*d.node)) cut = node;
        }
      w.Set("covered").SetBool(covered);
      if (cut && !covered) w.Set("cutBy").SetString(cut->Path());
      // A picture or a button's face of the same screen drawn over the glyphs, where no panel
      // already cuts them: over a share of them, since a picture's box has clear margins.
      if (!cut && !covered && !over && g.w > 0 && g.h > 0)
        for (const auto& [rank, node, p] : pictures) {
          // A large picture (a ring round a wheel, an overlay) has clear parts; what flies to a
          // counter or is carried by the player passes over.
          if (rank <= d.rank || node->IsAncestorOf(d.node) || ScreenOf(*node) != ScreenOf(*d.node) ||
              p.w * p.h >= overlay || InFlight(*node))
            continue;
          const float across = std::min(p.x + p.w, g.x + g.w) - std::max(p.x, g.x);
          const float down = std::min(p.y + p.h, g.y + g.h) - std::max(p.y, g.y);
          if (across > 1 && down > 1 &&
              (across * down >= OVER_SHARE * g.w * g.h || across * down >= OVER_PICTURE_SHARE * p.w * p.h)) {
            over = node;
            break;
          }
        }
      if (over && !covered) w.Set("overBy").SetString(over->Path());
    }
    if (InDialog(*d.node)) w.Set("dialog").SetBool(true);
    if (!d.text) {
      // The part of a button the clips around it let through (a list's rows scroll out of sight).
      const scene::Rect seen = Clipped(*d.node, r);
      JsonView drawn = w.Set("drawn");
      for (float v : {seen.x, seen.y, seen.w, seen.h}) drawn.Append().SetInt(std::lround(v));
    }
    w.Set("tappable").SetBool(d.clickable && d.node->Hittable() && scene.IsReachable(*d.node, r.Center()));
  }
  // The ad banner while it shows: what a dialog holds must stand above it.
  for (std::size_t i = 0; i < scene.Root().ChildCount(); ++i) {
    scene::Node* top = scene.Root().Child(i);
    scene::Node* banner = top->Name() == "HouseAd" ? top->Find("Banner") : nullptr;
    if (!banner || !banner->ActiveInHierarchy() || !banner->Shown() || banner->HierarchyAlpha() <= 0) continue;
    const scene::Rect b = ScreenRect(*banner);
    JsonView rect = j.Set("banner");
    for (float v : {b.x, b.y, b.w, b.h}) rect.Append().SetInt(std::lround(v));
  }
  return j;
}

Json Driver::Pictures(const CommandLine& c) {
  scene::Node* top = c.args.empty() ? &host_.Scene().Root() : FindWidget(c.args[0]);
  if (!top) return Fail("no node '" + c.args[0] + "'");
  Json j = Ok();
  JsonView list = j.Set("pictures");
  list.MakeArray();
  std::function<void(scene::Node&)> walk = [&](scene::Node& n) {
    if (!n.ActiveInHierarchy() || !n.Shown()) return;
    if (auto* image = n.Get<widgets::Image>(); image && image->GetSprite().Valid()) {
      // A sprite of the library by its name, a pack's picture by its asset path.
      std::string name = image->SpriteName();
      std::string pack = name.empty() ? ActivityHelper::SourceOf(image->GetSprite()) : std::string();
      scene::Rect r = ScreenRect(n);
      JsonView w = list.Append();
      w.Set("path").SetString(n.Path());
      JsonView rect = w.Set("rect");
      for (float v : {r.x, r.y, r.w, r.h}) rect.Append().SetInt(std::lround(v));
      w.Set("sprite").SetString(name);
      w.Set("pack").SetString(pack);
    }
    for (std::size_t i = 0; i < n.ChildCount(); ++i) walk(*n.Child(i));
  };
  walk(*top);
  return j;
}

Json Driver::Rects(const CommandLine& c) {
  if (c.args.size() != 1) return Fail("rects takes PATH");
  const std::string_view path = c.args[0];
  Json j = Ok();
  JsonView list = j.Set("rects");
  list.MakeArray();
  std::function<void(scene::Node&)> walk = [&](scene::Node& n) {
    if (!n.ActiveInHierarchy() || !n.Shown()) return;
    const std::string full = n.Path();
    if (full.size() >= path.size() && full.compare(full.size() - path.size(), path.size(), path) == 0 &&
        (full.size() == path.size() || full[full.size() - path.size() - 1] == '/')) {
      scene::Rect r = ScreenRect(n);
      JsonView w = list.Append();
      w.Set("path").SetString(full);
      JsonView rect = w.Set("rect");
      for (float v : {r.x, r.y, r.w, r.h}) rect.Append().SetInt(std::lround(v));
    }
    for (std::size_t i = 0; i < n.ChildCount(); ++i) walk(*n.Child(i));
  };
  walk(host_.Scene().Root());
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
    // What an image shows, so a check can tell one picture from another.
    if (auto* image = n.Get<widgets::Image>(); image && !image->SpriteName().empty())
      line += " <" + image->SpriteName() + ">";
    // Its tint, where it has one: a row's background says its kind by colour alone.
    if (auto* image = n.Get<widgets::Image>(); image && !(image->GetColor() == scene::Color{1, 1, 1, 1})) {
      const scene::Color c = image->GetColor();
      auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      line += fmt::format(" #{:02x}{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    }
    // How far a filled image is filled: a bar's progress.
    if (auto* image = n.Get<widgets::Image>(); image && image->GetType() == widgets::Image::Type::Filled)
      line += fmt::format(" fill={:.3f}", image->FillAmount());
    list.Append().SetString(line);
    for (std::size_t i = 0; i < n.ChildCount(); ++i) walk(*n.Child(i), depth + 1);
  };
  walk(*top, 0);
  return j;
}

Json Driver::Start(const CommandLine& c) {
  if (c.args.size() != 1) return Fail("start takes a mode name, like Tradition");
  auto named = std::find(std::begin(MODE_NAMES), std::end(MODE_NAMES), c.args[0]);
  if (named == std::end(MODE_NAMES) || named == std::begin(MODE_NAMES))
    return Fail("no mode named '" + c.args[0] + "'");
  const auto mode = static_cast<EGameMode>(named - std::begin(MODE_NAMES));
  GameManager* gm = GameManager::Instance();
  UIManager* ui = UIManager::Instance();
  if (!GameInit::Ready() || !gm || !ui) return Fail("the game has not finished starting");
  if (mode == EGameMode::Jigsaw) {
    std::string error = StartJigsaw();
    if (!error.empty()) return Fail(error);
    RunFrames(2);
    return Ok();
  }
  if (mode == EGameMode::Puzzle) return StartPuzzle();
  if (mode == EGameMode::Collection) {
    CollectionActivityPlayer* player = CollectionActivityManager::Player();
    if (!player || !CollectionActivityManager::Instance().IsActivityUnlocked() || player->IsActivityEnd())
      return Fail("the Collection activity is not running");
    for (UIType type : ui->ShowingTypes())
      if (type != UIType::TraditionalBlockBoard && type != UIType::IqBlockBoard) ui->Close(type);
    // As the push or the board would, the activity begins when it is first seen.
    if (!player->IsActivityBegin()) player->BeginActivity();
    gm->StartCollectionChallenge(StartCollectionArg{player, static_cast<int>(StartGameSource::CollectionActivityScr)});
    RunFrames(2);
    return Ok();
  }
  if (mode == EGameMode::JigsawChallenge) {
    ActivityManager* activities = ActivityManager::Instance();
    if (!activities || !activities->GetCurrentJigsawChallengePlayer()) return Fail("no Jigsaw Challenge runs");
    for (UIType type : ui->ShowingTypes())
      if (type != UIType::TraditionalBlockBoard) ui->Close(type);
    gm->StartJigsawChallenge(ModuleJigsawChallengeArgs{StartGameSource::JigsawChallengeScr});
    RunFrames(2);
    return Ok();
  }
  // Only modes the game can enter are offered.
  if (mode != EGameMode::Tradition && mode != EGameMode::Iq && mode != EGameMode::Dc && mode != EGameMode::Tutorial)
    return Fail("mode '" + c.args[0] + "' cannot be entered in this game");
  if (mode == EGameMode::Iq && !(IqGameManager::Instance() && IqGameManager::Instance()->IsUnlocked()))
    return Fail("the IQ mode is locked");
  for (UIType type : ui->ShowingTypes())
    if (type != UIType::TraditionalBlockBoard && type != UIType::IqBlockBoard) ui->Close(type);
  if (mode == EGameMode::Tutorial)
    gm->ReplayTutorial();  // as the settings replay it
  else if (mode == EGameMode::Iq)
    gm->StartIq(ModuleIqArgs{StartGameSource::HomeScr});
  else if (mode == EGameMode::Dc)
    gm->StartDc(ModuleDcArgs{DateExtension::TimestampMs(), StartGameSource::HomeScr});
  else
    gm->StartTraditional(ModuleTraditionalArgs{StartGameSource::HomeScr});
  RunFrames(2);
  return Ok();
}

Json Driver::RewardUi(const CommandLine& c) {
  UIManager* ui = UIManager::Instance();
  if (!GameInit::Ready() || !ui) return Fail("the game has not finished starting");
  const std::string kind = c.args.empty() ? "" : c.args[0];
  auto number = [&c](std::size_t i, int fallback) {
    try {
      return c.args.size() > i ? std::stoi(c.args[i]) : fallback;
    } catch (const std::exception&) {
      return fallback;
    }
  };
  if (kind == "gift") {
    RotateManager* rotate = RotateManager::Instance();
    ui->Show(UIType::FirstGift, FirstGiftUIArgs{nullptr, rotate ? rotate->TutorialGift() : nullptr});
  } else if (kind == "trophy") {
    auto* trophy = ui->CreateUI<NewTrophyUI>("Prefab/UI/NewTrophyUI", ui->DialogLayer());
    if (!trophy) return Fail("no trophy popup");
    trophy->Show(number(1, 1), nullptr);
  } else if (kind == "trophyup") {
    auto* effect = ui->CreateUI<TrophyUpdateEffect>("Prefab/UI/TrophyUpdateEffect", ui->DialogLayer());
    if (!effect) return Fail("no trophy effect");
    effect->Play(number(1, 1), number(2, 2));
  } else if (kind == "revival") {
    auto* revival = ui->CreateUI<RevivalUI>("Prefab/UI/RevivalUI", ui->DialogLayer());
    if (!revival) return Fail("no revival dialog");
    revival->Show({[] { log::Info("revival: the board plays on"); }, [] { log::Info("revival: declined"); }});
  } else {
    return Fail("rewardui takes gift, trophy STEP, trophyup FROM TO or revival");
  }
  RunFrames(2);
  return Ok();
}

Json Driver::Show(const CommandLine& c) {
  UIManager* ui = UIManager::Instance();
  if (!GameInit::Ready() || !ui) return Fail("the game has not finished starting");
  if (c.args.empty()) return Fail("show takes a screen name, like RotateItemShop");
  auto type = UITypeFromName(c.args[0]);
  if (!type) return Fail("no screen named '" + c.args[0] + "'");
  std::any arg;
  if (*type == UIType::FirstGift) {
    RotateManager* rotate = RotateManager::Instance();
    arg = FirstGiftUIArgs{nullptr, rotate ? rotate->TutorialGift() : nullptr};
  }
  if (*type == UIType::ExtraRewardPopup) {
    // A level reward as its opener would pass it: the base count and the mode.
    FlyCoinAnimData data;
    if (c.args.size() > 1) {
      try {
        data.RotateCountAdded = std::stoi(c.args[1]);
      } catch (const std::exception&) {
        return Fail("show ExtraRewardPopup takes a base reward count");
      }
    }
    if (c.args.size() > 2) {
      auto named = std::find(std::begin(MODE_NAMES), std::end(MODE_NAMES), c.args[2]);
      if (named == std::end(MODE_NAMES)) return Fail("no mode named '" + c.args[2] + "'");
      data.GameMode = static_cast<EGameMode>(named - std::begin(MODE_NAMES));
    }
    data.AdShowId = GameAdManager::CreateAdShowId();
    data.TargetPosition = ui->UICanvasNode() ? ui->UICanvasNode()->LocalToWorld({200, 1840}) : glm::vec2(0, 0);
    arg = data;
  }
  if (*type == UIType::Challenge_LevelChangeConfirm) {
    // The level the picker chose: the one named, else the next one.
    ChallengeGameManager* challenge = ChallengeGameManager::Instance();
    int id = challenge ? challenge->GetNextId(challenge->Storage.CurrentLevelInfo.Id) : 0;
    if (c.args.size() > 1) {
      try {
        id = std::stoi(c.args[1]);
      } catch (const std::exception&) {
        return Fail("show Challenge_LevelChangeConfirm takes a level id");
      }
    }
    arg = id;
  }
  // "show RotateItemShop finger": the shop as an opener that points at its video would open it.
  if (*type == UIType::RotateItemShop && c.args.size() > 1) {
    if (c.args[1] != "finger") return Fail("show RotateItemShop takes nothing or 'finger'");
    arg = RotateShopArgs{true};
  }
  if (*type == UIType::JigsawChallengePage || *type == UIType::JigsawChallengePush) {
    // Both belong to the running activity, as the home page opens them.
    ActivityManager* activities = ActivityManager::Instance();
    JigsawChallengeActivityPlayer* player = activities ? activities->GetCurrentJigsawChallengePlayer() : nullptr;
    if (*type == UIType::JigsawChallengePage)
      arg = JigsawChallengePageArgs{UIType::HomePage, player};
    else if (player)
      arg = player;
  }
  ui->Show(*type, arg);
  RunFrames(2);
  return Ok();
}

// The first level not yet won, else the first of the list.
Json Driver::StartPuzzle() {
  PuzzleManager* puzzles = PuzzleManager::Instance();
  if (!puzzles || !puzzles->IsPuzzleUnlocked()) return Fail("mode 'Puzzle' is locked");
  int id = puzzles->GetFirstPlayablePuzzle();
  if (id < 0 && !puzzles->GetAllPuzzles().empty()) id = puzzles->GetAllPuzzles().front()->id;
  if (id < 0) return Fail("the Puzzle mode has no level to play");
  UIManager* ui = UIManager::Instance();
  for (UIType type : ui->ShowingTypes())
    if (type != UIType::TraditionalBlockBoard && type != UIType::PuzzleBlockBoard) ui->Close(type);
  GameManager::Instance()->StartPuzzle(id, static_cast<int>(EPuzzleSource::PuzzlePage));
  RunFrames(2);
  return Ok();
}

Json Driver::Link(const CommandLine& c) {
  if (!desktop::IsAppLink(c.rest)) return Fail("link takes an app link like tessgrid://event");
  // As the platform hands a link to the running app: the receiver acts on it at once.
  GameDeepLinkReceiver::Handle(c.rest);
  RunFrames(1);
  return Ok();
}

Json Driver::Bot(const CommandLine& c) {
  AIManager& ai = AIManager::Instance();
  if (c.args.empty() || c.args[0] == "status") {
    Json j = Ok();
    j.Set("working").SetBool(ai.IsAIWorking());
    j.Set("games").SetInt(ai.Data().CurGameCount);
    j.Set("target").SetInt(ai.Data().TargetGameCount);
    j.Set("score").SetNumber(ai.Data().TotalScore);
    return j;
  }
  if (c.args[0] == "stop") {
    ai.StopAI();
    return Ok();
  }
  if (c.args[0] != "start") return Fail("bot takes start [GAMES [LEVEL]], stop or status");
  if (!GameInit::Ready()) return Fail("the game has not finished starting");
  AISettings settings;
  if (c.args.size() > 1) {
    auto games = c.Int(1);
    if (!games || *games < 1) return Fail("bot start takes a number of games of at least 1");
    settings.TargetGameCount = *games;
  }
  if (c.args.size() > 2) {
    auto level = c.Int(2);
    if (!level || *level < 1) return Fail("bot start takes a behaviour level of at least 1");
    settings.OriginalLevel = *level;
    settings.IsOriginalLevelLocked = true;
  }
  ai.StartAI(settings);
  RunFrames(1);
  return Ok();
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
