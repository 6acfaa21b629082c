/*
 * Turns a chain of configuration rows into a flat list of tutorial nodes and runs them over live
 * board state. OnReady copies the table, follows next_id from the saved step and lets BuildRow
 * append the nodes of each row. The nodes of a row share one GuideData, whose pointer leads back
 * to the row in the stage's table: the drag nodes write fill_expected there and the closing report
 * reads it. A node either calls Done inside OnEnter or waits for a signal, and OnExit undoes what
 * a drag node set up.
 */
#include "tutorial/first_phase_tutorial.h"

#include <fmt/format.h>

#include "board/rules/block.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/view/board_panel.h"
#include "board/view/draggable.h"
#include "core/time/scheduler.h"
#include "core/util/prefs_tool.h"
#include "data/config/config_manager.h"
#include "engine/i18n/localization.h"
#include "engine/log.h"
#include "tutorial/game_tutorial.h"
#include "tutorial/main_tutorial.h"
#include "tutorial/tutorial_nodes.h"
#include "tutorial/tutorial_ui.h"

namespace tessgrid {

namespace {
constexpr const char* NO_END = "FirstPhaseTutorial's config is wrong(no ending)";

using Builder = TutorialStage::NodeBuilder<FirstPhaseTutorial::GuidePtr>;

template <class T, class... A>
TutorialNodePtr Make(A&&... args) {
  return std::make_shared<T>(std::forward<A>(args)...);
}

using TutorialBoard::SlotAt;
}  // namespace

// Parses the row's text fields with the main tutorial's parsers. The result keeps a plain pointer
// to the row, so the row must stay at the same address for as long as the nodes use it.
std::shared_ptr<FirstPhaseTutorial::GuideData> FirstPhaseTutorial::GuideData::FromRow(FirstPhaseGuideConfig& row) {
  auto data = std::make_shared<GuideData>();
  data->_config = &row;
  data->_targetIndex = row.drag_target;
  data->_blocks = MainTutorial::ParseIds(row.block_id);
  data->_targetPos = MainTutorial::ParseCell(row.drop_to);
  data->_chessData = MainTutorial::ParseGrid(row.playground, row.size);
  return data;
}

// Returns null when Data holds another type, an empty pointer or a guide without a row, so callers
// test the result once and can then use _config freely.
FirstPhaseTutorial::GuideData* FirstPhaseTutorial::RowNode::Guide() const {
  const auto* data = std::any_cast<GuidePtr>(&Data);
  return data && *data && (*data)->_config ? data->get() : nullptr;
}

// ---- the nodes

void FirstPhaseTutorial::MaskNode::OnEnter() {
  SessionMask* cover = Owner()->Cover();
  const GuideData* guide = Guide();
  if (cover && guide) {
    const FirstPhaseGuideConfig& row = *guide->_config;
    if (row.tip_mask && !row.tips.empty())
      cover->ShowText(i18n::Localization::Get().Translate(row.tips));
    else
      cover->SetVisible(false);
    // Set whether or not a tip is shown: a row can block touches with the cover hidden, or show a
    // tip that lets them through.
    cover->SetBlockEventState(row.mask_block_events);
  }
  Done();
}

// FreshSlots is also true for the first row of a run, so a resumed tutorial gets new slots even
// where the row itself does not ask for them.
void FirstPhaseTutorial::ChessPieceNode::OnEnter() {
  if (const GuideData* guide = Guide(); guide && !guide->_blocks.empty())
    BlockManager::Instance().MakeChessForGuide(guide->_blocks, guide->_chessData, guide->FreshSlots());
  Done();
}

// Prepares one guided placement and then waits. A missing row, zone, piece or slot, or a negative
// Fill result, ends the node at once, so a bad row is passed over instead of leaving the player
// stuck. Otherwise OnFilled, or the holder signal on a free row, ends it.
void FirstPhaseTutorial::DragToBoardNode::OnEnter() {
  GuideData* guide = Guide();
  if (!guide) {
    Done();
    return;
  }
  const FirstPhaseGuideConfig& row = *guide->_config;
  ++_serial;
  std::weak_ptr<TutorialNode> self = weak_from_this();
  _filled = BlockSlotHandler::Instance().OnBlockFilled.connect([this, self](const FillEvent& e) {
    // The weak pointer is tested before any member is touched, because the callback holds only a
    // raw this and does not keep the node alive.
    if (self.lock() && Running()) OnFilled(e);
  });
  if (scene::Node* marker = TutorialBoard::Widget(ExportUI::BlockBoard_SlotRotateImage, guide->_targetIndex)) {
    _rotateImage = marker;
    marker->SetActive(false);
  }
  scene::Node* zone = TutorialBoard::Widget(ExportUI::BlockBoard_Slot, guide->_targetIndex);
  _zone = zone;
  Draggable* piece = TutorialBoard::PieceIn(zone);
  BlockSlot* slot = SlotAt(guide->_targetIndex);
  if (!zone || !piece || !slot) {
    Done();
    return;
  }
  _piece = scene::Ref<Draggable>(piece);
  // A forced row allows dragging only and bars the holder; a free row leaves both open. OnExit
  // restores the free setting in either case.
  piece->SetDragOnly(row.force_guide);
  piece->SetHolderAbility(!row.force_guide);
  auto& ui = TutorialUI::Instance();
  ui.ShowHighLight(zone, RAISE);
  if (_rotateImage) ui.ShowHighLight(_rotateImage.Get(), RAISE);

  const IntVector2 to = guide->_targetPos;
  // A negative result means the target cell cannot take this piece, so the step ends before the
  // outline, finger or guide mode is set up.
  if (BlockSlotHandler::Instance().Fill(slot, to, false) < 0) {
    log::Error("{0} {1}", slot->BlockId(), fmt::format("({}, {})", to.x, to.y));
    Done();
    return;
  }
  BoardPanel* panel = BoardPanel::Instance();
  if (row.show_tip) TutorialBoard::ShowDropOutline(*slot, to);
  if (panel && row.show_finger) {
    glm::vec2 target = zone->ScreenToLocal(panel->GetBlockWorldScreenPosition(to.x, to.y));
    ui.ShowFinger(zone, FINGER_START, target, SPEED, false);
  }
  // Strict rows pin the slot and the target cell. A null block list is passed here, unlike in the
  // main tutorial's holder step.
  if (row.force_guide) {
    BlockSlotHandler::Instance().SetGuideMode(nullptr, guide->_targetIndex, to);
  } else {
    // Free to place anywhere, or to park the piece instead.
    _put = BlockManager::Instance().OnPutHolder.connect([this, self](BlockSlot*) {
      if (!self.lock() || !Running()) return;
      if (BoardPanel* p = BoardPanel::Instance()) p->ClearTutorialBlock();
      Done();
    });
  }
}

// Records whether the piece landed on the target and picks the moment to move on. With a target of
// (3, 4), a drop there makes the later report send 1, and a drop at (3, 5) sends 0; both complete
// the step.
void FirstPhaseTutorial::DragToBoardNode::OnFilled(const FillEvent& e) {
  GuideData* guide = Guide();
  if (guide) guide->_config->fill_expected = e.Position == guide->_targetPos;
  // Only the first placement counts; later fills while the clear plays must not change the verdict
  // or schedule a second ending.
  _filled.disconnect();
  const int serial = _serial;
  std::weak_ptr<TutorialNode> self = weak_from_this();
  // Running() alone cannot tell this visit from a later one to the same node, so the serial taken
  // here must also still match.
  auto live = [this, self, serial] { return self.lock() && Running() && serial == _serial; };
  BoardPanel* panel = BoardPanel::Instance();
  if (e.FillResult > 0 && panel) {
    // The clear plays out before the next step lays its board.
    panel->clearEffectPlayFinish = [this, live] {
      if (live()) Done();
    };
    return;
  }
  // Nothing was cleared, or there is no panel to report the end of an effect, so the scheduler
  // ends the node outside the fill signal's own call.
  Scheduler::Delay([this, live] {
    if (live()) Done();
  });
}

void FirstPhaseTutorial::DragToBoardNode::OnExit() {
  // Makes endings still waiting from this visit stale before the rest is undone.
  ++_serial;
  _filled.disconnect();
  _put.disconnect();
  if (Draggable* piece = _piece.Get()) {
    piece->SetDragOnly(false);
    piece->SetHolderAbility(true);
  }
  if (scene::Node* marker = _rotateImage.Get()) marker->SetActive(true);
  auto& ui = TutorialUI::Instance();
  ui.CancelAllHighlight();
  ui.HideFinger();
  // Called for free rows too, which never entered guide mode, so that one exit path serves both
  // kinds.
  BlockSlotDataManager::Instance().CancelGuideMode();
  BlockManager::Instance().OnTutorialFillSuccess = nullptr;
  if (BoardPanel* panel = BoardPanel::Instance()) {
    panel->clearEffectPlayFinish = nullptr;
    panel->ClearTutorialBlock();
  }
}

// Ends once the piece is parked. Parking is the only way this node waits for, so fill_expected
// becomes true without comparing a position.
void FirstPhaseTutorial::DragToHolderNode::OnEnter() {
  GuideData* guide = Guide();
  scene::Node* zone = guide ? TutorialBoard::Widget(ExportUI::BlockBoard_Slot, guide->_targetIndex) : nullptr;
  Draggable* piece = TutorialBoard::PieceIn(zone);
  if (!piece) {
    Done();
    return;
  }
  _piece = scene::Ref<Draggable>(piece);
  TutorialBoard::LeadToHolder(*zone, *piece);
  std::weak_ptr<TutorialNode> self = weak_from_this();
  // The guide pointer is owned by the node's Data, so it is used only after the lock has shown
  // that the node still exists.
  _put = BlockManager::Instance().OnPutHolder.connect([this, self, guide](BlockSlot*) {
    if (!self.lock() || !Running()) return;
    guide->_config->fill_expected = true;
    Done();
  });
}

void FirstPhaseTutorial::DragToHolderNode::OnExit() {
  TutorialBoard::EndHolderLead(_piece.Get());
  _put.disconnect();
}

void FirstPhaseTutorial::RecordStepNode::OnEnter() {
  // An empty key turns recording off.
  if (!_key.empty()) PrefsTool::SetKey(_key, _id);
  Done();
}

void FirstPhaseTutorial::StepAnalyzeNode::OnEnter() {
  if (_type == SHOW)
    Owner()->_analyzer.ShowStep(_step);
  else if (const GuideData* guide = Guide())
    Owner()->_analyzer.DoneStep(_step, guide->_config->fill_expected ? 1 : 0);
  Done();
}

// ---- the stage

FirstPhaseTutorial::FirstPhaseTutorial() : TutorialStage(GameTutorial::FirstPhaseTutorial, State::Ready) {}

// Follows next_id until an id is not in the map. Rows 2 -> 3 -> 5 with an unknown id after 5 give
// those three rows; an unknown startId gives an empty chain. MAX_ROWS stops a chain that loops.
std::vector<FirstPhaseGuideConfig*> FirstPhaseTutorial::Chain(std::map<int, FirstPhaseGuideConfig*>& byId,
                                                              int startId) {
  std::vector<FirstPhaseGuideConfig*> chain;
  for (int id = startId; byId.count(id) != 0;) {
    if (static_cast<int>(chain.size()) >= MAX_ROWS) {
      log::Error("{}", NO_END);
      break;
    }
    FirstPhaseGuideConfig* row = byId[id];
    row->is_start = chain.empty();
    chain.push_back(row);
    id = row->next_id;
  }
  return chain;
}

// Rebuilds everything from the saved step. The old nodes are dropped before _table is replaced
// because their guides point into it, and addresses are taken only once the new copy is complete;
// changing the vector's size afterwards would break them.
void FirstPhaseTutorial::OnReady() {
  NodeList().clear();
  _startId = PrefsTool::GetKey(STEP_KEY_ONE, DEFAULT_START_ID);
  _table = Config<FirstPhaseGuideConfig>::Instance().GetDataList();
  _configsDict.clear();
  for (FirstPhaseGuideConfig& row : _table) {
    // Clears what an earlier run may have left, before Chain marks the new start.
    row.is_start = false;
    row.fill_expected = false;
    _configsDict[row.id] = &row;
  }
  _configs = Chain(_configsDict, _startId);
  Builder all(nullptr);
  for (FirstPhaseGuideConfig* row : _configs) all.Then(BuildRow(*row));
  all.Add(Make<ActionNode>([this] { TutorialUI::Instance().EndSessionMask(_sessionMask); }));
  all.ApplyTo(*this);
}

// Order matters: the board is laid before a drag node looks for its piece, and the game is saved
// before the step is recorded.
TutorialStage::NodeBuilder<FirstPhaseTutorial::GuidePtr> FirstPhaseTutorial::BuildRow(FirstPhaseGuideConfig& row) {
  Builder b(GuideData::FromRow(row));
  b.Add(Make<StepAnalyzeNode>(StepAnalyzeNode::SHOW, row.step));
  b.Add(Make<MaskNode>());
  b.Add(Make<ChessPieceNode>());
  if (row.drag_to_board) b.Add(Make<DragToBoardNode>());
  if (row.drag_to_holder) b.Add(Make<DragToHolderNode>());
  b.Add(Make<ActionNode>([] { BlockManager::Instance().SaveForFirstPhaseGuide(); }));
  b.Add(Make<ActionNode>([this] {
    if (_sessionMask) _sessionMask->SetVisible(false);
  }));
  b.Add(Make<StepAnalyzeNode>(StepAnalyzeNode::DONE, row.step));
  // Comes last and stores the next row's id, so leaving halfway through a row repeats that row on
  // the next run.
  b.Add(Make<RecordStepNode>(STEP_KEY_ONE, row.next_id));
  return b;
}

void FirstPhaseTutorial::OnRunning() {
  if (GameTutorial* t = GameTutorial::Instance()) t->FreedomTutorial = true;
  // The cover starts unseen and lets touches through until a step says otherwise.
  _sessionMask = TutorialUI::Instance().BeginSessionMask();
  if (_sessionMask) {
    _sessionMask->SetVisible(false);
    _sessionMask->SetBlockEventState(false);
  }
  _newGame.disconnect();
  _newGame = BlockManager::Instance().OnNewGameBegin.connect([this] {
    // The signal stays connected beyond the running state, hence the check.
    if (GetState() == State::Running) Finish();
  });
}

void FirstPhaseTutorial::OnEnter(TutorialNode* node) {
  const auto* data = node ? std::any_cast<GuidePtr>(&node->Data) : nullptr;
  // From this node on IsPlayingTutorial answers false although the stage is still running its
  // remaining nodes.
  if (data && *data && (*data)->_config && (*data)->_config->step == GUIDE_END_STEP)
    if (GameTutorial* t = GameTutorial::Instance()) t->ForceFinished = true;
}

void FirstPhaseTutorial::OnFinished() {
  TutorialStage::OnFinished();  // the completion action, if any
  _newGame.disconnect();
  if (BoardPanel* panel = BoardPanel::Instance()) panel->ClearTutorialBlock();
  if (_sessionMask) TutorialUI::Instance().EndSessionMask(_sessionMask);
  // Called last, when the board outline and the cover have been dealt with.
  if (onStopped) onStopped(FromNewGuide);
}

}  // namespace tessgrid
