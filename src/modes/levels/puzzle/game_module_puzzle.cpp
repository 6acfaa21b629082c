/*
 * Switches the game into and out of the Puzzle mode. Entering hands the chosen puzzle to
 * PuzzleManager, swaps the home page for the puzzle board between two mode stages, and then starts
 * the game.
 */
#include "modes/levels/puzzle/game_module_puzzle.h"

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "core/ui/ui_manager.h"
#include "engine/log.h"
#include "modes/levels/puzzle/puzzle_manager.h"

namespace tessgrid {

void GameModulePuzzle::EnterMode(const std::any& argument) {
  const auto* args = std::any_cast<ModulePuzzleArgs>(&argument);
  // Without a puzzle id there is nothing to start, so the current mode stays as it was.
  if (!args) {
    log::Error("Enter puzzle Mode failed cause argument type is {}", argument.type().name());
    return;
  }
  if (PuzzleManager* m = PuzzleManager::Instance())
    m->StartPuzzle(args->puzzleId, static_cast<EPuzzleSource>(args->source));
  BoardContext::Get().currentMode = EGameMode::Puzzle;
  ModeControllers::Stage(EGameMode::Puzzle, EChangeModeStage::ChangeMode);
  UIManager* ui = UIManager::Instance();
  if (ui && ui->IsUiOpened(UIType::HomePage)) ui->Close(UIType::HomePage);
  if (ui && !ui->IsUiOpened(UIType::PuzzleBlockBoard)) ui->Show(UIType::PuzzleBlockBoard);
  ModeControllers::Stage(EGameMode::Puzzle, EChangeModeStage::AfterChangeMode);
  // The real source went to StartPuzzle above as an EPuzzleSource, so the general start is given
  // Unknown.
  BlockManager::Instance().StartGame(StartGameSource::Unknown);
}

void GameModulePuzzle::ExitMode() {
  // Clears the block items without saving them, unlike the exits of the IQ mode and the Daily
  // Challenge.
  BlockItemRewardManager::Instance().Clear();
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(UIType::PuzzleBlockBoard))
    ui->Close(UIType::PuzzleBlockBoard);
  ModeControllers::Stage(EGameMode::Puzzle, EChangeModeStage::BeforeChangeMode);
}

}  // namespace tessgrid
