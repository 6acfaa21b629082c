/*
 * Enters and leaves the Jigsaw mode: entering sets the current mode before the level starts, and
 * leaving closes the board screen if it is open.
 */
#include "modes/jigsaw/game_module_jigsaw.h"

#include "board/rules/board_context.h"
#include "core/ui/ui_manager.h"
#include "modes/jigsaw/jigsaw_manager.h"

namespace tessgrid {

void GameModuleJigsaw::EnterMode(const std::any& argument) {
  JigsawManager* m = JigsawManager::Instance();
  if (!m) return;
  BoardContext::Get().currentMode = EGameMode::Jigsaw;
  // The pointer form of any_cast yields null for an empty argument or any type but int, instead of
  // throwing.
  const int* id = std::any_cast<int>(&argument);
  m->StartGame(id ? *id : m->GetFirstUnlockedJigsaw());
}

void GameModuleJigsaw::ExitMode() {
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(UIType::JigsawBlockBoard))
    ui->Close(UIType::JigsawBlockBoard);
}

}  // namespace tessgrid
