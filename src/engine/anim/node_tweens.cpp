/*
 * Builds tweens that drive one node's properties through ReadProperty and WriteProperty. Most go
 * through Make, which creates the accessors, binds the tween to the node and starts it; the
 * wrappers only choose the property and pack the target. PathTo repeats those steps for a path.
 * The node's address in the binding is also the key by which FindTweens and KillTweens look tweens
 * up.
 */
#include "engine/anim/node_tweens.h"

#include "engine/anim/animations.h"
#include "engine/anim/node_property.h"
#include "engine/scene/node.h"

namespace tessgrid::anim {
namespace {

// With the Lerp shape, to is the end value; with Punch or Shake it carries the strength of the
// movement instead.
ValueTweenPtr Make(scene::Node& node, Property property, glm::vec4 to, float duration,
                   ValueTween::Shape shape = ValueTween::Shape::Lerp) {
  // The accessors can outlive the node, so they hold a Ref and look it up on each call; a raw
  // pointer or reference would dangle.
  scene::Ref<scene::Node> ref(&node);
  auto set = [ref, property](const glm::vec4& v) {
    if (scene::Node* n = ref.Get()) WriteProperty(*n, property, v);
  };
  auto get = [ref, property] {
    scene::Node* n = ref.Get();
    return n ? ReadProperty(*n, property) : glm::vec4(0);
  };
  auto t = std::make_shared<ValueTween>(ComponentsOf(property), set, get, to, duration, shape);
  t->BindTo(BindingOf(node));
  t->Play();
  return t;
}

}  // namespace

Binding BindingOf(scene::Node& node) {
  scene::Ref<scene::Node> ref(&node);
  // The address serves as identity, while the callback decides whether the tween may go on. It
  // turns false as soon as destruction begins, even if the Ref still finds the node.
  return {&node, [ref] {
            scene::Node* n = ref.Get();
            return n && !n->Destroying();
          }};
}

// The target must use the layout of ReadProperty, for example x and y for Scale but x alone for
// Alpha.
ValueTweenPtr PropertyTo(scene::Node& node, Property property, glm::vec4 to, float duration) {
  return Make(node, property, to, duration);
}

ValueTweenPtr MoveTo(scene::Node& node, glm::vec2 to, float duration) {
  return Make(node, Property::Position, Pack(to), duration);
}
ValueTweenPtr OffsetTo(scene::Node& node, glm::vec2 to, float duration) {
  return Make(node, Property::AnchoredOffset, Pack(to), duration);
}
ValueTweenPtr ScaleTo(scene::Node& node, glm::vec2 to, float duration) {
  return Make(node, Property::Scale, Pack(to), duration);
}
ValueTweenPtr RotateTo(scene::Node& node, float degrees, float duration) {
  return Make(node, Property::Rotation, Pack(degrees), duration);
}
ValueTweenPtr FadeTo(scene::Node& node, float alpha, float duration) {
  return Make(node, Property::Alpha, Pack(alpha), duration);
}
ValueTweenPtr ColourTo(scene::Node& node, glm::vec4 rgba, float duration) {
  return Make(node, Property::Colour, rgba, duration);
}
ValueTweenPtr SizeTo(scene::Node& node, glm::vec2 to, float duration) {
  return Make(node, Property::Size, Pack(to), duration);
}
ValueTweenPtr FillTo(scene::Node& node, float amount, float duration) {
  return Make(node, Property::FillAmount, Pack(amount), duration);
}

ValueTweenPtr PunchScale(scene::Node& node, glm::vec2 punch, float duration, int vibrato, float elasticity) {
  auto t = Make(node, Property::Scale, Pack(punch), duration, ValueTween::Shape::Punch);
  // Make has already called Play, but the tween first moves on the next tick, so settings applied
  // here still count.
  t->SetVibrato(vibrato, elasticity);
  return t;
}
ValueTweenPtr PunchOffset(scene::Node& node, glm::vec2 punch, float duration, int vibrato, float elasticity) {
  // Acts on the anchored offset, so a punch is a displacement in the node's own placement and not
  // a point in the parent's space.
  auto t = Make(node, Property::AnchoredOffset, Pack(punch), duration, ValueTween::Shape::Punch);
  t->SetVibrato(vibrato, elasticity);
  return t;
}
ValueTweenPtr ShakeOffset(scene::Node& node, glm::vec2 strength, float duration, int vibrato) {
  auto t = Make(node, Property::AnchoredOffset, Pack(strength), duration, ValueTween::Shape::Shake);
  t->SetVibrato(vibrato);
  return t;
}
ValueTweenPtr ShakeRotation(scene::Node& node, float degrees, float duration, int vibrato) {
  auto t = Make(node, Property::Rotation, Pack(degrees), duration, ValueTween::Shape::Shake);
  t->SetVibrato(vibrato);
  return t;
}

std::shared_ptr<PathTween> PathTo(scene::Node& node, std::vector<glm::vec2> points, PathKind kind, float duration) {
  std::vector<glm::vec3> at;
  at.reserve(points.size());
  // PathTween works in three dimensions; z is 0 here, and WriteProperty uses only x and y for
  // Position.
  for (glm::vec2 p : points) at.emplace_back(p, 0);
  scene::Ref<scene::Node> ref(&node);
  // Unlike Make, this passes no getter, so the path cannot pick up the node's current position by
  // itself.
  auto t = std::make_shared<PathTween>(
      [ref](const glm::vec3& p) {
        if (scene::Node* n = ref.Get()) WriteProperty(*n, Property::Position, glm::vec4(p, 0));
      },
      std::move(at), kind, duration);
  t->BindTo(BindingOf(node));
  t->Play();
  return t;
}

std::vector<TweenPtr> FindTweens(scene::Node& node, std::string_view id) {
  // Both the id and the node's address are passed, so the same id can be used on several nodes.
  return Animations::Get().FindTweens(id, &node);
}

int KillTweens(scene::Node& node) {
  return Animations::Get().KillTweens(&node);
}

}  // namespace tessgrid::anim
