/*
 * Switches the game into and out of the IQ mode and the Daily Challenge. Entering makes sure the
 * mode's manager exists, writes the mode to BoardContext, opens the board screen between the
 * ChangeMode and AfterChangeMode stages, and starts the game last. Leaving saves and clears the
 * block items, closes the board and then announces BeforeChangeMode.
 */
#include "modes/levels/level_modules.h"

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "core/time/date_extension.h"
#include "core/ui/ui_manager.h"
#include "engine/log.h"
#include "modes/levels/dc/dc_manager.h"
#include "modes/levels/iq/iq_game_manager.h"

namespace tessgrid {

namespace {
void Show(UIType type) {
  if (UIManager* ui = UIManager::Instance(); ui && !ui->IsUiOpened(type)) ui->Show(type);
}
void Close(UIType type) {
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(type)) ui->Close(type);
}
// Saving has to come first, as Clear would leave nothing to save.
void SaveAndClearItems() {
  BlockItemRewardManager::Instance().SaveGame();
  BlockItemRewardManager::Instance().Clear();
}
}  // namespace

void GameModuleIq::EnterMode(const std::any& argument) {
  const auto* args = std::any_cast<ModuleIqArgs>(&argument);
  // An argument of another type is no error here: the game starts with an unknown source.
  StartGameSource source = args ? args->Source : StartGameSource::Unknown;
  if (!IqGameManager::Instance()) IqGameManager::Create();
  IqGameHandler::EnterMode();
  BoardContext::Get().currentMode = EGameMode::Iq;
  BoardContext::Get().playingDc = false;
  ModeControllers::Stage(EGameMode::Iq, EChangeModeStage::ChangeMode);
  Close(UIType::HomePage);
  Show(UIType::IqBlockBoard);
  ModeControllers::Stage(EGameMode::Iq, EChangeModeStage::AfterChangeMode);
  BlockManager::Instance().StartGame(source);
}

void GameModuleIq::ExitMode() {
  SaveAndClearItems();
  Close(UIType::IqBlockBoard);
  ModeControllers::Stage(EGameMode::Iq, EChangeModeStage::BeforeChangeMode);
}

void GameModuleDc::EnterMode(const std::any& argument) {
  const auto* args = std::any_cast<ModuleDcArgs>(&argument);
  // The day comes from the argument, so there is no fallback; returning here leaves the current
  // mode and the board context untouched.
  if (!args) {
    log::Error("Enter DC Mode failed cause argument type is {}", argument.type().name());
    return;
  }
  if (!DcManager::Instance()) DcManager::Create();
  BoardContext::Get().currentMode = EGameMode::Dc;
  BoardContext::Get().playingDc = true;
  ModeControllers::Stage(EGameMode::Dc, EChangeModeStage::ChangeMode);
  Show(UIType::TraditionalBlockBoard);
  ModeControllers::Stage(EGameMode::Dc, EChangeModeStage::AfterChangeMode);
  // The day is set up before StartGame, once the mode and its board are in place.
  DCHandler::StartDc(DateExtension::ConvertToDateTime(args->DcDate), args->Source, false);
  BlockManager::Instance().StartGame(args->Source);
}

void GameModuleDc::ExitMode() {
  // Saved while playingDc and dcTargetScore still hold this game's values; both are reset below.
  DCHandler::SaveGame();
  SaveAndClearItems();
  BoardContext::Get().playingDc = false;
  BoardContext::Get().dcTargetScore = 0;
  Close(UIType::TraditionalBlockBoard);
  ModeControllers::Stage(EGameMode::Dc, EChangeModeStage::BeforeChangeMode);
}

}  // namespace tessgrid
