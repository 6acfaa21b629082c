// A line of the result's combo summary stays hidden until revealed, with or without its jumping
// tile, and a reveal starts its light sweep from the beginning.
#include "board/screens/result_combo_element.h"

#include <gtest/gtest.h>

#include "board/view/image_flowlight.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tessgrid {
namespace {

// One line of the summary as a small tree. The element goes on last, when its named children are
// already in place, and the raw pointers stay valid only as long as the scene passed in.
struct Line {
  explicit Line(scene::Scene& scene, bool withHook) {
    scene::Node* root = scene.Root().CreateChild("Combo5");
    scene::Node* bg = root->CreateChild("Bg");
    bg->Add<widgets::Image>();
    light = bg->Add<ImageFlowlight>();
    combo = root->CreateChild("Combo")->Add<widgets::Text>();
    count = root->CreateChild("Count")->Add<widgets::Text>();
    if (withHook) hook = root->CreateChild("Hook");
    element = root->Add<ResultUIComboElement>();
  }
  ImageFlowlight* light = nullptr;
  widgets::Text *combo = nullptr, *count = nullptr;
  scene::Node* hook = nullptr;
  ResultUIComboElement* element = nullptr;
};

TEST(ResultComboElementTest, HiddenUntilShownThenItsLabelCountAndSweepFromTheStart) {
  testing::FakeServices fakes;
  auto& words = i18n::Localization::Get();
  words.AddTerm("en", "ui_result_combo", "Combo {0}");
  words.SetLanguage("en");
  // Each pass builds its own scene and Line, so nothing revealed in the first can make the second
  // pass.
  for (bool withHook : {true, false}) {
    SCOPED_TRACE(withHook ? "with its tile" : "without a tile");
    scene::Scene scene;
    Line line(scene, withHook);
    line.element->Init(5, 12);
    EXPECT_FALSE(line.element->Shown());
    EXPECT_FALSE(line.combo->GetNode()->ActiveSelf());
    EXPECT_FALSE(line.count->GetNode()->ActiveSelf());
    // The sweep is asked to play before the reveal, so the zero moveTime checked after Show is
    // measured on a sweep already in use, not on a fresh component.
    line.element->PlayFlowlight(0.7f);
    line.element->Show();
    EXPECT_TRUE(line.element->Shown());
    EXPECT_TRUE(line.combo->GetNode()->ActiveSelf());
    EXPECT_EQ(line.combo->GetText(), "Combo 5");
    // The count is searched for its number, not compared whole, so text around the 12 is allowed;
    // the label must match exactly.
    EXPECT_NE(line.count->GetText().find("12"), std::string::npos) << line.count->GetText();
    EXPECT_FLOAT_EQ(line.light->moveTime, 0);
    line.element->Jump();  // without a tile there is nothing to jump
  }
}

}  // namespace
}  // namespace tessgrid
