/*
 * Writes entries through NativeLog into a fresh temporary folder, then inspects the files
 * themselves: one test compares the exact text of a line, the other the sizes after a rollover.
 */
#include "platform/desktop/native_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/files.h"

namespace tessgrid::desktop {
namespace {

namespace fs = std::filesystem;

TEST(NativeLogTest, WritesOneObjectALineAndHidesSecrets) {
  fs::path dir = fs::path(testing::TempDir()) / ("native_log_secrets_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  NativeLog log;
  log.SetFile(dir / "native.jsonl");
  Json f = Json::Object();
  f.Set("pushSecret").SetString("s3cret");
  f.Set("idToken").SetString("abc.def");
  f.Set("wexu").SetString("wx1");
  log.Write("push", "init", f);
  auto text = files::Read(dir / "native.jsonl");
  ASSERT_TRUE(text);
  // The whole text is compared, so key order counts too: service, call, then the fields as they
  // were set, and a closing newline.
  EXPECT_EQ(*text, R"({"service":"push","call":"init","pushSecret":"[hidden]","idToken":"[hidden]","wexu":"wx1"})"
                   "\n");
  fs::remove_all(dir);
}

TEST(NativeLogTest, RollsOverAtOneMegabyte) {
  fs::path dir = fs::path(testing::TempDir()) / ("native_log_roll_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  NativeLog log;
  log.SetFile(dir / "native.jsonl");
  Json f = Json::Object();
  f.Set("text").SetString(std::string(1000, 'x'));
  // The text alone comes to 1,100 * 1,000 = 1,100,000 characters, past 1,048,576 before any keys
  // are counted.
  for (int i = 0; i < 1100; ++i) log.Write("ads", "load", f);
  EXPECT_TRUE(fs::exists(dir / "native.jsonl.1"));
  EXPECT_LE(fs::file_size(dir / "native.jsonl"), NativeLog::ROLL_BYTES);
  // The rolled file must also fit, so the roll has to come before the line that would cross the
  // limit.
  EXPECT_LE(fs::file_size(dir / "native.jsonl.1"), NativeLog::ROLL_BYTES);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tessgrid::desktop
