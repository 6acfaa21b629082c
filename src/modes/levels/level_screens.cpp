/*
 * Makes the level modes known to the rest of the game. One function registers the component types
 * by name; the other registers the IQ and Daily Challenge cards and sets the home page's hook for
 * the IQ guide. The card callbacks capture nothing and look up the managers on each call, so the
 * cards may be registered before those managers exist.
 */
#include "modes/levels/level_screens.h"

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "core/events/message_broker.h"
#include "core/ui/ui_manager.h"
#include "engine/i18n/localization.h"
#include "engine/scene/component_registry.h"
#include "experiments/game_ab_test.h"
#include "modes/levels/dc/daily_challenge_logic.h"
#include "modes/levels/dc/day_item_ui.h"
#include "modes/levels/dc/dc_manager.h"
#include "modes/levels/dc/dc_result_logic.h"
#include "modes/levels/dc/flow_light_image.h"
#include "modes/levels/iq/iq_block_board.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "modes/levels/iq/iq_result_logic.h"
#include "modes/levels/level_dialogs.h"
#include "modes/levels/level_hooks.h"
#include "modes/levels/weekly/puzzle_pop_up_logic.h"
#include "screens/home/home_page_hooks.h"
#include "screens/home/mode_cards.h"

namespace tessgrid {

// Each type is registered under its own class name as a string. Renaming a class does not change
// the string, and the string is what a lookup by name depends on.
void RegisterLevelScreens(scene::ComponentRegistry& registry) {
  registry.Register<IqBlockBoardUI>("IqBlockBoardUI");
  registry.Register<IqBlockBoardLogic>("IqBlockBoardLogic");
  registry.Register<IqResultLogic>("IqResultLogic");
  registry.Register<IqGuideLogic>("IqGuideLogic");
  registry.Register<IqRuleLogic>("IqRuleLogic");
  registry.Register<IQPushLogic>("IQPushLogic");
  registry.Register<DCPushLogic>("DCPushLogic");
  registry.Register<DcResultLogic>("DcResultLogic");
  registry.Register<DailyChallengeLogic>("DailyChallengeLogic");
  registry.Register<FlowLightImage>("FlowLightImage");
  registry.Register<SyncFlowLightImage>("SyncFlowLightImage");
  registry.Register<DcCalendarScrollView>("DcCalendarScrollView");
  registry.Register<DateItemColorSelector>("DateItemColorSelector");
  registry.Register<DayItemUI>("DayItemUI");
  registry.Register<PuzzlePopUpLogic>("PuzzlePopUpLogic");
}

void RegisterLevelCards() {
  ModeCard iq(EGameMode::Iq, "iq_btn", "ui_mode_iq", "mode/iq", "ui/card_purple");
  iq.enabled = [] { return GameABTest::IsIqMode(); };
  iq.state = [] {
    IqGameManager* m = IqGameManager::Instance();
    // Until the manager has been created the card counts as locked.
    return m && m->IsUnlocked() ? ModeBtnState::Unlocked : ModeBtnState::Locked;
  };
  iq.progress = [] {
    IqGameManager* m = IqGameManager::Instance();
    return i18n::Localization::Get().Format("ui_iqmode_card_best",
                                            {std::to_string(m ? m->Storage.BestIqScore : IqGameDefine::IqInitScore)});
  };
  iq.lockedText = [] {
    // The score named on the locked card depends on the experiment group; this only chooses the
    // number shown, while the lock itself comes from IsUnlocked above.
    int score = GameABTest::IsAlgorithmTest190() ? IqGameDefine::NewUnlockScore : IqGameDefine::UnlockScore;
    return i18n::Localization::Get().Format("ui_iqmode_unlock", {std::to_string(score)});
  };
  iq.open = [](ModeBtnPosEnum pos) {
    if (GameAnalytics::Initialized())
      AnalyticsScrShow::ShowScr("iq_main_scr", IsHomePagePos(pos) ? "home_scr" : "more_scr");
    if (LevelHooks::startIq) LevelHooks::startIq(StartGameSource::HomeScr);
    // Published after the start hook has run, and also when no hook is set.
    MessageBroker::Publish(StartGameClickEvent{});
  };
  ModeCards::Register(std::move(iq));

  ModeCard dc(EGameMode::Dc, "dc_btn", "ui_mode_dc", "mode/daily", "ui/card_coral");
  dc.enabled = [] { return GameABTest::IsDc(); };
  dc.state = [] { return DCHandler::IsDcEnable() ? ModeBtnState::Unlocked : ModeBtnState::Locked; };
  dc.progress = [] {
    LocalDateTime now = DateExtension::Now();
    // Month first, both padded to two digits: 7 March reads "03 - 07".
    return fmt::format("{:02} - {:02}", now.month, now.day);
  };
  // A day already played opens the calendar; an unplayed today starts at once.
  dc.open = [](ModeBtnPosEnum pos) {
    UIManager* ui = UIManager::Instance();
    DcManager* m = DcManager::Instance();
    // Without a UI manager or a Daily Challenge manager the tap does nothing, and no event is
    // sent.
    if (!ui || !m) return;
    const char* source = IsHomePagePos(pos) ? "home_scr" : "more_scr";
    // Read once, before the game starts, so the screen name sent to analytics and the path taken
    // below agree.
    const bool played = m->IsPlayed(DateExtension::Now());
    if (GameAnalytics::Initialized()) AnalyticsScrShow::ShowScr(played ? "dc_scr" : "dc_main_scr", source);
    if (played) {
      ui->Show(UIType::DCPage);
      return;
    }
    ui->Show(UIType::DCPage);
    ui->Close(UIType::DCPage);
    // The day is passed as the current time in milliseconds; GameModuleDc::EnterMode works with a
    // date converted from such a value.
    if (LevelHooks::startDc) LevelHooks::startDc(DateExtension::TimestampMs(), StartGameSource::HomeScr);
  };
  ModeCards::Register(std::move(dc));

  HomePageHooks::iqGuide = [] {
    IqGameManager* m = IqGameManager::Instance();
    UIManager* ui = UIManager::Instance();
    // False tells the caller that no guide was opened. The null checks stand first because the
    // later tests use the manager.
    if (!m || !ui || m->IsGuideShown() || !m->IsUnlocked()) return false;
    // Marked before the dialog opens, so a further call finds the guide shown and returns false,
    // even if the player closes it without starting a game.
    m->SetGuideShown();
    if (GameAnalytics::Initialized()) AnalyticsDlgShow::ShowDlg("iq_dlg", "home_scr", "auto");
    ui->Show(UIType::IqGuide);
    return true;
  };
}

}  // namespace tessgrid
