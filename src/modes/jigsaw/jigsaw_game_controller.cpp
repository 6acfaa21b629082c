/*
 * Turns drops, hints, undo and restart into model changes and view operations. Load fills the
 * model and must come before Init, which creates the views from it; Update then works through the
 * queue. Fill writes the pushed-out pieces into _scratch, from which the undo record and the
 * operation are built before it is cleared. When the queue runs dry the state falls back to Idle,
 * and that step checks for a finished picture and opens the result. Clear returns the controller
 * to None, where drops, hints, undo and restart are refused.
 */
#include "modes/jigsaw/jigsaw_game_controller.h"

#include <algorithm>
#include <cmath>

#include "analytics/analytics_senders.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "data/resources/resource_manager.h"
#include "engine/context.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/jigsaw/jigsaw_manager.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
constexpr const char* POSITION_START_INTER = "start_jigsaw_inter";
constexpr const char* POSITION_END_INTER = "end_jigsaw_inter";
}  // namespace

// Moves the record out before popping, since pop destroys the top element. An empty stack gives
// nullopt.
std::optional<JigsawRecord> JigsawGameRecorder::Pop() {
  if (_stack.empty()) return std::nullopt;
  JigsawRecord r = std::move(_stack.top());
  _stack.pop();
  return r;
}

// ---- Operations

JigsawBlock* JigsawOperation::View(int id) const {
  return _owner ? _owner->ViewOf(id) : nullptr;
}

// An operation that has not started is entered first, so its view changes still happen; one
// already running is not entered twice.
void JigsawOperation::Finish() {
  if (!IsRunning) Enter();
  IsComplete = true;
  Exit();
}

// Pushed-out pieces leave the board before the new one arrives, the same order Fill used on the
// model. A view that is not where it is expected is skipped. The work is done on entry, so the
// operation finishes within one tick.
void MoveOperation::DoEnter() {
  for (int id : _exclusives)
    if (JigsawBlock* v = _board->RemoveBlock(id)) _pool->AddBlock(*v);
  if (JigsawBlock* v = _pool->RemoveBlock(_blockId)) _board->AddBlock(*v);
  IsComplete = true;
}

// The views change containers at once and then fly, while the operation stays open until the exit
// time. Entered at game time 10.0, it ends on the first tick at 10.5 or later.
void HintOperation::DoEnter() {
  _exitTime = Context::Get().clock.gameTime + FLY_TIME;
  for (int id : _exclusives)
    if (JigsawBlock* v = _board->RemoveBlock(id)) _pool->AddBlockWithFly(*v);
  if (JigsawBlock* v = _pool->RemoveBlock(_blockId)) _board->AddBlockWithFly(*v);
}

void HintOperation::DoTick() {
  if (Context::Get().clock.gameTime >= _exitTime) IsComplete = true;
}

// After Enter the views already sit in their new containers, so they are reached through the
// owner's list and their flights are ended, without waiting for the exit time.
void HintOperation::Finish() {
  if (!IsRunning) Enter();
  for (int id : _exclusives)
    if (JigsawBlock* v = View(id)) v->FinishFlight();
  if (JigsawBlock* v = View(_blockId)) v->FinishFlight();
  IsComplete = true;
  Exit();
}

// Mirrors a move backwards: the placed piece leaves the board first, then the pieces it had pushed
// out return to it.
void RevertOperation::DoEnter() {
  if (JigsawBlock* v = _board->RemoveBlock(_record.Main.BlockId)) _pool->AddBlock(*v);
  for (const JigsawMove& m : _record.Exclusives)
    if (JigsawBlock* v = _pool->RemoveBlock(m.BlockId)) _board->AddBlock(*v);
  IsComplete = true;
}

// ---- The controller

void JigsawGameController::Load(const JigsawConfig& cfg, const ConfJigsawLevel& levelCfg) {
  _cfg = cfg;
  _levelCfg = levelCfg;
  _levelData.Load(cfg, levelCfg);
}

// Searches the level's own views and skips those that are gone or hold no data. The tutorial copy
// is not in this list, so its shared id still finds the real piece.
JigsawBlock* JigsawGameController::ViewOf(int blockId) const {
  for (const auto& ref : _blocks)
    if (JigsawBlock* v = ref.Get(); v && v->Data() && v->Data()->Id() == blockId) return v;
  return nullptr;
}

// Returns null if the resource manager, the pool's content node or the view component is missing.
// The caller decides whether the view joins _blocks.
JigsawBlock* JigsawGameController::CreateBlock(JigsawBlockData* data) {
  ResourceManager* rm = ResourceManager::Instance();
  scene::Node* parent = _poolUi.Content;
  scene::Node* node = rm && parent ? rm->LoadViewAndCreate(BLOCK_LAYOUT, parent) : nullptr;
  JigsawBlock* view = node ? node->Get<JigsawBlock>() : nullptr;
  if (!view) return nullptr;
  // Divided as floats to keep half cells: a board of 5 x 4 has its centre at (2.5, 2.0).
  glm::vec2 centre{_levelData.XLength() / 2.0f, _levelData.YLength() / 2.0f};
  view->Init(data, _cfg.ID, _levelData.MaskSize(), centre, _levelData.MaskOffset(), _poolUi.ScrollRect);
  if (auto* picture = node->Find("Pop/Mask") ? node->Find("Pop/Mask")->Get<widgets::QuadImage>() : nullptr)
    JigsawHelper::SetJigsawMask(picture, _cfg.ID);
  view->OnDragEnd = [this](JigsawBlock& b) { return OnBlockDragEnd(b); };
  return view;
}

// Needs Load first, because the title, the board and the pool all read what it stored. The views
// are made from the model's lists, so each starts in the container its piece is in.
void JigsawGameController::Init(const JigsawBoardUI& board, const JigsawPoolUI& pool, widgets::Text* title) {
  _poolUi = pool;
  _board.Init(board, _levelData);
  _pool.Init(pool, _levelData);
  if (title) title->SetText(JigsawManager::Instance() ? JigsawManager::Instance()->GetJigsawTitle(_cfg.ID) : "");
  _blocks.clear();
  for (JigsawBlockData* b : _levelData.BoardBlocks())
    if (JigsawBlock* v = CreateBlock(b)) {
      _board.AddBlock(*v);
      _blocks.emplace_back(v);
    }
  for (JigsawBlockData* b : _levelData.PoolBlocks())
    if (JigsawBlock* v = CreateBlock(b)) {
      _pool.AddBlock(*v);
      _blocks.emplace_back(v);
    }
  ChangeState(EJigsawGameState::Idle);
}

void JigsawGameController::Update(float dt) {
  if (_curState == EJigsawGameState::Operate) TickOperation();
  // Whole milliseconds are recorded and the fraction is carried over. With dt = 0.0167 the first
  // frame gives 16.7, so 16 is recorded and 0.7 kept; the second gives 17.4, so 17 is recorded.
  // Without the carry, time would be lost on each frame.
  _timeCarry += static_cast<double>(dt) * 1000.0;
  auto whole = static_cast<std::int64_t>(_timeCarry);
  _timeCarry -= static_cast<double>(whole);
  if (JigsawManager* m = JigsawManager::Instance(); m && _curState != EJigsawGameState::None)
    m->RecordStatisticsTime(_cfg.ID, whole);
}

// Handles the front operation only. The empty check comes first, so Idle, and with it the success
// check, is reached on the update after the last operation left: two queued drops take two
// updates, and the third goes Idle.
void JigsawGameController::TickOperation() {
  if (_operations.empty()) {
    ChangeState(EJigsawGameState::Idle);
    return;
  }
  JigsawOperation& op = *_operations.front();
  // Entering may complete the operation at once, as a move does; then Tick is skipped and it
  // leaves the queue in the same call.
  if (!op.IsRunning) op.Enter();
  if (!op.IsComplete) {
    op.Tick();
    if (!op.IsComplete) return;
  }
  op.Exit();
  _operations.pop_front();
}

void JigsawGameController::AddOperation(std::unique_ptr<JigsawOperation> op) {
  // The pointers must be set before the operation is queued, as DoEnter uses the board and pool
  // without checking them.
  op->SetBoard(&_board, &_pool, this);
  _operations.push_back(std::move(op));
  ChangeState(EJigsawGameState::Operate);
}

// Leaving Operate drops whatever is still queued, so a caller that needs those view changes must
// finish them first. Going Idle with a complete picture moves straight on to Success. The block
// count matters because a level without holes also counts as complete.
void JigsawGameController::ChangeState(EJigsawGameState to) {
  if (to == _curState) return;
  EJigsawGameState from = _curState;
  _curState = to;
  if (from == EJigsawGameState::Operate) _operations.clear();
  if (to == EJigsawGameState::Idle && _levelData.IsComplete() && _levelData.BlockCount() > 0)
    ChangeState(EJigsawGameState::Success);
  else if (to == EJigsawGameState::Success)
    OnSuccess();
}

std::vector<int> JigsawGameController::Ids(const JigsawLevelData::Blocks& blocks) {
  std::vector<int> ids;
  for (const JigsawBlockData* b : blocks) ids.push_back(b->Id());
  return ids;
}

// Runs after Fill, when the pushed-out pieces are already back in the pool. Their Pos is read here
// as the cell they were pushed from, so undo depends on it still holding that cell.
void JigsawGameController::Record(const JigsawBlockData& block, JigsawCell cell,
                                  const JigsawLevelData::Blocks& exclusives) {
  JigsawRecord r;
  r.Main = {EJigsawRecordType::PoolToBoard, block.Id(), cell};
  for (const JigsawBlockData* b : exclusives) r.Exclusives.push_back({EJigsawRecordType::BoardToPool, b->Id(), b->Pos});
  _recorder.Push(std::move(r));
}

// The returned state tells the view what to do. Drops are accepted while earlier operations are
// still queued, since the model is already up to date.
EBlockState JigsawGameController::OnBlockDragEnd(JigsawBlock& view) {
  JigsawBlockData* block = view.Data();
  if (!block || _curState == EJigsawGameState::Success || _curState == EJigsawGameState::None)
    return EBlockState::Retract;
  JigsawCell cell = _board.GetGridPos(view.PivotPosition());
  // A refused Fill leaves the model as it was, so retracting the view is enough.
  if (!_levelData.Fill(cell, block, _scratch)) return EBlockState::Retract;
  Record(*block, cell, _scratch);
  AddOperation(std::make_unique<MoveOperation>(block->Id(), cell, Ids(_scratch)));
  _scratch.clear();
  if (JigsawManager* m = JigsawManager::Instance()) m->FinishJigsawFirstTutorial();
  return EBlockState::Board;
}

// Idle is required, so a second hint has to wait until the first one's flight is over.
bool JigsawGameController::CanHint() const {
  return _curState == EJigsawGameState::Idle && !_levelData.PoolBlocks().empty();
}

bool JigsawGameController::Hint() {
  if (!CanHint()) return false;
  // Pieces returned to the pool join its end, so the front one has been waiting longest.
  JigsawBlockData* block = _levelData.PoolBlocks().front();
  JigsawCell cell = _levelData.GetPos(*block);
  // No open hole is left for this piece's type.
  if (cell == JigsawGrid::InvalidPos) return false;
  if (!_levelData.Fill(cell, block, _scratch)) return false;
  // Recorded just like a drop, so undo makes no difference between the two.
  Record(*block, cell, _scratch);
  AddOperation(std::make_unique<HintOperation>(block->Id(), cell, Ids(_scratch)));
  _scratch.clear();
  if (JigsawManager* m = JigsawManager::Instance()) {
    m->RecordStatisticsHint(_cfg.ID);
    m->FinishJigsawFirstTutorial();
  }
  return true;
}

bool JigsawGameController::Revert() {
  // The picture is done once the result is up: nothing may be taken back from under it.
  if (_curState == EJigsawGameState::Success || _curState == EJigsawGameState::None) return false;
  if (_recorder.RecordCount() == 0) return false;
  std::optional<JigsawRecord> record = _recorder.Pop();
  if (!record) return true;
  // The main piece goes first, so its cells are empty when the pushed-out ones return. If piece 3
  // had pushed 5 off (1, 1), then 3 goes to the pool and 5 is filled in at (1, 1) again.
  _levelData.MoveBlockToPool(_levelData.GetBlockFromBoard(record->Main.BlockId));
  for (const JigsawMove& m : record->Exclusives)
    if (JigsawBlockData* b = _levelData.GetBlockFromPool(m.BlockId)) _levelData.Fill(m.Pos, b, _scratch);
  _scratch.clear();
  AddOperation(std::make_unique<RevertOperation>(std::move(*record)));
  if (JigsawManager* m = JigsawManager::Instance()) m->RecordStatisticsUndo(_cfg.ID);
  return true;
}

void JigsawGameController::FinishPending() {
  // Views catch up with the model before anything else moves them: a drop made this very
  // frame is put on the board, and flights end where they were going.
  while (!_operations.empty()) {
    std::unique_ptr<JigsawOperation> op = std::move(_operations.front());
    _operations.pop_front();
    // A hint in mid-flight is finished without being entered again.
    if (!op->IsComplete) op->Finish();
  }
  for (const auto& ref : _blocks)
    if (JigsawBlock* v = ref.Get()) v->FinishFlight();
}

void JigsawGameController::Restart() {
  if (_curState == EJigsawGameState::Success || _curState == EJigsawGameState::None) return;
  // Has to come before the state change, which would drop the queue, and before the board is
  // cleared, so that the views sit where the model says they are.
  FinishPending();
  ChangeState(EJigsawGameState::Restart);
  _levelData.ClearBoard(_scratch);
  // The views are moved directly instead of through an operation, so the restart is over when this
  // call returns.
  for (JigsawBlockData* b : _scratch)
    if (JigsawBlock* v = _board.RemoveBlock(b->Id())) _pool.AddBlock(*v);
  _scratch.clear();
  _recorder.Clear();
  _operations.clear();
  JigsawManager* m = JigsawManager::Instance();
  // Sent before the new play is recorded, with the time read at this point.
  AnalyticsJigsaw::SendJigsawEndEvent(_cfg.ID, "restart_btn", m ? m->GetStatisticsTime(_cfg.ID) : 0);
  if (m) m->RecordStatisticsPlay(_cfg.ID);
  AnalyticsJigsaw::SendJigsawStartEvent(_cfg.ID, "restart_btn");
  AnalyticsScrShow::ShowScr("jigsaw_scr", "restart_btn");
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowJigsawInterAd(POSITION_START_INTER, POSITION_START_INTER, POSITION_START_INTER);
  EventBus::Call(GameEventDef::JigsawStartGame, _cfg.ID);
  ChangeState(EJigsawGameState::Idle);
}

void JigsawGameController::OnSuccess() {
  AudioPlayer::PlayAudio(GameAudioType::PuzzleWin);
  JigsawManager* m = JigsawManager::Instance();
  // Recorded before the result opens, as that dialog later asks for the level's finish count.
  if (m) m->RecordFinishLevel(_levelData);
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowJigsawInterAd(POSITION_END_INTER, POSITION_END_INTER, POSITION_END_INTER);
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::JigsawResult, _cfg.ID);
  AnalyticsJigsaw::SendJigsawEndEvent(_cfg.ID, "jigsaw_ending_scr", m ? m->GetStatisticsTime(_cfg.ID) : 0);
}

// Puts a second view of the first pool piece on the board at its target hole. An earlier copy is
// removed first, so one exists at most.
void JigsawGameController::StartTutorial() {
  StopTutorial();
  if (_levelData.PoolBlocks().empty()) return;
  JigsawBlockData* first = _levelData.PoolBlocks().front();
  JigsawCell cell = _levelData.GetPos(*first);
  if (cell == JigsawGrid::InvalidPos) return;
  JigsawBlock* real = ViewOf(first->Id());
  JigsawBlock* copy = CreateBlock(first);
  if (!real || !copy) return;
  // CreateBlock connected the drop handler; without this, the copy could place the real piece's
  // data.
  copy->OnDragEnd = nullptr;
  _board.AddTutorialBlock(*copy, *real, cell);
  copy->ChangeState(EBlockState::Tutorial);
  _tutorialBlock = copy;
}

// The copy is cleared and taken off the board before its node is destroyed, so the board is not
// left holding a destroyed view. Without a copy nothing happens.
void JigsawGameController::StopTutorial() {
  JigsawBlock* copy = _tutorialBlock.Get();
  if (!copy) return;
  copy->Clear();
  _board.ClearTutorialBlock();
  copy->GetNode()->Destroy();
  _tutorialBlock = nullptr;
}

// A piece still held when the app pauses is sent back, so no drag is left half done.
void JigsawGameController::OnApplicationPause() {
  for (const auto& ref : _blocks)
    if (JigsawBlock* v = ref.Get(); v && v->CurState() == EBlockState::DragMySelf) v->ChangeState(EBlockState::Retract);
}

// The order matters: views are cleared while the piece data they point to still exists, and the
// tutorial copy goes while the board is still set up. The state is set directly, as ChangeState
// could run the success check.
void JigsawGameController::Clear() {
  for (const auto& ref : _blocks)
    if (JigsawBlock* v = ref.Get()) v->Clear();
  StopTutorial();
  _curState = EJigsawGameState::None;
  _levelData.Clear();
  _board.Clear();
  _pool.Clear();
  _recorder.Clear();
  _blocks.clear();
  _operations.clear();
  _poolUi = {};
}

}  // namespace tessgrid
