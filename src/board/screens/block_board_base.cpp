/*
 * Keeps a board screen in step with the running game: signals from the rule modules become piece
 * views, clear effects, hints and top bar changes. The logic class at the end drives it, calling
 * EnterMode on show, which connects the signals and then draws the current state once, and
 * ExitMode on close, which undoes both. Piece views are borrowed from DragManager's pool, and
 * _slotDraggables and _holderDraggable record which view stands where. The hints share one finger,
 * so a flag for each notes whether it was the one to show it.
 */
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
#include "board/screens/inspire_bar_logic.h"
#include "board/view/board_action_temp.h"
#include "board/view/board_game_services.h"
#include "board/view/board_panel.h"
#include "board/view/draggable.h"
#include "core/audio/audio_system.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/base_ui.h"
#include "core/ui/ui_manager.h"
#include "core/util/prefs_tool.h"
#include "core/widgets/canvas_sorting_raiser.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "core/widgets/view_pool.h"
#include "data/save/game_data.h"
#include "engine/i18n/localization.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "progression/no_rotate/no_rotate_reward.h"
#include "progression/rewards/base_anim_manager.h"
#include "progression/rotate_manager.h"
#include "services/ads/game_ad_manager.h"
#include "tutorial/tutorial_ui.h"

namespace tessgrid {

namespace {
// Screens that open over a board without hiding it.
bool CountsAsAbove(UIType t) {
  return t != UIType::TraditionalBlockBoard && t != UIType::Puzzle_Guide;
}

// The hand's strokes, in the zone's own units: up to the board, and across to the holder.
constexpr glm::vec2 FINGER_START{10, 10};
constexpr glm::vec2 FINGER_TO_BOARD{340, 700};
constexpr float FINGER_TO_BOARD_SPEED = 450;
constexpr float FINGER_TO_HOLDER_SPEED = 300;
// The first gift's hint lifts the piece and its rotate mark over the gift's shade.
constexpr int FIRST_GIFT_PIECE_RAISE = 11;
// One layer more than the piece's 11, so the piece does not cover its own rotate mark.
constexpr int FIRST_GIFT_MARK_RAISE = 12;
constexpr int FIRST_GIFT_HOLDER_RAISE = 9;

// An older raiser on the node is removed first, so raising twice by 11 leaves one raiser of 11 and
// not two. The returned reference is what Unraise needs later; it is empty when there is no node.
scene::Ref<CanvasSortingRaiser> Raise(scene::Node* node, int layers) {
  if (!node) return {};
  if (auto* old = node->Get<CanvasSortingRaiser>()) node->RemoveComponent(old);
  auto raiser = std::make_unique<CanvasSortingRaiser>();
  raiser->raiseSortings = layers;
  auto* added = static_cast<CanvasSortingRaiser*>(node->AddComponent(std::move(raiser)));
  return scene::Ref<CanvasSortingRaiser>(added);
}

// Where `target` stands, in the units of `zone`.
glm::vec2 FingerLocal(const scene::Node& zone, const scene::Node& target) {
  return zone.WorldToLocal(target.WorldPosition());
}

// Does nothing when the reference is empty or its component is already gone. The reset makes a
// second call harmless.
void Unraise(scene::Ref<CanvasSortingRaiser>& raiser) {
  if (CanvasSortingRaiser* r = raiser.Get()) r->GetNode()->RemoveComponent(r);
  raiser.Reset();
}
}  // namespace

scene::Node* BlockBoardBase::Find(const char* path) const {
  return GetNode()->Find(path);
}

// Looks up the widgets by their path in the layout and sets the starting visibility. A screen may
// lack many of them, so the references can be empty and are tested where they are used.
void BlockBoardBase::OnCreated() {
  scene::Node& root = *GetNode();
  boardPanel = FindRef<BoardPanel>(root, "Board");
  _holder = FindRef<HolderUI>(root, "Slots/Holder");
  boardScoreUi = FindRef<BoardScoreUI>(root, "Top");
  // Zones are found by name; a screen deals into as many as its layout has.
  static constexpr const char* ZONES[MAX_ZONES] = {"Slots/Zone1", "Slots/Zone2", "Slots/Zone3", "Slots/Zone4"};
  _zoneCount = 0;
  for (int i = 0; i < MAX_ZONES; ++i) {
    zoneList[i] = scene::Ref<scene::Node>(root.Find(ZONES[i]));
    // The count is the highest zone found plus one, not the number found: with Zone1, Zone2 and
    // Zone4 it is 4 and zoneList[2] stays empty. A slot's index thus keeps matching its zone's
    // index.
    if (zoneList[i]) _zoneCount = i + 1;
  }
  dragContainer = scene::Ref<scene::Node>(root.Find("Slots"));
  cannotPutGo = scene::Ref<scene::Node>(root.Find("CannotPut"));
  infoObj = scene::Ref<scene::Node>(root.Find("Top/Best"));
  _chessMask = scene::Ref<scene::Node>(root.Find("ChessMask"));
  if (_chessMask) _chessMask->SetActive(false);
  FindTopBar();
  ProcessRTL();
  // This is logged and the screen lives on; EnterMode then declines to start if it is the board
  // that is missing.
  if (!boardPanel || !dragContainer || _zoneCount == 0)
    log::Error("board screen {}: the layout lacks the board or the slot zones", root.Path());
  if (scene::Node* pool = root.Find("Pool")) DragManager::Instance().SetPoolRoot(pool);
  // Some score widgets are initialised by the screen; their traits say which.
  if (boardScoreUi && boardScoreUi->Traits().initByScreen) boardScoreUi->Init();
  if (cannotPutGo) cannotPutGo->SetActive(false);
  rotateView = FindNodeRef(root, "NoRotateReward");
  noRotateRewardCoin = FindNodeRef(root, "NoRotateReward/Coin");
  if (noRotateRewardCoin) noRotateRewardCoin->SetActive(false);
  if (rotateView) rotateView->SetActive(false);
}

void BlockBoardBase::OnStart() {
  // Every board screen, as it starts, shows or hides the bottom banner by the ad rules.
  if (GameAdManager* ads = GameAdManager::Instance()) ads->CheckBannerAd();
  if (!HostsProgressWidgets()) return;
  // The grant's steps, in the order they play: the card pops and fades, one item flies from it
  // to the rotate button, and the button's count shows "+n" before the new count.
  scene::Node& root = *GetNode();
  // A step whose component is not on this screen is null and is left out of the sequence below.
  BaseAnimation* steps[] = {root.Get<ScaleInAndFadeOutAnim>(), root.Get<FlySingleCoinAnim>(),
                            root.Get<AddRotateTextAnim>()};
  _noRotateRewardAnimManager = std::make_shared<NoRotateRewardAnimManager>();
  for (BaseAnimation* step : steps)
    if (step) _noRotateRewardAnimManager->AppendAnimToSequence(step);
  // The callback holds its own reference to the card and not this screen, so a sequence that ends
  // after the node is gone finds null and does nothing.
  _noRotateRewardAnimManager->SetSequenceCompleteCallback([view = rotateView] {
    if (scene::Node* n = view.Get()) n->SetActive(false);
  });
}

// The offer is placed relative to the rotate button, so a screen without that button makes no
// offer.
void BlockBoardBase::ShowNoRotateRewardPopup() {
  scene::Node* button = GetExportUIView(ExportUI::PLAYPAGE_ROTATE_BTN, {});
  if (!button) return;
  OfferNoRotateReward(button->WorldPosition() + showNoRotateRewardPopupOffset);
}

// The card is hidden from OnCreated on and has to be shown before the steps play; the sequence's
// end callback hides it again.
void BlockBoardBase::PlayNoRotateRewardAnim() {
  if (!_noRotateRewardAnimManager) return;
  if (rotateView) rotateView->SetActive(true);
  _noRotateRewardAnimManager->PlayAnimSequence();
}

// A screen can be destroyed without having left its mode. The signals and the event bus hold
// handlers that capture this object, so they are dropped here too.
void BlockBoardBase::OnDestroyed() {
  RemoveEvents();
  StopDragToBoardTutorial();
  for (auto& c : _topBarClicks) c.disconnect();
  _topBarClicks.clear();
}

void BlockBoardBase::EnterMode() {
  // Pieces are placed relative to the board node further on, so without a board nothing is
  // connected or drawn, and _entered stays false, which makes ExitMode do nothing.
  if (!boardPanel) return;
  _entered = true;
  // Pieces of this screen go back to its own pool while it plays.
  if (scene::Node* pool = Find("Pool")) DragManager::Instance().SetPoolRoot(pool);
  ShowChessMask(false);
  SetRankBubbleState(false);
  if (Spliter) Spliter->SetActive(false);
  if (Process) Process->SetActive(true);
  ShowRankOrCalendar(BoardContext::Get().playingDc);
  // The Puzzle button has no place on a board.
  if (PuzzleBtn) PuzzleBtn->GetNode()->SetActive(false);
  // The bubble's earlier showing is remembered in the preferences, so 1 there keeps
  // StartShowRankBubble from opening it again.
  _rankBubbleShowed = PrefsTool::GetKey(HasRankBoardBubbleOpend, 0) == 1;
  // Connected before the first drawing, so a change signalled during the steps below is not
  // missed.
  AddEvents();
  if (_holder) _holder->Apply();
  if (boardScoreUi) boardScoreUi->Apply();
  scoreProcessHandle = scene::Ref<scene::Node>(boardScoreUi ? boardScoreUi->StarTarget() : nullptr);
  boardPanel->Apply(true);
  if (boardScoreUi) boardScoreUi->RefreshScore(boardScoreUi->Traits().entryJumps);
  // The game may have been set up before this screen was listening, so the slots, the holder and
  // the grid are read from their managers and drawn once by hand.
  FillZone(BlockSlotDataManager::Instance().Slots());
  FillHolder(BlockSlotDataManager::Instance().Holder());
  RefreshGameGrid(GameGridDataManager::Instance().Grid());
  UpdateTutorialState(BoardContext::Get().playingTutorial);
  UpdateNoHolderLayout();
  OnEnterMode();
  // Sent last, so listeners meet a board that is already connected and drawn.
  if (HostsProgressWidgets()) OnBoardEntered.emit(*this);
}

// The mirror of EnterMode. The _entered test makes a second call, or a call for a screen that did
// not start, do nothing. Listeners hear OnBoardExited first, while the piece views and connections
// still exist.
void BlockBoardBase::ExitMode() {
  if (!_entered) return;
  if (HostsProgressWidgets()) OnBoardExited.emit(*this);
  OnExitMode();
  // A hint left behind would hold the rotate buttons on the next board and point at nothing.
  if (IBoardGameServices* game = IBoardGameServices::Get()) game->CancelFirstRotateTutorial();
  StopDragToBoardTutorial();
  HideFirstGiftTutorial();
  HideFirstGiftHolderTutorial();
  SetRankBubbleState(false);
  _entered = false;
  RemoveEvents();
  if (_holder) _holder->DisApply();
  if (boardPanel) boardPanel->DisApply();
  if (boardScoreUi) boardScoreUi->DisApply();
  // An empty list and a null slot hand the remaining piece views back to the pool, so none stays
  // behind on the closed screen.
  FillZone({});
  FillHolder(nullptr);
}

// Old connections go first, since connecting twice would run each handler twice. Hooks() gives a
// set of bits, and a screen hears the optional signals whose bit is set; the ones connected
// without a test are common to all board screens.
void BlockBoardBase::AddEvents() {
  RemoveEvents();
  const unsigned hooks = Hooks();
  BlockManager& mgr = BlockManager::Instance();
  Connect(mgr.OnNewGameEnd.connect([this] { OnNewGameEnd(); }));
  Connect(mgr.OnScoreActionEnd.connect([this] { OnScoreActionEnd(); }));
  Connect(AbstractBlockModule::ActionPlayScoreEffect().connect([this](int points) { PlayScoreEffect(points); }));
  // This signal belongs to the play core that exists now. A core made later is not heard until
  // AddEvents runs again.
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
  Connect(AbstractBlockModule::ActionProcessHolderState().connect([this](bool) { ProcessHolderState(); }));
  Connect(AbstractBlockModule::ActionRefreshHolderTitle().connect([this] { RefreshHolderTitle(); }));
  Connect(AbstractBlockModule::ActionStartDragToHolderTutorial().connect(
      [this](bool useHint) { StartDragToHolderTutorial(useHint); }));
  Connect(BoardActionTemp::ActionPlayHitStarAnim.connect([this] {
    if (boardScoreUi) boardScoreUi->PlayHitStarAnim();
  }));
  if (hooks & HookRefreshScore)
    Connect(AbstractBlockModule::ActionRefreshScore().connect([this](bool isInit) {
      if (boardScoreUi) boardScoreUi->RefreshScore(isInit);
    }));
  if (hooks & HookPutHolder) Connect(mgr.OnPutHolder.connect([this](BlockSlot*) { StopDragToHolderTutorial(); }));
  // Turning a piece and turning it back both change the piece id in the slot, so one handler
  // serves both.
  if (hooks & HookRotate) {
    Connect(BlockSlotHandler::Instance().OnBlockRotated.connect([this](BlockSlot* slot) { BlockRotateDrag(slot); }));
    Connect(BlockSlotHandler::Instance().OnBlockReset.connect([this](BlockSlot* slot) { BlockRotateDrag(slot); }));
  }
  if (hooks & HookTutorialState) {
    Connect(BoardActionTemp::ActionTutorialState.connect([this](bool on) { UpdateTutorialState(on); }));
    Connect(BoardActionTemp::ActionShowChessMask.connect([this](bool on) { ShowChessMask(on); }));
  }
  if (hooks & HookFirstGift) {
    Connect(BoardActionTemp::ActionShowFirstGiftTutorial.connect([this] { ShowFirstGiftTutorial(); }));
    Connect(BoardActionTemp::ActionHideFirstGiftTutorial.connect([this] { HideFirstGiftTutorial(); }));
    Connect(BoardActionTemp::ActionShowFirstGiftHolderTutorial.connect([this] { ShowFirstGiftHolderTutorial(); }));
    Connect(BoardActionTemp::ActionHideFirstGiftHolderTutorial.connect([this] { HideFirstGiftHolderTutorial(); }));
  }
  if (hooks & HookPlacementTips) {
    Connect(BoardActionTemp::ActionShowCanPutHolder.connect([this](bool on) {
      if (_holder) _holder->ShowCanPutHolder(on);
    }));
    Connect(BoardActionTemp::ActionShowCannotPutTips.connect([this](bool on) { ShowCannotPutTips(on); }));
  }
  if (hooks & HookScreenCount) {
    // Bus handlers are registered under this object, and a single Unregister(this) drops them all.
    // A payload of another type is ignored.
    EventBus::Register(this, GameEventDef::UI_OPEN, [this](const std::any& p) {
      if (const UIType* t = PayloadAs<UIType>(p)) OnUIShow(*t);
    });
    EventBus::Register(this, GameEventDef::UI_CLOSE, [this](const std::any& p) {
      if (const UIType* t = PayloadAs<UIType>(p)) OnUIHide(*t);
    });
  }
  if (hooks & HookGameOver) {
    EventBus::Register(this, GameEventDef::GameOver, [this](const std::any& p) {
      // A missing payload, or one that is not a bool, counts as a loss that did not come from a
      // revival.
      const bool* fromRevival = PayloadAs<bool>(p);
      GameFailed(fromRevival && *fromRevival);
    });
    // A new player's second chance: the board greys while it is offered and lifts when taken.
    EventBus::Register(this, GameEventDef::NewUserRevivalDialog, [this](const std::any&) { OnGameOver(); });
    EventBus::Register(this, GameEventDef::NewUserRevivalYes, [this](const std::any&) { OnRevival(); });
  }
  if (HostsProgressWidgets()) {
    EventBus::Register(this, GameEventDef::UseUpAllRotate, [this](const std::any&) { ShowNoRotateRewardPopup(); });
    EventBus::Register(this, GameEventDef::ReceiveFromNoRotateReward,
                       [this](const std::any&) { PlayNoRotateRewardAnim(); });
  }
  // Comes last, after the shared handlers are in place. What a mode adds through Connect or under
  // this object on the bus is dropped by RemoveEvents with the rest.
  AddModeEvents();
}

// Signal connections and bus registrations are two separate lists and both have to go, since both
// kinds of handler call into this object.
void BlockBoardBase::RemoveEvents() {
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
  EventBus::Unregister(this);
}

// ---- piece views

void BlockBoardBase::ReturnView(Draggable* view) {
  DragManager::Instance().ReturnBlock(view);
}

// Rebuilds the dealt pieces from the slot data. The list is as long as the shorter of slots and
// zones: 3 slots on 4 zones give 3 entries, and 4 slots on 3 zones give 3 as well. An empty slot
// keeps a null entry, so entry, slot and zone share one index.
void BlockBoardBase::FillZone(const std::vector<BlockSlot*>& slots) {
  for (Draggable* d : _slotDraggables) ReturnView(d);
  _slotDraggables.assign(std::min<std::size_t>(slots.size(), static_cast<std::size_t>(_zoneCount)), nullptr);
  scene::Node* holderRect = _holder ? _holder->HolderRect() : nullptr;
  float delay = 0;
  for (std::size_t i = 0; i < _slotDraggables.size(); ++i) {
    BlockSlot* slot = slots[i];
    if (!slot || slot->IsEmpty()) continue;
    Draggable* view = DragManager::Instance().GetBlock(slot->BlockId(), zoneList[i].Get());
    // When the pool has no view to give, the remaining entries stay null and the rest of the round
    // is not drawn.
    if (!view) break;
    view->Init(dragContainer.Get(), zoneList[i].Get(), holderRect, boardPanel->GetNode(), slot);
    view->PlayBornAnim(delay);
    _slotDraggables[i] = view;
    // The delay grows for shown pieces only: with slots 0 and 2 filled, they appear at 0 and at
    // one BORN_STEP, with no gap for the empty slot between them.
    delay += BORN_STEP;
  }
}

// Replaces the view in the holder. The old one is returned before a new one is asked for, and a
// null or empty slot simply leaves the holder bare.
void BlockBoardBase::FillHolder(BlockSlot* slot) {
  if (!_holder) return;
  if (_holderDraggable) {
    ReturnView(_holderDraggable);
    _holderDraggable = nullptr;
  }
  if (slot && slot->BlockId() > 0) {
    scene::Node* rect = _holder->HolderRect();
    if (Draggable* view = DragManager::Instance().GetBlock(slot->BlockId(), rect)) {
      view->Init(dragContainer.Get(), rect, rect, boardPanel->GetNode(), slot);
      view->PlayBornAnim(0);
      _holderDraggable = view;
    }
  }
  // Runs for an empty holder as well, so its look follows a piece being taken out.
  _holder->ProcessHolderState();
}

// Relies on the slot data being emptied before the move is signalled. Dealt slots are searched
// before the holder, and null comes back when no view's slot is empty.
Draggable* BlockBoardBase::ViewOfEmptiedSlot() const {
  // A move made without a finger (the self-play bot) names no view: it is the one whose slot
  // the move has just emptied.
  for (Draggable* d : _slotDraggables)
    if (d && d->Slot() && d->Slot()->IsEmpty()) return d;
  if (_holderDraggable && _holderDraggable->Slot() && _holderDraggable->Slot()->IsEmpty()) return _holderDraggable;
  return nullptr;
}

// Clears the record of a view without returning it to the pool; that is left to the caller. A view
// given back but still recorded would be returned a second time by the next FillZone or
// FillHolder.
void BlockBoardBase::ForgetView(Draggable* view) {
  for (auto& d : _slotDraggables)
    if (d == view) {
      d = nullptr;
      break;
    }
  if (view == _holderDraggable) _holderDraggable = nullptr;
}

// A piece put on the board is drawn by the grid from then on, so its view is forgotten and goes
// back to the pool.
void BlockBoardBase::DragToBoard(Draggable* view) {
  if (!view) view = ViewOfEmptiedSlot();
  if (!view) return;
  ForgetView(view);
  ReturnView(view);
}

// Unlike a placement on the board, the same view lives on: it leaves its zone's entry, becomes the
// holder's view and is bound to the holder's slot and rectangle. A view already recorded for the
// holder would be overwritten without being returned, so the holder has to be free unless it is
// this same view.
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
  // Points at the record to replace, so the holder and the dealt slots share the code below.
  Draggable** entry = nullptr;
  scene::Node* zone = nullptr;
  if (inHolder && _holder) {
    entry = &_holderDraggable;
    // The slot list is not longer than the number of zones, so an index inside the list is also a
    // valid index for zoneList.
    zone = _holder->HolderRect();
  } else if (!inHolder && slot->SlotIndex >= 0 && static_cast<std::size_t>(slot->SlotIndex) < _slotDraggables.size()) {
    entry = &_slotDraggables[slot->SlotIndex];
    zone = zoneList[slot->SlotIndex].Get();
  }
  if (!entry || !zone) return;
  Draggable* old = *entry;
  *entry = nullptr;
  if (old) {
    // Its slot already holds the new piece: returning it must not turn the slot back.
    old->SetSlot(nullptr);
    ReturnView(old);
  }
  // The record was cleared above, so an emptied slot, or a pool without a view, leaves null and
  // not a pointer to the returned view.
  if (slot->IsEmpty()) return;
  if (Draggable* view = DragManager::Instance().GetBlock(slot->BlockId(), zone)) {
    // No born animation here: the player has just turned the piece, and the new view should appear
    // in its place at once.
    view->Init(dragContainer.Get(), zone, _holder ? _holder->HolderRect() : nullptr, boardPanel->GetNode(), slot);
    *entry = view;
  }
}

// Gives a reference to a member that the next call overwrites, so a caller that needs the list for
// longer has to copy it. Null entries mark empty places.
const std::array<Draggable*, BlockBoardBase::MAX_ZONES>& BlockBoardBase::GetAllDraggables() {
  // Index 3 is the holder on a screen that has one, and the fourth slot on one that has not.
  allDraggables.fill(nullptr);
  // With a holder, only indexes 0 to 2 are taken from the dealt slots, because 3 is overwritten
  // with the holder's view.
  const std::size_t slots = _holder ? HOLDER_INDEX : MAX_ZONES;
  for (std::size_t i = 0; i < _slotDraggables.size() && i < slots; ++i) allDraggables[i] = _slotDraggables[i];
  if (_holder) allDraggables[HOLDER_INDEX] = _holderDraggable;
  return allDraggables;
}

// ---- the shared flow

void BlockBoardBase::RefreshGameGrid(const GameGrid& grid) {
  ShowRankOrCalendar(BoardContext::Get().playingDc);
  StopDragToHolderTutorial();
  if (boardPanel) boardPanel->RefreshBoardPanel(grid);
}

// Clears what the last game may have left on the screen: the lit holder, the hand and the grey
// laid over a lost board.
void BlockBoardBase::OnNewGameEnd() {
  if (_holder) _holder->SetHintActive(false);
  StopDragToHolderTutorial();
  if (boardPanel) boardPanel->HideNoMovesGrayAnim();
}

void BlockBoardBase::OnScoreActionEnd() {
  if (boardScoreUi) boardScoreUi->RefreshScore(false);
  StopDragToHolderTutorial();
}

void BlockBoardBase::GameFailed(bool fromRevival) {
  AudioPlayer::PlayAudio(GameAudioType::Ending);
  // Toast is the answer of a screen that has no result screen; the sound and the greying still
  // play. The flag travels as a bool inside std::any, so the receiver has to read it as a bool.
  if (UIType result = ResultScreen(); result != UIType::Toast)
    if (UIManager* ui = UIManager::Instance()) ui->Show(result, std::any(fromRevival));
  if (boardPanel) boardPanel->PlayNoMovesGrayAnim();
}

void BlockBoardBase::OnGameOver() {
  if (boardPanel) boardPanel->PlayNoMovesGrayAnim();
}

void BlockBoardBase::OnRevival() {
  if (boardPanel) boardPanel->PlayRevivalGrayAnim();
}

// True when this screen is on top of the fullscreen stack. Dialogs outside that stack do not count
// here; AboveUiCount covers them. With an empty stack the answer is false.
bool BlockBoardBase::NoPageAbove() const {
  UIManager* ui = UIManager::Instance();
  if (!ui || ui->FullscreenStack().empty()) return false;
  BaseUI* front = ui->GetShowingUILogic(ui->FullscreenStack().back());
  return front && front->GetNode() == GetNode();
}

// Counts the showing screens other than boards. The node test also leaves out this screen when it
// runs under a type that CountsAsAbove does not name: such a board with two dialogs open gives 2.
int BlockBoardBase::AboveUiCount() const {
  UIManager* ui = UIManager::Instance();
  if (!ui) return 0;
  const std::vector<UIType> showing = ui->ShowingTypes();
  return static_cast<int>(std::count_if(showing.begin(), showing.end(), [this, ui](UIType t) {
    const BaseUI* screen = ui->GetShowingUILogic(t);
    return CountsAsAbove(t) && !(screen && screen->GetNode() == GetNode());
  }));
}

void BlockBoardBase::PlayClearEffect(int count, const LineFlags& rows, const LineFlags& columns,
                                     const LineFlags& boxes) {
  if (!boardPanel) return;
  RotateManager* wallet = RotateManager::Instance();
  // Read before ProcessClearEvents adds the new stars. With 40 stars and a clear worth 3, the
  // offer below is told 43; read afterwards, the sum would be 46.
  const int starsBefore = wallet ? wallet->StarCount() : 0;
  // Emptied before the new effect plays, so the cache holds nothing from the clear before.
  boardPanel->ClearStarEffectCache();
  boardPanel->PlayClearEffect(count, rows, columns, boxes);
  CoolEffect::LastClearCount = count;
  // Without a play core the streak counts as 0, and the effects still play.
  PlayCore* core = BlockManager::Instance().Core();
  const int streak = core ? core->Streak : 0;
  const int stars = ComboHandler::GetStarCount(streak, count);
  ProcessClearEvents(count, streak, stars);
  BoardEffectHandler::PlayClearEffect(count, streak);
  // A strong clear, or one that fills the star meter, may start a rotate offer.
  if (InspireBarLogic* bar = _inspireBar.Get()) bar->OfferAfterClear(starsBefore + stars, count, streak);
}

// The bar gets the drag container and the rotate button's lock view, null without a button, before
// it resumes. The callback lets it refresh the rotate count when its offer pays out.
void BlockBoardBase::ResumeInspireBar() {
  InspireBarLogic* bar = _inspireBar.Get();
  if (!bar) return;
  BlockBoardRotateUi* rotate = _rotateUi.Get();
  bar->Init(DragContainer(), rotate ? rotate->LockView() : nullptr);
  bar->ResumeBar([this] { InspireChangeRotateCount(); });
}

void BlockBoardBase::InspireChangeRotateCount() {
  BlockBoardRotateUi* rotate = _rotateUi.Get();
  IBoardGameServices* game = IBoardGameServices::Get();
  ProtoGameData* d = game ? game->OfferRecord() : nullptr;
  if (!rotate || !d) return;
  // The labels show the items as they are: they may lag behind while another item flies in, so the
  // offer's items are not added to what they show.
  rotate->UpdateRotateItemCount();
  rotate->AddRotateAni(d->InspireCount);
}

// Reports a clear and books its stars. Lessons are left out of both, and the playingTutorial flag
// is needed beside the mode because the first-run tutorial plays on the classic module. A screen
// whose StarMode is None reports 0 stars and books none; any other books them only while its own
// star mode is the current one.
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
  // The lessons keep the top corner for their skip button.
  _tutorialLook = tutorial;
  for (UIButton* b : {menuBtn.Get(), treasureBtn.Get()})
    if (b) b->GetNode()->SetActive(!tutorial);
  // Reads _tutorialLook, so the flag has to be set above before this call.
  ShowRankOrCalendar(BoardContext::Get().playingDc);
  if (infoObj) infoObj->SetActive(!tutorial);
  if (boardScoreUi) tutorial ? boardScoreUi->StartTutorial() : boardScoreUi->StopTutorial();
}

void BlockBoardBase::UpdateNoHolderLayout() {
  // Three zones are needed for the spacing, and a layout with no holder widget keeps its zones
  // where they are.
  if (!zoneList[0] || _zoneCount < 3 || !_holder) return;
  // The three dealt slots stand evenly apart, the holder at their side; a board without a holder
  // spreads them over its place.
  bool noHolder = !BoardContext::Get().HasHolder();
  float c = noHolder ? WithOutHolderBlockOffset : WithHolderBlockOffset;
  // The first zone stays put and the others are measured from it, so repeated calls give the same
  // result. With the first at x 100 and an offset of 200, the next two stand at 300 and 500.
  glm::vec2 first = zoneList[0]->Position();
  zoneList[1]->SetPosition({first.x + c, first.y});
  zoneList[2]->SetPosition({first.x + 2 * c, first.y});
  _holder->GetNode()->SetActive(!noHolder);
}

// Returns the view of the first piece found in the dealt slots, or null when there is none; the
// first gift's hint uses it to know what to raise. The view is returned even when there is no
// holder to point the hand at.
Draggable* BlockBoardBase::StartDragToHolderTutorial(bool useHint) {
  // Only the holder can take the last piece: the holder lights up to say so, and the hand
  // carries the first piece across to it.
  if (useHint && _holder) _holder->SetHintActive(true);
  scene::Node* holderRect = _holder ? _holder->HolderRect() : nullptr;
  for (std::size_t i = 0; i < _slotDraggables.size(); ++i) {
    Draggable* view = _slotDraggables[i];
    scene::Node* zone = zoneList[i].Get();
    if (!view || !zone) continue;
    TutorialUI& tutorial = TutorialUI::Instance();
    // Takes away a finger that another hint may still be showing before this one claims it.
    tutorial.HideFinger();
    if (holderRect) {
      // The finger moves in the units of the piece's zone, so the holder's place is converted into
      // them.
      const glm::vec2 to = FingerLocal(*zone, *holderRect);
      tutorial.ShowFinger(zone, FINGER_START, to, FINGER_TO_HOLDER_SPEED, false);
      showDragToHolderTutorial = true;
    }
    return view;
  }
  return nullptr;
}

// The holder's light goes out in any case, but the finger is hidden only if this hint showed it.
// Otherwise each grid refresh would take the hand away from the drag-to-board hint.
void BlockBoardBase::StopDragToHolderTutorial() {
  if (_holder) _holder->SetHintActive(false);
  if (!showDragToHolderTutorial) return;
  showDragToHolderTutorial = false;
  TutorialUI::Instance().HideFinger();
}

// Does not start while a dealt piece is pressed or moving, since the player is already doing what
// the hint teaches. The hand then starts from the first zone that has a piece.
void BlockBoardBase::StartDragToBoardTutorial() {
  for (int i = 0; i < _zoneCount && i < HOLDER_INDEX; ++i) {
    Draggable* view = static_cast<std::size_t>(i) < _slotDraggables.size() ? _slotDraggables[i] : nullptr;
    if (view && view->dragState() != DragState::None) return;
  }
  for (std::size_t i = 0; i < _slotDraggables.size(); ++i) {
    if (!_slotDraggables[i] || !zoneList[i]) continue;
    TutorialUI::Instance().ShowFinger(zoneList[i].Get(), FINGER_START, FINGER_TO_BOARD, FINGER_TO_BOARD_SPEED, false);
    // A hint started again must not leave two press handlers behind. The signal is shared by all
    // pieces, so a press on any of them ends the hint.
    _dragToBoardPress.disconnect();
    _dragToBoardPress = Draggable::OnDraggableClickDown.connect([this](Draggable* v) { OnDraggableBeginDrag(v); });
    showDragToBoardTutorial = true;
    return;
  }
}

void BlockBoardBase::OnDraggableBeginDrag(Draggable*) {
  StopDragToBoardTutorial();
}

// Called on a press, on leaving the mode and on destruction. The connection is dropped before the
// flag is tested, and the finger is hidden only when this hint showed it.
void BlockBoardBase::StopDragToBoardTutorial() {
  _dragToBoardPress.disconnect();
  if (!showDragToBoardTutorial) return;
  showDragToBoardTutorial = false;
  TutorialUI::Instance().HideFinger();
}

// Passes false so that the holder is not lit, then raises the zone of the piece the hand starts
// from. Both raisers are kept for HideFirstGiftTutorial to remove; left in place, the zone would
// stay above later screens.
void BlockBoardBase::ShowFirstGiftTutorial() {
  Draggable* view = StartDragToHolderTutorial(false);
  if (!view || !view->Slot()) return;
  const int index = view->Slot()->SlotIndex;
  firstGiftTutorialSortingRaiser = Raise(GetZoneOrHolder(index), FIRST_GIFT_PIECE_RAISE);
  // Rotate marks are raised for the dealt slots, 0 to 2, and not for the holder's index.
  if (index >= 0 && index < HOLDER_INDEX)
    firstGiftTutorialRotateCircleSortingRaiser = Raise(GetZoneOrHolderRotateImg(index), FIRST_GIFT_MARK_RAISE);
}

// The hand and the raised layers are set up together and have to end together.
void BlockBoardBase::HideFirstGiftTutorial() {
  StopDragToHolderTutorial();
  RemoveFirstGiftRaisers();
}

void BlockBoardBase::RemoveFirstGiftRaisers() {
  Unraise(firstGiftTutorialSortingRaiser);
  Unraise(firstGiftTutorialRotateCircleSortingRaiser);
}

// The holder is raised through its own widget and not by a raiser kept here, so it has to be put
// back by ResetHolderRootOrderRaise.
void BlockBoardBase::ShowFirstGiftHolderTutorial() {
  if (_holder) _holder->SetHolderRootOrderRaise(FIRST_GIFT_HOLDER_RAISE);
}

void BlockBoardBase::HideFirstGiftHolderTutorial() {
  if (_holder) _holder->ResetHolderRootOrderRaise();
}

void BlockBoardBase::ShowCannotPutTips(bool on) {
  if (cannotPutGo) cannotPutGo->SetActive(on);
}

void BlockBoardBase::ShowChessMask(bool on) {
  if (_chessMask) _chessMask->SetActive(on);
}

void BlockBoardBase::RefreshHolderTitle() {
  if (_holder) _holder->RefreshTitle();
}

void BlockBoardBase::ProcessHolderState() {
  if (_holder) _holder->ProcessHolderState();
}

// ---- the top bar

void BlockBoardBase::FindTopBar() {
  scene::Node& root = *GetNode();
  std::string at = TopBarPath();
  // The path is made to end in a slash so that names can be appended: "Top/Bar" becomes "Top/Bar/"
  // and gives "Top/Bar/Menu". An empty path stays empty and the widgets are looked for directly
  // under the root.
  if (!at.empty() && at.back() != '/') at += '/';
  auto button = [&](const char* name) { return FindRef<UIButton>(root, at + name); };
  auto node = [&](const char* name) { return FindNodeRef(root, at + name); };
  menuBtn = button("Menu");
  rankBtn = button("Rank");
  dcBtn = button("Dc");
  treasureBtn = button("Treasure");
  levelBtn = button("Level");
  achievementBtn = button("Achievement");
  PuzzleBtn = button("Puzzle");
  // Found from the root and not under the bar's path, like TopBackground below.
  RotateImgRoot = FindNodeRef(root, "RotateMarks");
  rankBoardBubble = node("RankBubble");
  bubbleTips = node("RankBubble/Tips");
  bubble = button("RankBubble/Close");
  Spliter = node("Spliter");
  Process = node("Process");
  TopBackground = FindNodeRef(root, "TopBackground");
  // A button missing from the layout is skipped. The connections are kept in _topBarClicks, apart
  // from the mode's own, so they last from creation to destruction and survive RemoveEvents.
  auto bind = [this](const scene::Ref<UIButton>& b, std::function<void()> click) {
    if (b) _topBarClicks.push_back(b->OnClickAsObservable().connect(std::move(click)));
  };
  // A pressed piece keeps the buttons until it is let go.
  auto open = [](UIType type) {
    return [type] {
      if (!DragManager::Instance().CanClickMenu()) return;
      if (UIManager* ui = UIManager::Instance()) ui->Show(type);
    };
  };
  bind(menuBtn, [this] {
    if (DragManager::Instance().CanClickMenu()) OnMenuClicked();
  });
  bind(rankBtn, [this] {
    if (DragManager::Instance().CanClickMenu()) OnRankClicked();
  });
  bind(treasureBtn, open(UIType::RewardRules));
  bind(levelBtn, open(UIType::MedalDescription));
  bind(PuzzleBtn, open(UIType::Puzzle_PopUp));
  // Closing the bubble also cancels its timer, through SetRankBubbleState.
  bind(bubble, [this] { SetRankBubbleState(false); });
  // The achievement trophy comes with the achievements' own widgets when they are switched on.
  if (achievementBtn) achievementBtn->GetNode()->SetActive(false);
  if (rankBoardBubble) rankBoardBubble->SetActive(false);
  if (bubbleTips) bubbleTips->SetActive(false);
}

void BlockBoardBase::MirrorTopBar() {
  // The bar reads from the other side: each button takes the place of its mirror image, and the
  // best score swaps sides with them.
  for (UIButton* b : {menuBtn.Get(), rankBtn.Get(), dcBtn.Get(), treasureBtn.Get(), levelBtn.Get(), PuzzleBtn.Get()})
    if (b) MirrorAcross(*b->GetNode());
  for (scene::Node* n : {Spliter.Get(), Process.Get(), rankBoardBubble.Get(), infoObj.Get()})
    if (n) MirrorAcross(*n);
}

// MirrorAcross works inside a node's own parent, so the row and the parts within it are each
// mirrored; moving the row alone would leave its parts in their old order.
void BlockBoardBase::MirrorStarRow() {
  // The star bar and the rotate button swap sides; the bar runs from its star on the right
  // towards the gift on the left, and the grant's card and its "+n" follow the button.
  for (const char* path : {"Top/Stars", "Top/Stars/Bar", "Top/Stars/Star", "Top/Stars/Gift", "Rotate",
                           "AchievementPlace", "NoRotateReward/Tip", "NoRotateReward/Added"})
    if (scene::Node* n = Find(path)) MirrorAcross(*n);
  if (scene::Node* bar = Find("Top/Stars/Bar"))
    if (auto* slider = bar->Get<widgets::Slider>()) slider->SetMirrored(true);
}

// Shows the rank button or the calendar button, never both, and neither during a lesson. The
// bubble belongs to the rank button and goes away with it.
void BlockBoardBase::ShowRankOrCalendar(bool calendar) {
  if (rankBtn) rankBtn->GetNode()->SetActive(!calendar && !_tutorialLook);
  if (dcBtn) dcBtn->GetNode()->SetActive(calendar && !_tutorialLook);
  if (calendar || _tutorialLook) SetRankBubbleState(false);
}

// Flips a node about the vertical middle of its parent. Anchors from 0.1 to 0.3 become 0.7 to 0.9:
// the two ends trade places so that the minimum stays the smaller. A pivot of 0 becomes 1 and an x
// of 40 becomes -40. A second call undoes the first, so each node is to be mirrored once.
void BlockBoardBase::MirrorAcross(scene::Node& n) {
  const glm::vec2 min = n.AnchorMin(), max = n.AnchorMax(), pivot = n.Pivot(), pos = n.Position();
  n.SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
  n.SetPivot({1 - pivot.x, pivot.y});
  n.SetPosition({-pos.x, pos.y});
}

bool BlockBoardBase::RankBubbleShown() const {
  return rankBoardBubble && rankBoardBubble->ActiveSelf();
}

bool BlockBoardBase::OfferShowing() const {
  const InspireBarLogic* bar = _inspireBar.Get();
  return bar && bar->Showing();
}

// Opens the rank bubble once per player, not in a lesson, not over a rotate offer and not before
// the set day since the first launch.
void BlockBoardBase::StartShowRankBubble() {
  const BoardContext& ctx = BoardContext::Get();
  if (ctx.playingTutorial || _rankBubbleShowed || !rankBoardBubble || OfferShowing()) return;
  if (Env::DaysSinceFirstLaunch() < RANK_BUBBLE_FROM_DAY) return;
  // Stored before the bubble opens, so one that is cut short by leaving the board still counts as
  // shown.
  PrefsTool::SetKey(HasRankBoardBubbleOpend, 1);
  _rankBubbleShowed = true;
  _rankBubbleTask.CancelAll();
  _rankBubbleTask.Start(RankBubbleTask());
}

Task BlockBoardBase::RankBubbleTask() {
  if (bubbleTips) bubbleTips->SetActive(true);
  if (rankBoardBubble) rankBoardBubble->SetActive(true);
  // The word stands where the rotate offer opens, and gives way to it.
  constexpr double STEP = 0.1;
  // The wait is cut into short steps so that an offer opening meanwhile closes the bubble within
  // about a tenth of a second.
  for (double shown = 0; shown < RANK_BUBBLE_SECONDS && !OfferShowing(); shown += STEP) co_await Seconds(STEP);
  if (bubbleTips) bubbleTips->SetActive(false);
  if (rankBoardBubble) rankBoardBubble->SetActive(false);
}

// Hiding cancels the timer too, so that an old task cannot go on changing the bubble. Showing
// through here starts no timer, and the bubble then stays until it is hidden.
void BlockBoardBase::SetRankBubbleState(bool active) {
  if (!active) _rankBubbleTask.CancelAll();
  if (bubbleTips) bubbleTips->SetActive(active);
  if (rankBoardBubble) rankBoardBubble->SetActive(active);
}

void BlockBoardBase::PlayScoreEffect(int points) {
  if (CoolEffect* fx = CoolEffect::Instance()) fx->PlayScoreEffect(points);
}

// Index 3 means the holder on a screen that has one and the fourth zone on one that has not. An
// index out of range gives null.
scene::Node* BlockBoardBase::GetZoneOrHolder(int index) const {
  if (index == HOLDER_INDEX && _holder) return _holder->HolderRect();
  return index >= 0 && index < _zoneCount ? zoneList[index].Get() : nullptr;
}

scene::Node* BlockBoardBase::GetZoneOrHolderRotateImg(int index) const {
  scene::Node* n = Find("RotateMarks");
  BoardRotateMarks* marks = n ? n->Get<BoardRotateMarks>() : nullptr;
  return marks ? marks->Mark(index) : nullptr;
}

// Lets outside code find a widget without knowing the layout. Null is a normal answer for a widget
// this screen lacks, so callers have to test for it.
scene::Node* BlockBoardBase::GetExportUIView(ExportUI ui, const std::any& argument) const {
  switch (ui) {
    // Widgets a screen's layout may have, by their place in it.
    case ExportUI::PLAYPAGE_ROTATE_IMG_ROOT: return RotateImgRoot.Get();
    case ExportUI::PLAYPAGE_PUZZLE_ICON: return Find("Top/PuzzleIcon");
    case ExportUI::PLAYPAGE_HOLDER_ROOT: return _holder ? _holder->HolderRoot() : nullptr;
    case ExportUI::PLAYPAGE_SCORE_PROCESS_HANDLER: return scoreProcessHandle.Get();
    case ExportUI::BlockBoard_Slot: {
      // The pointer form of any_cast gives null for an empty or differently typed argument instead
      // of throwing, and index 0 is used then. The argument has to hold exactly an int.
      const int* index = std::any_cast<int>(&argument);
      return GetZoneOrHolder(index ? *index : 0);
    }
    // Three parts of the same rotate widget, so they share the lookup and differ only in the view
    // returned.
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
      const int* index = std::any_cast<int>(&argument);
      return GetZoneOrHolderRotateImg(index ? *index : 0);
    }
    case ExportUI::BlockBoard_PUZZLE_BTN: return PuzzleBtn ? PuzzleBtn->GetNode() : nullptr;
    default: return nullptr;
  }
}

// ---- the logic

void BlockBoardLogicBase::OnShow(bool) {
  _isOpened = true;
  // The board component has to sit on the same node as this logic. It is looked up on the first
  // show and kept for later ones.
  if (!_boardUI) _boardUI = scene::Ref<BlockBoardBase>(GetNode()->Get<BlockBoardBase>());
  if (_boardUI) _boardUI->EnterMode();
}

void BlockBoardLogicBase::OnClose() {
  _isOpened = false;
  // The closing event goes out before ExitMode, while the board still has its pieces and
  // connections. An empty name means that the screen announces nothing.
  if (std::string event = CloseEvent(); !event.empty()) EventBus::Call(event);
  if (_boardUI) _boardUI->ExitMode();
}

scene::Node* BlockBoardLogicBase::GetExportUIView(ExportUI ui, const std::any& argument) {
  return _boardUI ? _boardUI->GetExportUIView(ui, argument) : nullptr;
}

}  // namespace tessgrid
