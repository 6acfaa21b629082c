/*
 * Drives the IQ board screen. The widgets are looked up at creation, filled from the saved record
 * when the mode is entered, and moved afterwards by the rating's signal: RefreshIqScore rolls the
 * numbers, brings the medal up to date and then looks for a new record. The medal on display is
 * kept apart from the rating, so a climb can be told from a drop. The logic class at the end
 * handles the way back to the home page.
 */
#include "modes/levels/iq/iq_block_board.h"

#include <string>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/combo_handler.h"
#include "board/rules/iq_block_module.h"
#include "board/rules/play_core.h"
#include "board/screens/anim_event_bridges.h"
#include "board/screens/block_board_rotate_ui.h"
#include "board/screens/cool_effect.h"
#include "board/screens/inspire_bar_logic.h"
#include "board/view/board_game_services.h"
#include "board/view/board_panel.h"
#include "board/view/draggable.h"
#include "core/audio/audio_system.h"
#include "core/statistics/game_statistics.h"
#include "core/time/date_extension.h"
#include "core/ui/ui_manager.h"
#include "core/util/prefs_tool.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/widget_lookup.h"
#include "data/save/game_data.h"
#include "engine/anim/clip_component.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "progression/rotate_manager.h"
#include "screens/home/home_page_args.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
constexpr const char* SOURCE = "iq_main_scr";

// Looked up at each use rather than kept, since the manager can be destroyed or created again,
// which would leave a kept pointer dangling. It is null while there is no manager, and callers
// must test for that.
IqGameStorage* Store() {
  return IqGameManager::Instance() ? &IqGameManager::Instance()->Storage : nullptr;
}
}  // namespace

// The medal's clip player and the bridge that hears its events are sought at the same path,
// Top/Level. OnMedalChanged needs both for the animated climb and redraws the icon directly when
// either is missing.
void IqBlockBoardUI::OnCreated() {
  BlockBoardBase::OnCreated();
  scene::Node* root = GetNode();
  scoreUi = FindWidget<IncrementTextUI>(root, "Top/Score");
  bestScoreUi = FindWidget<IncrementTextUI>(root, "Top/IqBest");
  medalImage = FindWidget<widgets::Image>(root, "Top/Level/Icon");
  medalUpgradeAnim = FindWidget<anim::ClipComponent>(root, "Top/Level");
  medalUpgradeAnimCallback = FindWidget<AnimEvent::TrophyAnimEventBridge>(root, "Top/Level");
  _rotateUi = FindWidget<BlockBoardRotateUi>(root, "Rotate");
  _inspireBar = FindWidget<InspireBarLogic>(root, "Offer");
}

void IqBlockBoardUI::ProcessRTL() {
  if (!i18n::Localization::Get().IsRightToLeft()) return;
  // The whole top area reads from the other side, as the classic board's does: the buttons and
  // the medal through the shared top bar, then the best rating, the medal's caption, the rating
  // and the rotate offer that share their rows, and the star bar's row.
  MirrorTopBar();
  // A path that finds nothing is passed over, so the remaining rows still mirror.
  for (const char* path : {"Top/IqBest", "Top/Label", "Top/Score", "Offer"})
    if (scene::Node* n = Find(path)) MirrorAcross(*n);
  MirrorStarRow();
}

void IqBlockBoardUI::OnMenuClicked() {
  if (GameAnalytics::Initialized()) AnalyticsBtnClick::ClickBtn("setting_btn", SOURCE);
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::Setting, {}, false, UISourceType::IqMainScr);
}

void IqBlockBoardUI::OnRankClicked() {
  // The IQ mode has no leaderboard of its own yet: a word says so.
  if (GameAnalytics::Initialized()) AnalyticsBtnClick::ClickBtn("leaderboard_btn", SOURCE);
  if (UIManager* ui = UIManager::Instance()) ui->Toast(i18n::Localization::Get().Translate("ui_iqmode_toast"));
}

void IqBlockBoardUI::OnDestroyed() {
  BlockBoardBase::OnDestroyed();
  for (auto& c : _clicks) c.disconnect();
}

// Shows the saved state without animation: the numbers are set, not rolled, and the medal is drawn
// as it stands.
void IqBlockBoardUI::OnEnterMode() {
  if (BlockBoardRotateUi* rotate = _rotateUi.Get()) {
    rotate->UpdateRotateMode();
    rotate->UpdateRotateItemCount();
  }
  // Set before RefreshMedal, which draws this member. It is also the level the next rating change
  // is compared with, so a medal that changed while the board was away does not play the climb
  // later.
  _showingMedalLevel = IqGameManager::Instance() ? IqGameManager::Instance()->GetMedalLevel() : 1;
  RefreshMedal();
  if (IqGameStorage* s = Store()) {
    if (scoreUi) scoreUi->SetScore(s->IqScore);
    if (bestScoreUi) bestScoreUi->SetScore(s->BestIqScore);
  }
  ResumeInspireBar();
}

void IqBlockBoardUI::OnExitMode() {
  // A running offer keeps counting down while the board is away.
  if (IBoardGameServices* game = IBoardGameServices::Get()) game->CheckInspireStart();
}

// The header masks HookRefreshScore out of the shared hooks, so the numbers here follow the
// rating's own signal.
void IqBlockBoardUI::AddModeEvents() {
  Connect(IqGameHandler::OnIqScoreChanged().connect([this] { RefreshIqScore(); }));
  Connect(IqBlockModule::ActionIqScoreEffect().connect([this](int delta) { PlayScoreEffect(delta); }));
}

// The medal and the record are checked after the numbers have been given their new targets. All of
// it reads the storage, so the handler must have finished its changes before it raises the signal.
void IqBlockBoardUI::RefreshIqScore() {
  IqGameStorage* s = Store();
  if (!s) return;
  if (scoreUi) scoreUi->SetScoreRolling(s->IqScore);
  if (bestScoreUi) bestScoreUi->SetScoreRolling(s->BestIqScore);
  OnMedalChanged();
  CheckNewRecord();
}

// Celebrates a record once per game. AddScoreFromFill raises IsBreakRecord, this latches
// IsBreakRecordShown, and RestartGame clears both. The latch lets both RefreshIqScore and
// OnScoreActionEnd call here without a second fanfare; the result screen reads it too.
void IqBlockBoardUI::CheckNewRecord() {
  IqGameStorage* s = Store();
  if (!s || !s->IsBreakRecord || s->IsBreakRecordShown) return;
  s->IsBreakRecordShown = true;
  AudioPlayer::PlayAudio(GameAudioType::NewRecord);
  if (CoolEffect* fx = CoolEffect::Instance()) fx->PlayEffect(CoolEffectType::BreakRecord);
}

// A climb plays the clip and a drop redraws at once. From 190, a gain of 10 gives 200 and medal 2,
// so the clip plays; a cost of 3 then gives 197 and medal 1, drawn directly.
void IqBlockBoardUI::OnMedalChanged() {
  int level = IqGameManager::Instance() ? IqGameManager::Instance()->GetMedalLevel() : 1;
  int shown = _showingMedalLevel;
  if (level == shown) return;
  // Stored before the clip starts, so a further change during the clip is compared with the newest
  // level.
  _showingMedalLevel = level;
  if (shown >= level || !medalUpgradeAnim || !medalUpgradeAnimCallback) {
    RefreshMedal();
    return;
  }
  // The level is read when the switch event arrives, not captured here, so a change in the
  // meantime shows the latest medal.
  medalUpgradeAnimCallback->OnTrophySwitch = [this] { RefreshMedal(); };
  medalUpgradeAnim->GetAnimator().Play("Upgrade");
}

void IqBlockBoardUI::RefreshMedal() {
  if (widgets::Image* image = medalImage.Get()) image->SetSprite(IqGameManager::GetMedalSprite(_showingMedalLevel));
}

void IqBlockBoardUI::OnScoreActionEnd() {
  CheckNewRecord();
  StopDragToHolderTutorial();
}

void IqBlockBoardUI::OnNewGameEnd() {
  BlockBoardBase::OnNewGameEnd();
  CheckStartGamePopup();
  PrefsTool::SetKey(LastPlayDateKey, static_cast<int>(DateExtension::TimestampSecond()));
}

// Each step returns true to claim the turn, and the order of the steps is their priority.
bool IqBlockBoardUI::CheckStartGamePopup() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return false;
  return ui->RunPopups(UIType::IqBlockBoard, [] {
    // The first that shows something ends the chain: the rules come before any other mode's guide.
    if (IqGameManager* iq = IqGameManager::Instance(); iq && iq->CheckShowRule()) return true;
    // While the rules still show (a game begun again under them), no other guide joins them.
    if (UIManager* screens = UIManager::Instance(); screens && screens->IsUiOpened(UIType::IqRule)) return true;
    // The short circuit matters: once one guide reports that it shows, the later ones are not
    // asked.
    if (ShowPuzzleGuide() || ShowJigsawGuide(SOURCE, false) || ShowFriendSystemGuide(SOURCE)) return true;
    return showCollectionActivityPush && showCollectionActivityPush(SOURCE);
  });
}

void IqBlockBoardUI::GameFailed(bool fromRevival) {
  GameStatistics::Instance().Report(GameStatistics::DataKind::GAME_TIMES_OVER, 1);
  if (GameAnalytics::Initialized()) AnalyticsScrShow::ShowScr("iq_ending_scr", SOURCE);
  BlockBoardBase::GameFailed(fromRevival);
}

// The rating and the rotate count are hidden during the tutorial, hence the negated flag;
// UpdateRotateFunctionState takes the tutorial flag as it is.
void IqBlockBoardUI::UpdateTutorialState(bool tutorial) {
  BlockBoardBase::UpdateTutorialState(tutorial);
  if (scoreUi) scoreUi->GetNode()->SetActive(!tutorial);
  if (BlockBoardRotateUi* rotate = _rotateUi.Get()) {
    rotate->SetRotateCountTextState(!tutorial);
    rotate->UpdateRotateFunctionState(tutorial);
  }
}

// A board that is not open still answers true but does nothing, so no advert or home page comes
// from it.
bool IqBlockBoardLogic::OnBackClicked() {
  if (!IsOpened()) return true;
  // The drag manager is told to pause before the advert and the home page are asked for, while the
  // board is still the current screen.
  DragManager::Instance().OnApplicationPause();
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowIqInterAd(PositionIqHomepageInter, PositionIqHomepageInter, PositionIqHomepageInter);
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::HomePage, HomePageArgs{false, ColumnType::ModeColumn});
  return true;
}

}  // namespace tessgrid
