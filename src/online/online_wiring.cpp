/*
 * Joins sign-in, the games service and the friends to the rest of the game by filling in hooks
 * that other modules call. The lambdas look their manager up when they fire, so little is captured
 * here. The home page gets its friends' button through fillFriendSlot, which brings the friends'
 * state up to date and then draws the slot; from then on the button redraws itself on friend and
 * hour events.
 */
#include "online/online_wiring.h"

#include "analytics/analytics_senders.h"
#include "core/app/game_manager.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "data/resources/resource_manager.h"
#include "engine/widgets/text.h"
#include "online/auth2_manager.h"
#include "online/friend_screens.h"
#include "online/friend_system.h"
#include "online/login_dialogs.h"
#include "online/service_manager.h"
#include "screens/home/home_page_hooks.h"
#include "services/sdk_manager.h"
#include "services/services_hooks.h"
#include "services/wexu_manager.h"

namespace tessgrid::OnlineWiring {

void CreateSignIn() {
  Auth2Manager::cloudUsable = [] { return SDKManager::Instance().FirebaseSDKCanUse(); };
  Auth2Manager::currentWexu = [] { return WexuManager::GetWexu(); };
  ServicesHooks& hooks = ServicesHooks::Get();
  // An event that arrives while there is no sign-in manager is dropped here, not queued.
  hooks.onCloudReady = [] {
    if (Auth2Manager* auth = Auth2Manager::Instance()) auth->OnFireBaseInit();
  };
  hooks.onWexuCreated = [](const std::string& wexu) {
    if (Auth2Manager* auth = Auth2Manager::Instance()) auth->OnWEXUCreated(wexu);
  };
  // Made after the two queries and the hooks are set, so they are in place from the manager's
  // first moment.
  Auth2Manager::Create();
}

void CreateManagers() {
  ServiceManager::Create();
  FriendSystemHandler::Create();
}

void ConnectGameManager(GameManager& gm) {
  gm.hooks.reportScore = [](std::int64_t score) {
    if (ServiceManager* services = ServiceManager::Instance()) services->ReportScore(score);
  };
  gm.RegisterSave(SaveStep::Friends, [] { FriendSystemHandler::Instance().SaveStorage(); });
}

namespace {

// Shows the friends' button while friends are open and the guide has been seen, with the gifts
// waiting on its badge.
void RefreshFriendButton(scene::Node* slot) {
  FriendSystemHandler& friends = FriendSystemHandler::Instance();
  // The slot's first child is taken to be the button, so nothing else may be put there before it.
  scene::Node* view = slot->ChildCount() > 0 ? slot->Child(0) : nullptr;
  const bool open = friends.IsFriendSystemUnlocked() && friends.IsGuideShown();
  // A closed button is hidden, not destroyed, so its click handler and event registrations are not
  // made again when it reopens.
  if (!open) {
    if (view) view->SetActive(false);
    return;
  }
  if (!view) {
    ResourceManager* rm = ResourceManager::Instance();
    view = rm ? rm->LoadViewAndCreate("Prefab/FriendSystem/FriendButton", slot) : nullptr;
    if (!view) return;
    if (scene::Node* b = view->Find("Button"))
      if (auto* button = b->Get<UIButton>())
        button->OnClickAsObservable().connect([] {
          AnalyticsBtnClick::ClickBtn("friend_btn", "home_scr");
          FriendSystemGuideLogic::OpenWithProfile(UIType::FriendListPopup);
        });
    // The handlers hold a Ref instead of the raw slot pointer, so an event after the slot is gone
    // does nothing.
    scene::Ref<scene::Node> kept(slot);
    auto refresh = [kept](const std::any&) {
      if (scene::Node* s = kept.Get()) RefreshFriendButton(s);
    };
    // Registered only when the button is created. Moving this below the block would add another
    // set of handlers at each refresh.
    for (std::string_view event :
         {GameEventDef::OnGiftReceived, GameEventDef::HourChanged, GameEventDef::OnFriendGuideShown})
      EventBus::Register(view, event, refresh);
  }
  view->SetActive(true);
  const int gifts = friends.HasPlayerData() ? friends.CountGiftCanReceive() : 0;
  if (scene::Node* badge = view->Find("Badge")) {
    badge->SetActive(gifts > 0);
    if (scene::Node* count = badge->Find("Count"))
      if (auto* text = count->Get<widgets::Text>()) text->SetText(std::to_string(gifts));
  }
}

}  // namespace

void RegisterScreens(scene::ComponentRegistry& registry) {
  HomePageHooks::fillFriendSlot = [](scene::Node* slot) {
    FriendSystemHandler::Instance().CheckFriendSystemState();
    RefreshFriendButton(slot);
  };
  // Returns true when the guide is due, that is, friends are unlocked and the guide not yet seen.
  // The state check comes first because the unlock test depends on it being current.
  HomePageHooks::friendGuide = [] {
    FriendSystemHandler& friends = FriendSystemHandler::Instance();
    friends.CheckFriendSystemState();
    if (!friends.IsFriendSystemUnlocked() || friends.IsGuideShown()) return false;
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::FriendSystemGuide);
    return true;
  };
  RegisterLoginScreens(registry);
  RegisterFriendScreens(registry);
}

}  // namespace tessgrid::OnlineWiring
