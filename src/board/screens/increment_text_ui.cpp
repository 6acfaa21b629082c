#include "board/screens/increment_text_ui.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/clip_component.h"
#include "engine/context.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"

namespace tessgrid {

namespace {
// Once the gap is no wider than the next fast step, each frame closes this share of it.
constexpr int EASE_DIVISOR = 7;
}  // namespace

int IncrementInteger::Next() {
  if (_value == _target) return _value;
  ++_step;
  const int gap = _target - _value;
  if (std::abs(gap) > _step)
    _value += gap > 0 ? _step : -_step;
  else
    _value += gap > 0 ? std::max(1, gap / EASE_DIVISOR) : std::min(-1, gap / EASE_DIVISOR);
  return _value;
}

// ---- a number text that rolls every frame

void IncrementTextUI::OnCreated() {
  scene::Node* node = GetNode();
  // The text on the widget's own node, else the first under it (a counter's value).
  std::vector<widgets::Text*> texts;
  node->GetInSubtree(texts, true);
  currentScore = scene::Ref<widgets::Text>(texts.empty() ? nullptr : texts.front());
}

void IncrementTextUI::OnEnabled() {
  if (!_isSet) SetScore(0);
}

void IncrementTextUI::SetScore(int score) {
  _isSet = true;
  _increment.Reset(score);
  Show(score);
}

void IncrementTextUI::SetScoreRolling(int score) {
  _increment.SetTarget(score);
}

void IncrementTextUI::Update(float) {
  Show(_increment.Next());
}

void IncrementTextUI::Show(int value) {
  // An unchanged number leaves the text, and so the frame, alone.
  if (_anyWritten && _written == value) return;
  widgets::Text* text = currentScore.Get();
  if (!text) return;
  text->SetText(std::to_string(value));
  _written = value;
  _anyWritten = true;
}

// ---- the IQ rating: a moment's pause, then a roll on every n-th frame that the clip can feel

void IqScoreIncrementTextUI::Configure(const scene::Markup& m) {
  rollFrameInterval = m.attributes.Int("roll-frame-interval", rollFrameInterval);
}

void IqScoreIncrementTextUI::OnCreated() {
  IncrementTextUI::OnCreated();
  deltaAnimator = scene::Ref<anim::ClipComponent>(GetNode()->Get<anim::ClipComponent>());
}

void IqScoreIncrementTextUI::SetDelta(int delta) {
  if (anim::ClipComponent* clip = deltaAnimator.Get()) clip->SetInt(DeltaParam, delta);
}

void IqScoreIncrementTextUI::SetScore(int score) {
  SetDelta(0);
  if (anim::ClipComponent* clip = deltaAnimator.Get()) clip->Play(NormalState, 0);
  IncrementTextUI::SetScore(score);
  _animPlaying = false;
}

void IqScoreIncrementTextUI::SetScoreRolling(int score) {
  SetDelta(score - _increment.Value());
  _rolls.Start(RollAfterDelay(score));
}

Task IqScoreIncrementTextUI::RollAfterDelay(int score) {
  co_await Seconds(ROLL_DELAY);
  _increment.SetTarget(score);
  _animPlaying = true;
}

void IqScoreIncrementTextUI::Update(float) {
  if (!_animPlaying) return;
  if (rollFrameInterval >= 2 && Context::Get().clock.frame % rollFrameInterval != 0) return;
  const int old = _increment.Value();
  const int now = _increment.Next();
  Show(now);
  SetDelta(now - old);
  if (_increment.IsStopped()) {
    SetDelta(0);
    _animPlaying = false;
  }
}

}  // namespace tessgrid
