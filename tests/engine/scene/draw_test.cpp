#include <gtest/gtest.h>

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tessgrid::scene {
namespace {

using widgets::Image;
using Kind = render::Command::Kind;

// A 100 x 100 image of a given colour at a canvas position.
Node* Square(Node& parent, const char* name, glm::vec2 pos, std::uint32_t rgb) {
  Node* n = parent.CreateChild(name);
  n->SetPosition(pos);
  n->SetSize({100, 100});
  n->Add<Image>()->SetColor(Color::Hex(rgb));
  return n;
}

std::vector<std::uint32_t> DrawnColours(const render::DrawList& list) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < list.vertices.size(); i += 4) out.push_back(list.vertices[i].rgba);
  return out;
}

TEST(Draw, RaisedSubtreeDrawsAboveTakesHitsFirstAndEscapesItsParentsClip) {
  testing::FakeServices fakes;
  Scene scene;
  Node* panel = scene.Root().CreateChild("panel");
  panel->SetSize({100, 100});
  panel->Add<RectClip>();
  Node* early = Square(*panel, "early", {0, 0}, 0xff0000);
  Node* late = Square(scene.Root(), "late", {0, 0}, 0x00ff00);
  render::DrawList list;

  ASSERT_TRUE(scene.Draw(list));
  EXPECT_EQ(DrawnColours(list), (std::vector<std::uint32_t>{0xff0000ff, 0x00ff00ff}));
  EXPECT_EQ(scene.HitTest({540, 960}), late);

  early->SetOrder(5);
  ASSERT_TRUE(scene.Draw(list));
  EXPECT_EQ(DrawnColours(list), (std::vector<std::uint32_t>{0x00ff00ff, 0xff0000ff}));
  EXPECT_EQ(scene.HitTest({540, 960}), early);
  // The raised square is drawn outside the panel's clip.
  int depth = 0, raisedDepth = -1;
  for (auto& c : list.commands) {
    if (c.kind == Kind::PushClip) ++depth;
    if (c.kind == Kind::PopClip) --depth;
    if (c.kind == Kind::Draw)
      for (std::uint32_t i = c.first; i < c.first + c.count; ++i)
        if (list.vertices[list.indices[i]].rgba == 0xff0000ff) raisedDepth = depth;
  }
  EXPECT_EQ(raisedDepth, 0);
  // Moved outside the panel it still takes hits there, as it is no longer clipped.
  early->SetPosition({300, 0});
  EXPECT_EQ(scene.HitTest({840, 960}), early);
  early->SetOrder(std::nullopt);
  EXPECT_EQ(scene.HitTest({840, 960}), nullptr);
}

// An order places a subtree among the ordered subtrees of its nearest ordered ancestor: a page
// layer held under everything keeps its raised pieces under the dialogs above it, while inside
// the page they still rise above the page's own drawing; a negative order inside a layer goes
// under that layer's drawing.
TEST(Draw, OrdersNestInsideTheirOrderedAncestor) {
  testing::FakeServices fakes;
  Scene scene;
  Node* page = scene.Root().CreateChild("page");
  page->SetOrder(-100);
  Node* board = Square(*page, "board", {0, 0}, 0x0000ff);
  Node* raised = Square(*board, "raised", {0, 0}, 0xff0000);
  raised->SetOrder(500);
  Node* dialog = Square(scene.Root(), "dialog", {0, 0}, 0x00ff00);
  Node* coins = Square(*dialog, "coins", {0, 0}, 0xffff00);
  coins->SetOrder(40);
  render::DrawList list;

  ASSERT_TRUE(scene.Draw(list));
  EXPECT_EQ(DrawnColours(list), (std::vector<std::uint32_t>{0x0000ffff, 0xff0000ff, 0x00ff00ff, 0xffff00ff}));
  EXPECT_EQ(scene.HitTest({540, 960}), coins);
  coins->SetActive(false);
  EXPECT_EQ(scene.HitTest({540, 960}), dialog) << "the dialog, not the raised piece under it";
  dialog->SetActive(false);
  EXPECT_EQ(scene.HitTest({540, 960}), raised);

  raised->SetOrder(-5);
  ASSERT_TRUE(scene.Draw(list));
  EXPECT_EQ(DrawnColours(list), (std::vector<std::uint32_t>{0xff0000ff, 0x0000ffff}));
  EXPECT_EQ(scene.HitTest({540, 960}), board);
}

TEST(Draw, HiddenModes) {
  testing::FakeServices fakes;
  Scene scene;
  Node* a = Square(scene.Root(), "a", {0, 0}, 0xff0000);
  render::DrawList list;
  struct Case {
    void (*hide)(Node&);
    bool drawn, hit;
  } cases[] = {
      {[](Node& n) { n.SetActive(false); }, false, false},
      {[](Node& n) { n.SetShown(false); }, false, false},
      {[](Node& n) { n.SetHittable(false); }, true, false},
      {[](Node& n) { n.SetAlpha(0); }, false, true},
  };
  for (const Case& c : cases) {
    c.hide(*a);
    scene.Draw(list, true);
    EXPECT_EQ(!list.vertices.empty(), c.drawn);
    EXPECT_EQ(scene.HitTest({540, 960}) == a, c.hit);
    a->SetActive(true);
    a->SetShown(true);
    a->SetHittable(true);
    a->SetAlpha(1);
  }
}

TEST(Draw, NothingChangedNothingDrawn) {
  testing::FakeServices fakes;
  Scene scene;
  Node* a = Square(scene.Root(), "a", {0, 0}, 0xff0000);
  render::DrawList list;
  EXPECT_TRUE(scene.Draw(list));
  scene.Update(1 / 60.0f);
  scene.Layout();
  EXPECT_FALSE(scene.Draw(list));
  EXPECT_EQ(list.vertices.size(), 4u);  // left as it was
  a->SetPosition({1, 0});
  EXPECT_TRUE(scene.Draw(list));
  a->Get<Image>()->SetColor(Color::Hex(0x0000ff));
  EXPECT_TRUE(scene.Draw(list));
  EXPECT_FALSE(scene.Draw(list));
  // Changes under an inactive node (a tween still writing to it) draw nothing until it shows.
  a->SetActive(false);
  EXPECT_TRUE(scene.Draw(list));
  a->SetPosition({2, 0});
  a->Get<Image>()->SetColor(Color::Hex(0x00ff00));
  EXPECT_FALSE(scene.Draw(list));
  a->SetActive(true);
  EXPECT_TRUE(scene.Draw(list));
  EXPECT_EQ(list.vertices[0].rgba, 0x00ff00ffu);
}

TEST(Draw, ImageKinds) {
  testing::FakeServices fakes;  // sprite 100 x 50, slices 10, atlas region (0, 0)-(0.5, 0.25)
  Scene scene;
  Node* n = scene.Root().CreateChild("n");
  n->SetSize({300, 100});
  auto* image = n->Add<Image>();
  image->SetSprite("ui/panel");
  struct Case {
    Image::Type type;
    Image::Fill fill;
    float amount;
    std::size_t vertices;
  } cases[] = {
      {Image::Type::Simple, Image::Fill::Horizontal, 1, 4},
      {Image::Type::Sliced, Image::Fill::Horizontal, 1, 36},
      {Image::Type::Tiled, Image::Fill::Horizontal, 1, 4 * 3 * 2},
      {Image::Type::Filled, Image::Fill::Horizontal, 0.5f, 4},
      {Image::Type::Filled, Image::Fill::Radial, 0.25f, 4},  // centre, start, the lower-left corner, end
      {Image::Type::Filled, Image::Fill::Radial, 1, 7},      // centre, start, 4 corners, end
      {Image::Type::Filled, Image::Fill::Radial, 0, 0},
  };
  for (const Case& c : cases) {
    image->SetType(c.type);
    image->SetFill(c.fill);
    image->SetFillAmount(c.amount);
    const Mesh& m = image->GetMesh();
    EXPECT_EQ(m.vertices.size(), c.vertices) << static_cast<int>(c.type) << " " << c.amount;
    for (auto& v : m.vertices) {
      EXPECT_GE(v.uv.x, 0);
      EXPECT_LE(v.uv.x, 0.5f + 1e-5f);
      EXPECT_LE(v.uv.y, 0.25f + 1e-5f);
    }
  }
  // Half a horizontal fill covers the left half.
  image->SetType(Image::Type::Filled);
  image->SetFill(Image::Fill::Horizontal);
  image->SetFillAmount(0.5f);
  EXPECT_FLOAT_EQ(image->GetMesh().vertices[2].pos.x, 0);
  EXPECT_FLOAT_EQ(image->GetMesh().vertices[2].uv.x, 0.25f);
}

TEST(Draw, QuadImageShowsEachCellItsPartOfTheSprite) {
  testing::FakeServices fakes;  // the sprite spans (0, 0)-(0.5, 0.25) of its atlas
  Scene scene;
  Node* n = scene.Root().CreateChild("board");
  auto* cells = n->Add<widgets::QuadImage>();
  cells->SetSprite("board/picture");
  cells->SetQuads({{{0, 0, 100, 100}, {0, 0}, {0.5f, 0.5f}}, {{100, 0, 100, 100}, {0.5f, 0.5f}, {1, 1}}});
  const Mesh& m = cells->GetMesh();
  ASSERT_EQ(m.vertices.size(), 8u);
  EXPECT_EQ(m.texture, 7u);
  // Lower-left corners: the first cell's part starts at the sprite's top-left, shown upright.
  EXPECT_EQ(m.vertices[1].uv, glm::vec2(0, 0));
  EXPECT_EQ(m.vertices[0].uv, glm::vec2(0, 0.125f));
  EXPECT_EQ(m.vertices[6].uv, glm::vec2(0.5f, 0.125f));
  EXPECT_EQ(m.vertices[4].pos, glm::vec2(100, 0));
}

// Mirrors the mesh about the node's centre line, as the game's mirrored image does.
class Mirror final : public ComponentOf<Mirror>, public MeshModifier {
 public:
  void ModifyMesh(Mesh& mesh) override {
    for (auto& v : mesh.vertices) v.pos.x = -v.pos.x;
    ++runs;
  }
  int runs = 0;
};

TEST(Draw, MeshModifiersSeeImagesAndTextAndRunOnlyOnRebuild) {
  testing::FakeServices fakes;
  Scene scene;
  Node* n = scene.Root().CreateChild("n");
  n->SetSize({200, 100});
  auto* text = n->Add<widgets::Text>();
  text->SetStyle({.size = 40, .align = text::Align::Left});
  text->SetText("ab");
  auto* mirror = n->Add<Mirror>();
  render::DrawList list;
  scene.Draw(list);
  ASSERT_EQ(text->GetMesh().vertices.size(), 8u);
  // The first glyph sat at the left edge (-100); mirrored, it lies at the right.
  EXPECT_FLOAT_EQ(text->GetMesh().vertices[0].pos.x, 100);
  int runs = mirror->runs;
  scene.Draw(list, true);
  EXPECT_EQ(mirror->runs, runs);
  text->SetText("abc");
  scene.Draw(list);
  EXPECT_EQ(mirror->runs, runs + 1);
}

TEST(Draw, StencilMaskWrapsChildren) {
  testing::FakeServices fakes;
  Scene scene;
  Node* m = Square(scene.Root(), "mask", {0, 0}, 0xffffff);
  m->Add<Mask>()->SetShowGraphic(false);
  Square(*m, "child", {0, 0}, 0xff0000);
  render::DrawList list;
  scene.Draw(list);
  std::vector<Kind> kinds;
  for (auto& c : list.commands) kinds.push_back(c.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PushMask, Kind::Draw, Kind::BeginMasked, Kind::Draw, Kind::PopMask}));
}

// A clear image shows nothing and is left out of the list (it would only split a batch); a
// clear mask still shapes its stencil.
TEST(Draw, ClearImagesAreLeftOutButClearMasksStillShape) {
  testing::FakeServices fakes;
  Scene scene;
  Square(scene.Root(), "below", {0, 0}, 0xff0000);
  Square(scene.Root(), "clear", {0, 0}, 0x0000ff)->Get<Image>()->SetColor(Color::Hex(0x0000ff).WithAlpha(0));
  Node* faded = Square(scene.Root(), "faded", {0, 0}, 0x00ff00);
  faded->SetAlpha(0.5f);
  render::DrawList list;
  ASSERT_TRUE(scene.Draw(list));
  EXPECT_EQ(DrawnColours(list), (std::vector<std::uint32_t>{0xff0000ff, 0x00800080}));
  ASSERT_EQ(list.commands.size(), 1u);

  Scene masked;
  Node* m = Square(masked.Root(), "mask", {0, 0}, 0xffffff);
  m->Get<Image>()->SetColor(Color::Hex(0xffffff).WithAlpha(0));
  m->Add<Mask>()->SetShowGraphic(false);
  Square(*m, "child", {0, 0}, 0xff0000);
  masked.Draw(list);
  std::vector<Kind> kinds;
  for (auto& c : list.commands) kinds.push_back(c.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PushMask, Kind::Draw, Kind::BeginMasked, Kind::Draw, Kind::PopMask}));
}

}  // namespace
}  // namespace tessgrid::scene
