/*
 * Entering points the shared board context at this mode, closes its open pages and the home page,
 * shows a new board page, and only then starts the game. Leaving saves and clears the item rewards
 * before it closes the board and announces the mode change.
 */
#include "modes/activity/jigsaw_challenge/game_module_jigsaw_challenge.h"

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "core/ui/ui_manager.h"

namespace tessgrid {

void GameModuleJigsawChallenge::EnterMode(const std::any& argument) {
  // The pointer form of any_cast gives null for an empty or different argument instead of
  // throwing, so the mode still starts, with the source Unknown.
  const auto* args = std::any_cast<ModuleJigsawChallengeArgs>(&argument);
  StartGameSource source = args ? args->Source : StartGameSource::Unknown;
  BoardContext::Get().currentMode = EGameMode::JigsawChallenge;
  BoardContext::Get().playingDc = false;
  ModeControllers::Stage(EGameMode::JigsawChallenge, EChangeModeStage::ChangeMode);
  if (UIManager* ui = UIManager::Instance()) {
    if (ui->IsUiOpened(UIType::HomePage)) ui->Close(UIType::HomePage);
    if (ui->IsUiOpened(UIType::JigsawChallengePage)) ui->Close(UIType::JigsawChallengePage);
    // Each entry makes the board anew: a level is never resumed.
    if (ui->IsUiOpened(UIType::ChallengeBlockBoard)) ui->Close(UIType::ChallengeBlockBoard);
    ui->Show(UIType::ChallengeBlockBoard);
  }
  ModeControllers::Stage(EGameMode::JigsawChallenge, EChangeModeStage::AfterChangeMode);
  BlockManager::Instance().StartGame(source);
}

void GameModuleJigsawChallenge::ExitMode() {
  // Saving goes before Clear, so that it still sees the run's state.
  BlockItemRewardManager::Instance().SaveGame();
  BlockItemRewardManager::Instance().Clear();
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(UIType::ChallengeBlockBoard))
    ui->Close(UIType::ChallengeBlockBoard);
  ModeControllers::Stage(EGameMode::JigsawChallenge, EChangeModeStage::BeforeChangeMode);
}

}  // namespace tessgrid
