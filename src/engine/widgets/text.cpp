/*
 * Shapes a string into glyphs through the text service and draws them as quads, with optional
 * shadow and outline passes. The shaped layout and the measured sizes are cached separately, and
 * Changed invalidates both. Settings that affect only placement or shadow just mark the mesh
 * dirty. BuildMesh gets its glyphs from Shaped, which shapes again after a change, a resize or a
 * restart of the glyph atlas.
 */
#include "engine/widgets/text.h"

#include <glm/common.hpp>

#include "engine/scene/markup.h"
#include "engine/scene/scene.h"

namespace tessgrid::widgets {

void Text::Changed() {
  shapeDirty_ = true;
  // -1 means not measured yet.
  measuredWidth_ = measuredHeight_ = measuredAt_ = -1;
  SetMeshDirty();
}

void Text::SetText(std::string_view utf8) {
  if (utf8 == text_) return;
  text_ = std::string(utf8);
  Changed();
}

void Text::SetStyle(const text::Style& style) {
  style_ = style;
  Changed();
}

void Text::SetSize(float size) {
  style_.size = size;
  Changed();
}

void Text::SetAlign(text::Align align) {
  style_.align = align;
  Changed();
}

void Text::SetVAlign(VAlign v) {
  valign_ = v;
  // Applied in BuildMesh from the finished layout's height, so no new shaping is needed.
  SetMeshDirty();
}

void Text::SetOutline(float width, Color color) {
  style_.outline = width;
  outlineColor_ = color;
  // The outline width is part of the style handed to Shape, so the glyphs must be made again.
  Changed();
}

void Text::SetShadow(glm::vec2 offset, Color color) {
  shadowOffset_ = offset;
  shadowColor_ = color;
  // The shadow reuses the same glyphs at an offset, so only the mesh changes.
  SetMeshDirty();
}

void Text::SetLink(std::string url) {
  link_ = std::move(url);
}

const text::Layout& Text::Shaped() {
  glm::vec2 size = GetNode() ? GetNode()->Size() : glm::vec2(0);
  auto* engine = scene::GetServices().text;
  // A glyph atlas that started afresh invalidates the old glyph coordinates.
  if (shapeDirty_ || size != shapedFor_ || (engine && layout_.generation != engine->Generation())) {
    shapeDirty_ = false;
    shapedFor_ = size;
    // The height is passed only when the text should shrink to fit, otherwise 0. Without a service
    // or text the layout is empty.
    layout_ = engine && !text_.empty() ? engine->Shape(text_, style_, size.x, style_.shrinkToFit ? size.y : 0)
                                       : text::Layout{};
    // Stamps the empty layout too, which never went through Shape; its generation could otherwise
    // keep differing and make Draw mark the mesh dirty each time.
    if (engine) layout_.generation = engine->Generation();
  }
  return layout_;
}

void Text::Draw(scene::DrawContext& ctx) {
  auto* engine = scene::GetServices().text;
  // Text that has not changed still needs new texture coordinates after an atlas restart. Marking
  // comes before the base class draws.
  if (engine && layout_.generation != engine->Generation()) SetMeshDirty();
  Graphic::Draw(ctx);
}

scene::Rect Text::GlyphBounds() {
  // The mesh as drawn, after any modifier has bent or moved it (a title set on a ring). A drop
  // shadow's quads come first, one for each glyph drawn; they are not the text's extent.
  const scene::Mesh& mesh = GetMesh();
  std::size_t first = 0;
  if (shadowColor_.a > 0)
    for (const text::Glyph& g : layout_.glyphs) first += g.shadow ? 0 : 4;
  // Four vertices per shadow quad are skipped: five letters with five outline glyphs make 40. Text
  // without further quads yields an empty rectangle.
  if (mesh.vertices.size() <= first) return {0, 0, 0, 0};
  glm::vec2 lo = mesh.vertices[first].pos, hi = lo;
  for (std::size_t i = first; i < mesh.vertices.size(); ++i) {
    lo = glm::min(lo, mesh.vertices[i].pos);
    hi = glm::max(hi, mesh.vertices[i].pos);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Text::BuildMesh(scene::Mesh& mesh) {
  const text::Layout& l = Shaped();
  mesh.texture = l.texture;
  if (l.glyphs.empty()) return;
  scene::Rect r = GetNode()->LocalRect();
  // Glyph y runs down from the top of the text while node y runs up, so glyphs are placed by
  // subtracting from this line.
  float top = r.y + r.h;
  // Text 40 high in a node of 100 starts 30 lower when centred and 60 lower at the bottom.
  if (valign_ == VAlign::Middle) top -= (r.h - l.height) * 0.5f;
  if (valign_ == VAlign::Bottom) top -= r.h - l.height;
  auto emit = [&](glm::vec2 offset, bool outlines, Color color) {
    for (const text::Glyph& g : l.glyphs) {
      if (g.outline != outlines || g.shadow) continue;
      scene::Rect box{r.x + g.x + offset.x, top - g.y - g.h + offset.y, g.w, g.h};
      mesh.AddQuad(box, {g.u0, g.v0}, {g.u1, g.v1}, color);
    }
  };
  // Later quads are drawn over earlier ones, so the order is shadow, outline, fill. GlyphBounds
  // relies on the shadow coming first and on this same alpha test.
  if (shadowColor_.a > 0) {
    emit(shadowOffset_, true, shadowColor_);
    emit(shadowOffset_, false, shadowColor_);
  }
  emit({0, 0}, true, outlineColor_);
  emit({0, 0}, false, GetColor());
}

bool Text::MeasureAxis(int axis, layout::LayoutSizes& out) const {
  auto* engine = scene::GetServices().text;
  if (!engine || text_.empty()) {
    out = {0, 0, 0};
    return true;
  }
  if (axis == 0) {
    // Measured on a copy without wrapping, so the result does not depend on the node's width and
    // stays cached until Changed.
    if (measuredWidth_ < 0) {
      text::Style one = style_;
      one.wrap = false;
      measuredWidth_ = engine->Shape(text_, one, 0, 0).width;
    }
    out = {0, measuredWidth_, 0};
  } else {
    float w = GetNode() ? GetNode()->Size().x : 0;
    // Wrapping makes the height depend on the node's current width, so the cache holds for that
    // width only and the width has to be settled first.
    if (measuredHeight_ < 0 || measuredAt_ != w) {
      measuredHeight_ = engine->Shape(text_, style_, w, 0).height;
      measuredAt_ = w;
    }
    out = {measuredHeight_, measuredHeight_, 0};
  }
  return true;
}

void Text::OnPointerClick(input::PointerEvent&) {
  if (!link_.empty()) onLink.emit(link_);
}

void Text::Configure(const scene::Markup& m) {
  Graphic::Configure(m);
  const auto& a = m.attributes;
  // The attribute wins over the element's body, even when it is empty.
  if (a.Has("text"))
    text_ = a.String("text");
  else if (!m.text.empty())
    text_ = m.text;
  std::string_view font = a.Get("font");
  // Four names select two weights; another name keeps the current one.
  if (font == "extrabold" || font == "bold") style_.weight = text::Weight::ExtraBold;
  if (font == "semibold" || font == "regular") style_.weight = text::Weight::SemiBold;
  style_.size = a.Float("size", style_.size);
  style_.lineSpacing = a.Float("line-spacing", style_.lineSpacing);
  std::string_view align = a.Get("align");
  if (align == "left" || align == "start") style_.align = text::Align::Left;
  if (align == "center") style_.align = text::Align::Center;
  if (align == "right" || align == "end") style_.align = text::Align::Right;
  std::string_view v = a.Get("valign");
  if (v == "top") valign_ = VAlign::Top;
  if (v == "middle" || v == "center") valign_ = VAlign::Middle;
  if (v == "bottom") valign_ = VAlign::Bottom;
  style_.wrap = a.Bool("wrap", style_.wrap);
  style_.shrinkToFit = a.Bool("shrink", style_.shrinkToFit);
  // The outline colour is read only when an outline is given.
  if (a.Has("outline")) {
    style_.outline = a.Float("outline", 0);
    outlineColor_ = a.ColorValue("outline-color", outlineColor_);
  }
  if (a.Has("shadow")) {
    shadowOffset_ = a.Vec2("shadow", shadowOffset_);
    // Without a colour of its own the shadow becomes black at 45 percent, replacing one set
    // earlier.
    shadowColor_ = a.ColorValue("shadow-color", Color{0, 0, 0, 0.45f});
  }
  if (a.Has("link")) link_ = a.String("link");
  // The fields above are written directly, so this one call stands for all their setters.
  Changed();
}

}  // namespace tessgrid::widgets
