/*
 * Records a node's size once on creation and rescales from that record every frame, so scale
 * changes never compound: a base of 200 by 100 at scale 0.5 gives 100 by 50.
 */
#include "core/widgets/ex_limit_table_view.h"

namespace tessgrid {

void ContentSizeListener::OnCreated() {
  glm::vec2 size = GetNode()->Size();
  _originWidth = size.x;
  _originHeight = size.y;
  for (std::size_t i = 0; i < GetNode()->ChildCount(); ++i)
    if (GetNode()->Child(i)->Name() == "Root") {
      _root = GetNode()->Child(i);
      break;
    }
}

void ContentSizeListener::Update(float) {
  // A child called Root that is added after creation is not picked up.
  if (!_root) return;
  glm::vec2 s = _root->Scale();
  GetNode()->SetSize({s.x * _originWidth, s.y * _originHeight});
}

void ContentSizeListener::Reset() {
  GetNode()->SetSize({_originWidth, _originHeight});
}

namespace TableViewUtil {
void ResetLocal(scene::Node& node) {
  node.SetScale(1);
  node.SetRotation(0);
  node.SetPosition({0, 0});
}
}  // namespace TableViewUtil

}  // namespace tessgrid
