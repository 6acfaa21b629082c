#include "jigsaw_state.h"

#include "core/app/game_manager.h"
#include "core/ui/ui_manager.h"
#include "engine/scene/node.h"
#include "modes/jigsaw/jigsaw_game_controller.h"
#include "modes/jigsaw/jigsaw_manager.h"

namespace tessgrid::drive {

namespace {

void Point(JsonView v, glm::vec2 p) {
  v.MakeArray();
  v.Append().SetNumber(static_cast<double>(p.x));
  v.Append().SetNumber(static_cast<double>(p.y));
}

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
  if (c.State() == EJigsawGameState::None) return;
  const JigsawLevelData& level = c.Level();
  j.Set("level").SetInt(level.LevelId);
  j.Set("complete").SetBool(level.IsComplete());
  j.Set("pool").SetInt(static_cast<std::int64_t>(level.PoolBlocks().size()));
  j.Set("board").SetInt(static_cast<std::int64_t>(level.BoardBlocks().size()));
  j.Set("canUndo").SetBool(c.CanRevert());
  scene::Node* root = c.Board().BlockRoot();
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
    }
    JigsawCell t = level.GetPos(*b);
    if (onBoard && level.HasBlockInPos(b->Type(), b->Pos.x, b->Pos.y)) t = b->Pos;
    if (root && t != JigsawGrid::InvalidPos) Point(p.Set("target"), root->LocalToScreen(c.Board().GetLocalPos(t)));
  };
  for (const JigsawBlockData* b : level.PoolBlocks()) add(b, false);
  for (const JigsawBlockData* b : level.BoardBlocks()) add(b, true);
}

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

}  // namespace tessgrid::drive
