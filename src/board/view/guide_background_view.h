// The tutorial's plate under a slot: it sits behind the slot's piece and hides while that piece
// is carried or once it is on the board. The tutorial puts it into the slot it points at and
// calls RefreshState.
#pragma once
#include "engine/scene/component.h"

namespace tessgrid {

class Draggable;
enum class DragState;

class GuideBackgroundView final : public scene::ComponentOf<GuideBackgroundView> {
 public:
  // Follows the first piece view below the plate's parent; with none it stays as it is.
  void RefreshState();
  void OnDragStateChanged(DragState state);

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void Unfollow();
  scene::Ref<scene::Node> _main;
  scene::Ref<Draggable> _draggable;
};

}  // namespace tessgrid
