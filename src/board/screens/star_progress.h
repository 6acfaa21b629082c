// The small widgets of the stars a player collects on the board: the star icon of a score
// panel's star bar, the bubble that tells the count when the bar is tapped, and a meter that
// fills by itself as stars arrive and buys rotate items with full sets.
#pragma once
#include <string>

#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

namespace widgets {
class Text;
}

// Plays the states of its Clip: "StarBreathe", "StarLight" (a star has landed) and "StarDeath".
class StarItemUI final : public scene::ComponentOf<StarItemUI> {
 public:
  void DoHitAnim() { Play("StarLight"); }
  void DoBreathAni() { Play("StarBreathe"); }
  void DoDeathAnim() { Play("StarDeath"); }

 private:
  void Play(const char* state);
};

// Shown by a tap, gone by the next tap or after AUTO_CLOSE. Its "Rect" child follows the tap
// sideways, never past the screen's edge; its "Rect/Text" shows the count. The node's autoplay
// tweens pop it in.
class UIStarProgressBubble final : public scene::ComponentOf<UIStarProgressBubble> {
 public:
  static constexpr double AUTO_CLOSE = 2.0;
  static constexpr float SCREEN_MARGIN = 16;
  void SetText(const std::string& text);
  void SetOffset(float offsetX);
  // The width of the bubble's panel.
  float Width() const;
  void ProcessClick();
  bool Shown() const;

  UIStarProgressBubble() = default;
  UIStarProgressBubble(const UIStarProgressBubble& o) : ComponentOf(o) {}
  void OnCreated() override;

 private:
  Task AutoClose();
  scene::Ref<scene::Node> _panel, _rect;
  scene::Ref<widgets::Text> _text;
  TaskGroup _tasks;
};

// A meter full at FULL_STARS stars, filled through its node's image; at the end of each fill it
// asks the rotate items to buy what the stars now pay for.
class ItemStarProgress final : public scene::ComponentOf<ItemStarProgress> {
 public:
  static constexpr float FULL_STARS = 3;
  static constexpr float FILL_TIME = 0.5f;
  static constexpr float SWELL = 1.2f;

  float Fill() const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void PlayMeter();
};

}  // namespace tessgrid
