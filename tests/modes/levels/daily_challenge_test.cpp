/*
 * Plays the daily challenge against its table of days and the two files it saves per year, one for
 * status and one for boards. A day starts from its table record, or from the saved board when it
 * was left in progress. Tests leave a game with ExitMode, then call DcManager::Create, so that the
 * next EnterDc works from the files as after a relaunch. Settle skips the board and hands a score
 * straight to Finish.
 */
#include <fstream>

#include "level_modes_fixture.h"

namespace tessgrid::testing {
namespace {

class DailyChallengeTest : public LevelModesTest {
 protected:
  // A missing file counts as 0 bytes, so a size check fails with a number where file_size would
  // throw.
  static std::uintmax_t SizeOf(const std::filesystem::path& p) {
    return std::filesystem::exists(p) ? std::filesystem::file_size(p) : 0;
  }
  // The cells of table record n, as the board holds them.
  static BoolGrid TableCells(int n) {
    // A record takes 100 bytes and begins with its 81 cells, x first: cell 1:1 of record 8 is byte
    // 8 * 100 + 10 = 810. The index is not checked, so `n` has to be in the table.
    const std::string& t = DcManager::DataBytes();
    BoolGrid g{};
    for (int i = 0; i < 81; ++i) g[i / 9][i % 9] = t[n * 100 + i] != 0;
    return g;
  }
  // Asked for at each use and not kept, because tests create the manager again halfway through.
  DcManager& Dc() { return *DcManager::Instance(); }
  // Plays a day to its end with `score`; a negative score is the day's target.
  bool Settle(int y, int m, int d, int score, bool* newTrophy = nullptr) {
    // The day has to be started first: GetTargetScore without a date and Finish both work on the
    // current day.
    Dc().StartGameByDate(DateExtension::MakeLocal(y, m, d), StartGameSource::DcScr, false);
    if (score < 0) score = Dc().GetTargetScore();
    float process = 0;
    bool newFinished = false, trophy = false;
    bool won = Dc().Finish(score, process, newFinished, trophy);
    if (newTrophy) *newTrophy = trophy;
    return won;
  }
};

TEST_F(DailyChallengeTest, TheTableHoldsSixtyOneRecognisableDays) {
  const std::string& t = DcManager::DataBytes();
  // Record 61 ends just before byte 6200, so this guards the reads below.
  ASSERT_GE(t.size(), 6200u);
  for (int n = 1; n <= 61; ++n) {
    BoolGrid g = TableCells(n);
    Lay(std::vector<std::string>(9, "........."));
    GameGridHandler::Instance().SetGridData(g, nullptr);
    BlockDataManager::Instance().UpdateBlockState(true);
    int filled = 0;
    for (int x = 0; x < 9; ++x) {
      bool row = true, column = true, box = true;
      for (int y = 0; y < 9; ++y) {
        row = row && g[x][y];
        column = column && g[y][x];
        // `x` numbers the row, the column and the box alike, and `y` runs inside it. Box 4 starts
        // at 3:3, and its cell 5 is 5:4.
        box = box && g[(x % 3) * 3 + y % 3][(x / 3) * 3 + y / 3];
        filled += g[x][y];
      }
      EXPECT_FALSE(row || column || box) << "record " << n << " has a full group";
    }
    EXPECT_GT(filled, 8) << "record " << n;
    for (int slot = 0; slot < 3; ++slot) {
      std::int32_t id = 0;
      // Three 4-byte piece ids follow the cells; the second of record 1 is at 100 + 81 + 4 = 185.
      // The bytes are copied because such an offset is not aligned for an int.
      std::memcpy(&id, t.data() + n * 100 + 81 + 4 * slot, 4);
      EXPECT_TRUE(BlockDataManager::Instance().IsPossibleFill(id)) << "record " << n << " piece " << id;
    }
  }
}

TEST_F(DailyChallengeTest, TenthOfMarchPlaysRecordEightAndSurvivesARelaunch) {
  EnterDc(2026, 3, 10);
  // 31 + 28 + 10 = 69. The table has 61 days, so day 69 comes round to record 8.
  EXPECT_EQ(DcManager::DayOfYear(DateExtension::MakeLocal(2026, 3, 10)), 69);
  EXPECT_EQ(Cells(), TableCells(8));
  EXPECT_TRUE(Dc().IsNewGame());
  // Park the first piece, place the second somewhere it fits.
  int parked = Slot(0)->BlockId();
  ASSERT_TRUE(BlockSlotHandler::Instance().MoveSlotToHolder(Slot(0)));
  BlockManager::Instance().PutToHolder(Slot(0), nullptr);
  BlockSlot* second = Slot(1);
  IntVector2 at = BlockDataManager::Instance().GetPossible(second->BlockId()).front();
  ASSERT_TRUE(Drop(second, at.x, at.y));
  // Taken before the exit, to compare with what the relaunch brings back.
  BoolGrid board = Cells();
  int score = BlockManager::Instance().CurScore;
  int third = Slot(2)->BlockId();
  EXPECT_GT(score, 0);
  dc.ExitMode();
  // 367 records of 100 bytes, indexed by day of the year. The board file reaches just to the end
  // of record 69, 70 * 100 bytes.
  EXPECT_EQ(SizeOf(DcDefine::GetDcStatusPath(2026)), 36700u);
  EXPECT_EQ(SizeOf(DcDefine::GetSavePath(2026)), 7000u) << "the board file ends with the day's record";

  DcManager::Create();  // a relaunch reads both files afresh
  EnterDc(2026, 3, 10);
  EXPECT_FALSE(Dc().IsNewGame());
  EXPECT_EQ(Cells(), board);
  EXPECT_EQ(BlockManager::Instance().CurScore, score);
  EXPECT_EQ(BlockSlotDataManager::Instance().GetHolderBlock(), parked);
  // The used slots stay empty: resuming does not deal again while a piece is left.
  EXPECT_TRUE(Slot(0)->IsEmpty());
  EXPECT_TRUE(Slot(1)->IsEmpty());
  EXPECT_EQ(Slot(2)->BlockId(), third);
}

TEST_F(DailyChallengeTest, ReachingTheTargetExactlyWins) {
  LocalDateTime day = DateExtension::MakeLocal(2026, 3, 10);
  int target = Dc().GetTargetScore(day);
  EXPECT_FALSE(Settle(2026, 3, 10, target - 1));
  EXPECT_FALSE(Dc().CheckCompletedDc(day));
  EXPECT_EQ(Dc().ScoreOf(69), target - 1) << "a failed attempt keeps its score";
  EXPECT_TRUE(Settle(2026, 3, 10, target));
  EXPECT_TRUE(Dc().CheckCompletedDc(day));
  // The failed attempt is not counted.
  EXPECT_EQ(Dc().GetAllFinishCount(), 1);

  // On the board: the move that reaches the target ends the day at once.
  EnterDc(2026, 3, 11);
  // One point short is checked first, because reaching the target ends the game.
  BlockManager::Instance().Core()->SetScore(Dc().GetTargetScore() - 1);
  EXPECT_FALSE(static_cast<TraditionBlockModule*>(BlockManager::Instance().Active())->IsGameOver());
  BlockManager::Instance().Core()->SetScore(Dc().GetTargetScore());
  EXPECT_TRUE(static_cast<TraditionBlockModule*>(BlockManager::Instance().Active())->IsGameOver());
}

TEST_F(DailyChallengeTest, TheLastOpenDayOfAMonthGivesItsTrophyOnce) {
  bool trophy = false;
  // Leaves day 28 open. Settle writes `trophy` on each call, so no value is carried over from the
  // day before.
  for (int d = 1; d < 28; ++d) {
    Settle(2026, 2, d, -1, &trophy);
    EXPECT_FALSE(trophy) << d;
  }
  Settle(2026, 2, 28, -1, &trophy);
  EXPECT_TRUE(trophy);
  EXPECT_EQ(Dc().GetFinishCountOfMonth(2026, 2), 28);
  // The replay is won again, but it adds neither a trophy nor a finished day.
  EXPECT_TRUE(Settle(2026, 2, 28, -1, &trophy));
  EXPECT_FALSE(trophy) << "a replay of a finished month";
  EXPECT_EQ(Dc().GetAllFinishCount(), 28);
}

TEST_F(DailyChallengeTest, ADaySavedBeforeItsNextDealGetsPiecesOnResume) {
  EnterDc(2026, 3, 12);
  // Empties the slots to make the state between the last placement and the next deal, which
  // ExitMode then saves.
  for (int i = 0; i < 3; ++i) BlockSlotDataManager::Instance().UpdateSlot(i, 0);
  dc.ExitMode();
  DcManager::Create();
  EnterDc(2026, 3, 12);
  EXPECT_FALSE(Dc().IsNewGame());
  int pieces = 0;
  for (int i = 0; i < 3; ++i) pieces += !Slot(i)->IsEmpty();
  EXPECT_EQ(pieces, 3);
}

TEST_F(DailyChallengeTest, UnreadableFilesCountAsUnplayedDays) {
  // A day marked in progress whose board was never written starts from the table.
  EnterDc(2026, 3, 13);
  dc.ExitMode();
  // The status file stays, so it still says that the day is in progress.
  std::filesystem::remove(DcDefine::GetSavePath(2026));
  DcManager::Create();
  EnterDc(2026, 3, 13);
  EXPECT_TRUE(Dc().IsNewGame());
  // 13 March is day 31 + 28 + 13 = 72.
  EXPECT_EQ(Cells(), TableCells(DcManager::RecordOfDay(72)));
  EXPECT_FALSE(Slot(0)->IsEmpty());
  dc.ExitMode();

  // A status file cut short keeps the days it holds; the days past its end read as unplayed.
  Settle(2026, 1, 5, -1);
  Settle(2026, 3, 20, -1);
  dc.ExitMode();
  // Cuts the file inside record 50: day 5 is whole, and day 79, 20 March, lies past the end.
  std::filesystem::resize_file(DcDefine::GetDcStatusPath(2026), 50 * 100 + 40);
  DcManager::Create();
  EXPECT_TRUE(Dc().CheckCompletedDc(DateExtension::MakeLocal(2026, 1, 5)));
  EXPECT_FALSE(Dc().CheckCompletedDc(DateExtension::MakeLocal(2026, 3, 20)));

  // Records of impossible values, and a board record with a piece the game does not know.
  { std::ofstream(DcDefine::GetDcStatusPath(2026), std::ios::binary) << std::string(500, '\x07'); }
  DcManager::Create();
  EXPECT_FALSE(Dc().IsPlayed(DateExtension::MakeLocal(2026, 3, 13)));
  EnterDc(2026, 3, 13);
  dc.ExitMode();
  {
    // Opened for reading and writing so that the rest of the file is kept. The block closes the
    // file before the manager is created again and reads it.
    std::fstream f(DcDefine::GetSavePath(2026), std::ios::binary | std::ios::in | std::ios::out);
    // Byte 7281 is the first piece id of day 72, as a saved board has its pieces after the 81
    // cells like a table record.
    f.seekp(72 * 100 + 81);
    std::int32_t bad = 9999;
    f.write(reinterpret_cast<const char*>(&bad), 4);
  }
  DcManager::Create();
  EnterDc(2026, 3, 13);
  // One unknown piece makes the whole saved board count as absent, and the day starts anew.
  EXPECT_TRUE(Dc().IsNewGame());
  EXPECT_NE(Slot(0)->BlockId(), 9999);
}

}  // namespace
}  // namespace tessgrid::testing
