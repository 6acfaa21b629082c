// Shows and hides a panel at once, by fading, or by growing from nothing.
#pragma once
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

class ShowHideHelper final : public scene::ComponentOf<ShowHideHelper> {
 public:
  enum class VarietyType { Immediately = 0, GraduallyByAlpha = 1, GraduallyBySize = 2 };
  static constexpr float GraduallyByAlphaDuring = 0.5f;
  static constexpr float GraduallyBySizeDuring = 0.2f;

  ShowHideHelper() = default;
  ShowHideHelper(const ShowHideHelper& o) : ComponentOf(o) {}

  void Show(VarietyType type);
  void Hide(VarietyType type);
  // Shows, then hides after `seconds` of game time.
  void ShowAndAutoHide(VarietyType showType, VarietyType hideType, float seconds);
  bool IsShowing() const { return _isShowing; }

  void OnDisabled() override { _isShowing = false; }
  void OnDestroyed() override;

 private:
  Task AutoHide(VarietyType hideType, float seconds);
  void Play(anim::TweenPtr tween, bool hideAtEnd);

  bool _isShowing = false;
  anim::TweenPtr tween_;
  TaskGroup tasks_;
};

}  // namespace tessgrid
