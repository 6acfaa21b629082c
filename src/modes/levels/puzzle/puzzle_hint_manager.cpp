/*
 * Decides when a Puzzle level's hint is offered, whether its button shows, and runs the walk
 * through the answer. A level message sets the current level; closing the goal splash may open the
 * offer, and closing the offer starts the walk if the reward is in, or leaves the button. The walk
 * shows one move at a time and listens to drags and fills, so that matching drops carry it on.
 * Both halves share the level's hint flags, and the manager hides the button while the walk runs.
 * Listeners capture their object, so they must be disconnected before it is replaced.
 */
#include "modes/levels/puzzle/puzzle_hint_manager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "board/rules/block_data_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/game_grid.h"
#include "board/view/board_panel.h"
#include "board/view/draggable.h"
#include "core/events/message_broker.h"
#include "core/time/scheduler.h"
#include "core/ui/ui_manager.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "modes/levels/puzzle/puzzle_data.h"
#include "modes/levels/puzzle/puzzle_manager.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
// The slot a carried view came from; the holder is never a Puzzle slot, though both say index 3.
int SlotOf(const Draggable* view) {
  // Gives -1 when no board slot applies. Slot indexes here start at 0, so during a drag -1 counts
  // as another piece being held and Redraw leaves the marks hidden.
  const BlockSlot* slot = view ? view->Slot() : nullptr;
  if (!slot || slot->InHolder()) return -1;
  return slot->SlotIndex;
}
}  // namespace

// ---- the walk

PuzzleHintGuide& PuzzleHintGuide::Create() {
  // Call Destroy first if a guide may exist: replacing the object does not disconnect its
  // listeners, which hold its address.
  instance_ = std::make_unique<PuzzleHintGuide>();
  return *instance_;
}

// The channels it listens to may already be gone at exit; Destroy lets go of them while the game runs.
PuzzleHintGuide::~PuzzleHintGuide() = default;

void PuzzleHintGuide::Destroy() {
  if (instance_) instance_->EndSubscriptions();
  instance_.reset();
}

void PuzzleHintGuide::EndSubscriptions() {
  for (auto& c : _disposable) c.disconnect();
  _disposable.clear();
}

void PuzzleHintGuide::Run(const std::shared_ptr<PuzzleData>& level, std::function<void()> onExit,
                          std::function<void()> onFinish) {
  // A second call during a walk is ignored, and its callbacks are dropped with it.
  if (_running || !level) return;
  const PuzzleConfig* cfg = level->Config();
  if (!cfg || !cfg->board_data->answer) {
    log::Error("puzzle {} has no answer to walk through", level->cfg_id);
    return;
  }
  _holding = false;
  _holdingIndex = 0;
  _step = -1;
  _answers = *cfg->board_data->answer;
  _idAndIndex.clear();
  const auto& shapes = cfg->board_data->shapes;
  // Pairs each piece id with its slot. Ids may repeat: shapes 5, 7, 5 become (5,0), (7,1), (5,2),
  // and an answer naming 5 twice takes slot 0, then slot 2, because NextStep erases each pair it
  // uses.
  for (std::size_t i = 0; i < shapes.size(); ++i) _idAndIndex.emplace_back(shapes[i], static_cast<int>(i));
  _onExit = std::move(onExit);
  _onFinish = std::move(onFinish);
  EndSubscriptions();
  ++_serial;
  _disposable.push_back(
      MessageBroker::Receive<BeginDragEvent>([this](const BeginDragEvent& e) { OnDragChanged(true, SlotOf(e.view)); }));
  _disposable.push_back(
      MessageBroker::Receive<EndDragEvent>([this](const EndDragEvent& e) { OnDragChanged(false, SlotOf(e.view)); }));
  _disposable.push_back(BlockSlotHandler::Instance().OnFillEvent.connect([this](const FillEvent& e) {
    OnFill(e.Slot && !e.Slot->InHolder() ? e.Slot->SlotIndex : -1, e.Position, e.FillResult);
  }));
  // Must be set before NextStep, which may call Close at once, and Close does nothing unless a
  // walk is running.
  _running = true;
  NextStep();
}

void PuzzleHintGuide::NextStep() {
  // Run starts the step at -1, so the first call lands on answer 0. An empty answer list therefore
  // succeeds immediately.
  _step += 1;
  if (_step >= static_cast<int>(_answers.size())) {
    Success();
    return;
  }
  const PuzzleConfig::Answer& answer = _answers[static_cast<std::size_t>(_step)];
  auto it = std::find_if(_idAndIndex.begin(), _idAndIndex.end(),
                         [&](const auto& pair) { return std::to_string(pair.first) == answer.sid; });
  if (it == _idAndIndex.end()) {
    log::Error("the answer's piece {} is not among the level's pieces left", answer.sid);
    Close(true);
    return;
  }
  _from = it->second;
  _to = IntVector2{answer.x, answer.y};
  _idAndIndex.erase(it);
  Redraw();
}

void PuzzleHintGuide::HideMarks() {
  if (hooks.hideFinger) hooks.hideFinger();
  if (BoardPanel* panel = BoardPanel::Instance()) panel->ClearTutorialBlock();
}

void PuzzleHintGuide::Redraw() {
  // Clearing first means that each early return below leaves the board without marks from the
  // previous step.
  HideMarks();
  BoardPanel* panel = BoardPanel::Instance();
  UIManager* ui = UIManager::Instance();
  BlockSlot* slot = BlockSlotDataManager::Instance().GetBlockSlot(_from);
  if (!panel || !ui || !slot || slot->IsEmpty()) return;
  bool otherHeld = _holding && _holdingIndex != _from;
  if (otherHeld) return;
  // The finger shows only while nothing is held; once the right piece is picked up, just the
  // target cells remain.
  scene::Node* zone = ui->GetExportUIView(UIType::PuzzleBlockBoard, ExportUI::BlockBoard_Slot, std::any(_from));
  if (!_holding && zone && hooks.showFinger) {
    glm::vec2 target = zone->ScreenToLocal(panel->GetBlockWorldScreenPosition(_to.x, _to.y));
    glm::vec2 from{10, 10};
    // Keeps the finger's speed constant whatever the distance: from (10,10) to (190,250) is 300
    // units, so the move takes one second.
    float distance = glm::length(target - from);
    hooks.showFinger(zone, from, target, distance / FINGER_SPEED);
  }
  std::vector<glm::ivec2> cells;
  // Offsets are relative to the target cell: with a target of (2,3), the offset (0,1) marks (2,4).
  for (const auto& [dr, dc] : BlockDataManager::Instance().GetBlockById(slot->BlockId()).Offsets())
    cells.emplace_back(_to.x + dr, _to.y + dc);
  panel->ShowTutorialBlock(cells);
}

void PuzzleHintGuide::OnDragChanged(bool begin, int slotIndex) {
  if (!_running) return;
  _holding = begin;
  _holdingIndex = slotIndex;
  Redraw();
}

void PuzzleHintGuide::OnFill(int slotIndex, IntVector2 cell, int result) {
  if (!_running || result < 0) return;
  if (_step == 3) {
    Success();
    return;
  }
  // Both slot and cell must match. A piece of the same shape taken from another slot does not
  // count, even on the right cell.
  if (slotIndex == _from && cell == _to) {
    NextStep();
    return;
  }
  // A wrong drop ends the walk on the next frame. The move is still being made: its clear is yet
  // to pay out its flowers and play, so the clear flags are wiped only once it has.
  unsigned serial = _serial;
  Scheduler::Delay([this, serial] {
    // Close, Success and Run each raise the serial, so a call queued by a walk that has since
    // ended or been restarted does nothing.
    if (serial != _serial || !_running) return;
    GameGrid& g = GameGridDataManager::Instance().Grid();
    g._efLineX.fill(false);
    g._efLineY.fill(false);
    g._modifyEfLineX.fill(false);
    g._modifyEfLineY.fill(false);
    Close(true);
  });
}

void PuzzleHintGuide::Close(bool notify) {
  if (!_running) return;
  EndSubscriptions();
  HideMarks();
  _running = false;
  ++_serial;
  // Called last, with the walk already marked as ended: the manager's callback refreshes the
  // button, which stays hidden while Running() is true.
  if (notify && _onExit) _onExit();
}

void PuzzleHintGuide::Success() {
  // Finishing calls the finish callback and not the exit one, so the two outcomes stay distinct
  // for the caller.
  EndSubscriptions();
  HideMarks();
  _running = false;
  ++_serial;
  if (_onFinish) _onFinish();
}

// ---- the manager

PuzzleHintManager& PuzzleHintManager::Create() {
  if (instance_) instance_->Destroy();
  // The instance is set before Init because the ad check's reply looks the manager up through
  // Instance().
  instance_.reset(new PuzzleHintManager());
  instance_->Init();
  return *instance_;
}

PuzzleHintManager::~PuzzleHintManager() = default;

void PuzzleHintManager::Destroy() {
  // Stops the listeners, the minute task and the walk, but leaves the object in place until Create
  // replaces it.
  for (auto& c : _disposable) c.disconnect();
  _disposable.clear();
  _tasks.CancelAll();
  PuzzleHintGuide::Destroy();
}

void PuzzleHintManager::Init() {
  _uiData.reset();
  _rewardVideo = false;
  _tasks.Start(CheckEveryMinute());
  PuzzleHintGuide::Destroy();
  PuzzleHintGuide::Create();
  _disposable.push_back(MessageBroker::Receive<PuzzleLevelMessage>(
      [this](const PuzzleLevelMessage& m) { OnPuzzleStateChanged(m.level); }));
  _disposable.push_back(MessageBroker::Receive<UIManager::UIEvent>([this](const UIManager::UIEvent& e) {
    if (e.EvtType != UIManager::UIEvent::EventType::Close) return;
    if (e.UIType == UIType::Puzzle_TaskGuide) OnWelcomePageExited();
    if (e.UIType == UIType::Puzzle_HintGuide) {
      OnHintGuidePageExited();
      // Runs after the exit handler so the button follows its outcome: hidden if a walk has begun,
      // shown if the enabled hint is still waiting.
      RefreshHintButton();
    }
  }));
  _disposable.push_back(
      MessageBroker::Receive<PuzzleEventSuccess>([this](const PuzzleEventSuccess&) { OnPuzzleSuccess(); }));
}

Task PuzzleHintManager::CheckEveryMinute() {
  while (true) {
    // Checks before waiting, so the first answer does not take a minute. The loop has no end of
    // its own; Destroy cancels it.
    CheckRewardVideo();
    co_await RealSeconds(CHECK_SECONDS);
  }
}

void PuzzleHintManager::CheckRewardVideo() {
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) return;
  ads->IsRewardAdValid(PLACEMENT, POSITION, [](bool ready) {
    if (PuzzleHintManager* m = Instance()) m->SetRewardVideo(ready);
  });
}

void PuzzleHintManager::SetRewardVideo(bool ready) {
  // Stored before the signal, so a listener that reads RewardVideo() sees the new value. It is
  // raised even when nothing changed.
  _rewardVideo = ready;
  RewardVideoChanged.emit(ready);
}

void PuzzleHintManager::SetUIData(std::shared_ptr<PuzzleData> data) {
  _uiData = std::move(data);
  UIDataChanged.emit(_uiData);
}

void PuzzleHintManager::OnPuzzleStateChanged(const std::shared_ptr<PuzzleData>& level) {
  _currentData = level;
  // Stopped without notice: the exit callback would refresh the button, which the lines below
  // settle for the new level.
  if (PuzzleHintGuide* g = PuzzleHintGuide::Instance()) g->Stop(false);
  if (level && level->hint_enabled)
    RefreshHintButton();
  else
    SetUIData(nullptr);
}

void PuzzleHintManager::RefreshHintButton() {
  PuzzleHintGuide* g = PuzzleHintGuide::Instance();
  bool walking = g && g->Running();
  if (!walking && _currentData && _currentData->hint_enabled)
    SetUIData(_currentData);
  else
    SetUIData(nullptr);
}

void PuzzleHintManager::OnWelcomePageExited() {
  if (!_currentData || _currentData->hint_enabled) return;
  const PuzzleConfig* cfg = _currentData->Config();
  if (!cfg || !cfg->board_data->answer) return;
  // With tips_unlock at 3, a play_count of 2 offers nothing and 3 opens the offer.
  if (_currentData->play_count < PuzzleCommonConfig::Instance().tips_unlock) return;
  // Set before the dialog opens: it keeps the offer from repeating, and OnRewardReceived ignores a
  // reward for a level without it.
  _currentData->hint_enabled = true;
  ShowGuideDialog();
}

void PuzzleHintManager::ShowGuideDialog() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopup(UIType::PuzzleBlockBoard, UIType::Puzzle_HintGuide);
}

void PuzzleHintManager::OnHintGuidePageExited() {
  if (_currentData && _currentData->has_rv_reward)
    StartTutorial();
  else
    SetUIData(_currentData);
}

void PuzzleHintManager::OnRewardReceived() {
  if (_currentData && _currentData->hint_enabled) _currentData->has_rv_reward = true;
}

void PuzzleHintManager::OnAdsLoaded(const std::string& placementId) {
  if (placementId == PLACEMENT) SetRewardVideo(true);
}

void PuzzleHintManager::StartTutorialForDebug() {
  PuzzleManager* m = PuzzleManager::Instance();
  auto active = m ? m->GetActivePuzzle() : nullptr;
  if (!active) return;
  m->SoftRestart();
  if (PuzzleHintGuide* g = PuzzleHintGuide::Instance()) g->Run(active, nullptr, nullptr);
}

void PuzzleHintManager::StartTutorial() {
  if (!_currentData) return;
  // The answer's slots and cells assume the starting board, so the restart has to come before the
  // walk.
  if (PuzzleManager* m = PuzzleManager::Instance()) m->SoftRestart();
  if (PuzzleHintGuide* g = PuzzleHintGuide::Instance())
    g->Run(
        _currentData,
        [] {
          if (PuzzleHintManager* m = Instance()) m->RefreshHintButton();
        },
        nullptr);
  // Hides the button if the walk started; if Run refused, the level's button comes back.
  RefreshHintButton();
}

void PuzzleHintManager::StopTutorial() {
  if (PuzzleHintGuide* g = PuzzleHintGuide::Instance()) g->Stop(false);
}

void PuzzleHintManager::OnPuzzleSuccess() {
  // The walk is stopped without notice, since its exit callback would bring back the button just
  // cleared.
  SetUIData(nullptr);
  StopTutorial();
}

}  // namespace tessgrid
