/*
 * Carries out the steps of a tutorial chain on the classic board. A node works in OnEnter and ends
 * through Done, at once when it needs nobody, or later from a callback when it waits for a timer,
 * an action or the player. Nodes tied to a lesson read their row from Data through ConfigDataNode,
 * find widgets through TutorialBoard and draw over them through TutorialUI. Callbacks that end a
 * node first test that it still exists and is running, because a late Done would push the stage
 * past another node. The nodes that wait for the player release their locks, fingers and
 * connections in OnExit.
 */
#include "tutorial/tutorial_nodes.h"

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/view/board_action_temp.h"
#include "board/view/board_panel.h"
#include "board/view/draggable.h"
#include "core/events/event_bus.h"
#include "core/time/scheduler.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "data/config/config_records.h"
#include "engine/i18n/localization.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"
#include "progression/rotate_manager.h"
#include "tutorial/tutorial_ui.h"

namespace tessgrid {

// ---- the board's widgets

scene::Node* TutorialBoard::Widget(ExportUI ui, int slot) {
  UIManager* manager = UIManager::Instance();
  if (!manager) return nullptr;
  // Slot 0 is a real index and is passed on as such; a negative slot, the default, sends an empty
  // any for widgets that have no slot.
  return manager->GetExportUIView(UIType::TraditionalBlockBoard, ui, slot >= 0 ? std::any(slot) : std::any());
}

Draggable* TutorialBoard::PieceIn(scene::Node* zone) {
  if (!zone) return nullptr;
  // Inactive children are passed over, so a hidden view still in the zone is not taken for the
  // piece.
  for (std::size_t i = 0; i < zone->ChildCount(); ++i)
    if (scene::Node* child = zone->Child(i); child->ActiveInHierarchy())
      if (auto* piece = child->Get<Draggable>()) return piece;
  return nullptr;
}

BlockSlot* TutorialBoard::SlotAt(int index) {
  return BlockSlotDataManager::Instance().GetBlockSlot(index);
}

void TutorialBoard::ShowDropOutline(const BlockSlot& slot, IntVector2 to) {
  BoardPanel* panel = BoardPanel::Instance();
  if (!panel) return;
  std::vector<glm::ivec2> cells;
  // Offsets count from the anchor: with `to` at (3, 4), an offset of (1, 0) outlines the cell (4,
  // 4).
  for (const auto& offset : BlockDataManager::Instance().GetBlockById(slot.BlockId()).Offsets())
    cells.emplace_back(to.x + offset[0], to.y + offset[1]);
  panel->ShowTutorialBlock(cells);
}

namespace {
constexpr glm::vec2 HOLDER_FINGER_START{10, 10};
constexpr float HOLDER_FINGER_SPEED = 300;
constexpr int HOLDER_RAISE = 5;
constexpr int ZONE_RAISE = 10;
}  // namespace

// Both limits set on the piece last until EndHolderLead, so a caller must keep hold of the piece
// and make that call when it leaves.
void TutorialBoard::LeadToHolder(scene::Node& zone, Draggable& piece) {
  piece.moveHolderOnly = true;
  piece.SetDragOnly(true);
  auto& ui = TutorialUI::Instance();
  if (scene::Node* holderRoot = Widget(ExportUI::PLAYPAGE_HOLDER_ROOT)) ui.ShowHighLight(holderRoot, HOLDER_RAISE);
  if (scene::Node* holder = Widget(ExportUI::BlockBoard_Slot, BlockSlotDataDefine::HolderSlotIndex)) {
    // The two widgets have different local spaces, so the holder's origin goes through screen
    // space into the zone's, the space the finger's start is given in.
    glm::vec2 to = zone.ScreenToLocal(holder->LocalToScreen({0, 0}));
    ui.ShowFinger(&zone, HOLDER_FINGER_START, to, HOLDER_FINGER_SPEED, false);
  }
  ui.ShowHighLight(&zone, ZONE_RAISE);
}

// The piece may be null, as when DragToHolderNode ended before taking one; the overlay is cleared
// all the same.
void TutorialBoard::EndHolderLead(Draggable* piece) {
  if (piece) {
    piece->SetDragOnly(false);
    piece->moveHolderOnly = false;
  }
  auto& ui = TutorialUI::Instance();
  ui.HideFinger();
  ui.CancelAllHighlight();
}

using TutorialBoard::SlotAt;

// ---- plain nodes

void ActionNode::OnEnter() {
  if (_action) _action();
  Done();
}

void ActionPromiseNode::OnEnter() {
  int serial = ++_serial;
  std::weak_ptr<TutorialNode> self = weak_from_this();
  // The action has to call this once when it is finished, and until then the stage waits. The weak
  // pointer covers a node already destroyed, and the serial turns away a call left over from an
  // earlier entry. A second call in the same frame would still pass and move the stage on twice.
  auto go = [this, self, serial] {
    if (self.lock() && Running() && serial == _serial) Done();
  };
  if (_action)
    _action(go);
  else
    Done();
}

// The node ends as soon as the call returns, so waiting for the animation takes a separate node
// such as DelayNode.
PlayRotateUnlockAnimation::PlayRotateUnlockAnimation()
    : ActionNode(BoardActionTemp::InvokeActionPlayRotateUnlockAnim, "PlayRotateUnlockAnimation") {}

void DelayNode::OnEnter() {
  TutorialUI::Instance().SetAllHighlightRaycaster(false);
  int serial = ++_serial;
  std::weak_ptr<TutorialNode> self = weak_from_this();
  Scheduler::Delay(_time, [this, self, serial] {
    if (self.lock() && Running() && serial == _serial) Done();
  });
}

void DelayNode::OnExit() {
  // Makes a pending timer stale: entered with serial 1 and left early, the node holds 2, and the
  // timer that kept 1 does nothing even if the node is entered again.
  ++_serial;
  TutorialUI::Instance().SetAllHighlightRaycaster(true);
}

// ---- nodes of a table row

const MainTutorial::GuideData* ConfigDataNode::GuideData() const {
  // The pointer form of any_cast gives null for empty or foreign data instead of throwing. A
  // non-null result also promises a non-null _config, which the getters below use unchecked.
  const auto* data = std::any_cast<std::shared_ptr<MainTutorial::GuideData>>(&Data);
  return data && *data && (*data)->_config ? data->get() : nullptr;
}

// Without a row this gives 0, which Widget takes for a slot index, so a node that must not act on
// the wrong slot calls CheckConfig first.
int ConfigDataNode::TargetIndex() const {
  const auto* d = GuideData();
  return d ? d->_config->drag_target : 0;
}

IntVector2 ConfigDataNode::ToPosition() const {
  const auto* d = GuideData();
  return d ? d->_toTarget : IntVector2{};
}

bool ConfigDataNode::NeedRefreshBoard() const {
  const auto* d = GuideData();
  return d && d->_config->if_refresh == 1;
}

BoolGrid ConfigDataNode::BoardData() const {
  const auto* d = GuideData();
  return d ? d->_chessData : BoolGrid{};
}

std::vector<int> ConfigDataNode::Blocks() const {
  const auto* d = GuideData();
  return d ? d->_blocks : std::vector<int>{};
}

// On false, Done has already been called: the caller must return without calling it again, or the
// stage would also step past the next node.
bool ConfigDataNode::CheckConfig() {
  if (GuideData()) return true;
  log::Error("{}", MISSING_ROW);
  Done();
  return false;
}

// The bus handler captures this, so a node destroyed while listening must take it off first.
MessageTitleNode::~MessageTitleNode() {
  StopListening();
}

void MessageTitleNode::ShowTitle(const std::string& key) {
  widgets::Text* text = TutorialUI::Instance().GetText();
  if (!text) return;
  text->SetText("");
  if (key.empty()) return;
  auto& terms = i18n::Localization::Get();
  if (!terms.Has(key)) return;
  std::string translated = terms.Translate(key);
  if (!translated.empty()) text->SetText(translated);
}

void MessageTitleNode::Title(const std::string& key) {
  EventBus::Call(EVENT, key);
}

void MessageTitleNode::OnEnter() {
  _listening = true;
  EventBus::Register(this, EVENT, [this](const std::any& p) {
    // An empty key is dropped here because ShowTitle would blank the title for it.
    if (const auto* key = PayloadAs<std::string>(p); key && !key->empty()) ShowTitle(*key);
  });
  if (!CheckConfig()) return;
  ShowTitle(_id);
  Done();
}

void MessageTitleNode::StopListening() {
  // OnExit, OnStageExit and the destructor may all come here for one node; the exchange lets only
  // the first call unregister.
  if (!std::exchange(_listening, false)) return;
  EventBus::Unregister(this);
}

void MessageTitleNode::OnExit() {
  StopListening();
}

void MessageTitleNode::OnStageExit() {
  StopListening();
}

void SetBoardDataNode::OnEnter() {
  if (!CheckConfig()) return;
  BlockItemRewardManager::Instance().Clear();
  BlockManager::Instance().NewTutorialGame(Blocks(), TargetIndex(), ToPosition(), BoardData(), NeedRefreshBoard());
  // The new pieces are drawn as placeable or not against the new board.
  DragManager::Instance().ProcessAllBlockState();
  Done();
}

// The highlight outlasts this node; a later one, such as CancelHighLightNode or DragBlockNode, has
// to take it down.
void HighlightNode::OnEnter() {
  if (scene::Node* zone = TargetZone()) TutorialUI::Instance().ShowHighLight(zone, _raiser);
  Done();
}

void CancelHighLightNode::OnEnter() {
  if (scene::Node* zone = TargetZone()) TutorialUI::Instance().CancelHighLight(zone);
  Done();
}

void BlockBackground::OnEnter() {
  if (scene::Node* zone = TargetZone()) TutorialUI::Instance().SetYinDaoDi(zone);
  Done();
}

void CancelBlockBackground::OnEnter() {
  TutorialUI::Instance().UnLoadYinDaoDi();
  Done();
}

void HighlightUnlockNode::OnEnter() {
  if (scene::Node* button = TutorialBoard::Widget(ExportUI::PLAYPAGE_ROTATE_STATE_BTN))
    TutorialUI::Instance().ShowHighLight(button, RAISE);
  Done();
}

void CancelHighlightUnlockNode::OnEnter() {
  if (scene::Node* button = TutorialBoard::Widget(ExportUI::PLAYPAGE_ROTATE_STATE_BTN))
    TutorialUI::Instance().CancelHighLight(button);
  Done();
}

void HighlightRotateZone::OnEnter() {
  if (!CheckConfig()) return;
  auto& ui = TutorialUI::Instance();
  // Marker and zone are looked up separately, so the zone is still raised when the slot has no
  // marker to show.
  if (scene::Node* marker = TutorialBoard::Widget(ExportUI::BlockBoard_SlotRotateImage, TargetIndex()))
    ui.ShowHighLight(marker, RAISE);
  if (scene::Node* zone = TargetZone()) ui.ShowHighLight(zone, RAISE);
  Done();
}

// Finds the two widgets again by TargetIndex, so it must carry the same row as the
// HighlightRotateZone it undoes.
void CancelRotateZone::OnEnter() {
  if (!CheckConfig()) return;
  auto& ui = TutorialUI::Instance();
  ui.CancelHighLight(TutorialBoard::Widget(ExportUI::BlockBoard_SlotRotateImage, TargetIndex()));
  ui.CancelHighLight(TargetZone());
  Done();
}

// Guide mode stays on after this node ends; DragBlockNode cancels it in its OnExit.
void ChessTargetBlock::OnEnter() {
  BlockSlotHandler::Instance().SetGuideMode(nullptr, TargetIndex(), ToPosition());
  Done();
}

// ---- waiting for the player

RotateButtonClickNode::RotateButtonClickNode() : TutorialNode("RotateButtonClickNode") {
  // Asked once, when the chain is built: the board screen shows by then on every real start.
  if (scene::Node* node = TutorialBoard::Widget(ExportUI::PLAYPAGE_ROTATE_STATE_BTN))
    _button = scene::Ref<UIButton>(node->Get<UIButton>());
}

void RotateButtonClickNode::OnEnter() {
  UIButton* button = _button.Get();
  if (!button) {
    Done();
    return;
  }
  std::weak_ptr<TutorialNode> self = weak_from_this();
  _click = button->OnClickAsObservable().connect([this, self] {
    if (self.lock() && Running()) Done();
  });
  // The finger moves from (-20, -92.47) up to (-20, -22.47).
  TutorialUI::Instance().ShowFinger(button->GetNode(), _offset + ROTATE_FINGER_SWEEP, _offset, SPEED, true);
}

void RotateButtonClickNode::OnExit() {
  _click.disconnect();
  TutorialUI::Instance().HideFinger();
}

void BlockRotateNode::OnEnter() {
  if (!CheckConfig()) return;
  if (RotateManager* rotate = RotateManager::Instance()) rotate->EnterRotateMode();
  scene::Node* zone = TargetZone();
  _zone = zone;
  Draggable* piece = TutorialBoard::PieceIn(zone);
  if (!zone || !piece) {
    Done();
    return;
  }
  TutorialUI::Instance().ShowFinger(zone, _offset + ROTATE_FINGER_SWEEP, _offset, SPEED, false);
  std::weak_ptr<TutorialNode> self = weak_from_this();
  _rotated = BlockSlotHandler::Instance().OnBlockRotated.connect([this, self](BlockSlot* slot) {
    if (self.lock() && Running()) OnRotated(slot);
  });
  piece->SetRotateOnly(true);
}

void BlockRotateNode::OnRotated(BlockSlot* slot) {
  BlockSlot* target = SlotAt(TargetIndex());
  if (!target || slot != target) return;
  // Each turn puts a new view in the zone.
  Draggable* piece = TutorialBoard::PieceIn(_zone.Get());
  // No null test is needed: the signal is connected only after CheckConfig has found the row.
  const auto* row = GuideData()->_config;
  // The limit sits on the view, and a turn replaces the view. If the wanted piece is two turns
  // away, the first turn only locks the new view to turning again; the second matches rotated_id
  // and goes on below.
  if (target->BlockId() != row->rotated_id) {
    if (piece) piece->SetRotateOnly(true);
    return;
  }
  if (piece) {
    piece->SetRotateOnly(false);
    // OnExit lifts only the rotate limit, so the piece is already held to dragging in the frame
    // before the next node enters.
    piece->SetDragOnly(true);
  }
  Done();
}

void BlockRotateNode::OnExit() {
  if (Draggable* piece = TutorialBoard::PieceIn(_zone.Get())) piece->SetRotateOnly(false);
  _rotated.disconnect();
  TutorialUI::Instance().HideFinger();
}

void DragBlockNode::OnEnter() {
  if (!CheckConfig()) return;
  int serial = ++_serial;
  if (scene::Node* marker = TutorialBoard::Widget(ExportUI::BlockBoard_SlotRotateImage, TargetIndex())) {
    _rotateImage = marker;
    marker->SetActive(false);
  }
  scene::Node* zone = TargetZone();
  _zone = zone;
  Draggable* piece = TutorialBoard::PieceIn(zone);
  BlockSlot* slot = SlotAt(TargetIndex());
  if (!zone || !piece || !slot) {
    Done();
    return;
  }
  _piece = scene::Ref<Draggable>(piece);
  piece->SetDragOnly(true);
  piece->canPutToHolder = false;

  IntVector2 to = ToPosition();
  // Asked before the player has moved anything, to learn how the drop will end: below 0 the piece
  // does not fit the cell, 0 clears nothing, and above 0 an effect will follow.
  int clears = BlockSlotHandler::Instance().Fill(slot, to, false);
  if (clears < 0) {
    log::Error("{0} {1}", slot->BlockId(), fmt::format("({}, {})", to.x, to.y));
    Done();
    return;
  }
  BoardPanel* panel = BoardPanel::Instance();
  if (panel) {
    glm::vec2 target = zone->ScreenToLocal(panel->GetBlockWorldScreenPosition(to.x, to.y));
    TutorialUI::Instance().ShowFinger(zone, FINGER_START, target, SPEED, false);
    TutorialBoard::ShowDropOutline(*slot, to);
  }

  std::weak_ptr<TutorialNode> self = weak_from_this();
  auto live = [this, self, serial] { return self.lock() && Running() && serial == _serial; };
  BlockManager& board = BlockManager::Instance();
  // With a clear, the drop only removes the finger and highlights, and the node waits for the
  // panel's effect to finish, so the next step does not start during it. Without one there is no
  // effect to wait for, and the drop itself ends the node.
  if (clears > 0) {
    board.OnTutorialFillSuccess = [this, live] {
      if (live()) DragComplete();
    };
    if (panel)
      panel->clearEffectPlayFinish = [this, live] {
        if (live()) Done();
      };
  } else {
    board.OnTutorialFillSuccess = [this, live] {
      if (live()) Done();
    };
  }
  BlockSlotHandler::Instance().SetGuideMode(nullptr, TargetIndex(), to);
}

// Runs from the fill hook when the drop clears something and again from OnExit, so _onDragEnd can
// be called twice for one drop, and also when the node is left without a drop. The action passed
// in must allow for both.
void DragBlockNode::DragComplete() {
  if (_onDragEnd) _onDragEnd();
  auto& ui = TutorialUI::Instance();
  ui.CancelHighLight(_zone.Get());
  ui.CancelHighLight(_rotateImage.Get());
  ui.HideFinger();
}

// Each hook holds a single function, so this must run before another DragBlockNode sets its own;
// RunNext keeps to that by exiting the old node before entering the new one.
void DragBlockNode::ClearHooks() {
  BlockManager::Instance().OnTutorialFillSuccess = nullptr;
  if (BoardPanel* panel = BoardPanel::Instance()) panel->clearEffectPlayFinish = nullptr;
}

void DragBlockNode::OnExit() {
  ++_serial;
  // Empty when OnEnter ended before it took a piece; otherwise this undoes the limits set there.
  if (Draggable* piece = _piece.Get()) {
    piece->SetDragOnly(false);
    piece->canPutToHolder = true;
  }
  BlockSlotDataManager::Instance().CancelGuideMode();
  DragComplete();
  ClearHooks();
  if (BoardPanel* panel = BoardPanel::Instance()) panel->ClearTutorialBlock();
}

void DragToHolderNode::OnEnter() {
  if (!CheckConfig()) return;
  const auto* row = GuideData()->_config;
  // Used here only as a switch: 0 or more asks for the move, and a negative value ends the step at
  // once.
  int holderTarget = row ? row->holder_target : -1;
  scene::Node* zone = TargetZone();
  Draggable* piece = TutorialBoard::PieceIn(zone);
  if (holderTarget < 0 || !piece) {
    Done();
    return;
  }
  _piece = scene::Ref<Draggable>(piece);
  TutorialBoard::LeadToHolder(*zone, *piece);
  std::weak_ptr<TutorialNode> self = weak_from_this();
  // The slot handed over is not looked at, so a put from another slot would end the step as well.
  _put = BlockManager::Instance().OnPutHolder.connect([this, self](BlockSlot*) {
    if (!self.lock() || !Running()) return;
    if (_putAction) _putAction();
    Done();
  });
}

void DragToHolderNode::OnExit() {
  TutorialBoard::EndHolderLead(_piece.Get());
  _put.disconnect();
}

}  // namespace tessgrid
