/*
 * Switches a node on and off, with an optional fade or scale tween. Show and Hide start their
 * tweens through Play, which keeps one at a time, and a hiding tween switches the node off when it
 * completes. The timed variant shows the node, then waits in a task before it calls Hide.
 */
#include "core/widgets/show_hide_helper.h"

#include "engine/anim/node_tweens.h"
#include "engine/context.h"

namespace tessgrid {

void ShowHideHelper::Play(anim::TweenPtr tween, bool hideAtEnd) {
  // The old tween is killed first, so that a fade-in and a fade-out do not both drive the alpha.
  if (tween_) tween_->Kill();
  tween_ = std::move(tween);
  if (hideAtEnd) {
    // The callback holds a Ref and tests it, since the helper may be gone by the time the tween
    // completes.
    scene::Ref<ShowHideHelper> self(this);
    tween_->onComplete.connect([self] {
      if (!self) return;
      self->_isShowing = false;
      self->GetNode()->SetActive(false);
    });
  }
}

void ShowHideHelper::Show(VarietyType type) {
  // The flag stays true until a hiding tween completes, so a Show during a fade-out returns here.
  if (_isShowing) return;
  scene::Node& node = *GetNode();
  node.SetActive(true);
  _isShowing = true;  // after switching on: being enabled does not clear it
  switch (type) {
    case VarietyType::Immediately: node.SetAlpha(1); break;
    case VarietyType::GraduallyByAlpha:
      node.SetAlpha(0);
      Play(anim::FadeTo(node, 1, GraduallyByAlphaDuring), false);
      break;
    case VarietyType::GraduallyBySize:
      // An earlier hide may have left the alpha at 0, which would keep the growing panel
      // invisible.
      node.SetAlpha(1);
      node.SetScale(0);
      Play(anim::ScaleTo(node, {1, 1}, GraduallyBySizeDuring), false);
      break;
  }
}

void ShowHideHelper::Hide(VarietyType type) {
  scene::Node& node = *GetNode();
  switch (type) {
    case VarietyType::Immediately:
      if (tween_) tween_->Kill();
      _isShowing = false;
      node.SetActive(false);
      node.SetAlpha(0);
      break;
    case VarietyType::GraduallyByAlpha:
      node.SetActive(true);
      node.SetAlpha(1);
      Play(anim::FadeTo(node, 0, GraduallyByAlphaDuring), true);
      break;
    case VarietyType::GraduallyBySize:
      node.SetActive(true);
      node.SetScale(1);
      Play(anim::ScaleTo(node, {0, 0}, GraduallyBySizeDuring), true);
      break;
  }
}

void ShowHideHelper::ShowAndAutoHide(VarietyType showType, VarietyType hideType, float seconds) {
  if (_isShowing) return;
  Show(showType);
  // The wait runs alongside the show tween: with a 0.5 second fade and `seconds` at 2, the panel
  // is at full alpha for about 1.5 seconds.
  tasks_.Start(AutoHide(hideType, seconds));
}

Task ShowHideHelper::AutoHide(VarietyType hideType, float seconds) {
  // Counts the frames' game time, so a paused game keeps the panel up.
  double counter = 0;
  double last = Context::Get().clock.gameTime;
  while (counter < seconds) {
    co_await NextFrame();
    double now = Context::Get().clock.gameTime;
    counter += now - last;
    last = now;
  }
  Hide(hideType);
}

void ShowHideHelper::OnDestroyed() {
  tasks_.CancelAll();
  if (tween_) tween_->Kill();
}

}  // namespace tessgrid
