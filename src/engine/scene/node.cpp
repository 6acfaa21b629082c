/*
 * Holds the scene tree: who owns whom, which nodes are live, and where each one lies. Attaching,
 * detaching and switching nodes on or off lead to UpdateActiveInHierarchy, which walks the subtree
 * and calls the component hooks. Sizes and canvas matrices are cached, dropped for a whole subtree
 * by InvalidateTransform and worked out again when asked for. Changes are passed to the scene as
 * dirty marks for drawing, layout and updates. Hooks run in the middle of these calls and may
 * change the tree, so state is set before a hook and checked again after it.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/layout_controller.h"
#include "engine/scene/scene.h"

namespace tessgrid::scene {

namespace {
// Scales first, then turns, then moves. The columns are the images of the axes: 90 degrees with
// scale (2, 1) sends x to (0, 2) and y to (-1, 0).
glm::mat3 Compose(glm::vec2 origin, float degrees, glm::vec2 scale) {
  float r = glm::radians(degrees);
  float c = std::cos(r), s = std::sin(r);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
  m[2] = glm::vec3(origin, 1);
  return m;
}
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
  return glm::vec2(m * glm::vec3(p, 1));
}
}  // namespace

Node* CloneMap::Map(Node* original) const {
  // A node outside the cloned subtree maps to itself, so references that lead out of it keep their
  // target.
  for (auto& p : pairs_)
    if (p.from == original) return p.to;
  return original;
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  EndLife();
  if (scene_) --scene_->nodeCount_;
  for (auto& c : components_)
    if (c->created_) c->OnDestroyed();
  // Cleared after the OnDestroyed calls above, so those hooks can still reach this node's children
  // and its other components.
  children_.clear();
  components_.clear();
}

// ---- Tree ----

Node* Node::AddChild(std::unique_ptr<Node> child, int index) {
  if (!child) return nullptr;
  Node* raw = child.get();
  // The caller's pointer owns the node already: the old parent's hold on it is dropped, not freed.
  if (raw->parent_) (void)raw->Detach().release();
  raw->parent_ = this;
  // Checked after the Detach above, so a move within the same parent counts places without this
  // node. An index out of range appends.
  if (index < 0 || index > static_cast<int>(children_.size())) index = static_cast<int>(children_.size());
  children_.insert(children_.begin() + index, std::move(child));
  MarkUpdatesDirty();
  raw->InvalidateTransform();
  if (scene_) {
    // The whole subtree learns its scene before any node goes live, because activity requires a
    // scene and the hooks may ask for it.
    raw->SetSceneRecursive(scene_);
    raw->UpdateActiveInHierarchy(activeInHierarchy_);
  }
  MarkVisualDirty();
  MarkLayoutDirty();
  return raw;
}

Node* Node::CreateChild(std::string name, int index) {
  return AddChild(std::make_unique<Node>(std::move(name)), index);
}

std::unique_ptr<Node> Node::Detach() {
  if (!parent_) return nullptr;
  // Marked first, while the node still has its scene and its active state; without them these
  // marks do nothing.
  MarkVisualDirty();
  MarkLayoutDirty();
  Node* parent = parent_;
  auto it = std::find_if(parent->children_.begin(), parent->children_.end(),
                         [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  parent->children_.erase(it);
  MarkUpdatesDirty();
  parent_ = nullptr;
  if (scene_) {
    // Runs before the scene is cleared, so OnDisabled hooks can still reach it. The parent is
    // already gone by then.
    UpdateActiveInHierarchy(false);
    SetSceneRecursive(nullptr);
  }
  InvalidateTransform();
  return self;
}

void Node::SetParent(Node* parent, bool keepWorld, int index) {
  // Only attached nodes move this way; a detached one is handed over with AddChild.
  if (!parent || !parent_ || parent == this || IsAncestorOf(parent)) return;
  // Taken before the move, while the old parent still counts.
  glm::mat3 before = CanvasMatrix();
  // A live subtree is switched off and on again by this, so its enabled components get OnDisabled
  // and then OnEnabled. OnCreated isn't repeated.
  parent->AddChild(Detach(), index);
  if (keepWorld) {
    glm::mat3 local = glm::inverse(parent->CanvasMatrix()) * before;
    glm::vec2 xAxis(local[0]), yAxis(local[1]);
    float sx = glm::length(xAxis);
    // The determinant carries the sign of a mirroring, and the x scale is always taken as
    // positive. A local scale of (-2, 3) without rotation comes back as 180 degrees with (2, -3),
    // which is the same matrix. Skew can't be held by one rotation and two scales, so it is
    // dropped.
    float det = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    float sy = sx > 0 ? det / sx : glm::length(yAxis);
    rotation_ = glm::degrees(std::atan2(xAxis.y, xAxis.x));
    scale_ = {sx, sy};
    glm::vec2 origin(local[2]);
    // LocalOrigin is the anchor point plus position_, so this leaves the anchor point within the
    // new parent. If that is at 100 and the origin must be at 130, position_ becomes 30.
    glm::vec2 anchorsOnly = LocalOrigin() - position_;
    position_ = origin - anchorsOnly;
    AfterTransformChange(false);
  }
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& list = parent_->children_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  int from = SiblingIndex();
  int last = static_cast<int>(list.size()) - 1;
  if (index < 0 || index > last) index = last;
  if (index == from) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  // The node is already out of the list, so `index` is its final place: moving A to 2 in A B C D
  // gives B C A D.
  list.insert(list.begin() + index, std::move(self));
  MarkUpdatesDirty();
  MarkVisualDirty();
  MarkLayoutDirty();
}

bool Node::IsAncestorOf(const Node* other) const {
  // Starts at the parent, so a node isn't its own ancestor; SetParent tests for that case
  // separately.
  for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

// Follows the first child with a matching name at each level and doesn't go back to try a later
// namesake. Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this node.
Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
  }
  return const_cast<Node*>(at);
}

// Goes depth first: a match deep under the first child is found before the second child itself is
// looked at.
Node* Node::FindDeep(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* n = c->FindDeep(name)) return n;
  }
  return nullptr;
}

std::string Node::Path() const {
  if (!parent_) return name_;
  std::string up = parent_->Path();
  return up.empty() ? name_ : up + "/" + name_;
}

std::unique_ptr<Node> Node::Clone() const {
  auto copy = std::make_unique<Node>(name_);
  CloneMap map;
  CloneInto(*copy, map);
  // A second pass, because a component may refer to a node that is copied after it. The copy has
  // no scene yet, so its OnCreated and OnEnabled wait until it is added to a live tree.
  copy->LinkClones(*this, map);
  return copy;
}

void Node::CloneInto(Node& copy, CloneMap& map) const {
  map.Add(this, &copy);
  copy.anchorMin_ = anchorMin_;
  copy.anchorMax_ = anchorMax_;
  copy.pivot_ = pivot_;
  copy.position_ = position_;
  copy.sizeDelta_ = sizeDelta_;
  copy.scale_ = scale_;
  copy.rotation_ = rotation_;
  copy.alpha_ = alpha_;
  copy.order_ = order_;
  copy.active_ = active_;
  copy.shown_ = shown_;
  copy.hittable_ = hittable_;
  copy.hitTarget_ = hitTarget_;
  for (auto& c : components_) {
    if (c->removed_) continue;
    auto cc = c->Clone();
    cc->node_ = &copy;
    copy.components_.push_back(std::move(cc));
  }
  for (auto& child : children_) {
    auto cc = std::make_unique<Node>(child->name_);
    child->CloneInto(*cc, map);
    cc->parent_ = &copy;
    copy.children_.push_back(std::move(cc));
  }
}

void Node::LinkClones(const Node&, const CloneMap& map) {
  for (auto& c : components_) c->Remap(map);
  for (auto& child : children_) child->LinkClones(*child, map);
}

void Node::Destroy() {
  // The flag stops a second Destroy made from an OnDisabled hook while Detach is running. The
  // scene's root can't be destroyed this way.
  if (destroying_ || (scene_ && this == &scene_->Root())) return;
  destroying_ = true;
  // Kept here because Detach clears scene_.
  Scene* scene = scene_;
  if (!parent_) return;  // the top of a detached tree belongs to whoever holds it
  auto self = Detach();
  // Freed at the end of the frame, since a handler of this very node may be running; a
  // detached subtree runs nothing and goes now.
  if (scene) scene->Bury(std::move(self));
}

// ---- Hiding ----

void Node::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (!scene_) return;
  bool shownBefore = activeInHierarchy_;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
  if (shownBefore != activeInHierarchy_) {
    // Marks the scene directly, since the node's own marks do nothing once it has been switched
    // off.
    scene_->MarkVisualDirty();
    scene_->MarkLayoutDirty();
  }
}

void Node::SetShown(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  if (scene_) scene_->MarkLayersDirty();
  MarkVisualDirty();
}

void Node::SetHittable(bool hittable) {
  hittable_ = hittable;
}
void Node::SetHitTarget(bool on) {
  hitTarget_ = on;
}

void Node::SetSceneRecursive(Scene* scene) {
  // The count changes only when a node really enters or leaves a scene, so repeating a call
  // doesn't count it twice.
  if (scene_ != scene) {
    if (scene_) --scene_->nodeCount_;
    if (scene) ++scene->nodeCount_;
  }
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && active_ && scene_ != nullptr;
  // The walk can stop here: the children depend on this state and their own flags, and this state
  // hasn't changed.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  MarkUpdatesDirty();
  // Hooks may add components or children; indexes are re-read every step.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->removed_) continue;
    if (now) {
      if (!c->created_) {
        c->created_ = true;
        c->OnCreated();
      }
      // OnCreated may have switched this node off again. That nested call has already dealt with
      // the components and children, so the outer walk must not go on enabling them.
      if (!activeInHierarchy_) return;
      // enabledCalled_ pairs the two hooks: OnEnabled isn't repeated if OnCreated has already
      // caused it, and OnDisabled comes only after an OnEnabled.
      if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnabled();
      }
    } else if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisabled();
    }
  }
  // Passes the current state and not `now`, since a hook above may have changed it.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

// ---- Placement ----

void Node::SetAnchors(glm::vec2 min, glm::vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  AfterTransformChange();
}
void Node::SetPivot(glm::vec2 pivot) {
  pivot_ = pivot;
  AfterTransformChange();
}
void Node::SetPosition(glm::vec2 position) {
  if (position == position_) return;
  position_ = position;
  AfterTransformChange(false);
}
void Node::SetSizeDelta(glm::vec2 size) {
  if (size == sizeDelta_) return;
  sizeDelta_ = size;
  AfterTransformChange();
}
void Node::SetRotation(float degrees) {
  if (degrees == rotation_) return;
  rotation_ = degrees;
  AfterTransformChange(false);
}
void Node::SetScale(glm::vec2 scale) {
  if (scale == scale_) return;
  scale_ = scale;
  AfterTransformChange(false);
}

void Node::SetSize(glm::vec2 size) {
  // The anchors already give the node part of its size. With a parent 400 wide and anchors 0 to 1,
  // a width of 300 needs a size delta of -100.
  glm::vec2 span = ParentRect().Size() * (anchorMax_ - anchorMin_);
  SetSizeDelta(size - span);
}

void Node::Stretch(glm::vec2 offsetMin, glm::vec2 offsetMax) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  SetOffsets(offsetMin, offsetMax);
}

glm::vec2 Node::OffsetMin() const {
  return position_ - sizeDelta_ * pivot_;
}
glm::vec2 Node::OffsetMax() const {
  return position_ + sizeDelta_ * (glm::vec2(1) - pivot_);
}

void Node::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
  sizeDelta_ = offsetMax - offsetMin;
  // The inverse of OffsetMin and OffsetMax. With a pivot of 0.5, offsets 10 and -20 give a size
  // delta of -30 and a position of 10 - 15 = -5.
  position_ = offsetMin + sizeDelta_ * pivot_;
  AfterTransformChange();
}

// The root is laid out against the canvas; the top of a detached tree gets a default Rect.
const Rect Node::ParentRect() const {
  if (parent_) return parent_->LocalRect();
  if (scene_ && this == &scene_->Root()) return {0, 0, scene_->CanvasSize().x, scene_->CanvasSize().y};
  return {};
}

glm::vec2 Node::Size() const {
  // Hit tests and layouts ask for sizes many times a frame, each asking its parents in turn.
  if (sizeDirty_) {
    // A parent 400 wide with anchors 0.25 to 0.75 and a delta of 20 gives 400 * 0.5 + 20 = 220.
    size_ = ParentRect().Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    sizeDirty_ = false;
  }
  return size_;
}

Rect Node::LocalRect() const {
  glm::vec2 size = Size();
  // Node space has its origin at the pivot: a 100 by 40 node with a centred pivot starts at (-50,
  // -20).
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 Node::LocalOrigin() const {
  Rect parent = ParentRect();
  // The pivot also picks the point between the two anchors that position_ is measured from. In a
  // parent running from -100 to 100, anchors 0 to 1 and a pivot of 0.25 give -100 + 200 * 0.25 =
  // -50.
  glm::vec2 anchorRef = parent.Min() + parent.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
  return anchorRef + position_;
}

glm::mat3 Node::LocalMatrix() const {
  return Compose(LocalOrigin(), rotation_, scale_);
}

const glm::mat3& Node::CanvasMatrix() const {
  if (matrixDirty_) {
    // Asking the parent first cleans the chain above, which InvalidateTransform relies on when it
    // stops at a dirty node.
    canvasMatrix_ = parent_ ? parent_->CanvasMatrix() * LocalMatrix() : LocalMatrix();
    matrixDirty_ = false;
  }
  return canvasMatrix_;
}

glm::vec2 Node::LocalToCanvas(glm::vec2 p) const {
  return Apply(CanvasMatrix(), p);
}
glm::vec2 Node::CanvasToLocal(glm::vec2 p) const {
  return Apply(glm::inverse(CanvasMatrix()), p);
}

glm::vec2 Node::LocalToWorld(glm::vec2 p) const {
  glm::vec2 c = LocalToCanvas(p);
  return scene_ ? scene_->CanvasToWorld(c) : c / WORLD_UNIT;
}
glm::vec2 Node::WorldToLocal(glm::vec2 p) const {
  return CanvasToLocal(scene_ ? scene_->WorldToCanvas(p) : p * WORLD_UNIT);
}
glm::vec2 Node::LocalToScreen(glm::vec2 p) const {
  glm::vec2 c = LocalToCanvas(p);
  return scene_ ? scene_->CanvasToScreen(c) : c;
}
glm::vec2 Node::ScreenToLocal(glm::vec2 p) const {
  return CanvasToLocal(scene_ ? scene_->ScreenToCanvas(p) : p);
}

glm::vec2 Node::LocalToNode(glm::vec2 p, const Node& other) const {
  return other.CanvasToLocal(LocalToCanvas(p));
}

void Node::SetWorldPosition(glm::vec2 world) {
  glm::vec2 canvas = scene_ ? scene_->WorldToCanvas(world) : world * WORLD_UNIT;
  glm::vec2 inParent = parent_ ? parent_->CanvasToLocal(canvas) : canvas;
  // LocalOrigin already includes position_, so only the distance still to go is added, and the
  // anchors stay as they are.
  SetPosition(position_ + inParent - LocalOrigin());
}

glm::vec2 Node::CanvasScale() const {
  const glm::mat3& m = CanvasMatrix();
  float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  float sx = glm::length(glm::vec2(m[0]));
  // The y scale takes the sign, as in SetParent: a node mirrored on one axis reports a negative y
  // whichever axis it was.
  return {sx, sx > 0 ? det / sx : 0};
}

bool Node::ContainsScreenPoint(glm::vec2 screen) const {
  return LocalRect().Contains(ScreenToLocal(screen));
}

// All four corners are needed because the node may be turned; the result is the upright box around
// them and can be larger than the node.
Rect Node::ScreenBounds() const {
  Rect r = LocalRect();
  glm::vec2 corners[4] = {r.Min(), {r.x, r.y + r.h}, r.Max(), {r.x + r.w, r.y}};
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (auto& c : corners) {
    glm::vec2 s = LocalToScreen(c);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Node::InvalidateTransform() const {
  // A clean node has clean ancestors, so a dirty one has dirty descendants already.
  if (matrixDirty_ && sizeDirty_) return;
  matrixDirty_ = sizeDirty_ = true;
  for (auto& c : children_) c->InvalidateTransform();
}

void Node::AfterTransformChange(bool sizeChanged) {
  // Force the walk even when this node was already dirty: children's cached sizes follow.
  matrixDirty_ = false;
  InvalidateTransform();
  MarkVisualDirty();
  // Moving, turning or scaling a node changes nobody's size; groups only care about sizes.
  if (sizeChanged) MarkLayoutDirty();
}

// ---- Look ----

void Node::SetAlpha(float alpha) {
  if (alpha == alpha_) return;
  alpha_ = alpha;
  MarkVisualDirty();
}

float Node::HierarchyAlpha() const {
  float a = 1;
  for (const Node* n = this; n; n = n->parent_) a *= n->alpha_;
  return a;
}

void Node::SetOrder(std::optional<int> order) {
  if (order == order_) return;
  order_ = order;
  if (scene_) scene_->MarkLayersDirty();
  MarkVisualDirty();
}

// The nearest order set on the way up wins; orders aren't added together.
int Node::EffectiveOrder() const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->order_) return *n->order_;
  return 0;
}

// ---- Components ----

Component* Node::AddComponent(std::unique_ptr<Component> component) {
  // `component` must not be null, since it is used at once.
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  MarkUpdatesDirty();
  MarkVisualDirty();
  MarkLayoutDirty();
  if (activeInHierarchy_) {
    raw->created_ = true;
    raw->OnCreated();
    // Everything is tested again because OnCreated may have switched the node off, disabled or
    // removed the component, or already caused OnEnabled.
    if (raw->enabled_ && activeInHierarchy_ && !raw->enabledCalled_ && !raw->removed_) {
      raw->enabledCalled_ = true;
      raw->OnEnabled();
    }
  }
  return raw;
}

bool Node::ComponentRemoved(const Component* c) const {
  return c->removed_;
}

void Node::RemoveComponent(Component* component) {
  if (!component || component->node_ != this || component->removed_) return;
  if (component->enabledCalled_) {
    component->enabledCalled_ = false;
    component->OnDisabled();
  }
  // From here on a repeated removal returns early and the activation walk passes this component
  // by.
  component->removed_ = true;
  MarkUpdatesDirty();
  MarkVisualDirty();
  MarkLayoutDirty();
  if (scene_) {
    scene_->BuryComponent(this, component);
    return;
  }
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
  if (it != components_.end()) {
    // A component that never went live gets no OnDestroyed, as it had no OnCreated. Without a
    // scene to defer to, it is freed at once and the caller's pointer is dead.
    if ((*it)->created_) (*it)->OnDestroyed();
    components_.erase(it);
  }
}

// Changes under an inactive node show nowhere (a tween may still be writing to it); turning
// the node on marks the scene itself.
void Node::MarkVisualDirty() const {
  if (scene_ && activeInHierarchy_) scene_->MarkVisualDirty();
}
void Node::MarkUpdatesDirty() const {
  if (scene_) scene_->MarkUpdatesDirty();
}
void Node::MarkLayoutDirty() const {
  if (scene_ && activeInHierarchy_) scene_->MarkLayoutDirty();
}

// ---- Component ----

LayoutController* Component::AsLayoutController() {
  // A flag of its own is needed because null is a valid answer and has to be remembered too.
  if (!layoutKnown_) {
    layoutKnown_ = true;
    layout_ = dynamic_cast<LayoutController*>(this);
  }
  return layout_;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!node_) return;
  node_->MarkUpdatesDirty();
  node_->MarkVisualDirty();
  node_->MarkLayoutDirty();
  // Under an inactive node only the wish is stored; UpdateActiveInHierarchy reads enabled_ when
  // the node goes live.
  if (!node_->activeInHierarchy_ || removed_) return;
  if (enabled && !enabledCalled_) {
    // Set before the hook, so that a SetEnabled made inside it sees the new state and the hooks
    // stay paired.
    enabledCalled_ = true;
    OnEnabled();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisabled();
  }
}

}  // namespace tessgrid::scene
