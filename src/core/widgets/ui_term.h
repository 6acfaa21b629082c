// Puts the text of a term key, in the current language, into the text of its node whenever
// it is enabled: <node name="Title"><Text style="title"/><UITerm key="ui_confirm_title"/></node>.
#pragma once
#include <string>

#include "engine/scene/component.h"

namespace tessgrid {

class UITerm final : public scene::ComponentOf<UITerm> {
 public:
  UITerm() = default;
  UITerm(const UITerm& o) : ComponentOf(o), key(o.key) {}
  std::string key;
  void Configure(const scene::Markup& m) override;
  void OnEnabled() override;
};

// The text of `key` into the text widget of `node`, if it has one.
void SetTerm(scene::Node* node, const std::string& key);

}  // namespace tessgrid
