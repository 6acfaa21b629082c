// The daily prize wheel: the weighted draw, the once-a-day rule across runs and days, the
// stored record, and the spin that always stops inside the sector that is paid.
#include "progression/wheel/daily_reward_handler.h"

#include <cmath>

#include "core/env/env.h"
#include "core/util/prefs_tool.h"
#include "engine/anim/animations.h"
#include "engine/scene/scene.h"
#include "progression/wheel/prize_wheel.h"
#include "support/core_fixture.h"

namespace tessgrid::testing {
namespace {

class DailyRewardTest : public CoreTest {
 protected:
  // One launch of the app: the environment is read again, then the wheel's record.
  void Launch() {
    Env::ResetForTests();
    Env::Init();
    DailyRewardHandler::Create();
  }
  DailyRewardHandler& Wheel() { return DailyRewardHandler::Instance(); }
};

TEST_F(DailyRewardTest, ADrawLandsOnTheFirstSectorWhoseRunningWeightReachesIt) {
  Launch();
  const auto& list = Wheel().GetCurrentPrizeList();
  ASSERT_EQ(list.size(), 8u);
  for (auto* column : {&DailyRewardDefine::FreePrizeProbabilityList(), &DailyRewardDefine::RvPrizeProbabilityList()}) {
    int sum = 0;
    for (int w : *column) sum += w;
    EXPECT_EQ(sum, 1000);
  }
  struct Case {
    int r, sector;
  };
  for (Case c : {Case{1, 0}, Case{50, 0}, Case{51, 1}, Case{225, 1}, Case{226, 2}, Case{1000, 7}})
    EXPECT_EQ(DailyRewardHandler::PickByWeight(list, c.r), c.sector) << c.r;
  EXPECT_EQ(Wheel().GetMaxRotateCount(), 10);
  EXPECT_EQ(Wheel().GetMinRotateCount(), 1);
}

TEST_F(DailyRewardTest, TheWheelIsAbsentOnTheFirstRunDueOnTheSecondAndOncePerDay) {
  SetLocal(2024, 3, 1, 9);
  Launch();
  EXPECT_FALSE(Wheel().CanShowDailyRewardPopup()) << "never on the first run";
  Wheel().SetPlayTime(-5);  // whatever the record says
  EXPECT_FALSE(Wheel().CanShowDailyRewardPopup());

  SetLocal(2024, 3, 1, 18);
  Launch();
  EXPECT_TRUE(Wheel().CanShowDailyRewardPopup()) << "a second run on the install day";
  Wheel().SetPlayTime(Env::GetLivingDays());
  EXPECT_FALSE(Wheel().CanShowDailyRewardPopup());
  Wheel().SaveStorage();

  // The mark survives a relaunch that day and expires with it.
  Launch();
  EXPECT_FALSE(Wheel().CanShowDailyRewardPopup());
  SetLocal(2024, 3, 2, 0, 1);
  EXPECT_TRUE(Wheel().CanShowDailyRewardPopup());
}

TEST_F(DailyRewardTest, AnUnreadableRecordStartsFreshAndTheWheelIsDueAgain) {
  Launch();
  Launch();
  Wheel().SetPlayTime(Env::GetLivingDays());
  Wheel().SaveStorage();
  EXPECT_EQ(PrefsTool::GetKey(DailyRewardDefine::DailyRewardStorageKey, ""),
            "{\"IndexOfLastReceivedPrize\":-1,\"PopupLastShownTime\":0}");
  PrefsTool::SetKey(DailyRewardDefine::DailyRewardStorageKey, "{not json");
  Launch();
  EXPECT_EQ(Wheel().GetPopupLastShownTime(), -1);
  EXPECT_TRUE(Wheel().CanShowDailyRewardPopup());
}

// The wheel as the dialog's layout builds it: a board of eight labelled sectors and a rim of
// sixteen bulbs.
class PrizeWheelTest : public DailyRewardTest {
 protected:
  void SetUp() override {
    DailyRewardTest::SetUp();
    Launch();
    scene::Node* node = scene.Root().CreateChild("Wheel");
    scene::Node* board = node->CreateChild("Board");
    for (int i = 0; i < 8; ++i) board->CreateChild("Sector" + std::to_string(i))->Add<PrizeInfo>();
    scene::Node* bulbs = node->CreateChild("Bulbs");
    for (int i = 0; i < 16; ++i) bulbs->CreateChild("Bulb" + std::to_string(i))->CreateChild("On");
    wheel = node->Add<PrizeWheel>();
    wheel->Init();
    wheel->SpinAnimCompleteCallback.push_back([this] { ++spinsEnded; });
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      anim::Animations::Get().Tick(static_cast<float>(FrameClock::STEP), static_cast<float>(FrameClock::STEP));
    }
  }
  // The sector under the pointer, and how far the pointer is from that sector's nearer edge.
  std::pair<int, float> UnderPointer() const {
    float r = std::fmod(std::fmod(wheel->BoardRotation(), 360.0f) + 360.0f, 360.0f);
    float inSector = std::fmod(r, 45.0f);
    return {static_cast<int>(r / 45.0f), std::min(inSector, 45.0f - inSector)};
  }
  scene::Scene scene;
  PrizeWheel* wheel = nullptr;
  int spinsEnded = 0;
};

TEST_F(PrizeWheelTest, EverySpinOfAnOpeningRestsInsideItsSectorInEitherDirection) {
  int spins = 0;
  for (RotateDirection direction : {RotateDirection::Clockwise, RotateDirection::Anticlockwise}) {
    // A new opening: the dialog is made anew with its board at 0 degrees.
    wheel->Board()->SetRotation(0);
    wheel->Init();
    for (int end : {0, 7, 3, 3, 1, 6, 2, 5, 4, 0}) {
      wheel->StartSpinAnim(end, DailyRewardDefine::DefaultRotateTime, DailyRewardDefine::DefaultRotateRound, direction,
                           anim::Ease::OutQuad);
      Run(DailyRewardDefine::DefaultRotateTime + 0.2f);
      ++spins;
      auto [sector, margin] = UnderPointer();
      EXPECT_EQ(sector, end) << "spin " << spins;
      EXPECT_GE(margin, 5.0f) << "spin " << spins;
      EXPECT_EQ(wheel->StartIndex(), end);
    }
  }
  EXPECT_EQ(spinsEnded, spins);
}

TEST_F(PrizeWheelTest, TheFirstSpinToSectorZeroTurnsEightRoundsAndSevenSectorsClockwise) {
  int first = -wheel->CalculateRotateAngle(0, 8, RotateDirection::Clockwise);
  EXPECT_GE(first, 8 * 360 + 7 * 45 + 5);
  EXPECT_LE(first, 8 * 360 + 7 * 45 + 39);
  // From sector 0 to sector 0 again: one full turn more, less the last offset plus the new one.
  wheel->StartSpinAnim(0, 0.1f, 8, RotateDirection::Clockwise, anim::Ease::Linear);
  Run(0.3f);
  int second = -wheel->CalculateRotateAngle(0, 8, RotateDirection::Clockwise);
  EXPECT_GE(second, 8 * 360 + 360 + 5 - 39);
  EXPECT_LE(second, 8 * 360 + 360 + 39 - 5);
}

// The rim's bulbs follow a counter that flashes up, back and up again over the spin: they chase
// round while it first climbs, a third of the spin, and rest while it falls and climbs back to
// where it was.
TEST_F(PrizeWheelTest, TheBulbsChaseWhileTheFlashingCounterFirstClimbs) {
  constexpr float SPIN = DailyRewardDefine::DefaultRotateTime;
  auto litPair = [this] {
    scene::Node* bulbs = scene.Root().Find("Wheel/Bulbs");
    for (std::size_t i = 0; i < bulbs->ChildCount(); ++i)
      if (scene::Node* on = bulbs->Child(i)->Find("On"); on && on->ActiveSelf()) return static_cast<int>(i);
    return -1;
  };
  wheel->StartSpinAnim(3, SPIN, DailyRewardDefine::DefaultRotateRound, RotateDirection::Clockwise, anim::Ease::OutQuad);
  int last = litPair(), early = 0, later = 0;
  const int frames = static_cast<int>(SPIN * 60);
  for (int frame = 1; frame < frames; ++frame) {
    Run(1.0f / 60);
    const int now = litPair();
    if (now == last) continue;
    last = now;
    (frame <= frames / 3 + 1 ? early : later) += 1;
  }
  EXPECT_GE(early, 25) << "a pair for every 2 of the counter, or one a frame at its fastest";
  EXPECT_LE(later, 1);
}

}  // namespace
}  // namespace tessgrid::testing
