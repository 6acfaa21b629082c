#include "core/ui/ui_components.h"

#include "core/ui/ui_canvas.h"
#include "core/widgets/canvas_sorting_raiser.h"
#include "core/widgets/center_on_child.h"
#include "core/widgets/ex_limit_table_view.h"
#include "core/widgets/show_hide_helper.h"
#include "core/widgets/small_widgets.h"
#include "core/widgets/ui_button.h"
#include "engine/scene/component_registry.h"

namespace tessgrid {

void RegisterCoreUIComponents(scene::ComponentRegistry& registry) {
  registry.Register<UICanvas>("UICanvas");
  registry.Register<UIRaycaster>("UIRaycaster");
  registry.Register<UIButton>("UIButton");
  registry.Register<UISwitch>("UISwitch");
  registry.Register<UIHyperLink>("UIHyperLink");
  registry.Register<UIVersionInfo>("UIVersionInfo");
  registry.Register<ShowHideHelper>("ShowHideHelper");
  registry.Register<CanvasSortingRaiser>("CanvasSortingRaiser");
  registry.Register<BoxItemAnimEventBridge>("BoxItemAnimEventBridge");
  registry.Register<CenterOnChild>("CenterOnChild");
  registry.Register<PageViewController>("PageViewController");
  registry.Register<ScrollViewAutomation>("ScrollViewAutomation");
  registry.Register<ContentSizeListener>("ContentSizeListener");
}

}  // namespace tessgrid
