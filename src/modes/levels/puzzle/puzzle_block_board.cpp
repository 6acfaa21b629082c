/*
 * Runs the play screen of a Puzzle level. Entering the mode fetches the active level from
 * PuzzleManager and holds it until the mode is left; title, icon and progress are redrawn from
 * that one pointer on fills, collected flowers and a replaced level. The hint guide moves this
 * screen's finger through two hooks, set in OnEnterMode and cleared in OnExitMode. Update ticks
 * PuzzleManager while the mode is on and does the deferred count of turned pieces.
 */
#include "modes/levels/puzzle/puzzle_block_board.h"

#include <fmt/format.h>

#include "analytics/analytics_senders.h"
#include "analytics/analyze.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/screens/cool_effect.h"
#include "board/view/board_panel.h"
#include "board/view/draggable.h"
#include "core/app/game_manager.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "core/widgets/widget_lookup.h"
#include "engine/anim/animations.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/levels/puzzle/puzzle_analytics.h"
#include "modes/levels/puzzle/puzzle_hint_manager.h"
#include "modes/levels/puzzle/puzzle_manager.h"

namespace tessgrid {

void PuzzleBlockBoard::OnCreated() {
  BlockBoardBase::OnCreated();
  scene::Node* root = GetNode();
  _restartBtn = FindWidget<UIButton>(root, "Top/Restart");
  BackBtn = FindWidget<UIButton>(root, "Top/Back");
  PuzzleTitle = FindWidget<widgets::Text>(root, "Top/Goal/Title");
  ProcessText = FindWidget<widgets::Text>(root, "Top/Goal/Progress");
  _icon = FindWidget<widgets::Image>(root, "Top/Goal/Icon");
  PuzzleIconAnim = FindWidget<anim::ClipComponent>(root, "Top/Goal/Icon");
  enoughRotatedCountText = FindWidget<widgets::Text>(root, "RotatedCost/Enough");
  notEnoughRotatedCountText = FindWidget<widgets::Text>(root, "RotatedCost/NotEnough");
  // Zero hides both cost labels, whatever state the layout left them in.
  SetRotatedCount(0);
  _hand = scene::Ref<scene::Node>(root->Find("Hand"));
  if (_hand) _hand->SetActive(false);
  // The click handlers capture this, so their connections are kept for OnDestroyed to cut.
  if (_restartBtn) _clicks.push_back(_restartBtn->OnClickAsObservable().connect([this] { Restart(); }));
  if (BackBtn) _clicks.push_back(BackBtn->OnClickAsObservable().connect([this] { PuzzleBackClicked(); }));
}

void PuzzleBlockBoard::OnDestroyed() {
  BlockBoardBase::OnDestroyed();
  for (auto& c : _clicks) c.disconnect();
}

void PuzzleBlockBoard::ProcessRTL() {
  if (!i18n::Localization::Get().IsRightToLeft()) return;
  // The way back leads from the right, its arrow pointing that way; the restart takes its place.
  for (const char* path : {"Top/Back", "Top/Restart"})
    if (scene::Node* n = Find(path)) MirrorAcross(*n);
  // Only the horizontal sign changes: a face scaled {1.2, 1.2} becomes {-1.2, 1.2}. A second call
  // would turn it back.
  if (scene::Node* face = Find("Top/Back/Face")) face->SetScale({-face->Scale().x, face->Scale().y});
}

void PuzzleBlockBoard::OnEnterMode() {
  _puzzleUpdate = true;
  PuzzleManager* m = PuzzleManager::Instance();
  // With no manager or no active level the pointer is null: the title then falls back to the clean
  // goal, and the progress text is left as it was.
  _puzzleData = m ? m->GetActivePuzzle() : nullptr;
  SetPuzzleTitle();
  SetPuzzleProcess();
  PlayPuzzleHitAnim();
  // The hint's finger is drawn on this screen, over the pieces.
  PuzzleHintGuide::hooks.showFinger = [self = scene::Ref<PuzzleBlockBoard>(this)](scene::Node* parent, glm::vec2 from,
                                                                                  glm::vec2 to, float seconds) {
    // The hooks are held outside the board, so the board is tested before each use.
    if (self) self->ShowHand(parent, from, to, seconds);
  };
  PuzzleHintGuide::hooks.hideFinger = [self = scene::Ref<PuzzleBlockBoard>(this)] {
    if (self) self->HideHand();
  };
}

void PuzzleBlockBoard::OnExitMode() {
  _puzzleData.reset();
  _puzzleUpdate = false;
  HideHand();
  // The hand is hidden by a direct call first; after this line a hint can no longer reach the
  // board.
  PuzzleHintGuide::hooks = {};
}

void PuzzleBlockBoard::AddModeEvents() {
  Connect(BlockManager::Instance().OnFillSuccess.connect([this](bool) { SetPuzzleProcess(); }));
  // Only a flag is raised here. The count runs once in the next Update, however many slots change
  // before it.
  Connect(BlockSlotDataManager::Instance().OnBlockSlotRotateStateChanged.connect(
      [this](BlockSlot*, int) { _needUpdateRotateSlot = true; }));
  EventBus::Register(this, GameEventDef::PUZZLE_COLLECT_ITEM, [this](const std::any&) { OnFlowerHit(); });
  EventBus::Register(this, GameEventDef::REPLACE_ACTIVE_PUZZLE, [this](const std::any&) { OnUpdateActivePuzzle(); });
}

void PuzzleBlockBoard::OnFlowerHit() {
  SetPuzzleProcess();
  PlayPuzzleHitAnim();
}

void PuzzleBlockBoard::OnUpdateActivePuzzle() {
  PuzzleManager* m = PuzzleManager::Instance();
  _puzzleData = m ? m->GetActivePuzzle() : nullptr;
  SetPuzzleTitle();
  SetPuzzleProcess();
  PlayPuzzleHitAnim();
}

void PuzzleBlockBoard::UpdateRotateSlot() {
  _needUpdateRotateSlot = false;
  auto& slots = BlockSlotDataManager::Instance();
  int rotated = 0;
  for (BlockSlot* slot : slots.Slots())
    if (slot && slot->IsRotated()) ++rotated;
  // The holder's piece costs as much as one in a slot, so it is added to the same sum.
  if (BlockSlot* holder = slots.Holder(); holder && holder->IsRotated()) ++rotated;
  SetRotatedCount(rotated);
}

void PuzzleBlockBoard::SetRotatedCount(int count) {
  // Both labels go dark first, so the early returns below leave no old cost on screen and at most
  // one label is ever lit.
  for (widgets::Text* t : {enoughRotatedCountText.Get(), notEnoughRotatedCountText.Get()})
    if (t) t->GetNode()->SetActive(false);
  const BoardContext& ctx = BoardContext::Get();
  if (count <= 0 || ctx.playingTutorial) return;
  // Exactly enough counts as covered: 2 turned pieces with 2 items light the Enough label with
  // "-2", while 1 item lights NotEnough. Without a wallet the cost shows as covered.
  const bool short_ = ctx.rotateWallet && ctx.rotateWallet->ItemCount() < count;
  widgets::Text* shown = short_ ? notEnoughRotatedCountText.Get() : enoughRotatedCountText.Get();
  if (!shown) return;
  shown->GetNode()->SetActive(true);
  shown->SetText(fmt::format(RotatedCountFormat, count));
}

void PuzzleBlockBoard::OnNewGameEnd() {
  BlockBoardBase::OnNewGameEnd();
  // The clean goal's progress is computed from the filled cells of the board, so the text is read
  // again here and not only on entering the mode.
  SetPuzzleProcess();
}

void PuzzleBlockBoard::RefreshGameGrid(const GameGrid& grid) {
  StopDragToHolderTutorial();
  if (BoardPanel* panel = Panel()) panel->RefreshPuzzleBoardPanel(grid);
}

void PuzzleBlockBoard::PlayClearEffect(int count, const LineFlags& rows, const LineFlags& columns,
                                       const LineFlags& boxes) {
  BoardPanel* panel = Panel();
  if (!panel) return;
  panel->ClearStarEffectCache();
  panel->PlayPuzzleClearEffect(count, rows, columns, boxes);
  BoardEffectHandler::PlayClearEffect(count, 0);
  CoolEffect::LastClearCount = count;
}

void PuzzleBlockBoard::Update(float dt) {
  // The recount does not depend on _puzzleUpdate; only the manager's tick is bound to the time
  // between OnEnterMode and OnExitMode.
  if (_needUpdateRotateSlot) UpdateRotateSlot();
  if (_puzzleUpdate)
    if (PuzzleManager* m = PuzzleManager::Instance()) m->Update(dt);
}

void PuzzleBlockBoard::SetPuzzleTitle() {
  // No level counts as clean, while every type other than Clean gets the collect title and icon.
  bool clean = !_puzzleData || _puzzleData->puzzle_type == static_cast<int>(EPuzzleType::Clean);
  if (PuzzleTitle) SetTerm(PuzzleTitle->GetNode(), clean ? _cleanPuzzleKey : _collectPuzzleKey);
  if (_icon) _icon->SetSprite(clean ? CleanPuzzleIcon : CollectPuzzleIcon);
}

void PuzzleBlockBoard::SetPuzzleProcess() {
  if (!ProcessText || !_puzzleData) return;
  // A clean level with 20 cells to clear and 5 still filled reads "15/20"; a collect level counts
  // flowers instead.
  ProcessText->SetText(fmt::format(_processFormat, _puzzleData->GetProgressCurrent(), _puzzleData->GetProgressMax()));
}

void PuzzleBlockBoard::PlayPuzzleHitAnim() {
  // OnEnterMode and OnUpdateActivePuzzle call this too, so a collect level's icon also plays its
  // clip when the level appears, not just when a flower lands.
  if (!_puzzleData || _puzzleData->puzzle_type != static_cast<int>(EPuzzleType::Collect) || !PuzzleIconAnim) return;
  PuzzleIconAnim->Play(_puzzleIconAnim);
}

scene::Node* PuzzleBlockBoard::GetExportUIView(ExportUI ui, const std::any& argument) const {
  switch (ui) {
    case ExportUI::PLAYPAGE_PUZZLE_ICON: return _icon ? _icon->GetNode() : nullptr;
    case ExportUI::BlockBoard_Slot: {
      // Four slots and no holder: index 3 is the fourth slot here.
      static constexpr const char* ZONES[MAX_ZONES] = {"Slots/Zone1", "Slots/Zone2", "Slots/Zone3", "Slots/Zone4"};
      const int* index = std::any_cast<int>(&argument);
      // An argument that is not an int means the first slot; an index out of range gives null.
      int i = index ? *index : 0;
      return i >= 0 && i < MAX_ZONES ? Find(ZONES[i]) : nullptr;
    }
    // Answered here so that the request does not reach the base class, as this board has no
    // holder.
    case ExportUI::PLAYPAGE_HOLDER_ROOT: return nullptr;
    default: return BlockBoardBase::GetExportUIView(ui, argument);
  }
}

void PuzzleBlockBoard::Restart() {
  if (!DragManager::Instance().CanClickMenu()) return;
  AnalyticsBtnClick::ClickBtn("restart_btn", "puzzle_scr");
  // The end has to be reported before the new start: the event carries time_cost, which a new run
  // sets back to 0.
  if (_puzzleData) PuzzleAnalytics::SendEnd(*_puzzleData, "refresh");
  AnalyticsScrShow::ShowScr("puzzle_scr", "restart_btn");
  // The id is -1 when no level is active.
  int id = _puzzleData ? _puzzleData->id : -1;
  if (GameManager* gm = GameManager::Instance()) gm->StartPuzzle(id, static_cast<int>(EPuzzleSource::PuzzleRestart));
}

// The run goes on behind the dialog. Its end is reported by the dialog's main button, not here.
void PuzzleBlockBoard::PuzzleBackClicked() {
  if (!DragManager::Instance().CanClickMenu()) return;
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::Puzzle_ExitConfirmBox);
  Analyze::Get<ScrPuzzlePlay>().Click(ScrPuzzlePlay::CLICK_BACK);
  AnalyticsBtnClick::ClickBtn("back_btn", "puzzle_scr");
  AnalyticsDlgShow::ShowDlg("puzzle_back_dlg", "puzzle_scr", "click");
}

void PuzzleBlockBoard::ShowHand(scene::Node* parent, glm::vec2 from, glm::vec2 to, float seconds) {
  scene::Node* hand = _hand.Get();
  if (!hand || !parent) return;
  // The hand rides over the slot's piece towards the target cell, again and again.
  glm::vec2 start = hand->Parent()->ScreenToLocal(parent->LocalToScreen(parent->LocalRect().Center() + from));
  glm::vec2 end = hand->Parent()->ScreenToLocal(parent->LocalToScreen(to));
  hand->SetActive(true);
  hand->SetPosition(start);
  // A move left from an earlier call would pull the hand along with the new one.
  anim::Animations::Get().KillTweens(hand);
  // One pass takes at least 0.3 seconds, so a request for 0.1 still gives a movement the eye can
  // follow.
  anim::MoveTo(*hand, end, std::max(0.3f, seconds))->SetLoops(anim::Tween::INFINITE);
}

void PuzzleBlockBoard::HideHand() {
  if (scene::Node* hand = _hand.Get()) {
    // The move loops without end, so hiding the hand must also stop it.
    anim::Animations::Get().KillTweens(hand);
    hand->SetActive(false);
  }
}

bool PuzzleBlockBoardLogic::OnBackClicked() {
  // Leaving waits for the player's answer in the dialog. The call reports true with or without a
  // UI manager.
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::Puzzle_ExitConfirmBox);
  return true;
}

}  // namespace tessgrid
