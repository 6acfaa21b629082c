/*
 * Checks the jigsaw challenge from its level tables up to the pictures kept in the player's room.
 * The first test drives ChallengeGameManager alone; the others run on the fixture, with the
 * activity and challenge managers created and the clock at noon of 2027-01-15. Their shared path
 * is Enter, which starts the player's current level, then a placement that scores, then a win that
 * moves the activity player on by one piece, nine pieces to a picture. Targets and passes are
 * written straight into Level(), after the game has been started. The pack tests build their own
 * folders and give them to players the manager does not hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "activity_pack.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "engine/files.h"
#include "engine/json.h"
#include "modes/activity/activity_helper.h"
#include "modes/activity/jigsaw_challenge_fixture.h"

namespace tessgrid {
namespace {

namespace fs = std::filesystem;
using testing::JigsawChallengeTest;

// Makes the 81 digits of a board with one cell set. Position 10 is cell 1:1, as 10 = 1 * 9 + 1.
// `at` has to stay below 81, since the index is not checked.
std::string Board(std::size_t at, char digit) {
  std::string board(81, '0');
  board[at] = digit;
  return board;
}

// Fills a table row with its id and digits and leaves its other fields at their defaults; `data`
// is taken by value so that it can be moved in.
ChallengeBoardConfig BoardRow(int id, std::string data) {
  ChallengeBoardConfig b;
  b.id = id;
  b.boardData = std::move(data);
  return b;
}

// Runs without the fixture, so the manager it creates is destroyed by hand at its end.
TEST(ChallengeLevels, BoardsDecodeAndTheFirstRowOfAnIdWins) {
  ChallengeGameManager& m = ChallengeGameManager::Create();
  ChallengeBoardConfig b = BoardRow(1, Board(10, '3'));
  // One string gives two grids: this one says whether a cell is filled, the extra one keeps the
  // digit itself, here 3.
  auto data = b.GetBoardData();
  auto extra = b.GetBoardExtraData();
  ASSERT_TRUE(data && extra);
  EXPECT_TRUE((*data)[1][1]);
  EXPECT_EQ((*extra)[1][1], 3);
  EXPECT_FALSE((*data)[0][0]);
  // One digit short of 81 gives no grid at all, not a padded one.
  EXPECT_FALSE(BoardRow(2, std::string(80, '0')).GetBoardData());

  // Board 1 and level 7 each come twice with different content, so the checks below tell which row
  // was kept. Level 8 names board 99, which no row has.
  m.AddChallengeConfigs(
      {b, BoardRow(1, std::string(81, '1'))},
      {{.id = 7, .maxIceCount = 2, .minIceSpawnInterval = 2, .maxIceSpawnInterval = 4, .endScore = 500, .boardID = 1},
       {.id = 7, .endScore = 9, .boardID = 1},
       {.id = 8, .endScore = 800, .boardID = 99}});
  EXPECT_EQ(m.GetBoardConfig(1)->boardData, Board(10, '3'));
  EXPECT_EQ(m.GetLevelConfig(7)->endScore, 500);
  EXPECT_FALSE(m.CanPlay(8)) << "a level whose board is missing";

  // Another level is switched to; the same one again is reset, keeping its pass.
  m.Storage.ToChangeLevelId = 7;
  // RestartGame goes to the level named by ToChangeLevelId and takes its target from the table.
  ASSERT_TRUE(m.RestartGame());
  // A reference into the storage: the checks after the second restart read through it what that
  // restart wrote.
  CurrentLevelInfo& level = m.Storage.CurrentLevelInfo;
  EXPECT_EQ(level.TargetScore, 500);
  EXPECT_FALSE(level.IsPassed);
  // Set by hand so that the next restart has a pass to keep and a score to clear.
  level.IsPassed = true;
  level.CurScore = 300;
  std::string game = level.GameId;
  ASSERT_TRUE(m.RestartGame());
  EXPECT_TRUE(level.IsPassed);
  EXPECT_EQ(level.CurScore, 0);
  // A replay is a game of its own and gets a new id.
  EXPECT_NE(level.GameId, game);
  EXPECT_EQ(level.RoundCountSinceLastIce, 1);
  // Both ends of the row's range of 2 to 4 are allowed; forty calls give a result outside it many
  // chances to show.
  for (int i = 0; i < 40; ++i) {
    int s = m.CalculateIceSpawnRound();
    EXPECT_TRUE(s >= 2 && s <= 4) << s;
  }
  m.Storage.ToChangeLevelId = 8;
  EXPECT_FALSE(m.RestartGame());
  // The next id goes by the table alone, so 8 follows 7 although it cannot be played. The last id
  // answers itself, and the unknown 42 falls back to the first.
  EXPECT_EQ(m.GetNextId(7), 8);
  EXPECT_EQ(m.GetNextId(8), 8);
  EXPECT_EQ(m.GetNextId(42), 7);
  ChallengeGameManager::Destroy();
}

TEST_F(JigsawChallengeTest, TheBuiltInActivityPlaysOfflineFromItsFirstPicture) {
  JigsawChallengeActivityPlayer* p = Player();
  ASSERT_TRUE(p) << "the built-in pack makes a player with no server";
  EXPECT_EQ(p->ActivityId, BUILT_IN_ID);
  EXPECT_TRUE(p->Switch.LocalRes);
  EXPECT_EQ(p->GetCurrentLevelIndex(), 0);
  EXPECT_EQ(p->GetCurrentChallengeID(), p->GetCurrentBoardConfig().FirstChallengeID);
  EXPECT_TRUE(p->CanShowGuide());
  EXPECT_GT(p->GetCurrentActivityLeftTime(), 0);
  // The fortnight ends on 2027-01-26, ten and a half days after the fixture's noon.
  EXPECT_NEAR(p->GetCurrentActivityLeftTime(), 10.5 * 24 * 3600, 3600) << "a built-in challenge lasts a fortnight";
  // Long after the end the time left is zero, not a negative number.
  SetLocal(2028, 2, 1);
  EXPECT_EQ(p->GetCurrentActivityLeftTime(), 0);

  // The clock goes back inside the fortnight so that the level is entered while the challenge
  // runs.
  SetLocal(2027, 1, 15, 12);
  Enter();
  EXPECT_EQ(Level().Id, p->GetCurrentChallengeID());
  EXPECT_EQ(BlockManager::Instance().CurScore, 0);
  // The level's preset board is on the grid, with its layers.
  auto board = ChallengeGameManager::Instance()->GetBoardConfig(Level().Id)->GetBoardExtraData();
  EXPECT_EQ(GameGridDataManager::Instance().Grid().ExtraNumber(), *board);
}

TEST_F(JigsawChallengeTest, ReachingTheTargetExactlyWinsAPieceAndNothingFollowsTheWin) {
  // One point short first, then exactly on the target. If the dealt piece has four cells, the
  // targets are 5 and 4 and both games score 4.
  for (int extra : {1, 0}) {
    SCOPED_TRACE(extra);
    Enter();
    JigsawChallengeActivityPlayer* p = Player();
    // Read anew in each round, because the check below is on the change and not on a fixed index.
    int won = p->GetUnlockedPieceIndexByLevelId(0);
    // The first dealt piece placed where it clears nothing scores its cells.
    // One piece left in the deal, so that placing it ends the deal.
    for (int i = 1; i < 3; ++i) BlockSlotDataManager::Instance().UpdateSlot(i, 0, 0);
    BlockSlotsManager::InvokeSlotEvent(false);
    BlockSlot* slot = BlockSlotDataManager::Instance().Slots()[0];
    IntVector2 at{-1, -1};
    // `at.x < 0` in both conditions ends the search at the first spot for which Fill answers 0;
    // the assertion after it stops the test if there is none.
    for (int x = 0; x < 9 && at.x < 0; ++x)
      for (int y = 0; y < 9 && at.x < 0; ++y)
        if (BlockSlotHandler::Instance().Fill(slot, {x, y}, false) == 0) at = {x, y};
    ASSERT_GE(at.x, 0);
    int cells = BlockDataManager::Instance().GetBlockById(slot->BlockId()).Length();
    // The deal is not fixed here, so the target is worked out from the piece that came.
    Level().TargetScore = cells + extra;
    bool passed = false;
    // The handler holds a reference to a local of this round, so it is unregistered before the
    // round ends.
    EventBus::Register(this, GameEventDef::OnChallengePassed, [&](const std::any&) { passed = true; });
    ASSERT_TRUE(BlockSlotHandler::Instance().SlotFillAt(slot, at.x, at.y));
    BlockManager::Instance().FillBoardSuccess(slot, nullptr);
    // A few frames pass before the checks, so that a deal or a win arriving a little after the
    // placement is seen too.
    Frames(5);
    EventBus::Unregister(this);
    EXPECT_EQ(BlockManager::Instance().CurScore, cells);
    EXPECT_EQ(passed, extra == 0);
    EXPECT_EQ(Level().IsPassed, extra == 0);
    // The comparison adds 1 for the won round and 0 for the other.
    EXPECT_EQ(p->GetUnlockedPieceIndexByLevelId(0), won + (extra == 0));
    EXPECT_EQ(Module()->IsGameOver(), extra == 0);
    // Slot 1 was emptied above, so a piece in it can come just from a new deal.
    bool dealt = !BlockSlotDataManager::Instance().Slots()[1]->IsEmpty();
    EXPECT_EQ(dealt, extra != 0) << "a won level is never followed by a deal";
    entry.ExitMode();
  }
}

// A turned placement counts in the challenge's own record, and parking a piece spends a key.
TEST_F(JigsawChallengeTest, TurnedPlacementsAreCountedAndParkingSpendsAKey) {
  Enter();
  Lay(std::vector<std::string>(9, "........."));
  Deal(104, 116, 110);
  // A turn is paid from the player's stock, so some are given first.
  rotate->AddFromFree(3, false);
  // Both counts are kept as baselines, since the test is about which of them moves.
  const int classicTurns = GameInfo::Instance().BlockRotateUse;
  const int turns = ChallengeGameManager::Instance()->Storage.RotateUsed;
  ASSERT_TRUE(BlockSlotHandler::Instance().RotateBlock(Slot(0)));
  ASSERT_TRUE(Drop(Slot(0), 0, 0));
  EXPECT_EQ(ChallengeGameManager::Instance()->Storage.RotateUsed, turns + 1);
  EXPECT_EQ(GameInfo::Instance().BlockRotateUse, classicTurns) << "the classic count is the classic game's";
  ASSERT_TRUE(Drop(Slot(1), 5, 0));
  EXPECT_EQ(ChallengeGameManager::Instance()->Storage.RotateUsed, turns + 1) << "an unturned piece";

  HolderManager::Instance().AddKeys(2);
  // Read after the gift of two keys, so that the check sees the one spent and nothing else.
  const int keys = HolderManager::Instance().GetKeyCount();
  // Parking takes both calls in this order, and the key is checked after the second.
  ASSERT_TRUE(BlockSlotHandler::Instance().MoveSlotToHolder(Slot(2)));
  BlockManager::Instance().PutToHolder(Slot(2), nullptr);
  EXPECT_EQ(HolderManager::Instance().GetKeyCount(), keys - 1);
}

// The shared check needs a game that stays open through all its moves, and a win would end it.
TEST_F(JigsawChallengeTest, HolderMovesAreCountedByTheirPieceFamily) {
  Enter();
  Level().TargetScore = 100000;  // no placement here wins the level
  ExpectHolderMovesCounted();
}

// IsPassed is already true before the replay starts, so it cannot tell how the replay went. The
// result is read from the two events and from IsGameOver.
TEST_F(JigsawChallengeTest, AReplayOfAPassedLevelIsWonOrLostByItsOwnScore) {
  struct Case {
    const char* name;
    int target;
    // `jammed` picks the striped board. With `won` and `lost` both false the game is expected to
    // go on.
    bool jammed, won, lost;
  };
  for (const Case& c :
       {Case{"short of the target", 1000, false, false, false}, Case{"at the target", 1, false, true, false},
        Case{"out of room short of the target", 1000, true, false, true}}) {
    SCOPED_TRACE(c.name);
    Enter();
    // The level was passed by an earlier game and is played again.
    Level().IsPassed = true;
    Module()->RestartGame(StartGameSource::RestartBtn);
    ASSERT_TRUE(Level().IsPassed);
    ASSERT_EQ(Level().CurScore, 0);
    // Set after the restart, so that the restart cannot put another target over it.
    Level().TargetScore = c.target;
    // One cell dropped where it clears nothing scores 1; on the striped board no square fits after it.
    Lay(c.jammed ? NoSquareFits() : std::vector<std::string>(9, "........."));
    Deal(101, 115, 115);
    bool passed = false, over = false;
    EventBus::Register(this, GameEventDef::OnChallengePassed, [&](const std::any&) { passed = true; });
    EventBus::Register(this, GameEventDef::GameOver, [&](const std::any&) { over = true; });
    ASSERT_TRUE(Drop(Slot(0), 8, 1));
    Frames(5);
    EventBus::Unregister(this);
    EXPECT_EQ(BlockManager::Instance().CurScore, 1);
    EXPECT_EQ(passed, c.won);
    EXPECT_EQ(over, c.lost);
    EXPECT_EQ(Module()->IsGameOver(), c.won || c.lost);
    entry.ExitMode();
  }
}

// Moves the progress on directly, with no board played: nine calls finish a picture and 27 the
// whole activity.
TEST_F(JigsawChallengeTest, TheNinthPiecePaysOnceAndMovesThePictureIntoTheRoom) {
  JigsawChallengeActivityPlayer* p = Player();
  ASSERT_TRUE(p);
  int before = rotate->ItemCount();
  for (int i = 0; i < 8; ++i) p->AdvanceActivityProgress();
  EXPECT_EQ(rotate->ItemCount(), before);
  EXPECT_FALSE(p->PreChallengeIsTheLastOfBoard());
  p->AdvanceActivityProgress();
  int reward = p->Boards()[0].RewardCount;
  EXPECT_EQ(rotate->ItemCount(), before + reward);
  EXPECT_EQ(p->GetLastReceivedRotateCount(), reward);
  EXPECT_EQ(p->GetCurrentLevelIndex(), 1);
  EXPECT_EQ(p->GetCurrentChallengeID(), p->Boards()[1].FirstChallengeID);
  // This asks about the piece just won, so it is true although the current picture is already the
  // second one.
  EXPECT_TRUE(p->PreChallengeIsTheLastOfBoard());
  auto room = JigsawChallengeManager::Instance().GetFinishedActivityInfos();
  ASSERT_EQ(room.size(), 1u);
  EXPECT_EQ(room[0].ActivityId, BUILT_IN_ID);
  ASSERT_EQ(room[0].FinishedJigsawChallengeLevelInfos.size(), 1u);
  EXPECT_EQ(room[0].FinishedJigsawChallengeLevelInfos[0].Rank, 1);
  LocalDate day = room[0].FinishedJigsawChallengeLevelInfos[0].DateTime;
  EXPECT_EQ((std::array<int, 3>{day.year, day.month, day.day}), (std::array<int, 3>{2027, 1, 15}));

  // The last picture ends the activity; winning its last level again pays nothing more.
  for (int i = 0; i < 18; ++i) p->AdvanceActivityProgress();
  EXPECT_TRUE(p->IsAllFinished());
  // The index stays on the last of the three pictures and does not run on to 3.
  EXPECT_EQ(p->GetCurrentLevelIndex(), 2);
  EXPECT_TRUE(p->PreChallengeIsTheLastOfBoard());
  int afterAll = rotate->ItemCount();
  p->AdvanceActivityProgress();
  EXPECT_EQ(rotate->ItemCount(), afterAll);
  EXPECT_EQ(JigsawChallengeManager::Instance().GetFinishedActivityInfos()[0].FinishedJigsawChallengeLevelInfos.size(),
            3u);

  // The progress is the player's: a new launch finds it.
  p->SaveStorage();
  ActivityManager::Destroy();
  ActivityManager::Create().InitAfterAbTest();
  ASSERT_TRUE(Player());
  EXPECT_TRUE(Player()->IsAllFinished());
}

TEST_F(JigsawChallengeTest, ANewGameStartsWithoutTheLastGamesItems) {
  Enter();
  auto* items = static_cast<JigsawChallengeRewardHandler*>(
      BlockItemRewardManager::Instance().HandlerOf(EGameMode::JigsawChallenge));
  ASSERT_TRUE(items);
  auto board = ChallengeGameManager::Instance()->GetBoardConfig(Level().Id)->GetBoardData();
  int fx = -1, fy = -1;
  // Finds the first filled cell of the preset board; `fx < 0` in both conditions stops the two
  // loops together.
  for (int x = 0; x < 9 && fx < 0; ++x)
    for (int y = 0; y < 9 && fx < 0; ++y)
      if ((*board)[x][y]) fx = x, fy = y;
  ASSERT_GE(fx, 0);
  // A star left by the last game on a cell that the level's board fills again.
  Json doc = Json::Object();
  std::string data(81, '0');
  // Items are stored in the same order as board digits: cell 2:4 would be digit 22.
  data[static_cast<std::size_t>(fx * 9 + fy)] = '2';
  doc.View().Set("Data").SetString(data);
  // The file has to be written before Init, which loads the star from it.
  files::WriteAtomic(Context::Get().dataDir / "challenge_blockItemInfo", doc.Dump());
  items->Init(Level().Snapshot);
  // Proves that the star was there; without this the last check could pass on an item that was
  // never loaded.
  ASSERT_TRUE(items->GetItem(fx, fy, BlockItemRewardManager::STAR));
  Module()->RestartGame(StartGameSource::RestartBtn);
  EXPECT_FALSE(items->GetItem(fx, fy, BlockItemRewardManager::STAR));
}

// Makes a downloaded pack for `id` in its folder: the built-in pictures, and tables that `edit`
// may spoil.
void MakePack(int id, const std::function<void(fs::path)>& edit) {
  // The tables are copied into a folder named by the id, so that `edit` changes a copy and not the
  // source tree.
  fs::path src = Context::Get().dataDir / ("src" + std::to_string(id));
  fs::path cfg = src / "cfg";
  fs::create_directories(cfg);
  fs::path built = fs::path(TESSGRID_SOURCE_DIR) / "assets/activity/101/Config";
  for (const char* name :
       {"activity_info.json", "jigsaw_challenge_level.json", "challenge_level.json", "challenge_board.json"})
    fs::copy_file(built / name, cfg / name, fs::copy_options::overwrite_existing);
  // Has to run before the folder is zipped. A null `edit` leaves the tables as they are.
  if (edit) edit(cfg);
  fs::path dir = ActivityResPath::GetPersistentStorageRoot(id);
  fs::create_directories(dir);
  fs::path zip = src / "config.zip";
  // ASSERT_TRUE needs a function that returns void, which is why the helper hands nothing back.
  ASSERT_TRUE(activitypack::ZipFileToPath(cfg, zip, {}));
  fs::copy_file(zip, dir / "config.ab", fs::copy_options::overwrite_existing);
  // The pictures come from the build folder, so the game data must have been built before these
  // tests run.
  fs::copy_file(fs::path(TESSGRID_BUILD_DIR) / "data/gameresources/activity/101/texture.ab", dir / "texture.ab",
                fs::copy_options::overwrite_existing);
}

// With LocalRes false the player reads the folder that MakePack filled and not the built-in pack,
// so MakePack has to come first.
ActivitySwitch Downloaded(int id) {
  ActivitySwitch s;
  s.Id = id;
  s.Type = static_cast<int>(EActivityType::JigsawChallenge);
  s.LocalRes = false;
  return s;
}

TEST_F(JigsawChallengeTest, APackWhoseTablesDisagreeOrLackContentGetsNoPlayer) {
  // Makes an edit that swaps the first match of `from`. If a table no longer contains that text,
  // replace throws outside the expectation and the test fails, so a case cannot pass unspoiled.
  auto replace = [](const char* file, const std::string& from, const std::string& to) {
    // Captures by copy, because the edit is called after `from` and `to` are gone.
    return [=](fs::path cfg) {
      std::string text = *files::Read(cfg / file);
      text.replace(text.find(from), from.size(), to);
      files::WriteAtomic(cfg / file, text);
    };
  };
  // Each case spoils a single table. Level 5 renumbered as 500 leaves its picture without a level,
  // and a board that loses its first digit has 80 left.
  struct Case {
    const char* what;
    std::function<void(fs::path)> edit;
  } cases[] = {
      {"a picture's level is missing", replace("challenge_level.json", "{\"id\": 5,", "{\"id\": 500,")},
      {"a board is cut short", replace("challenge_board.json", "\"boardData\": \"0", "\"boardData\": \"")},
      {"two pictures only", replace("jigsaw_challenge_level.json", ",\n  {\"id\": 3", "]\n[{\"id\": 3")},
      {"no title table", [](fs::path cfg) { fs::remove(cfg / "activity_info.json"); }},
  };
  int id = 3000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The id goes up before use, so the spoiled packs get folders 3001 to 3004 and none finds
    // files of another.
    MakePack(++id, c.edit);
    JigsawChallengeActivityPlayer player;
    EXPECT_THROW(player.Init(Downloaded(id)), std::exception);
  }
  // The same pack without an edit must load, which shows that the failures above come from the
  // edits.
  MakePack(++id, nullptr);
  JigsawChallengeActivityPlayer sound;
  EXPECT_NO_THROW(sound.Init(Downloaded(id)));
  // Taken from the pack that has just loaded, so the missing pictures are the sole difference.
  fs::remove(ActivityResPath::GetPersistentStorageRoot(id) + "texture.ab");
  JigsawChallengeActivityPlayer noArt;
  EXPECT_THROW(noArt.Init(Downloaded(id)), std::exception) << "a pack without its pictures";
}

TEST_F(JigsawChallengeTest, TheRoomKeepsAPictureAfterItsActivityEndedAndItsFolderIsGone) {
  constexpr int ID = 3100;
  MakePack(ID, nullptr);
  JigsawChallengeActivityPlayer player;
  player.Init(Downloaded(ID));
  // Nine pieces finish the first picture, which puts it in the room while the pack's folder still
  // exists.
  for (int i = 0; i < 9; ++i) player.AdvanceActivityProgress();
  ActivityHelper::DeleteDirectory(ActivityResPath::GetPersistentStorageRoot(ID), true);
  // A new run: nothing of the pack is left but the kept copy.
  JigsawChallengeManager::Destroy();
  JigsawChallengeManager::Create();
  auto room = JigsawChallengeManager::Instance().GetFinishedActivityInfos();
  ASSERT_EQ(room.size(), 1u);
  EXPECT_EQ(room[0].ActivityId, ID);
  ASSERT_EQ(room[0].FinishedJigsawChallengeLevelInfos.size(), 1u);
  EXPECT_TRUE(room[0].FinishedJigsawChallengeLevelInfos[0].Sprite) << "the kept copy of the picture";
  // The picture is there without a download being started for it.
  EXPECT_FALSE(JigsawChallengeManager::Instance().IsDownloading(ID));
}

// Every shipped level, of the built-in pack and of the served one, is won by the bot in some of
// its games: the targets are within reach.
TEST_F(JigsawChallengeTest, ABotWinsEveryShippedLevelInSomeOfItsGames) {
  // Without tuning a level is left at its first win, so twelve is a limit. Tuning plays all twelve
  // games with 60 moves each, twenty deals of three pieces.
  constexpr int GAMES = 12, TUNE_MOVES = 60;
  std::vector<ChallengeBoardConfig> boards;
  std::vector<ChallengeLevelConfig> levels;
  fs::path served = fs::path(TESSGRID_SOURCE_DIR) / "tools/server/activity/jigsaw_challenge/Config";
  Archive::ReadValue(Json::Parse(*files::Read(served / "challenge_board.json"))->View(), boards);
  Archive::ReadValue(Json::Parse(*files::Read(served / "challenge_level.json"))->View(), levels);
  ChallengeGameManager::Instance()->AddChallengeConfigs(boards, levels);
  // The variable just has to exist; its value is not read.
  const bool tune = std::getenv("TESSGRID_TUNE_CHALLENGE") != nullptr;
  Enter();
  AIManager::Instance().Init();
  AIAlpha bot;
  bot.OnActivate();
  std::string report = "{";
  for (const ChallengeLevelConfig& level : ChallengeGameManager::Instance()->GetLevelConfigs()) {
    int wins = 0;
    std::vector<int> scores;
    for (int g = 0; g < GAMES && (tune || wins == 0); ++g) {
      ChallengeGameManager::Instance()->Storage.ToChangeLevelId = level.id;
      Module()->RestartGame(StartGameSource::RestartBtn);
      // A replay of a passed level keeps its pass: start each game fresh.
      Level().IsPassed = false;
      // A target of 1073741824 is out of reach, so no win cuts the measured game short.
      if (tune) Level().TargetScore = 1 << 30;
      // Tuning measures what a good player scores in about twenty deals.
      wins += BotPlays(bot, tune ? TUNE_MOVES : 3000);
      scores.push_back(BlockManager::Instance().CurScore);
      ChallengeGameManager::Instance()->Storage.ToChangeLevelId = 0;
      // With no current level, the next restart is a switch to a level and not a reset of the same
      // one.
      Level().Id = 0;
    }
    if (tune) {
      std::sort(scores.begin(), scores.end());
      // Of twelve sorted scores this takes index 12 * 2 / 5 = 4, the fifth lowest, so at least
      // eight of the games reached it.
      report += "\"" + std::to_string(level.id) + "\":" + std::to_string(scores[scores.size() * 2 / 5]) + ",";
    } else {
      EXPECT_GT(wins, 0) << "level " << level.id << " with target " << level.endScore;
    }
  }
  // Cuts the comma left after the last entry before the brace is closed.
  if (tune) std::printf("%s}\n", report.substr(0, report.size() - 1).c_str());
}

}  // namespace
}  // namespace tessgrid
