// The score panel's star bar: a full bar opens the gift box and buys the item; a box opening
// that is cut off lets the next full bar open the box again.
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/screens/board_score_ui.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/util/prefs_tool.h"
#include "data/save/game_info.h"
#include "engine/anim/animations.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "progression/rotate_manager.h"

namespace tessgrid::testing {
namespace {

class ScorePanelTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    GameInfo::LoadGame();
    PrefsTool::SetKey(RotateManager::ADD_ROTATE_ITEM_FREE, 1);
    rotate = &RotateManager::Create();
    rotate->InitAfterAbTest();
    scene::Node* top = scene.Root().CreateChild("Top");
    top->CreateChild("Score")->Add<widgets::Text>();
    top->CreateChild("Best")->CreateChild("Value")->Add<widgets::Text>();
    top->CreateChild("Stars")->CreateChild("Bar")->Add<widgets::Slider>();
    panel = top->Add<BoardScoreUI>();
    panel->Init();
    panel->Apply();
  }
  void TearDown() override {
    panel->DisApply();
    RotateManager::Destroy();
    BoardTest::TearDown();
  }
  void StarsArrive(int stars) {
    rotate->AddStar(stars, false);
    EventBus::Call(GameEventDef::StarChanged);
    Step(40);  // delivered, and the bar's 0.4 s rise is over
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const auto dt = static_cast<float>(FrameClock::STEP);
      anim::Animations::Get().Tick(dt, dt);
    }
  }

  FakeServices fakes;
  scene::Scene scene;
  RotateManager* rotate = nullptr;
  BoardScoreUI* panel = nullptr;
};

TEST_F(ScorePanelTest, AFullBarOpensTheBoxOnceAndACutOffOpeningDoesNotBlockTheNext) {
  const int items = rotate->ItemCount();
  StarsArrive(12);
  EXPECT_TRUE(panel->IsTrophyPlaying());
  EXPECT_EQ(rotate->StarCount(), 2);
  EXPECT_EQ(rotate->ItemCount(), items + 1);
  panel->DisApply();  // the screen is left while the box opens
  EXPECT_FALSE(panel->IsTrophyPlaying());

  panel->Apply();
  StarsArrive(8);
  EXPECT_TRUE(panel->IsTrophyPlaying());  // the next full bar opens the box again
  EXPECT_EQ(rotate->ItemCount(), items + 2);
  Step(60 * 6);
  EXPECT_FALSE(panel->IsTrophyPlaying());
  EXPECT_NEAR(panel->StarBar(), 0.0f, 0.01f);
}

}  // namespace
}  // namespace tessgrid::testing
