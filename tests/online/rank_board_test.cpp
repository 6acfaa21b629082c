// The leaderboard screen from its real layout, against a loopback server that signs players in
// with a session cookie: a long board opens at the player's row and pins it while it is away,
// and every way the server can fail ends in a message, with no frame waiting on the network,
// and a way to try again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/ui/screen_fixture.h"
#include "core/ui/ui_components.h"
#include "core/util/prefs_tool.h"
#include "core/widgets/ui_button.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/http/http_client.h"
#include "engine/i18n/localization.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "online/auth2_manager.h"
#include "online/game_api.h"
#include "online/login_dialogs.h"
#include "online/rank/dummy_leaderboard_manager.h"
#include "online/rank/rank_logic_handler.h"
#include "online/rank/rank_manager.h"
#include "online/rank/rank_remote_avatar_manager.h"
#include "online/rank/rank_wiring.h"
#include "online/rank/screens/rank_board_logic.h"
#include "platform/cloud_services.h"
#include "platform/native_bridge.h"
#include "platform/social_service.h"
#include "support/local_server.h"

namespace tessgrid {
namespace {

using namespace std::chrono_literals;

constexpr int ROWS = 100, SELF = 57;
constexpr auto HELD = 1000ms;  // how long the misbehaving answers keep the game waiting

// How the server answers the board.
enum class Board { Rows, ServerError, Html, ErrorCode, NoData, Silent, Expired };

// The game's server in small: "wexu_sign_in" opens a session named by a cookie, and "rank"
// answers only within the current session.
class BoardServer {
 public:
  BoardServer() {
    server_.server().Post("/tessgrid/v1/wexu_sign_in", [this](const httplib::Request&, httplib::Response& res) {
      const int session = ++signIns;
      res.set_header("Set-Cookie", "tg_session=s" + std::to_string(session) + "; Path=/");
      res.set_content(R"({"status":{"code":0,"message":""},"data":{"user":{"user_name":"Me","avatar":"Avatar2"}}})",
                      "application/json");
    });
    server_.server().Get("/tessgrid/v1/rank", [this](const httplib::Request& req, httplib::Response& res) {
      ++gets;
      if (req.get_header_value("Cookie") != "tg_session=s" + std::to_string(signIns.load())) {
        res.status = 401;
        res.set_content("sign in first", "text/plain");
        return;
      }
      Answer(answer.load(), res);
    });
    server_.Start();
  }
  ~BoardServer() {
    Release();
    server_.Stop();
  }
  std::string Url() const { return server_.Url(); }
  // Lets a silent answer go.
  void Release() {
    std::lock_guard guard(lock_);
    ++releases_;
    wake_.notify_all();
  }

  std::atomic<Board> answer{Board::Rows};
  std::atomic<int> signIns{0}, gets{0};
  // Answers being held back right now.
  std::atomic<int> holding{0};

 private:
  void Answer(Board how, httplib::Response& res) {
    struct Held {
      std::atomic<int>& count;
      explicit Held(std::atomic<int>& c) : count(c) { ++count; }
      ~Held() { --count; }
    };
    std::optional<Held> held;
    if (how != Board::Rows) held.emplace(holding);
    if (how == Board::Silent) {
      std::unique_lock guard(lock_);
      const int seen = releases_;
      wake_.wait_for(guard, 10s, [&] { return releases_ != seen; });
      res.status = 504;
      return;
    }
    if (how != Board::Rows) std::this_thread::sleep_for(HELD);
    switch (how) {
      case Board::Rows: res.set_content(Rows(), "application/json"); break;
      case Board::ServerError:
        res.status = 500;
        res.set_content("down for repairs", "text/plain");
        break;
      case Board::Html: res.set_content("<html><body>sign in to the wifi</body></html>", "text/html"); break;
      case Board::ErrorCode: res.set_content(R"({"status":{"code":7,"message":"busy"}})", "application/json"); break;
      case Board::NoData: res.set_content(R"({"status":{"code":0,"message":""}})", "application/json"); break;
      case Board::Expired:
        // The session ends on the server's side: the cookie the game holds is no good any more.
        ++signIns;
        res.status = 401;
        res.set_content("session expired", "text/plain");
        break;
      case Board::Silent: break;
    }
  }
  // A hundred players ranked from 0, the player at SELF.
  static std::string Rows() {
    std::string list;
    for (int i = 0; i < ROWS; ++i) {
      if (i) list += ",";
      const std::string name = i == SELF ? "Me" : "p" + std::to_string(i);
      list += R"({"user_name":")" + name + R"(","avatar":"Avatar)" + std::to_string(1 + i % 8) +
              R"(","highest_score":)" + std::to_string(100000 - i * 37) + R"(,"rank":)" + std::to_string(i) + "}";
    }
    return R"({"status":{"code":0,"message":""},"data":{"my_global_index":)" + std::to_string(SELF) +
           R"(,"my_friends_index":-1,"friends_list":[],"global_list":[)" + list + "]}}";
  }

  testing::LocalServer server_;
  std::mutex lock_;
  std::condition_variable wake_;
  int releases_ = 0;
};

class RankBoardScreen : public testing::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    UseGameLayouts("rank.json");
    std::string error;
    const auto texts = std::filesystem::path(TESSGRID_SOURCE_DIR) / "assets" / "texts";
    ASSERT_TRUE(i18n::Localization::Get().AddTerms(*files::Read(texts / "login.json"), &error)) << error;
    auto& registry = scene::ComponentRegistry::Get();
    RegisterCoreUIComponents(registry);
    RankWiring::RegisterComponents(registry);
    RegisterLoginScreens(registry);
    ui->AddUIInfoAttribute(UIType::RankBoard, UILayer::Dialog, "RankBoardLogic", "Prefab/Dialog/Default/RankBoard", 1);
    ui->AddUIInfoAttribute(UIType::FacebookTip, UILayer::Dialog, "FaceBookTipLogic",
                           "Prefab/Dialog/Default/FacebookTip", 0);
    savedUrl_ = Context::Get().serverUrl;
    Context::Get().serverUrl = server.Url();
    CloudAuth::Install(nullptr);
    SocialService::Install(nullptr);
    Auth2Manager::Destroy();
    Auth2Manager::cloudUsable = nullptr;
    Auth2Manager::currentWexu = nullptr;
    RankManager::hooks = {};
    RankWiring::CreateManagers();
    // The device id signs the player in as the game starts.
    PrefsTool::SetKey(Auth2Manager::SpKeyAuthHandler, 0);
    Auth2Manager::Create().OnWEXUCreated("device-a");
    Pace([] { return Auth2Manager::Instance()->User() != nullptr; });
    ASSERT_TRUE(Auth2Manager::Instance()->User());
  }
  void TearDown() override {
    i18n::Localization::Get().SetLanguage("en");
    server.Release();
    ui->Close(UIType::RankBoard);
    Run(2);
    http::Client::Get().CancelAll();
    RankRemoteAvatarManager::Instance().ReleaseAll();
    Auth2Manager::Destroy();
    Auth2Manager::onUpdateUserInfo = nullptr;
    Auth2Manager::uploadFacebookId = nullptr;
    RankManager::Destroy();
    DummyLeaderBoardManager::Destroy();
    RankManager::hooks = {};
    native::Bridge::Get().Pump();
    Context::Get().serverUrl = savedUrl_;
    ScreenTest::TearDown();
  }

  // Runs frames at about real pace until `done` holds or `seconds` of game time have gone, and
  // keeps the longest a frame took. Each frame moves the network on; none may wait for it.
  template <class F>
  void Pace(F done, double seconds = 6) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames && !done(); ++i) {
      http::Client::Get().Poll();
      native::Bridge::Get().Pump();
      Run(1);
      // A frame that waited for a held answer could only end once it was sent.
      if (server.holding > 0) ++framesWhileHeld;
      std::this_thread::sleep_for(4ms);
    }
  }
  void PaceFor(double seconds) {
    Pace([] { return false; }, seconds);
  }

  RankBoardLogic* Screen() { return dynamic_cast<RankBoardLogic*>(ui->GetShowingUILogic(UIType::RankBoard)); }
  scene::Node* Find(std::string_view path) {
    scene::Node* root = ScreenNode(UIType::RankBoard);
    return root ? root->Find(path) : nullptr;
  }
  bool Active(std::string_view path) {
    scene::Node* n = Find(path);
    return n && n->ActiveInHierarchy();
  }
  std::string TextOf(scene::Node* n, std::string_view path) {
    scene::Node* at = n ? n->Find(path) : nullptr;
    auto* text = at ? at->Get<widgets::Text>() : nullptr;
    return text ? std::string(text->GetText()) : "<none>";
  }
  void Press(std::string_view path) {
    scene::Node* n = Find(path);
    UIButton* button = n ? n->Get<UIButton>() : nullptr;
    ASSERT_TRUE(button && n->ActiveInHierarchy()) << path;
    button->OnClickAsObservable()();
  }
  bool ShowsBoard() {
    RankBoardLogic* s = Screen();
    return s && s->WorldBoard() && s->WorldBoard()->Data().size() == static_cast<std::size_t>(ROWS);
  }
  bool FailureShown() { return Active("Dialog/Panel/Body/Failure"); }
  // The tip that the board did not come, put away by its OK.
  std::string TakeTip() {
    scene::Node* tip = ScreenNode(UIType::FacebookTip);
    if (!tip) return "<no tip>";
    scene::Node* text = tip->FindDeep("Tip");
    const std::string said =
        text && text->Get<widgets::Text>() ? std::string(text->Get<widgets::Text>()->GetText()) : "";
    if (scene::Node* ok = tip->FindDeep("Ok"))
      if (UIButton* b = ok->Get<UIButton>()) b->OnClickAsObservable()();
    RunSeconds(1);
    EXPECT_FALSE(ui->IsUiOpened(UIType::FacebookTip));
    return said;
  }

  BoardServer server;
  int framesWhileHeld = 0;
  std::string savedUrl_;
};

// A hundred rows: the board opens at the player's row with views for a screenful only, and a
// pinned copy of the row shows exactly while the row itself is scrolled out of view.
TEST_F(RankBoardScreen, AHundredRowsOpenAtThePlayerAndPinItWhileItIsAway) {
  ui->Show(UIType::RankBoard);
  Pace([&] { return ShowsBoard(); });
  ASSERT_TRUE(ShowsBoard());
  Run(3);  // the scroll to the player's row comes at the end of the frame
  RankBoardWidget& board = *Screen()->WorldBoard();
  EXPECT_EQ(board.SelfRowIndex(), SELF);
  EXPECT_EQ(board.Data().front().Rank, 1) << "the server counts from 0, the player reads from 1";
  EXPECT_LT(board.View()->GetItems().size(), 20u) << "views for the rows in view only";

  RankPlayer* own = board.View()->GetItem(SELF);
  ASSERT_TRUE(own && own->Shown());
  EXPECT_TRUE(own->Shown()->IsSelf);
  EXPECT_EQ(TextOf(own->GetNode(), "Name"), "Me");
  EXPECT_EQ(TextOf(own->GetNode(), "RankLabel/Rank"), "58");
  EXPECT_FALSE(Active("Dialog/Panel/Body/Boards/PlayerSelf")) << "the row is in view: nothing pinned";

  auto* scroll = Find("Dialog/Panel/Body/Boards/World")->Get<widgets::ScrollView>();
  ASSERT_NE(scroll, nullptr);
  for (float to : {1.0f, 0.0f}) {  // the top, then the foot of the board
    SCOPED_TRACE(to);
    scroll->SetNormalizedPosition({0, to});
    Run(3);
    EXPECT_EQ(board.View()->GetItem(SELF), nullptr);
    scene::Node* pinned = Find("Dialog/Panel/Body/Boards/PlayerSelf");
    ASSERT_TRUE(pinned && pinned->ActiveInHierarchy());
    EXPECT_EQ(TextOf(pinned, "Name"), "Me");
    EXPECT_EQ(TextOf(pinned, "RankLabel/Rank"), "58");
    EXPECT_EQ(TextOf(pinned, "Score"), std::to_string(100000 - SELF * 37));
  }
  EXPECT_NE(board.View()->GetItem(ROWS - 1), nullptr);
  board.ScrollToSelf();
  Run(3);
  EXPECT_NE(board.View()->GetItem(SELF), nullptr);
  EXPECT_FALSE(Active("Dialog/Panel/Body/Boards/PlayerSelf")) << "back in view: the copy goes";
  EXPECT_EQ(server.gets.load(), 1);

  // The result strip reads the player's place on this board as the screen does.
  DummyLeaderBoardManager::Instance()->SetLeaderBoardData(RankManager::Instance()->WorldRankData());
  std::optional<TrueResult> strip = DummyLeaderBoardManager::Instance()->GetWebResult();
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->Self.Rank, 58);
  // A board made up on this device for a result never takes the server's place here.
  RankManager::Instance()->SetAccountCreated(false);
  RankLogicHandler::FetchRankDataInResult();
  Run(3);
  EXPECT_TRUE(ShowsBoard());
  EXPECT_EQ(TextOf(board.View()->GetItem(SELF)->GetNode(), "Name"), "Me");
}

// In Arabic every row, the pinned one too, is mirrored alike (the name reads from the right),
// whether the list made it before the screen was mirrored or after, and none twice.
TEST_F(RankBoardScreen, InArabicEveryRowReadsAlike) {
  i18n::Localization::Get().SetLanguage("ar");
  ui->Show(UIType::RankBoard);
  Pace([&] { return ShowsBoard(); });
  ASSERT_TRUE(ShowsBoard());
  Run(3);
  RankBoardWidget& board = *Screen()->WorldBoard();
  auto* scroll = Find("Dialog/Panel/Body/Boards/World")->Get<widgets::ScrollView>();
  auto alignOf = [](scene::Node* row) { return row->Find("Name")->Get<widgets::Text>()->GetStyle().align; };
  for (float to : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(to);
    scroll->SetNormalizedPosition({0, to});
    Run(3);
    for (RankPlayer* row : board.View()->GetItems())
      if (row->GetNode()->ActiveInHierarchy()) {
        EXPECT_EQ(alignOf(row->GetNode()), text::Align::Right);
        EXPECT_GT(row->GetNode()->Find("RankLabel")->ScreenBounds().x, row->GetNode()->Find("Score")->ScreenBounds().x);
      }
    EXPECT_EQ(alignOf(Find("Dialog/Panel/Body/Boards/PlayerSelf")), text::Align::Right);
  }
}

// Refused, a 500, an HTML page, an error code, success without data and silence: each ends in
// the message within the screen's wait, while no frame waits for the answer, and "Try again"
// asks the server again and shows the board it sends.
TEST_F(RankBoardScreen, EveryFailureEndsInAMessageWithoutStallingAFrameAndCanBeTriedAgain) {
  struct Case {
    const char* name;
    Board answer;
    bool refused;
  };
  const Case cases[] = {
      {"silent", Board::Silent, false},
      {"refused", Board::Rows, true},
      {"server error", Board::ServerError, false},
      {"html page", Board::Html, false},
      {"error code", Board::ErrorCode, false},
      {"no data", Board::NoData, false},
  };
  // Each case starts from a manager that has never had a board; the screen keeps the rows it
  // showed until an answer replaces them, so the silent server comes first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RankManager::Destroy();
    RankManager::Create();
    Context::Get().serverUrl = c.refused ? "http://127.0.0.1:1" : server.Url();
    server.answer = c.answer;
    const int asked = server.gets;
    ui->Show(UIType::RankBoard);
    // Past the answers the server holds back, and past the screen's wait.
    framesWhileHeld = 0;
    PaceFor(RankBoardLogic::LOADING_TIMEOUT + 1);
    // Frames went on while the server held its answer back (a refused call has none to hold).
    if (!c.refused) {
      EXPECT_GT(framesWhileHeld, 0) << "a frame waited for the network";
    }
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(FailureShown());
    EXPECT_FALSE(Active("Dialog/Panel/Body/Loading"));
    EXPECT_EQ(TakeTip(), "Could not reach the server. Check your connection and try again.");
    if (c.answer == Board::Silent) {
      EXPECT_GT(http::Client::Get().Active(), 0u) << "the message came before any answer";
    }
    EXPECT_FALSE(ShowsBoard());
    EXPECT_EQ(server.gets.load(), asked + (c.refused ? 0 : 1));

    // The player tries again, and this time the server answers.
    server.Release();
    Context::Get().serverUrl = server.Url();
    server.answer = Board::Rows;
    Press("Dialog/Panel/Body/Failure/Retry");
    EXPECT_FALSE(FailureShown());
    Pace([&] { return ShowsBoard(); });
    EXPECT_TRUE(ShowsBoard());
    EXPECT_FALSE(FailureShown());
    EXPECT_FALSE(Active("Dialog/Panel/Body/Loading"));

    ui->Close(UIType::RankBoard);
    PaceFor(1);
  }
  EXPECT_EQ(server.signIns.load(), 1) << "none of these needed a new sign-in";
}

// A 401 means the session is gone: the next try signs in again before it asks for the board.
TEST_F(RankBoardScreen, AfterA401TheGameSignsInAgain) {
  server.answer = Board::Expired;
  ui->Show(UIType::RankBoard);
  PaceFor(RankBoardLogic::LOADING_TIMEOUT + 1);
  EXPECT_TRUE(FailureShown());
  EXPECT_NE(TakeTip(), "<no tip>");
  EXPECT_EQ(Auth2Manager::Instance()->User(), nullptr) << "the 401 forgot the signed-in player";
  server.answer = Board::Rows;
  Press("Dialog/Panel/Body/Failure/Retry");
  Pace([&] { return ShowsBoard(); });
  EXPECT_TRUE(ShowsBoard());
  EXPECT_EQ(server.signIns.load(), 3) << "launch, the server's own renewal, and the game's sign-in again";
  EXPECT_TRUE(Auth2Manager::Instance()->User());
}

// Closing the screen while it waits stops the wait: nothing of it shows later.
TEST_F(RankBoardScreen, ClosingTheScreenStopsItsFailureTip) {
  server.answer = Board::Silent;
  ui->Show(UIType::RankBoard);
  PaceFor(1);
  ASSERT_TRUE(Active("Dialog/Panel/Body/Loading"));
  RankBoardLogic* screen = Screen();
  ui->OnInit();
  ui->OnBackKey();
  PaceFor(RankBoardLogic::LOADING_TIMEOUT + 1);
  EXPECT_FALSE(ui->IsUiOpened(UIType::RankBoard));
  EXPECT_FALSE(ui->IsUiOpened(UIType::FacebookTip));
  EXPECT_FALSE(screen->LoadingTaskRunning());
  EXPECT_FALSE(screen->FailureShown());
}

}  // namespace
}  // namespace tessgrid
