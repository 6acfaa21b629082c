#include "engine/hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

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

    // What a hook answers now can be kept apart from it, to chain another step after it.
    std::function<int(int)> before = s.twice.Get();
    s.twice = [before](int n) { return before(n) + 1; };
    EXPECT_EQ(s.twice(2), 5);

    // Resetting a whole record of hooks disconnects them, rather than wrapping empty ones.
    s = Sample{};
    EXPECT_FALSE(s.twice);
  }
  EXPECT_FALSE(Listed("HookTest.twice"));
  EXPECT_FALSE(Listed("HookTest.ping"));
}

}  // namespace
}  // namespace tessgrid
