/*
 * Registers an echoing native class and a recording receiver on the shared Bridge, then checks
 * when messages are delivered. A call returns its own result at once, while anything passed to
 * Send waits in the bridge until Pump hands it to the receiver of that name. Delays are measured
 * against the context's real-time clock, which the tests set by hand.
 */
#include "platform/native_bridge.h"

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/log.h"

namespace tessgrid::native {
namespace {

struct Echo : NativeClass {
  Json Call(std::string_view method, JsonView args) override {
    if (method != "echo") throw NativeError("no such method");
    Bridge::Get().Send("game", "OnEcho", args.At(0).String());
    Json out;
    out.SetString("sent");
    return out;
  }
};

class NativeBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Bridge::Get().Reset();
    Context::Get().clock.realTime = 0;
    Bridge::Get().RegisterClass("Echo", std::make_shared<Echo>());
    Bridge::Get().AddReceiver("game", [this](std::string_view m, const std::string& t) {
      // Stands for a receiver that cannot read its message; the throw comes before the push, so
      // nothing is recorded.
      if (t == "bad") throw std::runtime_error("unreadable");
      got.push_back(std::string(m) + ":" + t);
    });
  }
  // The receiver's lambda captures this fixture, so it has to leave the shared bridge before the
  // fixture is destroyed.
  void TearDown() override { Bridge::Get().Reset(); }
  std::vector<std::string> got;
};

TEST_F(NativeBridgeTest, AnswersArriveOnThePumpNeverInsideTheCall) {
  EXPECT_EQ(Bridge::Get().CallWith("Echo", "echo", "one").String(), "sent");
  Bridge::Get().CallWith("Echo", "echo", "two");
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(Bridge::Get().Pump(), 2);
  EXPECT_EQ(got, (std::vector<std::string>{"OnEcho:one", "OnEcho:two"}));
  EXPECT_EQ(Bridge::Get().Pump(), 0);
}

TEST_F(NativeBridgeTest, MissingClassesAndMethodsThrow) {
  EXPECT_THROW(Bridge::Get().CallWith("Nowhere", "echo"), NativeError);
  EXPECT_THROW(Bridge::Get().CallWith("Echo", "other"), NativeError);
}

TEST_F(NativeBridgeTest, MalformedAndStrayMessagesAreLoggedAndDropped) {
  int errors = log::ErrorCount();
  Bridge::Get().Send("game", "OnEcho", "bad");
  Bridge::Get().Send("nobody", "OnEcho", "x");
  Bridge::Get().Send("game", "OnEcho", "fine");
  // Pump counts only the delivered message, and the two dropped ones together raise the error
  // count by just one.
  EXPECT_EQ(Bridge::Get().Pump(), 1);
  EXPECT_EQ(got, (std::vector<std::string>{"OnEcho:fine"}));
  EXPECT_EQ(log::ErrorCount(), errors + 1);
  EXPECT_EQ(Bridge::Get().Waiting(), 0u);
}

TEST_F(NativeBridgeTest, DelayedMessagesWaitForRealTimeAndCanBeCancelled) {
  Bridge::Get().Send("game", "Later", "a", 3.0);
  auto token = Bridge::Get().Send("game", "Cancelled", "b", 3.0);
  Bridge::Get().Cancel(token);
  Context::Get().clock.realTime = 2.9;
  Bridge::Get().Pump();
  EXPECT_TRUE(got.empty());
  // The due time is inclusive: 2.9 delivers nothing, exactly 3.0 delivers.
  Context::Get().clock.realTime = 3.0;
  Bridge::Get().Pump();
  EXPECT_EQ(got, (std::vector<std::string>{"Later:a"}));
}

}  // namespace
}  // namespace tessgrid::native
