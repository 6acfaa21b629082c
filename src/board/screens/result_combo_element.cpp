/*
 * Fills and animates one row of the combo summary. Init writes the texts and switches the
 * background and both texts off, Show switches them on again, and Jump and PlayFlowlight move the
 * hook and the band of light. The children are looked up once in OnCreated, and each later use
 * checks its reference first, so a row without one of them still works.
 */
#include "board/screens/result_combo_element.h"

#include <fmt/format.h>

#include "board/screens/find_ref.h"
#include "board/view/image_flowlight.h"
#include "engine/anim/node_tweens.h"
#include "engine/i18n/localization.h"
#include "engine/widgets/text.h"

namespace tessgrid {

void ResultUIComboElement::OnCreated() {
  scene::Node& node = *GetNode();
  _hook = FindNodeRef(node, "Hook");
  bgImage = FindNodeRef(node, "Bg");
  comboText = FindRef<widgets::Text>(node, "Combo");
  _countText = FindRef<widgets::Text>(node, "Count");
  // The light lives on the same node as the background, so hiding "Bg" hides both.
  flowlight = FindRef<ImageFlowlight>(node, "Bg");
}

void ResultUIComboElement::Init(int combo, int count) {
  for (scene::Node* n :
       {bgImage.Get(), comboText ? comboText->GetNode() : nullptr, _countText ? _countText->GetNode() : nullptr})
    if (n) n->SetActive(false);
  if (comboText) comboText->SetText(i18n::Localization::Get().Format("ui_result_combo", {std::to_string(combo)}));
  if (_countText) _countText->SetText(fmt::format("× {}", count));
  PlayFlowlight(0);
}

void ResultUIComboElement::Show() {
  for (scene::Node* n :
       {bgImage.Get(), comboText ? comboText->GetNode() : nullptr, _countText ? _countText->GetNode() : nullptr})
    if (n) n->SetActive(true);
  if (scene::Node* hook = _hook.Get()) {
    // Switched off and on, the hook replays its own tweens from the start.
    hook->SetActive(false);
    hook->SetActive(true);
  }
  PlayFlowlight(0);
}

bool ResultUIComboElement::Shown() const {
  return bgImage && bgImage->ActiveSelf();
}

void ResultUIComboElement::Jump() {
  scene::Node* hook = _hook.Get();
  if (!hook) return;
  // Back to rest first, so a jump cut short by another does not leave an offset.
  hook->SetPosition({0, 0});
  scene::Ref<scene::Node> ref(hook);
  // The height is a parabola in t: 105 at t = 0.25, the full 140 at 0.5 and 0 again at 1.
  anim::ValueOn<float>(
      *hook,
      [ref](float t) {
        if (scene::Node* h = ref.Get()) h->SetPosition({0, 4 * JUMP_HEIGHT * t * (1 - t)});
      },
      0.0f, 1.0f, JUMP_TIME)
      ->SetEase(anim::Ease::Linear);
}

void ResultUIComboElement::PlayFlowlight(float value) {
  if (flowlight) flowlight->moveTime = value;
}

}  // namespace tessgrid
