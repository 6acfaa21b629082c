// Weak handles to the parts of a screen found by path below a node; empty when absent, so the
// caller says whether a part is required.
#pragma once
#include <string_view>

#include "engine/scene/node.h"

namespace tessgrid {

template <class T>
scene::Ref<T> FindRef(const scene::Node& root, std::string_view path) {
  scene::Node* n = root.Find(path);
  return scene::Ref<T>(n ? n->Get<T>() : nullptr);
}

inline scene::Ref<scene::Node> FindNodeRef(const scene::Node& root, std::string_view path) {
  return scene::Ref<scene::Node>(root.Find(path));
}

}  // namespace tessgrid
