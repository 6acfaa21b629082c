// The Puzzle mode on the real board rules, with the shipped levels and no screens.
#pragma once
#include <memory>
#include <string>

#include "board/board_fixture.h"
#include "board/dealing/level_reward_handlers.h"
#include "board/rules/puzzle_block_module.h"
#include "data/config/puzzle_config.h"
#include "modes/levels/puzzle/game_module_puzzle.h"
#include "modes/levels/puzzle/puzzle_manager.h"

namespace tessgrid::testing {

class PuzzleTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    auto& mgr = BlockManager::Instance();
    if (!mgr.GetCurMode(EGameMode::Puzzle)) mgr.RegisterMode(EGameMode::Puzzle, std::make_unique<PuzzleBlockModule>());
    auto& items = BlockItemRewardManager::Instance();
    if (!items.HandlerOf(EGameMode::Puzzle)) items.Register(EGameMode::Puzzle, std::make_unique<PuzzleRewardHandler>());
    save.best = 1500;
    PuzzleCommonConfig::Reset();
    PuzzleCommonConfig::Create(true, false);
    PuzzleConfig::Create();
    PuzzleManager::Create().Init();
  }
  void TearDown() override {
    if (BlockManager::Instance().Active() == BlockManager::Instance().GetCurMode(EGameMode::Puzzle)) entry.ExitMode();
    PuzzleManager::Destroy();
    BoardTest::TearDown();
  }

  static PuzzleManager& Puzzles() { return *PuzzleManager::Instance(); }
  // Lists the level with this table id and enters it.
  std::shared_ptr<PuzzleData> Play(int cfgId, EPuzzleSource source = EPuzzleSource::PuzzlePage) {
    auto level = Puzzles().AddPuzzle(cfgId);
    if (level) entry.EnterMode(ModulePuzzleArgs{level->id, static_cast<int>(source)});
    return level;
  }
  static PuzzleBlockModule* Module() {
    return static_cast<PuzzleBlockModule*>(BlockManager::Instance().GetCurMode(EGameMode::Puzzle));
  }
  // The first slot that still holds the piece, as the hint picks it.
  static BlockSlot* SlotWith(int pieceId) {
    for (BlockSlot* s : BlockSlotDataManager::Instance().Slots())
      if (!s->IsEmpty() && s->BlockId() == pieceId) return s;
    return nullptr;
  }

  GameModulePuzzle entry;
};

}  // namespace tessgrid::testing
