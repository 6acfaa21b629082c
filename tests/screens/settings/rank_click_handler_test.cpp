#include "screens/settings/rank_click_handler.h"

#include <vector>

#include "data/text_string.h"
#include "online/service_manager.h"
#include "platform/dialog_manager.h"
#include "platform/native_bridge.h"
#include "services/stand_in_fixture.h"

namespace tessgrid {
namespace {

// A games service that can never sign the player in.
class NoService : public IServiceImpl {
 public:
  int boards = 0;
  bool Activate() override { return false; }
  void Authenticate(std::function<void(bool)> cb, bool) override { cb(false); }
  void ShowLeaderBoardUi() override { ++boards; }
  void ReportScore(std::int64_t) override {}
  void InitializeAchievement() override {}
  void ReportAchievement(const std::string&, double, std::function<void(bool)>) override {}
  void ShowAchievementUi() override {}
  bool HasLocalUser() override { return false; }
  bool LocalUserAuthenticated() override { return false; }
  void LoadTopScore(std::function<void(bool, std::int64_t)> cb) override { cb(false, 0); }
};

class NativeDialogTest : public test::StandInTest {
 protected:
  void TearDown() override {
    desktop::SetDialogAnswer(true);
    ServiceManager::Destroy();
    StandInTest::TearDown();
  }
};

// Each question gets its own answer, later and once, whatever the order of the two dialogs.
TEST_F(NativeDialogTest, EachChoiceReachesTheCallerThatAskedOnALaterFrame) {
  std::vector<std::pair<char, bool>> answers;
  DialogManager::SetLabel("Yes", "No", "Yes");
  desktop::SetDialogAnswer(false);
  DialogManager::ShowSubmitDialog("First", "?", [&](bool ok) { answers.emplace_back('a', ok); });
  desktop::SetDialogAnswer(true);
  DialogManager::ShowSubmitDialog("Second", "?", [&](bool ok) { answers.emplace_back('b', ok); });
  EXPECT_TRUE(answers.empty()) << "never inside the call";
  Wait(1.5);
  EXPECT_EQ(answers, (std::vector<std::pair<char, bool>>{{'a', false}, {'b', true}}));
  Wait(1.5);
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_EQ(NativeLines({"\"dialog\"", "showSubmitDialog", "\"First\"", "\"Yes\"", "\"No\""}), 1);
}

// The window asks the player; the platform leaderboard without sign-in puts its own labels and
// texts to them, and shows no board.
TEST_F(NativeDialogTest, ThePlatformLeaderboardWithoutSignInAsksWithItsTexts) {
  std::vector<desktop::NativeQuestion> asked;
  desktop::StandInOptions options;
  options.onAsk = [&](const desktop::NativeQuestion& q) -> std::optional<bool> {
    asked.push_back(q);
    return std::nullopt;  // the box could not show: the set answer stands
  };
  desktop::InstallStandIns(options);
  auto service = std::make_unique<NoService>();
  NoService& games = *service;
  ServiceManager::Create(std::move(service));

  RankClickHandler::OnRankClick();
  EXPECT_TRUE(asked.empty());
  Frames(2);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, TextString::gamecenter_not_signed_title());
  EXPECT_EQ(asked[0].message, TextString::gamecenter_not_signed_txt());
  EXPECT_EQ(asked[0].confirm, TextString::ui_rateus_button_confirm());
  EXPECT_EQ(asked[0].cancel, TextString::Get("cancel"));
  EXPECT_EQ(games.boards, 0);
  EXPECT_EQ(NativeLines({"\"dialog\"", "\"answer\"", "\"confirm\":true"}), 1);
}

}  // namespace
}  // namespace tessgrid
