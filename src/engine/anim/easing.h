// Easing curves: each maps the linear progress of a tween, 0 to 1, onto the shaped progress.
// Every curve gives exactly 0 at 0 and exactly 1 at 1, so tweens land on their end values;
// back and elastic overshoot in between.
#pragma once
#include <optional>
#include <string_view>

namespace tessgrid::anim {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  // Flashes between the start and the end: FLASH_STROKES in-out strokes, there and back, ending
  // at the end.
  InOutFlash,
};

float Evaluate(Ease ease, float t);

// Names as layouts write them: "Linear", "OutBack", "InOutSine"; case is ignored.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace tessgrid::anim
