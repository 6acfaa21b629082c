#include "progression/progression_screens.h"

#include "engine/scene/component_registry.h"
#include "progression/rewards/base_anim_manager.h"
#include "progression/rewards/extra_reward_popup.h"
#include "progression/shop/rotate_item_shop.h"
#include "progression/wheel/daily_reward_popup.h"
#include "progression/wheel/prize_wheel.h"

namespace tessgrid {

void RegisterProgressionScreens(scene::ComponentRegistry& registry) {
  registry.Register<RotateItemShopLogic>("RotateItemShopLogic");
  registry.Register<DailyRewardPopupLogic>("DailyRewardPopupLogic");
  registry.Register<PrizeWheel>("PrizeWheel");
  registry.Register<PrizeInfo>("PrizeInfo");
  registry.Register<ExtraRewardPopupLogic>("ExtraRewardPopupLogic");
  registry.Register<RewardRulesLogic>("RewardRulesLogic");
  registry.Register<ReachTopScoreLogic>("ReachTopScoreLogic");
  RegisterRewardAnimations(registry);
}

}  // namespace tessgrid
