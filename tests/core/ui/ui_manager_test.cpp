#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/events/message_broker.h"
#include "screen_fixture.h"

namespace tessgrid::testing {
namespace {

using J = std::vector<std::string>;

TEST(UIRegistry, RowsCarryTheirOptionBits) {
  scene::Scene scene;
  auto* ui = scene.Root().CreateChild("UIRoot")->Add<UIManager>();
  ui->InitUiInfoAttributes();
  struct Case {
    UIType type;
    bool cache, fullscreen, deactivate;
    UILayer layer;
  };
  for (const Case& c : {Case{UIType::HomePage, true, true, false, UILayer::Page},
                        Case{UIType::TraditionalBlockBoard, true, true, true, UILayer::Page},
                        Case{UIType::Setting, true, false, false, UILayer::Dialog},
                        Case{UIType::JigsawList, false, true, false, UILayer::Dialog},
                        Case{UIType::DCPage, true, true, true, UILayer::Dialog}}) {
    const UIAttribute* row = ui->GetAttribute(c.type);
    ASSERT_NE(row, nullptr) << UITypeName(c.type);
    EXPECT_EQ(row->Cache, c.cache) << UITypeName(c.type);
    EXPECT_EQ(row->Fullscreen, c.fullscreen) << UITypeName(c.type);
    EXPECT_EQ(row->DeactivateIfCache, c.deactivate) << UITypeName(c.type);
    EXPECT_EQ(row->LayerId, c.layer);
    EXPECT_TRUE(row->Layer);
  }
  EXPECT_TRUE(ui->GetAttribute(UIType::HomePage)->Preload);
  EXPECT_EQ(ui->GetAttribute(UIType::HomePage)->Type, "HomePageLogicNew");
  EXPECT_EQ(ui->GetAttribute(UIType::Menu)->Type, "SettingLogic");
  // The earlier challenge's level picker has a row: its result's button opens it.
  EXPECT_EQ(ui->GetAttribute(UIType::Challenge_LevelChange)->Type, "ChallengeLevelChangeLogic");
  for (UIType none : {UIType::Trophy, UIType::Mask, UIType::LowScore})
    EXPECT_EQ(ui->GetAttribute(none), nullptr) << UITypeName(none);

  std::size_t count = 0, rows = 0;
  const UIType* all = AllUITypes(&count);
  for (std::size_t i = 0; i < count; ++i) rows += ui->GetAttribute(all[i]) != nullptr;
  EXPECT_EQ(rows, 78u);  // every value but the nine opened some other way or not at all
}

TEST(UIRegistry, MultiColumnHomePageSwapsTheRow) {
  scene::Scene scene;
  auto* ui = scene.Root().CreateChild("UIRoot")->Add<UIManager>();
  ui->InitUiInfoAttributes(true);
  EXPECT_EQ(ui->GetAttribute(UIType::HomePage)->Type, "MultiColumnHomepageLogic");
  EXPECT_EQ(ui->GetAttribute(UIType::HomePage)->ResourcePath, "Prefab/Page/MultiColumnHomepage/MultiColumnHomepage");
}

TEST(ExtendStack, PushOfAPresentKeyMovesItUpAndKeepsItsValue) {
  ExtendStack<int, std::string> s;
  s.Push(1, "a");
  s.Push(2, "b");
  s.Push(1, "c");
  EXPECT_EQ(s.Peek(), "a");
  s.Remove(2);
  s.Remove(7);
  EXPECT_EQ(s.Pop(), "a");
  EXPECT_EQ(s.Pop(), std::nullopt);
}

using UIManagerTest = ScreenTest;

TEST_F(UIManagerTest, ShowWithoutTransitionFinishesInsideTheCall) {
  AddScreen(UIType::Setting, UIOption::Normal);
  int opens = 0, published = 0;
  EventBus::Register(
      this, GameEventDef::UI_OPEN, [&](const std::any& p) { opens += *PayloadAs<UIType>(p) == UIType::Setting; },
      Delivery::Immediate);
  auto c = MessageBroker::Receive<UIManager::UIEvent>(
      [&](const UIManager::UIEvent& e) { published += e.EvtType == UIManager::UIEvent::EventType::Open; });

  ui->Show(UIType::Setting, std::string("arg"), false, UISourceType::HomeScr);
  ui->Show(UIType::Setting);  // already showing: nothing is sent again
  EXPECT_TRUE(ui->IsUiOpened(UIType::Setting));
  EXPECT_EQ(journal, (J{"Setting:create", "Setting:add", "Setting:show"}));
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(published, 1);
  auto* logic = dynamic_cast<JournalLogic*>(ui->GetShowingUILogic(UIType::Setting));
  EXPECT_EQ(std::any_cast<std::string>(logic->Arg()), "arg");
  EXPECT_EQ(logic->Source(), UISourceType::HomeScr);
  EXPECT_EQ(logic->GetNode()->Name(), "Setting");
  EXPECT_EQ(logic->GetNode()->Parent(), ui->DialogLayer());
  EXPECT_TRUE(logic->IsActive());

  journal.clear();
  ui->Close(UIType::Setting);
  EXPECT_FALSE(ui->IsUiOpened(UIType::Setting));
  Run(1);
  EXPECT_EQ(journal, (J{"Setting:close", "Setting:remove", "Setting:clearup"}));
  c.disconnect();
}

// A layout that carries its own logic gives the screen that logic, and no second copy beside it.
TEST_F(UIManagerTest, ALayoutThatCarriesItsLogicKeepsOneCopy) {
  AddScreen(UIType::Setting, UIOption::Normal, UILayer::Dialog,
            [](scene::Node& n) { n.Add<JournalLogic>()->SetTypeName("JournalLogic"); });
  ui->Show(UIType::Setting);
  BaseUI* screen = ui->GetShowingUILogic(UIType::Setting);
  ASSERT_NE(screen, nullptr);
  std::vector<JournalLogic*> logics;
  screen->GetNode()->GetInSubtree(logics);
  EXPECT_EQ(logics.size(), 1u);
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& e) { return e.ends_with(":create"); }),
            1);
  EXPECT_EQ(journal.back(), "Setting:show");
}

TEST_F(UIManagerTest, TransitionDelaysTheShowUnlessOneIsPlaying) {
  AddScreen(UIType::Rate, UIOption::Normal);
  AddScreen(UIType::Feedback, UIOption::Normal);
  layouts[UIManager::TRANSITION_PATH] = nullptr;

  ui->Show(UIType::Rate, {}, true);
  EXPECT_FALSE(ui->IsUiOpened(UIType::Rate));
  EXPECT_TRUE(ui->PlayingTransitions());
  ui->Show(UIType::Feedback, {}, true);  // the transition is already playing: at once
  EXPECT_TRUE(ui->IsUiOpened(UIType::Feedback));
  RunSeconds(0.35);
  EXPECT_FALSE(ui->IsUiOpened(UIType::Rate));
  RunSeconds(0.1);
  EXPECT_TRUE(ui->IsUiOpened(UIType::Rate));
  RunSeconds(0.3);
  EXPECT_FALSE(ui->PlayingTransitions());
  EXPECT_EQ(std::count(loads.begin(), loads.end(), UIManager::TRANSITION_PATH), 1);
  EXPECT_FALSE(scene_->Root().FindDeep("Transition")->ActiveSelf());  // it clears itself
}

TEST_F(UIManagerTest, ADelayedShowFindsTheScreenAlreadyShownAndStops) {
  AddScreen(UIType::Rate, UIOption::Normal);
  ui->Show(UIType::Rate, {}, true);
  ui->Close(UIType::Rate);  // not showing yet: nothing
  ui->Show(UIType::Rate, {}, false);
  EXPECT_TRUE(ui->IsUiOpened(UIType::Rate));
  RunSeconds(0.5);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Rate:show"), 1);
}

TEST_F(UIManagerTest, CloseWithTransitionEndsAtTheMiddleAndYieldsToAnEarlierClose) {
  AddScreen(UIType::Rate, UIOption::Normal);
  ui->Show(UIType::Rate);
  ui->Close(UIType::Rate, true);
  RunSeconds(0.2);
  EXPECT_TRUE(ui->IsUiOpened(UIType::Rate));
  ui->Close(UIType::Rate);
  EXPECT_FALSE(ui->IsUiOpened(UIType::Rate));
  journal.clear();
  RunSeconds(0.2);
  EXPECT_EQ(journal, (J{"Rate:clearup"}));  // the waiting close found it gone
}

TEST_F(UIManagerTest, ACachedScreenComesBackToTheFrontWithoutBeingMadeAgain) {
  AddScreen(UIType::Setting, UIOption::Cache);
  AddScreen(UIType::Rate, UIOption::Normal);
  ui->Show(UIType::Setting);
  scene::Node* node = ScreenNode(UIType::Setting);
  ui->Show(UIType::Rate);
  ui->Close(UIType::Setting);
  EXPECT_FALSE(node->Shown());  // hidden in the cache, still alive
  EXPECT_FALSE(node->Hittable());
  journal.clear();
  ui->Show(UIType::Setting);
  EXPECT_EQ(journal, (J{"Setting:add", "Setting:show:reshow"}));
  EXPECT_EQ(ScreenNode(UIType::Setting), node);
  EXPECT_TRUE(node->Shown());
  EXPECT_EQ(node->SiblingIndex(), static_cast<int>(node->Parent()->ChildCount()) - 1);
  EXPECT_EQ(ui->TopOfBackStack(), UIType::Setting);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "Test/Setting"), 1);
}

TEST_F(UIManagerTest, FullScreenScreensCoverTheOnesBelow) {
  auto withCanvas = [](int order) {
    return [order](scene::Node& n) {
      auto* c = n.Add<UICanvas>();
      c->SetOverrideSorting(true);
      c->SetSortingOrder(order);
    };
  };
  AddScreen(UIType::HomePage, UIOption::Cache | UIOption::Fullscreen, UILayer::Page, withCanvas(0));
  AddScreen(UIType::TraditionalBlockBoard, 15, UILayer::Page, withCanvas(0));
  AddScreen(UIType::JigsawList, UIOption::Fullscreen, UILayer::Dialog, withCanvas(5));
  AddScreen(UIType::DCPage, UIOption::Fullscreen, UILayer::Dialog, withCanvas(1));

  ui->Show(UIType::TraditionalBlockBoard);
  scene::Node* board = ScreenNode(UIType::TraditionalBlockBoard);
  ui->Show(UIType::HomePage);
  scene::Node* home = ScreenNode(UIType::HomePage);
  EXPECT_FALSE(board->ActiveSelf());  // its row switches the whole node off
  ui->Close(UIType::HomePage);
  EXPECT_TRUE(board->ActiveSelf());

  ui->Show(UIType::HomePage);
  ui->Show(UIType::JigsawList);
  EXPECT_FALSE(home->Shown());  // only the canvas goes off
  ui->Show(UIType::DCPage);     // drawn below the list: the list stays
  EXPECT_TRUE(ScreenNode(UIType::JigsawList)->Shown());
  ui->Close(UIType::JigsawList);  // not on top: only leaves the list
  EXPECT_FALSE(home->Shown());
  EXPECT_EQ(ui->FullscreenStack(),
            (std::vector<UIType>{UIType::TraditionalBlockBoard, UIType::HomePage, UIType::DCPage}));
  ui->Close(UIType::DCPage);
  EXPECT_TRUE(home->Shown());
}

TEST_F(UIManagerTest, BackKeyGoesToTheTopScreenOnceStartUpEnded) {
  AddScreen(UIType::Setting, UIOption::Cache);
  AddScreen(UIType::Rate, UIOption::Normal);
  ui->Show(UIType::Setting);
  ui->Show(UIType::Rate);
  ui->OnBackKey();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Rate:back"), 0);
  ui->OnInit();
  ui->OnBackKey();
  EXPECT_EQ(journal.back(), "Rate:back");
  EXPECT_TRUE(ui->IsUiOpened(UIType::Rate));  // the manager itself closes nothing
  ui->Close(UIType::Setting);
  ui->Show(UIType::Setting);  // a re-show moves it to the top
  ui->OnBackKey();
  EXPECT_EQ(journal.back(), "Setting:back");
  EXPECT_EQ(ui->ShowingTypes(), (std::vector<UIType>{UIType::Rate, UIType::Setting}));
}

TEST_F(UIManagerTest, BackKeyGoesToADialogBeforeAPageShownAfterIt) {
  // A kept result opens at launch and the home page opens behind it.
  AddScreen(UIType::Puzzle_ResultSucceed, UIOption::Normal, UILayer::Dialog);
  AddScreen(UIType::HomePage, UIOption::Normal, UILayer::Page);
  AddScreen(UIType::Setting, UIOption::Normal, UILayer::Dialog);
  ui->OnInit();
  ui->Show(UIType::Puzzle_ResultSucceed);
  ui->Show(UIType::HomePage);
  EXPECT_EQ(ui->TopOfBackStack(), UIType::Puzzle_ResultSucceed);
  ui->OnBackKey();
  EXPECT_EQ(journal.back(), "Puzzle_ResultSucceed:back");

  ui->Show(UIType::Setting);  // a newer dialog comes first
  ui->OnBackKey();
  EXPECT_EQ(journal.back(), "Setting:back");
  ui->Close(UIType::Setting);

  ScreenNode(UIType::Puzzle_ResultSucceed)->SetShown(false);  // a hidden dialog yields to the page
  ui->OnBackKey();
  EXPECT_EQ(journal.back(), "HomePage:back");
  ScreenNode(UIType::Puzzle_ResultSucceed)->SetShown(true);
  ui->Close(UIType::Puzzle_ResultSucceed);
  ui->OnBackKey();
  EXPECT_EQ(journal.back(), "HomePage:back");
}

TEST_F(UIManagerTest, MissingLayoutsAndLogicClassesFailCleanly) {
  int opens = 0;
  EventBus::Register(
      this, GameEventDef::UI_OPEN, [&](const std::any&) { ++opens; }, Delivery::Immediate);
  ui->InitUiInfoAttributes();
  ui->Show(UIType::HomePage);  // no layout at its path in this test
  EXPECT_FALSE(ui->IsUiOpened(UIType::HomePage));
  EXPECT_EQ(log::ErrorCount(), 1);

  layouts["Test/Unknown"] = nullptr;
  ui->AddUIInfoAttribute(UIType::Trophy, UILayer::Dialog, "NoSuchLogic", "Test/Unknown", 0);
  ui->Show(UIType::Trophy);
  EXPECT_FALSE(ui->IsUiOpened(UIType::Trophy));
  EXPECT_EQ(log::ErrorCount(), 2);

  ui->Show(UIType::Revival);  // neither a row nor an older overlay
  ui->Close(UIType::Setting);
  EXPECT_EQ(ui->ShowingUINum(), 0);
  EXPECT_EQ(opens, 0);
}

// An overlay that takes one kind of argument, like the older dialogs.
class NoteOverlay final : public scene::ComponentOf<NoteOverlay>, public CompatOverlay {
 public:
  static inline std::vector<std::string>* shown = nullptr;
  bool ShowWith(const std::any& arg) override {
    auto* text = std::any_cast<std::string>(&arg);
    if (!text) return false;
    shown->push_back(*text);
    return true;
  }
};

TEST_F(UIManagerTest, OlderOverlaysOpenOutsideTheRegistry) {
  std::vector<std::string> shown;
  NoteOverlay::shown = &shown;
  layouts[UIManager::PROMPT_PATH] = [](scene::Node& n) { n.Add<NoteOverlay>(); };
  layouts[UIManager::MASK_PATH] = [](scene::Node& n) { n.Add<NoteOverlay>(); };
  ui->Show(UIType::Prompt, std::string("a"));
  ui->Show(UIType::Prompt, std::string("b"));
  ui->Show(UIType::Mask, std::string("c"));
  ui->Show(UIType::Mask, std::string("d"));
  ui->Show(UIType::LowScore);
  EXPECT_EQ(shown, (J{"a", "b", "c", "d"}));
  EXPECT_EQ(std::count(loads.begin(), loads.end(), UIManager::PROMPT_PATH), 1);  // kept
  EXPECT_EQ(std::count(loads.begin(), loads.end(), UIManager::MASK_PATH), 2);    // new each time
  EXPECT_EQ(ui->ShowingUINum(), 0);
  EXPECT_EQ(log::ErrorCount(), 0);
  ui->Show(UIType::Prompt, 5);  // not the argument it takes
  EXPECT_EQ(log::ErrorCount(), 1);
}

// ---- one popup at a time

class PopupTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    layouts[UIManager::TRANSITION_PATH] = nullptr;
    AddScreen(UIType::TraditionalBlockBoard, 15, UILayer::Page);
    AddScreen(UIType::HomePage, UIOption::Cache | UIOption::Fullscreen, UILayer::Page);
    for (UIType dialog : {UIType::Puzzle_PopUp, UIType::IqGuide, UIType::DailyRewardPopup, UIType::Setting})
      AddScreen(dialog, UIOption::Normal);
    ui->Show(UIType::TraditionalBlockBoard);
  }
  // A chain that opens `dialog`, behind the transition when asked, and counts its runs.
  std::function<bool()> Opens(UIType dialog, bool transition = false) {
    return [this, dialog, transition] {
      ++runs[dialog];
      ui->Show(dialog, {}, transition);
      return true;
    };
  }
  std::map<UIType, int> runs;
};

// The launch: the board's new game asks for the weekly reminder behind the transition, then the
// home page shows over the board and runs its chain. The reminder is on its way, so the home
// page's chain waits, and runs once the reminder has gone and the screens are still.
TEST_F(PopupTest, AnotherScreensChainWaitsUntilThePopupHasGoneAndTheScreensAreStill) {
  EXPECT_TRUE(ui->RunPopups(UIType::TraditionalBlockBoard, Opens(UIType::Puzzle_PopUp, true)));
  ui->Show(UIType::HomePage);
  EXPECT_FALSE(ui->PopupRoomFor(UIType::HomePage));
  EXPECT_TRUE(ui->PopupRoomFor(UIType::TraditionalBlockBoard));  // a screen never waits for itself
  EXPECT_FALSE(ui->RunPopups(UIType::HomePage, Opens(UIType::IqGuide)));
  EXPECT_FALSE(ui->RunPopups(UIType::HomePage, Opens(UIType::DailyRewardPopup)));  // the latest wish stands
  RunSeconds(1);
  EXPECT_EQ(ui->ShowingTypes(),
            (std::vector<UIType>{UIType::TraditionalBlockBoard, UIType::HomePage, UIType::Puzzle_PopUp}));
  EXPECT_EQ(ui->PopupOwner(UIType::Puzzle_PopUp), UIType::TraditionalBlockBoard);

  // A dialog the player opens is no popup: it neither waits nor holds anyone back.
  ui->Show(UIType::Setting);
  EXPECT_EQ(ui->PopupOwner(UIType::Setting), std::nullopt);
  ui->Close(UIType::Setting);

  ui->Close(UIType::Puzzle_PopUp);
  ui->DoPlayTransitions(nullptr);  // a screen changing: the chain waits it out
  RunSeconds(0.5);
  EXPECT_EQ(runs[UIType::DailyRewardPopup], 0);
  RunSeconds(0.2);
  EXPECT_TRUE(ui->IsUiOpened(UIType::DailyRewardPopup));
  EXPECT_EQ(ui->PopupOwner(UIType::DailyRewardPopup), UIType::HomePage);
  EXPECT_EQ(runs[UIType::IqGuide], 0);
  EXPECT_EQ(runs[UIType::DailyRewardPopup], 1);
  RunSeconds(1);
  EXPECT_EQ(runs[UIType::DailyRewardPopup], 1);
}

// Leaving a screen (a mode entered from a popup, the home page closed) takes with it what it kept
// back and what it opened, also a popup still on its way.
TEST_F(PopupTest, AScreenThatClosesTakesItsPopupsAndItsWaitingChainWithIt) {
  ui->Show(UIType::HomePage);
  EXPECT_TRUE(ui->RunPopups(UIType::HomePage, Opens(UIType::DailyRewardPopup)));
  EXPECT_FALSE(ui->RunPopups(UIType::TraditionalBlockBoard, Opens(UIType::IqGuide)));
  ui->Close(UIType::HomePage);
  EXPECT_FALSE(ui->IsUiOpened(UIType::DailyRewardPopup));
  ui->Close(UIType::TraditionalBlockBoard);
  RunSeconds(1);
  EXPECT_EQ(runs[UIType::IqGuide], 0);

  // A chain kept back under a page waits until its screen is in front again.
  ui->Show(UIType::TraditionalBlockBoard);
  ui->Show(UIType::HomePage);
  EXPECT_TRUE(ui->RunPopups(UIType::HomePage, Opens(UIType::DailyRewardPopup)));
  EXPECT_FALSE(ui->RunPopups(UIType::TraditionalBlockBoard, Opens(UIType::IqGuide)));
  ui->Close(UIType::DailyRewardPopup);
  RunSeconds(1);
  EXPECT_EQ(runs[UIType::IqGuide], 0);
  ui->Close(UIType::HomePage);
  RunSeconds(0.1);
  EXPECT_TRUE(ui->IsUiOpened(UIType::IqGuide));
  ui->Close(UIType::IqGuide);

  EXPECT_TRUE(ui->RunPopups(UIType::TraditionalBlockBoard, Opens(UIType::Puzzle_PopUp, true)));
  ui->Close(UIType::TraditionalBlockBoard);
  RunSeconds(1);
  EXPECT_FALSE(ui->IsUiOpened(UIType::Puzzle_PopUp));
  EXPECT_TRUE(ui->PopupRoomFor(UIType::HomePage));
}

// ---- dialogs asked for later, and the back key while the screens change

// A timer's dialog belongs to the screen that asked: it waits while another dialog stands or a
// page covers its screen, opens alone over it, and goes when the screen closes, even before its
// timer ends. One asked for before its screen shows belongs to that screen's next showing.
TEST_F(PopupTest, ALateDialogOpensOverItsOwnScreenAloneOrGoesWithIt) {
  int opened = 0;
  ui->ShowPopupAfter(0.5, UIType::TraditionalBlockBoard, UIType::IqGuide, {}, [&] { ++opened; });
  EXPECT_TRUE(ui->PopupWaiting(UIType::TraditionalBlockBoard, UIType::IqGuide));
  ui->Show(UIType::Setting);  // the player's dialog, opened first
  RunSeconds(1);
  EXPECT_FALSE(ui->IsUiOpened(UIType::IqGuide));
  ui->Close(UIType::Setting);
  RunSeconds(0.1);
  EXPECT_TRUE(ui->IsUiOpened(UIType::IqGuide));
  EXPECT_EQ(ui->PopupOwner(UIType::IqGuide), UIType::TraditionalBlockBoard);
  EXPECT_EQ(opened, 1);
  ui->Close(UIType::IqGuide);

  // A page over the screen keeps it waiting; closing the screen takes it away.
  ui->ShowPopup(UIType::TraditionalBlockBoard, UIType::DailyRewardPopup);
  EXPECT_TRUE(ui->IsUiOpened(UIType::DailyRewardPopup));  // room now: it opens inside the call
  ui->Close(UIType::DailyRewardPopup);
  ui->Show(UIType::HomePage);
  ui->ShowPopup(UIType::TraditionalBlockBoard, UIType::DailyRewardPopup);
  RunSeconds(0.5);
  EXPECT_FALSE(ui->IsUiOpened(UIType::DailyRewardPopup));
  ui->Close(UIType::HomePage);
  RunSeconds(0.1);
  EXPECT_TRUE(ui->IsUiOpened(UIType::DailyRewardPopup));
  ui->Close(UIType::DailyRewardPopup);

  ui->ShowPopupAfter(0.5, UIType::TraditionalBlockBoard, UIType::IqGuide, {}, [&] { ++opened; });
  ui->Close(UIType::TraditionalBlockBoard);
  EXPECT_FALSE(ui->PopupWaiting(UIType::TraditionalBlockBoard, UIType::IqGuide));
  ui->Show(UIType::TraditionalBlockBoard);  // a later showing is not the one that asked
  RunSeconds(1);
  EXPECT_FALSE(ui->IsUiOpened(UIType::IqGuide));
  EXPECT_EQ(opened, 1);

  // Asked for just before its screen shows, it opens over that showing; with no showing soon, never.
  ui->Close(UIType::TraditionalBlockBoard);
  ui->ShowPopup(UIType::TraditionalBlockBoard, UIType::IqGuide);
  ui->Show(UIType::TraditionalBlockBoard);
  RunSeconds(0.1);
  EXPECT_TRUE(ui->IsUiOpened(UIType::IqGuide));
  ui->Close(UIType::IqGuide);
  ui->Close(UIType::TraditionalBlockBoard);
  ui->ShowPopup(UIType::TraditionalBlockBoard, UIType::IqGuide);
  RunSeconds(0.5);
  ui->Show(UIType::TraditionalBlockBoard);
  RunSeconds(0.5);
  EXPECT_FALSE(ui->IsUiOpened(UIType::IqGuide));
}

// The back key is let go while the transition covers the screens or a show waits behind it, as a
// tap is; and a page asked for behind the transition on a page the player has since left opens
// no more.
TEST_F(PopupTest, TheBackKeyWaitsOutTheTransitionAndALeftPagesShowIsDropped) {
  ui->OnInit();
  auto backs = [this] { return std::count(journal.begin(), journal.end(), "TraditionalBlockBoard:back"); };
  ui->OnBackKey();
  EXPECT_EQ(backs(), 1);
  ui->Show(UIType::HomePage, {}, true);
  EXPECT_TRUE(ui->InputHeld());
  ui->OnBackKey();
  RunSeconds(0.5);  // the page is in, the transition still fading
  ui->OnBackKey();
  EXPECT_EQ(backs(), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "HomePage:back"), 0);
  RunSeconds(1);
  EXPECT_FALSE(ui->InputHeld());
  ui->OnBackKey();
  EXPECT_EQ(journal.back(), "HomePage:back");
  ui->Close(UIType::HomePage);

  // Asked for on the board, which the home page covers before the wait ends.
  AddScreen(UIType::DCPage, 15);
  ui->Show(UIType::DCPage, {}, true);
  RunSeconds(0.1);
  ui->Show(UIType::HomePage);
  RunSeconds(1);
  EXPECT_FALSE(ui->IsUiOpened(UIType::DCPage));
  ui->Close(UIType::HomePage);
  ui->Show(UIType::DCPage, {}, true);
  RunSeconds(1);
  EXPECT_TRUE(ui->IsUiOpened(UIType::DCPage));
}

}  // namespace
}  // namespace tessgrid::testing
