/*
 * Drives a text field, a toggle, a slider and a button the way a player would. Each test builds a
 * small node tree in a scene of its own, adds the widget once its named children exist, sends
 * presses, keys and text through the scene's input, and reads back the value, the children and the
 * signals. No scene is shared, so focus and values never carry from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_input.h"

namespace tessgrid::widgets {
namespace {

using scene::Node;

glm::vec2 Centre(const Node& n) {
  return n.LocalToScreen(n.LocalRect().Center());
}

// Builds a field under the scene's root with the three children the tests look up by name. They
// are made before TextInput is added; only "Text" carries a component, while the placeholder and
// caret are bare nodes judged by their active state and position.
Node* Field(scene::Scene& scene) {
  Node* n = scene.Root().CreateChild("field");
  n->SetSize({600, 110});
  n->CreateChild("Text")->Add<Text>();
  n->CreateChild("Placeholder");
  n->CreateChild("Caret");
  n->Add<TextInput>();
  return n;
}

// The caret stands just after the end of the text where the field's alignment draws it: past
// the middle of a centred field, not at the left as if the text started there.
TEST(TextInput, TheCaretFollowsTheEndOfTheTextAsAligned) {
  // Declared before the scene, so the fakes are destroyed after it.
  testing::FakeServices fakes;
  scene::Scene scene;
  Node* field = Field(scene);
  Node* textNode = field->Find("Text");
  textNode->SetSize({600, 110});
  auto* input = field->Get<TextInput>();
  auto* text = textNode->Get<Text>();
  Node* caret = field->Find("Caret");
  auto caretX = [&] { return caret->LocalToScreen(caret->LocalRect().Center()).x; };
  const float left = textNode->LocalToScreen(textNode->LocalRect().Min()).x;

  input->SetValue("abcd");
  const float width = text->Shaped().width;
  ASSERT_GT(width, 0.f);
  // Centred text of width w ends at (600 + w) / 2 from the left edge, and the caret's middle
  // stands 4 further on: a width of 100 gives 350, then 354.
  EXPECT_NEAR(caretX(), left + (600 + width) / 2 + 4, 0.5f);

  text::Style style = text->GetStyle();
  style.align = text::Align::Left;
  text->SetStyle(style);
  input->SetValue("ab");
  // Left-aligned text starts at the edge itself, so the free space no longer counts.
  EXPECT_NEAR(caretX(), left + text->Shaped().width + 4, 0.5f);
}

TEST(TextInput, TypesWholeCharactersAndFocusFollowsTaps) {
  testing::FakeServices fakes;
  scene::Scene scene;
  Node* field = Field(scene);
  auto* input = field->Get<TextInput>();
  std::vector<std::string> changes;
  input->onChanged.connect([&](const std::string& v) { changes.push_back(v); });

  scene.Input().Text("lost");  // nothing has the focus yet
  EXPECT_EQ(input->Value(), "");
  EXPECT_TRUE(field->Find("Placeholder")->ActiveSelf());
  scene.Input().Press(Centre(*field));
  scene.Input().Release();
  EXPECT_TRUE(input->Focused());
  EXPECT_FALSE(field->Find("Placeholder")->ActiveSelf());

  scene.Input().Text("Zoë ");
  scene.Input().Text("\xF0\x9F\x8E\xB2");  // a four-byte character
  EXPECT_EQ(input->Value(), "Zoë \xF0\x9F\x8E\xB2");
  // One Backspace has to take all four bytes; removing a single byte would leave broken UTF-8.
  scene.Input().KeyDown(input::Key::Backspace);
  EXPECT_EQ(input->Value(), "Zoë ");
  scene.Input().KeyDown(input::Key::Left);
  scene.Input().KeyDown(input::Key::Left);
  scene.Input().KeyDown(input::Key::Backspace);  // the "o" before the "ë"
  EXPECT_EQ(input->Value(), "Zë ");
  // The caret still stands between "Z" and "ë", so what survives goes in there. \xC3 opens a
  // two-byte character but "(" cannot continue it: the byte goes and the bracket stays.
  scene.Input().Text("a\x01\xC3(b\xFF");  // control and broken bytes are dropped
  EXPECT_EQ(input->Value(), "Za(bë ");
  EXPECT_EQ(field->Find("Text")->Get<Text>()->GetText(), input->Value());
  // Two typed texts, two Backspaces and the filtered text make five; the arrow keys and the text
  // typed without focus report nothing.
  EXPECT_EQ(changes.size(), 5u);

  // The limit binds both ways in: SetValue cuts a longer value, and typing into a full field is
  // ignored.
  input->limit = 3;
  input->SetValue("abcdé");
  EXPECT_EQ(input->Value(), "abc");
  scene.Input().Text("x");
  EXPECT_EQ(input->Value(), "abc");

  std::string submitted;
  input->onSubmit.connect([&](const std::string& v) { submitted = v; });
  scene.Input().KeyDown(input::Key::Enter);
  EXPECT_EQ(submitted, "abc");

  // A tap elsewhere takes the focus away.
  scene.Input().Press({10, 10});
  scene.Input().Release();
  EXPECT_FALSE(input->Focused());
  EXPECT_EQ(scene.Input().Focused(), nullptr);
}

TEST(Controls, ToggleAndSliderFollowThePointer) {
  scene::Scene scene;
  Node* t = scene.Root().CreateChild("toggle");
  t->SetSize({150, 110});
  t->SetPosition({0, 400});
  t->CreateChild("On");
  t->CreateChild("Off");
  auto* toggle = t->Add<Toggle>();
  std::vector<bool> seen;
  toggle->onChanged.connect([&](bool on) { seen.push_back(on); });
  EXPECT_FALSE(t->Find("On")->ActiveSelf());
  scene.Input().Press(Centre(*t));
  scene.Input().Release();
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(t->Find("On")->ActiveSelf());
  EXPECT_FALSE(t->Find("Off")->ActiveSelf());
  toggle->SetOn(true);  // already on: no news
  // The second argument silences the signal, so the tap's "true" stays the only entry.
  toggle->SetOn(false, false);
  EXPECT_EQ(seen, (std::vector<bool>{true}));

  Node* s = scene.Root().CreateChild("slider");
  s->SetSize({400, 60});
  Node* fill = s->CreateChild("Fill");
  fill->Stretch();
  auto* slider = s->Add<Slider>();
  slider->SetRange(0, 10, true);
  // Local x runs from -200 to 200 on a slider 400 wide, so this is its left end.
  glm::vec2 left = s->LocalToScreen({-200, 0});
  scene.Input().Press(left + glm::vec2(100, 0));  // a quarter of the way
  EXPECT_EQ(slider->Value(), 3);                  // 2.5 rounds to a whole step
  scene.Input().Move(left + glm::vec2(600, 0));   // dragged past the end
  EXPECT_EQ(slider->Value(), 10);
  scene.Input().Release();
  // The fill shows the value by its right anchor, as a share of the range: 10 of 10 gives 1.
  EXPECT_EQ(fill->AnchorMax().x, 1);
}

TEST(Controls, ButtonSinksWhilePressedOverItAndDimsWhenOff) {
  scene::Scene scene;
  Node* b = scene.Root().CreateChild("button");
  b->SetSize({400, 150});
  Node* face = b->CreateChild("Face");
  face->SetPosition({0, 4});
  auto* button = b->Add<Button>();
  int clicks = 0;
  button->onClick.connect([&] { ++clicks; });
  scene.Input().Press(Centre(*b));
  EXPECT_EQ(face->Position(), glm::vec2(0, -4));
  scene.Input().Move(Centre(*b) + glm::vec2(0, 400));  // slides off: rises, still held
  EXPECT_EQ(face->Position(), glm::vec2(0, 4));
  scene.Input().Release();
  // A release away from the button is no click.
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(false);
  EXPECT_LT(b->Alpha(), 1);
  scene.Input().Press(Centre(*b));
  scene.Input().Release();
  EXPECT_EQ(clicks, 0);
  // A button that is off ignores the press altogether: no click, and the face stays up.
  EXPECT_EQ(face->Position(), glm::vec2(0, 4));
}

}  // namespace
}  // namespace tessgrid::widgets
