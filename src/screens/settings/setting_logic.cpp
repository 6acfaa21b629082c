/*
 * Runs one dialog in two roles, in-game settings and home page menu, told apart by the name of the
 * scene node. OnCreate binds the widgets the resource has, AddEvents hangs click handlers on them,
 * and OnShow refreshes what is visible from ScreensHooks, which also carries the player's changes
 * and game actions out of this class. Closing normally takes two steps: Close starts the out
 * animation, and OnOutAnimationFinished then removes the dialog through UIManager. OnHome and
 * OnTutorial go to UIManager directly, because another page takes over at once.
 */
#include "screens/settings/setting_logic.h"

#include "analytics/analytics_senders.h"
#include "board/dealing/behavior_score_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/play_core.h"
#include "core/audio/audio_system.h"
#include "core/statistics/game_statistics.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/small_widgets.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "data/save/game_info.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "platform/platform_tools.h"
#include "screens/home/home_page_args.h"
#include "screens/screens_hooks.h"
#include "screens/settings/rate_handler.h"
#include "services/ads/game_ad_manager.h"
#include "services/privacy_policy_manager.h"
#include "services/vibration.h"

namespace tessgrid {

namespace {

constexpr const char* MENU_PATH = "Prefab/Dialog/Default/Menu";

// A widget by its name anywhere in the dialog, then the rest of the path below it; none when
// this resource does not carry it.
template <class T>
scene::Ref<T> Optional(scene::Node* root, std::string_view path) {
  if (!root) return {};
  const std::size_t slash = path.find('/');
  scene::Node* node = root->Find(path);
  if (!node) node = root->FindDeep(path.substr(0, slash));
  if (node && slash != std::string_view::npos) node = node->Find(path.substr(slash + 1));
  // A node that lacks a T component ends as an empty ref too, just like a missing node, so callers
  // need one test for both.
  return scene::Ref<T>(node ? node->Get<T>() : nullptr);
}

UIManager* Ui() {
  return UIManager::Instance();
}

}  // namespace

const char* SettingUI::DialogSource() const {
  // This is the source name sent with analytics. It follows how the dialog was opened, not IsMenu,
  // and before the first OnShow the source is Unknown, which reads as "setting_dlg".
  return _sourceType == UISourceType::HomeScr ? "menu_dlg" : "setting_dlg";
}

bool SettingLogic::IsMenu() const {
  // The test asks whether the node's name occurs in MENU_PATH: "Menu" does, "Setting" does not.
  // The empty check must stay, since find on an empty string succeeds at position 0 and would turn
  // a nameless node into the menu.
  return !_goName.empty() && std::string_view(MENU_PATH).find(_goName) != std::string_view::npos;
}

void SettingLogic::OnCreate() {
  scene::Node* node = GetNode();
  // The name has to be stored before the first IsMenu call, which the title on the next line
  // already makes.
  _goName = node ? node->Name() : std::string();
  SetTerm(BindNode("Dialog/Panel/Ribbon/Title"), IsMenu() ? "ui_menu_title" : "ui_setting_title");
  // Each resource carries only some of these; the missing ones stay unwired.
  SettingUI& ui = _settingUi;
  ui.closeBg = Optional<UIButton>(node, "Dialog/Shade");
  ui.closebtn = Optional<UIButton>(node, "Dialog/Panel/Close");
  ui.homeBtn = Optional<UIButton>(node, "Home");
  ui.restartBtn = Optional<UIButton>(node, "Restart");
  ui.feedbackBtn = Optional<UIButton>(node, "Feedback");
  ui.rateBtn = Optional<UIButton>(node, "Rate");
  ui.rankBoardBtn = Optional<UIButton>(node, "RankBoard");
  ui.tutorialBtn = Optional<UIButton>(node, "Tutorial");
  ui.privacyBtn = Optional<UIButton>(node, "Privacy");
  ui.termsBtn = Optional<UIButton>(node, "Terms");
  ui.tutorialBtnRect = node ? node->FindDeep("Buttons") : nullptr;
  ui.sound = Optional<UISwitch>(node, "Sound/Switch");
  ui.vibration = Optional<UISwitch>(node, "Vibration/Switch");
  // Other widgets may be absent without a word, but both roles are expected to have these two
  // switches, so their absence is logged. The dialog still works without them.
  if (!ui.sound || !ui.vibration) log::Error("layout {}: missing the sound or vibration switch", LayoutName());
  if (ui.sound) ui.sound->SetOnValueChangeListener(Guard(*this, [this](bool on) { OnSound(on); }));
  if (ui.vibration) ui.vibration->SetOnValueChangeListener(Guard(*this, [this](bool on) { OnVibration(on); }));
}

void SettingLogic::AddEvents() {
  SettingUI& ui = _settingUi;
  // A tap on the shade closes without a report, while the close button reports itself first. The
  // handlers ask for DialogSource at click time, because the source is not known until OnShow.
  OnClick(ui.closeBg, [this] { Close(); });
  OnClick(ui.closebtn, [this] {
    AnalyticsBtnClick::ClickBtn("close_btn", _settingUi.DialogSource());
    Close();
  });
  OnClick(ui.homeBtn, [this] { OnHome(); });
  OnClick(ui.restartBtn, [this] { OnRestart(); });
  OnClick(ui.rateBtn, [this] { OnRate(); });
  OnClick(ui.feedbackBtn, [this] { OnFeedback(); });
  OnClick(ui.tutorialBtn, [this] { OnTutorial(); });
  OnClick(ui.rankBoardBtn, [] {
    if (ScreensHooks::openLeaderboard) ScreensHooks::openLeaderboard("menu_dlg");
  });
  OnClick(ui.privacyBtn, [] { PrivacyPolicyManager::Open(PrivacyPolicyManager::Page::Privacy); });
  OnClick(ui.termsBtn, [] { PrivacyPolicyManager::Open(PrivacyPolicyManager::Page::Terms); });
}

void SettingLogic::OnShow(bool) {
  // A dialog shown again still has _closing set from its last Close; without this reset it could
  // not be closed a second time.
  _closing = false;
  PlayInAnimation();
  Show();
  _settingUi.SetSourceType(_source);
}

void SettingLogic::Show() {
  SettingUI& ui = _settingUi;
  // How to play needs a tutorial to play; the IQ rules stand in for it in the IQ mode.
  if (ui.tutorialBtn) {
    // In the IQ mode the button opens the rules, so it shows there even when no tutorial can be
    // replayed. The menu never gets this exception.
    const bool iqRules = ScreensHooks::CurrentMode() == EGameMode::Iq && !IsMenu();
    ui.tutorialBtn->GetNode()->SetActive(iqRules || ScreensHooks::CanReplayTutorial());
  }
  // Hiding or showing the tutorial button changes the row, so the layout is marked after
  // SetActive.
  if (ui.tutorialBtnRect) ui.tutorialBtnRect->MarkLayoutDirty();
  // A flag left over from an interrupted transition would make OnTutorial ignore every later tap.
  ui._playingStarGameTransition = false;
  if (ui.sound) ui.sound->SetState(ScreensHooks::AudioState(), false);
  if (ui.vibration) ui.vibration->SetState(ScreensHooks::VibrationState(), false);
  // The icons are read from the switches themselves, so this must follow both SetState calls.
  ShowSwitchIcons();
}

void SettingLogic::ShowSwitchIcons() {
  // The icon beside a switch says the same as the switch: a struck-out speaker when sound is off.
  SettingUI& ui = _settingUi;
  auto show = [](const scene::Ref<UISwitch>& sw, const char* on, const char* off) {
    // The icon is a sibling of the switch, found through their common parent; a missing switch,
    // parent, icon or image leaves the picture as it is.
    if (!sw || !sw->GetNode()->Parent()) return;
    scene::Node* icon = sw->GetNode()->Parent()->Find("Icon");
    if (auto* image = icon ? icon->Get<widgets::Image>() : nullptr) image->SetSprite(sw->IsOn() ? on : off);
  };
  show(ui.sound, "icon/sound_on", "icon/sound_off");
  show(ui.vibration, "icon/vibrate", "icon/vibrate_off");
}

void SettingLogic::Close() {
  // Shade, close button, back key and restart can all arrive while the out animation runs; the
  // first one wins and the rest do nothing.
  if (_closing) return;
  _closing = true;
  PlayOutAnimation();
}

bool SettingLogic::OnBackClicked() {
  Close();
  return true;
}

void SettingLogic::OnOutAnimationFinished() {
  // The dialog is registered under one of two types, so the type to close has to match the role.
  if (UIManager* ui = Ui()) ui->Close(IsMenu() ? UIType::Menu : UIType::Setting);
}

void SettingLogic::OnSound(bool on) {
  AnalyticsSwClick::ClickSw("voice_sw", on, _settingUi.DialogSource());
  // The setting is applied before the click sound, so the sound is played with audio already
  // switched on and confirms the change. Switching off stays silent.
  if (ScreensHooks::setAudio) ScreensHooks::setAudio(on);
  if (on) AudioPlayer::PlayAudio(GameAudioType::BtnClick);
  ShowSwitchIcons();
}

void SettingLogic::OnVibration(bool on) {
  AnalyticsSwClick::ClickSw("shock_sw", on, _settingUi.DialogSource());
  if (ScreensHooks::setVibration) ScreensHooks::setVibration(on);
  // One short buzz confirms switching on, after the setting has been passed along.
  if (on) Vibration::Instance().Vibrate();
  ShowSwitchIcons();
}

void SettingLogic::OnHome() {
  // The mode is read once, so the reports, the ad and the page shown all speak of the same game.
  const EGameMode mode = ScreensHooks::CurrentMode();
  if (mode == EGameMode::Tradition) AnalyticsScrShow::ShowScr("home_scr", "main_scr");
  if (mode == EGameMode::Dc) AnalyticsScrShow::ShowScr("home_scr", "dc_main_scr");
  if (mode == EGameMode::Iq) AnalyticsScrShow::ShowScr("home_scr", "iq_main_scr");
  AnalyticsBtnClick::ClickBtn("backtohome_btn", "setting_dlg");
  // The click and screen reports are already sent by now, even if there is no UIManager to change
  // the page.
  UIManager* ui = Ui();
  if (!ui) return;
  GameAdManager* ads = GameAdManager::Instance();
  const UIType self = IsMenu() ? UIType::Menu : UIType::Setting;
  switch (mode) {
    case EGameMode::Iq:
    case EGameMode::Dc: {
      const char* position = mode == EGameMode::Iq ? "iq_homepage_inter" : "dc_homepage_inter";
      if (ads && mode == EGameMode::Iq) ads->ShowIqInterAd(position, position, position);
      if (ads && mode == EGameMode::Dc) ads->ShowDcInterAd(position, position, position);
      // The ad is requested before the home page is shown. IQ and Dc return to the mode column,
      // while the classic game passes no arguments.
      ui->Show(UIType::HomePage, HomePageArgs{false, ColumnType::ModeColumn}, true);
      break;
    }
    case EGameMode::Tradition:
      if (ads) ads->ShowTraditionInterAd("game_homepage_inter", "game_homepage_inter", "game_homepage_inter");
      ui->Show(UIType::HomePage, {}, true);
      break;
    default: break;
  }
  // This dialog goes last, after the home page has been asked for. In a mode outside the three
  // cases it is the single step taken.
  ui->Close(self, true);
}

void SettingLogic::OnRestart() {
  AnalyticsBtnClick::ClickBtn("restart_btn", "setting_dlg");
  RestartCurrentGame();
  Close();
}

void SettingLogic::RestartCurrentGame() {
  // Read before anything restarts, because the branches below still need the mode of the game
  // being left.
  const EGameMode mode = ScreensHooks::CurrentMode();
  auto restart = [] {
    if (ScreensHooks::restartGame) ScreensHooks::restartGame(StartGameSource::RestartBtn);
  };
  if (mode == EGameMode::Iq) {
    if (ScreensHooks::sendGameEnd) ScreensHooks::sendGameEnd("restart_btn");
    AnalyticsScrShow::ShowScr("iq_main_scr", "restart_btn");
    GameStatistics::Instance().Report(GameStatistics::DataKind::MAIN_MODULE_GAME_END, 1);
    restart();
  } else if (ScreensHooks::PlayingDailyChallenge()) {
    if (ScreensHooks::sendGameEnd) ScreensHooks::sendGameEnd("restart_btn");
    AnalyticsScrShow::ShowScr("dc_main_scr", "restart_btn");
    restart();
    GameStatistics::Instance().Report(GameStatistics::DataKind::MAIN_MODULE_GAME_END, 1);
    // A daily challenge can be running in a mode other than Dc; the stored Dc game is ended just
    // for Dc itself.
    if (mode == EGameMode::Dc) GameInfo::Instance().EndGameDc();
  } else if (mode == EGameMode::Tradition) {
    // The classic history and the classic record hear only of classic games: a restart in
    // another board mode must not end the suspended classic game.
    AnalyticsScrShow::ShowScr("main_scr", "restart_btn");
    BlockManager& board = BlockManager::Instance();
    BehaviorScoreManager& behavior = BehaviorScoreManager::Instance();
    // Score and round belong to the game being left, so all the bookkeeping reads them before
    // restart() is called. Without a core the round counts as 0.
    behavior.UpdateTraditionalGameData(board.CurScore, board.Core() ? board.Core()->Round : 0);
    GameInfo::Instance().EndGame(board.CurScore, board.BestScore(), true);
    behavior.OnBehaviorGameEnd(board.CurScore);
    restart();
  } else {
    restart();
  }
}

void SettingLogic::OnRate() {
  AnalyticsBtnClick::ClickBtn("rate_btn", "menu_dlg");
  // When rating already counts as complete, the player goes straight to the app review and the
  // rating dialog is skipped. Neither path closes the menu.
  if (RateHandler::Instance().RateIsComplete(false)) {
    LocalService::ToAppReview();
    return;
  }
  AnalyticsDlgShow::ShowDlg("rateus_dlg", "menu_dlg", "click");
  if (UIManager* ui = Ui()) ui->Show(UIType::Rate);
}

void SettingLogic::OnFeedback() {
  AnalyticsBtnClick::ClickBtn("feedback_btn", "menu_dlg");
  AnalyticsDlgShow::ShowDlg("feedback_dlg", "menu_dlg", "click");
  if (UIManager* ui = Ui()) ui->Show(UIType::Feedback);
}

void SettingLogic::OnTutorial() {
  SettingUI& ui = _settingUi;
  UIManager* manager = Ui();
  if (!manager) return;
  // IQ with the settings open means the rules, not a tutorial. They are shown before the settings
  // close, and no transition is played.
  if (ScreensHooks::CurrentMode() == EGameMode::Iq && manager->IsUiOpened(UIType::Setting)) {
    AnalyticsBtnClick::ClickBtn("howtoplay_btn", "setting_dlg");
    manager->Show(UIType::IqRule);
    AnalyticsDlgShow::ShowDlg("iq_rules_dlg", "setting_dlg", "click");
    manager->Close(UIType::Setting);
    if (manager->IsUiOpened(UIType::Menu)) manager->Close(UIType::Menu);
    return;
  }
  if (ui._sourceType == UISourceType::MainScr) AnalyticsBtnClick::ClickBtn("howtoplay_btn", "setting_dlg");
  if (ui._sourceType == UISourceType::HomeScr) AnalyticsBtnClick::ClickBtn("howtoplay_btn", "menu_dlg");
  // The click above is reported even when it is then ignored because a transition is running or no
  // tutorial hook is set.
  if (ui._playingStarGameTransition || !ScreensHooks::startTutorial) return;
  // Set before the transition starts, so that a second tap cannot start another one.
  ui._playingStarGameTransition = true;
  manager->DoPlayTransitions(Guard(*this, [this] {
    // Cleared before the loop, since the loop may close this very dialog; nothing after it touches
    // a member.
    _settingUi._playingStarGameTransition = false;
    UIManager* m = Ui();
    if (!m) return;
    for (UIType type : {UIType::HomePage, UIType::Setting, UIType::Menu})
      if (m->IsUiOpened(type)) m->Close(type);
    // This callback captures nothing, so it can run after the dialog is gone. It looks up
    // UIManager again and, once the tutorial ends, starts a classic game and then shows the home
    // page.
    ScreensHooks::startTutorial([] {
      AnalyticsScrShow::ShowScr("home_scr", "guide_scr");
      if (ScreensHooks::startTraditional) ScreensHooks::startTraditional(StartGameSource::RestartBtn);
      if (UIManager* after = Ui()) after->Show(UIType::HomePage);
    });
  }));
}

}  // namespace tessgrid
