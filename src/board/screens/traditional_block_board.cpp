#include "board/screens/traditional_block_board.h"

#include "board/rules/abstract_block_module.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/board_context.h"
#include "board/rules/play_core.h"
#include "board/screens/board_score_ui.h"
#include "board/screens/fast_mode.h"
#include "board/screens/holder_ui.h"
#include "board/view/board_action_temp.h"
#include "board/view/board_panel.h"
#include "board/view/draggable.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "core/widgets/view_pool.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"

namespace tessgrid {

namespace {
template <class T>
scene::Ref<T> FindComponent(scene::Node& root, const char* path) {
  scene::Node* n = root.Find(path);
  return scene::Ref<T>(n ? n->Get<T>() : nullptr);
}
}  // namespace

// ---- the view

void TraditionalBlockBoard::OnCreated() {
  scene::Node& root = *GetNode();
  _boardPanel = FindComponent<BoardPanel>(root, "Board");
  _holder = FindComponent<HolderUI>(root, "Slots/Holder");
  _score = FindComponent<BoardScoreUI>(root, "Top");
  static constexpr const char* ZONES[SLOT_ZONES] = {"Slots/Zone1", "Slots/Zone2", "Slots/Zone3"};
  for (int i = 0; i < SLOT_ZONES; ++i) _zoneList[i] = scene::Ref<scene::Node>(root.Find(ZONES[i]));
  _dragContainer = scene::Ref<scene::Node>(root.Find("Slots"));
  _cannotPutGo = scene::Ref<scene::Node>(root.Find("CannotPut"));
  _infoObj = scene::Ref<scene::Node>(root.Find("Top/Best"));
  _fastOn = scene::Ref<UIButton>(FindComponent<UIButton>(root, "FastMode/FastOn"));
  _fastOff = scene::Ref<UIButton>(FindComponent<UIButton>(root, "FastMode/FastOff"));
  for (auto& button : {_fastOn, _fastOff})
    if (button) _fastClicks.push_back(button->OnClickAsObservable().connect([this] { OnFastModeBtnClicked(); }));
  _pops = scene::Ref<scene::Node>(root.Find("Pops"));
  _scorePop = scene::Ref<scene::Node>(root.Find("Pops/ScorePop"));
  _praise = scene::Ref<scene::Node>(root.Find("Pops/Praise"));
  if (!_boardPanel || !_holder || !_score || !_zoneList[0] || !_zoneList[1] || !_zoneList[2])
    log::Error("classic board: the layout lacks the board, the holder, the score panel or a slot zone");
  if (scene::Node* pool = root.Find("Pool")) DragManager::Instance().SetPoolRoot(pool);
  if (_score) _score->Init();
  if (_cannotPutGo) _cannotPutGo->SetActive(false);
  isRotateCanClick = true;
}

void TraditionalBlockBoard::OnDestroyed() {
  RemoveEvents();
  for (auto& c : _fastClicks) c.disconnect();
}

void TraditionalBlockBoard::EnterMode() {
  if (!_boardPanel || !_holder || !_score) return;
  _entered = true;
  BoardActionTemp::ActionShowChessMask(false);
  AddEvents();
  _holder->Apply();
  _score->Apply();
  _boardPanel->Apply(true);
  UIManager* ui = UIManager::Instance();
  _aboveUiCount = ui && ui->IsUiOpened(UIType::HomePage) ? 1 : 0;
  _score->RefreshScore(true);
  FillZone(BlockSlotDataManager::Instance().Slots());
  FillHolder(BlockSlotDataManager::Instance().Holder());
  RefreshGameGrid(GameGridDataManager::Instance().Grid());
  UpdateTutorialState(BoardContext::Get().playingTutorial);
  UpdateNoHolderLayout();
  FastMode::SyncRules();
  ShowFastModeButtons();
}

void TraditionalBlockBoard::ExitMode() {
  if (!_entered) return;
  _entered = false;
  RemoveEvents();
  if (_holder) _holder->DisApply();
  if (_boardPanel) _boardPanel->DisApply();
  if (_score) _score->DisApply();
  FillZone({});
  FillHolder(nullptr);
}

void TraditionalBlockBoard::AddEvents() {
  RemoveEvents();
  BlockManager& mgr = BlockManager::Instance();
  auto& c = _connections;
  c.push_back(mgr.OnNewGameEnd.connect([this] { OnNewGameEnd(); }));
  c.push_back(mgr.OnScoreActionEnd.connect([this] { OnScoreActionEnd(); }));
  c.push_back(mgr.OnPutHolder.connect([this](BlockSlot*) { StopDragToHolderTutorial(); }));
  c.push_back(mgr.OnScoreAdded.connect([this](int points) { PlayScoreEffect(points); }));
  EventBus::Register(this, GameEventDef::UI_OPEN, [this](const std::any& p) {
    if (const UIType* t = PayloadAs<UIType>(p); t && *t != UIType::TraditionalBlockBoard && *t != UIType::Puzzle_Guide)
      ++_aboveUiCount;
  });
  EventBus::Register(this, GameEventDef::UI_CLOSE, [this](const std::any& p) {
    if (const UIType* t = PayloadAs<UIType>(p); t && *t != UIType::TraditionalBlockBoard && *t != UIType::Puzzle_Guide)
      --_aboveUiCount;
  });
  EventBus::Register(this, GameEventDef::GameOver, [this](const std::any& p) {
    const bool* fromRevival = PayloadAs<bool>(p);
    GameFailed(fromRevival && *fromRevival);
  });
  if (PlayCore* core = mgr.Core()) {
    c.push_back(core->GameGridAction.connect([this](GameGrid& grid) { RefreshGameGrid(grid); }));
    c.push_back(core->ScoreAction.connect([this](int score) { UpdateFastMode(score); }));
  }
  c.push_back(
      AbstractBlockModule::ActionFillZone().connect([this](const std::vector<BlockSlot*>& slots) { FillZone(slots); }));
  c.push_back(AbstractBlockModule::ActionPlayClearEffect().connect(
      [this](int count, const LineFlags& x, const LineFlags& y, const LineFlags& cubes) {
        PlayClearEffect(count, x, y, cubes);
      }));
  c.push_back(AbstractBlockModule::ActionRefreshScore().connect([this](bool isInit) {
    if (_score) _score->RefreshScore(isInit);
  }));
  c.push_back(AbstractBlockModule::ActionProcessHolderState().connect([this](bool) {
    if (_holder) _holder->ProcessHolderState();
  }));
  c.push_back(AbstractBlockModule::ActionRefreshHolderTitle().connect([this] {
    if (_holder) _holder->RefreshTitle();
  }));
  c.push_back(AbstractBlockModule::ActionStartDragToHolderTutorial().connect(
      [this](bool useHint) { StartDragToHolderTutorial(useHint); }));
  c.push_back(AbstractBlockModule::ActionFillHolder().connect([this](BlockSlot* slot) { FillHolder(slot); }));
  c.push_back(AbstractBlockModule::ActionDragToHolder().connect([this](Draggable* view) { DragToHolder(view); }));
  c.push_back(AbstractBlockModule::ActionDragToBoard().connect([this](Draggable* view) { DragToBoard(view); }));
  c.push_back(BlockSlotHandler::Instance().OnBlockRotated.connect([this](BlockSlot* slot) { BlockRotateDrag(slot); }));
  c.push_back(BlockSlotHandler::Instance().OnBlockReset.connect([this](BlockSlot* slot) { BlockRotateDrag(slot); }));
  c.push_back(FastMode::ActionChangeFastModeToggleState.connect([this](int score) { UpdateFastMode(score); }));
  c.push_back(BoardActionTemp::ActionTutorialState.connect([this](bool on) { UpdateTutorialState(on); }));
  c.push_back(BoardActionTemp::ActionShowCanPutHolder.connect([this](bool on) {
    if (_holder) _holder->ShowCanPutHolder(on);
  }));
  c.push_back(BoardActionTemp::ActionShowCannotPutTips.connect([this](bool on) { ShowCannotPutTips(on); }));
}

void TraditionalBlockBoard::RemoveEvents() {
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
  EventBus::Unregister(this);
}

void TraditionalBlockBoard::ReturnView(Draggable* view) {
  if (!view) return;
  view->Clear();
  DragManager::Instance().ReturnBlock(view);
}

void TraditionalBlockBoard::FillZone(const std::vector<BlockSlot*>& slots) {
  for (Draggable* d : _slotDraggables) ReturnView(d);
  _slotDraggables.assign(std::min<std::size_t>(slots.size(), SLOT_ZONES), nullptr);
  float delay = 0;
  for (std::size_t i = 0; i < _slotDraggables.size(); ++i) {
    BlockSlot* slot = slots[i];
    if (!slot || slot->IsEmpty()) continue;
    Draggable* view = DragManager::Instance().GetBlock(slot->BlockId(), _zoneList[i].Get());
    if (!view) break;
    view->Init(_dragContainer.Get(), _zoneList[i].Get(), _holder->HolderRect(), _boardPanel->GetNode(), slot);
    view->PlayBornAnim(delay);
    _slotDraggables[i] = view;
    delay += BORN_STEP;
  }
}

void TraditionalBlockBoard::FillHolder(BlockSlot* slot) {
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

Draggable* TraditionalBlockBoard::ViewOfEmptiedSlot() const {
  // A move made without a finger (the self-play bot) names no view: it is the one whose slot
  // the move has just emptied.
  for (Draggable* d : _slotDraggables)
    if (d && d->Slot() && d->Slot()->IsEmpty()) return d;
  if (_holderDraggable && _holderDraggable->Slot() && _holderDraggable->Slot()->IsEmpty()) return _holderDraggable;
  return nullptr;
}

void TraditionalBlockBoard::DragToBoard(Draggable* view) {
  if (!view) view = ViewOfEmptiedSlot();
  if (!view) return;
  for (auto& d : _slotDraggables)
    if (d == view) {
      d = nullptr;
      break;
    }
  if (view == _holderDraggable) _holderDraggable = nullptr;
  ReturnView(view);
}

void TraditionalBlockBoard::DragToHolder(Draggable* view) {
  if (!view) view = ViewOfEmptiedSlot();
  if (!view) return;
  for (auto& d : _slotDraggables)
    if (d == view) {
      d = nullptr;
      break;
    }
  _holderDraggable = view;
  view->SetSlot(BlockSlotDataManager::Instance().Holder());
  view->SetParent(_holder->HolderRect());
  _holder->ProcessHolderState();
}

void TraditionalBlockBoard::BlockRotateDrag(BlockSlot* slot) {
  if (!slot || !_holder) return;
  // The turned piece is another piece id: its view replaces the old one where it rests.
  bool inHolder = slot == BlockSlotDataManager::Instance().Holder();
  Draggable** entry = nullptr;
  scene::Node* zone = nullptr;
  if (inHolder) {
    entry = &_holderDraggable;
    zone = _holder->HolderRect();
  } else if (slot->SlotIndex >= 0 && static_cast<std::size_t>(slot->SlotIndex) < _slotDraggables.size()) {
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
    view->Init(_dragContainer.Get(), zone, _holder->HolderRect(), _boardPanel->GetNode(), slot);
    *entry = view;
  }
}

std::array<Draggable*, 4> TraditionalBlockBoard::AllDraggables() const {
  std::array<Draggable*, 4> all{};
  for (std::size_t i = 0; i < _slotDraggables.size() && i < SLOT_ZONES; ++i) all[i] = _slotDraggables[i];
  all[3] = _holderDraggable;
  return all;
}

void TraditionalBlockBoard::RefreshGameGrid(const GameGrid& grid) {
  StopDragToHolderTutorial();
  if (_boardPanel) _boardPanel->RefreshBoardPanel(grid);
}

void TraditionalBlockBoard::StartDragToHolderTutorial(bool useHint) {
  // Only the holder can take the last piece: the holder lights up to say so.
  if (useHint && _holder) _holder->SetHintActive(true);
}

void TraditionalBlockBoard::StopDragToHolderTutorial() {
  if (_holder) _holder->SetHintActive(false);
}

void TraditionalBlockBoard::PlayClearEffect(int count, const LineFlags& rows, const LineFlags& columns,
                                            const LineFlags& boxes) {
  if (!_boardPanel) return;
  _boardPanel->ClearStarEffectCache();
  _boardPanel->PlayClearEffect(count, rows, columns, boxes);
  PlayPraise(count);
  AudioPlayer::PlayAudio(count >= 3   ? GameAudioType::CleanExcellent
                         : count == 2 ? GameAudioType::CleanCool
                                      : GameAudioType::CleanCommon);
}

void TraditionalBlockBoard::PlayScoreEffect(int points) {
  if (points <= 0 || !_pops || !_scorePop) return;
  scene::Node* pop = ViewPool::Instance().Spawn(*_scorePop, _pops.Get());
  if (!pop) return;
  pop->SetPosition(_pops->ScreenToLocal(BoardPanel::ClearScorePos));
  if (auto* text = pop->Get<widgets::Text>()) text->SetText(fmt::format("+{}", points));
}

void TraditionalBlockBoard::PlayPraise(int groups) {
  if (groups < MIN_PRAISE_GROUPS) return;
  PlayWord(fmt::format("ui_praise_{}", std::min(groups, MAX_PRAISE_GROUPS)));
}

void TraditionalBlockBoard::PlayWord(const std::string& term) {
  if (!_pops || !_praise) return;
  if (scene::Node* praise = ViewPool::Instance().Spawn(*_praise, _pops.Get()))
    if (scene::Node* text = praise->Find("Word")) SetTerm(text, term);
}

void TraditionalBlockBoard::OnNewGameEnd() {
  StopDragToHolderTutorial();
  if (_boardPanel) _boardPanel->HideNoMovesGrayAnim();
  if (!FastMode::IsFastModeBtnUnlocked() && FastMode::ShouldUnlockFastModeBtn() && ClassicMode())
    FastMode::UnlockFastModeBtn();
  UpdateFastMode(BlockManager::Instance().CurScore);
  isRotateCanClick = true;
}

void TraditionalBlockBoard::OnScoreActionEnd() {
  BlockManager& mgr = BlockManager::Instance();
  if (mgr.CreateBestRecord() && !mgr.AlreadyPlayBestEffect()) {
    mgr.SetAlreadyPlayBestEffect(true);
    AudioPlayer::PlayAudio(GameAudioType::NewRecord);
    PlayWord("ui_board_new_best");
  }
  if (_score) _score->RefreshScore(false);
  StopDragToHolderTutorial();
}

void TraditionalBlockBoard::GameFailed(bool fromRevival) {
  AudioPlayer::PlayAudio(GameAudioType::Ending);
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::Result, std::any(fromRevival));
  isRotateCanClick = false;
  if (_boardPanel) _boardPanel->PlayNoMovesGrayAnim();
}

void TraditionalBlockBoard::UpdateTutorialState(bool tutorial) {
  if (_infoObj) _infoObj->SetActive(!tutorial);
  if (_score) tutorial ? _score->StartTutorial() : _score->StopTutorial();
}

void TraditionalBlockBoard::UpdateNoHolderLayout() {
  if (BlockManager::Instance().Active() && BoardContext::Get().currentMode == EGameMode::Tutorial) return;
  if (!_zoneList[0] || !_zoneList[1] || !_zoneList[2]) return;
  // The three dealt slots stand evenly apart, the holder at their side.
  glm::vec2 first = _zoneList[0]->Position();
  _zoneList[1]->SetPosition({first.x + WithHolderBlockOffset, first.y});
  _zoneList[2]->SetPosition({first.x + 2 * WithHolderBlockOffset, first.y});
  if (_holder) _holder->GetNode()->SetActive(true);
}

bool TraditionalBlockBoard::ClassicMode() const {
  return BoardContext::Get().currentMode == EGameMode::Tradition && !BoardContext::Get().playingDc;
}

void TraditionalBlockBoard::UpdateFastMode(int score) {
  FastMode::UpdateFastModeState(score);
  FastMode::SyncRules();
  ShowFastModeButtons();
}

void TraditionalBlockBoard::ShowFastModeButtons() {
  bool shown = _entered && FastMode::IsFastModeBtnUnlocked() && ClassicMode();
  bool on = FastMode::IsFastModeOn();
  if (_fastOn) _fastOn->GetNode()->SetActive(shown && on);
  if (_fastOff) _fastOff->GetNode()->SetActive(shown && !on);
}

void TraditionalBlockBoard::OnFastModeBtnClicked() {
  if (!DragManager::Instance().CanClickMenu()) return;
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::FastModePopup);
}

void TraditionalBlockBoard::ShowCannotPutTips(bool on) {
  if (_cannotPutGo) _cannotPutGo->SetActive(on);
}

scene::Node* TraditionalBlockBoard::GetExportUIView(ExportUI ui, const std::any& argument) const {
  switch (ui) {
    case ExportUI::PLAYPAGE_HOLDER_ROOT: return _holder ? _holder->HolderRoot() : nullptr;
    case ExportUI::BlockBoard_Slot: {
      const int* index = std::any_cast<int>(&argument);
      int i = index ? *index : 0;
      if (i == 3) return _holder ? _holder->HolderRect() : nullptr;
      return i >= 0 && i < SLOT_ZONES ? _zoneList[i].Get() : nullptr;
    }
    default: return nullptr;
  }
}

// ---- the logic

void TraditionalBlockBoardLogic::OnShow(bool) {
  _isOpened = true;
  if (!_boardUI) _boardUI = scene::Ref<TraditionalBlockBoard>(GetNode()->Get<TraditionalBlockBoard>());
  if (_boardUI) _boardUI->EnterMode();
}

void TraditionalBlockBoardLogic::OnClose() {
  _isOpened = false;
  EventBus::Call(GameEventDef::CloseTraditionalBoard);
  if (_boardUI) _boardUI->ExitMode();
}

bool TraditionalBlockBoardLogic::OnBackClicked() {
  if (!_isOpened) return true;
  // Pieces let go of a press or carry before anything else opens.
  DragManager::Instance().CancelAll();
  if (BoardContext::Get().currentMode == EGameMode::Tradition)
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::HomePage, {}, true);
  return true;
}

scene::Node* TraditionalBlockBoardLogic::GetExportUIView(ExportUI ui, const std::any& argument) {
  return _boardUI ? _boardUI->GetExportUIView(ui, argument) : nullptr;
}

}  // namespace tessgrid
