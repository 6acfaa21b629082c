/*
 * Runs the small dialogs of the level modes: each fills its widgets when shown and starts its mode
 * or closes when the main button is pressed. Starting goes through the hooks in LevelHooks, tested
 * first because a hook may not be set. The two reminders also store when they were shown and emit
 * PushDialogActions for being shown, played and closed. Analytics calls sit behind one check, so
 * the dialogs work the same without a running client.
 */
#include "modes/levels/level_dialogs.h"

#include <string>

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "core/time/date_extension.h"
#include "core/ui/ui_data_storage.h"
#include "core/ui/ui_manager.h"
#include "core/util/prefs_tool.h"
#include "core/widgets/ui_button.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "modes/levels/level_hooks.h"

namespace tessgrid {

namespace {
bool Analytics() {
  return GameAnalytics::Initialized();
}
// Stores the current time in whole seconds, not a calendar day, so whoever reads the key back has
// to derive the day from it.
void RecordToday(const char* key) {
  PrefsTool::SetKey(key, static_cast<int>(DateExtension::TimestampSecond()));
}
// Each paragraph of the rules opens with a round bullet that both of the game's fonts can draw.
constexpr const char* BULLET = "\u2022 ";
// Does nothing when there is no UI manager or the screen is not open, so callers need not know
// whether a mode entry has closed it already.
void CloseScreen(UIType type) {
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(type)) ui->Close(type);
}
// A push carries the analytics source of the step that showed it, when there is one.
std::string PushSource(const std::any& arg) {
  // The pointer form of any_cast gives null on another type instead of throwing. The match is
  // exact: an int is looked up as a source number, a std::string is taken as it is, and anything
  // else, a plain char pointer included, ends as an empty source.
  if (const auto* source = std::any_cast<int>(&arg)) return AnalyticsCommon::DlgSource(*source);
  if (const auto* text = std::any_cast<std::string>(&arg)) return *text;
  return {};
}
}  // namespace

// ---- IQ guide

void IqGuideLogic::OnMain() {
  IqGameHandler::SetToggle(true);
  if (LevelHooks::startIq) LevelHooks::startIq(StartGameSource::IqDlg);
  if (Analytics()) {
    AnalyticsBtnClick::ClickBtn("challenge_btn", "iq_dlg");
    AnalyticsScrShow::ShowScr("iq_main_scr", "main_scr");
  }
  CloseNow();
  // GameModuleIq::EnterMode closes the home page too; whichever comes second finds it closed and
  // does nothing.
  CloseScreen(UIType::HomePage);
}

void IqGuideLogic::OnDismissed() {
  if (Analytics()) AnalyticsBtnClick::ClickBtn("close_btn", "iq_dlg");
}

// ---- IQ rules

void IqRuleLogic::OnCreateDialog() {
  _ui = {CloseButton(), MainButton(), Bind<widgets::Text>("Text")};
}

void IqRuleLogic::OnShown() {
  auto& words = i18n::Localization::Get();
  std::string text;
  // The text is still empty only for the first key, so that paragraph gets just the bullet; each
  // later one is set off by a blank line before its bullet.
  for (const char* key :
       {"ui_iqmode_rules_des1", "ui_iqmode_rules_des2", "ui_iqmode_rules_des3", "ui_iqmode_rules_des4"})
    text += (text.empty() ? BULLET : std::string("\n\n") + BULLET) + words.Translate(key);
  if (_ui.text) _ui.text->SetText(text);
}

// ---- IQ push

void IQPushLogic::OnCreateDialog() {
  _ui = {CloseButton(), MainButton(), Bind<widgets::Text>("Tip"), Bind<widgets::Text>("Dialog/Panel/Body/Best/Value")};
}

void IQPushLogic::OnShown() {
  IqGameManager* iq = IqGameManager::Instance();
  // Without a manager there is no stored rating to read, so the reminder shows the starting one.
  int best = iq ? iq->Storage.BestIqScore : IqGameDefine::IqInitScore;
  if (_ui.tipText) _ui.tipText->SetText(i18n::Localization::Get().Format("ui_iqmode_push_tip", {std::to_string(best)}));
  if (_ui.bestScoreText) _ui.bestScoreText->SetText(std::to_string(best));
  RecordToday(ShownDateKey);
  PushDialogActions::ShowPushAction.emit();
  // A reminder opened without a known source sends no show event, though its time is stored and
  // ShowPushAction is emitted above all the same.
  if (std::string source = PushSource(_arg); !source.empty() && Analytics())
    AnalyticsDlgShow::ShowDlg("iq_push_dlg", source, "auto");
}

void IQPushLogic::OnMain() {
  if (LevelHooks::startIq) LevelHooks::startIq(StartGameSource::IQPush);
  PushDialogActions::PlayGameFromPushAction.emit();
  if (Analytics()) {
    AnalyticsBtnClick::ClickBtn("challenge_btn", "iq_push_dlg");
    AnalyticsScrShow::ShowScr("iq_main_scr", "iq_push_dlg");
  }
  CloseNow();
  CloseScreen(UIType::HomePage);
}

void IQPushLogic::OnDismissed() {
  PushDialogActions::ClosePushAction.emit();
  if (Analytics()) AnalyticsBtnClick::ClickBtn("close_btn", "iq_push_dlg");
}

// ---- Daily Challenge push

void DCPushLogic::OnCreateDialog() {
  _ui = {CloseButton(), MainButton(), Bind<widgets::Image>("Cup")};
}

void DCPushLogic::OnShown() {
  // The month goes in without padding: March gives "trophy/trophy_3".
  if (_ui.cupImg) _ui.cupImg->SetSprite(fmt::format(TrophyImagePathFmt, DateExtension::Now().month));
  RecordToday(ShownDateKey);
  PushDialogActions::ShowPushAction.emit();
  if (std::string source = PushSource(_arg); !source.empty() && Analytics())
    AnalyticsDlgShow::ShowDlg("dc_push_dlg", source, "auto");
}

void DCPushLogic::OnMain() {
  PushDialogActions::PlayGameFromPushAction.emit();
  if (Analytics()) {
    AnalyticsBtnClick::ClickBtn("challenge_btn", "dc_push_dlg");
    AnalyticsScrShow::ShowScr("dc_main_scr", "dc_push_dlg");
  }
  if (UIManager* ui = UIManager::Instance()) {
    ui->Show(UIType::DCPage);
    ui->Close(UIType::DCPage);
  }
  if (LevelHooks::startDc) LevelHooks::startDc(DateExtension::TimestampMs(), StartGameSource::DCPush);
  // Unlike the IQ entry, GameModuleDc::EnterMode leaves the home page open, so it has to be closed
  // here.
  CloseScreen(UIType::HomePage);
  CloseNow();
}

void DCPushLogic::OnDismissed() {
  PushDialogActions::ClosePushAction.emit();
  if (Analytics()) AnalyticsBtnClick::ClickBtn("close_btn", "dc_push_dlg");
}

}  // namespace tessgrid
