// The reward animation sequencer: steps run one after another, the completion actions after
// the last, and the steps that count items show the count before the grant and then the real one.
#include "progression/rewards/base_anim_manager.h"

#include <memory>

#include "board/board_fixture.h"
#include "data/save/game_info.h"
#include "engine/anim/animations.h"
#include "engine/scene/scene.h"
#include "engine/widgets/text.h"
#include "progression/rotate_manager.h"

namespace tessgrid::testing {
namespace {

// A step that finishes when the test says so, and counts how often it was played.
class ManualStep final : public scene::ComponentOf<ManualStep, BaseAnimation> {
 public:
  void Play() override { ++plays; }
  void Done() { Finish(); }
  int plays = 0;
};

class Sequencer final : public BaseAnimManager,
                        public IAddRotateTextParameter,
                        public IFlyMultipleCoinParameter,
                        public IAnimIntervalParameter {
 public:
  int GetReceivedRotateCount() override { return received; }
  int GetCoinSpawnPointIndex() override { return 0; }
  int GetSpawnCoinCount() override { return coins; }
  float GetInterval() override { return 1; }
  int received = 0, coins = 0;
};

class RewardAnimationTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    GameInfo::LoadGame();
    RotateManager::Create().InitAfterAbTest();
    root = scene.Root().CreateChild("Dialog");
  }
  void TearDown() override {
    RotateManager::Destroy();
    BoardTest::TearDown();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      Frames(1);
      anim::Animations::Get().Tick(static_cast<float>(FrameClock::STEP), static_cast<float>(FrameClock::STEP));
    }
  }
  widgets::Text* TextNode(const std::string& name) { return root->CreateChild(name)->Add<widgets::Text>(); }

  scene::Scene scene;
  scene::Node* root = nullptr;
  Sequencer seq;
  int completions = 0;
};

TEST_F(RewardAnimationTest, StepsRunInTurnAndTheCompletionActionsFollowTheLast) {
  auto* a = root->CreateChild("A")->Add<ManualStep>();
  auto* b = root->CreateChild("B")->Add<ManualStep>();
  seq.AppendAnimToSequence(a);
  seq.AppendAnimToSequence(b);
  seq.SetSequenceCompleteCallback([this] { ++completions; });
  seq.PlayAnimSequence();
  EXPECT_EQ(a->plays, 1);
  EXPECT_EQ(b->plays, 0) << "the second waits for the first";
  a->Done();
  EXPECT_EQ(b->plays, 1);
  EXPECT_EQ(completions, 0);
  b->Done();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(seq.CurrentAnimIndex(), 0);

  // One step alone: its end is the sequence's end. A cleared sequence plays nothing.
  seq.ClearSequence();
  seq.AppendAnimToSequence(a);
  seq.SetSequenceCompleteCallback([this] { ++completions; });
  seq.PlayAnimSequence();
  a->Done();
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(seq.CurrentAnimIndex(), 0);
  seq.ClearSequence();
  seq.PlayAnimSequence();
  EXPECT_EQ(a->plays, 2);
  EXPECT_EQ(completions, 2);
}

TEST_F(RewardAnimationTest, NoCoinsFinishAtOnceAndAStepOnAnUnfitSequencerDoesNothing) {
  auto* fly = root->CreateChild("Fly")->Add<FlyMultipleCoinAnim>();
  seq.AppendAnimToSequence(fly);
  seq.SetSequenceCompleteCallback([this] { ++completions; });
  seq.coins = 0;
  seq.PlayAnimSequence();
  EXPECT_EQ(completions, 1);

  // A sequencer that cannot say how many stars to fade has nothing to play.
  BaseAnimManager bare;
  auto* scale = root->CreateChild("Scale")->Add<ScaleInAndFadeOutAnim>();
  bool ended = false;
  bare.AppendAnimToSequence(scale);
  bare.SetSequenceCompleteCallback([&] { ended = true; });
  bare.PlayAnimSequence();
  Run(3);
  EXPECT_FALSE(ended);
}

TEST_F(RewardAnimationTest, TheAddedTextShowsTheCountBeforeAGrantMadeEarlierThenTheRealCount) {
  widgets::Text* added = TextNode("Added");
  widgets::Text* count = TextNode("Count");
  auto* step = root->Add<AddRotateTextAnim>();  // on the dialog, as layouts place the steps
  step->rotateAddedText = "Added";
  step->rotateCountText1 = "Count";
  RotateManager& rm = *RotateManager::Instance();
  const int before = rm.ItemCount();
  rm.AddFromPrizeWheelFree(3);  // granted before the step begins
  seq.received = 3;
  seq.AppendAnimToSequence(step);
  seq.SetSequenceCompleteCallback([this] { ++completions; });
  seq.PlayAnimSequence();
  Run(0.1f);
  EXPECT_EQ(count->GetText(), std::to_string(before));
  EXPECT_EQ(added->GetText(), "+3");
  Run(0.8f);
  EXPECT_EQ(count->GetText(), std::to_string(before));
  EXPECT_EQ(completions, 0);
  Run(0.3f);
  EXPECT_EQ(count->GetText(), std::to_string(before + 3));
  EXPECT_EQ(added->GetText(), "");
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace tessgrid::testing
