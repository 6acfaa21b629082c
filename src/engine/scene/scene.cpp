/*
 * Runs one scene frame by frame: it owns the root node, maps canvas units to window pixels, and
 * walks the tree for updates, layout, drawing, hit tests and deferred frees. Update and LateUpdate
 * work from lists gathered together when updatesDirty_ is set, so Update has to come first in a
 * frame. Draw and HitTest share one sorted list of layers, a layer being the root or a subtree
 * with its own order; drawing goes through it forwards and hit testing backwards, so what is drawn
 * last is hit first. EndFrame frees removed components and destroyed nodes, once no hook of the
 * frame is still running on them.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/layout_controller.h"

namespace tessgrid::scene {

// One instance for the whole process, built on the first call.
Services& GetServices() {
  static Services services;
  return services;
}

namespace {
// The enabled component of a drawing role on a node, found by its role: these run for every node
// of every frame, where a cast per component would cost more than the drawing itself.
template <class T>
T* Enabled(const Node& n, Component::DrawRole role) {
  // The static_cast rests on the role alone, so a component may report a role only if it really is
  // of the matching class. The first enabled match wins.
  for (std::size_t i = 0; i < n.ComponentCount(); ++i) {
    Component* c = n.ComponentAt(i);
    if (c->Role() == role && c->ActiveAndEnabled()) return static_cast<T*>(c);
  }
  return nullptr;
}

Mask* EnabledMask(const Node& n) {
  return Enabled<Mask>(n, Component::DrawRole::Mask);
}

bool Clips(const Node& n) {
  return Enabled<RectClip>(n, Component::DrawRole::Clip) != nullptr;
}

// What a hit test needs of a node, in one pass over its components: whether it clips what lies
// under it (a clip or a mask), and whether it takes hits itself.
struct HitRoles {
  // A mask counts here by its node's rectangle; the shape it draws plays no part in hits.
  bool clips = false, takesHits = false;
};
HitRoles HitRolesOf(const Node& n) {
  HitRoles roles;
  roles.takesHits = n.HitTarget();
  for (std::size_t i = 0; i < n.ComponentCount(); ++i) {
    Component* c = n.ComponentAt(i);
    Component::DrawRole role = c->Role();
    if (role == Component::DrawRole::None || !c->ActiveAndEnabled()) continue;
    if (role == Component::DrawRole::Graphic)
      roles.takesHits = roles.takesHits || static_cast<Graphic*>(c)->RaycastTarget();
    else
      roles.clips = true;
  }
  return roles;
}
}  // namespace

// Anchors at 0 and 1 with a zero pivot and size delta make the root cover the canvas, its origin
// in the lower-left corner. The fields are written directly, so SetScreenSize must follow to
// refresh the cached transforms. Until the last call marks the root active in the hierarchy, the
// update and layout walks would turn back at it.
Scene::Scene() : root_(std::make_unique<Node>("")), input_(std::make_unique<input::Input>(*this)) {
  root_->SetSceneRecursive(this);
  root_->anchorMin_ = {0, 0};
  root_->anchorMax_ = {1, 1};
  root_->pivot_ = {0, 0};
  root_->sizeDelta_ = {0, 0};
  SetScreenSize(screen_.x, screen_.y);
  root_->UpdateActiveInHierarchy(true);
}

Scene::~Scene() {
  // Hooks that run while the tree goes may still reach the scene's members.
  root_->UpdateActiveInHierarchy(false);
  // Components still waiting in removed_ belong to their nodes, so clearing that list frees none
  // of them; they go with the nodes.
  root_->SetSceneRecursive(nullptr);
  input_.reset();
  removed_.clear();
  graveyard_.clear();
  root_.reset();
}

void Scene::SetScreenSize(int widthPx, int heightPx) {
  // At least one pixel each way, which keeps the divisions below defined for a window of size
  // zero.
  screen_ = {std::max(widthPx, 1), std::max(heightPx, 1)};
  float aspect = static_cast<float>(screen_.x) / static_cast<float>(screen_.y);
  // A wider window fixes the canvas height and lets the width grow; a narrower one does the
  // reverse. At twice the reference aspect the canvas is 2 * CANVAS_WIDTH by CANVAS_HEIGHT. The
  // small tolerance keeps rounding from deciding when the aspects are equal.
  bool wider = aspect > CANVAS_WIDTH / CANVAS_HEIGHT + 1e-6f;
  scale_ = wider ? screen_.y / CANVAS_HEIGHT : screen_.x / CANVAS_WIDTH;
  canvas_ = glm::vec2(screen_) / scale_;
  // glm matrices are indexed by column, so the last one holds the translation. This must stay the
  // same mapping as CanvasToScreen: with scale 2 and a height of 600, canvas (10, 20) lands on
  // pixel (20, 560).
  toScreen_ = glm::mat3(1.0f);
  toScreen_[0] = glm::vec3(scale_, 0, 0);
  toScreen_[1] = glm::vec3(0, -scale_, 0);
  toScreen_[2] = glm::vec3(0, static_cast<float>(screen_.y), 1);
  root_->AfterTransformChange();
  visualDirty_ = layoutDirty_ = true;
}

glm::vec2 Scene::CanvasToScreen(glm::vec2 c) const {
  return {c.x * scale_, screen_.y - c.y * scale_};
}
glm::vec2 Scene::ScreenToCanvas(glm::vec2 s) const {
  return {s.x / scale_, (screen_.y - s.y) / scale_};
}

// ---- Update ----

void Scene::CollectUpdates(Node& node) {
  if (!node.activeInHierarchy_) return;
  for (auto& c : node.components_) {
    if (!c->enabled_ || c->removed_) continue;
    if (!c->noUpdate_) updates_.emplace_back(c.get());
    if (!c->noLateUpdate_) lateUpdates_.emplace_back(c.get());
  }
  for (auto& child : node.children_) CollectUpdates(*child);
}

void Scene::Update(float dt) {
  if (updatesDirty_) {
    // Cleared before any hook runs, so a change made by a hook still causes a new gathering next
    // frame.
    updatesDirty_ = false;
    updates_.clear();
    lateUpdates_.clear();
    CollectUpdates(*root_);
  }
  // Nothing adds to the list while it runs: it is gathered again only at the start of a frame.
  std::size_t kept = 0;
  // Calls the hooks and compacts the list in one pass. Entries whose component is gone are
  // dropped, while disabled ones keep their place uncalled, so that order is preserved. If entry 1
  // of 4 is gone, entries 2 and 3 move to 1 and 2 and the list shrinks to 3.
  for (std::size_t i = 0; i < updates_.size(); ++i) {
    Component* c = updates_[i].Get();
    if (!c) continue;
    if (c->ActiveAndEnabled()) {
      if (!c->started_) {
        c->started_ = true;
        c->OnStart();
      }
      // A hook may free its own node: the handle says whether the component is still there.
      if ((c = updates_[i].Get()) && c->ActiveAndEnabled()) c->Update(dt);
      // noUpdate_ is read again after the call, since it may have been set meanwhile; such a
      // component leaves the list.
      if (!(c = updates_[i].Get()) || c->noUpdate_) continue;
    }
    if (kept != i) updates_[kept] = std::move(updates_[i]);
    ++kept;
  }
  updates_.resize(kept);
}

void Scene::LateUpdate(float dt) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < lateUpdates_.size(); ++i) {
    Component* c = lateUpdates_[i].Get();
    if (!c) continue;
    // A component that has not had its OnStart yet stays listed but gets no LateUpdate.
    if (c->started_ && c->ActiveAndEnabled()) {
      c->LateUpdate(dt);
      if (!(c = lateUpdates_[i].Get()) || c->noLateUpdate_) continue;
    }
    if (kept != i) lateUpdates_[kept] = std::move(lateUpdates_[i]);
    ++kept;
  }
  lateUpdates_.resize(kept);
}

// ---- Layout ----

void Scene::MeasureNode(Node& node) {
  if (!node.activeInHierarchy_) return;
  // Children come first, so a controller measures after everything below it has been measured.
  // LayoutNode goes the other way: a parent arranges its children before they arrange their own.
  for (auto& child : node.children_) MeasureNode(*child);
  for (std::size_t i = 0; i < node.components_.size(); ++i)
    if (auto* l = node.components_[i]->AsLayoutController(); l && node.components_[i]->ActiveAndEnabled()) l->Measure();
}

void Scene::LayoutNode(Node& node) {
  if (!node.activeInHierarchy_) return;
  for (std::size_t i = 0; i < node.components_.size(); ++i)
    if (auto* l = node.components_[i]->AsLayoutController(); l && node.components_[i]->ActiveAndEnabled()) l->Arrange();
  for (std::size_t i = 0; i < node.children_.size(); ++i) LayoutNode(*node.children_[i]);
}

void Scene::Layout() {
  if (!layoutDirty_) return;
  layoutDirty_ = false;
  MeasureNode(*root_);
  LayoutNode(*root_);
  // What the pass itself moved is settled by the pass.
  layoutDirty_ = false;
}

// ---- Draw ----

bool Scene::Layer::Below(const Layer& o) const {
  // Missing levels count as 0: a nested negative order goes under its layer's own drawing.
  for (int i = 0; i < MAX_DEPTH; ++i) {
    // Keys compare level by level. Order -1 nested in a layer of order 5 has the key (5, -1),
    // which sorts under (5), read as (5, 0), yet above any layer whose first level is 4.
    int a = i < depth ? key[static_cast<std::size_t>(i)] : 0;
    int b = i < o.depth ? o.key[static_cast<std::size_t>(i)] : 0;
    if (a != b) return a < b;
  }
  return false;
}

void Scene::CollectLayers(Node& node, const Layer& enclosing, std::vector<Layer>& out) {
  for (auto& child : node.children_) {
    // Hidden subtrees add no layers, so the cached list goes stale when a node is hidden or shown,
    // and layersDirty_ has to be set then.
    if (!child->active_ || !child->shown_) continue;
    if (child->order_) {
      Layer layer = enclosing;
      layer.root = child.get();
      // Deeper than the key holds, a layer takes its place among the deepest level kept.
      int at = std::min(layer.depth, Layer::MAX_DEPTH - 1);
      layer.key[static_cast<std::size_t>(at)] = *child->order_;
      layer.depth = at + 1;
      out.push_back(layer);
      CollectLayers(*child, layer, out);
    } else {
      CollectLayers(*child, enclosing, out);
    }
  }
}

void Scene::SortLayers(std::vector<Layer>& layers) {
  // Insertion sort: stable, in place, and there are only a few layers.
  for (std::size_t i = 1; i < layers.size(); ++i) {
    Layer l = layers[i];
    std::size_t j = i;
    // The strict comparison leaves ties in tree order. The root is pushed first, so a layer of
    // order 0 ends up above it.
    while (j > 0 && l.Below(layers[j - 1])) {
      layers[j] = layers[j - 1];
      --j;
    }
    layers[j] = l;
  }
}

const std::vector<Scene::Layer>& Scene::SortedLayers() {
  if (layersDirty_) {
    layersDirty_ = false;
    layers_.clear();
    Layer top;
    top.root = root_.get();
    layers_.push_back(top);
    CollectLayers(*root_, top, layers_);
    SortLayers(layers_);
  }
  return layers_;
}

bool Scene::Draw(render::DrawList& list, bool force) {
  // Without a change the list is left as the last drawing filled it, and false tells the caller
  // so.
  if (!visualDirty_ && !force) return false;
  visualDirty_ = false;
  ++drawCount_;
  list.Clear();
  for (const Layer& l : SortedLayers()) {
    // A layer is entered at its own root, so the opacity of the nodes above it has to be fetched
    // here.
    float parentAlpha = l.root->parent_ ? l.root->parent_->HierarchyAlpha() : 1.0f;
    DrawNode(*l.root, *l.root, parentAlpha, list);
  }
  return true;
}

void Scene::DrawNode(Node& node, const Node& layerRoot, float parentAlpha, render::DrawList& list) {
  if (!node.active_ || !node.shown_) return;
  // An ordered node has its own entry in the layer list; going on here would draw it twice.
  if (&node != &layerRoot && node.order_) return;
  float alpha = parentAlpha * node.alpha_;
  if (alpha <= 0.0f) return;
  Mask* mask = EnabledMask(node);
  bool clip = Clips(node);
  DrawContext ctx{list, toScreen_ * node.CanvasMatrix(), alpha};
  auto drawGraphics = [&](bool shape) {
    ctx.shape = shape;
    for (std::size_t i = 0; i < node.components_.size(); ++i)
      if (Component* c = node.components_[i].get();
          c->Role() == Component::DrawRole::Graphic && c->ActiveAndEnabled()) {
        auto* g = static_cast<Graphic*>(c);
        if (shape)
          g->DrawMaskShape(ctx);
        else
          g->Draw(ctx);
      }
  };
  // The mask's shape goes between PushMask and BeginMasked, the masked content between BeginMasked
  // and PopMask. The node's own graphics serve as the shape and are drawn visibly only if
  // ShowGraphic says so.
  if (mask) {
    render::Command c;
    c.kind = render::Command::Kind::PushMask;
    list.commands.push_back(c);
    drawGraphics(true);
    c.kind = render::Command::Kind::BeginMasked;
    list.commands.push_back(c);
    if (mask->ShowGraphic()) drawGraphics(false);
  } else {
    drawGraphics(false);
  }
  if (clip) {
    Rect b = node.ScreenBounds();
    // Rounded outwards so that partly covered pixels stay inside: a span from 10.4 to 15.6 becomes
    // 10 to 16, 6 pixels wide.
    int x0 = static_cast<int>(std::floor(b.x)), y0 = static_cast<int>(std::floor(b.y));
    int x1 = static_cast<int>(std::ceil(b.x + b.w)), y1 = static_cast<int>(std::ceil(b.y + b.h));
    list.PushClip({x0, y0, x1 - x0, y1 - y0});
  }
  for (std::size_t i = 0; i < node.children_.size(); ++i) DrawNode(*node.children_[i], layerRoot, alpha, list);
  if (clip) list.PopClip();
  if (mask) {
    render::Command c;
    c.kind = render::Command::Kind::PopMask;
    list.commands.push_back(c);
  }
}

// ---- Hits ----

Node* Scene::HitNode(Node& node, const Node& layerRoot, glm::vec2 screen) {
  // Opacity is not asked: a node faded to 0 still takes hits.
  if (!node.active_ || !node.shown_ || !node.hittable_) return nullptr;
  if (&node != &layerRoot && node.order_) return nullptr;
  const HitRoles roles = HitRolesOf(node);
  if (roles.clips && !node.ContainsScreenPoint(screen)) return nullptr;
  // Later children are drawn over earlier ones, and children over their parent, so the search runs
  // backwards and tries the node itself last. A child outside its parent's rectangle can be hit
  // unless the parent clips.
  for (std::size_t i = node.children_.size(); i-- > 0;)
    if (Node* hit = HitNode(*node.children_[i], layerRoot, screen)) return hit;
  if (roles.takesHits && node.ContainsScreenPoint(screen)) return &node;
  return nullptr;
}

Node* Scene::HitTest(glm::vec2 screen) {
  const std::vector<Layer>& layers = SortedLayers();
  for (std::size_t i = layers.size(); i-- > 0;) {
    Node* layer = layers[i].root;
    bool blocked = false;
    // HitNode starts at the layer's root and never sees the nodes above it. Inactive or hidden
    // ancestors already kept the layer off the list, but unhittable ones did not.
    for (Node* n = layer->parent_; n; n = n->parent_)
      if (!n->hittable_) blocked = true;
    if (blocked) continue;
    if (Node* hit = HitNode(*layer, *layer, screen)) return hit;
  }
  return nullptr;
}

// True when the topmost hit is the node or something inside it, so a button counts as reachable
// through its own label but not beneath another panel.
bool Scene::IsReachable(const Node& node, glm::vec2 screen) {
  Node* hit = HitTest(screen);
  return hit && (hit == &node || node.IsAncestorOf(hit));
}

// ---- Destruction ----

void Scene::EndFrame() {
  for (auto& [ref, component] : removed_) {
    Node* node = ref.Get();
    if (!node) continue;
    // The stored pointer is only compared until it is found among the node's components, so an
    // entry already erased is skipped. The component leaves the list before OnDestroyed, which
    // therefore runs on a node that no longer holds it.
    auto& list = node->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [c = component](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it == list.end()) continue;
    std::unique_ptr<Component> dead = std::move(*it);
    list.erase(it);
    if (dead->created_) dead->OnDestroyed();
  }
  removed_.clear();
  // Destructors may destroy more; those are detached already and go at once.
  while (!graveyard_.empty()) {
    // Taken off the list before it is freed, so a destructor that adds to graveyard_ finds it in a
    // consistent state.
    auto dead = std::move(graveyard_.back());
    graveyard_.pop_back();
    dead.reset();
  }
}

}  // namespace tessgrid::scene
