// A board ready to play: the shipped tables loaded for a chosen first-launch version, the classic
// mode entered with an empty save, a rotate wallet the test controls, and helpers to lay out boards.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/recording_analytics.h"
#include "board/dealing/behavior_score_manager.h"
#include "board/dealing/block_generate_manager.h"
#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "board/rules/game_grid_handler.h"
#include "board/rules/game_module.h"
#include "board/rules/play_core.h"
#include "core/statistics/game_statistics.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "data/game_snapshot.h"
#include "support/core_fixture.h"

namespace tessgrid::testing {

class TestWallet : public IRotateWallet {
 public:
  int items = 0;
  bool rotateMode = false;
  int ItemCount() const override { return items; }
  bool CostRotateItem() override {
    if (items < RotateCost()) return false;
    items -= RotateCost();
    return true;
  }
  bool InRotateMode() const override { return rotateMode; }
  void AddFromBlockItem(bool) override { ++items; }
  void AddStar(int count, bool) override { stars += count; }
  int stars = 0;
};

class TestClassicSave : public IClassicSave {
 public:
  GameSnapshot snapshot = GameDataExtensions::NewGame9();
  int best = 0;
  bool played = false, created = false;
  int saves = 0;
  GameSnapshot& Snapshot() override { return snapshot; }
  int& BestScore() override { return best; }
  bool& AlreadyPlayBestEffect() override { return played; }
  bool& CreateBestRecord() override { return created; }
  void Save() override { ++saves; }
};

class BoardTest : public CoreTest {
 protected:
  // The first launch of a fresh install unless a test says otherwise.
  void SetUp() override { SetUpFor("1.9.5"); }

  void SetUpFor(const std::string& version) {
    CoreTest::SetUp();
    if (!GameAnalytics::Initialized())
      GameAnalytics::InitWith(AnalyticsSettings{}, std::make_unique<test::RecordingAnalytics>());
    Context::Get().assetDir = TESSGRID_BUILD_DIR "/data";
    Context::Get().random.seed(1234);
    ConfigSelectors selectors;
    bool is190 = version >= std::string("1.9.5");
    selectors.isAlgorithmTest190 = is190;
    selectors.firstLaunchVersion = version;
    selectors.behaviorLevel = is190 ? "value:behavior_level_190" : "";
    selectors.behaviorLevelExperience = is190 ? "value:behavior_level_experience_190" : "";
    selectors.daysSinceFirstLaunch = 5;
    ConfigManager::SetSelectors(selectors);
    ConfigManager::Initialize();
    auto& ctx = BoardContext::Get();
    ctx = BoardContext{};
    ctx.switches = BoardSwitches::ForFirstLaunch(version);
    ctx.rotateWallet = &wallet;
    BlockDataManager::Instance().InitAfterAbTest();
    BlockGenerateDataManager::Instance().InitAfterAbTest();
    BehaviorScoreManager::Instance().InitAfterAbTest();
    BehaviorScoreManager::Instance().ResetLevel(1);
    BlockItemRewardManager::Instance().InitAfterAbTest();
    auto& mgr = BlockManager::Instance();
    if (mgr.Active()) ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::BeforeChangeMode);
    mgr.SetClassicSave(&save);
    mgr.Init();
    mgr.CurScore = 0;
  }

  void TearDown() override {
    auto& mgr = BlockManager::Instance();
    if (mgr.Active()) ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::BeforeChangeMode);
    mgr.SetClassicSave(nullptr);
    BoardContext::Get().rotateWallet = nullptr;
    CoreTest::TearDown();
  }

  // Enters the classic mode and starts or resumes the saved game.
  void EnterClassic(StartGameSource source = StartGameSource::SplashScr) {
    classic.EnterMode(ModuleTraditionalArgs{source});
  }

  // A board from 9 strings of 9 characters: '.' empty, '#' filled, '1' to '9' filled with that many layers.
  static void Lay(const std::vector<std::string>& rows) {
    BoolGrid data{};
    IntGrid layers{};
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) {
        char c = rows[x][y];
        data[x][y] = c != '.';
        layers[x][y] = c >= '1' && c <= '9' ? c - '0' : 0;
      }
    GameGridHandler::Instance().SetGridData(data, &layers);
  }

  static const BoolGrid& Cells() { return GameGridDataManager::Instance().Grid()._data; }
  static int Filled() { return GameGridDataManager::Instance().FillCount(); }
  static BlockSlot* Slot(int i) { return BlockSlotDataManager::Instance().Slots()[i]; }
  // Puts three pieces into the dealt slots, as a deal given by the rules would.
  static void Deal(int a, int b, int c) {
    auto& slots = BlockSlotDataManager::Instance();
    slots.UpdateSlot(0, a);
    slots.UpdateSlot(1, b);
    slots.UpdateSlot(2, c);
    BlockDataManager::Instance().UpdateBlockState(false);
    BlockSlotsManager::InvokeSlotEvent(false);
  }
  // Stripes with an empty last row: no 3x3 square fits anywhere.
  static std::vector<std::string> NoSquareFits() {
    std::vector<std::string> board(9, "#.#.#.#.#");
    board[8] = ".........";
    return board;
  }
  // Leaves `id` as the only dealt piece, as after two placements, and lets the rules look again.
  static void OnlyPieceLeft(int id) {
    auto& slots = BlockSlotDataManager::Instance();
    slots.UpdateSlot(0, id);
    slots.UpdateSlot(1, 0);
    slots.UpdateSlot(2, 0);
    BlockDataManager::Instance().UpdateBlockState(false);
    BlockSlotsManager::InvokeSlotEvent(false);
  }
  // Places a slot's piece as a player's drop does, and books it.
  static bool Drop(BlockSlot* slot, int x, int y) {
    if (!BlockSlotHandler::Instance().SlotFillAt(slot, x, y)) return false;
    BlockManager::Instance().FillBoardSuccess(slot, nullptr);
    return true;
  }

  // Moves a dealt piece into the empty holder as a drag does, and books the move.
  static bool Park(BlockSlot* slot) {
    if (!BlockSlotHandler::Instance().MoveSlotToHolder(slot)) return false;
    return BlockManager::Instance().PutToHolder(slot, nullptr);
  }
  // Puts the holder's piece on the first cell where it fits, row by row.
  static bool DropFromHolder() {
    BlockSlot* holder = BlockSlotDataManager::Instance().Holder();
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y)
        if (Drop(holder, x, y)) return true;
    return false;
  }
  // On an empty board, three pieces of the three counted families each go into the holder and
  // out again: every holder counter of a family rises by one, and the plain count by three.
  static void ExpectHolderMovesCounted() {
    using Kind = GameStatistics::DataKind;
    const Kind kinds[] = {Kind::HOLDER_IN_136_139,  Kind::HOLDER_IN_145_148,  Kind::HOLDER_IN_149_152,
                          Kind::HOLDER_OUT_136_139, Kind::HOLDER_OUT_145_148, Kind::HOLDER_OUT_149_152,
                          Kind::HOLDER_OUT};
    auto counts = [&] {
      std::vector<int> out;
      for (Kind k : kinds) out.push_back(GameStatistics::Instance().Query(GameStatistics::Group::ALL_TIME, k));
      return out;
    };
    const std::vector<int> before = counts();
    Lay(std::vector<std::string>(9, "........."));
    Deal(137, 146, 150);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(Park(Slot(i))) << i;
      ASSERT_TRUE(DropFromHolder()) << i;
      Lay(std::vector<std::string>(9, "........."));
    }
    const std::vector<int> after = counts();
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(after[i] - before[i], i + 1 == before.size() ? 3 : 1) << GameStatistics::Name(kinds[i]);
  }

  TestWallet wallet;
  TestClassicSave save;
  GameModuleTraditional classic;
};

}  // namespace tessgrid::testing
