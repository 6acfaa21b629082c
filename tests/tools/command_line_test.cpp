/*
 * Feeds text lines to CommandLine::Parse and checks the verb, arguments and rest it splits off,
 * then the strict number readers.
 */
#include <gtest/gtest.h>

#include "command_line.h"

namespace tessgrid::drive {
namespace {

TEST(DriverCommandLine, SplitsVerbArgumentsAndRest) {
  // `rest` loses the spaces before it and the line ending, but keeps inner and trailing spaces.
  struct Case {
    const char* line;
    const char* verb;
    std::vector<std::string> args;
    const char* rest;
  };
  const Case cases[] = {
      {"wait 1.5", "wait", {"1.5"}, "1.5"},
      {"  drag 0  3 4\r\n", "drag", {"0", "3", "4"}, "0  3 4"},
      {"type  hello world ", "type", {"hello", "world"}, "hello world "},
      {"state", "state", {}, ""},
      {"", "", {}, ""},
  };
  for (const Case& c : cases) {
    CommandLine cl = CommandLine::Parse(c.line);
    EXPECT_EQ(cl.verb, c.verb) << c.line;
    EXPECT_EQ(cl.args, c.args) << c.line;
    EXPECT_EQ(cl.rest, c.rest) << c.line;
  }
}

TEST(DriverCommandLine, NumbersAreStrict) {
  CommandLine cl = CommandLine::Parse("tap 12 3.5 x 7y");
  EXPECT_EQ(cl.Int(0), 12);
  // An empty result covers both a wrong form, as 3.5 for Int, and an index past the four
  // arguments.
  EXPECT_FALSE(cl.Int(1));
  EXPECT_EQ(cl.Number(1), 3.5);
  EXPECT_FALSE(cl.Number(2));
  EXPECT_FALSE(cl.Int(3));
  EXPECT_FALSE(cl.Int(9));
}

}  // namespace
}  // namespace tessgrid::drive
