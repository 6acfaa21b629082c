// A text label: shaped, wrapped and aligned by the text engine inside the node's rectangle,
// optionally shrunk to fit, with an outline or a drop shadow. A label with a link takes taps
// and raises onLink with its address.
#pragma once
#include <string>
#include <string_view>

#include <sigc++/signal.h>

#include "engine/input/input.h"
#include "engine/layout/box_layout.h"
#include "engine/scene/graphic.h"
#include "engine/text/text_layout.h"

namespace tessgrid::widgets {

using scene::Color;

class Text final : public scene::ComponentOf<Text, scene::Graphic>,
                   public layout::LayoutSource,
                   public input::PointerHandler {
 public:
  enum class VAlign { Top, Middle, Bottom };

  Text() = default;
  Text(const Text& o)
      : ComponentOf(o),
        text_(o.text_),
        style_(o.style_),
        valign_(o.valign_),
        outlineColor_(o.outlineColor_),
        shadowColor_(o.shadowColor_),
        shadowOffset_(o.shadowOffset_),
        link_(o.link_) {}

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view utf8);
  const text::Style& GetStyle() const { return style_; }
  void SetStyle(const text::Style& style);
  void SetSize(float size);
  void SetAlign(text::Align align);
  VAlign GetVAlign() const { return valign_; }
  void SetVAlign(VAlign v);
  void SetOutline(float width, Color color);
  // A copy of the glyphs drawn behind, offset in layout units (y up); alpha 0 for none.
  void SetShadow(glm::vec2 offset, Color color);
  const std::string& Link() const { return link_; }
  void SetLink(std::string url);

  // The laid out text for the node's current size.
  const text::Layout& Shaped();
  // The box around the glyphs as drawn (outline included, shadow not, after the node's mesh
  // modifiers), in the node's own space; zero-sized when nothing is drawn.
  scene::Rect GlyphBounds();

  sigc::signal<void(const std::string&)> onLink;

  void Draw(scene::DrawContext& ctx) override;
  void Configure(const scene::Markup& m) override;
  bool MeasureAxis(int axis, layout::LayoutSizes& out) const override;
  unsigned PointerKinds() const override { return link_.empty() ? 0u : static_cast<unsigned>(input::POINTER_CLICK); }
  void OnPointerClick(input::PointerEvent&) override;

 protected:
  void BuildMesh(scene::Mesh& mesh) override;

 private:
  void Changed();

  std::string text_;
  text::Style style_;
  VAlign valign_ = VAlign::Middle;
  Color outlineColor_{0, 0, 0, 1};
  Color shadowColor_{0, 0, 0, 0};
  glm::vec2 shadowOffset_{0, -4};
  std::string link_;
  text::Layout layout_;
  // What layout groups asked last: shaping is dear, and groups ask on every pass.
  mutable float measuredWidth_ = -1, measuredHeight_ = -1, measuredAt_ = -1;
  glm::vec2 shapedFor_{-1, -1};
  bool shapeDirty_ = true;
};

}  // namespace tessgrid::widgets
