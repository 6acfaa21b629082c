/*
 * Ties the plate's "Main" node to the drag state of one piece: RefreshState finds the piece and
 * installs a handler, which shows or hides the node on each change. Pointing at another piece
 * takes a new RefreshState.
 */
#include "board/view/guide_background_view.h"

#include <vector>

#include "board/view/draggable.h"
#include "engine/scene/node.h"

namespace tessgrid {

void GuideBackgroundView::OnCreated() {
  _main = scene::Ref<scene::Node>(GetNode()->Find("Main"));
  RefreshState();
}

void GuideBackgroundView::OnDestroyed() {
  Unfollow();
}

void GuideBackgroundView::Unfollow() {
  if (Draggable* d = _draggable.Get()) d->onDragStateChanged = [](DragState) {};
  _draggable.Reset();
}

void GuideBackgroundView::RefreshState() {
  // Let go of the earlier piece first, or it would go on driving this plate.
  Unfollow();
  scene::Node* parent = GetNode()->Parent();
  if (!parent) return;
  std::vector<Draggable*> pieces;
  parent->GetInSubtree(pieces);
  if (pieces.empty()) return;
  _draggable = scene::Ref<Draggable>(pieces.front());
  scene::Ref<GuideBackgroundView> self(this);
  pieces.front()->onDragStateChanged = [self](DragState state) {
    if (GuideBackgroundView* plate = self.Get()) plate->OnDragStateChanged(state);
  };
  if (_main) _main->SetActive(true);
}

void GuideBackgroundView::OnDragStateChanged(DragState state) {
  if (_main) _main->SetActive(state != DragState::OnDrag && state != DragState::InBoard);
}

}  // namespace tessgrid
