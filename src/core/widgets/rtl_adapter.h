// Mirrors screens for a right-to-left language, once, when their widgets start.
//
// RtlAdapter mirrors its widget and everything below it: text alignments flip left and
// right, sliders and horizontally filled images fill from the right, and widgets that carry an
// RtlTag move to their mirrored place. HorizonRTLAdapter reverses the order of a row's
// children, or fills a grid's rows from the right. A widget below that has an RtlAdapter of its
// own (a template that code copies) mirrors itself when it starts, and each copy of it does the
// same.
//
//   <node name="Row"><Row/><HorizonRTLAdapter/> ...</node>
//   <node name="Coins" anchor="top-left" pos="80 -80"><RtlTag tag="Left"/> ...</node>
//   <node name="Next" template="icon_button" anchor="right"><RtlTag tag="Percentage" turn="true"/></node>
//
// Tags: "Left" (moves to the mirrored place measured from the parent's left; a "Back" or
// "Face" also turns to face the other way), "Right" (the same from the right; "GetNext"
// turns), "Fill" (mirrored about its anchors), "Percentage" (anchors and offsets
// mirrored: a bar that fills from the left fills from the right) and "Keep" (the widget and
// everything below it stay as they are: a row of figures that reads the same in every language,
// whose copies are made before and after the screen is mirrored). With turn="true" the widget
// also turns to face the other way (an arrow that points forward or back); turn="Face/Icon"
// turns that child of it instead.
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

namespace RtlTags {
inline constexpr const char* Left = "Left";
inline constexpr const char* Right = "Right";
inline constexpr const char* Fill = "Fill";
inline constexpr const char* Percentage = "Percentage";
inline constexpr const char* Keep = "Keep";
}  // namespace RtlTags

namespace RTLManager {
bool IsRtl();
// Text shaping already orders right-to-left runs, so the text needs no further fixing.
std::string GetRTLText(const std::string& text);
}  // namespace RTLManager

// How a widget moves when its screen is mirrored.
class RtlTag final : public scene::ComponentOf<RtlTag> {
 public:
  RtlTag() = default;
  explicit RtlTag(std::string tag) : tag(std::move(tag)) {}
  std::string tag;
  // "true" turns the widget itself; a path turns that child (a face whose own clip sets the
  // widget's scale).
  std::string turn;
  void Configure(const scene::Markup& m) override;
};

class RtlAdapter final : public scene::ComponentOf<RtlAdapter> {
 public:
  RtlAdapter() = default;
  // A copy of a mirrored widget is mirrored already.
  RtlAdapter(const RtlAdapter& o) : ComponentOf(o), done_(o.done_) {}

  void Rtl(scene::Node& widget);
  static void RTLContent(scene::Node& widget);
  // Mirrors the widget's place by its tag, at once.
  static void MirrorPlace(scene::Node& widget);

  void OnStart() override;
  void OnDestroyed() override { tasks_.CancelAll(); }

 private:
  Task RTLTransform(scene::Ref<scene::Node> widget);
  TaskGroup tasks_;
  bool done_ = false;
};

class HorizonRTLAdapter final : public scene::ComponentOf<HorizonRTLAdapter> {
 public:
  static void Reverse(scene::Node& row);
  // Only the children's order, for a row that keeps its pivot (one scaled about its middle).
  static void ReverseOrder(scene::Node& row);
  void OnStart() override;
};

}  // namespace tessgrid
