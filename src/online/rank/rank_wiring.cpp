/*
 * Connects the leaderboards to sign-in, the profile dialogs, the game rules, analytics and the
 * social network by filling function hooks on each side. CreateManagers makes the managers and
 * installs the sign-in hooks; ConnectGameManager adds those that read scores or start uploads. The
 * hooks keep no manager pointers but look up the current instance at each call, so a missing
 * manager turns a call into a no-op, a default value or a failure answer. A leaderboard button
 * runs through OpenLeaderboard, which shows the board or goes through the login hook first.
 */
#include "online/rank/rank_wiring.h"

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/screens/result_logic.h"
#include "core/app/game_manager.h"
#include "core/lifecycle/player_life_cycle.h"
#include "core/ui/ui_manager.h"
#include "data/resources/resource_manager.h"
#include "engine/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/node.h"
#include "online/auth2_manager.h"
#include "online/login_profile.h"
#include "online/rank/dummy_leaderboard_manager.h"
#include "online/rank/rank_logic_handler.h"
#include "online/rank/rank_manager.h"
#include "online/rank/screens/dummy_leaderboard_tester.h"
#include "online/rank/screens/leaderboard_widget.h"
#include "online/rank/screens/rank_board_logic.h"
#include "online/rank/screens/tradition_result_logic.h"
#include "platform/social_service.h"
#include "screens/screens_hooks.h"

namespace tessgrid {

namespace {
constexpr const char* STRIP_LAYOUT = "Prefab/Rank/LeaderboardStrip";
}  // namespace

namespace RankWiring {

void RegisterComponents(scene::ComponentRegistry& registry) {
  registry.Register<LeaderboardWidget>("LeaderboardWidget");
  registry.Register<PlayerWidget>("PlayerWidget");
  registry.Register<RankPlayer>("RankPlayer");
  registry.Register<RankBoardLogic>("RankBoardLogic");
  registry.Register<TraditionResultLogic>("TraditionResultLogic");
  registry.Register<DummyLeaderBoardTester>("DummyLeaderBoardTester");
}

void CreateManagers() {
  RankManager::Create();
  DummyLeaderBoardManager::Create();
  // Sign-in reaches the leaderboard identity from here on.
  RankManager::hooks.withAuth = [](RankAuthPurpose purpose, std::function<void()> onSuccess,
                                   std::function<void()> onFailed) {
    Auth2Manager* auth = Auth2Manager::Instance();
    // Neither callback runs here, not even `onFailed`, so the caller must not count on an answer.
    if (!auth) return;
    // The friends board is the fall-through: a purpose added to RankAuthPurpose without a case
    // here would sign in as FriendsBoard.
    EAuthWithType type = purpose == RankAuthPurpose::BestScore   ? EAuthWithType::BestScore
                         : purpose == RankAuthPurpose::UserInfo  ? EAuthWithType::UserInfo
                         : purpose == RankAuthPurpose::RankBoard ? EAuthWithType::RankBoard
                                                                 : EAuthWithType::FriendsBoard;
    auth->WithAuth(
        type,
        [onSuccess](const AuthUserPtr&) {
          if (onSuccess) onSuccess();
        },
        [onFailed](const FailedReason& reason) {
          log::Warn("leaderboard: no sign-in: {}", reason.ToString());
          if (onFailed) onFailed();
        });
  };
  RankManager::hooks.signedInUserName = []() -> std::optional<std::string> {
    Auth2Manager* auth = Auth2Manager::Instance();
    AuthUserPtr user = auth ? auth->User() : nullptr;
    // No value means nobody is signed in, which differs from a signed-in user whose name is empty.
    if (!user) return std::nullopt;
    return user->UserName;
  };
  RankManager::hooks.isFacebookMode = [] {
    return Auth2Manager::Instance() && Auth2Manager::Instance()->IsFacebookMode();
  };
  // OnUpdateUserInfo takes optionals, and these strings reach it as present values even when they
  // are empty.
  Auth2Manager::onUpdateUserInfo = [](bool success, const std::string& name, const std::string& avatar) {
    if (RankManager* m = RankManager::Instance()) m->OnUpdateUserInfo(success, name, avatar);
  };
  Auth2Manager::uploadFacebookId = [](const std::string& token) { RankLogicHandler::UploadFacebookId(token); };
  // The profile dialogs post through the leaderboard, which keeps the name and avatar.
  LoginProfile::updateUserInfo = [](const std::string& name, const std::string& avatar, int best,
                                    LoginProfile::Done done) {
    RankManager* m = RankManager::Instance();
    // Answers at once with a failure, so that the dialog is not left waiting.
    if (!m) {
      if (done) done("the leaderboard has not started", false);
      return;
    }
    // The empty string fills the email, which this path does not supply; `best` goes in as the
    // highest score.
    m->UpdateUserInfo(name, avatar, "", best, [done](const std::string& message, bool success) {
      if (done) done(message, success);
    });
  };
  LoginProfile::setAccountCreated = [] {
    if (RankManager* m = RankManager::Instance()) m->SetAccountCreated(true);
  };
  LoginProfile::accountCreated = [] { return RankManager::Instance() && RankManager::Instance()->AccountCreated(); };
  // Shows the login prompt and reports the outcome through `done`. The callbacks capture by value
  // because the player answers after this call has returned. On failure the network failure screen
  // is requested before `done(false)` runs.
  openLogin = [](const std::string& source, std::function<void(bool)> done) {
    LoginCallback cb;
    cb.SuccessCallback = [done, source] {
      AnalyticsLeaderboard::ClickLeaderboardLoginBtn("success", "leaderboard");
      if (done) done(true);
    };
    cb.FailureCallback = [done] {
      AnalyticsLeaderboard::ClickLeaderboardLoginBtn("fail", "leaderboard");
      if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::LoginNetworkFailure);
      if (done) done(false);
    };
    AnalyticsDlgShow::ShowDlg("leaderboard_login_dlg", source, "click");
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::LoginTip, cb, true);
  };
}

// Fills a result's strip node with the leaderboard strip, once, and starts it.
LeaderboardWidget* StartStrip(scene::Node& strip, std::function<void()> closed) {
  LeaderboardWidget* widget = nullptr;
  // A strip left by an earlier call on this node is reused, so repeated calls do not stack a
  // second one.
  std::vector<LeaderboardWidget*> found;
  strip.GetInSubtree(found, true);
  if (!found.empty()) {
    widget = found.front();
  } else if (ResourceManager* rm = ResourceManager::Instance()) {
    // The created layout may lack the widget; `widget` then stays null and the caller learns that
    // nothing started.
    if (scene::Node* view = rm->LoadViewAndCreate(STRIP_LAYOUT, &strip)) widget = view->Get<LeaderboardWidget>();
  }
  if (!widget) return nullptr;
  // Set before Begin, so the handler is in place whenever the closing animation ends. On a reused
  // strip it replaces the handler of the earlier call.
  widget->OnOutAnimationEnd = std::move(closed);
  widget->Begin();
  return widget;
}

void OpenLeaderboard(const std::string& source) {
  // Recorded before the managers are checked, so the click counts even when nothing opens.
  AnalyticsBtnClick::ClickBtn("leaderboard_btn", source);
  RankManager* ranks = RankManager::Instance();
  UIManager* ui = UIManager::Instance();
  if (!ranks || !ui) return;
  // Searching back from position 0 tests the prefix only: "iq_result" gives iq, while
  // "my_iq_result" gives classic.
  const std::string type = source.rfind("iq_", 0) == 0 ? "iq" : "classic";
  // With no login hook set the board opens even without an account, since there is no way to ask
  // for one.
  if (ranks->AccountCreated() || !openLogin) {
    ui->Show(UIType::RankBoard, {}, true);
    AnalyticsLeaderboard::ShowLeaderboardScr(source, type);
    return;
  }
  openLogin(source, [type](bool ok) {
    // Looked up again because sign-in finishes later, when the `ui` pointer from the click may no
    // longer be valid.
    UIManager* u = UIManager::Instance();
    if (!ok || !u) return;
    u->Show(UIType::RankBoard, {}, true);
    // After a login the screen is recorded as opened from the dialog, not from the original
    // `source`.
    AnalyticsLeaderboard::ShowLeaderboardScr("leaderboard_confirm_dlg", type, true);
  });
}

// The argument only shows that a game manager exists; the hooks ask for the instance at each call
// instead of keeping this reference.
void ConnectGameManager(GameManager&) {
  RankManager::hooks.gameManagerExists = [] { return GameManager::Instance() != nullptr; };
  // Gives 0 until the block manager is initialised, so no score is read from it too early.
  RankManager::hooks.classicBest = [] {
    return BlockManager::Instance().Initialised() ? BlockManager::Instance().BestScore() : 0;
  };
  RankManager::hooks.classicPrevBest = [] { return BlockSlotsManager::PrevBestScore(); };
  RankManager::hooks.setUserProperty = [](const std::string& name, const std::string& value) {
    GameAnalytics::SetUserProperty(name, value);
  };
  RankManager::hooks.socialReady = [] { return SocialService::Get() && SocialService::Get()->IsInitialized(); };
  RankManager::hooks.socialToken = []() -> std::string {
    // A missing service and a missing token both end as an empty string, which the hook defines as
    // no token.
    SocialService* social = SocialService::Get();
    std::optional<SocialToken> token = social ? social->CurrentAccessToken() : std::nullopt;
    return token ? token->text : std::string();
  };
  RankManager::hooks.socialGraph = [](const std::string& request, std::function<void(const SocialResult&)> done) {
    SocialService* social = SocialService::Get();
    // GraphMe gets only the part after FB_INFO. The prefix is cut by length without being
    // compared, so `request` must begin with it; one shorter than the prefix makes substr throw.
    const std::string prefix(RankData::ApiUrl::FB_INFO);
    if (social) social->GraphMe(request.substr(prefix.size()), std::move(done));
  };
  PlayerLifeCycle::updateBestScore = [] {
    if (RankManager* m = RankManager::Instance()) m->UpdateBestScore();
  };
  PlayerLifeCycle::updateBestScoreRandom = [] {
    if (RankManager* m = RankManager::Instance()) m->UpdateBestScoreRandom();
  };
  // False means no strip was started, and then `closed` is dropped without being run.
  ResultLogic::leaderboardStrip = [](scene::Node& strip, std::function<void()> closed) {
    return StartStrip(strip, std::move(closed)) != nullptr;
  };
  ScreensHooks::openLeaderboard = [](const std::string& source) { OpenLeaderboard(source); };
  ScreensHooks::startJigsaw = [](int id) {
    if (GameManager* g = GameManager::Instance()) g->StartJigsaw(id);
  };
}

}  // namespace RankWiring

}  // namespace tessgrid
