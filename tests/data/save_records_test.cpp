/*
 * Exercises the records kept between sessions: the main save written by GamePersistence, the pause
 * snapshot, and the GameInfo and RoundInfo records that feed GameStatistics. Save tests put
 * hand-written JSON at the save path and check what LoadData repairs, resets or keeps. Game tests
 * go through LoadGame, StartGame and EndGame in that order and then read the counters. The hooks
 * and singletons are global, so the fixture resets them around each test.
 */
#include "core/statistics/game_statistics.h"
#include "core/util/prefs_tool.h"
#include "data/save/game_data.h"
#include "data/save/game_info.h"
#include "data/save/save_hooks.h"
#include "engine/files.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

class SaveTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    GameStatistics::Instance().ClearCacheForTests();
    GameStatistics::Instance().isPlayingTutorial = nullptr;
    // Ids 1 to 60 count as known, which makes the 999 and -4 used below unknown.
    GamePersistence::isKnownPiece = [](int id) { return id > 0 && id <= 60; };
  }
  void TearDown() override {
    // These hooks are static and outlive the fixture, so one left set would act on the next test.
    GamePersistence::isKnownPiece = nullptr;
    SaveHooks::isPlayingTutorial = nullptr;
    SaveHooks::sendGameEnd = nullptr;
    CoreTest::TearDown();
  }
  // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
  // on.
  void WriteSave(const std::string& text) { ASSERT_TRUE(files::WriteAtomic(GamePersistence::SavePath(), text)); }
};

TEST_F(SaveTest, TheMainSaveKeepsItsKeysInOrderAndRoundTrips) {
  ProtoGameData d = GameDataExtensions::CreateDefaultGameData();
  d.BestScore = 310;
  d.GameSnapShot->Slots = {7, 0, 12};
  d.InspireLeftTime = 2000;
  ASSERT_TRUE(GamePersistence::SaveData(d));
  std::string text = files::Read(GamePersistence::SavePath()).value_or("");
  // A match at position 0 means the text begins with these keys in this very order.
  EXPECT_EQ(text.rfind(R"({"GameDataVersion":1,"GameSnapShot":{"Streak":0,"Score":0,"GridSize":9,)", 0), 0u) << text;
  EXPECT_NE(text.find(R"("PauseGameSnapShot":null,"BestScore":310,)"), std::string::npos);
  // A whole number in this field is still written with a decimal point.
  EXPECT_NE(text.find(R"("InspireLeftTime":2000.0,)"), std::string::npos);
  ProtoGameData back = GamePersistence::LoadData();
  EXPECT_EQ(back.BestScore, 310);
  EXPECT_EQ(back.GameSnapShot->Slots, (std::vector<int>{7, 0, 12}));
  EXPECT_TRUE(back.AudioState);
}

TEST_F(SaveTest, AMissingKeyKeepsThePlainValue) {
  WriteSave(R"({"GameSnapShot":{"GridSize":9,"Slots":[0,0,0]},"BestScore":5})");
  ProtoGameData d = GamePersistence::LoadData();
  EXPECT_FALSE(d.AudioState);  // the plain record has sound off
  EXPECT_EQ(d.BestScore, 5);
}

TEST_F(SaveTest, ABrokenSaveIsMovedAsideAndGivesTheDefault) {
  // The text stops in the middle of a key, so it cannot be parsed at all. Unlike the missing key
  // above, this gives the full default record, with sound on, and the file is renamed so its
  // content is kept.
  WriteSave(R"({"GameDataVersion":1,"GameSnapShot":{"Streak":0,"Sco)");
  ProtoGameData d = GamePersistence::LoadData();
  EXPECT_EQ(d.BestScore, 0);
  EXPECT_TRUE(d.AudioState);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "gamedata_json.dat.bad"));
  EXPECT_FALSE(std::filesystem::exists(GamePersistence::SavePath()));
}

struct BadGame {
  // Pasted into the save text as it stands, which is how the last row can be a bare null.
  const char* snapshot;
  const char* why;
  std::vector<int> slots;  // empty: a fresh game
  int holder;
};

// A piece the game does not know is lost alone; a board of another size starts afresh. Best score
// and settings stay either way.
TEST_F(SaveTest, AnUnknownPieceIsLostAloneAndAnUnplayableBoardStartsAfresh) {
  const BadGame cases[] = {
      {R"({"GridSize":8,"Slots":[0,0,0]})", "wrong size", {}, 0},
      {R"({"GridSize":9,"Slots":[1,2,3,4],"Score":40})", "too many slots", {1, 2, 3}, 0},
      {R"({"GridSize":9,"Slots":[1,999,3],"Score":40})", "unknown piece", {1, 0, 3}, 0},
      {R"({"GridSize":9,"Slots":[1,2,3],"Holder":-4,"Score":40})", "unknown holder piece", {1, 2, 3}, 0},
      {R"({"GridSize":9,"Slots":[5,0,0],"Holder":7,"GridData":[true,false],"Score":40})", "ok", {5, 0, 0}, 7},
      {R"(null)", "no game", {}, 0},
  };
  for (const BadGame& c : cases) {
    WriteSave(std::string(R"({"BestScore":900,"AudioState":false,"VibrationState":true,"GameSnapShot":)") + c.snapshot +
              "}");
    ProtoGameData d = GamePersistence::LoadData();
    EXPECT_EQ(d.BestScore, 900) << c.why;
    EXPECT_FALSE(d.AudioState) << c.why;
    EXPECT_TRUE(d.VibrationState) << c.why;
    ASSERT_TRUE(d.GameSnapShot) << c.why;
    EXPECT_EQ(d.GameSnapShot->GridSize, 9) << c.why;
    EXPECT_EQ(d.GameSnapShot->Holder, c.holder) << c.why;
    if (c.slots.empty()) {
      EXPECT_EQ(d.GameSnapShot->Slots, (std::vector<int>{0, 0, 0})) << c.why;
      // The fresh game takes its previous best from the saved best score, 900, so it is not simply
      // an untouched default.
      EXPECT_EQ(d.GameSnapShot->PrevBestScore, 900) << c.why;
    } else {
      EXPECT_EQ(d.GameSnapShot->Slots, c.slots) << c.why;
      EXPECT_EQ(d.GameSnapShot->Score, 40) << c.why;
    }
  }
}

TEST_F(SaveTest, PauseSnapshotCopiesTheBoardButNotRoundOrStreak) {
  ProtoGameData d = GameDataExtensions::CreateDefaultGameData();
  d.GameSnapShot->Score = 40;
  d.GameSnapShot->Round = 3;
  d.GameSnapShot->Streak = 2;
  GameDataExtensions::MoveDataToPause(d);
  // Overwrites the running game, so the score of 40 checked below can only have come back from the
  // pause copy.
  d.GameSnapShot = GameDataExtensions::NewGame9();
  GameDataExtensions::RevertFromPause(d);
  EXPECT_EQ(d.GameSnapShot->Score, 40);
  EXPECT_EQ(d.GameSnapShot->Round, 0);
  EXPECT_EQ(d.GameSnapShot->Streak, 0);
}

class GameInfoTest : public SaveTest {
 protected:
  // Fetched anew on each use, so no reference is held across LoadGame.
  GameInfo& info() { return GameInfo::Instance(); }
  int Stat(GameStatistics::DataKind k) { return GameStatistics::Instance().Query(GameStatistics::Group::ALL_TIME, k); }
  using K = GameStatistics::DataKind;
};

TEST_F(GameInfoTest, LongGamesReportEveryThresholdTheyPassed) {
  GameInfo::LoadGame();
  struct Case {
    float seconds;
    int r250, r300, r500;
  };
  // The 250 row shows that the limit itself does not count; a game must last longer. 301 seconds
  // passes 250 and 300 but not 500.
  for (Case c : {Case{520, 1, 1, 1}, Case{250, 0, 0, 0}, Case{301, 1, 1, 0}}) {
    // Each row expects counts of 0 or 1, so what the row before it counted must be gone first.
    GameStatistics::Instance().ClearCacheForTests();
    PrefsTool::DeleteKey("GameStatistics-GAME_TIME_250_ALL_TIME");
    info().StartGame(10);
    info().GameTime = c.seconds;
    info().EndGame(100, 200, false);
    EXPECT_EQ(Stat(K::GAME_TIME_250), c.r250) << c.seconds;
    EXPECT_EQ(Stat(K::GAME_TIME_300), c.r300) << c.seconds;
    EXPECT_EQ(Stat(K::GAME_TIME_500), c.r500) << c.seconds;
    // EndGame sets Size back to -1, so the EndGame call after the loop has no game to count.
    EXPECT_EQ(info().Size, -1);
  }
  // No counted game: only the scores are kept.
  int ends = Stat(K::GAME_TIMES_END);
  info().EndGame(7, 8, false);
  EXPECT_EQ(info().score, 7);
  EXPECT_EQ(Stat(K::GAME_TIMES_END), ends);
}

TEST_F(GameInfoTest, NewBestsAreSpacedByGamesAndDaysRestartCounts) {
  GameInfo::LoadGame();
  // The count already stands at 1 before the first game, yet seven games bring it to 7, not 8.
  EXPECT_EQ(info().DayOfGameTimes, 1);
  for (int game = 1; game <= 7; ++game) {
    info().StartGame(10);
    info().NewRecord = game == 3 || game == 7;
    info().EndGame(10, 20, false);
  }
  // The new bests fall in games 3 and 7, which are 7 - 3 = 4 games apart.
  EXPECT_EQ(info().bestDeltaCost, 4);
  EXPECT_EQ(info().DayOfGameTimes, 7);
  // Moves the clock to another day, which the next StartGame notices and restarts the daily count.
  SetLocal(2024, 1, 2, 9);
  info().StartGame(10);
  EXPECT_EQ(info().DayOfGameTimes, 1);
  info().EndGame(5, 50, false);
  // The second argument of EndGame is kept here, not the score of 5.
  EXPECT_EQ(PrefsTool::GetKey("LastBestScore", 0), 50);
  EXPECT_EQ(PrefsTool::GetKey("LastBestScoreDay", ""), "2_2024");
}

TEST_F(GameInfoTest, RecordsSurviveASaveAndRoundsCountClassicTime) {
  GameInfo::LoadGame();
  info().StartGame(10);
  info().AddClearCount(2);
  info().AddClearCount(2);
  info().AllGameCount = 5;
  info().medalData = Json::Parse(R"({"Exp":4})").value();
  GameInfo::SaveGame();
  GameInfo::LoadGame();
  // The key is the argument as text and the value counts calls: two calls with 2 give 2, not 4.
  EXPECT_EQ(info().cleanInfoDict["2"], 2);
  EXPECT_EQ(info().medalData["Exp"].Int(), 4);
  EXPECT_EQ(info().AllGameCount, 0);  // the preference is the count
  EXPECT_EQ(info().Size, 10);

  RoundInfo& round = RoundInfo::Instance();
  round.StartRound(0);
  round.Update(40);
  round.EndRound(true, SaveHooks::MODE_TRADITION);
  // 40 seconds passes the 36 mark, but reaching 40 exactly does not count for the 40 mark.
  EXPECT_EQ(Stat(K::ROUND_TIME_36), 1);
  EXPECT_EQ(Stat(K::ROUND_TIME_40), 0);
  EXPECT_EQ(*round.result, "next");
  EXPECT_EQ(round.RountIdx, -1);
  round.StartRound(1);
  round.Update(70);
  round.EndRound(false, SaveHooks::MODE_DC);
  // 70 seconds is past this mark, but a round ended with MODE_DC adds nothing to it.
  EXPECT_EQ(Stat(K::ROUND_TIME_60), 0);
}

TEST_F(GameInfoTest, NothingIsWrittenDuringTheTutorial) {
  SaveHooks::isPlayingTutorial = [] { return true; };
  GameInfo::SaveGame();
  RoundInfo::SaveRound();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "gameInfo"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "roundInfo"));
}

}  // namespace
}  // namespace tessgrid
