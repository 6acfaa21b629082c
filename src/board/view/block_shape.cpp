/*
 * Lays a piece's cells out as holder nodes and answers questions about where they lie on screen.
 * Build has to run first: it fills the offsets, bounds, holders and anchor that the other methods
 * read. Hit tests and drop points go through ScreenCentre, so they follow the nodes as they move.
 * For a piece with no cells the size and screen queries answer 0, false or the origin.
 */
#include "board/view/block_shape.h"

#include <algorithm>
#include <string>

#include "engine/scene/node.h"

namespace tessgrid {

namespace {

glm::vec2 ScreenCentre(const scene::Node& n) {
  return n.LocalToScreen(n.LocalRect().Center());
}

// Counts both ends: offsets from -1 to 1 give 2 + 1 = 3.
int Span(const std::vector<glm::vec2>& offsets, float glm::vec2::*axis) {
  if (offsets.empty()) return 0;
  auto [lo, hi] = std::minmax_element(offsets.begin(), offsets.end(),
                                      [axis](const glm::vec2& a, const glm::vec2& b) { return a.*axis < b.*axis; });
  return static_cast<int>((*hi).*axis - (*lo).*axis) + 1;
}

}  // namespace

glm::vec2 BlockShape::CellLocal(int rowOffset, int columnOffset) const {
  // The middle may fall between cells: columns 0 to 2 put x at -106, 0 and 106, while rows 0 to 1
  // put y at 53 and -53, the sign flipped because rows count downward.
  float midRow = (_minRow + _maxRow) / 2.0f, midColumn = (_minColumn + _maxColumn) / 2.0f;
  return {(columnOffset - midColumn) * PITCH, -(rowOffset - midRow) * PITCH};
}

void BlockShape::Build(const Block& block, scene::Node& root) {
  _offsets = block.Offsets();
  _holders.clear();
  offsetList.clear();
  Anchor = {};
  // Cached spans belong to the old piece and are worked out again on demand.
  _width.reset();
  _height.reset();
  if (_offsets.empty()) return;
  _minRow = _maxRow = _offsets[0][0];
  _minColumn = _maxColumn = _offsets[0][1];
  for (const auto& o : _offsets) {
    _minRow = std::min(_minRow, o[0]);
    _maxRow = std::max(_maxRow, o[0]);
    _minColumn = std::min(_minColumn, o[1]);
    _maxColumn = std::max(_maxColumn, o[1]);
  }
  for (std::size_t i = 0; i < _offsets.size(); ++i) {
    const auto& o = _offsets[i];
    const std::string name = "Cell" + std::to_string(i);
    scene::Node* holder = root.Find(name);
    if (!holder) {
      holder = root.CreateChild(name);
      holder->SetSize({CELL, CELL});
      holder->SetPosition(CellLocal(o[0], o[1]));
    }
    _holders.emplace_back(holder);
    // The rules' [row, column] becomes x, y here, so the two swap places.
    offsetList.emplace_back(static_cast<float>(o[1]), static_cast<float>(o[0]));
    if (o[0] == 0 && o[1] == 0) Anchor = scene::Ref<scene::Node>(holder);
  }
  // Every piece of the tables covers its anchor; one that did not would map its first cell.
  if (!Anchor) Anchor = _holders.front();
}

int BlockShape::Width() const {
  if (!_width) _width = Span(offsetList, &glm::vec2::x);
  return *_width;
}

int BlockShape::Height() const {
  if (!_height) _height = Span(offsetList, &glm::vec2::y);
  return *_height;
}

bool BlockShape::ElementInRect(const scene::Node& rect) const {
  return std::any_of(_holders.begin(), _holders.end(),
                     [&rect](const auto& h) { return h && rect.ContainsScreenPoint(ScreenCentre(*h)); });
}

bool BlockShape::AnchorInRect(const scene::Node& rect) const {
  return Anchor && rect.ContainsScreenPoint(ScreenCentre(*Anchor));
}

glm::vec2 BlockShape::AnchorScreenPoint() const {
  return Anchor ? ScreenCentre(*Anchor) : glm::vec2{0, 0};
}

glm::vec2 BlockShape::GetScoreEffectScrPos() const {
  if (_holders.empty()) return AnchorScreenPoint();
  // Four cells pick index 2, the third one.
  const auto& middle = _holders[_holders.size() / 2];
  return middle ? ScreenCentre(*middle) : AnchorScreenPoint();
}

}  // namespace tessgrid
