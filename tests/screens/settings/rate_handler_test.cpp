/*
 * Drives RateHandler with the signals it reacts to: a RECORD statistics event, a new-game event
 * and screen open or close messages. The fake country lookup and the currentMode hook supply the
 * two answers it asks for. RateHandler is a singleton that keeps its day and its completion in
 * preferences, so each test calls Init itself once the country is set, and TearDown clears it.
 */
#include "screens/settings/rate_handler.h"

#include <gtest/gtest.h>

#include "analytics/game_analytics.h"
#include "analytics/recording_analytics.h"
#include "board/rules/block_manager.h"
#include "core/env/env.h"
#include "core/events/message_broker.h"
#include "core/statistics/game_statistics.h"
#include "core/ui/ui_manager.h"
#include "core/util/prefs_tool.h"
#include "experiments/ab_test_settings.h"
#include "platform/native_bridge.h"
#include "platform/native_classes.h"
#include "screens/screens_hooks.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

// The platform's country lookup, answering what the test says.
struct CountryLookup : native::NativeClass {
  std::string country;
  Json Call(std::string_view method, JsonView) override {
    Json answer;
    // Any other method gets the default-constructed answer.
    if (method == "getSimCountry") answer.SetString(country);
    return answer;
  }
};

class RateHandlerTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Env::ResetForTests();
    native::Bridge::Get().RegisterClass(native::UTILITY, lookup);
    SetCountry("de");
    ScreensHooks::currentMode = [this] { return mode; };
    // The analytics outlive a single test, since TearDown leaves them running; only a test that
    // finds none sets them up.
    if (!GameAnalytics::Initialized())
      GameAnalytics::InitWith(AnalyticsSettings{}, std::make_unique<test::RecordingAnalytics>());
  }
  void TearDown() override {
    RateHandler::Instance().Clear();
    // The hook's lambda captures this fixture, so it must go before the fixture does.
    ScreensHooks::currentMode = nullptr;
    native::Bridge::Get().Reset();
    CoreTest::TearDown();
  }
  void Record() { GameStatistics::Instance().DataEvent.emit(GameStatistics::DataKind::RECORD, 1); }
  void NewGame() { BlockManager::Instance().OnNewGameBegin.emit(); }
  void Screen(UIType type, bool open) {
    using E = UIManager::UIEvent::EventType;
    MessageBroker::Publish(UIManager::UIEvent{type, open ? E::Open : E::Close});
  }
  void SetCountry(std::string country) { lookup->country = std::move(country); }
  std::shared_ptr<CountryLookup> lookup = std::make_shared<CountryLookup>();
  EGameMode mode = EGameMode::Tradition;
  RateHandler& rate = RateHandler::Instance();
};

TEST_F(RateHandlerTest, TheScheduleRunsOneSevenFifteenThenEveryThirtyDays) {
  rate.Init();
  std::vector<int> days;
  // The schedule starts at day 1, so the first call already gives 7. After 30 each call adds 30:
  // 60, 90, 120, and the last one is the stored day.
  for (int i = 0; i < 6; ++i) days.push_back(rate.GetNextPopupDay(true));
  EXPECT_EQ(days, (std::vector<int>{7, 15, 30, 60, 90, 120}));
  EXPECT_EQ(PrefsTool::GetKey(RateHandler::POPUP_DAY_KEY, 0), 120);
}

TEST_F(RateHandlerTest, AClassicRecordThenANewGameAsksOnceAndMovesTheSchedule) {
  rate.Init();
  ASSERT_TRUE(rate.Armed()) << "day one is a scheduled day";
  NewGame();
  EXPECT_TRUE(rate.Armed()) << "no record yet";

  // Records of the other board modes do not count.
  mode = EGameMode::Dc;
  // The handler reads the mode through the hook, so changing the field is enough to make this a
  // record of another mode.
  Record();
  NewGame();
  EXPECT_TRUE(rate.Armed());

  mode = EGameMode::Tradition;
  Record();
  NewGame();
  EXPECT_FALSE(rate.Armed());
  EXPECT_EQ(PrefsTool::GetKey(RateHandler::POPUP_DAY_KEY, 0), 7);
}

TEST_F(RateHandlerTest, TwoScreensOpenKeepTheScheduleForALaterRecord) {
  rate.Init();
  Screen(UIType::HomePage, true);
  Screen(UIType::Setting, true);  // the settings and the classic board are not counted
  Screen(UIType::TraditionalBlockBoard, true);
  Screen(UIType::Result, true);
  // Of the four screens opened, only HomePage and Result count.
  ASSERT_EQ(rate.AboveUi(), 2);
  Record();
  NewGame();
  EXPECT_TRUE(rate.Armed());
  // The fallback equals the start day, so this holds whether day 1 is stored or the key is absent.
  EXPECT_EQ(PrefsTool::GetKey(RateHandler::POPUP_DAY_KEY, 1), 1);

  Screen(UIType::Result, false);
  // With Result closed one counted screen is left, which no longer blocks the question.
  Record();
  NewGame();
  EXPECT_FALSE(rate.Armed());
  EXPECT_EQ(PrefsTool::GetKey(RateHandler::POPUP_DAY_KEY, 1), 7);
}

TEST_F(RateHandlerTest, ExcludedCountriesAndPlayersWhoRatedAreNeverAsked) {
  SetCountry("jp");
  rate.Init();
  EXPECT_FALSE(rate.Armed());
  // The flag separates the two reasons: with false an excluded country counts as complete, with
  // true it does not, and only RateComplete below changes that.
  EXPECT_TRUE(rate.RateIsComplete(false)) << "the menu's rate button goes straight to the store";
  EXPECT_FALSE(rate.RateIsComplete(true));

  SetCountry("de");
  rate.Init();
  ASSERT_TRUE(rate.Armed());
  rate.RateComplete();
  EXPECT_EQ(PrefsTool::GetKey(RateHandler::COMPLETE_KEY, 0), 1);
  // A second Init reads the stored completion, which keeps the handler disarmed although the
  // country and the day would allow it.
  rate.Init();
  EXPECT_FALSE(rate.Armed());
  EXPECT_TRUE(rate.RateIsComplete(true));
}

}  // namespace
}  // namespace tessgrid
