/*
 * Plays the star icon's clips, toggles the count bubble and animates the meter. The bubble looks
 * its child nodes up once in OnCreated and later calls go through those refs, so a missing child
 * makes them do nothing. The meter runs PlayMeter on enabling and again on each StarChanged event,
 * and the last step of its animation hands control to RotateManager.
 */
#include "board/screens/star_progress.h"

#include <algorithm>

#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/widgets/visual_helpers.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/sequence.h"
#include "engine/scene/graphic.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "progression/rotate_manager.h"

namespace tessgrid {

void StarItemUI::Play(const char* state) {
  if (auto* clip = GetNode()->Get<anim::ClipComponent>()) clip->GetAnimator().Play(state);
}

// ---- the bubble

void UIStarProgressBubble::OnCreated() {
  scene::Node& node = *GetNode();
  _panel = scene::Ref<scene::Node>(node.Find("Rect"));
  _rect = _panel;
  if (scene::Node* t = node.Find("Rect/Text")) _text = scene::Ref<widgets::Text>(t->Get<widgets::Text>());
  if (_panel) _panel->SetActive(false);
}

void UIStarProgressBubble::SetText(const std::string& text) {
  if (_text) _text->SetText(text);
}

void UIStarProgressBubble::SetOffset(float offsetX) {
  scene::Node* rect = _rect.Get();
  if (!rect) return;
  rect->SetPosition({offsetX, rect->Position().y});
  // The clamp comes after the move, as it corrects the position just set.
  TransformHelper::KeepOnScreen(*rect, SCREEN_MARGIN);
}

float UIStarProgressBubble::Width() const {
  return _rect ? _rect->Size().x : 0;
}

bool UIStarProgressBubble::Shown() const {
  return _panel && _panel->ActiveSelf();
}

void UIStarProgressBubble::ProcessClick() {
  if (!_panel) return;
  // The old timer goes before either branch: a bubble opened at 0 s, closed at 1 s and opened
  // again at 1.5 s would otherwise be shut by it at 2 s, not 3.5 s.
  _tasks.CancelAll();
  if (Shown()) {
    _panel->SetActive(false);
    return;
  }
  // Switched on, the panel replays its pop-in.
  _panel->SetActive(true);
  _tasks.Start(AutoClose());
}

Task UIStarProgressBubble::AutoClose() {
  co_await Seconds(AUTO_CLOSE);
  if (_panel) _panel->SetActive(false);
}

// ---- the meter

float ItemStarProgress::Fill() const {
  auto* image = GetNode()->Get<widgets::Image>();
  return image ? image->FillAmount() : 0;
}

void ItemStarProgress::OnEnabled() {
  if (auto* image = GetNode()->Get<widgets::Image>()) image->SetFillAmount(0);
  EventBus::Register(this, GameEventDef::StarChanged, [this](const std::any&) { PlayMeter(); });
  PlayMeter();
}

void ItemStarProgress::OnDisabled() {
  EventBus::Unregister(this);
}

void ItemStarProgress::PlayMeter() {
  RotateManager* rotate = RotateManager::Instance();
  auto* image = GetNode()->Get<widgets::Image>();
  if (!rotate || !image) return;
  // The cast keeps the fraction: 2 stars of 3 give 0.67, and 5 stars are capped at 1.
  const float end = std::min(static_cast<float>(rotate->StarCount()) / FULL_STARS, 1.0f);
  // Read before the tween starts, so a drop such as 1 to 0.33 keeps the scale at 1 and only a rise
  // swells to 1.2.
  const float was = image->FillAmount();
  scene::Node& node = *GetNode();
  auto s = anim::MakeSequence();
  s->Append(anim::FillTo(node, end, FILL_TIME))
      .Join(anim::ScaleTo(node, glm::vec2(end > was ? SWELL : 1.0f), FILL_TIME)
                ->SetEase(anim::Ease::OutQuart)
                .shared_from_this())
      .Append(anim::ScaleTo(node, {1, 1}, FILL_TIME))
      .AppendCallback([] {
        if (RotateManager* r = RotateManager::Instance()) r->CheckStar(true);
      });
}

}  // namespace tessgrid
