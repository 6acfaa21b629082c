#include "board/screens/block_board_base.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "analytics/analytics_senders.h"
#include "board/rules/abstract_block_module.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/board_context.h"
#include "board/rules/combo_handler.h"
#include "board/rules/play_core.h"
#include "board/screens/block_board_rotate_ui.h"
#include "board/screens/board_rotate_marks.h"
#include "board/screens/board_score_ui.h"
#include "board/screens/cool_effect.h"
#include "board/screens/find_ref.h"
#include "board/screens/holder_ui.h"
#include "board/view/board_action_temp.h"
#include "board/view/board_panel.h"
#include "board/view/draggable.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_term.h"
#include "core/widgets/view_pool.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"

namespace tessgrid {

namespace {
// Screens that open over a board without hiding it.
bool CountsAsAbove(const std::any& payload) {
  const UIType* t = PayloadAs<UIType>(payload);
  return t && *t != UIType::TraditionalBlockBoard && *t != UIType::Puzzle_Guide;
}
}  // namespace

scene::Node* BlockBoardBase::Find(const char* path) const {
  return GetNode()->Find(path);
}

void BlockBoardBase::OnCreated() {
  scene::Node& root = *GetNode();
  _boardPanel = FindRef<BoardPanel>(root, "Board");
  _holder = FindRef<HolderUI>(root, "Slots/Holder");
  _score = FindRef<BoardScoreUI>(root, "Top");
  // Zones are found by name; a screen deals into as many as its layout has.
  static constexpr const char* ZONES[MAX_ZONES] = {"Slots/Zone1", "Slots/Zone2", "Slots/Zone3", "Slots/Zone4"};
  _zoneCount = 0;
  for (int i = 0; i < MAX_ZONES; ++i) {
    _zoneList[i] = scene::Ref<scene::Node>(root.Find(ZONES[i]));
    if (_zoneList[i]) _zoneCount = i + 1;
  }
  _dragContainer = scene::Ref<scene::Node>(root.Find("Slots"));
  _cannotPutGo = scene::Ref<scene::Node>(root.Find("CannotPut"));
  _infoObj = scene::Ref<scene::Node>(root.Find("Top/Best"));
  _pops = scene::Ref<scene::Node>(root.Find("Pops"));
  if (_pops) _coolEffect = scene::Ref<CoolEffect>(_pops->Get<CoolEffect>());
  if (!_boardPanel || !_dragContainer || _zoneCount == 0)
    log::Error("board screen {}: the layout lacks the board or the slot zones", root.Path());
  if (scene::Node* pool = root.Find("Pool")) DragManager::Instance().SetPoolRoot(pool);
  if (_score && _score->Traits().initByScreen) _score->Init();
  if (_cannotPutGo) _cannotPutGo->SetActive(false);
}

void BlockBoardBase::OnDestroyed() {
  RemoveEvents();
}

void BlockBoardBase::EnterMode() {
  if (!_boardPanel) return;
  _entered = true;
  // Pieces of this screen go back to its own pool while it plays.
  if (scene::Node* pool = Find("Pool")) DragManager::Instance().SetPoolRoot(pool);
  BoardActionTemp::ActionShowChessMask(false);
  if (_coolEffect) _coolEffect->MakeCurrent();
  AddEvents();
  if (_holder) _holder->Apply();
  if (_score) _score->Apply();
  _boardPanel->Apply(true);
  UIManager* ui = UIManager::Instance();
  _aboveUiCount = ui && ui->IsUiOpened(UIType::HomePage) ? 1 : 0;
  if (_score) _score->RefreshScore(_score->Traits().entryJumps);
  FillZone(BlockSlotDataManager::Instance().Slots());
  FillHolder(BlockSlotDataManager::Instance().Holder());
  RefreshGameGrid(GameGridDataManager::Instance().Grid());
  UpdateTutorialState(BoardContext::Get().playingTutorial);
  UpdateNoHolderLayout();
  OnEnterMode();
  if (HostsProgressWidgets()) OnBoardEntered.emit(*this);
}

void BlockBoardBase::ExitMode() {
  if (!_entered) return;
  if (HostsProgressWidgets()) OnBoardExited.emit(*this);
  OnExitMode();
  _entered = false;
  RemoveEvents();
  if (_holder) _holder->DisApply();
  if (_boardPanel) _boardPanel->DisApply();
  if (_score) _score->DisApply();
  FillZone({});
  FillHolder(nullptr);
}

void BlockBoardBase::AddEvents() {
  RemoveEvents();
  const unsigned hooks = Hooks();
  BlockManager& mgr = BlockManager::Instance();
  Connect(mgr.OnNewGameEnd.connect([this] { OnNewGameEnd(); }));
  Connect(mgr.OnScoreActionEnd.connect([this] { OnScoreActionEnd(); }));
  Connect(mgr.OnScoreAdded.connect([this](int points) { PlayScoreEffect(points); }));
  if (PlayCore* core = mgr.Core())
    Connect(core->GameGridAction.connect([this](GameGrid& grid) { RefreshGameGrid(grid); }));
  Connect(
      AbstractBlockModule::ActionFillZone().connect([this](const std::vector<BlockSlot*>& slots) { FillZone(slots); }));
  Connect(AbstractBlockModule::ActionFillHolder().connect([this](BlockSlot* slot) { FillHolder(slot); }));
  Connect(AbstractBlockModule::ActionDragToHolder().connect([this](Draggable* view) { DragToHolder(view); }));
  Connect(AbstractBlockModule::ActionDragToBoard().connect([this](Draggable* view) { DragToBoard(view); }));
  Connect(AbstractBlockModule::ActionPlayClearEffect().connect(
      [this](int count, const LineFlags& x, const LineFlags& y, const LineFlags& cubes) {
        PlayClearEffect(count, x, y, cubes);
      }));
  Connect(AbstractBlockModule::ActionProcessHolderState().connect([this](bool) {
    if (_holder) _holder->ProcessHolderState();
  }));
  Connect(AbstractBlockModule::ActionRefreshHolderTitle().connect([this] {
    if (_holder) _holder->RefreshTitle();
  }));
  Connect(AbstractBlockModule::ActionStartDragToHolderTutorial().connect(
      [this](bool useHint) { StartDragToHolderTutorial(useHint); }));
  Connect(BoardActionTemp::ActionPlayHitStarAnim.connect([this] {
    if (_score) _score->PlayHitStarAnim();
  }));
  if (hooks & HookRefreshScore)
    Connect(AbstractBlockModule::ActionRefreshScore().connect([this](bool isInit) {
      if (_score) _score->RefreshScore(isInit);
    }));
  if (hooks & HookPutHolder) Connect(mgr.OnPutHolder.connect([this](BlockSlot*) { StopDragToHolderTutorial(); }));
  if (hooks & HookRotate) {
    Connect(BlockSlotHandler::Instance().OnBlockRotated.connect([this](BlockSlot* slot) { BlockRotateDrag(slot); }));
    Connect(BlockSlotHandler::Instance().OnBlockReset.connect([this](BlockSlot* slot) { BlockRotateDrag(slot); }));
  }
  if (hooks & HookTutorialState)
    Connect(BoardActionTemp::ActionTutorialState.connect([this](bool on) { UpdateTutorialState(on); }));
  if (hooks & HookPlacementTips) {
    Connect(BoardActionTemp::ActionShowCanPutHolder.connect([this](bool on) {
      if (_holder) _holder->ShowCanPutHolder(on);
    }));
    Connect(BoardActionTemp::ActionShowCannotPutTips.connect([this](bool on) { ShowCannotPutTips(on); }));
  }
  if (hooks & HookScreenCount) {
    EventBus::Register(this, GameEventDef::UI_OPEN, [this](const std::any& p) {
      if (CountsAsAbove(p)) ++_aboveUiCount;
    });
    EventBus::Register(this, GameEventDef::UI_CLOSE, [this](const std::any& p) {
      if (CountsAsAbove(p)) --_aboveUiCount;
    });
  }
  if (hooks & HookGameOver) {
    EventBus::Register(this, GameEventDef::GameOver, [this](const std::any& p) {
      const bool* fromRevival = PayloadAs<bool>(p);
      GameFailed(fromRevival && *fromRevival);
    });
    // A new player's second chance: the board greys while it is offered and lifts when taken.
    EventBus::Register(this, GameEventDef::NewUserRevivalDialog, [this](const std::any&) {
      if (_boardPanel) _boardPanel->PlayNoMovesGrayAnim();
    });
    EventBus::Register(this, GameEventDef::NewUserRevivalYes, [this](const std::any&) {
      if (_boardPanel) _boardPanel->PlayRevivalGrayAnim();
    });
  }
  AddModeEvents();
}

void BlockBoardBase::RemoveEvents() {
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
  EventBus::Unregister(this);
}

// ---- piece views

void BlockBoardBase::ReturnView(Draggable* view) {
  DragManager::Instance().ReturnBlock(view);
}

void BlockBoardBase::FillZone(const std::vector<BlockSlot*>& slots) {
  for (Draggable* d : _slotDraggables) ReturnView(d);
  _slotDraggables.assign(std::min<std::size_t>(slots.size(), static_cast<std::size_t>(_zoneCount)), nullptr);
  scene::Node* holderRect = _holder ? _holder->HolderRect() : nullptr;
  float delay = 0;
  for (std::size_t i = 0; i < _slotDraggables.size(); ++i) {
    BlockSlot* slot = slots[i];
    if (!slot || slot->IsEmpty()) continue;
    Draggable* view = DragManager::Instance().GetBlock(slot->BlockId(), _zoneList[i].Get());
    if (!view) break;
    view->Init(_dragContainer.Get(), _zoneList[i].Get(), holderRect, _boardPanel->GetNode(), slot);
    view->PlayBornAnim(delay);
    _slotDraggables[i] = view;
    delay += BORN_STEP;
  }
}

void BlockBoardBase::FillHolder(BlockSlot* slot) {
  if (!_holder) return;
  if (_holderDraggable) {
    ReturnView(_holderDraggable);
    _holderDraggable = nullptr;
  }
  if (slot && slot->BlockId() > 0) {
    scene::Node* rect = _holder->HolderRect();
    if (Draggable* view = DragManager::Instance().GetBlock(slot->BlockId(), rect)) {
      view->Init(_dragContainer.Get(), rect, rect, _boardPanel->GetNode(), slot);
      view->PlayBornAnim(0);
      _holderDraggable = view;
    }
  }
  _holder->ProcessHolderState();
}

Draggable* BlockBoardBase::ViewOfEmptiedSlot() const {
  // A move made without a finger (the self-play bot) names no view: it is the one whose slot
  // the move has just emptied.
  for (Draggable* d : _slotDraggables)
    if (d && d->Slot() && d->Slot()->IsEmpty()) return d;
  if (_holderDraggable && _holderDraggable->Slot() && _holderDraggable->Slot()->IsEmpty()) return _holderDraggable;
  return nullptr;
}

void BlockBoardBase::ForgetView(Draggable* view) {
  for (auto& d : _slotDraggables)
    if (d == view) {
      d = nullptr;
      break;
    }
  if (view == _holderDraggable) _holderDraggable = nullptr;
}

void BlockBoardBase::DragToBoard(Draggable* view) {
  if (!view) view = ViewOfEmptiedSlot();
  if (!view) return;
  ForgetView(view);
  ReturnView(view);
}

void BlockBoardBase::DragToHolder(Draggable* view) {
  if (!view) view = ViewOfEmptiedSlot();
  if (!view || !_holder) return;
  ForgetView(view);
  _holderDraggable = view;
  view->SetSlot(BlockSlotDataManager::Instance().Holder());
  view->SetParent(_holder->HolderRect());
  _holder->ProcessHolderState();
}

void BlockBoardBase::BlockRotateDrag(BlockSlot* slot) {
  if (!slot) return;
  // The turned piece is another piece id: its view replaces the old one where it rests.
  const bool inHolder = slot == BlockSlotDataManager::Instance().Holder();
  Draggable** entry = nullptr;
  scene::Node* zone = nullptr;
  if (inHolder && _holder) {
    entry = &_holderDraggable;
    zone = _holder->HolderRect();
  } else if (!inHolder && slot->SlotIndex >= 0 && static_cast<std::size_t>(slot->SlotIndex) < _slotDraggables.size()) {
    entry = &_slotDraggables[slot->SlotIndex];
    zone = _zoneList[slot->SlotIndex].Get();
  }
  if (!entry || !zone) return;
  Draggable* old = *entry;
  *entry = nullptr;
  if (old) {
    // Its slot already holds the new piece: returning it must not turn the slot back.
    old->SetSlot(nullptr);
    ReturnView(old);
  }
  if (slot->IsEmpty()) return;
  if (Draggable* view = DragManager::Instance().GetBlock(slot->BlockId(), zone)) {
    view->Init(_dragContainer.Get(), zone, _holder ? _holder->HolderRect() : nullptr, _boardPanel->GetNode(), slot);
    *entry = view;
  }
}

std::array<Draggable*, BlockBoardBase::MAX_ZONES> BlockBoardBase::AllDraggables() const {
  // Index 3 is the holder on a screen that has one, and the fourth slot on one that has not.
  std::array<Draggable*, MAX_ZONES> all{};
  const std::size_t slots = _holder ? HOLDER_INDEX : MAX_ZONES;
  for (std::size_t i = 0; i < _slotDraggables.size() && i < slots; ++i) all[i] = _slotDraggables[i];
  if (_holder) all[HOLDER_INDEX] = _holderDraggable;
  return all;
}

// ---- the shared flow

void BlockBoardBase::RefreshGameGrid(const GameGrid& grid) {
  StopDragToHolderTutorial();
  if (_boardPanel) _boardPanel->RefreshBoardPanel(grid);
}

void BlockBoardBase::OnNewGameEnd() {
  StopDragToHolderTutorial();
  if (_boardPanel) _boardPanel->HideNoMovesGrayAnim();
}

void BlockBoardBase::OnScoreActionEnd() {
  if (_score) _score->RefreshScore(false);
  StopDragToHolderTutorial();
}

void BlockBoardBase::GameFailed(bool fromRevival) {
  AudioPlayer::PlayAudio(GameAudioType::Ending);
  if (UIType result = ResultScreen(); result != UIType::Toast)
    if (UIManager* ui = UIManager::Instance()) ui->Show(result, std::any(fromRevival));
  if (_boardPanel) _boardPanel->PlayNoMovesGrayAnim();
}

void BlockBoardBase::PlayClearEffect(int count, const LineFlags& rows, const LineFlags& columns,
                                     const LineFlags& boxes) {
  if (!_boardPanel) return;
  _boardPanel->ClearStarEffectCache();
  _boardPanel->PlayClearEffect(count, rows, columns, boxes);
  CoolEffect::LastClearCount = count;
  PlayCore* core = BlockManager::Instance().Core();
  const int streak = core ? core->Streak : 0;
  ProcessClearEvents(count, streak, ComboHandler::GetStarCount(streak, count));
  BoardEffectHandler::PlayClearEffect(count, streak);
}

void BlockBoardBase::ProcessClearEvents(int clear, int streak, int star) {
  BoardContext& ctx = BoardContext::Get();
  if (ctx.currentMode != EGameMode::Tutorial && !ctx.playingTutorial)
    AnalyticsCore::CrushRow(clear, streak, StarMode() == EGameMode::None ? 0 : star);
  if (StarMode() == EGameMode::None || ctx.currentMode != StarMode() || ctx.playingTutorial) return;
  // Counted at once; the display catches up when the shower of stars has landed.
  if (ctx.rotateWallet) ctx.rotateWallet->AddStar(star, false);
  BoardActionTemp::ActionClearEvent(ClearEvent{star, clear, streak});
}

void BlockBoardBase::UpdateTutorialState(bool tutorial) {
  if (_infoObj) _infoObj->SetActive(!tutorial);
  if (_score) tutorial ? _score->StartTutorial() : _score->StopTutorial();
}

void BlockBoardBase::UpdateNoHolderLayout() {
  if (!_zoneList[0] || _zoneCount < 3 || !_holder) return;
  // The three dealt slots stand evenly apart, the holder at their side; a board without a holder
  // spreads them over its place.
  bool noHolder = !BoardContext::Get().HasHolder();
  float c = noHolder ? WithOutHolderBlockOffset : WithHolderBlockOffset;
  glm::vec2 first = _zoneList[0]->Position();
  _zoneList[1]->SetPosition({first.x + c, first.y});
  _zoneList[2]->SetPosition({first.x + 2 * c, first.y});
  _holder->GetNode()->SetActive(!noHolder);
}

void BlockBoardBase::StartDragToHolderTutorial(bool useHint) {
  // Only the holder can take the last piece: the holder lights up to say so.
  if (useHint && _holder) _holder->SetHintActive(true);
}

void BlockBoardBase::StopDragToHolderTutorial() {
  if (_holder) _holder->SetHintActive(false);
}

void BlockBoardBase::ShowCannotPutTips(bool on) {
  if (_cannotPutGo) _cannotPutGo->SetActive(on);
}

void BlockBoardBase::PlayScoreEffect(int points) {
  if (CoolEffect* fx = _coolEffect.Get()) fx->PlayScoreEffect(points);
}

scene::Node* BlockBoardBase::GetZoneOrHolder(int index) const {
  if (index == HOLDER_INDEX && _holder) return _holder->HolderRect();
  return index >= 0 && index < _zoneCount ? _zoneList[index].Get() : nullptr;
}

scene::Node* BlockBoardBase::GetExportUIView(ExportUI ui, const std::any& argument) const {
  switch (ui) {
    // Widgets a screen's layout may have, by their place in it.
    case ExportUI::PLAYPAGE_ROTATE_IMG_ROOT: return Find("RotateImgRoot");
    case ExportUI::PLAYPAGE_PUZZLE_ICON: return Find("Top/PuzzleIcon");
    case ExportUI::PLAYPAGE_HOLDER_ROOT: return _holder ? _holder->HolderRoot() : nullptr;
    case ExportUI::PLAYPAGE_SCORE_PROCESS_HANDLER: return _score ? _score->StarTarget() : nullptr;
    case ExportUI::BlockBoard_Slot: {
      const int* index = std::any_cast<int>(&argument);
      return GetZoneOrHolder(index ? *index : 0);
    }
    case ExportUI::PLAYPAGE_ROTATE_STATE_BTN:
    case ExportUI::PLAYPAGE_ROTATE_LOCK:
    case ExportUI::PLAYPAGE_ROTATE_BTN: {
      scene::Node* n = Find("Rotate");
      BlockBoardRotateUi* rotate = n ? n->Get<BlockBoardRotateUi>() : nullptr;
      if (!rotate) return nullptr;
      if (ui == ExportUI::PLAYPAGE_ROTATE_STATE_BTN) return rotate->StateButton();
      return ui == ExportUI::PLAYPAGE_ROTATE_LOCK ? rotate->LockView() : rotate->ButtonView();
    }
    case ExportUI::BlockBoard_SlotRotateImage: {
      scene::Node* n = Find("RotateMarks");
      BoardRotateMarks* marks = n ? n->Get<BoardRotateMarks>() : nullptr;
      const int* index = std::any_cast<int>(&argument);
      return marks ? marks->Mark(index ? *index : 0) : nullptr;
    }
    default: return nullptr;
  }
}

// ---- the logic

void BlockBoardLogicBase::OnShow(bool) {
  _isOpened = true;
  if (!_boardUI) _boardUI = scene::Ref<BlockBoardBase>(GetNode()->Get<BlockBoardBase>());
  if (_boardUI) _boardUI->EnterMode();
}

void BlockBoardLogicBase::OnClose() {
  _isOpened = false;
  if (std::string event = CloseEvent(); !event.empty()) EventBus::Call(event);
  if (_boardUI) _boardUI->ExitMode();
}

scene::Node* BlockBoardLogicBase::GetExportUIView(ExportUI ui, const std::any& argument) {
  return _boardUI ? _boardUI->GetExportUIView(ui, argument) : nullptr;
}

}  // namespace tessgrid
