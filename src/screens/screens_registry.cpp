/*
 * Makes the home, settings and dialog components known by name, and starts the managers these
 * screens keep. CreateManagers sets up the rating schedule and the mode display record, then hands
 * the classic game's card to ModeCards. The card's two callbacks run later, so they look up the
 * board and the start hook afresh on every call. SaveModeDisplay writes the display record back.
 */
#include "screens/screens_registry.h"

#include "board/rules/block_manager.h"
#include "engine/i18n/localization.h"
#include "engine/scene/component_registry.h"
#include "screens/home/base_mode_btn.h"
#include "screens/home/home_page_logic.h"
#include "screens/home/mode_cards.h"
#include "screens/home/mode_display_manager.h"
#include "screens/home/mode_outline.h"
#include "screens/home/multi_column_homepage.h"
#include "screens/home/single_column_home_page.h"
#include "screens/screens_hooks.h"
#include "screens/settings/feedback_logic.h"
#include "screens/settings/rank_click_handler.h"
#include "screens/settings/rate_handler.h"
#include "screens/settings/setting_logic.h"

namespace tessgrid {

// Each string must match the name a layout writes for the component, as in the sample in
// rank_click_handler.h, so renaming one here means changing the layouts too.
void RegisterHomeScreens(scene::ComponentRegistry& registry) {
  registry.Register<BaseModeBtn>("BaseModeBtn");
  registry.Register<HomePageLogicNew>("HomePageLogicNew");
  registry.Register<HomePageLogic>("HomePageLogic");
  registry.Register<MultiColumnHomepageLogic>("MultiColumnHomepageLogic");
  registry.Register<MainColumn>("MainColumn");
  registry.Register<ModeColumn>("ModeColumn");
  registry.Register<CollectionColumn>("CollectionColumn");
  registry.Register<ColumnBtn>("ColumnBtn");
  registry.Register<ModeOutline>("ModeOutline");
  registry.Register<SettingLogic>("SettingLogic");
  registry.Register<RankClickHandler>("RankClickHandler");
  registry.Register<RateLogic>("RateLogic");
  registry.Register<RateStars>("RateStars");
  registry.Register<RateStar>("RateStar");
  registry.Register<FeedbackLogic>("FeedbackLogic");
}

namespace HomeScreens {

void CreateManagers() {
  RateHandler::Create();
  ModeDisplayManager::Create();
  // The classic game heads the more-modes page; it is never featured nor the last mode.
  ModeCard classic(EGameMode::Tradition, "start_game_btn", "ui_mode_classic", "mode/classic", "ui/card_teal");
  // The board may not be initialised when the card asks for its text; the best then reads 0.
  classic.progress = [] {
    BlockManager& board = BlockManager::Instance();
    return i18n::Localization::Get().Format("ui_mode_classic_best",
                                            {std::to_string(board.Initialised() ? board.BestScore() : 0)});
  };
  classic.open = [](ModeBtnPosEnum) {
    // An unset hook makes the tap do nothing; the card's position is ignored.
    if (ScreensHooks::startTraditional) ScreensHooks::startTraditional(StartGameSource::HomeScr);
  };
  ModeCards::Register(std::move(classic));
}

void SaveModeDisplay() {
  ModeDisplayHandler::Instance().SaveStorage();
}

}  // namespace HomeScreens
}  // namespace tessgrid
