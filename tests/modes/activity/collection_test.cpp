/*
 * Tests the collection activity without a board in play: the player's stored progress, spending
 * and choice of challenge, the checks on its tables, the shipped pack, the remaining-time text and
 * the spawning of elements. Small tables made here feed a player through ApplyTables, so each
 * expected number can be worked out from them. The pack tests instead let the activity manager
 * build the player from the built data folder. The element tests call the reward handler's static
 * functions with seeded generators, which makes their draws repeatable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <set>

#include "engine/files.h"
#include "engine/json.h"
#include "modes/activity/activity_manager.h"
#include "modes/activity/activity_switch_filter.h"
#include "modes/activity/collection/collection_activity_player.h"
#include "modes/activity/collection/collection_reward_handler.h"
#include "modes/activity/collection/collection_screens.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

namespace fs = std::filesystem;
using Chapters = std::vector<CollectionActivityChapterConfig>;
using Levels = std::vector<CollectionChallengeLevelConfig>;
using Boards = std::vector<CollectionBoardConfig>;

// One digit per cell, row after row, so cell (x, y) is at x * 9 + y. The 3 at index 9 is therefore
// cell (1, 0), as the board test expects.
constexpr const char* BOARD = "120000000310000000000000000000000000000000000000000000000000000000000000000000011";

// A chapter has one more progress value than it has costs, since the first value is the state
// before any spending. The first chapter goes 0, 50, 100 for 3 and then 5 items; the second needs
// a single step of 2.
Chapters TwoChapters() {
  return {{1, "a", 4, {3, 5}, {0, 50, 100}}, {2, "b", 7, {2}, {0, 100}}};
}
// Ids run from 1 without gaps, and every row uses board 1, the only one Make supplies. The table
// check refuses anything else.
Levels LevelRows(int rows) {
  Levels out;
  for (int i = 1; i <= rows; ++i) out.push_back({i, 5, 1, {2, 1, 0}, {4, 3, 2}, {1, 2}, {60, 30, 10}, 401});
  return out;
}

class CollectionPlayerTest : public testing::CoreTest {
 protected:
  // Each player made here gets activity id 7, and the storage file is named after it. A second
  // Make in the same test therefore picks up what the first one saved.
  std::unique_ptr<CollectionActivityPlayer> Make(int rows = 12, Chapters chapters = TwoChapters()) {
    auto p = std::make_unique<CollectionActivityPlayer>();
    p->ActivityId = 7;
    p->ApplyTables(std::move(chapters), LevelRows(rows), Boards{{1, BOARD}}, CollectionLanguageConfig{});
    return p;
  }
  fs::path StorageFile() const { return dir_ / "Collection" / "storage7.json"; }
};

TEST_F(CollectionPlayerTest, ANewActivityHasThirtyItemsAndIsWrittenAtTheFirstSaveThenReadBack) {
  auto p = Make();
  EXPECT_EQ(p->GetItemCount(), 30);
  EXPECT_EQ(p->GetCurrentChallengeID(), 1);
  EXPECT_EQ(p->GetProgressIndexByChapterIndex(0), 0);
  EXPECT_FALSE(p->IsActivityBegin());
  EXPECT_TRUE(p->ShouldShowRule());
  // Creating a player writes nothing; the file appears with the first save.
  EXPECT_FALSE(fs::exists(StorageFile()));
  p->SaveStorage();
  auto text = files::Read(StorageFile());
  ASSERT_TRUE(text);
  auto j = Json::Parse(*text);
  ASSERT_TRUE(j);
  std::vector<std::string> keys = j->View().Keys();
  // Comparing the whole list fixes the order of the keys in the file as well as their names.
  EXPECT_EQ(keys, (std::vector<std::string>{"StartTime", "HasShowedRule", "ItemCount", "ProgressIndexOfChapters",
                                            "CurrentChallengeID", "HasSentPropGetEventForInitItems"}));
  // An activity that has not begun is stored with the first day of year 1 as its start.
  EXPECT_EQ(j->View()["StartTime"].String(), "0001-01-01T00:00:00");
  // The record keeps four chapter places although these tables have only two chapters.
  EXPECT_EQ(j->View()["ProgressIndexOfChapters"].Size(), 4u);

  p->BeginActivity();
  // Takes 3 of the 30 items and moves chapter 0 to step 1, which the second player must read back
  // as 27 and 1.
  p->CostCountToIncreaseProgress(3, 0);
  p->SaveStorage();
  EXPECT_FALSE(p->IsDataDirty());
  auto again = Make();
  EXPECT_TRUE(again->IsActivityBegin());
  EXPECT_EQ(again->GetItemCount(), 27);
  EXPECT_EQ(again->GetProgressIndexByChapterIndex(0), 1);
}

TEST_F(CollectionPlayerTest, AMissingOrBrokenStorageGivesAFreshRecordSavedNextTime) {
  // The empty text means no file at all, so it has to come first, before another round has written
  // one. The last two are valid JSON but not an object.
  for (const char* text : {"", "{not json", "null", "[1,2]"}) {
    SCOPED_TRACE(text);
    if (*text) files::WriteAtomic(StorageFile(), text);
    auto p = Make();
    EXPECT_EQ(p->GetItemCount(), 30);
    // A fresh record counts as changed, so the next save replaces the broken file.
    EXPECT_TRUE(p->IsDataDirty());
  }
  // Ids from the file are checked where they enter.
  files::WriteAtomic(StorageFile(), R"({"CurrentChallengeID":99,"ProgressIndexOfChapters":[9,-3]})");
  auto p = Make();
  EXPECT_EQ(p->GetCurrentChallengeID(), 1);
  EXPECT_EQ(p->GetProgressIndexByChapterIndex(0), 2);
  EXPECT_EQ(p->GetProgressIndexByChapterIndex(1), 0);
}

TEST_F(CollectionPlayerTest, SpendingGrowsTheCurrentChapterStepByStep) {
  auto p = Make();
  EXPECT_EQ(p->GetCostCountByChapterIndex(0), 3);
  EXPECT_EQ(p->GetPreProgressValueByChapterIndex(0), 0);  // no step before the first: logged, 0
  p->CostCountToIncreaseProgress(3, 0);
  EXPECT_EQ(p->GetProgressValueByChapterIndex(0), 50);
  EXPECT_EQ(p->GetPreProgressValueByChapterIndex(0), 0);
  EXPECT_EQ(p->GetCostCountByChapterIndex(0), 5);
  EXPECT_FALSE(p->IsChapterFinished(0));
  p->CostCountToIncreaseProgress(5, 0);
  EXPECT_TRUE(p->IsChapterFinished(0));
  // 30 items less 3 and less 5.
  EXPECT_EQ(p->GetItemCount(), 22);
  // A finished chapter reports the largest int as its cost, which no stock can exceed. An index
  // past the last chapter gives the same answer below.
  EXPECT_EQ(p->GetCostCountByChapterIndex(0), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(p->GetCurrentChapterIndex(), 1);
  // A finished chapter takes no more.
  p->CostCountToIncreaseProgress(5, 0);
  EXPECT_EQ(p->GetItemCount(), 22);
  p->CostCountToIncreaseProgress(2, 1);
  EXPECT_EQ(p->GetCurrentChapterIndex(), 1);  // all finished: the last
  EXPECT_EQ(p->GetRewardByChapterIndex(1), 7);
  EXPECT_EQ(p->GetCostCountByChapterIndex(5), std::numeric_limits<std::int32_t>::max());
}

TEST_F(CollectionPlayerTest, ChallengesOneToFiveRunInOrderThenAreDrawnFromTheMiddleOfTheTable) {
  auto p = Make(12);
  p->AdvanceChallengeSequentially();
  p->AdvanceChallengeSequentially();
  ASSERT_EQ(p->GetCurrentChallengeID(), 3);
  p->OnActivityGameStart();
  // The 12 collected items join the first 30, which makes the 42 checked below.
  p->IncreaseItemCollectedInCurrentChallenge(12);
  p->OnCollectionChallengeSuccess();
  EXPECT_EQ(p->GetItemCount(), 42);
  EXPECT_EQ(p->GetLastFinishedChallenge(), 3);
  EXPECT_EQ(p->GetCurrentChallengeID(), 4);

  std::set<int> drawn;
  // With 12 rows the draw runs from 5 to 12 - 5 = 7. So many draws for three ids leave practically
  // no chance that one is missed.
  for (int i = 0; i < 200; ++i) {
    p->AdvanceChallengeRandomly();
    drawn.insert(p->GetCurrentChallengeID());
  }
  EXPECT_EQ(drawn, (std::set<int>{5, 6, 7}));  // 5 to rows - 5
  // Winning a drawn challenge leaves the choice to the next start.
  while (p->GetCurrentChallengeID() != 7) p->AdvanceChallengeRandomly();
  p->OnCollectionChallengeSuccess();
  EXPECT_EQ(p->GetCurrentChallengeID(), 7);

  // Ten rows are the fewest accepted, and there both ends of the range meet: 10 - 5 = 5.
  auto ten = Make(10);
  for (int i = 0; i < 20; ++i) {
    ten->AdvanceChallengeRandomly();
    EXPECT_EQ(ten->GetCurrentChallengeID(), 5);  // a table of ten holds the player on 5
  }
}

TEST_F(CollectionPlayerTest, TablesThatDisagreeMakeNoPlayer) {
  struct Case {
    const char* what;
    std::function<void(Chapters&, Levels&, Boards&)> spoil;
  };
  // Each case spoils one thing in tables that are otherwise good. The limits show here: one to
  // four chapters, at least ten challenges, and row n holding id n, so index 3 must be 4. Progress
  // values 0, 50, 100 need two costs, and one alone is refused.
  const Case cases[] = {
      {"no chapter", [](Chapters& c, Levels&, Boards&) { c.clear(); }},
      {"five chapters", [](Chapters& c, Levels&, Boards&) { c.resize(5, c[0]); }},
      {"a step without a cost", [](Chapters& c, Levels&, Boards&) { c[0].NeedItemCountOfClickOnce = {3}; }},
      {"nine challenges", [](Chapters&, Levels& l, Boards&) { l.resize(9); }},
      {"an id out of place", [](Chapters&, Levels& l, Boards&) { l[3].id = 9; }},
      {"a missing board", [](Chapters&, Levels& l, Boards&) { l[2].BoardID = 2; }},
      {"a short array", [](Chapters&, Levels& l, Boards&) { l[0].ScissorSpawnInterval = {1}; }},
      {"no target", [](Chapters&, Levels& l, Boards&) { l[0].TargetCount = 0; }},
      {"a short board", [](Chapters&, Levels&, Boards& b) { b[0].boardData.pop_back(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tables are built anew for every case, so one case's damage does not reach the next.
    Chapters chapters = TwoChapters();
    Levels levels = LevelRows(12);
    Boards boards{{1, BOARD}};
    c.spoil(chapters, levels, boards);
    CollectionActivityPlayer p;
    EXPECT_THROW(p.ApplyTables(chapters, levels, boards, {}), std::runtime_error);
  }
}

TEST_F(CollectionPlayerTest, AChallengeBoardLaysItsDigitsAsCellsAndIce) {
  auto p = Make();
  GameSnapshot s = p->GetSnapshotOfCurrentChallenge();
  auto cells = GameDataExtensions::ReadData(s);
  auto ice = GameDataExtensions::ReadExtraNumbers(s);
  EXPECT_TRUE(cells[0][0] && cells[0][1] && cells[1][0] && cells[8][8]);
  EXPECT_FALSE(cells[4][4]);
  // A digit is the cell's layers, as the Jigsaw Challenge reads the same table.
  EXPECT_EQ(ice[0][0], 1);
  EXPECT_EQ(ice[0][1], 2);
  EXPECT_EQ(ice[1][0], 3);
  EXPECT_EQ(ice[4][4], 0);
  // The snapshot describes only the board; it brings no pieces, whether the slots are left out or
  // all zero.
  EXPECT_TRUE(s.Slots.empty() || s.Slots == std::vector<int>(s.Slots.size(), 0));
}

// The activities the game ships with and the one the server hands out, as the manager makes them.
class CollectionPackTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The data folder and the clock are set before the manager is created, as it looks for packs
    // and dates from then on.
    Context::Get().assetDir = TESSGRID_BUILD_DIR "/data";
    SetLocal(2027, 3, 5, 12);
    ActivityManager::RegisterPlayerType(EActivityType::Collection,
                                        [] { return std::make_unique<CollectionActivityPlayer>(); });
    ActivityManager::Create().InitAfterAbTest();
  }
  void TearDown() override {
    ActivityManager::Destroy();
    ActivityManager::RegisterPlayerType(EActivityType::Collection, nullptr);
    CoreTest::TearDown();
  }
  // A switch for a pack that ships with the game, running from a day ago until a day from now.
  ActivitySwitch Local(int id) {
    ActivitySwitch s;
    s.Id = id;
    s.Type = static_cast<int>(EActivityType::Collection);
    s.StartTime = ActivitySwitchFilter::LocalNowMs() - 86400000;
    s.EndTime = ActivitySwitchFilter::LocalNowMs() + 86400000;
    s.LocalRes = true;
    return s;
  }
};

TEST_F(CollectionPackTest, TheShippedPackMakesAPlayerWhoseLevelsAreAllPlayable) {
  ActivityManager::Instance()->TryToSetActivityPlayer(Local(201));
  CollectionActivityPlayer* p = CollectionActivityManager::Player();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetChapterCount(), 3);
  EXPECT_GE(p->GetChallengeCount(), 30);
  // Each element's picture is found by name, from pack paths written in mixed case.
  for (int kind = 5; kind <= 7; ++kind) {
    EXPECT_FALSE(p->GetElementSprite().CanPut(kind).empty());
    EXPECT_FALSE(p->GetElementSprite().CantPut(kind).empty());
  }
  for (int id = 1; id <= p->GetChallengeCount(); ++id) {
    SCOPED_TRACE(id);
    const auto& level = p->GetChallengeLevelConfigByID(id);
    EXPECT_TRUE(level.BehaviorGenerateLevel >= 401 && level.BehaviorGenerateLevel <= 403);
    while (p->GetCurrentChallengeID() < id) p->AdvanceChallengeSequentially();
    GameSnapshot board = p->GetSnapshotOfCurrentChallenge();
    auto cells = GameDataExtensions::ReadData(board);
    auto layers = GameDataExtensions::ReadExtraNumbers(board);
    int filled = 0;
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) {
        filled += cells[x][y];
        // As designed: a filled cell under one layer of ice, never more.
        EXPECT_EQ(layers[x][y], cells[x][y] ? 1 : 0) << x << "," << y;
      }
    int starting = level.InitScissors[0] + level.InitScissors[1] + level.InitScissors[2];
    // Strictly fewer, because the spawner places none of a kind when it is asked for as many as
    // there are free cells.
    EXPECT_LT(starting, filled);
  }
}

TEST_F(CollectionPackTest, APackWithoutItsTablesOrScreensMakesNoPlayer) {
  // No pack belongs to this id. The call must return quietly and leave the activity without a
  // player.
  ActivityManager::Instance()->TryToSetActivityPlayer(Local(999));
  EXPECT_EQ(CollectionActivityManager::Player(), nullptr);
}

TEST(CollectionRemainingTime, PartMinutesRoundUpAndCarryIntoHoursAndDays) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  constexpr std::int64_t H = 3600, D = 86400;
  // Any started minute counts as whole: 12 min 30 s gives 13, while 13 min exactly stays 13. 59
  // min 1 s rounds to 60 and becomes an hour, and a day less one second carries through to 1d0h0m.
  // Zero and negative times show as nothing left.
  for (const Case& c :
       {Case{D + 1, "1d0h1m"}, Case{2 * D + 5 * H + 12 * 60 + 30, "2d5h13m"}, Case{2 * D + 5 * H + 13 * 60, "2d5h13m"},
        Case{59 * 60 + 1, "0d1h0m"}, Case{11 * H + 59 * 60 + 30, "0d12h0m"}, Case{23 * H + 59 * 60 + 1, "1d0h0m"},
        Case{D - 1, "1d0h0m"}, Case{1, "0d0h1m"}, Case{0, "0d0h0m"}, Case{-5, "0d0h0m"}})
    EXPECT_EQ(CollectionRemainingTimeText(c.seconds), c.text) << c.seconds;
}

TEST(CollectionElements, StartElementsTakeDistinctFilledCellsKindFiveFirst) {
  std::mt19937_64 shared(3);
  std::vector<std::pair<int, int>> filled{{0, 0}, {0, 1}, {2, 2}, {4, 4}, {8, 8}};
  // Asks for 4 elements on 5 filled cells. A grid cell holds one kind, so counts of 2, 1 and 1
  // also prove that no two share a cell.
  auto grid = CollectionRewardHandler::SpawnCollectionItemsOnInitBoard(filled, {2, 1, 1}, shared);
  EXPECT_EQ(CollectionRewardHandler::GetGridItemCount(grid, 5), 2);
  EXPECT_EQ(CollectionRewardHandler::GetGridItemCount(grid, 6), 1);
  EXPECT_EQ(CollectionRewardHandler::GetGridItemCount(grid, 7), 1);
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      if (grid[x][y]) {
        EXPECT_NE(std::find(filled.begin(), filled.end(), std::pair{x, y}), filled.end());
      }
    }
  // Asking for as many as there are free cells places none of that kind; the next draws on.
  grid = CollectionRewardHandler::SpawnCollectionItemsOnInitBoard(filled, {5, 2, 0}, shared);
  EXPECT_EQ(CollectionRewardHandler::GetGridItemCount(grid, 5), 0);
  EXPECT_EQ(CollectionRewardHandler::GetGridItemCount(grid, 6), 2);
}

TEST(CollectionElements, TheDealScheduleAndTheKindDraw) {
  std::mt19937_64 shared(5);
  // An upper bound of 0 means no spawn round, given as -1. If the upper bound is below the lower,
  // as in 4 and 2, the lower is taken; otherwise the draw includes both ends.
  EXPECT_EQ(CollectionRewardHandler::CalculateScissorSpawnRound({3, 0}, shared), -1);
  EXPECT_EQ(CollectionRewardHandler::CalculateScissorSpawnRound({4, 2}, shared), 4);
  for (int i = 0; i < 50; ++i) {
    int n = CollectionRewardHandler::CalculateScissorSpawnRound({1, 3}, shared);
    EXPECT_TRUE(n >= 1 && n <= 3);
  }
  // The limits on the board are 2, 1 and 1 for kinds 5, 6 and 7, and the weights are 0, 0 and 10.
  CollectionChallengeLevelConfig level{1, 5, 1, {0, 0, 0}, {2, 1, 1}, {0, 0}, {0, 0, 10}, 401};
  CollectionRewardHandler::Grid grid{};
  EXPECT_EQ(CollectionRewardHandler::GetScissorTypeToSpawn(level, grid, shared), 7);  // only kind 7 weighs
  grid[0][0] = 7;
  EXPECT_EQ(CollectionRewardHandler::GetScissorTypeToSpawn(level, grid, shared), 0);  // at its limit; others weigh 0
  // Equal weights leave the limits as the only ground for refusing a kind. With two of kind 5 and
  // one each of 6 and 7 on the grid, all are used up and the draw gives 0.
  level.ScissorSpawnProbabilities = {1, 1, 1};
  grid[0][1] = 5;
  grid[0][2] = 5;
  grid[0][3] = 6;
  EXPECT_EQ(CollectionRewardHandler::GetScissorTypeToSpawn(level, grid, shared), 0);  // every kind at its limit
}

}  // namespace
}  // namespace tessgrid
