// Finding a widget of a layout that may leave it out: the component on the node at a path.
#pragma once
#include <string_view>

#include "engine/log.h"
#include "engine/scene/node.h"

namespace tessgrid {

// The T on the node at `path` below `root`; none when the node or its T is missing.
template <class T>
T* FindWidget(scene::Node* root, std::string_view path) {
  scene::Node* node = root ? root->Find(path) : nullptr;
  return node ? node->Get<T>() : nullptr;
}

// As FindWidget, for a layout that must have the widget: a missing one is an error naming
// `owner` and the path, as in "[Activity]:the board content lacks 'Content/Top/Close'".
template <class T>
T* RequireWidget(scene::Node* root, std::string_view path, std::string_view owner) {
  T* widget = FindWidget<T>(root, path);
  if (!widget) log::Error("{} lacks '{}'", owner, path);
  return widget;
}

// The node at `path` below `root`, with the same error when it is missing.
inline scene::Node* RequireNode(scene::Node* root, std::string_view path, std::string_view owner) {
  scene::Node* node = root ? root->Find(path) : nullptr;
  if (!node) log::Error("{} lacks '{}'", owner, path);
  return node;
}

}  // namespace tessgrid
