/*
 * Translates a key and writes the result into a text widget on each enable, so a label picks up a
 * changed language the next time it is enabled.
 */
#include "core/widgets/ui_term.h"

#include "engine/i18n/localization.h"
#include "engine/scene/markup.h"
#include "engine/widgets/text.h"

namespace tessgrid {

void UITerm::Configure(const scene::Markup& m) {
  key = m.attributes.String("key", key);
  path = m.attributes.String("path", path);
}

void UITerm::OnEnabled() {
  SetTerm(path.empty() ? GetNode() : GetNode()->Find(path), key);
}

void SetTerm(scene::Node* node, const std::string& key) {
  // An empty key leaves the text as it was.
  if (!node || key.empty()) return;
  if (auto* text = node->Get<widgets::Text>()) text->SetText(i18n::Localization::Get().Translate(key));
}

}  // namespace tessgrid
