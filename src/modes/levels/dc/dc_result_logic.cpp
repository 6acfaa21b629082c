/*
 * Settles a finished Daily Challenge attempt and offers the ways out of it. OnCreate looks up the
 * widgets, and OnShow hands the board's score to DcManager::Finish, whose answers drive the
 * panels, sounds and texts. The outcome stays in _success, _newFinished and _newTrophy, because
 * the button handlers run later and need it: OnMain branches on the first, OpenCalendar passes the
 * other two on. The calendar's target day comes from the manager's loaded day, so that must still
 * be in place when a button is pressed.
 */
#include "modes/levels/dc/dc_result_logic.h"

#include <cmath>
#include <string>

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "core/audio/audio_system.h"
#include "core/env/env.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "data/save/game_info.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/levels/dc/daily_challenge_logic.h"
#include "modes/levels/dc/dc_manager.h"
#include "modes/levels/level_hooks.h"
#include "modes/levels/mode_analytics.h"
#include "screens/home/home_page_args.h"
#include "screens/settings/rate_handler.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
constexpr const char* SOURCE = "dc_ending_scr";
// Guards each analytics call here, so the dialog also works when analytics was never initialized.
bool Analytics() {
  return GameAnalytics::Initialized();
}
void AskInterAd(const char* position) {
  if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowDcInterAd(position, position, position);
}
}  // namespace

// Clamping comes before scaling, so a share outside 0 to 1 still reads 0% or 100%. Flooring keeps
// a near miss below the full mark: 0.996 becomes 99.6 and shows as 99%.
std::string DcResultLogic::ProgressText(float process) {
  return fmt::format("{0}%", static_cast<int>(std::floor(std::clamp(process, 0.0f, 1.0f) * 100.0f)));
}

void DcResultLogic::OnCreate() {
  _ui._dcBtn = Bind<UIButton>("Main");
  _ui._dcPage = Bind<UIButton>("Calendar");
  _ui._homePage = Bind<UIButton>("Home");
  // The image, text and panel pointers may stay null when a path isn't found, so OnShow tests each
  // before using it.
  _ui._dcBtnIcon = Bind<widgets::Image>("Dialog/Panel/Body/Main/Icon");
  _ui._text = Bind<widgets::Text>("Dialog/Panel/Ribbon/Title");
  _ui._failedCoin = Bind<widgets::Image>("Dialog/Panel/Body/Failed/Coin/Fill");
  _ui._failedImageParticleTrans = BindNode("Dialog/Panel/Body/Failed/Coin/Level/Sparks");
  _ui._successPanel = BindNode("Success");
  _ui._failedPanel = BindNode("Failed");
  if (scene::Node* close = GetNode()->Find("Dialog/Panel/Close")) close->SetActive(false);
}

void DcResultLogic::AskEndInterAd() {
  AskInterAd("end_dc_inter");
}

void DcResultLogic::OnShow(bool) {
  PlayInAnimation();
  GameInfo::Instance().IncreaseAllGameCount();
  RateHandler& rate = RateHandler::Instance();
  rate.AddGameCount(1);
  // Only one branch asks for the ad directly. When the rate dialog is due, the request travels
  // with it as a callback, which captures nothing and so doesn't depend on this dialog still
  // existing.
  if (rate.RateCanShowFirstDayTime() && rate.CanShowRateUsDlg()) {
    if (Analytics()) AnalyticsDlgShow::ShowDlg("rateus_dlg", "dc_main_scr", "auto");
    if (UIManager* ui = UIManager::Instance())
      ui->Show(UIType::Rate, RateDialogArgs{[] { AskInterAd("end_dc_inter"); }});
    rate.RateCompleteNewTime();
  } else {
    AskEndInterAd();
  }
  float process = 0;
  DcManager* dc = DcManager::Instance();
  int score = BlockManager::Instance().CurScore;
  // Finish fills process and both flags by reference. Without a manager the call is skipped: the
  // attempt counts as failed and process keeps its 0, giving an empty coin and 0%.
  _success = dc && dc->Finish(score, process, _newFinished, _newTrophy);
  if (_ui._successPanel) _ui._successPanel->SetActive(_success);
  if (_ui._failedPanel) _ui._failedPanel->SetActive(!_success);
  if (_ui._dcBtnIcon) _ui._dcBtnIcon->SetSprite(_success ? _ui._continue : _ui._restart);
  SetTerm(BindNode("Dialog/Panel/Body/Main/Face/Label"), _success ? "ui_dc_to_calendar" : "ui_dc_retry");
  if (_success) {
    AudioPlayer::PlayAudio(GameAudioType::TrophyUnlock);
    if (_ui._text) SetTerm(_ui._text->GetNode(), "ui_dc_won");
  } else {
    AudioPlayer::PlayAudio(GameAudioType::Ending);
    if (_ui._text) SetTerm(_ui._text->GetNode(), "ui_dc_failed_title");
    if (_ui._failedCoin) _ui._failedCoin->SetFillAmount(process);
    // Moves the sparks linearly with the coin's fill, keeping their x. With the default bounds, a
    // process of 0.25 gives -332 + 664 * 0.25 = -166, and 0.5 gives 0, the middle.
    if (scene::Node* sparks = _ui._failedImageParticleTrans)
      sparks->SetPosition({sparks->Position().x, _ui.lowPosition + (_ui.highPosition - _ui.lowPosition) * process});
    if (auto* text = Bind<widgets::Text>("Dialog/Panel/Body/Failed/Progress")) text->SetText(ProgressText(process));
  }
  if (auto* target = Bind<widgets::Text>("Score"))
    target->SetText(fmt::format("{} / {}", score, dc ? dc->GetTargetScore() : DcDefine::DefaultTargetScore));
  if (Analytics() && dc && dc->GetPlaying())
    ModeAnalytics::SendGameEnd("main_scr", score, dc->GetTargetScore(), Env::DcGameId());
  GameInfo::Instance().EndGameDc();
  // Emitted last, so listeners run after Finish has settled the score and EndGameDc has been
  // called.
  BoardContext::Get().GameEnded.emit(EGameMode::Dc);
}

void DcResultLogic::AddEvents() {
  OnClick(_ui._dcBtn, [this] { OnMain(); });
  OnClick(_ui._dcPage, [this] { ToCalendar(); });
  OnClick(_ui._homePage, [this] { ToHome(); });
}

// Back takes the same route as the calendar button, including its analytics click.
bool DcResultLogic::OnBackClicked() {
  ToCalendar();
  return true;
}

void DcResultLogic::OpenCalendar() {
  DailyChallengeLogic::Args args;
  args.NewCompleted = _newFinished;
  // Target is set only while a day is loaded; otherwise the calendar gets the default of its Args.
  if (DcManager* dc = DcManager::Instance(); dc && dc->GetPlaying()) args.Target = dc->GetPlaying()->Date;
  args.NewTrophy = _newTrophy;
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::DCPage, args, true);
}

// The main button has two meanings, matching the icon and label chosen in OnShow: on to the
// calendar after a win, another try after a failure.
void DcResultLogic::OnMain() {
  if (_success) {
    if (Analytics()) AnalyticsScrShow::ShowScr("dc_scr", SOURCE);
    OpenCalendar();
  } else {
    if (Analytics()) {
      AnalyticsScrShow::ShowScr("dc_main_scr", SOURCE);
      AnalyticsBtnClick::ClickBtn("restart_btn", SOURCE);
    }
    // The restart goes through a hook that may be unset; then the dialog just closes.
    if (LevelHooks::restartGame) LevelHooks::restartGame(StartGameSource::DcEndingScr);
  }
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::DcResult);
}

void DcResultLogic::ToCalendar() {
  if (Analytics()) {
    AnalyticsScrShow::ShowScr("dc_scr", SOURCE);
    AnalyticsBtnClick::ClickBtn("calendar_btn", SOURCE);
  }
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::DcResult);
  OpenCalendar();
}

void DcResultLogic::ToHome() {
  if (Analytics()) {
    AnalyticsScrShow::ShowScr("home_scr", SOURCE);
    AnalyticsBtnClick::ClickBtn("home_btn", SOURCE);
  }
  AskInterAd("dc_homepage_inter");
  if (UIManager* ui = UIManager::Instance()) {
    ui->Close(UIType::DcResult);
    ui->Show(UIType::HomePage, HomePageArgs{false, ColumnType::ModeColumn});
  }
}

}  // namespace tessgrid
