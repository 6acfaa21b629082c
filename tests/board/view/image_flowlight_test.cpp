// The flow light draws its image with a material of its own, whose named values follow the
// widget, and hands the image its own material back when switched off.
#include <gtest/gtest.h>

#include "board/view/image_flowlight.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/widgets/image.h"

namespace tessgrid {
namespace {

// Find returns null for a shader name it does not know. SetFloat and SetColor report whether the
// shader owns a property of that name and kind, so a misspelt name or a number given to a colour
// shows up as false.
TEST(MaterialTest, OnlyKnownShadersAndTheirOwnPropertiesExist) {
  EXPECT_EQ(render::Material::Find("Custom/UI/Sparkle"), nullptr);
  EXPECT_EQ(render::Material::Find("Custom/UI/Gray")->GetEffect(), render::Effect::Greyscale);
  auto m = render::Material::Find("Custom/UI/Flowlight");
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->SetFloat("_MoveTime", 0.4f));
  EXPECT_FALSE(m->SetFloat("_FlowlightColor", 1));  // a colour, not a number
  EXPECT_FALSE(m->SetFloat("_Glow", 1));
  EXPECT_TRUE(m->SetColor("_FlowlightColor", {1, 0.5f, 0, 1}));
  EXPECT_FLOAT_EQ(m->GetFloat("_MoveTime"), 0.4f);
  EXPECT_EQ(m->GetColor("_FlowlightColor"), glm::vec4(1, 0.5f, 0, 1));
}

class ImageFlowlightTest : public ::testing::Test {
 protected:
  // The sprite is set before the light is added, and the band test reads the light's shares
  // without running a frame, so this order matters.
  void SetUp() override {
    node = scene.Root().CreateChild("Bg");
    node->SetSize({200, 100});
    image = node->Add<widgets::Image>();
    image->SetSprite("ui/well");  // the fake atlas gives every sprite half its width, a quarter of its height
    light = node->Add<ImageFlowlight>();
  }
  // Draws the whole scene into the caller's list and returns its first Draw command, or null if
  // there is none. The pointer leads into list.commands, so the list must outlive it.
  const render::Command* DrawnCommand(render::DrawList& list) {
    scene.Draw(list);
    for (const auto& c : list.commands)
      if (c.kind == render::Command::Kind::Draw) return &c;
    return nullptr;
  }
  testing::FakeServices fakes;
  scene::Scene scene;
  scene::Node* node = nullptr;
  widgets::Image* image = nullptr;
  ImageFlowlight* light = nullptr;
};

TEST_F(ImageFlowlightTest, TheBandKeepsToTheSpritesShareOfItsAtlas) {
  EXPECT_FLOAT_EQ(light->widthRate, 0.5f);
  EXPECT_FLOAT_EQ(light->heightRate, 0.25f);
  EXPECT_FLOAT_EQ(light->xOffsetRate, 0);
  EXPECT_EQ(image->GetMaterial(), light->Material());
}

TEST_F(ImageFlowlightTest, EveryFrameWritesTheKeptValuesAndTheDrawCarriesThem) {
  // Both values lie outside 0 to 1. Update pulls 3 down to 1 and -1 up to 0, and writes the kept
  // values back into the widget's own fields as well as into the material.
  light->skewRadio = 3;
  light->length = -1;
  light->moveTime = 0.3f;
  light->Update(0);
  EXPECT_FLOAT_EQ(light->skewRadio, 1);
  EXPECT_FLOAT_EQ(light->length, 0);
  const render::Material& m = *light->Material();
  EXPECT_FLOAT_EQ(m.GetFloat("_SkewRadio"), 1);
  EXPECT_FLOAT_EQ(m.GetFloat("_MoveTime"), 0.3f);
  EXPECT_FLOAT_EQ(m.GetFloat("_WidthRate"), 0.5f);
  // The test sets no colour, so this is the one the widget starts with.
  EXPECT_EQ(m.GetColor("_FlowlightColor"), glm::vec4(1, 0.92f, 0.016f, 1));

  render::DrawList list;
  const render::Command* c = DrawnCommand(list);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->effect, render::Effect::Flowlight);
  const render::EffectParams* p = list.ParamsOf(*c);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(*p, m.Params());
}

TEST_F(ImageFlowlightTest, SwitchedOffTheImageDrawsPlainAgain) {
  // Two ways of switching off are tried: first the whole node, then the component alone. The node
  // is active again before the draw, so the plain command below comes from the disabled light and
  // not from a hidden image.
  node->SetActive(false);
  EXPECT_EQ(image->GetMaterial(), nullptr);
  node->SetActive(true);
  light->SetEnabled(false);
  render::DrawList list;
  const render::Command* c = DrawnCommand(list);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->effect, render::Effect::None);
  EXPECT_EQ(c->params, 0u);
}

}  // namespace
}  // namespace tessgrid
