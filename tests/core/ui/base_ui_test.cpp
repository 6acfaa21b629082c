/*
 * Checks how a screen's out animation group ends, which layout tweens it collects, and how event
 * subscriptions and widget lookups behave. The tests add a screen, show it and fetch its logic
 * from the manager. JournalLogic writes its hooks into journal, so the end of an animation is read
 * there as Rate:out-done. Tweens move only while RunSeconds pumps frames.
 */
#include <gtest/gtest.h>

#include "engine/anim/value_tween.h"
#include "engine/layout/layout_library.h"
#include "screen_fixture.h"

namespace tessgrid::testing {
namespace {

// Makes a tween that changes nothing and matters only for its length, delay plus duration. It is
// paused so that it does not run before the group starts it.
anim::TweenPtr Timed(float duration, float delay) {
  auto t = anim::To<float>([](float) {}, 0.0f, 1.0f, duration);
  t->SetDelay(delay);
  t->Pause();
  return t;
}

using BaseUITest = ScreenTest;

TEST_F(BaseUITest, AnEmptyGroupFinishesInsideTheCall) {
  AddScreen(UIType::Rate, 0);
  ui->Show(UIType::Rate);
  BaseUI* logic = ui->GetShowingUILogic(UIType::Rate);
  // No frame runs between this call and the checks, so the finish hook must come from inside the
  // call; with no tween to end, nothing could trigger it later.
  logic->PlayOutAnimation();
  EXPECT_EQ(journal.back(), "Rate:out-done");
  EXPECT_FALSE(logic->IsPlayingOutAnimation());
}

TEST_F(BaseUITest, TheLongestOutTweenEndsTheGroupOnce) {
  AddScreen(UIType::Rate, 0);
  ui->Show(UIType::Rate);
  BaseUI* logic = ui->GetShowingUILogic(UIType::Rate);
  auto first = Timed(0.3f, 0.1f), second = Timed(0.4f, 0.0f), shorter = Timed(0.1f, 0.0f);
  // The lengths are 0.1, 0.3 + 0.1 and 0.4 + 0 seconds. The shortest goes in first, so a group
  // that simply waited for its first tween would end too early.
  for (auto& t : {shorter, first, second}) logic->OutAnimations().Add(t);
  logic->PlayOutAnimation();
  logic->PlayOutAnimation();  // already playing
  EXPECT_TRUE(logic->IsPlayingOutAnimation());
  RunSeconds(0.2);
  EXPECT_NE(journal.back(), "Rate:out-done");
  // Both last 0.4 s; the one found first ends the group, so finishing it alone is enough.
  first->Complete();
  EXPECT_EQ(journal.back(), "Rate:out-done");
  // Runs past the end of the second long tween as well, so a repeated finish would show in the
  // count.
  RunSeconds(0.5);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Rate:out-done"), 1);
}

TEST_F(BaseUITest, TheLayoutsOutTweensEndTheGroup) {
  // The root's tween ends at 0.3 s and the panel's at 0.2 + 0.2 = 0.4 s, so the checks at 0.35 s
  // and 0.45 s fall on either side of the group's end. Were the inactive node's tween counted, it
  // would hold the group for 2 s.
  const char* xml = R"(<layout><node name="Root">
      <Tween id="out" property="alpha" to="0" duration="0.3"/>
      <node name="Panel"><Tween id="out" property="scale" to="0.5" duration="0.2" delay="0.2"/></node>
      <node name="Off" active="false"><Tween id="out" property="scale" to="0" duration="2"/></node>
    </node></layout>)";
  ui->SetViewLoader([&](const std::string&, scene::Node* parent) -> scene::Node* {
    auto result = layout::LayoutLibrary::Get().Parse(xml, "test");
    return result ? parent->AddChild(std::move(result.root)) : nullptr;
  });
  ui->AddUIInfoAttribute(UIType::Rate, UILayer::Dialog, "JournalLogic", "Test/Rate", 0);
  ui->Show(UIType::Rate);
  BaseUI* logic = ui->GetShowingUILogic(UIType::Rate);
  EXPECT_EQ(logic->OutAnimations().Size(), 2u);  // the inactive child's tween stays out
  logic->PlayOutAnimation();
  RunSeconds(0.35);
  EXPECT_NE(journal.back(), "Rate:out-done");
  RunSeconds(0.1);
  EXPECT_EQ(journal.back(), "Rate:out-done");
  EXPECT_FLOAT_EQ(logic->GetNode()->Alpha(), 0);
}

TEST_F(BaseUITest, AReshowRunsAddEventsAgainAndAClickSubscriptionEndsAtClose) {
  // OnClick reaches the button through OnClickAsObservable, so a bare signal with that accessor is
  // enough.
  struct FakeButton {
    sigc::signal<void()> clicks;
    sigc::signal<void()>& OnClickAsObservable() { return clicks; }
  };
  static FakeButton button;
  static int clicked = 0;
  // Both outlive the test, so a repeated run starts them again.
  button.clicks.clear();
  clicked = 0;
  class ClickLogic final : public scene::ComponentOf<ClickLogic, BaseUI> {
    void AddEvents() override {
      FakeButton* b = &button;
      OnClick(b, [] { ++clicked; });
    }
  };
  scene::ComponentRegistry::Get().Register<ClickLogic>("ClickLogic");
  layouts["Test/Click"] = nullptr;
  ui->AddUIInfoAttribute(UIType::Setting, UILayer::Dialog, "ClickLogic", "Test/Click", UIOption::Cache);
  ui->Show(UIType::Setting);
  button.clicks();
  ui->Close(UIType::Setting);
  button.clicks();
  EXPECT_EQ(clicked, 1);
  // Showing again runs AddEvents a second time. Had the first subscription survived the close, the
  // next click would count twice and give 3.
  ui->Show(UIType::Setting);
  button.clicks();
  EXPECT_EQ(clicked, 2);
  EXPECT_EQ(button.clicks.size(), 1u);  // one live subscription, not two
}

TEST_F(BaseUITest, BindingAMissingWidgetNamesTheLayout) {
  AddScreen(UIType::Rate, 0, UILayer::Dialog, [](scene::Node& n) { n.CreateChild("Panel")->CreateChild("Title"); });
  ui->Show(UIType::Rate);
  // Reaches the protected binder through a member pointer, without pretending the screen is
  // of another class.
  struct Probe : BaseUI {
    // Protected access requires naming the member through Probe, but the resulting pointer belongs
    // to BaseUI, where the member is declared, and so applies to a screen that is no Probe.
    static scene::Node* Bind(const BaseUI& screen, std::string_view path) { return (screen.*(&Probe::BindNode))(path); }
  };
  struct Logic {
    const BaseUI* screen;
    scene::Node* BindNode(std::string_view path) const { return Probe::Bind(*screen, path); }
  };
  Logic owner{ui->GetShowingUILogic(UIType::Rate)};
  auto* logic = &owner;
  std::string last;
  // Keeps the latest line only, so the checks below read what the failed lookup logged. The
  // listener writes to a local and must be removed before that goes away.
  int id = log::AddListener([&](log::Level, std::string_view line) { last = std::string(line); });
  EXPECT_NE(logic->BindNode("Title"), nullptr);  // found by name below the root
  EXPECT_NE(logic->BindNode("Panel/Title"), nullptr);
  // Panel exists but has no Close below it, so the path as a whole yields null.
  EXPECT_EQ(logic->BindNode("Panel/Close"), nullptr);
  log::RemoveListener(id);
  EXPECT_NE(last.find("Test/Rate"), std::string::npos);
  EXPECT_NE(last.find("Panel/Close"), std::string::npos);
}

}  // namespace
}  // namespace tessgrid::testing
