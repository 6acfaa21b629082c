/*
 * Plays the IQ mode on the real board rules and checks when it unlocks, how a placement moves the
 * rating, what a left game resumes with and how a lost one ends. The board tests enter the mode,
 * lay cells, deal three pieces, drop one and read the outcome from Iq(), the Storage of the
 * current IqGameManager. The unlock, rating rule, medal and reward tests call the manager or
 * handler directly, with no game entered.
 */
#include "core/events/game_event_def.h"
#include "level_modes_fixture.h"

namespace tessgrid::testing {
namespace {

class IqModeTest : public LevelModesTest {
 protected:
  // One cell at the top left clears the groups that its row, or its row and column, nearly fill.
  static void LayForClear(int groups) {
    // With 0 groups the board stays empty. With 2, row 0 and column 0 each lack just the shared
    // corner, so one cell there completes both.
    std::vector<std::string> rows(9, ".........");
    if (groups >= 1) rows[0] = ".########";
    if (groups >= 2)
      for (int x = 1; x < 9; ++x) rows[x][0] = '#';
    Lay(rows);
  }
};

TEST_F(IqModeTest, UnlocksAtSixThousandForNewPlayersAndStaysOpen) {
  save.best = 5999;
  EXPECT_FALSE(IqGameManager::Instance()->IsUnlocked());
  save.best = 6000;
  EXPECT_TRUE(IqGameManager::Instance()->IsUnlocked());
  // The query at 6000 has already recorded the unlock, so a best that falls to 10 no longer closes
  // the mode.
  save.best = 10;
  EXPECT_TRUE(IqGameManager::Instance()->IsUnlocked());
}

TEST_F(IqModeTest, RatingFollowsTheGroupsAndTheStreakOfEachPlacement) {
  EnterIq();
  EXPECT_EQ(Iq().IqScore, 100);
  int ratings[5];
  const int groups[5] = {0, 1, 2, 2, 1};
  for (int i = 0; i < 5; ++i) {
    LayForClear(groups[i]);
    Deal(101, 101, 101);
    // Without a group to clear, the cell goes to the centre of an empty board, which breaks no
    // streak because none has begun.
    ASSERT_TRUE(Drop(Slot(0), groups[i] == 0 ? 4 : 0, groups[i] == 0 ? 4 : 0));
    ratings[i] = Iq().IqScore;
  }
  // From 100: no clear costs 3 (97), then one group at streak 1 adds 10, two at streak 2 add 35,
  // two at streak 3 add 45, and one at streak 4 adds 40.
  EXPECT_EQ(std::vector<int>(ratings, ratings + 5), (std::vector<int>{97, 107, 142, 187, 227}));
  EXPECT_EQ(Iq().BestIqScore, 227);
  EXPECT_EQ(BlockManager::Instance().Core()->Score(), 0) << "the board keeps no score in this mode";
}

TEST_F(IqModeTest, RatingRuleAtItsEdges) {
  // A miss at 2 stops at 0 instead of going to -1. One group pays 110 at streak 6 but 40 at streak
  // 4, so the streak's share does not grow evenly.
  struct Case {
    int start, clear, streak, expected;
  } cases[] = {{2, 0, 0, 0}, {100, 1, 1, 110}, {100, 2, 3, 145}, {100, 10, 0, 610}, {100, 1, 6, 210}, {100, 9, 5, 560}};
  for (const Case& c : cases) {
    Iq().IqScore = c.start;
    IqGameHandler::AddScoreFromFill(c.clear, c.streak);
    EXPECT_EQ(Iq().IqScore, c.expected) << c.start << " " << c.clear << " " << c.streak;
  }
}

TEST_F(IqModeTest, FirstEntryStartsAtOneHundredAndALeftGameResumes) {
  int begun = 0;
  sigc::connection counting = BlockManager::Instance().OnNewGameBegin.connect([&] { ++begun; });
  EnterIq();
  counting.disconnect();
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(Iq().NewGameCount, 1) << "the first entry begins one game, which the rule module plays";
  EXPECT_TRUE(Iq().GuideShown);
  Lay({"#........", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
       "........."});
  Deal(101, 110, 104);
  ASSERT_TRUE(Drop(Slot(0), 4, 4));
  // Copied as a number, since Create below replaces the manager that Iq() reads. The drop cleared
  // nothing, so it differs from a fresh game's 100.
  int rating = Iq().IqScore;
  iq.ExitMode();
  // A classic game takes over the shared board in between, so the cells and pieces checked below
  // can't be mere leftovers.
  EnterClassic();
  classic.ExitMode();
  IqGameManager::Create();  // the record as a relaunch reads it
  EnterIq();
  EXPECT_EQ(Iq().NewGameCount, 1) << "the first game, left, resumes as itself";
  EXPECT_EQ(Iq().IqScore, rating);
  EXPECT_TRUE(Cells()[0][0]);
  EXPECT_TRUE(Cells()[4][4]);
  EXPECT_TRUE(Slot(0)->IsEmpty());
  EXPECT_EQ(Slot(1)->BlockId(), 110);
  EXPECT_EQ(Slot(2)->BlockId(), 104);
}

TEST_F(IqModeTest, HolderMovesAreCountedByTheirPieceFamily) {
  EnterIq();
  ExpectHolderMovesCounted();
}

TEST_F(IqModeTest, MedalsAndRewardBands) {
  EXPECT_EQ(IqGameManager::GetMedalFromScore(199), 1);
  EXPECT_EQ(IqGameManager::GetMedalFromScore(200), 2);
  EXPECT_EQ(IqGameManager::GetMedalFromScore(5000), 6);
  // Here -1 means no limit: medal 6 is open at the top, and there is no medal 7.
  EXPECT_EQ(IqGameManager::GetMedalMaxScore(6), -1);
  EXPECT_EQ(IqGameManager::GetMedalMinScore(7), -1);
  // The bands join without a gap up to 50000, and the starting rating's pays nothing.
  const auto& rows = Config<IqRewardConfig>::Instance().GetDataList();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().rewardLowerLimit, 0);
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].rewardLowerLimit, rows[i - 1].rewardUpperLimit);
  EXPECT_EQ(rows.back().rewardUpperLimit, IqRewardConfig::MAX_BOARD);
  auto start = IqGameManager::Instance()->GetReward(IqGameDefine::IqInitScore);
  EXPECT_EQ(start.currentLevelReward, 0);
  EXPECT_EQ(start.rewardAll, 0);
  // 61000 lies past the last band, so the result is flagged and carries its own lower bound.
  auto far = IqGameManager::Instance()->GetReward(61000);
  EXPECT_TRUE(far.isCrossBoard);
  EXPECT_EQ(far.lowerBoard, 60000);
}

TEST_F(IqModeTest, ALostGameEndsOnceAndTheNextStartsAfresh) {
  EnterIq();
  // No two of the 40 empty cells share a side, so piece 110 fits nowhere and dealing it loses the
  // game.
  Lay({"#.#.#.#.#", ".#.#.#.#.", "#.#.#.#.#", ".#.#.#.#.", "#.#.#.#.#", ".#.#.#.#.", "#.#.#.#.#", ".#.#.#.#.",
       "#.#.#.#.#"});
  bool over = false;
  EventBus::Register(this, GameEventDef::GameOver, [&](const std::any&) { over = true; });
  Deal(110, 110, 110);
  // The handler did not ask for immediate delivery, so the bus is updated before the flag is read.
  EventBus::Update();
  EXPECT_TRUE(over);
  EXPECT_EQ(Iq().RoundInGame, -1);
  int games = Iq().NewGameCount;
  BlockManager::Instance().RestartGame(StartGameSource::IqEndingScr);
  EXPECT_EQ(Iq().NewGameCount, games + 1);
  EXPECT_EQ(Filled(), 0);
  EXPECT_FALSE(Slot(0)->IsEmpty());
  // The handler holds a reference to a local and must go before the test returns.
  EventBus::Unregister(this);
}

}  // namespace
}  // namespace tessgrid::testing
