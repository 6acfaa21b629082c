// Clip events reach whoever set the bridge's action; an unset action does nothing.
#include <gtest/gtest.h>

#include <vector>

#include "board/screens/anim_event_bridges.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"

namespace tessgrid {
namespace {

TEST(AnimEventBridges, EventsReachTheirActionsAndSharedActionsReachEverySubscriber) {
  testing::FakeServices fakes;
  scene::Scene scene;
  auto* trophy = scene.Root().CreateChild("Medal")->Add<AnimEvent::TrophyAnimEventBridge>();
  trophy->Fire("ProcessTrophySwitch");  // nothing set: nothing happens
  int switched = 0;
  // The final count of 1 covers three firings: the one before this action was set and the one with
  // an unknown name must add nothing.
  trophy->OnTrophySwitch = [&switched] { ++switched; };
  trophy->Fire("ProcessTrophySwitch");
  trophy->Fire("SomethingElse");
  EXPECT_EQ(switched, 1);

  auto* calendar = scene.Root().CreateChild("Calendar")->Add<AnimEvent::CalendarUIAnimEventBridge>();
  std::vector<int> steps;
  calendar->OnForward = [&steps](int n) { steps.push_back(n); };
  // The minus sign lets one vector record both direction and order: "Backward 3" is stored as -3.
  // The number comes from the event text.
  calendar->OnBackward = [&steps](int n) { steps.push_back(-n); };
  calendar->Fire("Forward 2");
  calendar->Fire("Backward 3");
  EXPECT_EQ(steps, (std::vector<int>{2, -3}));

  std::vector<int> order;
  // The signal belongs to the class, not to an instance, so both subscribers can connect before
  // any Holder node exists. They are called in the order they connected.
  auto a = AnimEvent::HolderUIAnimEventBridge::OnProcessUpdateGetKeyNum.connect([&order] { order.push_back(1); });
  auto b = AnimEvent::HolderUIAnimEventBridge::OnProcessUpdateGetKeyNum.connect([&order] { order.push_back(2); });
  scene.Root().CreateChild("Holder")->Add<AnimEvent::HolderUIAnimEventBridge>()->Fire("ProcessUpdateGetKeyNum");
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // The signal outlives this test while the lambdas refer to the local vector, so a connection
  // left behind would write to a dead object on the next firing.
  a.disconnect();
  b.disconnect();
}

}  // namespace
}  // namespace tessgrid
