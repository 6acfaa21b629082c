/*
 * Switches the game into and out of the Collection mode. Entering sets the shared board context,
 * announces the mode change, swaps the home page and activity board for the block board, and then
 * starts a game; leaving clears the items and closes the board.
 */
#include "modes/activity/collection/game_module_collection.h"

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "core/ui/ui_manager.h"
#include "engine/log.h"
#include "modes/activity/collection/collection_activity_player.h"

namespace tessgrid {

namespace {
void Close(UIManager* ui, UIType type) {
  if (ui && ui->IsUiOpened(type)) ui->Close(type);
}
}  // namespace

void GameModuleCollection::EnterMode(const std::any& argument) {
  const auto* args = std::any_cast<StartCollectionArg>(&argument);
  // The argument's player wins; a missing argument, or one without a player, falls back to the
  // running activity's.
  CollectionActivityPlayer* player =
      args && args->ActivityPlayer ? args->ActivityPlayer : CollectionActivityManager::Player();
  StartGameSource source = args ? static_cast<StartGameSource>(args->StartGameSource) : StartGameSource::Unknown;
  // Set before the stage calls and before the board opens, so whatever reads the current mode
  // during them already sees Collection.
  BoardContext::Get().currentMode = EGameMode::Collection;
  BoardContext::Get().playingDc = false;
  ModeControllers::Stage(EGameMode::Collection, EChangeModeStage::ChangeMode);
  UIManager* ui = UIManager::Instance();
  Close(ui, UIType::HomePage);
  Close(ui, UIType::CollectionActivityBoard);
  if (ui && !ui->IsUiOpened(UIType::CollectionBlockBoard)) ui->Show(UIType::CollectionBlockBoard, player);
  ModeControllers::Stage(EGameMode::Collection, EChangeModeStage::AfterChangeMode);
  if (!player) {
    log::Error("[Activity]:the Collection mode entered with no activity running");
    return;
  }
  // Comes last, once the board is open and both stages have run.
  BlockManager::Instance().StartGame(source);
}

void GameModuleCollection::ExitMode() {
  // A challenge is never resumed: its items go with it.
  BlockItemRewardManager::Instance().SaveGame();
  BlockItemRewardManager::Instance().Clear();
  if (UIManager* ui = UIManager::Instance()) Close(ui, UIType::CollectionBlockBoard);
  ModeControllers::Stage(EGameMode::Collection, EChangeModeStage::BeforeChangeMode);
}

}  // namespace tessgrid
