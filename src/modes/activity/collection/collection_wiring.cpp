/*
 * Connects the Collection activity to the rest of the program by filling in registries and hooks
 * at start-up. The player type is registered on its own, while the mode's rules, rewards, module
 * and page hooks need a game manager. Most hooks look the player up when they are called instead
 * of capturing it, so they follow whichever activity is running and cope with there being none.
 * The same running test decides whether the home page's entrance is made and whether it is
 * visible.
 */
#include "modes/activity/collection/collection_wiring.h"

#include <memory>

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "board/screens/block_board_base.h"
#include "board/view/draggable.h"
#include "core/app/game_manager.h"
#include "core/lifecycle/player_life_cycle.h"
#include "core/ui/ui_manager.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/node.h"
#include "modes/activity/activity_helper.h"
#include "modes/activity/collection/collection_activity_player.h"
#include "modes/activity/collection/collection_analytics.h"
#include "modes/activity/collection/collection_block_module.h"
#include "modes/activity/collection/collection_reward_handler.h"
#include "modes/activity/collection/collection_screens.h"
#include "modes/activity/collection/game_module_collection.h"
#include "screens/home/home_page_hooks.h"

namespace tessgrid::CollectionWiring {

namespace {

CollectionActivityPlayer* Player() {
  return CollectionActivityManager::Player();
}

// True between the activity's begin and its end, and only once it is unlocked; a null player
// counts as not running.
bool Running(const CollectionActivityPlayer* p) {
  return p && CollectionActivityManager::Instance().IsActivityUnlocked() && p->IsActivityBegin() && !p->IsActivityEnd();
}

// The entrance on the home page, made once per page from the pack and kept under its parent.
void ShowEntrance(scene::Node* parent, bool show) {
  if (!parent) return;
  CollectionActivityPlayer* p = Player();
  // The child's name is what keeps the entrance to one per parent: a node that isn't found under
  // this name is created again on the next call.
  scene::Node* entrance = parent->Find("CollectionActivityEntrance");
  if (show && Running(p) && !entrance)
    entrance = ActivityHelper::LoadViewAndCreate(p->GetEntranceLayoutPath(), p->Switch.Variant(), parent);
  // Running is tested again here because an entrance made earlier has to be hidden once the
  // activity ends, even when the page asks to show it. Creation may also have yielded nothing.
  if (entrance) entrance->SetActive(show && Running(p));
}

}  // namespace

void RegisterComponents(scene::ComponentRegistry& registry) {
  RegisterCollectionScreens(registry);
}

void RegisterPlayerType() {
  ActivityManager::RegisterPlayerType(EActivityType::Collection,
                                      [] { return std::make_unique<CollectionActivityPlayer>(); });
  // The link can arrive before the game manager exists; the flag waits for the first mode.
  GameDeepLinkReceiver::onCollectionLink = [] { CollectionActivityManager::Instance().OnDeepLink(); };
}

bool ShowCollectionActivityPush(const char* source) {
  CollectionActivityPlayer* p = Player();
  UIManager* ui = UIManager::Instance();
  // The push is for an activity that is unlocked but not yet begun; after it begins this returns
  // false.
  if (!p || !ui || !CollectionActivityManager::Instance().IsActivityUnlocked() || p->IsActivityBegin()) return false;
  // Already open counts as success, without showing it or reporting it a second time.
  if (ui->IsUiOpened(UIType::CollectionActivityPush)) return true;
  ui->Show(UIType::CollectionActivityPush, p);
  CollectionAnalytics::Dialog("activity_unlock_dlg", source, "auto");
  // The starting items are reported once per player: the flag is set right after sending, so a
  // later push skips this.
  if (!p->HasSentPropGetEventForInitItems()) {
    CollectionAnalytics::SendPropGet("0", CollectionActivityDefine::InitialItemCount,
                                     CollectionActivityDefine::InitialItemCount);
    p->SetHasSentPropGetEventForInitItems();
  }
  return true;
}

void ConnectGameManager(GameManager& gm) {
  BlockManager::Instance().RegisterMode(EGameMode::Collection, std::make_unique<CollectionBlockModule>());
  BlockItemRewardManager::Instance().Register(EGameMode::Collection, std::make_unique<CollectionRewardHandler>());
  gm.RegisterModule(EGameMode::Collection, std::make_unique<GameModuleCollection>());
  // Hands out the address of the player's own round record, so changes made through it reach the
  // player. Null when there is no player.
  gm.hooks.modeRounds[EGameMode::Collection] = []() -> RoundInfo* {
    CollectionActivityPlayer* p = Player();
    return p ? &p->GetRoundInfo() : nullptr;
  };
  gm.hooks.collectionDeepLinkEntry = [] {
    return CollectionActivityManager::Instance().CanEnterActivityThroughDeeplink();
  };
  gm.hooks.recordCollectionDeepLinkEntry = [] {
    CollectionActivityManager::Instance().RecordEnterActivityBoardThroughDeeplink();
  };
  // The any holds a CollectionActivityPlayer*, the exact type PlayerOf casts to. With no player it
  // holds a null pointer and is not empty, so has_value() doesn't tell the two apart.
  gm.hooks.collectionPlayer = []() -> std::any { return Player(); };
  HomePageHooks::openedThroughCollectionLink = [] {
    return CollectionActivityManager::Instance().CanEnterActivityThroughDeeplink();
  };
  HomePageHooks::collectionPush = [] { return ShowCollectionActivityPush("home_scr"); };
  BlockBoardBase::showCollectionActivityPush = [](const char* source) { return ShowCollectionActivityPush(source); };
  HomePageHooks::collectionEntrance = ShowEntrance;
  Draggable::elementLooks = [](int kind) -> std::pair<const char*, const char*> {
    CollectionActivityPlayer* p = Player();
    // A null pair means no special look, which is the answer in every other mode even while an
    // activity runs.
    if (!p || BoardContext::Get().currentMode != EGameMode::Collection) return {nullptr, nullptr};
    const std::string& look = p->GetElementSprite().CanPut(kind);
    const std::string& blocked = p->GetElementSprite().CantPut(kind);
    // The pointers borrow the strings' buffers, so this relies on CanPut and CantPut handing out
    // strings that outlive the call. An empty name becomes null.
    return {look.empty() ? nullptr : look.c_str(), blocked.empty() ? nullptr : blocked.c_str()};
  };
}

}  // namespace tessgrid::CollectionWiring
