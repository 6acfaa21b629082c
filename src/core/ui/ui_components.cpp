/*
 * Fills the given registry with pairs of a name and a component class, and creates no component
 * itself. UIManager::CreateUIComponent later asks the component registry for a screen's logic by
 * the Type text of its row, so that text must match a registered name letter for letter. Renaming
 * a string here still compiles, but rows and layouts that use the old name no longer find their
 * class.
 */
#include "core/ui/ui_components.h"

#include "core/ui/legacy_overlays.h"
#include "core/ui/toast_logic.h"
#include "core/ui/ui_canvas.h"
#include "core/widgets/canvas_sorting_raiser.h"
#include "core/widgets/center_on_child.h"
#include "core/widgets/click_helper.h"
#include "core/widgets/curved_text.h"
#include "core/widgets/ex_limit_table_view.h"
#include "core/widgets/image_mirror.h"
#include "core/widgets/rtl_adapter.h"
#include "core/widgets/show_hide_helper.h"
#include "core/widgets/slogan_info.h"
#include "core/widgets/small_widgets.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "core/widgets/visual_helpers.h"
#include "engine/scene/component_registry.h"

namespace tessgrid {

void RegisterCoreUIComponents(scene::ComponentRegistry& registry) {
  registry.Register<UICanvas>("UICanvas");
  registry.Register<UIRaycaster>("UIRaycaster");
  // ToastLogic derives from BaseUI, which the cast in UIManager::CreateUIComponent requires.
  // ToastWidget does not, so a screen row naming it would be refused there.
  registry.Register<ToastLogic>("ToastLogic");
  registry.Register<ToastWidget>("ToastWidget");
  registry.Register<MaskUI>("MaskUI");
  registry.Register<Mask2SenUI>("Mask2SenUI");
  registry.Register<LowScoreUI>("LowScoreUI");
  registry.Register<ConfirmUI>("ConfirmUI");
  // This name and "Button" below lead to the same class, so a change to UIButton reaches layouts
  // that use either.
  registry.Register<UIButton>("UIButton");
  // Every button of the game's layouts is a screen button: the cool-down, sound and long press.
  registry.Register<UIButton>("Button");
  registry.Register<UISwitch>("UISwitch");
  registry.Register<UITerm>("UITerm");
  registry.Register<UIHyperLink>("UIHyperLink");
  registry.Register<UIVersionInfo>("UIVersionInfo");
  registry.Register<ShowHideHelper>("ShowHideHelper");
  registry.Register<ClickHelper>("ClickHelper");
  registry.Register<SloganInfo>("SloganInfo");
  registry.Register<CanvasSortingRaiser>("CanvasSortingRaiser");
  registry.Register<BoxItemAnimEventBridge>("BoxItemAnimEventBridge");
  registry.Register<CenterOnChild>("CenterOnChild");
  registry.Register<PageViewController>("PageViewController");
  registry.Register<ScrollViewAutomation>("ScrollViewAutomation");
  registry.Register<ContentSizeListener>("ContentSizeListener");
  registry.Register<ImageMirror>("ImageMirror");
  registry.Register<CurvedText>("CurvedText");
  registry.Register<RtlAdapter>("RtlAdapter");
  registry.Register<HorizonRTLAdapter>("HorizonRTLAdapter");
  registry.Register<RtlTag>("RtlTag");
  registry.Register<UIRaycast>("UIRaycast");
  registry.Register<HotArea>("HotArea");
  registry.Register<MaskEffectImage>("MaskEffectImage");
  registry.Register<JigsawListFollowBg>("JigsawListFollowBg");
  registry.Register<ParticleProgressEffect>("ParticleProgressEffect");
}

}  // namespace tessgrid
