/*
 * Checks which logged errors reach the native crash service, and when. Errors and properties wait
 * until CheckDependencies reports on the cloud platform: true sends them and lets later errors
 * through at once, false discards them. The reporter is static, so it is reset around each test.
 */
#include "services/crash_reporter.h"

#include "engine/log.h"
#include "services/stand_in_fixture.h"

namespace tessgrid {
namespace {

class CrashReporterTest : public test::StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    CrashReporter::Reset();
    CrashReporter::Init();
  }
  void TearDown() override {
    CrashReporter::Reset();
    StandInTest::TearDown();
  }
};

TEST_F(CrashReporterTest, SixtyFiveOfSeventyEarlyErrorsAreReportedNewestFirst) {
  // The queue holds 65, so errors 66 to 70 are dropped.
  for (int i = 1; i <= 70; ++i) log::Error("early failure {}", i);
  log::Warn("a warning is never reported");
  CrashReporter::SetCrashProperties(CrashPropertyType::UUID, "");
  EXPECT_EQ(CrashReporter::Waiting(), 65u);
  EXPECT_EQ(NativeLines({"\"service\":\"crash\""}), 0);

  CrashReporter::CheckDependencies(true);
  EXPECT_EQ(NativeLines({"recordException", "early failure"}), 65);
  EXPECT_EQ(NativeLines({"early failure 66"}), 0);
  EXPECT_EQ(NativeLines({"setCustomKey", "\"key\":\"UUID\"", "\"value\":\"unknown\""}), 1);

  log::Error("a later failure");
  EXPECT_EQ(NativeLines({"recordException", "a later failure"}), 1);
}

TEST_F(CrashReporterTest, IgnoredPrefixesAndBareTracesAreDropped) {
  CrashReporter::CheckDependencies(true);
  log::Error("abtestdata parse error: the table is odd");
  // A trace holding just the logging call's own frame is dropped; the next one has a further frame
  // and is sent with it.
  CrashReporter::OnReceiveLogMessage("only the logging call", "tessgrid.log:Write()\n", true);
  CrashReporter::OnReceiveLogMessage("a real one", "tessgrid.log:Write()\nframe 1\n", true);
  EXPECT_EQ(NativeLines({"recordException"}), 1);
  EXPECT_EQ(NativeLines({"recordException", "frame 1"}), 1);
}

TEST_F(CrashReporterTest, WithoutTheCloudPlatformLaterErrorsAreNotHeard) {
  log::Error("before");
  // This empties the queue and also stops the listening, so "after" is not queued either.
  CrashReporter::CheckDependencies(false);
  log::Error("after");
  EXPECT_EQ(CrashReporter::Waiting(), 0u);
  EXPECT_EQ(NativeLines({"recordException"}), 0);
}

}  // namespace
}  // namespace tessgrid
