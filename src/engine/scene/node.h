// A node of the scene: a rectangle placed in its parent by anchors, pivot and offsets, with
// rotation and signed scale, holding components and children.
//
// Spaces: a node's local space has its pivot at the origin, y up, in layout units. Canvas space
// is the root's: layout units from the canvas' bottom-left corner. World space is centred on
// the canvas, y up, one unit being WORLD_UNIT layout units. Screen space is pixels from the
// top left of the window.
//
// Lifetimes: children and components are owned by their node. Destroy() takes a node out of
// the tree at once (it no longer updates, draws or takes hits) and frees it at the end of the
// frame, so a handler may destroy its own widget. Keep Ref<Node> past the current call.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/ref.h"

namespace tessgrid::scene {

class Component;
class Scene;
class Node;

inline constexpr float WORLD_UNIT = 25.0f;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: the lower-left corner (y up)

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + w, y + h}; }
  glm::vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  glm::vec2 Size() const { return {w, h}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  bool operator==(const Rect&) const = default;
};

// Remaps references between an original subtree and its clone, for components that point at
// nodes or components inside the subtree they were cloned with.
class CloneMap {
 public:
  void Add(const Node* from, Node* to) { pairs_.push_back({from, to}); }
  // The clone of `original`, or `original` itself when it lies outside the cloned subtree.
  Node* Map(Node* original) const;
  template <class T>
  T* MapComponent(T* original) const;

 private:
  struct Pair {
    const Node* from;
    Node* to;
  };
  std::vector<Pair> pairs_;
};

class Node final : public Tracked {
 public:
  explicit Node(std::string name = {});
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The scene this node is attached to, or null while detached.
  Scene* GetScene() const { return scene_; }
  // Part of a scene and not waiting for destruction.
  bool Live() const { return scene_ != nullptr; }

  // ---- Tree ----
  Node* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node* Child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Attaches `child` at `index` (-1: last). Created and enabled hooks of a subtree that
  // becomes live run inside this call.
  Node* AddChild(std::unique_ptr<Node> child, int index = -1);
  Node* CreateChild(std::string name, int index = -1);
  // Moves this node under `parent`; with keepWorld its place on screen stays the same.
  void SetParent(Node* parent, bool keepWorld = false, int index = -1);
  // Takes the node out of the tree and hands it to the caller.
  std::unique_ptr<Node> Detach();
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsAncestorOf(const Node* other) const;
  // "Panel/Title": a path of child names; "" is this node. Null when absent.
  Node* Find(std::string_view path) const;
  // The first node of this subtree named `name`, depth first.
  Node* FindDeep(std::string_view name) const;
  std::string Path() const;  // names from the root, for messages

  // A deep copy, detached; components are cloned and references inside the copy remapped.
  std::unique_ptr<Node> Clone() const;
  Node* Instantiate(Node* parent, int index = -1) const { return parent->AddChild(Clone(), index); }

  // Out of the tree now, freed at the end of the frame (at once when not in a scene).
  void Destroy();
  bool Destroying() const { return destroying_; }

  // ---- Hiding: three ways ----
  // Inactive: the subtree neither updates, draws nor takes hits.
  void SetActive(bool active);
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Not shown: the subtree still updates but neither draws nor takes hits.
  void SetShown(bool shown);
  bool Shown() const { return shown_; }
  // Not hittable: the subtree draws but takes no hits.
  void SetHittable(bool hittable);
  bool Hittable() const { return hittable_; }
  // Whether this node's own rectangle takes hits (graphics and widgets switch it on).
  void SetHitTarget(bool on);
  bool HitTarget() const { return hitTarget_; }

  // ---- Placement ----
  glm::vec2 AnchorMin() const { return anchorMin_; }
  glm::vec2 AnchorMax() const { return anchorMax_; }
  glm::vec2 Pivot() const { return pivot_; }
  // The pivot's offset from the anchors' reference point.
  glm::vec2 Position() const { return position_; }
  // Added to the span of the anchors; the whole size when both anchors meet.
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  float Rotation() const { return rotation_; }  // degrees, counter-clockwise
  glm::vec2 Scale() const { return scale_; }    // signed: -1 mirrors

  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetAnchor(glm::vec2 both) { SetAnchors(both, both); }
  void SetPivot(glm::vec2 pivot);
  void SetPosition(glm::vec2 position);
  void SetSizeDelta(glm::vec2 size);
  void SetRotation(float degrees);
  void SetScale(glm::vec2 scale);
  void SetScale(float s) { SetScale({s, s}); }
  // Sets the resolved size, whatever the anchors.
  void SetSize(glm::vec2 size);
  void SetWidth(float w) { SetSize({w, Size().y}); }
  void SetHeight(float h) { SetSize({Size().x, h}); }
  // Anchors spread to the parent's corners, with the edges inset by `offsetMin` (from the
  // lower-left) and `offsetMax` (towards the upper-right, usually negative or zero).
  void Stretch(glm::vec2 offsetMin = {0, 0}, glm::vec2 offsetMax = {0, 0});
  glm::vec2 OffsetMin() const;
  glm::vec2 OffsetMax() const;
  void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);

  glm::vec2 Size() const;
  // The node's rectangle in its own space (the pivot is the origin).
  Rect LocalRect() const;
  // The node's origin (its pivot) in the parent's space.
  glm::vec2 LocalOrigin() const;

  // Own space to the parent's, and to canvas space.
  glm::mat3 LocalMatrix() const;
  const glm::mat3& CanvasMatrix() const;
  glm::vec2 LocalToCanvas(glm::vec2 p) const;
  glm::vec2 CanvasToLocal(glm::vec2 p) const;
  glm::vec2 LocalToWorld(glm::vec2 p) const;
  glm::vec2 WorldToLocal(glm::vec2 p) const;
  glm::vec2 LocalToScreen(glm::vec2 p) const;
  glm::vec2 ScreenToLocal(glm::vec2 p) const;
  // Maps a point of this node's space into `other`'s.
  glm::vec2 LocalToNode(glm::vec2 p, const Node& other) const;
  glm::vec2 WorldPosition() const { return LocalToWorld({0, 0}); }
  void SetWorldPosition(glm::vec2 world);
  // Scale along x of the whole chain, signed, for code that compares sizes across parents.
  glm::vec2 CanvasScale() const;
  // Contains a screen point, in this node's rectangle.
  bool ContainsScreenPoint(glm::vec2 screen) const;
  // The axis-aligned bounds of the rectangle in screen pixels.
  Rect ScreenBounds() const;

  // ---- Look ----
  // Group opacity, multiplied down the subtree.
  void SetAlpha(float alpha);
  float Alpha() const { return alpha_; }
  float HierarchyAlpha() const;
  // An order number of its own: the subtree is drawn and hit in that order among the ordered
  // subtrees of its nearest ordered ancestor (the root's, else), above those of a lower number,
  // and escapes its parents' clipping. None: the parent's.
  void SetOrder(std::optional<int> order);
  std::optional<int> Order() const { return order_; }
  // The order this node draws in (its own, or the nearest ancestor's, else 0).
  int EffectiveOrder() const;

  // ---- Components ----
  template <class T, class... A>
  T* Add(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AddComponent(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentRemoved(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetOrAdd() {
    if (T* t = Get<T>()) return t;
    return Add<T>();
  }
  template <class T>
  T* GetInParents() const {
    for (const Node* n = this; n; n = n->parent_)
      if (T* t = n->Get<T>()) return t;
    return nullptr;
  }
  // Every component of type T in the subtree, depth first; inactive nodes too when asked.
  template <class T>
  void GetInSubtree(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !active_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentRemoved(c.get())) out.push_back(t);
    for (auto& child : children_) child->GetInSubtree(out, includeInactive);
  }
  std::size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(std::size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }
  // Disables the component now and frees it at the end of the frame.
  void RemoveComponent(Component* component);

  // Something that is drawn changed: the next frame redraws.
  void MarkVisualDirty() const;
  // Sizes that layout groups read changed: the next layout pass runs.
  void MarkLayoutDirty() const;
  void MarkUpdatesDirty() const;

 private:
  friend class Scene;
  friend class Component;

  bool ComponentRemoved(const Component* c) const;
  void SetSceneRecursive(Scene* scene);
  void UpdateActiveInHierarchy(bool parentActive);
  void RunCreatedHooks();
  void InvalidateTransform() const;
  void AfterTransformChange(bool sizeChanged = true);
  void CloneInto(Node& copy, CloneMap& map) const;
  void LinkClones(const Node& original, const CloneMap& map);
  const Rect ParentRect() const;

  std::string name_;
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  glm::vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  glm::vec2 position_{0, 0}, sizeDelta_{100, 100}, scale_{1, 1};
  float rotation_ = 0;
  float alpha_ = 1;
  std::optional<int> order_;

  bool active_ = true, activeInHierarchy_ = false;
  bool shown_ = true, hittable_ = true, hitTarget_ = false;
  bool destroying_ = false;

  // Both caches follow the same rule: a clean node has clean ancestors.
  mutable bool matrixDirty_ = true, sizeDirty_ = true;
  mutable glm::mat3 canvasMatrix_{1.0f};
  mutable glm::vec2 size_{0, 0};
};

}  // namespace tessgrid::scene
