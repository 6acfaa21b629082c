// Tweens of a node's properties. Each is bound to its node: it never touches the node once
// it is destroyed, and dies with it. They start at the node's current value unless given a
// start with From, and play from the next tick.
//
//   anim::ScaleTo(*badge, {1.5f, 1.5f}, 0.5f)->SetEase(Ease::OutBack);
//   anim::FadeTo(*tip, 0, 0.3f)->SetDelay(2);
#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/clip.h"
#include "engine/anim/path_tween.h"
#include "engine/anim/value_tween.h"

namespace tessgrid::scene {
class Node;
}

namespace tessgrid::anim {

// The binding every node tween carries: alive while the node exists and is not being destroyed.
Binding BindingOf(scene::Node& node);

ValueTweenPtr PropertyTo(scene::Node& node, Property property, glm::vec4 to, float duration);

ValueTweenPtr MoveTo(scene::Node& node, glm::vec2 to, float duration);    // the pivot in the parent's space
ValueTweenPtr OffsetTo(scene::Node& node, glm::vec2 to, float duration);  // the anchored offset
ValueTweenPtr ScaleTo(scene::Node& node, glm::vec2 to, float duration);
ValueTweenPtr RotateTo(scene::Node& node, float degrees, float duration);  // 720 turns twice
ValueTweenPtr FadeTo(scene::Node& node, float alpha, float duration);
ValueTweenPtr ColourTo(scene::Node& node, glm::vec4 rgba, float duration);
ValueTweenPtr SizeTo(scene::Node& node, glm::vec2 to, float duration);
ValueTweenPtr FillTo(scene::Node& node, float amount, float duration);

// Out and back to where it was.
ValueTweenPtr PunchScale(scene::Node& node, glm::vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
ValueTweenPtr PunchOffset(scene::Node& node, glm::vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
ValueTweenPtr ShakeOffset(scene::Node& node, glm::vec2 strength, float duration, int vibrato = 10);
ValueTweenPtr ShakeRotation(scene::Node& node, float degrees, float duration, int vibrato = 10);

// Moves the pivot through points of the parent's space; the node's own position is not
// added, so pass it first to start from where it stands.
std::shared_ptr<PathTween> PathTo(scene::Node& node, std::vector<glm::vec2> points, PathKind kind, float duration);

// A plain value that belongs to a node: its setter is never called once the node is gone.
template <class T>
ValueTweenPtr ValueOn(scene::Node& node, std::function<void(T)> set, T from, T to, float duration) {
  auto t = To<T>(std::move(set), from, to, duration);
  t->BindTo(BindingOf(node));
  return t;
}

// The named tweens bound to a node, and an end to all of its running and named ones.
std::vector<TweenPtr> FindTweens(scene::Node& node, std::string_view id);
int KillTweens(scene::Node& node);

}  // namespace tessgrid::anim
