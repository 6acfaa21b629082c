/*
 * Two start-up steps fill the hook tables of the experiments, analytics and services with small
 * lambdas that ask the game's core when called, so nothing is read at connection time. The first
 * step also subscribes the growth milestones and the ads to game events. The second needs a game
 * manager: it adds the ads to that manager's pause and resume hooks and supplies the current ad
 * module. The ad manager is looked up at each event, because it may be made long after the wiring.
 */
#include "services/services_wiring.h"

#include "analytics/analytics_hooks.h"
#include "analytics/game_analytics.h"
#include "analytics/growth_analyze.h"
#include "board/rules/block_manager.h"
#include "core/app/game_manager.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/statistics/game_statistics.h"
#include "core/ui/ui_manager.h"
#include "experiments/game_ab_test.h"
#include "experiments/game_ab_test_hooks.h"
#include "services/ads/game_ad_manager.h"
#include "services/crash_reporter.h"
#include "services/platform_services.h"
#include "services/services_hooks.h"
#include "services/wexu_manager.h"
#include "tutorial/game_tutorial.h"

namespace tessgrid {

namespace {
using Kind = GameStatistics::DataKind;
using Group = GameStatistics::Group;

// The subscriber of the clock's events.
const int WIRING = 0;

// Modes that have no ad module of their own count as None.
ModuleType ModuleOf(EGameMode mode) {
  switch (mode) {
    case EGameMode::Tradition: return ModuleType::Tradition;
    case EGameMode::Puzzle: return ModuleType::Puzzle;
    case EGameMode::Jigsaw: return ModuleType::Jigsaw;
    case EGameMode::Iq: return ModuleType::Iq;
    case EGameMode::Dc: return ModuleType::Dc;
    case EGameMode::JigsawChallenge: return ModuleType::JigsawChallenge;
    case EGameMode::Collection: return ModuleType::Collection;
    default: return ModuleType::None;
  }
}

// What the background interstitial counts as: the page on screen, else the mode being played.
ModuleType CurrentAdModule() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return ModuleType::None;
  // Pages are asked before the mode, and the order settles ties: if the collection board and the
  // DC page are both open, the answer is Collection.
  if (ui->IsUiOpened(UIType::CollectionActivityBoard)) return ModuleType::Collection;
  if (ui->IsUiOpened(UIType::DCPage)) return ModuleType::Dc;
  if (ui->IsUiOpened(UIType::JigsawList)) return ModuleType::Jigsaw;
  GameManager* gm = GameManager::Instance();
  // The home page is tested before the mode is read, so a mode still set in the game manager does
  // not count while the player is at home.
  if (ui->IsUiOpened(UIType::HomePage) || !gm) return ModuleType::None;
  return ModuleOf(gm->CurMode());
}
}  // namespace

void ConnectServicesToGame() {
  static bool connected = false;
  // exchange returns the old value: the first call gets false and goes on, later ones get true and
  // leave. Without this, the signals below would be connected twice and the ads would hear every
  // new game twice.
  if (std::exchange(connected, true)) return;
  // What the experiments hand to analytics, crash reports and the id service.
  GameABTestHooks::sendEvent = [](const std::string& name, const std::map<std::string, std::string>& params) {
    // Events sent before analytics is ready are dropped, not kept for later. The two property
    // hooks below follow the same rule.
    if (!GameAnalytics::Initialized()) return;
    AnalyticsMap map;
    for (const auto& [k, v] : params) map.Put(k, v);
    GameAnalytics::SendEvent(name, map, AnalyticsPlatform::Firebase);
  };
  GameABTestHooks::setUserProperty = [](const std::string& k, const std::string& v) {
    if (GameAnalytics::Initialized()) GameAnalytics::SetUserProperty(k, v);
  };
  GameABTestHooks::setEventProperty = [](const std::string& k, const std::string& v) {
    if (GameAnalytics::Initialized()) GameAnalytics::SetEventProperty(k, v);
  };
  // The property name is ignored: every value is written under AB_TEST_TAG.
  GameABTestHooks::setCrashProperty = [](const std::string&, const std::string& v) {
    CrashReporter::SetCrashProperties(CrashPropertyType::AB_TEST_TAG, v);
  };
  GameABTestHooks::wexuId = []() -> std::optional<std::string> {
    const std::string& id = WexuManager::GetWexu();
    // Turns an empty id into "no value", so the experiments can tell that there is no id yet.
    if (id.empty()) return std::nullopt;
    return id;
  };

  AnalyticsHooks& a = AnalyticsHooks::Get();
  a.daysSinceFirstLaunch = [] { return Env::DaysSinceFirstLaunch(); };
  a.livingDays = [] { return Env::GetLivingDays(); };
  a.secondsSinceFirstLaunch = [] { return Env::SecondsSinceFirstLaunch(); };
  a.versionIsLater1_03 = [] { return Env::VersionIsLater1_03(); };
  // The hooks carry the kind as a plain int, so callers must pass the numeric values of
  // GameStatistics::DataKind; the cast checks nothing.
  a.todayCount = [](int kind) -> std::int64_t {
    return GameStatistics::Instance().Query(Group::DAY, static_cast<Kind>(kind));
  };
  a.allTimeCount = [](int kind) -> std::int64_t {
    return GameStatistics::Instance().Query(Group::ALL_TIME, static_cast<Kind>(kind));
  };

  ServicesHooks& s = ServicesHooks::Get();
  // Asked before the game manager exists: the start-up loading lifts the protection of a
  // returning player who has finished the tutorial.
  s.tutorialCompleted = [] { return GameTutorial::IsCompleted(); };
  s.isNewUser = [] { return Env::IsNewUser(); };
  s.livingDays = [] { return Env::GetLivingDays(); };
  s.daysSinceFirstLaunch = [] { return Env::DaysSinceFirstLaunch(); };
  // Widened before multiplying, because the milliseconds don't fit in 32 bits: 1,700,000,000
  // seconds become 1,700,000,000,000, far above 2,147,483,647.
  s.firstLaunchMs = [] { return static_cast<std::int64_t>(Env::FirstLaunchDateInSecond()) * 1000; };
  s.userId = [] { return Env::UserId(); };
  s.reportStatistic = [](int kind, int n) { GameStatistics::Instance().Report(static_cast<Kind>(kind), n); };
  s.isAdSpecialCountries = [] { return GameABTest::IsAdSpecialCountriesTest(); };
  s.isShopLoadFreeRotateVideo = [] { return GameABTest::IsShopLoadFreeRotateVideo(); };
  s.isNewRewardInterCd = [] { return GameABTest::IsNewRewardInterCd(); };
  s.isAdLoadOrderTest = [] { return GameABTest::IsAdLoadOrderTest(); };
  // A rewarded ad that has loaded wakes the buttons waiting for one.
  s.rewardAdLoaded = [](const std::string& placementId) { EventBus::Call(GameEventDef::RewardAdLoaded, placementId); };
  // The names must match what the ads ask for letter by letter. An unknown name gives empty text,
  // the same answer as an unset hook, so a new experiment needs its own line here.
  s.experimentText = [](const std::string& name) -> std::string {
    if (name == "first_session_ad_banner") return GameABTest::GetFirstSessionAdBannerData();
    if (name == "first_session_ad_inter") return GameABTest::GetFirstSessionAdInterData();
    if (name == "inter_background") return GameABTest::GetInterBackgroundData();
    if (name == "interInterval_LT") return GameABTest::GetInterIntervalLtData();
    if (name == "mode_DC_interInterval_LT") return GameABTest::GetDcInterIntervalLtData();
    if (name == "mode_Jigsaw_interInterval_LT") return GameABTest::GetJigsawInterIntervalLtData();
    if (name == "mode_IQ_interInterval_LT") return GameABTest::GetIqInterIntervalLtData();
    if (name == "mode_puzzle_interInterval_LT") return GameABTest::GetPuzzleInterIntervalLtData();
    return {};
  };

  // Growth milestones hear every counted occurrence.
  GameStatistics::Instance().DataEvent.connect(
      [](Kind kind, int total) { Analyze::Get<GlobalAnalyze>().OnStatistic(static_cast<int>(kind), total); });
  // The ads follow the clock and the board.
  EventBus::Register(&WIRING, GameEventDef::HourChanged, [](const std::any&) {
    // SDKManager::Init creates the ad manager after this wiring, so an hour change before that is
    // simply skipped.
    if (auto* ads = GameAdManager::Instance()) ads->OnHourChanged();
  });
  BlockManager::Instance().OnNewGameEnd.connect([] {
    if (auto* ads = GameAdManager::Instance()) ads->OnNewGameEnd();
  });
  // The platform's intent messages: links, and the return to the foreground.
  static AndroidIntentReceiver intents;
}

void ConnectServicesToGameManager(GameManager& gm) {
  // The handler already in place is copied out first and captured by value, because the assignment
  // below replaces it. It runs before the ads are told. Each call of this function wraps the hook
  // once more, so a second call for the same manager would tell the ads of every pause twice.
  auto previous = gm.hooks.onApplicationPause.Get();
  gm.hooks.onApplicationPause = [previous](bool paused) {
    if (previous) previous(paused);
    if (auto* ads = GameAdManager::Instance()) ads->OnApplicationPause(paused);
  };
  // Chained like the pause hook: the earlier handler first, then the ads' second-day check.
  auto previousResume = gm.hooks.onResume.Get();
  gm.hooks.onResume = [previousResume] {
    if (previousResume) previousResume();
    if (auto* ads = GameAdManager::Instance()) ads->CheckSecondDayAdFromResume();
  };
  // Until this is set, ServicesHooks::CurrentModule answers None.
  ServicesHooks::Get().currentModule = CurrentAdModule;
}

}  // namespace tessgrid
