// The exit confirmation of the home page's back key: the back key closes it and the game goes on.
// The dialog base eases a dialog in and out by its tweens, its content or not at all.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animations.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/widgets/image.h"
#include "scenarios/drive_fixture.h"
#include "screens/dialogs/common_dialogs.h"
#include "support/core_fixture.h"

namespace tessgrid::testing {
namespace {

TEST(ExitConfirm, TheBackKeyClosesItAndTheGameGoesOn) {
  DriveFixture fx;
  // The board's back key goes home, where a guide may show first; the home page's back key asks.
  // Past the first-run lessons first.
  auto run = fx.Launch({"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "back", "wait 2", "back", "wait 1",
                        "back", "wait 1", "state", "back", "wait 1", "state", "tap Play", "wait 2", "state"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_TRUE(run.answers.size() > 4 && run.answers[3]["ok"].Bool());
  run.answers.erase(run.answers.begin() + 3, run.answers.begin() + 5);
  ASSERT_EQ(run.answers.size(), 16u);
  JsonView asking = run.answers[9].View();
  JsonView back = run.answers[12].View();
  EXPECT_TRUE(Showing(asking, "ExitConfirm")) << asking.Dump();
  EXPECT_FALSE(Showing(back, "ExitConfirm")) << back.Dump();
  EXPECT_TRUE(Showing(back, "HomePage"));
  EXPECT_TRUE(run.answers[13].View()["ok"].Bool());  // still playing: Play is there to tap
}

class BaseDialogTest : public CoreTest {
 protected:
  // A dialog whose own image is its backdrop, with a "Content" child or without.
  BaseDialog* Make(bool withContent) {
    scene::Node* n = scene.Root().CreateChild("Dialog");
    n->Add<widgets::Image>();
    if (withContent) content = n->CreateChild("Content");
    return n->Add<BaseDialog>();
  }
  FakeServices fakes;
  scene::Scene scene;
  scene::Node* content = nullptr;
};

TEST_F(BaseDialogTest, WithNothingToPlayItShowsAtOnceAndTheBackdropStillFades) {
  BaseDialog* dialog = Make(false);
  dialog->InitAnimation();
  int called = 0;
  dialog->PlayInAnimation([&called] { ++called; });
  EXPECT_EQ(called, 1);
  RunTweens(BaseDialog::IN_TIME + 0.05);
  EXPECT_NEAR(dialog->GetNode()->Alpha(), BaseDialog::BACKDROP_ALPHA, 1e-3);
}

TEST_F(BaseDialogTest, ItsContentScalesInAndOutAndClosingDestroysIt) {
  BaseDialog* dialog = Make(true);
  dialog->InitAnimation();
  int called = 0;
  dialog->PlayInAnimation([&called] { ++called; });
  EXPECT_EQ(called, 0);
  EXPECT_FLOAT_EQ(content->Scale().x, 0);
  RunTweens(BaseDialog::IN_TIME + 0.05);
  EXPECT_EQ(called, 1);
  EXPECT_FLOAT_EQ(content->Scale().x, 1);
  scene::Ref<scene::Node> node(dialog->GetNode());
  dialog->Close();
  RunTweens(BaseDialog::OUT_TIME / 2);
  EXPECT_TRUE(node);
  RunTweens(BaseDialog::OUT_TIME);
  scene.EndFrame();
  EXPECT_FALSE(node) << "gone once its out animation ends";
}

}  // namespace
}  // namespace tessgrid::testing
