// The rotate control and the rotate marks on a small tree of the parts their layouts give them.
#include <gtest/gtest.h>

#include "analytics/recording_analytics.h"
#include "board/board_fixture.h"
#include "board/screens/block_board_rotate_ui.h"
#include "board/screens/board_rotate_marks.h"
#include "board/view/board_action_temp.h"
#include "board/view/board_game_services.h"
#include "core/events/game_event_def.h"
#include "core/util/prefs_tool.h"
#include "core/widgets/ui_button.h"
#include "data/save/game_info.h"
#include "engine/anim/animations.h"
#include "engine/anim/tween_component.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/widgets/text.h"
#include "progression/rotate_manager.h"

namespace tessgrid {
namespace {

// The game manager's side of the first-rotate hint, as far as the control asks.
class HintStub final : public IBoardGameServices {
 public:
  // Set by a test to stand for a hint on screen; both the cancel and the stop call clear it.
  bool showing = false;
  // Counts how often the control asks for the first-rotate hint, which the tests expect on
  // entering rotate mode but not on leaving it or on a click without items.
  int checks = 0;
  void CheckPlayFirstRotateTutorial() override { ++checks; }
  void CancelFirstRotateTutorial() override { showing = false; }
  void StopFirstRotateTutorial() override { showing = false; }
  bool IsShowingFirstRotateTutorial() const override { return showing; }
  ProtoGameData* OfferRecord() override { return nullptr; }
  bool CanShowInspire(int, int, int) override { return false; }
  bool ShouldModeShowInspire() const override { return false; }
  void StartInspire() override {}
  void InspireTimeStart() override {}
  void CheckInspireStart() override {}
  void EndInspire(bool) override {}
  std::string InspireAdShowId() const override { return {}; }
};

// Builds the control on top of a live RotateManager in classic mode. The saved game, the manager
// and the hint services are all set up before the control is added to its finished tree, and
// TearDown takes them apart again with the tree going before the manager.
class RotateControlTest : public testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    GameInfo::LoadGame();
    // Written before the manager is created. The tests count from zero items: after AddFromAd(3)
    // alone the labels must read 3.
    PrefsTool::SetKey(RotateManager::ADD_ROTATE_ITEM_FREE, 1);
    rotate = &RotateManager::Create();
    rotate->ChangeMode(EGameMode::Tradition, EChangeModeStage::ChangeMode);
    rotate->ChangeMode(EGameMode::Tradition, EChangeModeStage::AfterChangeMode);
    // The services keep a pointer to a member of this fixture, so TearDown has to reset it before
    // the fixture goes.
    IBoardGameServices::Set(&hint);

    root = scene.Root().CreateChild("Rotate");
    scene::Node* state = root->CreateChild("Button")->CreateChild("State");
    state->Add<UIButton>();
    scene::Node* face = state->CreateChild("Face");
    // Both looks get the same path down to their count, which Label() follows by name.
    for (const char* look : {"On", "Off"})
      face->CreateChild(look)->CreateChild("Row")->CreateChild("Count")->Add<widgets::Text>();
    root->CreateChild("Shop")->Add<UIButton>();
    scene::Node* effect = root->CreateChild("Consume")->CreateChild("Effect");
    // The effect's template fades to nothing in half a second and starts by itself, so a copy
    // needs only to be active to play.
    anim::TweenComponent::Settings fade;
    fade.property = anim::Property::Alpha;
    fade.to = glm::vec4(0);
    fade.duration = 0.5f;
    fade.autoplay = true;
    effect->AddComponent(std::make_unique<anim::TweenComponent>(fade));
    // The template stays inactive under Consume; it is the one child that EffectsPlaying() leaves
    // out of its count.
    effect->SetActive(false);
    root->CreateChild("AddText")->Add<widgets::Text>();
    ui = root->Add<BlockBoardRotateUi>();
  }
  // The scene is a member and would outlive this method, so the control's tree is destroyed by
  // hand while the RotateManager still exists.
  void TearDown() override {
    IBoardGameServices::Set(nullptr);
    scene.Root().Find("Rotate")->Destroy();
    RotateManager::Destroy();
    BoardTest::TearDown();
  }
  std::string Label(const char* look) {
    return std::string(
        root->Find(std::string("Button/State/Face/") + look + "/Row/Count")->Get<widgets::Text>()->GetText());
  }
  int EffectsPlaying() { return static_cast<int>(root->Find("Consume")->ChildCount()) - 1; }
  // Ticks the animations alone in steps of a sixtieth of a second; the board's own frames are run
  // separately with Frames().
  void Animate(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) anim::Animations::Get().Tick(1.0f / 60, 1.0f / 60);
  }

  // Members are destroyed in reverse order, so the fake services, declared first, are still there
  // when the scene goes.
  testing::FakeServices fakes;
  scene::Scene scene;
  HintStub hint;
  RotateManager* rotate = nullptr;
  scene::Node* root = nullptr;
  BlockBoardRotateUi* ui = nullptr;
};

TEST_F(RotateControlTest, BothLabelsShowTheCountAndOnlyASpentItemPlaysItsEffect) {
  rotate->AddFromAd(3);
  EXPECT_EQ(Label("On"), "3");
  EXPECT_EQ(Label("Off"), "3");
  EXPECT_EQ(EffectsPlaying(), 0);
  rotate->EnterRotateMode();
  EXPECT_TRUE(root->Find("Button/State/Face/On")->ActiveSelf());
  EXPECT_FALSE(root->Find("Button/State/Face/Off")->ActiveSelf());
  EXPECT_TRUE(root->Find("Shop")->ActiveSelf());
  // Spending one of the three items does two things at once: the label drops to 2 and one copy of
  // the effect appears.
  ASSERT_TRUE(rotate->CostRotateItem());
  EXPECT_EQ(Label("On"), "2");
  EXPECT_EQ(EffectsPlaying(), 1);
  // 0.6 s outlasts the 0.5 s fade, and a frame is run before the copies are counted again.
  Animate(0.6f);
  Frames(1);
  EXPECT_EQ(EffectsPlaying(), 0);  // the copy went with its tween
  // An item that arrived quietly shows once its flight asks the displays to catch up.
  rotate->AddFromBlockItem(false);
  EXPECT_EQ(Label("Off"), "2");
  rotate->CountUniformity();
  EXPECT_EQ(Label("Off"), "3");
}

TEST_F(RotateControlTest, ASecondRewardDuringTheRiseOnlyEndsTheFirst) {
  widgets::Text* text = root->Find("AddText")->Get<widgets::Text>();
  // A reward of zero items starts no animation.
  ui->AddRotateAni(0);
  EXPECT_FALSE(ui->AddAnimationPlaying());
  ui->AddRotateAni(2);
  EXPECT_TRUE(ui->AddAnimationPlaying());
  EXPECT_EQ(std::string(text->GetText()), "+2");
  Animate(0.3f);
  // The rise of +2 is still running after 0.3 s. This call ends it and starts none of its own, so
  // the text stays +2, neither +3 nor +5, back at its starting place and fully transparent.
  ui->AddRotateAni(3);
  EXPECT_FALSE(ui->AddAnimationPlaying());
  EXPECT_EQ(std::string(text->GetText()), "+2");
  EXPECT_EQ(text->GetNode()->Position(), glm::vec2(0, 0));
  EXPECT_FLOAT_EQ(text->GetNode()->Alpha(), 0);
  // The same through the event that the score panels raise.
  EventBus::Call(GameEventDef::PayAddRotateAni, 4);
  // The bus is updated before the text is read. The previous rise has ended by now, so this reward
  // starts a new one and shows its own number.
  EventBus::Update();
  EXPECT_EQ(std::string(text->GetText()), "+4");
}

TEST_F(RotateControlTest, TheSwitchWaitsForTheHintAndWithoutItemsLeavesRotateModeOff) {
  test::AnalyticsCapture analytics;
  ui->classic = true;
  rotate->AddFromAd(1);
  hint.showing = true;
  ui->OnRotateStateButtonClick();
  EXPECT_FALSE(rotate->InRotateMode());
  // A click made while the hint shows is dropped whole: the mode stays off and no event is
  // recorded.
  EXPECT_EQ(analytics->Count("sw_click"), 0);

  hint.showing = false;
  ui->OnRotateStateButtonClick();
  EXPECT_TRUE(rotate->InRotateMode());
  EXPECT_EQ(hint.checks, 1);
  ui->OnRotateStateButtonClick();
  EXPECT_FALSE(rotate->InRotateMode());

  // Takes the only item straight from the data, so the next click finds the count at zero.
  ASSERT_TRUE(rotate->Data().Cost(1));
  ui->OnRotateStateButtonClick();  // no items: the shop is asked for instead
  EXPECT_FALSE(rotate->InRotateMode());
  EXPECT_EQ(hint.checks, 1);
  // Switching on, switching off and the refused click are each recorded; the one dropped during
  // the hint is not.
  EXPECT_EQ(analytics->Count("sw_click"), 3);
  ASSERT_NE(analytics->Last("sw_click"), nullptr);
  EXPECT_EQ(analytics->Last("sw_click")->Param("source"), "main_scr");
  EXPECT_EQ(analytics->Last("sw_click")->Param("state"), "on");  // what the player asked for
}

TEST_F(RotateControlTest, MarksShowOnPiecesThatCanTurnWhileRotateModeIsOnAndHideWhileCarried) {
  scene::Node* marksRoot = scene.Root().CreateChild("RotateMarks");
  // Marks are numbered in this order: 0 to 2 for the three dealt slots, 3 for the holder, which
  // stays empty here and so shows no mark.
  for (const char* name : {"Zone1", "Zone2", "Zone3", "Holder"}) marksRoot->CreateChild(name);
  marksRoot->CreateChild("Hint")->CreateChild("Hand");
  auto* marks = marksRoot->Add<BoardRotateMarks>();
  EnterClassic();
  Deal(101, 104, 116);  // a dot never turns; the bar and the small corner do
  rotate->AddFromAd(2);
  // Runs an update first, since the marks are expected to follow the rotate mode there. The drag
  // checks below read MarkShown directly, because lifting or dropping a piece must show at once.
  auto shown = [&] {
    marks->Update(0);
    std::vector<bool> out;
    for (int i = 0; i < BoardRotateMarks::MARKS; ++i) out.push_back(marks->MarkShown(i));
    return out;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
  rotate->EnterRotateMode();
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, false}));
  BoardActionTemp::ActionBlockDragStateUpdate(1, true, true);
  EXPECT_FALSE(marks->MarkShown(1));
  BoardActionTemp::ActionBlockDragStateUpdate(-1, true, true);  // no slot: nothing changes
  EXPECT_TRUE(marks->MarkShown(2));
  BoardActionTemp::ActionBlockDragStateUpdate(1, false, true);
  EXPECT_TRUE(marks->MarkShown(1));
  rotate->ExitRotateMode();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
  // TearDown destroys only the Rotate tree, so this one is taken down here, while the rotate
  // manager still exists.
  marksRoot->Destroy();
  Deal(0, 0, 0);  // the slots are shared by every board test
}

}  // namespace
}  // namespace tessgrid
