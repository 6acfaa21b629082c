/*
 * Runs the activity manager from schedule request to player against a local HTTP server. SetUp
 * builds a pack zip, registers a counting player type and serves both the schedule text in answer_
 * and the zip. A fixture test fills answer_, calls Launch to create the manager and pump its
 * frames, then compares hit counters, files on disk and the resulting player. The counters and the
 * player type registry outlive a single test, so SetUp and TearDown must reset them. The last test
 * needs no server and asks the switch filter directly.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "activity_pack.h"
#include "engine/files.h"
#include "engine/http/http_client.h"
#include "engine/i18n/localization.h"
#include "modes/activity/activity_manager.h"
#include "support/core_fixture.h"
#include "support/local_server.h"

namespace tessgrid {
namespace {

namespace fs = std::filesystem;

// The counters are static because the manager makes its players through a factory, so a test has
// no instance of its own to ask.
struct CountingPlayer : ActivityPlayer {
  static inline int inits = 0, saves = 0;
  void OnInit() override { ++inits; }
  void SaveStorage() override { ++saves; }
};

class ActivityManagerTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Static counts carry over from the test before; without this reset the checks for exactly one
    // init or save would depend on test order.
    CountingPlayer::inits = CountingPlayer::saves = 0;
    ActivityManager::RegisterPlayerType(EActivityType::Collection, [] { return std::make_unique<CountingPlayer>(); });
    fs::path src = Context::Get().dataDir / "pack-src";
    files::WriteAtomic(src / "texture/ui.ab", "art");
    activitypack::PackContents contents;
    // This term exists only in the pack, so finding its translation later proves that the pack's
    // texts were loaded.
    contents.terms.push_back({{"key", "activity_test_term"}, {"en", "Scissors"}});
    ASSERT_TRUE(activitypack::ZipFileToPath(src, Context::Get().dataDir / "pack.zip", contents));
    pack_ = *files::Read(Context::Get().dataDir / "pack.zip");
    // The handler reads answer_ when a request comes in, not when it is registered, so a test can
    // change the schedule between launches. The hit counters are atomic because httplib answers on
    // threads of its own.
    server_.server().Get("/tessgrid/v1/activity", [this](const httplib::Request&, httplib::Response& res) {
      ++scheduleHits_;
      res.set_content(answer_, "application/json");
    });
    server_.server().Get("/pack.zip", [this](const httplib::Request&, httplib::Response& res) {
      ++packHits_;
      res.set_content(pack_, "application/zip");
    });
    server_.Start();
    Context::Get().serverUrl = server_.Url();
  }
  void TearDown() override {
    // The manager goes first, while the player type is still registered and the server still runs;
    // the base fixture is taken down last.
    ActivityManager::Destroy();
    ActivityManager::RegisterPlayerType(EActivityType::Collection, nullptr);
    Context::Get().serverUrl.clear();
    server_.Stop();
    CoreTest::TearDown();
  }
  // Builds one schedule entry. The extra text lands just before the closing brace, so it must
  // begin with a comma. It may repeat a key that is already there, such as type or resource_zip,
  // and the filter test relies on the later value being used.
  std::string Entry(int id, const std::string& start, const std::string& end, const std::string& extra = "") {
    return R"({"id":)" + std::to_string(id) + R"(,"name":"n","type":"Collection","start_time":")" + start +
           R"(","end_time":")" + end + R"(","resource_zip":")" + server_.Url() + R"(/pack.zip")" + extra + "}";
  }
  std::string Schedule(const std::string& entries) { return R"({"code":0,"data":{"list":[)" + entries + "]}}"; }
  // Runs the manager's frames until the network has answered.
  void Pump(int frames = 200) {
    // Runs the full number of frames even if the answer arrives early. The instance is looked up
    // in each frame, since there may be no manager at all.
    for (int i = 0; i < frames; ++i) {
      http::Client::Get().Wait(5);
      if (ActivityManager* m = ActivityManager::Instance()) m->Update();
    }
  }
  // Plays one start of the game, so a second call in the same test is the next launch. Set answer_
  // before calling, because the schedule is asked for while Launch pumps.
  ActivityManager& Launch() {
    ActivityManager& m = ActivityManager::Create();
    m.InitAfterAbTest();
    Pump();
    return m;
  }

  testing::LocalServer server_;
  std::string answer_, pack_;
  std::atomic<int> scheduleHits_{0}, packHits_{0};
};

TEST_F(ActivityManagerTest, AServedPackIsFetchedOnceAndItsPlayerMadeAgainNextLaunch) {
  answer_ = Schedule(Entry(12, "2023-12-25 00:00:00", "2024-01-08 00:00:00"));
  ActivityManager& m = Launch();
  EXPECT_EQ(scheduleHits_, 1);
  EXPECT_EQ(packHits_, 1);
  ASSERT_NE(m.GetPlayer(EActivityType::Collection), nullptr);
  EXPECT_EQ(m.GetPlayer(EActivityType::Collection)->ActivityId, 12);
  EXPECT_FALSE(m.GetPlayer(EActivityType::Collection)->Switch.LocalRes);
  EXPECT_EQ(i18n::Localization::Get().Translate("activity_test_term"), "Scissors");
  EXPECT_EQ(m.Storage().LastRunningCollectionActivityId, 12);
  m.SaveStorage();
  EXPECT_EQ(CountingPlayer::saves, 1);
  EXPECT_TRUE(fs::exists(ActivityManager::RemoteCachePath()));

  // The next launch finds the pack complete at start-up: no download, no second match.
  ActivityManager& again = Launch();
  // The counter spans both launches, so a total of 1 means the second one downloaded nothing.
  EXPECT_EQ(packHits_, 1);
  ASSERT_NE(again.GetPlayer(EActivityType::Collection), nullptr);
  EXPECT_EQ(again.Storage().LastRunningCollectionActivityId, 12);
}

TEST_F(ActivityManagerTest, AnAnswerThatDoesNotReadIsNotKeptAndIsAskedForAgain) {
  // A good schedule from an earlier launch.
  files::WriteAtomic(ActivityManager::RemoteCachePath(), Schedule(Entry(12, "2023-12-25 00:00", "2024-01-08 00:00")));
  // Three ways to fail: not JSON, JSON without a list, and an empty body. Each time the player
  // must still come from the cached schedule, and the cache must still hold id 12.
  for (const char* bad : {"<html>busy</html>", R"({"data":{}})", ""}) {
    answer_ = bad;
    ActivityManager& m = Launch();
    EXPECT_NE(m.GetPlayer(EActivityType::Collection), nullptr) << bad;
    EXPECT_NE(files::Read(ActivityManager::RemoteCachePath())->find("\"id\":12"), std::string::npos) << bad;
    // A retry time below NoRequest means that another request is planned.
    EXPECT_LT(m.ManifestRetryTime(), ActivityManager::NoRequest) << bad;
    int hits = scheduleHits_;
    // One second past the retry delay, so the planned request falls due; exactly one more hit may
    // follow.
    Context::Get().clock.realTime += ActivityManager::RetrySeconds + 1;
    Pump(50);
    EXPECT_EQ(scheduleHits_, hits + 1) << bad;
    Context::Get().clock.realTime = 0;
  }
  // A request that cannot even start is a failed answer too.
  Context::Get().serverUrl = "ftp://127.0.0.1";
  ActivityManager& m = Launch();
  EXPECT_LT(m.ManifestRetryTime(), ActivityManager::NoRequest);
}

TEST_F(ActivityManagerTest, EntriesAreFilteredByTimeVersionAndExperiment) {
  // The launch clock is 2024-01-01 10:00 local.
  std::string entries = Entry(1, "2024-01-08 10:00:00", "2024-02-01 00:00") + "," +  // a week ahead: fetched
                        Entry(2, "2024-01-08 10:00:01", "2024-02-01 00:00") + "," +  // further: nothing
                        Entry(3, "2023-12-01 00:00", "2024-01-01 10:00:00") + "," +  // ended: folder removed
                        Entry(4, "2023-12-01", "2024-02-01", R"(,"max_version":"1.6.9")") + "," +
                        Entry(5, "2023-12-01", "2024-02-01", R"(,"abtest":"no bar")") + "," +
                        Entry(6, "2023-12-01", "2024-02-01", R"(,"type":"2")") + "," +
                        Entry(7, "bad date", "2024-02-01") + "," +
                        Entry(8, "2023-12-01", "2024-02-01", R"(,"resource_zip":"file:///etc/passwd")") + "," +
                        Entry(9, "2023-12-01T00:00:00Z", "2024-02-01T00:00:00+01:00");
  // Only 1, 6 and 9 reach the pack address. Entry 4 ends at version 1.6.9, below the running
  // 1.9.5, entry 5 fails its experiment, 7 has no readable start, and 8 names an address that is
  // not fetched from the server.
  answer_ = Schedule(entries);
  files::WriteAtomic(ActivityResPath::GetPersistentStorageRoot(3) + "x", "old");
  ActivityManager& m = Launch();
  // 1 and 6 were fetched and kept no player; 9 ran and became the player.
  EXPECT_EQ(packHits_, 3);
  EXPECT_FALSE(fs::exists(ActivityResPath::GetPersistentStorageRoot(3)));
  ASSERT_NE(m.GetPlayer(EActivityType::Collection), nullptr);
  EXPECT_EQ(m.GetPlayer(EActivityType::Collection)->ActivityId, 9);
  // Three packs were fetched but just one player was initialised, so fetching alone must not make
  // a player.
  EXPECT_EQ(CountingPlayer::inits, 1);
}

TEST(ActivitySwitchFilterRules, VersionsAndTimeTags) {
  struct VersionCase {
    const char *min, *max;
    bool ok;
  };
  ActivitySwitchFilter f;
  // The cases place the running version at 1.9.5: both limits are inclusive and an empty one is
  // open. A limit that is not a plain version does not shut the game out. Parts compare as
  // numbers, so 1.10 lies above 1.9.5 although it sorts lower as text.
  for (const VersionCase& c : std::initializer_list<VersionCase>{{"", "", true},
                                                                 {"1.9", "", true},
                                                                 {"1.9.5", "1.9.5", true},
                                                                 {"1.9.6", "", false},
                                                                 {"", "1.9.4", false},
                                                                 {"[not-set]", "2", true},
                                                                 {"1.x.0", "1.10", true}})
    EXPECT_EQ(f.IsVersionValid(c.min, c.max), c.ok) << c.min << " " << c.max;
  EXPECT_EQ(ActivitySwitchFilter::ParseVersion("1.7"), (ActivitySwitchFilter::Version{1, 7, 0}));
  f.SetNowForTest(1000000000000);
  std::int64_t now = f.Now(), week = ActivitySwitchFilter::SevenDay;
  // The edges are exact: a start precisely seven days ahead still counts as near, one step more
  // does not. A start equal to now is running, while an end equal to now has expired.
  EXPECT_EQ(f.GetTimeTag(now + week, now + 2 * week), ETimeTag::LaunchIn7Day);
  EXPECT_EQ(f.GetTimeTag(now + week + 1, now + 2 * week), ETimeTag::StandBy);
  EXPECT_EQ(f.GetTimeTag(now, now + 1), ETimeTag::Running);
  EXPECT_EQ(f.GetTimeTag(now - 1, now), ETimeTag::Expired);
  // A single word is malformed and throws instead of counting as false; blanks alone mean no
  // condition.
  EXPECT_THROW(f.IsABTestParamValid("nobar"), std::invalid_argument);
  EXPECT_TRUE(f.IsABTestParamValid("  "));
}

}  // namespace
}  // namespace tessgrid
