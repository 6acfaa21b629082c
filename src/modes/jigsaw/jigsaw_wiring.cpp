#include "modes/jigsaw/jigsaw_wiring.h"

#include <memory>

#include "core/app/game_init.h"
#include "core/app/game_manager.h"
#include "core/ui/ui_data_storage.h"
#include "engine/scene/component_registry.h"
#include "modes/jigsaw/game_module_jigsaw.h"
#include "modes/jigsaw/jigsaw_block_board.h"
#include "modes/jigsaw/jigsaw_board_view.h"
#include "modes/jigsaw/jigsaw_dialogs.h"
#include "modes/jigsaw/jigsaw_list.h"
#include "modes/jigsaw/jigsaw_manager.h"

namespace tessgrid::JigsawWiring {

void RegisterComponents(scene::ComponentRegistry& registry) {
  registry.Register<JigsawBlock>("JigsawBlock");
  registry.Register<JigsawBoardImage>("JigsawBoardImage");
  registry.Register<JigsawBlockBoardLogic>("JigsawBlockBoardLogic");
  registry.Register<JigsawListLogic>("JigsawListLogic");
  registry.Register<JigsawListItem>("JigsawListItem");
  RegisterJigsawDialogs(registry);
}

void CreateManager() {
  JigsawManager::Create();
  GameInit::checkJigsawResources = [] {
    if (JigsawManager* m = JigsawManager::Instance()) m->CheckJigsawResToUnlockedLevel();
  };
  PushModeQueries::JigsawPlayableCount = [] {
    JigsawManager* m = JigsawManager::Instance();
    return m ? m->GetPlayableCount() : 0;
  };
}

void ConnectGameManager(GameManager& gm) {
  gm.RegisterModule(EGameMode::Jigsaw, std::make_unique<GameModuleJigsaw>());
  gm.RegisterSave(SaveStep::Jigsaw, [] {
    if (JigsawManager* m = JigsawManager::Instance()) m->SaveData();
  });
  auto previous = gm.hooks.onApplicationPause;
  gm.hooks.onApplicationPause = [previous](bool paused) {
    if (previous) previous(paused);
    if (JigsawManager* m = JigsawManager::Instance()) m->OnApplicationPause(paused);
  };
  gm.hooks.canStartJigsaw = [](int id) {
    JigsawManager* m = JigsawManager::Instance();
    return m && m->CanStartLevel(id);
  };
}

}  // namespace tessgrid::JigsawWiring
