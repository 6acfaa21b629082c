// Tweens of plain values through a setter: floats, 2D and 3D vectors and colours, carried as
// four floats. Also punch and shake, which swing around the start and settle back on it.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/tween.h"

namespace tessgrid::anim {

class ValueTween : public Tween {
 public:
  using Value = glm::vec4;
  using Setter = std::function<void(const Value&)>;
  using Getter = std::function<Value()>;

  enum class Shape {
    Lerp,   // from the start to the end
    Punch,  // out by the end value and back, swinging `vibrato` times, each swing smaller
    Shake,  // random offsets up to the end value, fading out
  };

  // Without a getter the start must be given with From. `components` is 1 to 4.
  ValueTween(int components, Setter set, Getter get, Value to, float duration, Shape shape = Shape::Lerp);

  ValueTween& From(Value start);  // otherwise the target's value when the tween first moves
  ValueTween& To(Value end);
  ValueTween& Relative(bool on = true);  // the end is an offset from the start
  // Punch: swings per tween and how far a swing goes past the start (0 to 1).
  // Shake: changes of direction per tween; elasticity is unused.
  ValueTween& SetVibrato(int vibrato, float elasticity = 1);
  // Takes the current value as the start, aims at `end` and restarts.
  void Retarget(Value end, std::optional<float> duration = std::nullopt);

  Value Start() const { return from_; }
  Value End() const { return to_; }
  Value Current() const { return current_; }
  int Components() const { return components_; }
  Shape GetShape() const { return shape_; }

 protected:
  void Render(float eased, int loop) override;
  void Capture() override;
  bool StartIsFixed() const override { return fromSet_; }

 private:
  void MakeShakeOffsets();

  int components_;
  Setter set_;
  Getter get_;
  Value from_{0};
  Value to_{0};
  Value end_{0};  // the end as given, before Relative applies
  Value current_{0};
  Shape shape_;
  bool fromSet_ = false;
  bool relative_ = false;
  int vibrato_ = 10;
  float elasticity_ = 1;
  std::vector<Value> shakeOffsets_;
};

using ValueTweenPtr = std::shared_ptr<ValueTween>;

// Conversions between the carried four floats and the value types.
inline glm::vec4 Pack(float v) {
  return {v, 0, 0, 0};
}
inline glm::vec4 Pack(glm::vec2 v) {
  return {v, 0, 0};
}
inline glm::vec4 Pack(glm::vec3 v) {
  return {v, 0};
}
inline glm::vec4 Pack(glm::vec4 v) {
  return v;
}
template <class T>
T Unpack(const glm::vec4& v);
template <>
inline float Unpack<float>(const glm::vec4& v) {
  return v.x;
}
template <>
inline glm::vec2 Unpack<glm::vec2>(const glm::vec4& v) {
  return {v.x, v.y};
}
template <>
inline glm::vec3 Unpack<glm::vec3>(const glm::vec4& v) {
  return {v.x, v.y, v.z};
}
template <>
inline glm::vec4 Unpack<glm::vec4>(const glm::vec4& v) {
  return v;
}
template <class T>
constexpr int ComponentsOf() {
  if constexpr (std::is_same_v<T, float>)
    return 1;
  else if constexpr (std::is_same_v<T, glm::vec2>)
    return 2;
  else if constexpr (std::is_same_v<T, glm::vec3>)
    return 3;
  else
    return 4;
}

// A plain value from `from` to `to`.
template <class T>
ValueTweenPtr To(std::function<void(T)> set, T from, T to, float duration) {
  auto t = std::make_shared<ValueTween>(
      ComponentsOf<T>(), [set = std::move(set)](const glm::vec4& v) { set(Unpack<T>(v)); }, nullptr, Pack(to),
      duration);
  t->From(Pack(from));
  t->Play();
  return t;
}

// A value read through `get` when the tween first moves.
template <class T>
ValueTweenPtr To(std::function<T()> get, std::function<void(T)> set, T to, float duration) {
  auto t = std::make_shared<ValueTween>(
      ComponentsOf<T>(), [set = std::move(set)](const glm::vec4& v) { set(Unpack<T>(v)); },
      [get = std::move(get)] { return Pack(get()); }, Pack(to), duration);
  t->Play();
  return t;
}

// Swings from the value read through `get` out by `strength` and back.
template <class T>
ValueTweenPtr Punch(std::function<T()> get, std::function<void(T)> set, T strength, float duration, int vibrato = 10,
                    float elasticity = 1) {
  auto t = std::make_shared<ValueTween>(
      ComponentsOf<T>(), [set = std::move(set)](const glm::vec4& v) { set(Unpack<T>(v)); },
      [get = std::move(get)] { return Pack(get()); }, Pack(strength), duration, ValueTween::Shape::Punch);
  t->SetVibrato(vibrato, elasticity);
  t->Play();
  return t;
}

// Shakes the value read through `get` by up to `strength`, settling back on it.
template <class T>
ValueTweenPtr Shake(std::function<T()> get, std::function<void(T)> set, T strength, float duration, int vibrato = 10) {
  auto t = std::make_shared<ValueTween>(
      ComponentsOf<T>(), [set = std::move(set)](const glm::vec4& v) { set(Unpack<T>(v)); },
      [get = std::move(get)] { return Pack(get()); }, Pack(strength), duration, ValueTween::Shape::Shake);
  t->SetVibrato(vibrato);
  t->Play();
  return t;
}

// Calls `onUpdate` only: a timer that can be inspected, restarted and reversed like any tween.
TweenPtr Interval(float duration);

}  // namespace tessgrid::anim
