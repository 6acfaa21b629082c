// Rows, columns and grids. Each child reports a minimum, a preferred and a flexible size
// per axis: from a LayoutElement when it has one, else from its own group or its graphics
// (an image's sprite, a text's shaped size), else from its current size. A group hands out
// the minimums, then the preferred sizes, then what is left by the flexible weights.
#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/layout_controller.h"

namespace tessgrid::layout {

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

// Implemented by components that know their natural size (axis 0 is x, 1 is y).
class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  virtual bool MeasureAxis(int axis, LayoutSizes& out) const = 0;
};

// Overrides what a child reports; a negative value leaves that size to the child.
class LayoutElement final : public scene::ComponentOf<LayoutElement> {
 public:
  glm::vec2 min{-1, -1}, preferred{-1, -1}, flexible{-1, -1};
  bool ignore = false;  // the groups leave this child where it is

  void Configure(const scene::Markup& m) override;
  void OnEnabled() override { GetNode()->MarkLayoutDirty(); }
  void OnDisabled() override { GetNode()->MarkLayoutDirty(); }
};

// What a node reports to the group around it.
LayoutSizes Measure(const scene::Node& node, int axis);

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public scene::Component, public scene::LayoutController, public LayoutSource {
 public:
  Padding padding;
  float spacing = 0;
  glm::vec2 align{0.5f, 0.5f};  // where the children sit when they leave room: (0, 1) top left
  // Resize the node itself to the children's preferred size.
  bool fitWidth = false, fitHeight = false;

  bool MeasureAxis(int axis, LayoutSizes& out) const override;
  void Configure(const scene::Markup& m) override;
  void OnEnabled() override { GetNode()->MarkLayoutDirty(); }
  void OnDisabled() override { GetNode()->MarkLayoutDirty(); }

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;
  // Places a child by its top-left corner, measured down from the node's top-left.
  static void Place(scene::Node& child, float x, float y, float w, float h, bool setW, bool setH);
  void FitSelf();
  LayoutSizes measured_[2];
};

class BoxLayout final : public scene::ComponentOf<BoxLayout, LayoutGroup> {
 public:
  bool vertical = false;  // a column; else a row
  // Whether the group sets the children's sizes along each axis, and whether they grow to
  // fill the room as if flexible.
  bool controlWidth = false, controlHeight = false;
  bool expandWidth = false, expandHeight = false;
  bool reverse = false;

  void Measure() override;
  void Arrange() override;
  void Configure(const scene::Markup& m) override;
};

class GridLayout final : public scene::ComponentOf<GridLayout, LayoutGroup> {
 public:
  glm::vec2 cell{100, 100};
  glm::vec2 gap{0, 0};
  int columns = 0;           // fixed column count; 0 fits as many as the width allows
  int rows = 0;              // fixed row count (filled column by column) when columns is 0
  bool rightToLeft = false;  // the first cell is on the right (a right-to-left screen)

  void Measure() override;
  void Arrange() override;
  void Configure(const scene::Markup& m) override;

 private:
  glm::ivec2 Shape(int count) const;
};

// Sizes its node to what it reports (a label that grows with its text).
class SizeFitter final : public scene::ComponentOf<SizeFitter>, public scene::LayoutController {
 public:
  bool fitWidth = true, fitHeight = true;
  // The fit depends only on the node's own content, so it is made on the way up as well: a row or
  // column above then places the node at its new size, not at the size it had before.
  void Measure() override { Arrange(); }
  void Arrange() override;
  void Configure(const scene::Markup& m) override;
  void OnEnabled() override { GetNode()->MarkLayoutDirty(); }
};

}  // namespace tessgrid::layout
