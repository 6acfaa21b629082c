// The scene: one root node spanning the canvas, the frame phases that walk it, hit-testing,
// drawing into a render::DrawList, and the queue of nodes that die at the end of the frame.
//
// The canvas is CANVAS_WIDTH x CANVAS_HEIGHT layout units; it matches the window's width, or
// its height when the window is wider than 9:16, and stretches along the other side.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/node.h"

namespace tessgrid::render {
struct DrawList;
class SpriteLibrary;
}  // namespace tessgrid::render
namespace tessgrid::text {
class TextEngine;
}
namespace tessgrid::input {
class Input;
}

namespace tessgrid::scene {

inline constexpr float CANVAS_WIDTH = 1080;
inline constexpr float CANVAS_HEIGHT = 1920;

// What the scene draws with. The game loop hands in the real ones; tests hand in fakes.
struct Services {
  render::SpriteLibrary* sprites = nullptr;
  text::TextEngine* text = nullptr;
};
Services& GetServices();

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Node& Root() { return *root_; }
  // Nodes in the tree, the root among them; kept as nodes come and go.
  std::size_t NodeCount() const { return nodeCount_; }
  input::Input& Input() { return *input_; }

  // ---- Canvas ----
  void SetScreenSize(int widthPx, int heightPx);
  glm::ivec2 ScreenSize() const { return screen_; }
  glm::vec2 CanvasSize() const { return canvas_; }
  float ScaleFactor() const { return scale_; }  // screen pixels per layout unit
  glm::vec2 CanvasToScreen(glm::vec2 canvas) const;
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
  glm::vec2 CanvasToWorld(glm::vec2 canvas) const { return (canvas - canvas_ * 0.5f) / WORLD_UNIT; }
  glm::vec2 WorldToCanvas(glm::vec2 world) const { return world * WORLD_UNIT + canvas_ * 0.5f; }
  const glm::mat3& CanvasToScreenMatrix() const { return toScreen_; }

  // ---- Frame phases, in the game loop's order ----
  void Update(float dt);
  void LateUpdate(float dt);
  // Runs the layout groups when sizes changed.
  void Layout();
  // Fills `list` when something changed since the last draw and answers true; otherwise
  // leaves it as it was and answers false. `force` draws anyway (a screenshot).
  bool Draw(render::DrawList& list, bool force = false);
  // Frees what was destroyed during the frame.
  void EndFrame();

  // ---- Hits ----
  // The topmost node under a screen point that takes hits, honouring draw order, clips and
  // the hidden modes; null when none.
  Node* HitTest(glm::vec2 screen);
  // Whether `node` would get a press at `screen` (it or a descendant is the topmost hit).
  bool IsReachable(const Node& node, glm::vec2 screen);

  // ---- Change tracking ----
  void MarkVisualDirty() { visualDirty_ = true; }
  void MarkLayoutDirty() { layoutDirty_ = true; }
  // A node or component came, went, moved among its siblings, or was switched on or off: the
  // list of components to update is gathered again at the next frame.
  void MarkUpdatesDirty() { updatesDirty_ = layersDirty_ = true; }
  // A node was shown or hidden, or took or dropped an order of its own: the subtrees that draw
  // and take hits in an order of their own are gathered again when next needed.
  void MarkLayersDirty() { layersDirty_ = true; }
  bool VisualDirty() const { return visualDirty_; }
  // Frames drawn since creation, for tests that check nothing was redrawn.
  std::uint64_t DrawCount() const { return drawCount_; }

  // ---- Destruction ----
  void Bury(std::unique_ptr<Node> node) { graveyard_.push_back(std::move(node)); }
  void BuryComponent(Node* node, Component* component) { removed_.push_back({node, component}); }
  std::size_t PendingDestruction() const { return graveyard_.size() + removed_.size(); }

 private:
  friend class Node;
  // A subtree with an order of its own. Its key is the orders of the ordered nodes from the
  // root down to it: an order places a subtree among the others of its enclosing layer, so a
  // dialog layer above the pages stays above whatever order a node inside a page takes.
  struct Layer {
    static constexpr int MAX_DEPTH = 6;
    std::array<int, MAX_DEPTH> key{};
    int depth = 0;
    Node* root = nullptr;
    bool Below(const Layer& o) const;
  };
  void CollectLayers(Node& node, const Layer& enclosing, std::vector<Layer>& out);
  void SortLayers(std::vector<Layer>& layers);
  // The layers in drawing order, gathered again only after the tree changed.
  const std::vector<Layer>& SortedLayers();
  void CollectUpdates(Node& node);
  void DrawNode(Node& node, const Node& layerRoot, float parentAlpha, render::DrawList& list);
  Node* HitNode(Node& node, const Node& layerRoot, glm::vec2 screen);
  void LayoutNode(Node& node);
  void MeasureNode(Node& node);

  std::unique_ptr<Node> root_;
  std::unique_ptr<input::Input> input_;
  glm::ivec2 screen_{1080, 1920};
  glm::vec2 canvas_{CANVAS_WIDTH, CANVAS_HEIGHT};
  float scale_ = 1;
  glm::mat3 toScreen_{1.0f};

  bool visualDirty_ = true, layoutDirty_ = true, updatesDirty_ = true, layersDirty_ = true;
  std::uint64_t drawCount_ = 0;
  std::size_t nodeCount_ = 0;
  std::vector<Layer> layers_;
  // The components that may have per-frame work, in tree order; the lists shed those whose
  // hooks turn out to be the empty ones.
  std::vector<Ref<Component>> updates_, lateUpdates_;
  std::vector<std::unique_ptr<Node>> graveyard_;
  std::vector<std::pair<Ref<Node>, Component*>> removed_;
};

}  // namespace tessgrid::scene
