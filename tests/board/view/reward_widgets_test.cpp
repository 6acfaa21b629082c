// The day's-score reward widgets: where a gift box sits on its bar, the first gift that pays one
// item and waits for the holder, and the popup of a new trophy.
#include "board/view/reward_widgets.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/view/board_action_temp.h"
#include "core/util/prefs_tool.h"
#include "data/save/game_info.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "progression/rotate_manager.h"

namespace tessgrid::testing {
namespace {

// The share is the way from min to max, so 1200 in 800..1600 gives 400 / 800 = 0.5. Values outside
// the range stop at 0 or 1, and an empty range such as 300..300 counts as full.
TEST(GiftItemUITest, SitsAlongItsBarInProportionKeptWithinTheBar) {
  struct Case {
    int value, min, max;
    float share;
  };
  for (Case k : {Case{500, 0, 1000, 0.5f}, Case{1200, 800, 1600, 0.5f}, Case{0, 200, 600, 0.0f},
                 Case{900, 200, 600, 1.0f}, Case{300, 300, 300, 1.0f}})
    EXPECT_FLOAT_EQ(GiftItemUI::BarShare(k.value, k.min, k.max), k.share)
        << k.value << " in " << k.min << ".." << k.max;
  scene::Scene scene;
  auto* gift = scene.Root().CreateChild("Gift")->Add<GiftItemUI>();
  // A quarter of the way along a bar 800 wide: 250 / 1000 * 800 = 200.
  gift->Place(250, 0, 1000, 800);
  EXPECT_FLOAT_EQ(gift->GetNode()->Position().x, 200);
  gift->SetOpen(true, false);  // opened before it was shown
  EXPECT_TRUE(gift->isOpen);
  EXPECT_FALSE(gift->isOpenFromAnim);
  gift->SetOpen(false, true);  // a closed box is never "opened from its animation"
  EXPECT_FALSE(gift->isOpenFromAnim);
}

// Runs the gift against the real board and rotate managers. Each of the four tutorial signals puts
// its own address into `raised`, so a test can compare which ones fired and in what order.
class FirstGiftTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    GameInfo::LoadGame();
    // Written before the manager is created and initialised, so whatever it reads at either step
    // already finds the free item switched on.
    PrefsTool::SetKey(RotateManager::ADD_ROTATE_ITEM_FREE, 1);
    rotate = &RotateManager::Create();
    rotate->InitAfterAbTest();
    scene::Node* root = scene.Root().CreateChild("FirstGiftUI");
    // The child nodes are built before FirstGiftUI is added, so they are there to be found by name
    // from its first moment.
    root->CreateChild("Panel")->CreateChild("Count")->CreateChild("Text")->Add<widgets::Text>();
    root->CreateChild("Hint");
    gift = root->Add<FirstGiftUI>();
    for (auto* hook :
         {&BoardActionTemp::ActionShowFirstGiftTutorial, &BoardActionTemp::ActionHideFirstGiftTutorial,
          &BoardActionTemp::ActionShowFirstGiftHolderTutorial, &BoardActionTemp::ActionHideFirstGiftHolderTutorial})
      hooks.push_back(hook->connect([this, hook] { raised.push_back(hook); }));
  }
  void TearDown() override {
    // The signals are static and outlive the fixture. A connection left open would call a lambda
    // whose `this` is gone when a later test raises the signal.
    for (auto& c : hooks) c.disconnect();
    RotateManager::Destroy();
    BoardTest::TearDown();
  }
  // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so 0.1 s
  // becomes 6 frames even if the product falls just under 6.
  void Wait(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  FakeServices fakes;
  scene::Scene scene;
  RotateManager* rotate = nullptr;
  FirstGiftUI* gift = nullptr;
  std::vector<sigc::connection> hooks;
  std::vector<sigc::signal<void()>*> raised;
  int closed = 0;
};

TEST_F(FirstGiftTest, PaysOneItemThenOnlyTheHolderTakesAPieceUntilOneIsParked) {
  EnterClassic();
  ASSERT_TRUE(BoardContext::Get().HasHolder());
  const int before = rotate->ItemCount();
  gift->Show([this] { ++closed; }, nullptr);
  // Long enough for the drop and the opening, with a tenth of a second to spare. The item is paid
  // by now, while the holder hint comes after the further PAID_WAIT.
  Wait(FirstGiftUI::DROP_TIME + FirstGiftUI::OPEN_WAIT + 0.1);
  EXPECT_TRUE(gift->Paid());
  EXPECT_EQ(rotate->ItemCount(), before + 1);
  Wait(FirstGiftUI::PAID_WAIT);
  ASSERT_TRUE(gift->Showing());
  EXPECT_TRUE(BlockManager::Instance().IsFirstGiftTutorial);
  EXPECT_EQ(raised, (std::vector<sigc::signal<void()>*>{&BoardActionTemp::ActionShowFirstGiftTutorial,
                                                        &BoardActionTemp::ActionShowFirstGiftHolderTutorial}));
  EXPECT_TRUE(gift->GetNode()->Find("Hint")->ActiveSelf());

  // Parking a piece is what ends the hint. It raises the two hide signals, which brings `raised`
  // from 2 to 4, and runs the closing callback once.
  BlockManager::Instance().OnPutHolder(nullptr);
  EXPECT_FALSE(gift->Showing());
  EXPECT_FALSE(BlockManager::Instance().IsFirstGiftTutorial);
  EXPECT_EQ(raised.size(), 4u);
  EXPECT_EQ(closed, 1);
  BlockManager::Instance().OnPutHolder(nullptr);  // later pieces are nothing to it
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rotate->ItemCount(), before + 1);

  // Left waiting for the holder, a new game or another mode puts the hint away, so no later board
  // is kept from taking its pieces.
  for (bool newGame : {true, false}) {
    SCOPED_TRACE(newGame ? "a new game" : "another mode");
    // Null callbacks are accepted: the gift is closed below with nobody to tell.
    gift->Show(nullptr, nullptr);
    Wait(FirstGiftUI::DROP_TIME + FirstGiftUI::OPEN_WAIT + FirstGiftUI::PAID_WAIT + 0.1);
    ASSERT_TRUE(BlockManager::Instance().IsFirstGiftTutorial);
    if (newGame) {
      BlockManager::Instance().OnNewGameBegin();
    } else {
      // Changing the mode calls nothing by itself. The gift notices it during the next scene
      // update, so that frame is needed before the checks.
      BoardContext::Get().currentMode = EGameMode::Iq;
      scene.Update(0.016f);
    }
    EXPECT_FALSE(gift->Showing());
    EXPECT_FALSE(BlockManager::Instance().IsFirstGiftTutorial);
    // Puts the classic mode back so that the change does not leak into what runs next.
    BoardContext::Get().currentMode = EGameMode::Tradition;
  }
}

TEST_F(FirstGiftTest, WithTheHolderTakenItClosesOnceThePaidItemIsShown) {
  EnterClassic();
  // Fills the holder beforehand. With no room to park a piece there is nothing to teach, so the
  // gift pays, closes by itself and raises none of the four signals.
  BlockSlotDataManager::Instance().UpdateHolder(101, 101, 0);
  ASSERT_FALSE(BlockSlotDataManager::Instance().IsHolderEmpty());
  gift->Show([this] { ++closed; }, nullptr);
  Wait(FirstGiftUI::DROP_TIME + FirstGiftUI::OPEN_WAIT + FirstGiftUI::PAID_WAIT + 0.1);
  EXPECT_FALSE(gift->Showing());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(BlockManager::Instance().IsFirstGiftTutorial);
  EXPECT_TRUE(raised.empty());
}

TEST_F(FirstGiftTest, ANewTrophyEndsOnceWhetherTappedOrTimedOut) {
  scene::Node* popup = scene.Root().CreateChild("NewTrophyUI");
  popup->CreateChild("Panel")->CreateChild("Trophy")->CreateChild("Image")->Add<widgets::Image>();
  auto* trophy = popup->Add<NewTrophyUI>();
  int ended = 0;
  trophy->Show(3, [&ended] { ++ended; });
  // The popup is closed long before its time is up. Waiting past SHOW_TIME then shows that the
  // timer does not report the end a second time.
  trophy->Close();  // a tap
  Wait(NewTrophyUI::SHOW_TIME + 0.1);
  EXPECT_EQ(ended, 1);
  // A step beyond the last trophy is held at TROPHY_STEPS. This time nobody taps, so the end comes
  // from the timer.
  trophy->Show(99, [&ended] { ++ended; });
  EXPECT_EQ(trophy->Step(), TROPHY_STEPS);
  Wait(NewTrophyUI::SHOW_TIME + 0.1);
  EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace tessgrid::testing
