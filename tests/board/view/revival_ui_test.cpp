// The second-chance dialog answers exactly once: success for a watched video, failure for a
// refusal or a video closed early; the close button waits while a video plays.
#include "board/view/revival_ui.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "services/stand_in_fixture.h"

namespace tessgrid {
namespace {

class RevivalTest : public test::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    StartAds(false);
    revival = scene.Root().CreateChild("RevivalUI")->Add<RevivalUI>();
  }
  void Open() {
    revival->Show({[this] { ++successes; }, [this] { ++failures; }});
  }
  scene::Scene scene;
  RevivalUI* revival = nullptr;
  int successes = 0, failures = 0;
};

TEST_F(RevivalTest, AWatchedVideoPlaysOnAndTheCloseButtonWaitsForIt) {
  Open();
  revival->OnVideoClicked();
  revival->OnVideoClicked();  // one video
  revival->OnDeclined();      // ignored while it plays
  Wait(6);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(revival->Showing());
  revival->OnDeclined();  // gone: nothing more
  EXPECT_EQ(failures, 0);
}

TEST_F(RevivalTest, ARefusalOrAVideoClosedEarlyEndsTheGame) {
  Open();
  revival->OnDeclined();
  revival->OnDeclined();
  EXPECT_EQ(failures, 1);

  Open();
  revival->OnVideoClicked();
  Wait(2);
  ASSERT_TRUE(desktop::CloseShowingAd());
  Wait(1);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(successes, 0);
}

}  // namespace
}  // namespace tessgrid
