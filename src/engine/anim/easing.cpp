/*
 * Shapes tween progress with easing curves and translates between curves and their layout names.
 * Evaluate pins the two ends, sends two special curves to functions of their own and looks up the
 * others in one table, where a row pairs an accelerating base shape with a way to mirror it.
 * ParseEase and EaseName read the same table, so its row order ties enumerators, names and
 * formulas together.
 */
#include "engine/anim/easing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace tessgrid::anim {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK_OVERSHOOT = 1.70158f;
// InOut halves the height of a shape and so its overshoot too; InOutBack makes up for that with
// this stronger pull, about 2.595.
constexpr float BACK_OVERSHOOT_IN_OUT = BACK_OVERSHOOT * 1.525f;
constexpr float ELASTIC_PERIOD = 0.3f;
// Strokes of the flash curve: odd, so that the last one ends at the end.
constexpr int FLASH_STROKES = 3;

using Curve = float (*)(float);

// The "in" shapes; "out" and "in-out" are made from them.
float Quad(float t) {
  return t * t;
}
float Cubic(float t) {
  return t * t * t;
}
float Quart(float t) {
  return t * t * t * t;
}
float Quint(float t) {
  return t * t * t * t * t;
}
float Sine(float t) {
  return 1 - std::cos(t * PI / 2);
}
float Expo(float t) {
  // At t = 0 the power would be 2^-10, about 0.001, so zero is returned explicitly.
  return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float Circ(float t) {
  return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
// Dips below zero before it rises: t = 0.5 gives about -0.088.
float Back(float t) {
  return t * t * ((BACK_OVERSHOOT + 1) * t - BACK_OVERSHOOT);
}
float Elastic(float t) {
  if (t == 0 || t == 1) return t;
  // A shift of a quarter period puts the sine at -1 when t nears 1, which the leading minus turns
  // into 1.
  float s = ELASTIC_PERIOD / 4;
  return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * (2 * PI) / ELASTIC_PERIOD);
}
// Four parabolas that meet at height 1, because N is D squared; t = 0.5 falls in the second and
// gives about 0.766.
float OutBounceCurve(float t) {
  constexpr float N = 7.5625f, D = 2.75f;
  if (t < 1 / D) return N * t * t;
  if (t < 2 / D) {
    t -= 1.5f / D;
    return N * t * t + 0.75f;
  }
  if (t < 2.5f / D) {
    t -= 2.25f / D;
    return N * t * t + 0.9375f;
  }
  t -= 2.625f / D;
  return N * t * t + 0.984375f;
}
float Bounce(float t) {
  return 1 - OutBounceCurve(1 - t);
}

// Plays the shape backwards and upside down: Quad at 0.25 gives 1 - 0.5625 = 0.4375.
float Out(Curve in, float t) {
  return 1 - in(1 - t);
}
float InOut(Curve in, float t) {
  // Each half runs at double speed and half height, the second mirrored: Quad at 0.75 gives 1 -
  // 0.25 / 2 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InOutBack(float t) {
  constexpr float S = BACK_OVERSHOOT_IN_OUT;
  if (t < 0.5f) {
    float u = 2 * t;
    return u * u * ((S + 1) * u - S) / 2;
  }
  float u = 2 * t - 2;
  return (u * u * ((S + 1) * u + S) + 2) / 2;
}

float InOutFlash(float t) {
  const float scaled = t * FLASH_STROKES;
  const int stroke = std::min(static_cast<int>(scaled), FLASH_STROKES - 1);
  const float u = InOut(Quad, scaled - static_cast<float>(stroke));
  // Odd strokes run back from 1 to 0: t = 0.4 scales to 1.2, which is stroke 1 eased to 0.08, so
  // the result is 0.92.
  return stroke % 2 == 0 ? u : 1 - u;
}

struct Entry {
  std::string_view name;
  Curve in;  // null for Linear
  enum Kind { In, Out, InOut } kind;
};

// In the order of the enumeration.
constexpr std::array<Entry, 32> CURVES = {{
    {"Linear", nullptr, Entry::In},          {"InQuad", Quad, Entry::In},        {"OutQuad", Quad, Entry::Out},
    {"InOutQuad", Quad, Entry::InOut},       {"InCubic", Cubic, Entry::In},      {"OutCubic", Cubic, Entry::Out},
    {"InOutCubic", Cubic, Entry::InOut},     {"InQuart", Quart, Entry::In},      {"OutQuart", Quart, Entry::Out},
    {"InOutQuart", Quart, Entry::InOut},     {"InQuint", Quint, Entry::In},      {"OutQuint", Quint, Entry::Out},
    {"InOutQuint", Quint, Entry::InOut},     {"InSine", Sine, Entry::In},        {"OutSine", Sine, Entry::Out},
    {"InOutSine", Sine, Entry::InOut},       {"InExpo", Expo, Entry::In},        {"OutExpo", Expo, Entry::Out},
    {"InOutExpo", Expo, Entry::InOut},       {"InCirc", Circ, Entry::In},        {"OutCirc", Circ, Entry::Out},
    {"InOutCirc", Circ, Entry::InOut},       {"InBack", Back, Entry::In},        {"OutBack", Back, Entry::Out},
    {"InOutBack", Back, Entry::InOut},       {"InElastic", Elastic, Entry::In},  {"OutElastic", Elastic, Entry::Out},
    {"InOutElastic", Elastic, Entry::InOut}, {"InBounce", Bounce, Entry::In},    {"OutBounce", Bounce, Entry::Out},
    {"InOutBounce", Bounce, Entry::InOut},   {"InOutFlash", Quad, Entry::InOut},
}};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: tolower is undefined for negative values, which a plain char can hold.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are settled first, so rounding in the curves cannot keep a tween off its end value.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::InOutBack) return InOutBack(t);
  if (ease == Ease::InOutFlash) return InOutFlash(t);
  // Indexing is unchecked and needs a row for each enumerator at the same position.
  const Entry& e = CURVES[static_cast<std::size_t>(ease)];
  if (!e.in) return t;
  switch (e.kind) {
    case Entry::In: return e.in(t);
    case Entry::Out: return Out(e.in, t);
    case Entry::InOut: return InOut(e.in, t);
  }
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (std::size_t i = 0; i < CURVES.size(); ++i)
    if (SameName(CURVES[i].name, name)) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  return CURVES[static_cast<std::size_t>(ease)].name;
}

}  // namespace tessgrid::anim
