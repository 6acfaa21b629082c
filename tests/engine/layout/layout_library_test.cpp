/*
 * Turns layout markup into scene nodes and checks the result, from parsing and templates to final
 * sizes and positions. Definitions such as colours, styles and templates go into the one shared
 * LayoutLibrary first; parsing then yields a node tree that the caller moves into a scene, and a
 * Binder finds its widgets by path. Sizes are read after a layout pass. As the library and the
 * log's error count are shared by the process, tests clear or reset them before relying on them.
 * Small themes written here cover the rules, and later tests load the shipped layouts and bundles.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/files.h"
#include "engine/layout/box_layout.h"
#include "engine/layout/layout_library.h"
#include "engine/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tessgrid::layout {
namespace {

// A component with nested markup, as clips have states.
class Steps final : public scene::ComponentOf<Steps> {
 public:
  // Keeps the id and the child names in markup order. Names are added to the list without clearing
  // it, so configuring one component twice would show up as extra entries.
  void Configure(const scene::Markup& m) override {
    id = m.attributes.String("id");
    for (auto& c : m.children) names.push_back(c.attributes.String("name"));
  }
  std::string id;
  std::vector<std::string> names;
};

// Holds one case of each kind of reference: "@" names a colour, "$" a template parameter, and
// extends a parent style. The attributes on the template, such as label="OK", are the values used
// when an instance does not give its own.
constexpr const char* THEME = R"(<theme>
  <color name="text" value="#f7f0e1"/>
  <color name="gold" value="#f6ae2d"/>
  <style name="label" font="semibold" size="40" color="@text"/>
  <style name="title" extends="label" font="extrabold" size="64"/>
  <template name="button" label="OK" sprite="ui/button_gold">
    <node size="400 140">
      <Image sprite="$sprite" type="sliced"/>
      <Button/>
      <Steps id="in"><step name="a"/></Steps>
      <node name="Face" anchor="stretch">
        <node name="Label" anchor="stretch"><Text style="label" text="$label"/></node>
      </node>
    </node>
  </template>
</theme>)";

class LayoutTest : public ::testing::Test {
 protected:
  // Steps is registered before any markup that uses it is built. The error count is reset last,
  // after the theme has loaded, so the tests can compare it with plain numbers such as 0 or 2.
  void SetUp() override {
    scene::ComponentRegistry::Get().Register<Steps>("Steps");
    lib.Clear();
    std::string error;
    ASSERT_TRUE(lib.AddDefinitions(THEME, "theme.xml", &error)) << error;
    log::ResetErrorCount();
  }
  // Builds a layout into the stage and lays it out; null when it does not parse.
  scene::Node* Place(const char* xml, const char* name) {
    // The parsed tree is moved into the stage, which then owns it, so the returned pointer stays
    // good while the stage keeps the node. Callers assert on it before use, as the check here does
    // not stop the test.
    auto r = lib.Parse(xml, name);
    EXPECT_TRUE(r) << r.error;
    if (!r) return nullptr;
    scene::Node* node = stage.Root().AddChild(std::move(r.root));
    stage.Layout();
    return node;
  }
  testing::FakeServices fakes;
  LayoutLibrary& lib = LayoutLibrary::Get();
  scene::Scene stage;
};

TEST_F(LayoutTest, TemplatesStylesAndParameters) {
  auto r = lib.Parse(R"(<layout>
    <node name="Dialog" anchor="stretch">
      <node name="Title" anchor="top" pos="0 -40" size="800 100"><Text style="title" text="Settings"/></node>
      <node name="Play" template="button" label="Play" pos="0 -300">
        <Image color="@gold"/>
        <Steps id="out"><step name="b"/><step name="c"/></Steps>
      </node>
    </node>
  </layout>)",
                     "settings");
  ASSERT_TRUE(r) << r.error;
  scene::Scene scene;
  scene::Node* root = scene.Root().AddChild(std::move(r.root));
  Binder bind(*root, "settings");
  auto* title = bind.Get<widgets::Text>("Title");
  auto* play = bind.Get<widgets::Button>("Play");
  auto* label = bind.Get<widgets::Text>("Play/Face/Label");
  // The binder notes each failed lookup instead of stopping, so one check after the last Get
  // covers all three pointers before they are used.
  ASSERT_TRUE(bind.Ok());
  EXPECT_EQ(title->GetText(), "Settings");
  EXPECT_EQ(title->GetStyle().weight, text::Weight::ExtraBold);  // the title style over the label style
  EXPECT_EQ(title->GetStyle().size, 64);
  // The title style gives no colour, so this value comes from the label style it extends, through
  // "@text".
  EXPECT_EQ(title->GetColor(), *scene::Color::Parse("#f7f0e1"));
  EXPECT_EQ(label->GetText(), "Play");
  // The instance's Image settings reach the template's Image; a Steps of another id is added.
  scene::Node* button = play->GetNode();
  auto* image = button->Get<widgets::Image>();
  EXPECT_EQ(image->SpriteName(), "ui/button_gold");
  EXPECT_EQ(image->GetType(), widgets::Image::Type::Sliced);
  EXPECT_EQ(image->GetColor(), *scene::Color::Parse("#f6ae2d"));
  std::vector<Steps*> steps;
  button->GetInSubtree(steps);
  // Image merged into the one the template had, but Steps differ by id, "in" and "out", so both
  // are kept: the template's first, the instance's after it.
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1]->id, "out");
  EXPECT_EQ(steps[1]->names, (std::vector<std::string>{"b", "c"}));
  // Placement: the instance's pos, the template's size; "top" pivots at the top.
  EXPECT_EQ(button->Size(), glm::vec2(400, 140));
  EXPECT_EQ(button->Position(), glm::vec2(0, -300));
  // The canvas is 1080 by 1920 with y going up. Anchored and pivoted at the top centre with an
  // offset of -40, the title's origin lies at 1080 / 2 = 540 and 1920 - 40 = 1880.
  EXPECT_EQ(root->Find("Title")->LocalToCanvas({0, 0}), glm::vec2(540, 1880));
  EXPECT_EQ(log::ErrorCount(), 0);
}

TEST_F(LayoutTest, ErrorsNameTheLayoutAndNeverCrash) {
  struct Case {
    const char* xml;
    const char* expect;
  } cases[] = {
      {"<layout><node name='a'></layout>", "layout 'bad' line 1: malformed XML"},
      {"<layout><node><Sparkle/></node></layout>", "unknown component <Sparkle>"},
      {"<layout><node template='nope'/></layout>", "unknown template 'nope'"},
      {"<layout><node><Text style='loud'/></node></layout>", "unknown style 'loud'"},
      {"<layout><node><Image color='@pink'/></node></layout>", "unknown colour '@pink'"},
      {"<layout>\n<node>\n<Text text='$who'/></node></layout>", "layout 'bad' line 3: unknown parameter '$who'"},
      {"<layout><node anchor='sideways'/></layout>", "bad anchor 'sideways'"},
      {"<layout/>", "no <node>"},
      {"", "malformed XML"},
  };
  for (const Case& c : cases) {
    int before = log::ErrorCount();
    LayoutResult r = lib.Parse(c.xml, "bad");
    EXPECT_FALSE(r) << c.xml;
    EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
    // Each failed parse logs exactly one error, even though the caller also gets it in the result;
    // a second report on the way out would break this.
    EXPECT_EQ(log::ErrorCount(), before + 1);
  }
}

// Covers both ways a lookup can fail: no node at the path, and a node that is there but lacks the
// wanted widget. Ok has a Button and no Text, so the same path succeeds once and fails once.
TEST_F(LayoutTest, MissingWidgetIsAClearCountedError) {
  auto r = lib.Parse("<layout><node><node name='Ok'><Button/></node></node></layout>", "confirm");
  ASSERT_TRUE(r);
  Binder bind(*r.root, "confirm");
  EXPECT_NE(bind.Get<widgets::Button>("Ok"), nullptr);
  EXPECT_EQ(bind.Get<widgets::Button>("Cancel"), nullptr);
  EXPECT_EQ(bind.Get<widgets::Text>("Ok"), nullptr);
  EXPECT_FALSE(bind.Ok());
  ASSERT_EQ(bind.Errors().size(), 2u);
  EXPECT_EQ(bind.Errors()[0], "layout 'confirm': no node at 'Cancel'");
  // Errors kept in the binder are counted in the log as well, one for each failed Get.
  EXPECT_EQ(log::ErrorCount(), 2);
}

TEST_F(LayoutTest, RowsColumnsAndGridsPlaceTheirChildren) {
  scene::Node* row = Place(R"(<layout><node size="600 200">
      <Row spacing="20" padding="10" control="true" align="left"/>
      <node name="a" size="100 50"/>
      <node name="b"><LayoutElement width="100" flex="1"/></node>
      <node name="c" size="100 50"/>
    </node></layout>)",
                           "row");
  ASSERT_TRUE(row);
  // 600 - 2 * 10 padding - 2 * 20 spacing = 540; a and c keep 100, b takes the rest. Across,
  // a child keeps its preferred height, centred in the 180 left by the padding.
  EXPECT_EQ(row->Find("a")->Size(), glm::vec2(100, 50));
  EXPECT_EQ(row->Find("b")->Size().x, 340);
  glm::vec2 c = row->Find("c")->LocalToNode(row->Find("c")->LocalRect().Min(), *row);
  // Coordinates start at the row's centre, so its lower left corner is (-300, -100). The sum gives
  // x = 190 and y = -25, where 65 is (180 - 50) / 2, the gap under a child 50 high.
  EXPECT_EQ(c, glm::vec2(-300 + 10 + 100 + 20 + 340 + 20, -100 + 10 + 65));

  scene::Node* grid = Place(R"(<layout><node size="330 1000">
      <Grid cell="100 100" gap="10" align="top-left" fit="height"/>
      <node/><node/><node/><node/><node/>
    </node></layout>)",
                            "grid");
  ASSERT_TRUE(grid);
  // Three cells and two gaps need 320 of the 330 wide; a fourth would need 430. Five children make
  // two rows, 2 * 100 + 10 = 210, and fit="height" puts that in place of the 1000 written in the
  // markup.
  EXPECT_EQ(grid->Size().y, 210);  // three columns fit, so two rows
  scene::Node* fifth = grid->Child(4);
  // The fifth child is the second in the second row. From the top left corner at (-165, 105), one
  // cell and gap plus half a cell each way leads to (-5, -55).
  EXPECT_EQ(fifth->LocalToNode(fifth->LocalRect().Center(), *grid), glm::vec2(-165 + 110 + 50, 105 - 110 - 50));
}

// A row that leaves its children their sizes places a size-fitted text at the size it has now:
// a best score that grows from "0" to "1460" keeps its gap to the badge before it.
TEST_F(LayoutTest, ARowPlacesAFittedTextAtItsNewSize) {
  scene::Node* row = Place(R"(<layout><node size="560 84">
      <Row spacing="16" align="0.5 0.5"/>
      <node name="crown" size="70 70"/>
      <node name="badge" size="110 62"/>
      <node name="value" size="300 84"><Text size="60" text="0" wrap="false"/><SizeFitter fit="width"/></node>
    </node></layout>)",
                           "best");
  ASSERT_TRUE(row);
  scene::Node* value = row->Find("value");
  value->Get<widgets::Text>()->SetText("1460");
  // The new text changes the fitted width only in a layout pass. That one pass must both resize
  // the text and place the row: with the old width of 30 the row would total 242 and the crown
  // would start at -121.
  stage.Layout();
  auto left = [&](const char* name) {
    scene::Node* n = row->Find(name);
    return n->LocalToNode(n->LocalRect().Min(), *row).x;
  };
  EXPECT_EQ(value->Size().x, 120);  // four characters of 30
  // 70 + 16 + 110 + 16 + 120 = 332, centred in the row.
  EXPECT_EQ(left("crown"), -166);
  // The badge starts at -80, so the value starts at -80 + 110 + 16 = 46, whatever width the markup
  // gave it.
  EXPECT_EQ(left("value"), left("badge") + 110 + 16);
}

}  // namespace
}  // namespace tessgrid::layout

namespace tessgrid::layout {
namespace {

// The game's own theme and templates, as shipped.
TEST(ThemeTemplates, EveryTemplateBuildsAndADialogIsShort) {
  testing::FakeServices fakes;
  LayoutLibrary& lib = LayoutLibrary::Get();
  lib.Clear();
  std::string error;
  ASSERT_TRUE(lib.AddFolder(std::filesystem::path(TESSGRID_SOURCE_DIR) / "assets/layouts", &error)) << error;
  // Reset after the folder has loaded, so the check for 0 at the end covers building the templates
  // and the dialog.
  log::ResetErrorCount();
  for (const char* name : {"button", "button_plain", "button_green", "button_purple", "button_coral", "icon_button",
                           "toggle", "dialog", "card", "counter", "progress"}) {
    LayoutResult r = lib.FromTemplate(name);
    EXPECT_TRUE(r) << name << ": " << r.error;
  }
  LayoutResult r = lib.Parse(R"(<layout>
    <node name="Gift" template="dialog" title="Daily gift" picture="icon/gift" height="900">
      <node name="Prize" template="counter" icon="icon/rotate" value="x3" anchor="top" pos="0 -20"/>
      <node name="Streak" template="progress" value="0.4" label="Day 2 of 5" anchor="top" pos="0 -160"/>
      <node name="Claim" template="button" label="Claim" anchor="bottom" pos="0 40"/>
    </node>
  </layout>)",
                             "daily_gift");
  ASSERT_TRUE(r) << r.error;
  scene::Scene scene;
  scene::Node* root = scene.Root().AddChild(std::move(r.root));
  // Positions are needed before the reach test below, which asks about screen points.
  scene.Layout();
  Binder bind(*root, "daily_gift");
  // The paths show how the dialog template is built: the title goes to the ribbon, while nodes
  // written inside the dialog end up under Panel/Body. Renaming a node in the template breaks
  // these paths for code that binds them.
  auto* title = bind.Get<widgets::Text>("Panel/Ribbon/Title");
  auto* claim = bind.Get<widgets::Button>("Panel/Body/Claim");
  auto* close = bind.Get<widgets::Button>("Panel/Close");
  ASSERT_TRUE(bind.Ok());
  EXPECT_EQ(title->GetText(), "Daily gift");
  EXPECT_EQ(bind.Get<widgets::Text>("Panel/Body/Claim/Face/Label")->GetText(), "Claim");
  // The markup sets only the height; the width of 900 is the template's own.
  EXPECT_EQ(root->Find("Panel")->Size(), glm::vec2(900, 900));
  // The way out and the main action are both reachable on screen.
  for (widgets::Button* b : {claim, close}) {
    scene::Node* n = b->GetNode();
    // Reachable asks more than being present: a node drawn over the button or a place off the
    // screen would keep a finger from it.
    EXPECT_TRUE(scene.IsReachable(*n, n->LocalToScreen(n->LocalRect().Center()))) << n->Path();
  }
  EXPECT_EQ(log::ErrorCount(), 0);
  lib.Clear();
}

}  // namespace
}  // namespace tessgrid::layout

namespace tessgrid::layout {
namespace {

TEST(LayoutSources, BuiltBundlesAndFoldersAndUnsafeNames) {
  testing::FakeServices fakes;
  LayoutLibrary& lib = LayoutLibrary::Get();
  lib.Clear();
  std::string error;
  ASSERT_TRUE(lib.AddBundles(std::filesystem::path(TESSGRID_BUILD_DIR) / "data/gameresources", &error)) << error;
  EXPECT_TRUE(lib.HasTemplate("dialog"));
  EXPECT_TRUE(lib.FindColor("gold"));

  auto dir = std::filesystem::temp_directory_path() / ("tessgrid_layout_sources_" + std::to_string(::getpid()));
  // The layout folder is "home", and secret.xml lies beside it. The name "../secret" therefore
  // points to a file that exists, so its refusal is due to the name and not to a missing file.
  std::filesystem::create_directories(dir / "home");
  files::WriteAtomic(dir / "home/bar.xml", R"(<layout><node size="500 100">
      <Row control="true" expand="true"/><node/><node/></node></layout>)");
  files::WriteAtomic(dir / "secret.xml", "<layout><node/></layout>");
  lib.SetSource(LayoutLibrary::FolderSource(dir / "home"));
  scene::Scene scene;
  // Settled on return: the row has shared its width out already.
  scene::Node* bar = lib.Instantiate("bar", scene.Root());
  ASSERT_NE(bar, nullptr);
  // Two children share 500 with no spacing, so each gets 250, without a call to Layout here.
  EXPECT_EQ(bar->Child(1)->Size().x, 250);
  for (const char* name : {"../secret", "/etc/passwd", "a//b", "..", "a\\b", ""}) {
    LayoutResult r = lib.Load(name);
    EXPECT_FALSE(r) << name;
    // A refused name gives the same "not found" as an absent one, so callers have one case to
    // handle.
    EXPECT_NE(r.error.find("not found"), std::string::npos);
  }
  lib.SetSource(LayoutLibrary::BundleSource(std::filesystem::path(TESSGRID_BUILD_DIR) / "data/gameresources"));
  EXPECT_FALSE(lib.Load("../layouts"));
  // The library outlives this test, so its source and definitions are dropped before the folder is
  // removed.
  lib.SetSource({});
  lib.Clear();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tessgrid::layout
