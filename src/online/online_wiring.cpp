#include "online/online_wiring.h"

#include "core/app/game_manager.h"
#include "online/auth2_manager.h"
#include "online/login_dialogs.h"
#include "online/service_manager.h"
#include "services/sdk_manager.h"
#include "services/services_hooks.h"
#include "services/wexu_manager.h"

namespace tessgrid::OnlineWiring {

void CreateSignIn() {
  Auth2Manager::cloudUsable = [] { return SDKManager::Instance().FirebaseSDKCanUse(); };
  Auth2Manager::currentWexu = [] { return WexuManager::GetWexu(); };
  ServicesHooks& hooks = ServicesHooks::Get();
  hooks.onCloudReady = [] {
    if (Auth2Manager* auth = Auth2Manager::Instance()) auth->OnFireBaseInit();
  };
  hooks.onWexuCreated = [](const std::string& wexu) {
    if (Auth2Manager* auth = Auth2Manager::Instance()) auth->OnWEXUCreated(wexu);
  };
  Auth2Manager::Create();
}

void CreateManagers() {
  ServiceManager::Create();
}

void ConnectGameManager(GameManager& gm) {
  gm.hooks.reportScore = [](std::int64_t score) {
    if (ServiceManager* services = ServiceManager::Instance()) services->ReportScore(score);
  };
}

void RegisterScreens(scene::ComponentRegistry& registry) {
  RegisterLoginScreens(registry);
}

}  // namespace tessgrid::OnlineWiring
