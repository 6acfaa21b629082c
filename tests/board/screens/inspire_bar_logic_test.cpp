// The rotate offer's bar against the game record: one video for any number of taps, the offer's
// own count paid once, and nothing for an offer that has ended, even by a video that finishes
// after the countdown ran out.
#include "board/screens/inspire_bar_logic.h"

#include "board/view/board_game_services.h"
#include "data/save/game_data.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/widgets/text.h"
#include "progression/rotate_manager.h"
#include "services/stand_in_fixture.h"

namespace tessgrid {
namespace {

// The offer as the game keeps it, without the rules of when one may start.
class FakeOffer final : public IBoardGameServices {
 public:
  ProtoGameData data;
  void CheckPlayFirstRotateTutorial() override {}
  void CancelFirstRotateTutorial() override {}
  void StopFirstRotateTutorial() override {}
  bool IsShowingFirstRotateTutorial() const override { return false; }
  ProtoGameData* OfferRecord() override { return &data; }
  bool CanShowInspire(int, int, int) override { return true; }
  bool ShouldModeShowInspire() const override { return true; }
  void StartInspire() override {
    data.InspireTimeLimit = 20000;
    data.InspireLeftTime = 20000;
    data.HasInspireCollected = false;
    data.InspireEnd = false;
    data.InspireCount = 2;
    data.ShouldInspireStart = false;
  }
  void InspireTimeStart() override { data.ShouldInspireStart = true; }
  void CheckInspireStart() override {}
  void EndInspire(bool collected) override {
    data.HasInspireCollected = collected;
    data.InspireEnd = true;
    data.ShouldInspireStart = false;
  }
  std::string InspireAdShowId() const override { return "offer-1"; }
};

class InspireBarTest : public test::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    StartAds(false);
    rotate = &RotateManager::Create();
    rotate->InitAfterAbTest();
    IBoardGameServices::Set(&offer);
    offer.data.InspireEnd = true;

    scene::Node* root = scene.Root().CreateChild("Offer");
    root->CreateChild("Mask");
    scene::Node* face = root->CreateChild("Bar")->CreateChild("Face");
    count = face->CreateChild("Count")->Add<widgets::Text>();
    time = face->CreateChild("Time")->Add<widgets::Text>();
    root->Find("Bar")->CreateChild("CoinStart");
    root->CreateChild("Bag")->CreateChild("Icon");
    root->Find("Bag")->CreateChild("Rest");
    root->CreateChild("Coin");
    bar = root->Add<InspireBarLogic>();
    bar->Init(root->Find("Bag"), root->Find("Coin"));
    bar->ResumeBar([this] { ++paidCallbacks; });
  }
  void TearDown() override {
    IBoardGameServices::Set(nullptr);
    RotateManager::Destroy();
    AdsTest::TearDown();
  }

  FakeOffer offer;
  scene::Scene scene;
  RotateManager* rotate = nullptr;
  InspireBarLogic* bar = nullptr;
  widgets::Text *count = nullptr, *time = nullptr;
  int paidCallbacks = 0;
};

TEST_F(InspireBarTest, ShowsTheOffersOwnCountAndTimeAndPaysItOnceForManyTaps) {
  const int before = rotate->ItemCount();
  bar->StartBar([this] { ++paidCallbacks; });
  EXPECT_EQ(count->GetText(), "x2");
  EXPECT_EQ(time->GetText(), "20.0S");
  offer.data.InspireLeftTime = 7500;
  bar->RefreshBar();
  EXPECT_EQ(time->GetText(), "7.5S");

  // A tap during the start animation already asks for the video; more taps ask for nothing more.
  bar->OnCollectBtnClick();
  EXPECT_TRUE(bar->AdPending());
  bar->OnCollectBtnClick();
  Wait(6);
  EXPECT_FALSE(bar->AdPending());
  EXPECT_TRUE(offer.data.InspireEnd);
  EXPECT_TRUE(offer.data.HasInspireCollected);
  EXPECT_EQ(rotate->ItemCount(), before + 2);

  // The offer is over: a tap on the bar as it leaves asks for no video and pays nothing.
  bar->OnCollectBtnClick();
  EXPECT_FALSE(bar->AdPending());
  Wait(6);
  EXPECT_FALSE(desktop::ShowingAd());
  EXPECT_EQ(rotate->ItemCount(), before + 2);
}

TEST_F(InspireBarTest, AVideoThatEndsAfterTheOfferRanOutPaysNothing) {
  const int before = rotate->ItemCount();
  bar->StartBar(nullptr);
  bar->OnCollectBtnClick();
  ASSERT_TRUE(bar->AdPending());
  Wait(1.5);
  offer.EndInspire(false);  // the countdown ran out while the video played
  Wait(5);
  EXPECT_FALSE(bar->AdPending());
  EXPECT_FALSE(offer.data.HasInspireCollected);
  EXPECT_EQ(rotate->ItemCount(), before);

  // A video that fails leaves a running offer as it was, its countdown included.
  bar->StartBar(nullptr);
  offer.data.InspireLeftTime = 9000;
  bar->OnCollectBtnClick();
  Wait(2);
  ASSERT_TRUE(desktop::CloseShowingAd());
  Wait(1);
  EXPECT_FALSE(bar->AdPending());
  EXPECT_FALSE(offer.data.InspireEnd);
  EXPECT_FLOAT_EQ(offer.data.InspireLeftTime, 9000);
  EXPECT_EQ(rotate->ItemCount(), before);
}

}  // namespace
}  // namespace tessgrid
