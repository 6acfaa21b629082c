/*
 * Runs the mode's dialogs over one shared frame, which binds the buttons and routes presses and
 * the back key to virtual handlers. A dialog's OnShow reads the value it was opened with from _arg
 * and fills its widgets before the in animation. The play buttons start a game through GameManager
 * and then report it to analytics. The result dialog hands the finished level back to
 * JigsawManager, while the push tells PushDialogActions how it was answered. A derived OnCreate
 * has to call the frame's first, because it copies the bound buttons into _ui.
 */
#include "modes/jigsaw/jigsaw_dialogs.h"

#include <any>

#include "analytics/analytics_senders.h"
#include "board/rules/game_mode.h"
#include "core/app/game_manager.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_data_storage.h"
#include "core/ui/ui_manager.h"
#include "data/save/game_info.h"
#include "data/text_string.h"
#include "engine/i18n/localization.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/jigsaw/jigsaw_manager.h"
#include "screens/settings/rate_handler.h"

namespace tessgrid {

namespace {

constexpr const char* PUSH_DATE_KEY = "JigsawPushShoedDateKey";

// The pointer form of any_cast gives null for an empty or differently typed argument instead of
// throwing, so a dialog opened without an int gets -1, which the callers treat as "no level".
int IntArgument(const std::any& arg) {
  const int* id = std::any_cast<int>(&arg);
  return id ? *id : -1;
}

}  // namespace

// ---- The shared frame

void JigsawDialogBase::OnCreate() {
  _closeBtn = Bind<widgets::Button>("Dialog/Panel/Close");
  _mainBtn = Bind<widgets::Button>("Dialog/Panel/Body/Main");
}

// The lambdas call virtual handlers, so one connection here serves whichever dialog derives from
// the frame. A button missing from the layout is skipped.
void JigsawDialogBase::AddEvents() {
  if (_closeBtn) Subscribe(_closeBtn->onClick.connect([this] { OnCloseClicked(); }));
  if (_mainBtn) Subscribe(_mainBtn->onClick.connect([this] { OnMainClicked(); }));
}

// Back takes the same path as the close button, so a dialog that animates out or continues on
// close does so for back too. Returning true reports the press as handled.
bool JigsawDialogBase::OnBackClicked() {
  OnCloseClicked();
  return true;
}

void JigsawDialogBase::CloseSelf() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(Type());
}

// ---- The unlock dialog

void JigsawLockConfirmLogic::OnCreate() {
  JigsawDialogBase::OnCreate();
  _ui = {Bind<widgets::Text>("Dialog/Panel/Body/Points/Value"), Bind<widgets::Text>("Dialog/Panel/Body/Remain"),
         _closeBtn, _mainBtn};
}

void JigsawLockConfirmLogic::OnShow(bool) {
  int level = IntArgument(_arg);
  JigsawManager* m = JigsawManager::Instance();
  if (level != -1 && m) {
    // A negative total is shown as 0.
    if (_ui.curScore) _ui.curScore->SetText(std::to_string(std::max(0, m->GetTotalScore())));
    if (_ui.remainScoreDesc)
      _ui.remainScoreDesc->SetText(i18n::Localization::Get().Format(
          TextKey::ui_jigsaw_unlockdes2, {std::to_string(m->GetLevelUnlockedRemainScore(level))}));
  }
  PlayInAnimation();
}

void JigsawLockConfirmLogic::OnCloseClicked() {
  AnalyticsBtnClick::ClickBtn("close_btn", "jigsaw_unlock_dlg");
  CloseSelf();
}

void JigsawLockConfirmLogic::OnMainClicked() {
  UIManager* ui = UIManager::Instance();
  GameManager* gm = GameManager::Instance();
  // Checked before anything closes: otherwise the screens below could be gone with no game started
  // in their place.
  if (!ui || !gm) return;
  ui->Close(UIType::JigsawLockConfirm);
  ui->Close(UIType::JigsawList);
  ui->Close(UIType::HomePage);
  gm->StartTraditional(ModuleTraditionalArgs{StartGameSource::JigsawUnlockDlg});
  AnalyticsScrShow::ShowScr("main_scr", "jigsaw_list_scr");
  AnalyticsBtnClick::ClickBtn("play_classic_btn", "jigsaw_unlock_dlg");
}

// ---- The unlock guide

void JigsawUnlockGuideLogic::OnCreate() {
  JigsawDialogBase::OnCreate();
  _ui = {_closeBtn, _mainBtn};
}

void JigsawUnlockGuideLogic::OnShow(bool) {
  PlayInAnimation();
}

void JigsawUnlockGuideLogic::OnCloseClicked() {
  CloseSelf();
  AnalyticsBtnClick::ClickBtn("close_btn", "jigsaw_dlg");
}

void JigsawUnlockGuideLogic::OnMainClicked() {
  UIManager* ui = UIManager::Instance();
  JigsawManager* m = JigsawManager::Instance();
  GameManager* gm = GameManager::Instance();
  if (!ui || !m || !gm) return;
  ui->DoPlayTransitions(nullptr);
  CloseSelf();
  // The level is looked up once and kept, so the game, the analytics and the event all name the
  // same one.
  int level = m->GetFirstUnlockedJigsaw();
  gm->StartJigsaw(level);
  AnalyticsBtnClick::ClickBtn("challenge_btn", "jigsaw_dlg");
  AnalyticsJigsaw::SendJigsawStartEvent(level, "jigsaw_dlg");
  AnalyticsScrShow::ShowScr("jigsaw_scr", "jigsaw_dlg");
  EventBus::Call(GameEventDef::JigsawStartGame, level);
}

// ---- The result

void JigsawResultLogic::OnCreate() {
  JigsawDialogBase::OnCreate();
  _ui = {Bind<widgets::Image>("Dialog/Panel/Body/Frame/Mask"), Bind<widgets::Image>("Dialog/Panel/Body/Frame/Picture"),
         _mainBtn};
}

// Opened by the controller's OnSuccess with the level id as argument. The id is kept because the
// continue handler needs it after this call.
void JigsawResultLogic::OnShow(bool) {
  GameInfo::Instance().IncreaseAllGameCount();
  _finishedLevelId = IntArgument(_arg);
  // Reset on show, so a dialog that is shown again accepts a continue again.
  _continued = false;
  JigsawHelper::SetJigsawSprite(_ui.spriteImage, _finishedLevelId);
  JigsawHelper::SetJigsawMask(_ui.maskImage, _finishedLevelId);
  PlayInAnimation();
}

void JigsawResultLogic::OnMainClicked() {
  // One continue ends the level; a second press while the dialog closes does nothing.
  if (_continued) return;
  _continued = true;
  JigsawManager* m = JigsawManager::Instance();
  RateHandler& rate = RateHandler::Instance();
  // Counted before the two rate checks below, so they run with this game included.
  rate.AddGameCount(1);
  // The first-day rate prompt may come first; its switch keeps it off, so the result closes now.
  if (rate.RateCanShowFirstDayTime() && rate.CanShowRateUsDlg()) {
    AnalyticsDlgShow::ShowDlg("rateus_dlg", "jigsaw_list_scr", "auto");
    // The rate dialog may outlive this one, so its callback holds a Ref and closes the result only
    // if it still exists.
    scene::Ref<JigsawResultLogic> self(this);
    if (UIManager* ui = UIManager::Instance())
      ui->Show(UIType::Rate, RateDialogArgs{[self] {
                 if (JigsawResultLogic* r = self.Get()) r->CloseSelf();
               }});
    rate.RateCompleteNewTime();
  } else {
    CloseSelf();
  }
  if (!m) return;
  // Close and back lead here as well, so each way out runs this step. Only a level whose finish
  // count is exactly 1 becomes the last finished one; with a count of 2 or more, a replay leaves
  // that id as it was.
  if (_finishedLevelId != -1 && m->GetLevelFinishedCount(_finishedLevelId) == 1) m->SetLastFinishedId(_finishedLevelId);
  // Ends the game even while the rate dialog is still up and this dialog waits for its callback.
  m->EndGame();
}

// Passes -1, the "no level" id, for both images, in place of the level set in OnShow.
void JigsawResultLogic::OnClose() {
  JigsawHelper::SetJigsawSprite(_ui.spriteImage, -1);
  JigsawHelper::SetJigsawMask(_ui.maskImage, -1);
}

// ---- The push

void JigsawPushLogic::OnCreate() {
  JigsawDialogBase::OnCreate();
  _ui = {_closeBtn, _mainBtn, Bind<widgets::Image>("Dialog/Panel/Body/Frame/Picture")};
}

// The argument here is the source that opened the push, not a level; without an int the show is
// not reported to analytics. The level comes from the manager, or is 1 when there is none.
void JigsawPushLogic::OnShow(bool) {
  _closing = false;
  JigsawManager* m = JigsawManager::Instance();
  _firstUnlockedJigsaw = m ? m->GetFirstUnlockedJigsaw() : 1;
  JigsawHelper::SetJigsawMask(_ui.firstUnlockedImg, _firstUnlockedJigsaw);
  if (GameManager* gm = GameManager::Instance()) gm->RecordDate(PUSH_DATE_KEY);
  PushDialogActions::ShowPushAction.emit();
  if (const int* source = std::any_cast<int>(&_arg))
    AnalyticsDlgShow::ShowDlg("jigsaw_push_dlg", AnalyticsCommon::DlgSource(*source), "auto");
  PlayInAnimation();
}

// Starts the out animation and leaves the closing to OnOutAnimationFinished. The flag keeps a
// second press from starting the animation again.
void JigsawPushLogic::OnCloseClicked() {
  if (_closing) return;
  _closing = true;
  PlayOutAnimation();
}

// The second half of a close: the push bookkeeping and analytics hear of it here, once the
// animation has ended.
void JigsawPushLogic::OnOutAnimationFinished() {
  PushDialogActions::ClosePushAction.emit();
  AnalyticsBtnClick::ClickBtn("close_btn", "jigsaw_push_dlg");
  CloseSelf();
}

void JigsawPushLogic::OnMainClicked() {
  GameManager* gm = GameManager::Instance();
  UIManager* ui = UIManager::Instance();
  if (!gm || !ui) return;
  // Uses the level chosen in OnShow instead of asking again, so the game started is the one whose
  // picture was shown.
  int level = _firstUnlockedJigsaw;
  gm->StartJigsaw(level);
  AnalyticsBtnClick::ClickBtn("challenge_btn", "jigsaw_push_dlg");
  AnalyticsJigsaw::SendJigsawStartEvent(level, "jigsaw_push_dlg");
  AnalyticsScrShow::ShowScr("jigsaw_scr", "jigsaw_push_dlg");
  EventBus::Call(GameEventDef::JigsawStartGame, level);
  // Playing emits this signal and closes directly, without the out animation, so ClosePushAction
  // is not emitted on this path.
  PushDialogActions::PlayGameFromPushAction.emit();
  ui->DoPlayTransitions(nullptr);
  CloseSelf();
}

void JigsawPushLogic::OnClose() {
  JigsawHelper::SetJigsawMask(_ui.firstUnlockedImg, -1);
}

// The frame itself is not registered: its two click handlers are pure virtual, so it cannot be
// created.
void RegisterJigsawDialogs(scene::ComponentRegistry& registry) {
  registry.Register<JigsawLockConfirmLogic>("JigsawLockConfirmLogic");
  registry.Register<JigsawUnlockGuideLogic>("JigsawUnlockGuideLogic");
  registry.Register<JigsawResultLogic>("JigsawResultLogic");
  registry.Register<JigsawPushLogic>("JigsawPushLogic");
}

}  // namespace tessgrid
