/*
 * Covers the Puzzle mode around a single level: the hint's guided walk, run counting, switching to
 * and from a classic game, weekly pay, the daily pair of levels and the point thresholds. The hint
 * tests swap the shipped tables for one small level whose right and wrong moves are known, while
 * the others use the shipped data. Play lists a level and enters it, and drops then reach the
 * level and the hint through the board. The table reader, the hooks and GameManager outlive a
 * test, so whatever a test sets there it also takes back.
 */
#include <map>

#include "core/app/game_manager.h"
#include "core/time/scheduler.h"
#include "modes/levels/puzzle/puzzle_fixture.h"
#include "modes/levels/puzzle/puzzle_hint_manager.h"

namespace tessgrid::testing {
namespace {

// Two rows of eight, each with a flower at its start; two single cells. The answer fills row 8
// first; a single cell at the end of row 0 is the wrong first drop, and it clears row 0.
constexpr const char* FLOWER_ROWS = R"({
 "board": "111111110000000000000000000000000000000000000000000000000000000000000000111111110",
 "shapes": [101, 101],
 "targets": [{"x": 0, "y": 0}, {"x": 8, "y": 0}],
 "answer": [{"sid": "101", "x": 8, "y": 8}, {"sid": "101", "x": 0, "y": 8}]
})";

// Replaces the shipped levels with a single one, id 1, that has two flowers and is won in two
// drops.
class PuzzleFixtureLevelTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    // Set after the base set-up, which still reads the shipped tables. Paths other than these two
    // now have no table.
    TableSource::SetReader([](std::string_view path) -> std::optional<std::string> {
      if (path == "GameConfig/puzzle") return R"([{"id": 1, "type": 2, "difficulty": 1, "board_file": "rows"}])";
      if (path == "GameConfig/Puzzles/rows") return FLOWER_ROWS;
      return std::nullopt;
    });
    PuzzleConfig::Create();
  }
  void TearDown() override {
    // The base goes first, so the mode is left while its level is still loaded. Only then is the
    // reader cleared and the one-level list replaced.
    PuzzleTest::TearDown();
    TableSource::SetReader(nullptr);
    PuzzleConfig::Create();
  }
};

TEST_F(PuzzleFixtureLevelTest, AWrongDropDuringTheHintKeepsTheFlowersItCleared) {
  auto level = Play(1);
  ASSERT_TRUE(level);
  PuzzleHintGuide& guide = *PuzzleHintGuide::Instance();
  bool exited = false;
  guide.Run(
      level, [&] { exited = true; }, nullptr);
  ASSERT_TRUE(guide.Running());
  EXPECT_EQ(guide.To(), (IntVector2{8, 8}));
  // The guided piece, but on the other row's end: row 0 clears and takes its flower.
  ASSERT_TRUE(Drop(Slot(0), 0, 8));
  // The flower counts at once, on the drop itself, before the hint has noticed that the player
  // strayed.
  EXPECT_EQ(level->GetCollectedCount(), 1);
  EXPECT_EQ(level->GetProgressCurrent(), 1);
  // The walk ends on the next frame and says so; the level plays on.
  for (int i = 0; i < 3; ++i) Scheduler::Update();
  EXPECT_FALSE(GameGridDataManager::Instance().Grid()._modifyEfLineX[0]);
  EXPECT_FALSE(guide.Running());
  EXPECT_TRUE(exited);
  // One piece is left and it can clear only row 8. The win therefore proves that the flower from
  // row 0 was kept when the walk ended.
  ASSERT_TRUE(Drop(Slot(1), 8, 8));
  EXPECT_EQ(Module()->Level()->Stage, AbstractPuzzle::EPuzzleState::Succeed);
}

TEST_F(PuzzleFixtureLevelTest, TheHintFollowsTheAnswerAndARestartKeepsTheRunCount) {
  auto level = Play(1);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->play_count, 1);
  // The source decides: a soft restart belongs to the same run, while the restart button begins a
  // new one.
  BlockManager::Instance().RestartGame(StartGameSource::PuzzleSoft);
  EXPECT_EQ(level->play_count, 1);
  BlockManager::Instance().RestartGame(StartGameSource::RestartBtn);
  EXPECT_EQ(level->play_count, 2);
  PuzzleHintGuide& guide = *PuzzleHintGuide::Instance();
  guide.Run(level, nullptr, nullptr);
  ASSERT_TRUE(Drop(Slot(0), 8, 8));
  EXPECT_TRUE(guide.Running());
  // Both pieces are 101, so after slot 0 is emptied the guide must move on to slot 1.
  EXPECT_EQ(guide.From(), 1);
  ASSERT_TRUE(Drop(Slot(1), 0, 8));
  // Finishing the answer ends the walk within the drop, with no scheduler frame needed, unlike a
  // wrong drop.
  EXPECT_FALSE(guide.Running());
  EXPECT_EQ(level->win_count, 1);
  EXPECT_EQ(level->win_cost, 2);
}

TEST_F(PuzzleTest, GoingToAPuzzleAndBackFindsTheClassicGameAsItWasLeft) {
  EnterClassic();
  Lay({"##.......", ".........", ".........", ".........", "....#....", ".........", ".........", ".........",
       "........."});
  Deal(101, 110, 104);
  ASSERT_TRUE(Drop(Slot(0), 8, 8));
  BoolGrid board = Cells();
  int score = BlockManager::Instance().CurScore;
  classic.ExitMode();
  auto level = Play(PuzzleConfig::GetList().front()->id);
  ASSERT_TRUE(level);
  // The puzzle sets up four slots in the manager that also holds the classic game's three pieces,
  // so coming back has to rebuild them.
  EXPECT_EQ(BlockSlotDataManager::Instance().Slots().size(), 4u);
  const auto& step = PuzzleConfig::GetList().front()->board_data->answer->front();
  ASSERT_TRUE(Drop(SlotWith(std::stoi(step.sid)), step.x, step.y));
  entry.ExitMode();
  EXPECT_EQ(level->running_state, PuzzleDefine::PUZZLE_STATE_IDLE);
  // Leaving after one step is recorded as an interrupted run, neither won nor lost.
  EXPECT_EQ(level->end_type, PuzzleDefine::PUZZLE_END_DISTURB);
  EnterClassic();
  EXPECT_EQ(Cells(), board);
  EXPECT_EQ(BlockManager::Instance().CurScore, score);
  EXPECT_TRUE(Slot(0)->IsEmpty());
  EXPECT_EQ(Slot(1)->BlockId(), 110);
  EXPECT_EQ(Slot(2)->BlockId(), 104);
  classic.ExitMode();
}

TEST_F(PuzzleTest, WinsTwoFourSixAndTenOfAWeekPayRotateItems) {
  std::map<int, int> paid;
  // Keyed by the week's count when the hook fires. The second win lands under 2, so the count is
  // raised before the pay.
  PuzzleManager::hooks.addRotateFromPuzzleWeek = [&](int n) { paid[Puzzles().GetWeekChallengeCount()] = n; };
  for (int win = 0; win < 11; ++win) Puzzles().AddWeekChallengeCount();
  // The hooks are static and this one refers to the local map, so it is removed before the test
  // ends.
  PuzzleManager::hooks.addRotateFromPuzzleWeek = nullptr;
  EXPECT_EQ(paid, (std::map<int, int>{{2, 2}, {4, 5}, {6, 10}, {10, 20}}));
}

TEST_F(PuzzleTest, AGoodClassicGameOpensTheModeWithTwoLevelsAtOnce) {
  EXPECT_TRUE(Puzzles().IsPuzzleUnlocked());
  ASSERT_EQ(Puzzles().GetAllPuzzles().size(), 2u);
  EXPECT_NE(Puzzles().GetAllPuzzles()[0]->cfg_id, Puzzles().GetAllPuzzles()[1]->cfg_id);
  // A new day hands out two new levels in place of the old.
  int day = Puzzles().Today();
  // Both the last processed day and the levels' expiry are moved to yesterday, so the update has a
  // day to process and old levels to drop.
  Puzzles().Storage().process_day = day - 1;
  for (auto& p : Puzzles().Storage().puzzle_list) p->expired_day = day - 1;
  Puzzles().UpdateToday(true);
  // Still two, not four: the expired levels went out as the new ones came in.
  EXPECT_EQ(Puzzles().GetAllPuzzles().size(), 2u);
  EXPECT_EQ(Puzzles().Storage().process_day, day);
}

// Stands in for the classic mode's entry and only counts, so a test can tell whether GameManager
// left the mode.
class CountingModule : public GameModuleBase {
 public:
  void EnterMode(const std::any&) override { ++enters; }
  void ExitMode() override { ++exits; }
  int enters = 0, exits = 0;
};

TEST_F(PuzzleTest, AnUnknownLevelIsRefusedBeforeTheModeChanges) {
  GameManager& gm = GameManager::Create();
  auto classicEntry = std::make_unique<CountingModule>();
  // Kept before the move, since the manager then owns the module; it stays valid until Destroy
  // below.
  CountingModule* counted = classicEntry.get();
  gm.RegisterModule(EGameMode::Tradition, std::move(classicEntry));
  gm.StartModule(EGameMode::Tradition);
  gm.StartPuzzle(999, static_cast<int>(EPuzzleSource::PuzzlePage));
  EXPECT_EQ(gm.CurMode(), EGameMode::Tradition);
  EXPECT_EQ(counted->exits, 0);
  GameManager::Destroy();
}

}  // namespace
}  // namespace tessgrid::testing

namespace tessgrid::testing {
namespace {

// The earlier list's extra levels came at classic points past each threshold (300 and 800 in the
// shipped table); its helpers share the points out and count the levels due.
TEST_F(PuzzleTest, ExtraLevelThresholdsShareOutPointsAndCountTheLevelsDue) {
  ASSERT_EQ(Puzzles().Thresholds(), (std::vector<int>{300, 800}));
  Puzzles().Storage().score = 100;
  std::vector<int> parts;
  Puzzles().SplitAddForScore(800, parts);
  // From 100, 200 points reach 300, 500 more reach 800, and the last 100 lie past both thresholds.
  EXPECT_EQ(parts, (std::vector<int>{200, 500, 100}));
  parts.clear();
  Puzzles().SplitAddForScore(150, parts);
  EXPECT_EQ(parts, (std::vector<int>{150}));

  struct Due {
    int before, after;
    std::vector<int> levels;
  };
  // A threshold is due when the score was below it and now reaches it: 299 to 300 counts, while
  // 300 to 799 starts on one and stops short of the next.
  for (const Due& d : {Due{0, 900, {1, 2}}, Due{300, 799, {}}, Due{299, 300, {1}}}) {
    std::vector<int> levels;
    Puzzles().GetUnlockPuzzleCount(d.before, d.after, levels);
    EXPECT_EQ(levels, d.levels) << d.before << ".." << d.after;
  }
  // The second number is added to the first: 250 and 50 just reach 300, 49 does not.
  EXPECT_TRUE(Puzzles().HasPuzzleUnlocked(250, 50));
  EXPECT_FALSE(Puzzles().HasPuzzleUnlocked(250, 49));
  EXPECT_FALSE(Puzzles().HasPuzzleUnlocked(900, 1000));
  EXPECT_EQ(Puzzles().GetOpenTimes(100), 1);
  EXPECT_EQ(Puzzles().GetOpenTimes(500), 2);
  EXPECT_EQ(Puzzles().GetOpenTimes(900), 2);
  // 300 less the stored 100. Index 2 has no threshold, hence -1.
  EXPECT_EQ(Puzzles().GetNextScore(0), 200);
  EXPECT_EQ(Puzzles().GetNextScore(2), -1);
}

}  // namespace
}  // namespace tessgrid::testing
