/*
 * Reports the jigsaw mode as JSON, starts its levels, and carries pieces with a simulated finger.
 * The commands find the managers through their singletons and refuse while one is absent. A carry
 * goes through pointer input and the caller's `run`, which lets frames pass between events, so the
 * game itself decides where the piece lands. The level data is then read back to see whether it
 * did. Points in the state answer are in screen coordinates, as pointer input is.
 */
#include "jigsaw_state.h"

#include <algorithm>
#include <cmath>

#include "core/app/game_manager.h"
#include "core/ui/ui_manager.h"
#include "driver.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/widgets/scroll_view.h"
#include "modes/jigsaw/jigsaw_game_controller.h"
#include "modes/jigsaw/jigsaw_manager.h"

namespace tessgrid::drive {

namespace {

void Point(JsonView v, glm::vec2 p) {
  v.MakeArray();
  v.Append().SetNumber(static_cast<double>(p.x));
  v.Append().SetNumber(static_cast<double>(p.y));
}

// A value outside the enum falls past the switch and reads as "None".
const char* StateName(EJigsawGameState s) {
  switch (s) {
    case EJigsawGameState::None: return "None";
    case EJigsawGameState::Idle: return "Idle";
    case EJigsawGameState::Operate: return "Operate";
    case EJigsawGameState::Success: return "Success";
    case EJigsawGameState::Restart: return "Restart";
  }
  return "None";
}

// Carries piece `id` of the pool by pointer until its anchor cell is over `target`, and lets go.
Json CarryPiece(JigsawGameController& controller, int id, JigsawCell target, input::Input& in,
                const std::function<void(int)>& run) {
  // A piece without a view, or whose view is not idle, is refused before any input is sent.
  JigsawBlock* piece = controller.ViewOf(id);
  if (!piece || piece->CurState() != EBlockState::Idle)
    return Fail("piece " + std::to_string(id) + " is not in the pool");
  scene::Node* root = controller.Board().BlockRoot();
  if (!root) return Fail("no jigsaw board is showing");
  glm::vec2 aim = root->LocalToScreen(controller.Board().GetLocalPos(target));
  constexpr int PRESS_FRAMES = 2, MOVE_FRAMES = 12, SETTLE_FRAMES = 3;
  constexpr float FIRST_LIFT = 40;  // straight up, so the strip does not take it for a scroll
  // Frames run below may remove the piece, so this reference is tested after them before the piece
  // is used again.
  scene::Ref<JigsawBlock> carried(piece);
  // A piece out of sight in the strip is scrolled into view first, as a finger would.
  if (widgets::ScrollView* strip = controller.PoolUI().ScrollRect) {
    scene::Node* view = strip->GetNode();
    glm::vec2 local = view->ScreenToLocal(piece->PivotScreen());
    // Leaves a margin of 120 inside each edge. In a view 800 wide, half is 280: a piece at x = 500
    // is scrolled by -500, its whole offset, while one at 200 stays put.
    float half = view->Size().x / 2 - 120;
    if (std::abs(local.x) > half) {
      strip->ScrollBy({-local.x, 0});
      // The finger's start is measured after this, so the strip must not still be gliding.
      strip->StopMovement();
      run(2);
    }
  }
  if (!carried) return Fail("piece " + std::to_string(id) + " went away");
  glm::vec2 finger = piece->PivotScreen();
  in.Press(finger);
  run(PRESS_FRAMES);
  // Screen y grows downward, so subtracting lifts the finger.
  finger.y -= FIRST_LIFT;
  in.Move(finger);
  run(1);
  // Steer by where the anchor cell is drawn: the piece rides above the finger.
  for (int step = 0; step < MOVE_FRAMES + SETTLE_FRAMES && carried; ++step) {
    // Each step covers 1/left of the gap that remains. With a gap of 120 and a piece that follows
    // exactly, step 0 moves 120/12 = 10, step 1 moves 110/11 = 10, and step 11 closes the rest.
    // The three settling steps keep left at 1 and take up any lag.
    int left = std::max(1, MOVE_FRAMES - step);
    finger += (aim - carried->PivotScreen()) / static_cast<float>(left);
    in.Move(finger);
    run(1);
  }
  // Reached even when the piece vanished midway, so the finger never stays down. Ok means only
  // that the gesture was played; the caller checks the landing.
  in.Release();
  run(2);
  return Ok();
}

}  // namespace

void JigsawState(Json& answer) {
  JigsawManager* m = JigsawManager::Instance();
  if (!m) {
    answer.Set("jigsaw").SetNull();
    return;
  }
  JsonView j = answer.Set("jigsaw");
  j.MakeObject();
  j.Set("points").SetInt(m->GetTotalScore());
  j.Set("levels").SetInt(m->GetAllLevelCount());
  j.Set("unlocked").SetInt(m->GetUnlockCount());
  j.Set("finished").SetInt(m->GetFinishCount());
  JigsawGameController& c = m->Controller();
  j.Set("state").SetString(StateName(c.State()));
  // With no game in progress the answer ends at the totals, before any level or board is read.
  if (c.State() == EJigsawGameState::None) return;
  const JigsawLevelData& level = c.Level();
  j.Set("level").SetInt(level.LevelId);
  j.Set("complete").SetBool(level.IsComplete());
  j.Set("pool").SetInt(static_cast<std::int64_t>(level.PoolBlocks().size()));
  j.Set("board").SetInt(static_cast<std::int64_t>(level.BoardBlocks().size()));
  j.Set("canUndo").SetBool(c.CanRevert());
  scene::Node* root = c.Board().BlockRoot();
  if (root && root->Parent())
    if (scene::Node* picture = root->Parent()->Find("Mask")) Point(j.Set("picture"), picture->LocalToScreen({0, 0}));
  JsonView pieces = j.Set("pieces");
  pieces.MakeArray();
  auto add = [&](const JigsawBlockData* b, bool onBoard) {
    JsonView p = pieces.Append();
    p.MakeObject();
    p.Set("id").SetInt(b->Id());
    p.Set("index").SetInt(b->Index());
    p.Set("zone").SetString(onBoard ? "board" : "pool");
    if (onBoard) Point(p.Set("cell"), glm::vec2(b->Pos));
    if (JigsawBlock* v = c.ViewOf(b->Id())) {
      Point(p.Set("at"), v->PivotScreen());
      Point(p.Set("grab"), v->GetNode()->LocalToScreen({0, 0}));
      p.Set("view").SetString(v->CurState() == EBlockState::Board ? "board" : "other");
      if (scene::Node* picture = v->GetNode()->Find("Pop/Mask"))
        Point(p.Set("picture"), picture->LocalToScreen({0, 0}));
    }
    // The target starts as the cell the level gives for this piece. A board piece whose present
    // cell passes the level's test for its type reports that cell instead. An invalid cell leaves
    // "target" out.
    JigsawCell t = level.GetPos(*b);
    if (onBoard && level.HasBlockInPos(b->Type(), b->Pos.x, b->Pos.y)) t = b->Pos;
    if (root && t != JigsawGrid::InvalidPos) Point(p.Set("target"), root->LocalToScreen(c.Board().GetLocalPos(t)));
  };
  for (const JigsawBlockData* b : level.PoolBlocks()) add(b, false);
  for (const JigsawBlockData* b : level.BoardBlocks()) add(b, true);
}

// Returns an empty string on success, otherwise the reason for refusing. It runs no frames itself.
std::string StartJigsaw() {
  JigsawManager* m = JigsawManager::Instance();
  GameManager* gm = GameManager::Instance();
  UIManager* ui = UIManager::Instance();
  if (!m || !gm || !ui) return "the game has not finished starting";
  if (!m->IsJigsawUnlocked()) return "mode 'Jigsaw' is locked";
  for (UIType type : ui->ShowingTypes())
    if (type != UIType::TraditionalBlockBoard) ui->Close(type);
  int level = m->GetFirstUnlockedJigsaw();
  if (!m->CanStartLevel(level)) return "the first playable picture is not on this device yet";
  gm->StartJigsaw(level);
  return {};
}

Json JigsawCommand(const CommandLine& c, input::Input& in, const std::function<void(int)>& run) {
  JigsawManager* m = JigsawManager::Instance();
  GameManager* gm = GameManager::Instance();
  UIManager* ui = UIManager::Instance();
  if (!m || !gm || !ui) return Fail("the game has not finished starting");
  if (c.args.size() == 2 && c.args[0] == "level" && c.Int(1)) {
    int id = *c.Int(1);
    if (!m->GetLevelConfig(id)) return Fail("no picture " + c.args[1]);
    if (!m->IsLevelUnlocked(id)) return Fail("picture " + c.args[1] + " is locked");
    if (!m->CanStartLevel(id)) return Fail("picture " + c.args[1] + " is not on this device yet");
    // Follows all the checks, so a refused picture leaves the open screens alone.
    for (UIType type : ui->ShowingTypes())
      if (type != UIType::TraditionalBlockBoard) ui->Close(type);
    gm->StartJigsaw(id);
    run(2);
    return Ok();
  }
  // `home` reads the number as a position in the pool, the four-word form as a piece id. A number
  // that does not parse falls through to the usage message.
  const bool home = c.args.size() == 3 && c.args[0] == "carry" && c.Int(1) && c.args[2] == "home";
  if (home || (c.args.size() == 4 && c.args[0] == "carry" && c.Int(1) && c.Int(2) && c.Int(3))) {
    JigsawGameController& controller = m->Controller();
    if (controller.State() == EJigsawGameState::None) return Fail("no jigsaw board is showing");
    const JigsawLevelData& level = controller.Level();
    int id = *c.Int(1);
    JigsawCell target{0, 0};
    if (home) {
      // By its place in the pool, so a script needs no piece ids: each piece to its own hole.
      const auto& pool = level.PoolBlocks();
      if (id < 0 || id >= static_cast<int>(pool.size()))
        return Fail("the pool has no piece " + c.args[1] + " (it holds " + std::to_string(pool.size()) + ")");
      // From here `id` is the piece's id, so the slot is read from the arguments again below. With
      // pool ids 7, 3, 9, `carry 1 home` makes it 3.
      id = pool[static_cast<std::size_t>(id)]->Id();
      target = level.GetPos(*pool[static_cast<std::size_t>(*c.Int(1))]);
      if (target == JigsawGrid::InvalidPos) return Fail("piece " + std::to_string(id) + " has no hole on this board");
    } else {
      target = {*c.Int(2), *c.Int(3)};
    }
    Json done = CarryPiece(controller, id, target, in, run);
    if (!done.Get("ok").Bool()) return done;
    // Looked up after the carry; null means the piece is not on the board. For an explicit cell, a
    // miss is still ok, with "landed" false.
    const JigsawBlockData* placed = controller.Level().GetBlockFromBoard(id);
    const bool landed = placed && placed->Pos == target;
    // Carrying a piece home is the point of the command: missing it is a failure.
    if (home && !landed) return Fail("piece " + std::to_string(id) + " did not land in its hole");
    done.Set("landed").SetBool(landed);
    done.Set("piece").SetInt(id);
    return done;
  }
  return Fail("jigsaw takes level N, carry ID X Y or carry SLOT home");
}

}  // namespace tessgrid::drive
