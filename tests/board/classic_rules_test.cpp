/*
 * Plays the classic mode through the board's singletons and checks scoring, losses, the second
 * chance, queued deals, turned pieces and resuming a save. Most tests call Start, which enters the
 * mode and counts GameOver events, then lay a board and deal pieces onto it. The board has to come
 * before the pieces, since dealing works out at once what still fits. Work that the game puts off,
 * such as the next deal or the revival offer, happens only when a test runs Frames.
 */
#include "board/board_fixture.h"
#include "board/rules/tradition_block_module.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/util/prefs_tool.h"
#include "data/save/game_info.h"
#include "experiments/game_ab_test.h"

namespace tessgrid::testing {
namespace {

class ClassicTest : public BoardTest {
 protected:
  void Start() {
    EnterClassic();
    // Immediate delivery lets a test read gameOvers right after the losing move, without running a
    // frame.
    EventBus::Register(
        this, GameEventDef::GameOver, [this](const std::any&) { ++gameOvers; }, Delivery::Immediate);
  }
  void TearDown() override {
    // The handler holds `this`, so it has to leave the bus before the fixture goes away.
    EventBus::Unregister(this);
    BoardTest::TearDown();
  }
  int gameOvers = 0;
};

// The 21 cells of row 4, column 4 and box 4, all but their crossing.
const std::vector<std::string> CROSS = {"....#....", "....#....", "....#....", "...###...", "####.####",
                                        "...###...", "....#....", "....#....", "....#...."};

// The points expected from three moves in a row for one first-launch version: a move that clears
// nothing, one that completes a single area, and one that completes three at once.
struct ScoreCase {
  const char* version;
  int noClear, oneRow, triple;
};

class ScoringTest : public ClassicTest, public ::testing::WithParamInterface<ScoreCase> {
 protected:
  // The tables and switches depend on the first-launch version, so the parameter replaces the
  // default one before anything is loaded.
  void SetUp() override { SetUpFor(GetParam().version); }
};

TEST_P(ScoringTest, MovesScoreBeforeTheStreakChanges) {
  Start();
  std::vector<std::string> board = CROSS;
  // With the first three cells of rows 1 and 2 filled, box 0 lacks only its top row, which the
  // second bar supplies.
  board[1] = "###.#....";
  board[2] = "###.#....";
  Lay(board);
  Deal(104, 104, 101);  // two bars of three and a single cell
  const int bonus = ConstantsConfig::Instance().score_bonuses;
  PlayCore& core = *BlockManager::Instance().Core();
  int before = core.Score();
  ASSERT_TRUE(Drop(Slot(0), 8, 5));
  EXPECT_EQ(core.Score() - before, GetParam().noClear);
  EXPECT_EQ(core.Streak, 0);
  before = core.Score();
  ASSERT_TRUE(Drop(Slot(1), 0, 0));  // completes box 0
  EXPECT_EQ(core.Score() - before, GetParam().oneRow);
  EXPECT_EQ(core.Streak, 1);
  before = core.Score();
  // The single cell closes row 4, column 4 and box 4 together. It is scored with the streak of 1
  // that it finds, and the streak rises to 2 afterwards.
  ASSERT_TRUE(Drop(Slot(2), 4, 4));
  EXPECT_EQ(core.Score() - before, GetParam().triple + bonus);
  EXPECT_EQ(core.Streak, 2);
  EXPECT_EQ(BlockManager::Instance().CurScore, core.Score());
}

INSTANTIATE_TEST_SUITE_P(FirstLaunch, ScoringTest,
                         ::testing::Values(ScoreCase{"1.9.5", 3, 24, 66}, ScoreCase{"1.9.4", 3, 24, 176}));

TEST_F(ClassicTest, FastModeTriplesTheClassicScoreAndNoOtherModes) {
  auto& ctx = BoardContext::Get();
  const PlayCore& core = *BlockManager::Instance().Core();
  for (EGameMode mode : {EGameMode::Tradition, EGameMode::Puzzle, EGameMode::Iq, EGameMode::Dc,
                         EGameMode::JigsawChallenge, EGameMode::Collection}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // The mode and the switch are written straight into the shared context; the next SetUpFor
    // replaces it with a fresh one.
    ctx.currentMode = mode;
    ctx.fastModeOn = false;
    const int plain = core.ScoreFormula(9, 1, 3);
    ctx.fastModeOn = true;
    EXPECT_EQ(core.ScoreFormula(9, 1, 3), mode == EGameMode::Tradition ? 3 * plain : plain);
  }
}

TEST_F(ClassicTest, OneUnplaceablePieceWithAnEmptyHolderIsNotALossTwoAre) {
  Start();
  Lay(NoSquareFits());
  OnlyPieceLeft(115);
  EXPECT_EQ(gameOvers, 0);
  auto& slots = BlockSlotDataManager::Instance();
  // The empty holder can take one square that fits nowhere. It cannot take two, so the second
  // square loses the game.
  slots.UpdateSlot(1, 115);
  BlockDataManager::Instance().UpdateBlockState(false);
  BlockSlotsManager::InvokeSlotEvent(false);
  EXPECT_EQ(gameOvers, 1);
}

TEST_F(ClassicTest, AGameEndsOnceAndNothingIsDealtAfterIt) {
  Start();
  Lay(NoSquareFits());
  // The single cell still fits, so this deal is no loss yet. Once it is placed, two squares remain
  // with room for just one in the holder.
  Deal(101, 115, 115);
  ASSERT_EQ(gameOvers, 0);
  // The last rotate item is spent on the move that loses: the game ends here and only here.
  ASSERT_TRUE(Drop(Slot(0), 0, 1));
  EXPECT_EQ(gameOvers, 1);
  // Another slot event, a direct call and a few frames each give the rules a chance to report the
  // same loss again; the count must stay at 1.
  BlockSlotsManager::InvokeSlotEvent(false);
  BlockManager::Instance().ProcessFailure();
  Frames(3);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(BlockSlotHandler::Instance().SlotFillAt(Slot(1), {0, 1}, true), -1);
}

TEST_F(ClassicTest, ANewPlayersFirstEarlyLossIsOfferedOneSecondChance) {
  // This capture takes over from the fixture's recorder. Its destructor shuts analytics down, and
  // the next SetUpFor installs a new recorder because it finds none.
  test::AnalyticsCapture sent;
  GameABTest::Override("IsNewPlayerRevival", true);
  std::function<void()> decline, revive;
  // The callbacks are kept instead of called, so the test decides when the player answers. The
  // lambda refers to locals of this test and must be cleared before they go out of scope.
  TraditionBlockModule::ShowRevivalOffer = [&](std::function<void()> no, std::function<void()> yes) {
    decline = std::move(no);
    revive = std::move(yes);
  };
  Start();
  GameInfo::Instance().NewGameCount = 1;
  GameInfo::Instance().score = 120;
  auto lose = [&] {
    Lay(NoSquareFits());
    Deal(115, 115, 0);
  };
  lose();
  EXPECT_EQ(gameOvers, 0);
  // 60 frames fall short of the delay and 130 in all pass it, which is why the later waits run 130
  // at once.
  Frames(60);
  EXPECT_FALSE(revive);  // the offer waits two seconds
  Frames(70);
  ASSERT_TRUE(revive);
  EXPECT_EQ(sent->Count("scr_revive"), 1);
  revive();
  EXPECT_EQ(sent->Last("scr_revive")->Param("act_button_click"), "1");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i)->BlockId(), TraditionBlockModule::REVIVAL_PIECE);
  EXPECT_EQ(BlockSlotDataManager::Instance().Holder()->BlockId(), 0);
  EXPECT_EQ(gameOvers, 0);
  // Once is all: the next loss ends the game.
  revive = nullptr;
  lose();
  Frames(130);
  EXPECT_FALSE(revive);
  EXPECT_EQ(gameOvers, 1);

  // Declined, the offer lets the game end.
  PrefsTool::SetKey("env_NewUserRevivalFlag", 0);
  // The flag reset above makes the offer available again, and the restart provides a new game to
  // lose.
  BlockManager::Instance().RestartGame(StartGameSource::RestartBtn);
  GameInfo::Instance().NewGameCount = 1;
  GameInfo::Instance().score = 120;
  lose();
  Frames(130);
  ASSERT_TRUE(decline);
  // While the offer is open the loss is not yet counted, so the total stays at 1 until the refusal
  // raises it to 2.
  EXPECT_EQ(gameOvers, 1);
  decline();
  EXPECT_EQ(sent->Last("scr_revive")->Param("act_button_click"), "0");
  EXPECT_EQ(gameOvers, 2);
  TraditionBlockModule::ShowRevivalOffer = nullptr;
  GameABTest::ClearOverrides();
}

TEST_F(ClassicTest, AQueuedDealIsDroppedWhenItsGameIsReplaced) {
  Start();
  Lay(std::vector<std::string>(9, "........."));
  Deal(101, 0, 0);
  ASSERT_TRUE(Drop(Slot(0), 0, 0));  // empties the slots: a deal waits for the next frame
  BlockManager::Instance().RestartGame(StartGameSource::RestartBtn);
  // Read after the restart, so a leftover deal from the old game would show up as one round too
  // many.
  int round = BlockManager::Instance().Core()->Round;
  Frames(3);
  EXPECT_EQ(BlockManager::Instance().Core()->Round, round);
  // The same drop without a restart does raise the round, which proves that the frames above were
  // enough for a deal to happen.
  Deal(101, 0, 0);
  ASSERT_TRUE(Drop(Slot(0), 0, 0));
  Frames(3);
  EXPECT_EQ(BlockManager::Instance().Core()->Round, round + 1);
}

TEST_F(ClassicTest, TurningIsFreeAndPlacingATurnedPieceCostsOneItem) {
  Start();
  Lay(std::vector<std::string>(9, "........."));
  Deal(104, 0, 0);
  wallet.items = 1;
  auto& handler = BlockSlotHandler::Instance();
  ASSERT_TRUE(handler.RotateBlock(Slot(0)));
  ASSERT_TRUE(handler.RotateBlock(Slot(0)));
  ASSERT_TRUE(handler.RotateBlock(Slot(0)));
  // Three quarter turns leave the flat bar upright, which is piece 105, and the one item is still
  // there.
  EXPECT_EQ(Slot(0)->BlockId(), 105);
  EXPECT_EQ(wallet.items, 1);
  // What fits was worked out for the shape before turning, so it has to be worked out again before
  // the drop.
  BlockDataManager::Instance().UpdateBlockState(false);
  ASSERT_TRUE(Drop(Slot(0), 0, 0));
  EXPECT_EQ(wallet.items, 0);
  EXPECT_TRUE(Cells()[2][0]);  // placed upright
  // With no item left a turned piece stays in its slot, turned, and the streak stays.
  Deal(104, 101, 0);
  wallet.items = 1;
  ASSERT_TRUE(handler.RotateBlock(Slot(0)));
  // Taking the item away after the turn leaves a turned piece that cannot be paid for. The upright
  // bar has room at column 5, so the refusal below is about payment, not space.
  wallet.items = 0;
  EXPECT_FALSE(handler.RotateBlock(Slot(1)));
  BlockDataManager::Instance().UpdateBlockState(false);
  EXPECT_EQ(handler.SlotFillAt(Slot(0), {0, 5}, true), FILL_ROTATE_UNPAID);
  EXPECT_EQ(Slot(0)->BlockId(), 105);
}

TEST_F(ClassicTest, BoardSlotsHolderAndItemsComeBackUnturnedAfterARelaunch) {
  Start();
  // One plain cell and one cell with two layers, so the save has to bring back the layer numbers
  // as well as the filled cells.
  Lay({"#........", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
       "........2"});
  Deal(104, 116, 110);
  auto& slots = BlockSlotDataManager::Instance();
  wallet.items = 3;
  // The piece is turned but not placed, so no item is spent. After the relaunch it is back as 116
  // with no turns, and the wallet still holds 3.
  ASSERT_TRUE(BlockSlotHandler::Instance().RotateBlock(Slot(1)));
  ASSERT_TRUE(BlockSlotHandler::Instance().MoveSlotToHolder(Slot(2)));
  BlockManager::Instance().PutToHolder(Slot(2), nullptr);
  BlockManager::Instance().SaveTraditional();
  BlockItemRewardManager::Instance().SaveGame();
  // A copy, put back before the mode is entered again, so nothing that leaving and clearing do to
  // the live snapshot can affect what is resumed.
  GameSnapshot saved = save.snapshot;
  // A new process: every board, slot and item forgotten, then the classic mode resumes the save.
  classic.ExitMode();
  GameGridHandler::Instance().ClearGridData(9);
  // The mode has been left by now, so the slots are cleared through the classic handler by name
  // rather than through whichever one is active.
  for (int i = 0; i < 3; ++i) slots.HandlerOf(EGameMode::Tradition)->UpdateSlot(i, 0);
  save.snapshot = saved;
  EnterClassic();
  EXPECT_TRUE(Cells()[0][0]);
  EXPECT_EQ(GameGridDataManager::Instance().Grid()._extraNumber[8][8], 2);
  EXPECT_EQ(Slot(0)->BlockId(), 104);
  EXPECT_EQ(Slot(1)->BlockId(), 116);
  EXPECT_EQ(Slot(1)->RotateCount(), 0);
  EXPECT_EQ(slots.GetHolderBlock(), 110);
  EXPECT_EQ(wallet.items, 3);
}

}  // namespace
}  // namespace tessgrid::testing
