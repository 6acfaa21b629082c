/*
 * Ties the names used in layout files to the classes that carry them out, then lets the animation
 * code add its own to the same registry.
 */
#include "engine/anim/components.h"
#include "engine/layout/box_layout.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/graphic.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_input.h"

namespace tessgrid::scene {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<RectClip>("RectClip");
  registry.Register<Mask>("Mask");
  registry.Register<widgets::Image>("Image");
  registry.Register<widgets::QuadImage>("QuadImage");
  registry.Register<widgets::Text>("Text");
  registry.Register<widgets::Button>("Button");
  registry.Register<widgets::Toggle>("Toggle");
  registry.Register<widgets::Slider>("Slider");
  registry.Register<widgets::ScrollView>("ScrollView");
  registry.Register<widgets::TextInput>("TextInput");
  registry.Register<layout::BoxLayout>("Row");
  // A column is the same class as a row with `vertical` set, so it needs a factory of its own.
  // Both share the BoxLayout type, and only the type name and this flag tell them apart.
  registry.Register("Column", [] {
    auto c = std::make_unique<layout::BoxLayout>();
    c->vertical = true;
    return c;
  });
  registry.Register<layout::GridLayout>("Grid");
  registry.Register<layout::LayoutElement>("LayoutElement");
  registry.Register<layout::SizeFitter>("SizeFitter");
  anim::RegisterComponents(registry);
}

}  // namespace tessgrid::scene
