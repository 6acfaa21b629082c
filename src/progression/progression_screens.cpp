/*
 * Ties the reward features to the rest of the program at two points. One function enters their
 * component classes in the scene registry under fixed names, and the other fills the home page's
 * hooks with lambdas. The lambdas that need the UI or resource manager look it up when they run,
 * so they hold no pointer to either.
 */
#include "progression/progression_screens.h"

#include "core/ui/ui_manager.h"
#include "data/resources/resource_manager.h"
#include "engine/scene/component_registry.h"
#include "progression/achievements/achievement_screens.h"
#include "progression/achievements/achievement_widgets.h"
#include "progression/medals/medal_description.h"
#include "progression/no_rotate/no_rotate_reward.h"
#include "progression/rewards/base_anim_manager.h"
#include "progression/rewards/extra_reward_popup.h"
#include "progression/shop/rotate_item_shop.h"
#include "progression/tasks/task_screens.h"
#include "progression/wheel/daily_reward_popup.h"
#include "progression/wheel/prize_wheel.h"
#include "screens/home/home_page_hooks.h"

namespace tessgrid {

// Reward animations, achievement screens and task screens add their own entries through the three
// helper calls; the other classes are listed here one by one.
void RegisterProgressionScreens(scene::ComponentRegistry& registry) {
  registry.Register<RotateItemShopLogic>("RotateItemShopLogic");
  registry.Register<DailyRewardPopupLogic>("DailyRewardPopupLogic");
  registry.Register<PrizeWheel>("PrizeWheel");
  registry.Register<PrizeInfo>("PrizeInfo");
  registry.Register<DailyWheelButton>("DailyWheelButton");
  registry.Register<ExtraRewardPopupLogic>("ExtraRewardPopupLogic");
  registry.Register<RewardRulesLogic>("RewardRulesLogic");
  registry.Register<ReachTopScoreLogic>("ReachTopScoreLogic");
  RegisterRewardAnimations(registry);
  RegisterAchievementScreens(registry);
  registry.Register<MedalDescriptionLogic>("MedalDescriptionLogic");
  registry.Register<NoRotateRewardPopupLogic>("NoRotateRewardPopupLogic");
  RegisterTaskScreens(registry);
}

void ConnectRewardsToHomePage() {
  ConnectAchievementWidgets();
  ConnectTaskWidget();
  // Without a UIManager the click does nothing.
  HomePageHooks::openRotateShop = [] {
    if (UIManager* ui = UIManager::Instance())
      ui->Show(UIType::RotateItemShop, {}, false, UISourceType::HomeScr, UIActiveType::UserClick);
  };
  // The result goes back to the home page's popup chain.
  HomePageHooks::dailyWheelPopup = [] { return ShowDailyRewardPopupIfDue(); };
  // The button is created under the slot passed in; without a ResourceManager the slot is left as
  // it was.
  HomePageHooks::fillWheelSlot = [](scene::Node* slot) {
    if (ResourceManager* rm = ResourceManager::Instance()) rm->LoadViewAndCreate("Prefab/UI/DailyWheelButton", slot);
  };
}

}  // namespace tessgrid
