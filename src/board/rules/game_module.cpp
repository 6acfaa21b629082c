/*
 * Takes the game into and out of the classic and tutorial modes. Entering selects the mode's
 * objects with ChangeMode, opens the board screen, enters them with AfterChangeMode, and starts
 * play last. Leaving closes the screen and ends with BeforeChangeMode, which lets the controllers
 * exit while the old mode is still selected.
 */
#include "board/rules/game_module.h"

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/play_core.h"
#include "core/ui/ui_manager.h"
#include "engine/log.h"

namespace tessgrid {

namespace {
// Null until a controller registers. The pointer is not owned here, so it must be set back to null
// before that controller is destroyed.
IGameModuleController*& Rotate() {
  static IGameModuleController* rotate = nullptr;
  return rotate;
}

// The classic board screen shows the classic game, the Daily Challenge and the tutorial; it is
// shown without transition, so its show has run before the game starts.
void ShowBoardScreen() {
  UIManager* ui = UIManager::Instance();
  if (ui && !ui->IsUiOpened(UIType::TraditionalBlockBoard)) ui->Show(UIType::TraditionalBlockBoard);
}

void CloseBoardScreen() {
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(UIType::TraditionalBlockBoard))
    ui->Close(UIType::TraditionalBlockBoard);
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
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
  // argument is turned away before any state changes.
  const auto* args = std::any_cast<ModuleTraditionalArgs>(&argument);
  if (!args) {
    log::Error("Enter traditional Mode failed cause argument type is {}", argument.type().name());
    return;
  }
  BoardContext::Get().currentMode = EGameMode::Tradition;
  ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::ChangeMode);
  ShowBoardScreen();
  ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::AfterChangeMode);
  // The game starts only after the last stage, when the selected module has been entered and its
  // signal connections exist.
  BlockManager::Instance().StartGame(args->Source);
}

void GameModuleTraditional::ExitMode() {
  // Saving comes before the exit stage, and the rewards are saved before Clear drops them.
  BlockManager::Instance().SaveTraditional();
  BlockItemRewardManager::Instance().SaveGame();
  BlockItemRewardManager::Instance().Clear();
  CloseBoardScreen();
  ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::BeforeChangeMode);
}

void GameModuleTutorial::EnterMode(const std::any& argument) {
  std::function<void()> callback;
  // An argument of another type, or none, leaves the callback empty, which is allowed.
  if (const auto* cb = std::any_cast<std::function<void()>>(&argument)) callback = *cb;
  BoardContext::Get().currentMode = EGameMode::Tutorial;
  auto& mgr = BlockManager::Instance();
  if (mgr.Core()) mgr.Core()->Load(mgr.ClassicSave().Snapshot());
  BlockItemRewardManager::Instance().Clear();
  // The other three controllers run as Tradition so the classic objects play the tutorial; only
  // the rotate items are told Tutorial.
  ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::ChangeMode, EGameMode::Tutorial);
  ShowBoardScreen();
  ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::AfterChangeMode);
  if (startTutorial) startTutorial(callback);
}

void GameModuleTutorial::ExitMode() {
  // Dropped first, so a later fill cannot call into a tutorial that has ended.
  BlockManager::Instance().OnTutorialFillSuccess = nullptr;
  CloseBoardScreen();
  ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::BeforeChangeMode);
}

}  // namespace tessgrid
