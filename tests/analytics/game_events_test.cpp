// The game events fill what the board and the mode tell them, and stand in the catalogue's
// neutral values where nothing has been told yet.
#include <gtest/gtest.h>

#include "analytics/analytics_hooks.h"
#include "analytics/analytics_senders.h"
#include "analytics/recording_analytics.h"
#include "data/save/game_info.h"

namespace tessgrid {
namespace {

using test::AnalyticsCapture;

// The tests drive AnalyticsCore's senders while an AnalyticsCapture stands in for the native side,
// then read the events back from its sent list. The senders take their board and mode figures from
// callbacks in AnalyticsHooks, one object shared by the whole process, so a test sets the
// callbacks it needs before it sends. TearDown drops them again, because the checks on neutral
// values count on hooks that nobody has set.
class GameEventsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    AnalyticsHooks::Get().game = {};
    AnalyticsHooks::Get().gameId = nullptr;
  }
  AnalyticsCapture a;
};

TEST_F(GameEventsTest, AGameEndCarriesTheBoardLeftAndTheModesFigures) {
  AnalyticsHooks& h = AnalyticsHooks::Get();
  h.gameId = [] { return std::string("g-7"); };
  h.game.slotBlockIds = [] { return std::vector<int>{104, 120}; };
  h.game.holderBlockId = [] { return 0; };
  h.game.endScore = [] { return 0.5; };
  h.game.endBest = [] { return 1000; };
  h.game.endCostTimeMs = [] { return 61000; };
  AnalyticsCore::SendGameEnd("main_scr");
  // The hooks change between the two sends, so the second event is right only if the sender asks
  // them afresh on every call.
  h.game.slotBlockIds = [] { return std::vector<int>{}; };
  h.game.holderBlockId = [] { return 131; };
  AnalyticsCore::SendGameEnd("restart_btn");

  ASSERT_EQ(a->sent.size(), 2u);
  const test::SentEvent& first = a->sent[0];
  // Comparing the whole vector fixes the order of the parameters as well as their text. Holder id
  // 0 turns into "void", and the two slot ids are joined with a comma.
  EXPECT_EQ(first.params, (std::vector<std::pair<std::string, std::string>>{{"block_id_left", "104,120"},
                                                                            {"block_id_holder", "void"},
                                                                            {"source", "main_scr"},
                                                                            {"score", "0.5"},
                                                                            {"best_record", "1000"},
                                                                            {"cost_time", "61000"},
                                                                            {"game_id", "g-7"}}));
  // Empty slots send no list at all; a parked piece is named.
  EXPECT_FALSE(a->sent[1].Has("block_id_left"));
  EXPECT_EQ(a->sent[1].Param("block_id_holder"), "131");
}

TEST_F(GameEventsTest, ARoundEndNamesItsPiecesItsStarAndHowItEnded) {
  AnalyticsHooks::Get().game.lastGenType = [] { return 2; };
  AnalyticsHooks::Get().game.fillRate = [] { return 0.25f; };
  RoundInfo round;
  // Seconds go in and milliseconds come out: 3.2 is expected as "3200".
  round.RountTime = 3.2f;
  round.Blocks = {101, 143, 120};
  round.BlockStar = true;
  round.StarBlockId = 143;
  round.result = "next";
  AnalyticsCore::SendRoundEnd(round);
  // Apart from its result this round keeps its defaults: no pieces gives block_id "0", no star
  // gives "void", and the missing lastGenType hook gives "common".
  RoundInfo empty;
  empty.result = "fail";
  AnalyticsHooks::Get().game.lastGenType = nullptr;
  AnalyticsCore::SendRoundEnd(empty);

  ASSERT_EQ(a->sent.size(), 2u);
  const test::SentEvent& r = a->sent[0];
  EXPECT_EQ(r.Param("cost_time"), "3200");
  EXPECT_EQ(r.Param("round_type"), "aha");
  EXPECT_EQ(r.Param("block_id"), "101,143,120");
  EXPECT_EQ(r.Param("star_block_id"), "143");
  EXPECT_EQ(r.Param("round_result"), "next");
  EXPECT_EQ(r.Param("fill_rate"), "0.25");
  // This test leaves gameId unset, so the id falls back to "default".
  EXPECT_EQ(r.Param("game_id"), "default");
  const test::SentEvent& e = a->sent[1];
  EXPECT_EQ(e.Param("block_id"), "0");
  EXPECT_EQ(e.Param("star_block_id"), "void");
  EXPECT_EQ(e.Param("round_type"), "common");
  EXPECT_EQ(e.Param("round_result"), "fail");
}

TEST_F(GameEventsTest, StartReasonsOutsideTheCatalogueAreUnknown) {
  struct Case {
    int source;
    const char* value;
  };
  // The codes 12, 13 and 19 lie between named ones, so a plain range check could not sort them
  // out.
  for (const Case& c : {Case{1, "guide_scr"}, Case{4, "main_recover"}, Case{8, "dc_push_dlg"}, Case{11, "iq_push_dlg"},
                        Case{25, "activity_win_scr"}, Case{0, "Unknown"}, Case{12, "Unknown"}, Case{13, "Unknown"},
                        Case{19, "Unknown"}})
    EXPECT_EQ(AnalyticsCore::StartSourceValue(c.source), c.value) << c.source;

  AnalyticsCore::SendNewGameStart(19, "classic");
  ASSERT_EQ(a->sent.size(), 1u);
  EXPECT_EQ(a->sent[0].Param("source"), "Unknown");
  EXPECT_EQ(a->sent[0].Param("level_id"), "0");
  EXPECT_EQ(a->sent[0].Param("activity_id"), "void");
  EXPECT_EQ(a->sent[0].Param("control_level_id"), "-1");
}

}  // namespace
}  // namespace tessgrid
