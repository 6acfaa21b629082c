/*
 * Fills the component registry with the classes that board layouts can name, from the board and
 * score panels to effects, popups and animation event bridges. Each entry joins a C++ type to the
 * text used for it in markup, for example the BoardScoreUI element inside a screen's Top node. The
 * includes supply the full definition of each registered type, so adding a component takes both an
 * include and an entry here.
 */
#include "board/screens/board_screens.h"

#include "board/screens/anim_event_bridges.h"
#include "board/screens/block_board_rotate_ui.h"
#include "board/screens/board_rotate_marks.h"
#include "board/screens/board_score_ui.h"
#include "board/screens/cool_effect.h"
#include "board/screens/fast_mode.h"
#include "board/screens/holder_ui.h"
#include "board/screens/increment_text_ui.h"
#include "board/screens/inspire_bar_logic.h"
#include "board/screens/result_combo_element.h"
#include "board/screens/result_logic.h"
#include "board/screens/star_progress.h"
#include "board/screens/traditional_block_board.h"
#include "board/view/batch_raw_image.h"
#include "board/view/board_effect_views.h"
#include "board/view/board_image.h"
#include "board/view/board_panel.h"
#include "board/view/clear_effect_entity.h"
#include "board/view/clear_effect_image.h"
#include "board/view/draggable.h"
#include "board/view/game_end_gray_effect.h"
#include "board/view/guide_background_view.h"
#include "board/view/image_flowlight.h"
#include "board/view/medal_exp_progress.h"
#include "board/view/revival_ui.h"
#include "board/view/reward_widgets.h"
#include "engine/scene/component_registry.h"

namespace tessgrid {

// Has to run before a layout that uses these names is built. The names are plain strings that the
// compiler does not compare with the types or with the layouts, so renaming a class leaves its
// markup name as it was, and changing a string here means changing the layouts too. Keep each name
// unique within the list.
void RegisterBoardScreens(scene::ComponentRegistry& registry) {
  registry.Register<BoardImage>("BoardImage");
  registry.Register<BoardPanel>("BoardPanel");
  registry.Register<HolderUI>("HolderUI");
  registry.Register<BoardScoreUI>("BoardScoreUI");
  // Derived panels need entries of their own: the element name in the layout picks the class, and
  // the class picks its traits table. A screen that used the base name here would get the classic
  // panel's behaviour.
  registry.Register<BoardScoreIqUI>("BoardScoreIqUI");
  registry.Register<BoardScoreChallengeUI>("BoardScoreChallengeUI");
  registry.Register<IncrementTextUI>("IncrementTextUI");
  registry.Register<IqScoreIncrementTextUI>("IqScoreIncrementTextUI");
  registry.Register<BlockBoardRotateUi>("BlockBoardRotateUi");
  registry.Register<BoardRotateMarks>("BoardRotateMarks");
  registry.Register<InspireBarLogic>("InspireBarLogic");
  registry.Register<TraditionalBlockBoard>("TraditionalBlockBoard");
  // A separate component from the board above, so a layout has to name both to get both.
  registry.Register<TraditionalBlockBoardLogic>("TraditionalBlockBoardLogic");
  registry.Register<ResultLogic>("ResultLogic");
  registry.Register<FastModePopupLogic>("FastModePopupLogic");
  registry.Register<CoolEffect>("CoolEffect");
  registry.Register<StarItemUI>("StarItemUI");
  registry.Register<UIStarProgressBubble>("UIStarProgressBubble");
  registry.Register<ItemStarProgress>("ItemStarProgress");
  registry.Register<ResultUIComboElement>("ResultUIComboElement");
  registry.Register<ImageFlowlight>("ImageFlowlight");
  registry.Register<ClearEffectImage>("ClearEffectImage");
  registry.Register<ClearEffectEntity>("ClearEffectEntity");
  registry.Register<GameEndGrayEffect>("GameEndGrayEffect");
  registry.Register<IceView>("IceView");
  registry.Register<WoodView>("WoodView");
  registry.Register<BlockItemView>("BlockItemView");
  registry.Register<BlockHintEntity>("BlockHintEntity");
  registry.Register<BlockItemEntity>("BlockItemEntity");
  registry.Register<WoodEffectEntity>("WoodEffectEntity");
  registry.Register<BoardClearEffect>("BoardClearEffect");
  registry.Register<Gray>("Gray");
  registry.Register<MedalExpProgress>("MedalExpProgress");
  registry.Register<GuideBackgroundView>("GuideBackgroundView");
  registry.Register<Draggable>("Draggable");
  registry.Register<BatchRawImage>("BatchRawImage");
  registry.Register<BatchAttach>("BatchAttach");
  // The names of the bridges leave out the AnimEvent namespace, so they share one flat set of
  // names with the other components and must not clash with them.
  registry.Register<AnimEvent::BoardScoreUIAnimEventBridge>("BoardScoreUIAnimEventBridge");
  registry.Register<AnimEvent::CalendarUIAnimEventBridge>("CalendarUIAnimEventBridge");
  registry.Register<AnimEvent::FlyCoinAnimEventBridge>("FlyCoinAnimEventBridge");
  registry.Register<AnimEvent::HolderUIAnimEventBridge>("HolderUIAnimEventBridge");
  registry.Register<AnimEvent::TrophyAnimEventBridge>("TrophyAnimEventBridge");
  registry.Register<BreakRecordEvent>("BreakRecordEvent");
  registry.Register<EffectLevelComplete>("EffectLevelComplete");
  registry.Register<GiftItemUI>("GiftItemUI");
  registry.Register<FirstGiftUI>("FirstGiftUI");
  registry.Register<NewTrophyUI>("NewTrophyUI");
  registry.Register<TrophyUpdateEffect>("TrophyUpdateEffect");
  registry.Register<RevivalUI>("RevivalUI");
}

}  // namespace tessgrid
