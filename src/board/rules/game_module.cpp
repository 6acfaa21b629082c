#include "board/rules/game_module.h"

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/play_core.h"
#include "engine/log.h"

namespace tessgrid {

namespace {
IGameModuleController*& Rotate() {
  static IGameModuleController* rotate = nullptr;
  return rotate;
}
}  // namespace

void ModeControllers::SetRotateController(IGameModuleController* rotate) {
  Rotate() = rotate;
}

void ModeControllers::Stage(EGameMode mode, EChangeModeStage stage, EGameMode rotateMode) {
  BlockSlotDataManager::Instance().ChangeMode(mode, stage);
  if (Rotate()) Rotate()->ChangeMode(rotateMode, stage);
  BlockManager::Instance().ChangeMode(mode, stage);
  BlockItemRewardManager::Instance().ChangeMode(mode, stage);
}

void GameModuleTraditional::EnterMode(const std::any& argument) {
  const auto* args = std::any_cast<ModuleTraditionalArgs>(&argument);
  if (!args) {
    log::Error("Enter traditional Mode failed cause argument type is {}", argument.type().name());
    return;
  }
  BoardContext::Get().currentMode = EGameMode::Tradition;
  ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::ChangeMode);
  ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::AfterChangeMode);
  BlockManager::Instance().StartGame(args->Source);
}

void GameModuleTraditional::ExitMode() {
  BlockManager::Instance().SaveTraditional();
  BlockItemRewardManager::Instance().SaveGame();
  BlockItemRewardManager::Instance().Clear();
  ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::BeforeChangeMode);
}

void GameModuleTutorial::EnterMode(const std::any& argument) {
  std::function<void()> callback;
  if (const auto* cb = std::any_cast<std::function<void()>>(&argument)) callback = *cb;
  BoardContext::Get().currentMode = EGameMode::Tutorial;
  auto& mgr = BlockManager::Instance();
  if (mgr.Core()) mgr.Core()->Load(mgr.ClassicSave().Snapshot());
  BlockItemRewardManager::Instance().Clear();
  ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::ChangeMode, EGameMode::Tutorial);
  ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::AfterChangeMode);
  if (startTutorial) startTutorial(callback);
}

void GameModuleTutorial::ExitMode() {
  BlockManager::Instance().OnTutorialFillSuccess = nullptr;
  ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::BeforeChangeMode);
}

}  // namespace tessgrid
