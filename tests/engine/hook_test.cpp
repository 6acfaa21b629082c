#include "engine/hook.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessgrid {
namespace {

bool Listed(const std::string& name) {
  auto names = HookBase::Unconnected();
  return std::find(names.begin(), names.end(), name) != names.end();
}

struct Sample {
  Hook<int(int)> twice{"HookTest.twice"};
  Hook<void()> ping{"HookTest.ping"};
};

TEST(HookTest, AnUnconnectedHookIsListedByNameUntilConnectedOrGone) {
  {
    Sample s;
    EXPECT_TRUE(Listed("HookTest.twice"));
    s.twice = [](int n) { return 2 * n; };
    EXPECT_TRUE(s.twice);
    EXPECT_EQ(s.twice(21), 42);
    EXPECT_FALSE(Listed("HookTest.twice"));
    EXPECT_TRUE(Listed("HookTest.ping"));

    // A copy answers as the original does and is listed under the same name.
    Sample copy = s;
    EXPECT_EQ(copy.twice(2), 4);
    copy.twice = nullptr;
    EXPECT_TRUE(copy.twice == nullptr);
    EXPECT_TRUE(Listed("HookTest.twice"));

    // Resetting a whole record of hooks disconnects them, rather than wrapping empty ones.
    s = Sample{};
    EXPECT_FALSE(s.twice);
  }
  EXPECT_FALSE(Listed("HookTest.twice"));
  EXPECT_FALSE(Listed("HookTest.ping"));
}

}  // namespace
}  // namespace tessgrid
