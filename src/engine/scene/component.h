// Behaviour attached to a node. Hooks, in the order they run:
//   OnCreated   once, inside the call that makes it live (attach, add, clone into a scene)
//               on an active node, or when its node first becomes active;
//   OnEnabled   each time it becomes live, active and enabled (inside that call too);
//   OnStart     once, before its first Update;
//   Update, LateUpdate   every frame while enabled;
//   OnDisabled, OnDestroyed.
// A component made from a layout is configured from its markup before it goes live.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/scene/ref.h"

namespace tessgrid::scene {

struct Markup;
class LayoutController;

class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component& other)
      : Tracked(other), drawRole_(other.drawRole_), enabled_(other.enabled_), typeName_(other.typeName_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Node* GetNode() const { return node_; }
  Scene* GetScene() const { return node_ ? node_->GetScene() : nullptr; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool ActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy() && !removed_; }
  bool Removed() const { return removed_; }
  // The registry name it was made under ("Image", "Tween"), or empty for code-made ones.
  std::string_view TypeName() const { return typeName_; }
  void SetTypeName(std::string_view name) { typeName_ = name; }

  // What the drawing and the hits look for on every node, every frame, told without a cast.
  enum class DrawRole : std::uint8_t { None, Graphic, Mask, Clip };
  DrawRole Role() const { return drawRole_; }
  // The component as a row, column, grid or size fitter, or null: the layout pass asks this of
  // every component of every node, so the cast is made once.
  LayoutController* AsLayoutController();

  // A copy for a cloned node; ComponentOf<T> writes it.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // After a whole subtree was cloned: point references at the clones.
  virtual void Remap(const CloneMap&) {}
  // Applies a layout element's attributes and children.
  virtual void Configure(const Markup&) {}

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStart() {}
  // Most components have no per-frame work. The base hooks note it when they run, and the scene
  // stops calling them; an override that calls them would be dropped the same way.
  virtual void Update(float /*dt*/) { noUpdate_ = true; }
  virtual void LateUpdate(float /*dt*/) { noLateUpdate_ = true; }
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  // The node's rectangle changed size.
  virtual void OnRectChanged() {}

 protected:
  explicit Component(DrawRole role) : drawRole_(role) {}

 private:
  friend class Node;
  friend class Scene;
  DrawRole drawRole_ = DrawRole::None;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false, started_ = false, enabledCalled_ = false, removed_ = false;
  bool noUpdate_ = false, noLateUpdate_ = false;
  std::string_view typeName_;
  LayoutController* layout_ = nullptr;
  bool layoutKnown_ = false;
};

// Writes Clone() from the copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

template <class T>
T* CloneMap::MapComponent(T* original) const {
  if (!original) return nullptr;
  Node* from = original->GetNode();
  Node* to = Map(from);
  if (to == from) return original;
  for (std::size_t i = 0; i < from->ComponentCount(); ++i)
    if (from->ComponentAt(i) == original) return dynamic_cast<T*>(to->ComponentAt(i));
  return nullptr;
}

}  // namespace tessgrid::scene
