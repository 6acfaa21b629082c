/*
 * Checks right-to-left mirroring on real scene nodes, then a few drawing helpers. The mirroring
 * tests tag children of a shared panel, choose the language, add an adapter and step a frame, then
 * compare offsets, anchors, scales and child order with worked values. Text alignment changes
 * during the adapter's pass, but places move only in the scheduler's end of frame phase. The
 * helper tests need no language and cover child search, atlas corners, the progress particle and
 * the circular picture mask.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/widgets/rtl_adapter.h"
#include "core/widgets/visual_helpers.h"
#include "engine/i18n/localization.h"
#include "engine/layout/box_layout.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/task.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

namespace tessgrid {
namespace {

class RtlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = scene.Root().CreateChild("Panel");
    // The width is what left-tagged places are mirrored against: a child spanning a to b from the
    // left edge ends up at 300 - b to 300 - a.
    panel->SetSizeDelta({300, 100});
  }
  // The language is one setting for the whole process; without the reset, Arabic would leak into
  // the tests that run afterwards.
  void TearDown() override { i18n::Localization::Get().SetLanguage("en"); }
  // Both anchors sit on one point, so the offsets are plain distances from it and max - min is the
  // child's size.
  scene::Node* Tagged(const char* name, const char* tag, glm::vec2 min, glm::vec2 max) {
    scene::Node* n = panel->CreateChild(name);
    n->SetAnchor({0, 0});
    n->SetOffsets(min, max);
    n->Add<RtlTag>(tag);
    return n;
  }
  // The order matters: Update starts newly added adapters, and the tick then carries out the place
  // changes they put off.
  void StartFrame() {
    scene.Update(1.0f / 60);
    TaskScheduler::Get().Tick(TaskScheduler::Phase::EndOfFrame);
  }
  scene::Scene scene;
  scene::Node* panel = nullptr;
};

TEST_F(RtlTest, MirrorsTaggedPlacesAndAlignmentsOnlyInArabic) {
  scene::Node* left = Tagged("Back", RtlTags::Left, {20, 0}, {80, 40});
  scene::Node* fill = Tagged("Bar", RtlTags::Fill, {10, 0}, {110, 20});
  scene::Node* label = panel->CreateChild("Label");
  auto* text = label->Add<widgets::Text>();
  text->SetAlign(text::Align::Left);
  scene::Node* centred = panel->CreateChild("Centred");
  centred->Add<widgets::Text>()->SetAlign(text::Align::Center);
  scene::Node* kept = panel->CreateChild("Kept");
  kept->Add<RtlTag>(RtlTags::Keep);
  auto* keptText = kept->CreateChild("Name")->Add<widgets::Text>();
  keptText->SetAlign(text::Align::Left);

  panel->Add<RtlAdapter>();
  StartFrame();  // left to right: nothing moves
  EXPECT_EQ(left->OffsetMin(), glm::vec2(20, 0));
  EXPECT_EQ(text->GetStyle().align, text::Align::Left);

  i18n::Localization::Get().SetLanguage("ar");
  scene::Node* again = scene.Root().CreateChild("Again");
  panel->SetParent(again);
  // The adapter has already started under English, so the pass is called by hand for the new
  // language. The new parent does not alter the worked numbers, which depend on the panel's own
  // width.
  panel->Get<RtlAdapter>()->Rtl(*panel);
  EXPECT_EQ(text->GetStyle().align, text::Align::Right);
  EXPECT_EQ(centred->Get<widgets::Text>()->GetStyle().align, text::Align::Center);
  EXPECT_EQ(keptText->GetStyle().align, text::Align::Left) << "a kept subtree is left as it is";
  EXPECT_EQ(left->OffsetMin(), glm::vec2(20, 0));  // places wait for the end of the frame
  TaskScheduler::Get().Tick(TaskScheduler::Phase::EndOfFrame);
  // 20..80 in a panel 300 wide becomes 300 - 80 = 220 to 300 - 20 = 280, and y stays.
  EXPECT_EQ(left->OffsetMin(), glm::vec2(220, 0));
  EXPECT_EQ(left->OffsetMax(), glm::vec2(280, 40));
  EXPECT_FLOAT_EQ(left->Scale().x, -1);  // a "Back" also turns round
  // A fill tag negates and swaps the x offsets without adding the panel's width: 10..110 becomes
  // -110..-10.
  EXPECT_EQ(fill->OffsetMin(), glm::vec2(-110, 0));
  EXPECT_EQ(fill->OffsetMax(), glm::vec2(-10, 20));
}

TEST_F(RtlTest, PercentageBarsFillFromTheRightAndRowsReverse) {
  i18n::Localization::Get().SetLanguage("ar");
  scene::Node* bar = panel->CreateChild("Fill");
  bar->SetAnchors({0, 0}, {0.3f, 1});
  bar->SetOffsets({0, 0}, {0, 0});
  bar->Add<RtlTag>(RtlTags::Percentage);
  // Called directly, this acts at once, with no adapter or frame. Anchors 0..0.3 become 1 - 0.3 =
  // 0.7 to 1, so the bar still covers 30% of the width, now from the right.
  RtlAdapter::MirrorPlace(*bar);
  EXPECT_NEAR(bar->AnchorMin().x, 0.7f, 1e-6);
  EXPECT_FLOAT_EQ(bar->AnchorMax().x, 1);
  EXPECT_FLOAT_EQ(bar->AnchorMax().y, 1);

  scene::Node* row = scene.Root().CreateChild("Row");
  row->SetSizeDelta({300, 60});
  row->SetPosition({40, -200});
  const scene::Rect placed = row->ScreenBounds();
  for (const char* n : {"A", "B", "C"}) row->CreateChild(n);
  row->Add<HorizonRTLAdapter>();
  StartFrame();
  EXPECT_EQ(row->Child(0)->Name(), "C");
  EXPECT_EQ(row->Child(2)->Name(), "A");
  // Reversed, the row keeps its place: a centred row of buttons stays centred.
  const scene::Rect reversed = row->ScreenBounds();
  EXPECT_NEAR(reversed.x, placed.x, 1e-3);
  EXPECT_NEAR(reversed.y, placed.y, 1e-3);
  EXPECT_NEAR(reversed.w, placed.w, 1e-3);

  scene::Node orphan("Alone");  // no parent: left alone
  orphan.Add<RtlTag>(RtlTags::Left);
  RtlAdapter::MirrorPlace(orphan);
  // A fresh node supplies the default offset, so equality shows that nothing was written.
  EXPECT_EQ(orphan.OffsetMin(), scene::Node("x").OffsetMin());
}

// Bars fill from the right, grids fill their rows from the right, arrows turn, and a template
// with an adapter of its own is left to mirror itself (and each copy of it) once.
TEST_F(RtlTest, BarsGridsArrowsAndSelfMirroringTemplates) {
  // Arabic has to be set before the frame below, because adapters act on the language in force
  // when they start.
  i18n::Localization::Get().SetLanguage("ar");
  scene::Node* bar = panel->CreateChild("Bar");
  bar->SetSizeDelta({200, 20});
  auto* slider = bar->Add<widgets::Slider>();
  scene::Node* fill = bar->CreateChild("Fill");
  slider->SetValue(0.25f, false);

  scene::Node* next = Tagged("Next", RtlTags::Left, {0, 0}, {40, 40});
  // The value chooses what flips: "true" turns the tagged node itself, while a child's name turns
  // that child and leaves the tagged node's scale at 1.
  next->Get<RtlTag>()->turn = "true";
  scene::Node* arrow = Tagged("Prev", RtlTags::Left, {260, 0}, {300, 40});
  scene::Node* face = arrow->CreateChild("Face");
  arrow->Get<RtlTag>()->turn = "Face";

  scene::Node* grid = panel->CreateChild("Grid");
  grid->SetAnchor({0, 1});
  grid->SetPivot({0, 1});
  grid->SetSizeDelta({200, 200});
  // Two cells of 100 fill the width of 200, so A and B share the first row and C is alone in the
  // second. From the right, A stands right of B and C lines up with A.
  auto* layout = grid->Add<layout::GridLayout>();
  layout->cell = {100, 100};
  layout->columns = 2;
  for (const char* n : {"A", "B", "C"}) grid->CreateChild(n)->SetSizeDelta({100, 100});
  // On a plain row this adapter reverses the children; on a grid it sets the layout's rightToLeft
  // flag and leaves their order alone.
  grid->Add<HorizonRTLAdapter>();

  scene::Node* item = panel->CreateChild("Item");
  item->Add<RtlAdapter>();
  scene::Node* inner = Tagged("Inner", RtlTags::Left, {0, 0}, {10, 10});
  // Under the item, Inner's 0..10 is to be mirrored against the item's width and no longer the
  // panel's.
  inner->SetParent(item);
  item->SetActive(false);  // a template: only its copies start

  panel->Add<RtlAdapter>();
  StartFrame();
  scene.Layout();  // the grid lays out again

  EXPECT_TRUE(slider->Mirrored());
  // The bar carries no tag, yet its slider is mirrored: a value of 0.25 fills from 1 - 0.25 = 0.75
  // to 1.
  EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.75f);
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1);
  EXPECT_FLOAT_EQ(next->Scale().x, -1);
  EXPECT_FLOAT_EQ(arrow->Scale().x, 1) << "only the named child turns";
  EXPECT_FLOAT_EQ(face->Scale().x, -1);
  // 260..300 lands on 0..40, at the other end of the panel.
  EXPECT_EQ(arrow->OffsetMin(), glm::vec2(0, 0));
  EXPECT_TRUE(layout->rightToLeft);
  EXPECT_EQ(grid->Child(0)->Name(), "A") << "a grid keeps its children's order";
  EXPECT_GT(grid->Child(0)->Position().x, grid->Child(1)->Position().x);
  EXPECT_FLOAT_EQ(grid->Child(2)->Position().x, grid->Child(0)->Position().x) << "a short last row starts right";
  EXPECT_EQ(inner->OffsetMin(), glm::vec2(0, 0)) << "the template is not mirrored by the screen";

  scene::Node* copy = panel->AddChild(item->Clone());
  copy->SetActive(true);
  StartFrame();
  EXPECT_EQ(copy->Find("Inner")->OffsetMin(), glm::vec2(item->Size().x - 10, 0));
  // This clone is taken after mirroring, so it starts with Inner already moved. A second mirroring
  // would undo the first, which the equal offsets rule out.
  scene::Node* copyOfCopy = panel->AddChild(copy->Clone());
  StartFrame();
  EXPECT_EQ(copyOfCopy->Find("Inner")->OffsetMin(), copy->Find("Inner")->OffsetMin()) << "mirrored once";
}

TEST(VisualHelpers, FindChildPrefersTheFirstSubtree) {
  scene::Node root("root");
  // The rename shows that the search goes by the current name. Both targets lie equally deep, so
  // the parent's name tells which one was found.
  root.CreateChild("a")->CreateChild("x")->SetName("target");
  root.CreateChild("b")->CreateChild("target");
  EXPECT_EQ(TransformHelper::FindChild(root, "target")->Parent()->Name(), "a");
  EXPECT_EQ(TransformHelper::FindChild(root, "b"), root.Child(1));
  EXPECT_EQ(TransformHelper::FindChild(root, "none"), nullptr);
}

TEST(VisualHelpers, UvCornersAndTheProgressParticle) {
  render::Sprite s;
  s.u0 = 0.25f, s.v0 = 0.5f, s.u1 = 0.5f, s.v1 = 0.75f, s.width = 10, s.height = 10;
  // Corner 0 pairs u0 with v1 and corner 2 pairs u1 with v0. A null sprite gives zeros instead of
  // failing.
  auto uv = SpriteExtensions::GetUvInAtlas(&s);
  EXPECT_EQ(uv[0], glm::vec2(0.25f, 0.75f));  // lower left: atlas v grows downwards
  EXPECT_EQ(uv[2], glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(SpriteExtensions::GetUvInAtlas(nullptr)[1], glm::vec2(0, 0));

  scene::Node bar("bar");
  auto* fx = bar.Add<ParticleProgressEffect>();
  fx->particleObject = bar.CreateChild("spark");
  fx->Height = 200;
  // Both values give a scale of 0.5, so the size does not simply grow with progress. The height
  // does: 200 * p is 50, then 150.
  for (float p : {0.25f, 0.75f}) {
    fx->UpdateProcess(p);
    EXPECT_FLOAT_EQ(fx->particleObject->Scale().x, 0.5f);
    EXPECT_FLOAT_EQ(fx->particleObject->Position().y, 200 * p);
  }
}

TEST(VisualHelpers, MaskEffectRevealsAGrowingCircle) {
  scene::Scene scene;
  scene::Node* n = scene.Root().CreateChild("Picture");
  n->SetSizeDelta({200, 200});
  auto* image = n->Add<widgets::Image>();
  auto* mask = n->Add<MaskEffectImage>();
  EXPECT_EQ(image->GetMesh().vertices.size(), 4u);  // no sprite: drawn as it is
  render::Sprite s;
  s.width = s.height = 64;
  image->SetSprite(s);
  for (int i = 0; i < 6; ++i) scene.Update(1.0f / 60);  // 0.1 s: a radius of 50
  const scene::Mesh& m = image->GetMesh();
  // The vertex count tells which shape is drawn: 4 for the plain quad, SEGMENTS + 1 for the
  // circle.
  ASSERT_EQ(m.vertices.size(), MaskEffectImage::SEGMENTS + 1u);
  for (auto& v : m.vertices) EXPECT_LE(glm::length(v.pos), mask->Radius() + 1e-3f);
  // The corners of a 200 by 200 picture lie about 141 from its centre, the radius a circle needs
  // to cover it all. By the end of this loop 1.1 s have passed.
  for (int i = 0; i < 60; ++i) scene.Update(1.0f / 60);
  EXPECT_EQ(image->GetMesh().vertices.size(), 4u);  // the circle covers the picture
}

}  // namespace
}  // namespace tessgrid
