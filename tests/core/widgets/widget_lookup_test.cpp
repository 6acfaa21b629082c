// Finding a layout's widgets by path: a missing one is nothing for FindWidget and an error that
// names its owner and path for RequireWidget and RequireNode.
#include "core/widgets/widget_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tessgrid {
namespace {

// Keeps a text widget two levels below the root and collects each line logged as an error. The
// tests compare the whole list, so an extra message fails them as surely as a missing one.
class WidgetLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = scene.Root().CreateChild("Board");
    title = root->CreateChild("Top")->CreateChild("Title")->Add<widgets::Text>();
    listener = log::AddListener([this](log::Level level, std::string_view line) {
      if (level == log::Level::Error) errors.emplace_back(line);
    });
  }
  // The listener captures this fixture and the log outlives it, so it must be removed before the
  // fixture goes.
  void TearDown() override { log::RemoveListener(listener); }

  scene::Scene scene;
  scene::Node* root = nullptr;
  widgets::Text* title = nullptr;
  int listener = 0;
  std::vector<std::string> errors;
};

TEST_F(WidgetLookupTest, FindWidgetAnswersNothingQuietlyForAnythingMissing) {
  EXPECT_EQ(FindWidget<widgets::Text>(root, "Top/Title"), title);
  EXPECT_EQ(FindWidget<widgets::Image>(root, "Top/Title"), nullptr);  // the node, not that widget
  EXPECT_EQ(FindWidget<widgets::Text>(root, "Top/Name"), nullptr);
  // A null root is treated like a missing path, so callers can pass on the result of a failed
  // lookup unchecked.
  EXPECT_EQ(FindWidget<widgets::Text>(nullptr, "Top/Title"), nullptr);
  EXPECT_TRUE(errors.empty());
}

TEST_F(WidgetLookupTest, RequiredWidgetsAndNodesReportEachMissingOneByOwnerAndPath) {
  EXPECT_EQ(RequireWidget<widgets::Text>(root, "Top/Title", "the board"), title);
  EXPECT_EQ(RequireNode(root, "Top", "the board"), root->Find("Top"));
  EXPECT_TRUE(errors.empty());

  EXPECT_EQ(RequireWidget<widgets::Image>(root, "Top/Title", "the board"), nullptr);
  EXPECT_EQ(RequireNode(root, "Top/Name", "the board"), nullptr);
  EXPECT_EQ(RequireNode(nullptr, "Top", "the board"), nullptr);
  // One line per failed call, in call order. A node that exists without the wanted widget reads
  // the same as a node that is absent, so the message alone does not tell the two apart.
  EXPECT_EQ(errors, (std::vector<std::string>{"the board lacks 'Top/Title'", "the board lacks 'Top/Name'",
                                              "the board lacks 'Top'"}));
}

}  // namespace
}  // namespace tessgrid
