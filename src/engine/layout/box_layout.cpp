/*
 * Sizes and places child nodes in rows, columns and grids. Measure fills measured_ from the
 * children, and a parent group reads that through MeasureAxis, so inner groups have to be measured
 * before outer ones. Arrange then goes the other way: it fits the group's own size, divides the
 * inner space and hands each child a slot through Place. Slots are counted from the parent's top
 * left with y growing downward, and Place alone turns this into the scene's upward y.
 */
#include "engine/layout/box_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/markup.h"

namespace tessgrid::layout {

namespace {
// An ignored child takes no room and no gap, and keeps the position it has.
bool Ignored(const scene::Node& n) {
  if (!n.ActiveSelf()) return true;
  auto* e = n.Get<LayoutElement>();
  return e && e->Enabled() && e->ignore;
}

// Two values 8 and 4 give 8 left and right, 4 top and bottom. Any count other than 1, 2 or 4
// leaves the padding as it was.
Padding ReadPadding(const scene::Attributes& a, Padding p) {
  if (!a.Has("padding")) return p;
  auto v = a.Floats("padding");
  if (v.size() == 1) return {v[0], v[0], v[0], v[0]};
  if (v.size() == 2) return {v[0], v[0], v[1], v[1]};  // horizontal, vertical
  if (v.size() == 4) return {v[0], v[1], v[2], v[3]};  // left, right, top, bottom
  return p;
}

glm::vec2 ReadAlign(const scene::Attributes& a, glm::vec2 fallback) {
  std::string_view s = a.Get("align");
  if (s.empty()) return fallback;
  // Starting from the fallback lets one word set one axis: "left" changes x and leaves y. "center"
  // and "middle" count only when they are the whole text, and a pair of numbers overrides the
  // words.
  glm::vec2 out = fallback;
  if (s.find("left") != std::string_view::npos) out.x = 0;
  if (s.find("right") != std::string_view::npos) out.x = 1;
  if (s.find("top") != std::string_view::npos) out.y = 1;
  if (s.find("bottom") != std::string_view::npos) out.y = 0;
  if (s == "center" || s == "middle") out = {0.5f, 0.5f};
  if (auto v = scene::ParseVec2(s)) out = *v;
  return out;
}
}  // namespace

void LayoutElement::Configure(const scene::Markup& m) {
  const auto& a = m.attributes;
  // Current values serve as defaults, so attributes that are not given change nothing. In Measure
  // a negative size means not set, while 0 is a real value.
  min = {a.Float("min-width", min.x), a.Float("min-height", min.y)};
  preferred = {a.Float("width", preferred.x), a.Float("height", preferred.y)};
  flexible = {a.Float("flex-width", flexible.x), a.Float("flex-height", flexible.y)};
  if (a.Has("flex")) flexible = glm::vec2(a.Float("flex", 1));
  ignore = a.Bool("ignore", ignore);
}

LayoutSizes Measure(const scene::Node& node, int axis) {
  LayoutSizes out;
  bool found = false;
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    scene::Component* c = node.ComponentAt(i);
    auto* s = dynamic_cast<LayoutSource*>(c);
    LayoutSizes one;
    if (s && c->Enabled() && !c->Removed() && s->MeasureAxis(axis, one)) {
      // Several sources on one node do not add up; the largest answer wins for each size.
      out.min = std::max(out.min, one.min);
      out.preferred = std::max(out.preferred, one.preferred);
      out.flexible = std::max(out.flexible, one.flexible);
      found = true;
    }
  }
  auto* e = node.Get<LayoutElement>();
  bool hasElement = e && e->Enabled();
  float flexible = hasElement ? e->flexible[axis] : -1;
  // A positive flexible share alone also counts as an answer, so such a node starts from the
  // default sizes and not from its current one.
  if (!found && flexible <= 0) {
    // Nothing to say about itself: what the author sized it to.
    float size = node.Size()[axis];
    out = {size, size, 0};
  }
  if (hasElement) {
    // The element replaces what the sources said, even with a smaller value.
    if (e->min[axis] >= 0) out.min = e->min[axis];
    if (e->preferred[axis] >= 0) out.preferred = e->preferred[axis];
    if (flexible >= 0) out.flexible = flexible;
  }
  // A minimum of 120 with a preferred 80 gives 120. BoxLayout blends from minimum up to preferred
  // and relies on this order.
  out.preferred = std::max(out.preferred, out.min);
  return out;
}

// ---- LayoutGroup ----

bool LayoutGroup::MeasureAxis(int axis, LayoutSizes& out) const {
  // Answers from the last Measure without looking at the children again.
  out = measured_[axis];
  return true;
}

void LayoutGroup::Configure(const scene::Markup& m) {
  const auto& a = m.attributes;
  padding = ReadPadding(a, padding);
  spacing = a.Float("spacing", spacing);
  align = ReadAlign(a, align);
  std::string_view fit = a.Get("fit");
  if (fit == "width" || fit == "both") fitWidth = true;
  if (fit == "height" || fit == "both") fitHeight = true;
}

// x, y, w and h describe the slot. On an axis that is not set the child keeps its own size and is
// centred in the slot.
void LayoutGroup::Place(scene::Node& child, float x, float y, float w, float h, bool setW, bool setH) {
  glm::vec2 size = child.Size();
  if (setW) size.x = w;
  if (setH) size.y = h;
  // Anchored at the parent's top left, so the parent's own pivot does not matter.
  if (child.AnchorMin() != glm::vec2(0, 1) || child.AnchorMax() != glm::vec2(0, 1)) child.SetAnchor({0, 1});
  // Both anchors are the same point, so the size delta is the full size.
  child.SetSizeDelta(size);
  glm::vec2 pivot = child.Pivot();
  float cx = x + (w - size.x) * 0.5f;
  float cy = y + (h - size.y) * 0.5f;
  // Position is that of the pivot. A 100 by 40 child with a centred pivot in a slot at x 10, y 20
  // goes to (60, -40).
  child.SetPosition({cx + pivot.x * size.x, -(cy + (1 - pivot.y) * size.y)});
}

// Comes first in Arrange, since the inner space is worked out from the fitted size.
void LayoutGroup::FitSelf() {
  scene::Node* n = GetNode();
  glm::vec2 size = n->Size();
  if (fitWidth) size.x = measured_[0].preferred;
  if (fitHeight) size.y = measured_[1].preferred;
  if (fitWidth || fitHeight) n->SetSize(size);
}

// ---- BoxLayout ----

void BoxLayout::Configure(const scene::Markup& m) {
  LayoutGroup::Configure(m);
  const auto& a = m.attributes;
  // The tag sets the direction first, so a "vertical" attribute can still override it. Likewise
  // "expand" and "control" come last and override the attributes for single axes.
  if (m.tag == "Column") vertical = true;
  if (m.tag == "Row") vertical = false;
  vertical = a.Bool("vertical", vertical);
  controlWidth = a.Bool("control-width", controlWidth);
  controlHeight = a.Bool("control-height", controlHeight);
  expandWidth = a.Bool("expand-width", expandWidth);
  expandHeight = a.Bool("expand-height", expandHeight);
  if (a.Has("expand")) expandWidth = expandHeight = a.Bool("expand");
  if (a.Has("control")) controlWidth = controlHeight = a.Bool("control");
  reverse = a.Bool("reverse", reverse);
}

void BoxLayout::Measure() {
  const scene::Node& n = *GetNode();
  int along = vertical ? 1 : 0;
  for (int axis = 0; axis < 2; ++axis) {
    LayoutSizes total;
    int count = 0;
    for (std::size_t i = 0; i < n.ChildCount(); ++i) {
      const scene::Node& c = *n.Child(i);
      if (Ignored(c)) continue;
      // Qualified because the member function Measure hides the free one.
      LayoutSizes s = layout::Measure(c, axis);
      // Along the main axis children add up; across it the largest one counts. A row of 50, 80 and
      // 30 with spacing 10 and padding 5 on both sides prefers 160 + 20 + 10 = 190.
      if (axis == along) {
        total.min += s.min;
        total.preferred += s.preferred;
        total.flexible += s.flexible;
      } else {
        total.min = std::max(total.min, s.min);
        total.preferred = std::max(total.preferred, s.preferred);
        total.flexible = std::max(total.flexible, s.flexible);
      }
      ++count;
    }
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float gaps = axis == along && count > 1 ? spacing * static_cast<float>(count - 1) : 0;
    total.min += pad + gaps;
    total.preferred += pad + gaps;
    measured_[axis] = total;
  }
}

void BoxLayout::Arrange() {
  FitSelf();
  scene::Node& n = *GetNode();
  int along = vertical ? 1 : 0;
  glm::vec2 size = n.Size();
  glm::vec2 inner(size.x - padding.left - padding.right, size.y - padding.top - padding.bottom);
  bool control[2] = {controlWidth, controlHeight};
  bool expand[2] = {expandWidth, expandHeight};

  // Sizes along the main axis: minimums, then toward preferred, then the flexible share.
  std::vector<scene::Node*> items;
  for (std::size_t i = 0; i < n.ChildCount(); ++i)
    if (!Ignored(*n.Child(i))) items.push_back(n.Child(i));
  if (reverse) std::reverse(items.begin(), items.end());
  // Also keeps size() - 1 below from wrapping around on an empty list.
  if (items.empty()) return;
  float room = inner[along] - spacing * static_cast<float>(items.size() - 1);
  std::vector<LayoutSizes> sizes(items.size());
  float sumMin = 0, sumPref = 0, sumFlex = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    sizes[i] = layout::Measure(*items[i], along);
    // Expanding gives each child a share of at least 1; a larger share of its own is kept.
    if (expand[along]) sizes[i].flexible = std::max(sizes[i].flexible, 1.0f);
    sumMin += sizes[i].min;
    sumPref += sizes[i].preferred;
    sumFlex += sizes[i].flexible;
  }
  std::vector<float> lengths(items.size());
  float used = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const LayoutSizes& s = sizes[i];
    float len;
    if (!control[along]) {
      len = items[i]->Size()[along];
    } else if (room <= sumMin) {
      // Too little room: children stay at their minimums and may run past the inner edge.
      len = s.min;
    } else if (room <= sumPref) {
      // With minimums adding up to 100, preferred sizes to 200 and a room of 150, t is 0.5, and a
      // child between 40 and 100 gets 70.
      float t = sumPref > sumMin ? (room - sumMin) / (sumPref - sumMin) : 0;
      len = s.min + (s.preferred - s.min) * t;
    } else {
      // An extra 90 split over shares 1 and 2 adds 30 and 60. With no shares the children stay at
      // preferred and the rest is left to the alignment.
      float extra = room - sumPref;
      len = s.preferred + (sumFlex > 0 ? extra * s.flexible / sumFlex : 0);
    }
    lengths[i] = len;
    used += len;
  }
  used += spacing * static_cast<float>(items.size() - 1);
  // Leftover room goes before the children by the alignment (top is 1 on the y axis).
  float alignAlong = along == 0 ? align.x : 1 - align.y;
  // Held at zero so that children too long for the room start at the padding edge instead of
  // before it.
  float pos = (along == 0 ? padding.left : padding.top) + std::max(0.0f, inner[along] - used) * alignAlong;
  int across = 1 - along;
  for (std::size_t i = 0; i < items.size(); ++i) {
    scene::Node& c = *items[i];
    // Clamping needs its upper bound to be no lower than its lower one, which is why the preferred
    // size is raised to the minimum there.
    LayoutSizes s = layout::Measure(c, across);
    float crossLen;
    if (!control[across])
      crossLen = c.Size()[across];
    else if (expand[across] || s.flexible > 0)
      crossLen = std::max(inner[across], s.min);
    else
      crossLen = std::clamp(inner[across], s.min, std::max(s.min, s.preferred));
    float alignAcross = across == 0 ? align.x : 1 - align.y;
    float crossPos = (across == 0 ? padding.left : padding.top) + (inner[across] - crossLen) * alignAcross;
    if (along == 0)
      Place(c, pos, crossPos, lengths[i], crossLen, control[0], control[1]);
    else
      Place(c, crossPos, pos, crossLen, lengths[i], control[0], control[1]);
    pos += lengths[i] + spacing;
  }
}

// ---- GridLayout ----

void GridLayout::Configure(const scene::Markup& m) {
  LayoutGroup::Configure(m);
  const auto& a = m.attributes;
  cell = a.Vec2("cell", cell);
  // One "spacing" value serves both directions unless "gap" is given.
  gap = a.Vec2("gap", glm::vec2(a.Float("spacing", gap.x)));
  columns = a.Int("columns", columns);
  rows = a.Int("rows", rows);
  rightToLeft = a.Bool("right-to-left", rightToLeft);
}

glm::ivec2 GridLayout::Shape(int count) const {
  if (count <= 0) return {0, 0};
  // Rounds up: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows. When both are set, columns wins
  // over rows.
  if (columns > 0) return {columns, (count + columns - 1) / columns};
  if (rows > 0) return {(count + rows - 1) / rows, rows};
  float inner = GetNode()->Size().x - padding.left - padding.right;
  // One gap is added to the width because n cells have n - 1 gaps: 320 wide with cells of 100 and
  // gaps of 10 fits 330 / 110 = 3. A width too small for one cell still gives one column.
  int fit = std::max(1, static_cast<int>(std::floor((inner + gap.x) / (cell.x + gap.x))));
  return {std::min(fit, count), (count + fit - 1) / fit};
}

void GridLayout::Measure() {
  const scene::Node& n = *GetNode();
  int count = 0;
  for (std::size_t i = 0; i < n.ChildCount(); ++i)
    if (!Ignored(*n.Child(i))) ++count;
  glm::ivec2 shape = Shape(count);
  for (int axis = 0; axis < 2; ++axis) {
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    int k = shape[axis];
    float len = pad + (k > 0 ? cell[axis] * static_cast<float>(k) + gap[axis] * static_cast<float>(k - 1) : 0);
    // Cells have a fixed size, so minimum and preferred are equal and the grid asks for no extra
    // room.
    measured_[axis] = {len, len, 0};
  }
}

void GridLayout::Arrange() {
  FitSelf();
  scene::Node& n = *GetNode();
  std::vector<scene::Node*> items;
  for (std::size_t i = 0; i < n.ChildCount(); ++i)
    if (!Ignored(*n.Child(i))) items.push_back(n.Child(i));
  // Worked out again after FitSelf, as a new width can change how many columns fit.
  glm::ivec2 shape = Shape(static_cast<int>(items.size()));
  if (shape.x == 0) return;
  glm::vec2 block(cell.x * shape.x + gap.x * (shape.x - 1), cell.y * shape.y + gap.y * (shape.y - 1));
  glm::vec2 size = n.Size();
  glm::vec2 inner(size.x - padding.left - padding.right, size.y - padding.top - padding.bottom);
  // A grid that reads from the right keeps its cells to the right as well.
  const float across = rightToLeft ? 1 - align.x : align.x;
  float x0 = padding.left + std::max(0.0f, inner.x - block.x) * across;
  float y0 = padding.top + std::max(0.0f, inner.y - block.y) * (1 - align.y);
  bool byColumn = columns <= 0 && rows > 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    int k = static_cast<int>(i);
    // Filling by column with 2 rows puts item 3 at column 1, row 1; filling by row with 3 columns
    // puts item 4 there. Mirroring for right to left then turns column 0 of 3 into column 2.
    int col = byColumn ? k / shape.y : k % shape.x;
    if (rightToLeft) col = shape.x - 1 - col;
    int row = byColumn ? k % shape.y : k / shape.x;
    Place(*items[i], x0 + col * (cell.x + gap.x), y0 + row * (cell.y + gap.y), cell.x, cell.y, true, true);
  }
}

// ---- SizeFitter ----

void SizeFitter::Configure(const scene::Markup& m) {
  std::string_view fit = m.attributes.Get("fit", "both");
  // Unlike the group's own "fit", this sets both flags each time, so "width" also turns height
  // fitting off.
  fitWidth = fit == "width" || fit == "both";
  fitHeight = fit == "height" || fit == "both";
}

void SizeFitter::Arrange() {
  scene::Node& n = *GetNode();
  glm::vec2 size = n.Size();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? fitWidth : fitHeight)) continue;
    bool found = false;
    float preferred = 0;
    for (std::size_t i = 0; i < n.ComponentCount(); ++i) {
      scene::Component* c = n.ComponentAt(i);
      auto* s = dynamic_cast<LayoutSource*>(c);
      LayoutSizes one;
      // Group sources answer from their last Measure, so that has to run before this.
      if (s && c->Enabled() && s->MeasureAxis(axis, one)) {
        preferred = std::max(preferred, one.preferred);
        found = true;
      }
    }
    // With no source answering, the axis keeps its current size instead of shrinking to 0.
    if (found) size[axis] = preferred;
  }
  n.SetSize(size);
}

}  // namespace tessgrid::layout
