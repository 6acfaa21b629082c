/*
 * Makes the activity manager and hooks its save and per-frame update into the game manager; both
 * hooks look the manager up when called and do nothing without one.
 */
#include "modes/activity/activity_wiring.h"

#include "core/app/game_manager.h"
#include "modes/activity/activity_manager.h"

namespace tessgrid::ActivityWiring {

void CreateManager() {
  ActivityManager::Create().InitAfterAbTest();
}

void ConnectGameManager(GameManager& gm) {
  gm.RegisterSave(SaveStep::Activities, [] {
    if (ActivityManager* m = ActivityManager::Instance()) m->SaveStorage();
  });
  gm.hooks.activitiesFrame = [] {
    if (ActivityManager* m = ActivityManager::Instance()) m->Update();
  };
}

}  // namespace tessgrid::ActivityWiring
