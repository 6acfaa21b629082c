/*
 * Checks the two ways messages travel: by name through EventBus and by type through MessageBroker.
 * A named event is queued until the next Update unless its handler registered for immediate
 * delivery, and delayed or repeating raises follow the game time that Frames moves on. Subscribers
 * are told apart by address, so plain local integers stand for screens here. Payloads travel as
 * std::any and are read back with PayloadAs.
 */
#include "core/events/event_bus.h"

#include "core/events/message_broker.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

using EventBusTest = testing::CoreTest;

TEST_F(EventBusTest, QueuedDeliveryRunsOnTheNextPassInRaisingOrder) {
  int a = 0, b = 0;
  std::vector<std::string> seen;
  EventBus::Register(&a, "Ping", [&](const std::any& p) { seen.push_back("a" + std::to_string(*PayloadAs<int>(p))); });
  EventBus::Register(&b, "Ping", [&](const std::any& p) { seen.push_back("b" + std::to_string(*PayloadAs<int>(p))); });
  EventBus::Register(&a, "Pong", [&](const std::any&) { seen.push_back("pong"); });

  EXPECT_TRUE(EventBus::Call("Ping", 1));
  EXPECT_TRUE(EventBus::Call("Pong"));
  EXPECT_TRUE(EventBus::Call("Ping", 2));
  EXPECT_TRUE(seen.empty());
  EventBus::Update();
  // Events keep the order they were raised in, and within one event the handlers run in the order
  // they registered.
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "pong", "a2", "b2"}));
}

TEST_F(EventBusTest, ImmediateDeliveryRunsInsideTheCallAndMayRaiseMore) {
  int board = 0, home = 0;
  std::vector<std::string> seen;
  EventBus::Register(
      &board, "BeforeFillId",
      [&](const std::any&) {
        seen.push_back("fill");
        // Raised from inside a running handler. Both handlers are immediate, so "open7" is
        // recorded before the outer Call returns, with no Update in between.
        EventBus::Call("UIOpen", 7);
      },
      Delivery::Immediate);
  EventBus::Register(
      &home, "UIOpen", [&](const std::any& p) { seen.push_back("open" + std::to_string(*PayloadAs<int>(p))); },
      Delivery::Immediate);
  EventBus::Call("BeforeFillId");
  EXPECT_EQ(seen, (std::vector<std::string>{"fill", "open7"}));
}

TEST_F(EventBusTest, RemovalDropsQueuedDeliveriesAndEmptyNames) {
  int screen = 0, other = 0, calls = 0, otherCalls = 0;
  EventBus::Register(&screen, "GameOver", [&](const std::any&) { ++calls; });
  EventBus::Register(&screen, "StarChanged", [&](const std::any&) { ++calls; });
  EventBus::Register(&other, "GameOver", [&](const std::any&) { ++otherCalls; });
  EventBus::Call("GameOver");
  // The raise above is already queued for both subscribers. Unregistering takes out this one's
  // share only, so `other` still gets its event on Update.
  EventBus::Unregister(&screen);
  EventBus::Update();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(otherCalls, 1);
  // Call reports whether anyone listens. `screen` was the only subscriber to this name, while
  // "GameOver" still has one.
  EXPECT_FALSE(EventBus::Call("StarChanged"));
  EXPECT_TRUE(EventBus::Call("GameOver"));
  EventBus::Unregister(&screen);  // holds nothing: no effect
}

TEST_F(EventBusTest, ASecondRegistrationKeepsTheFirstHandler) {
  int subscriber = 0;
  std::vector<int> seen;
  EventBus::Register(
      &subscriber, "UIOpen", [&](const std::any&) { seen.push_back(1); }, Delivery::Immediate);
  // One subscriber holds one handler per name, so this second one is ignored: it neither replaces
  // the first nor runs beside it.
  EventBus::Register(
      &subscriber, "UIOpen", [&](const std::any&) { seen.push_back(2); }, Delivery::Immediate);
  EventBus::Call("UIOpen");
  EventBus::Call("UIOpen");
  EXPECT_EQ(seen, (std::vector<int>{1, 1}));
}

TEST_F(EventBusTest, DelayedRaisesCountGameTime) {
  int subscriber = 0;
  std::vector<double> at;
  EventBus::Register(&subscriber, "NoMoreMovingEnd",
                     [&](const std::any&) { at.push_back(Context::Get().clock.gameTime); });
  EventBus::Register(&subscriber, "PlayAddRotateAni", [&](const std::any&) { at.push_back(-1); });
  // Even a delay of 0 waits for the next frame. The handler pushes -1 as a marker to tell it from
  // the times pushed by the other one.
  EventBus::CallDelayed("PlayAddRotateAni", 0, 3);
  EventBus::CallDelayed("NoMoreMovingEnd", 2600);
  EventBus::Update();  // same frame: nothing is due yet
  EXPECT_TRUE(at.empty());
  Frames(1);
  EXPECT_EQ(at, (std::vector<double>{-1}));
  // 155 frames so far are 2.583 s, short of 2.6. Two more make 157, or 2.617 s; 156 would land
  // right on the limit, where rounding could go either way, so the time is checked to within a
  // frame.
  Frames(154);  // 2.583 s
  EXPECT_EQ(at.size(), 1u);
  Frames(2);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[1], 2.6, 1.0 / 60);
}

TEST_F(EventBusTest, IntervalsRepeatUntilCleared) {
  int ticks = 0;
  auto id = EventBus::Interval(500, [&] { ++ticks; });
  // 61 frames cover the ticks at 0.5 s and 1.0 s, with one frame spare for rounding. The 60 frames
  // after clearing would be enough for more ticks if the interval were still running.
  Frames(61);
  EXPECT_EQ(ticks, 2);
  EventBus::ClearInterval(id);
  Frames(60);
  EXPECT_EQ(ticks, 2);
}

struct Scored {
  int points;
};

TEST_F(EventBusTest, TypedMessagesArriveAtOnceUntilDisconnected) {
  int total = 0;
  // The message type itself is the address, so no name is needed, and the handler runs inside
  // Publish without waiting for an Update.
  sigc::connection c = MessageBroker::Receive<Scored>([&](const Scored& s) { total += s.points; });
  MessageBroker::Publish(Scored{5});
  EXPECT_EQ(total, 5);
  c.disconnect();
  MessageBroker::Publish(Scored{5});
  EXPECT_EQ(total, 5);
}

}  // namespace
}  // namespace tessgrid
