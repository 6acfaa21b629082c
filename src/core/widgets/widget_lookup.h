// Finding a widget of a layout that may leave it out: the component on the node at a path.
#pragma once
#include <string_view>

#include "engine/scene/node.h"

namespace tessgrid {

// The T on the node at `path` below `root`; none when the node or its T is missing.
template <class T>
T* FindWidget(scene::Node* root, std::string_view path) {
  scene::Node* node = root ? root->Find(path) : nullptr;
  return node ? node->Get<T>() : nullptr;
}

}  // namespace tessgrid
