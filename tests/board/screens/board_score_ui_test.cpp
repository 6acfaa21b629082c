// The score panels: the star bar, whose full bar opens the gift box and buys the item (a box
// opening that is cut off lets the next full bar open the box again); the rolling score; the
// Daily Challenge's target bar; and what the IQ and Jigsaw Challenge panels leave out.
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
#include "engine/widgets/image.h"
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
    panel = MakePanel<BoardScoreUI>("Top");
    panel->Init();
    panel->Apply();
  }
  // A panel of the given kind with every widget a panel may look for.
  template <class Panel>
  Panel* MakePanel(const char* name) {
    scene::Node* top = scene.Root().CreateChild(name);
    auto text = [top](const char* path) {
      scene::Node* n = top;
      for (std::string_view rest = path; !rest.empty();) {
        const std::size_t slash = rest.find('/');
        const std::string part(rest.substr(0, slash));
        n = n->Find(part) ? n->Find(part) : n->CreateChild(part);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
      }
      return n->Add<widgets::Text>();
    };
    text("Score");
    text("Best/Row/Bg/Value");
    text("Target/Value");
    text("Date/Value");
    top->Find("Target")->CreateChild("Bar")->CreateChild("Fill")->Add<widgets::Image>()->SetFillAmount(0);
    top->CreateChild("Stars")->CreateChild("Bar")->Add<widgets::Slider>();
    return top->Add<Panel>();
  }
  std::string TextAt(const char* path) { return std::string(scene.Root().Find(path)->Get<widgets::Text>()->GetText()); }
  bool Shown(const char* path) { return scene.Root().Find(path)->ActiveSelf(); }
  float DcFill() { return scene.Root().Find("Top/Target/Bar/Fill")->Get<widgets::Image>()->FillAmount(); }
  void StarsArrive(int stars) {
    rotate->AddStar(stars, false);
    EventBus::Call(GameEventDef::StarChanged);
    Step(40);  // delivered, and the bar's 0.4 s rise is over
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const auto dt = static_cast<float>(FrameClock::STEP);
      scene.Update(dt);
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

// Clears that land faster than the bar rises (quick hands, the self-play bot) still open the box
// and buy their items as they go: the count never runs on past the goal.
TEST_F(ScorePanelTest, StarsThatArriveFasterThanTheBarRisesStillOpenTheBox) {
  const int items = rotate->ItemCount();
  int most = 0;
  for (int i = 0; i < 30; ++i) {
    rotate->AddStar(2, false);
    EventBus::Call(GameEventDef::StarChanged);
    Step(6);  // a tenth of a second, well inside the bar's rise
    most = std::max(most, rotate->StarCount());
  }
  EXPECT_TRUE(panel->IsTrophyPlaying());
  EXPECT_LE(most, 20);
  EXPECT_GE(rotate->ItemCount(), items + 4);
  Step(60 * 8);
  EXPECT_EQ(rotate->ItemCount(), items + 6);
  EXPECT_EQ(rotate->StarCount(), 0);
  EXPECT_FALSE(panel->IsTrophyPlaying());
}

TEST_F(ScorePanelTest, AMoveRollsTheScoreWhileANewGameJumpsToIt) {
  BlockManager::Instance().CurScore = 0;
  panel->RefreshScore(true);
  EXPECT_EQ(TextAt("Top/Score"), "0");
  BlockManager::Instance().CurScore = 45;
  panel->RefreshScore(false);
  Step(16);
  EXPECT_NE(TextAt("Top/Score"), "45");
  Step(1);
  EXPECT_EQ(TextAt("Top/Score"), "45");
  BlockManager::Instance().CurScore = 300;
  panel->RefreshScore(true);
  EXPECT_EQ(TextAt("Top/Score"), "300");
}

TEST_F(ScorePanelTest, TheDailyChallengeTargetBarFromEmptyToHalfToFullAndDownAtOnce) {
  BoardContext& ctx = BoardContext::Get();
  ctx.playingDc = true;
  ctx.dcTargetScore = 1200;
  BlockManager::Instance().CurScore = 0;
  panel->RefreshScore(true);
  EXPECT_TRUE(Shown("Top/Target"));
  EXPECT_TRUE(Shown("Top/Date"));
  EXPECT_FALSE(Shown("Top/Best"));
  EXPECT_EQ(TextAt("Top/Target/Value"), "1200");
  EXPECT_FLOAT_EQ(DcFill(), 0);

  BlockManager::Instance().CurScore = 600;
  panel->RefreshScore(false);
  Step(60);  // half way through the 2 s rise, which starts slowly
  EXPECT_GT(DcFill(), 0.05f);
  EXPECT_LT(DcFill(), 0.25f);
  Step(62);
  EXPECT_NEAR(DcFill(), 0.5f, 0.001f);

  BlockManager::Instance().CurScore = 1500;  // past the target: full, no further
  panel->RefreshScore(false);
  Step(122);
  EXPECT_NEAR(DcFill(), 1.0f, 0.001f);

  BlockManager::Instance().CurScore = 300;
  panel->RefreshScore(false);
  EXPECT_NEAR(DcFill(), 0.25f, 0.001f);  // a lower score sets the bar down at once

  ctx.playingDc = false;
  panel->RefreshScore(true);
  EXPECT_TRUE(Shown("Top/Best"));
  EXPECT_FALSE(Shown("Top/Target"));
  EXPECT_FALSE(Shown("Top/Date"));
}

TEST_F(ScorePanelTest, TheIqAndChallengePanelsShowOnlyTheirOwnParts) {
  BoardContext& ctx = BoardContext::Get();
  ctx.playingDc = true;  // only the classic panel ever shows the day's target
  ctx.dcTargetScore = 1200;
  BlockManager::Instance().CurScore = 250;
  BlockManager::Instance().SetBestScore(900);

  BoardScoreIqUI* iq = MakePanel<BoardScoreIqUI>("Iq");  // sets itself up
  iq->Apply();
  iq->RefreshScore(true);
  EXPECT_EQ(TextAt("Iq/Score"), "");  // the IQ screen shows its rating itself
  EXPECT_EQ(TextAt("Iq/Best/Row/Bg/Value"), "900");
  EXPECT_TRUE(Shown("Iq/Best"));
  EXPECT_FALSE(Shown("Iq/Target"));
  iq->DisApply();

  BoardScoreChallengeUI* challenge = MakePanel<BoardScoreChallengeUI>("Challenge");
  scene.Root().Find("Challenge/Best")->SetActive(false);  // the screen's own group of that name
  challenge->Init();
  challenge->Apply();
  challenge->RefreshScore(true);
  EXPECT_EQ(TextAt("Challenge/Score"), "250");
  EXPECT_EQ(TextAt("Challenge/Best/Row/Bg/Value"), "");
  EXPECT_FALSE(Shown("Challenge/Best"));
  challenge->DisApply();
}

TEST_F(ScorePanelTest, WhileItsBoxOpensTheIqPanelHoldsItsNumbersAndTheClassicOneRollsOn) {
  BlockManager::Instance().SetBestScore(100);
  BoardScoreIqUI* iq = MakePanel<BoardScoreIqUI>("Iq");
  iq->Apply();
  iq->RefreshScore(true);
  panel->RefreshScore(true);
  StarsArrive(10);  // both bars fill and both boxes open
  ASSERT_TRUE(iq->IsTrophyPlaying());
  ASSERT_TRUE(panel->IsTrophyPlaying());

  BlockManager::Instance().SetBestScore(130);
  iq->RefreshScore(false);
  panel->RefreshScore(false);
  Step(60);
  EXPECT_EQ(TextAt("Top/Best/Row/Bg/Value"), "130");
  EXPECT_EQ(TextAt("Iq/Best/Row/Bg/Value"), "100");
  Step(60 * 6);  // the box has closed: the IQ panel catches up
  EXPECT_FALSE(iq->IsTrophyPlaying());
  EXPECT_EQ(TextAt("Iq/Best/Row/Bg/Value"), "130");
  iq->DisApply();
}

}  // namespace
}  // namespace tessgrid::testing
