// The item of the no-rotate offer arriving on the classic board, played through the driver: the
// card pops under the rotate button, the item flies into it, and the button counts it in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

constexpr const char* BOARD = "UIRoot/PageLayer/TraditionalBlockBoard/";

// The text of the widget listed under `path` below the board, or "-" when it is not showing.
std::string TextAt(JsonView answer, const std::string& path) {
  JsonView list = answer["widgets"];
  for (std::size_t i = 0; i < list.Size(); ++i)
    if (list.At(i)["path"].String() == BOARD + path) return list.At(i)["text"].String();
  return "-";
}

TEST(NoRotateGrant, TheCardPopsTheItemFliesAndTheButtonCountsItIn) {
  DriveFixture f;
  auto run = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "show NoRotateRewardPopup",
                       "wait 0.8", "tap NoRotateRewardPopup/Card/Watch",
                       // The video pays after three seconds and the card closes.
                       "wait 3.4", "widgets", "wait 1.5", "widgets", "wait 0.4", "widgets", "wait 1.5", "widgets",
                       "wait 2", "widgets", "state", "quit"},
                      "--switch IsNoRotateRewardTest=1 --seed 3");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::vector<JsonView> seen;
  JsonView state;
  for (const Json& a : run.answers) {
    if (JsonView(a)["widgets"].Type() != JsonType::Missing) seen.push_back(JsonView(a));
    if (JsonView(a)["rotateItems"].Type() != JsonType::Missing) state = JsonView(a);
  }
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(TextAt(seen[0], "NoRotateReward/Added"), "-") << "nothing before the video has paid";
  EXPECT_EQ(TextAt(seen[1], "NoRotateReward/Tip/Count"), "+1") << "the card under the button";
  EXPECT_EQ(TextAt(seen[2], "NoRotateReward/Tip/Count"), "-") << "gone once its item flies";
  // While "+1" shows, the button still reads the count from before the grant...
  EXPECT_EQ(TextAt(seen[3], "NoRotateReward/Added"), "+1");
  EXPECT_EQ(TextAt(seen[3], "Rotate/Button/State/Face/Off/Row/Count"), "5");
  // ...and then the new one.
  EXPECT_EQ(TextAt(seen[4], "NoRotateReward/Added"), "-") << "the grant's widgets go when it ends";
  EXPECT_EQ(TextAt(seen[4], "Rotate/Button/State/Face/Off/Row/Count"), "6");
  EXPECT_EQ(state["rotateItems"].Int(), 6);
  EXPECT_EQ(state["errors"].Int(), 0);
}

}  // namespace
}  // namespace tessgrid::testing
