// After the real start-up every hook is connected, but for the few named here with their reasons.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

// Hooks that the game leaves unconnected on purpose.
const std::map<std::string, std::string> LEFT_UNCONNECTED = {};

std::set<std::string> Unconnected(JsonView answer) {
  std::set<std::string> names;
  JsonView list = answer["unconnected"];
  for (std::size_t i = 0; i < list.Size(); ++i) names.insert(list.At(i).String());
  return names;
}

void ExpectOnlyTheExceptions(JsonView answer, const std::string& when) {
  ASSERT_TRUE(answer["ok"].Bool()) << answer.Dump();
  std::set<std::string> names = Unconnected(answer);
  for (const std::string& name : names)
    EXPECT_TRUE(LEFT_UNCONNECTED.count(name)) << when << ": nothing connects the hook " << name;
  for (const auto& [name, reason] : LEFT_UNCONNECTED)
    EXPECT_TRUE(names.count(name)) << when << ": " << name << " is connected now; take it off the exceptions";
}

TEST(Hooks, TheRealStartUpConnectsEveryHookButTheNamedExceptions) {
  DriveFixture f;
  // A new player, through the lessons to the first classic game.
  auto first = f.Launch(Then(PAST_THE_LESSONS, {"hooks", "quit"}));
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  ExpectOnlyTheExceptions(first.answers.at(PAST_THE_LESSONS.size()), "a fresh install");

  // A returning player, at the home page.
  auto second = f.Launch({"wait 3", "state", "hooks", "quit"});
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  EXPECT_TRUE(second.answers.at(1)["ready"].Bool()) << second.answers.at(1).Dump();
  ExpectOnlyTheExceptions(second.answers.at(2), "a relaunch");
}

}  // namespace
}  // namespace tessgrid::testing
