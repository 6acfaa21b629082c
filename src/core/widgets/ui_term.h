// Puts the text of a term key, in the current language, into the text of its node (or of the
// node at `path` below it, such as a templated button's "Face/Label") whenever it is enabled:
//   <node name="Title"><Text style="title"/><UITerm key="ui_confirm_title"/></node>
#pragma once
#include <string>

#include "engine/scene/component.h"

namespace tessgrid {

class UITerm final : public scene::ComponentOf<UITerm> {
 public:
  UITerm() = default;
  UITerm(const UITerm& o) : ComponentOf(o), key(o.key), path(o.path) {}
  std::string key;
  std::string path;
  void Configure(const scene::Markup& m) override;
  void OnEnabled() override;
};

// The text of `key` into the text widget of `node`, if it has one.
void SetTerm(scene::Node* node, const std::string& key);

}  // namespace tessgrid
