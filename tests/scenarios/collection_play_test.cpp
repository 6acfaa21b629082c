#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files.h"
#include "scenarios/drive_fixture.h"

namespace tessgrid {
namespace {

const std::vector<std::string> FIRST_RUN = {"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "quit"};

std::string Screens(const Json& state) {
  return state.View()["screens"].Dump();
}

// The garden event through the driver, offline: absent on the second living day, announced on
// the third with its thirty shears, played by pointer, and opened by its app link.
TEST(CollectionPlay, TheEventOpensOnTheThirdDayIsPlayedByPointerAndItsLinkOpensIt) {
  testing::DriveFixture f;
  f.Launch(FIRST_RUN, "--clock 2027-03-01T12:00:00");

  auto second = f.Launch({"wait 5", "state", "start Collection", "quit"}, "--clock 2027-03-03T13:00:00");
  ASSERT_GE(second.answers.size(), 3u);
  EXPECT_EQ(Screens(second.answers[1]).find("CollectionActivity"), std::string::npos);
  EXPECT_FALSE(second.answers[2].View()["ok"].Bool());
  EXPECT_EQ(files::Read(f.DataDir() / "native.jsonl").value_or("").find("activity_garden"), std::string::npos);

  // The daily wheel comes first on the page, then the Jigsaw Challenge's invitation, which the
  // chain offers before this one; the next show of the page announces the event.
  auto third =
      f.Launch({"wait 5", "tap DailyRewardPopup/CloseBtn", "wait 2", "start Tradition", "show HomePage", "wait 2",
                "tap JigsawChallengePush/Dialog/Panel/Close", "start Tradition", "show HomePage", "wait 2", "state",
                "tap CollectionActivityPush/Dialog/Panel/Body/Main", "wait 4", "state", "widgets", "quit"},
               "--clock 2027-03-04T13:00:00");
  ASSERT_GE(third.answers.size(), 16u);
  EXPECT_NE(Screens(third.answers[10]).find("CollectionActivityPush"), std::string::npos);
  std::string native = files::Read(f.DataDir() / "native.jsonl").value_or("");
  EXPECT_NE(native.find(R"("prop_name":"activity_garden","source":"0","prop_num":30,"prop_left":30)"),
            std::string::npos);
  EXPECT_NE(Screens(third.answers[13]).find("CollectionActivityBoard"), std::string::npos);
  EXPECT_EQ(Screens(third.answers[13]).find("HomePage"), std::string::npos);
  // The board opens with the stock of a new event.
  std::string stock;
  JsonView widgets = third.answers[14].View()["widgets"];
  for (std::size_t i = 0; i < widgets.Size(); ++i)
    if (widgets.At(i)["path"].String().ends_with("Content/Top/Items/Value")) stock = widgets.At(i)["text"].String();
  EXPECT_EQ(stock, "30");
  EXPECT_EQ(third.answers[13].View()["errors"].Int(), 0);

  std::vector<std::string> play{"wait 3", "start Collection", "wait 1", "state"};
  for (int slot = 0; slot < 3; ++slot) play.insert(play.end(), {"place " + std::to_string(slot) + " any", "wait 0.5"});
  play.insert(play.end(), {"state", "quit"});
  auto fourth = f.Launch(play, "--clock 2027-03-04T14:00:00 --ads none");  // no interstitial over the board
  ASSERT_GE(fourth.answers.size(), play.size() - 1);
  const Json& before = fourth.answers[3];
  const Json& after = fourth.answers[fourth.answers.size() - 1];
  EXPECT_EQ(before.View()["mode"].String(), "Collection");
  for (std::size_t i = 4; i < 10; i += 2)
    EXPECT_TRUE(fourth.answers[i].View()["landed"].Bool()) << fourth.answers[i].Dump();
  EXPECT_NE(before.View()["board"].String(), after.View()["board"].String());
  EXPECT_EQ(after.View()["errors"].Int(), 0);

  const std::string link = "--clock 2027-03-04T15:00:00 --link tessgrid://event";
  auto linked = f.Launch({"wait 6", "state", "widgets", "quit"}, link);
  ASSERT_GE(linked.answers.size(), 3u);
  std::string screens = Screens(linked.answers[1]);
  EXPECT_NE(screens.find("CollectionActivityBoard"), std::string::npos) << screens;
  EXPECT_NE(screens.find("HomePage"), std::string::npos) << screens;

  // The home page stays live beneath the event's board: a touch on the board's ground where the
  // home page's rotate counter lies opens no shop.
  auto rotate = testing::WidgetEndingIn(linked.answers[2], "HomePage/Top/Rotate");
  ASSERT_TRUE(rotate) << "the home page's rotate counter, beneath the board";
  JsonView r = (*rotate)["rect"];
  const std::string tap = "tap " + std::to_string(r.At(0).Int() + r.At(2).Int() / 2) + " " +
                          std::to_string(r.At(1).Int() + r.At(3).Int() / 2);
  auto touched = f.Launch({"wait 6", tap, "wait 2", "state", "quit"}, link);
  ASSERT_GE(touched.answers.size(), 4u);
  screens = Screens(touched.answers[3]);
  EXPECT_NE(screens.find("CollectionActivityBoard"), std::string::npos) << screens;
  EXPECT_EQ(screens.find("RotateItemShop"), std::string::npos) << screens;
}

}  // namespace
}  // namespace tessgrid
