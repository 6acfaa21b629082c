/*
 * Checks how a player's group id becomes experiment values and how those values last between
 * launches. A configuration text is bucketed into a cache file, which fills the game's parameter
 * table and switches; a local server stands in for remote answers, which are merged into the same
 * cache. Preferences, hooks and the experiment singletons are shared by the whole process, so the
 * fixtures set them up and clear them around each test, and Launch replays a start of the app in
 * between.
 */
#include <fstream>

#include "core/env/env.h"
#include "core/util/const.h"
#include "core/util/prefs_tool.h"
#include "engine/files.h"
#include "engine/http/http_client.h"
#include "engine/log.h"
#include "experiments/ab_test_define.h"
#include "experiments/ab_test_manager.h"
#include "experiments/game_ab_test.h"
#include "experiments/game_ab_test_hooks.h"
#include "support/core_fixture.h"
#include "support/local_server.h"

namespace tessgrid {
namespace {

using namespace ABTest;

// Writes the 100 bucket names of one layer as JSON array items: the first split are a, the rest b.
// A split of 71 gives buckets 0 to 70 to a and 71 to 99 to b.
std::string Buckets(const std::string& a, const std::string& b, int split = 50) {
  std::string out;
  for (int i = 0; i < 100; ++i) out += (i ? "," : "") + ("\"" + (i < split ? a : b) + "\"");
  return out;
}

// Two layers; "mode" is published, "ads" has a narrower entry for one country.
std::string TestConfig() {
  // A value applies when its name equals the name in the id's bucket for that layer. The entries
  // vary one condition each: country, lowest app version, a text where a number is expected, and
  // an experiment marked empty.
  return R"({"layers":[{"id":"L1","buckets":[)" + Buckets("a", "b", 71) + R"(],"tag":"x"},
                       {"id":"L2","buckets":[)" +
         Buckets("c", "d") + R"(],"tag":"y"}],
   "paramList":[
    {"key":"AATEST-24","layer_id":"L1","evt":"exp_published","version":"","boundary":null,"is_empty":false,
     "value":[{"value":0,"name":"a","tag":"a"},{"value":1,"name":"b","tag":"b"}]},
    {"key":"Newuser_AD_TEST","layer_id":"L2","evt":"manual","version":"","is_empty":false,
     "boundary":{"country":["US","CA"]},"value":[{"value":1,"name":"c","tag":"c"}]},
    {"key":"Newuser_AD_TEST","layer_id":"L2","evt":"manual","version":"","is_empty":false,
     "boundary":{"country":["US"]},"value":[{"value":2,"name":"c","tag":"c"}]},
    {"key":"future","layer_id":"L2","evt":"manual","version":"1.10","boundary":null,"is_empty":false,
     "value":[{"value":"new","name":"c","tag":""}]},
    {"key":"behavior_level","layer_id":"L2","evt":"manual","version":"","boundary":null,"is_empty":false,
     "value":[{"value":"value:behavior_level_b","name":"c","tag":""}]},
    {"key":"AATEST-5","layer_id":"L2","evt":"manual","version":"","boundary":null,"is_empty":false,
     "value":[{"value":"abc","name":"c","tag":""}]},
    {"key":"silent","layer_id":"L2","evt":"exp_published","version":"","boundary":null,"is_empty":true,
     "value":[{"value":null,"name":"c","tag":"c"},{"value":null,"name":"d","tag":"d"}]}
   ]})";
}

// An audience in which only the country varies, so a country boundary alone decides the match.
ParseDefaultConfig::Audience Country(const std::string& c) {
  return {c, "Unknown", "Unknown", "Unknown", "mobile"};
}

TEST(Bucketing, GroupIdInLayerL1LandsInBucket70) {
  // The bucket depends only on the layer and the group id. Pinning one result guards the hash: a
  // change to it would move players to other groups.
  EXPECT_EQ(ParseDefaultConfig::BucketOf("L1", "12345"), 70);
  // Bucket 70 is still "a" (71 buckets of "a"); the next group id's bucket decides the other way.
  ABTestCache c = ParseDefaultConfig::GetConfig(TestConfig(), "12345", "1.9.5", Country("DE"));
  EXPECT_EQ(c.data["AATEST-24"].Int(), 0);
  EXPECT_EQ(c.abTestTagConf["a"], (std::vector<std::string>{"AATEST-24"}));
}

TEST(Bucketing, AudienceVersionAndSpecificity) {
  // The country is given in lower case and still matches "US". Both entries admit it, and the one
  // listing a single country supplies the 2.
  ABTestCache us = ParseDefaultConfig::GetConfig(TestConfig(), "12345", "1.9.5", Country("us"));
  EXPECT_EQ(us.data["Newuser_AD_TEST"].Int(), 2);  // the narrower entry wins
  ABTestCache ca = ParseDefaultConfig::GetConfig(TestConfig(), "12345", "1.9.5", Country("CA"));
  // Only the wider entry lists Canada, so its value 1 applies.
  EXPECT_EQ(ca.data["Newuser_AD_TEST"].Int(), 1);
  ABTestCache de = ParseDefaultConfig::GetConfig(TestConfig(), "12345", "1.9.5", Country("DE"));
  EXPECT_FALSE(de.data.Has("Newuser_AD_TEST"));
  EXPECT_FALSE(de.data.Has("future"));  // 1.9.5 is below 1.10
  // Versions compare part by part as numbers: 10 is above 9, where a comparison as text would put
  // "1.10" below "1.9.5".
  EXPECT_TRUE(ParseDefaultConfig::GetConfig(TestConfig(), "12345", "1.10.0", Country("DE")).data.Has("future"));
  // An empty experiment yields no value; its tag is kept in a table apart.
  EXPECT_FALSE(de.data.Has("silent"));
  EXPECT_EQ(de.emptyTestTagConf.size(), 1u);
  // A missing part counts as zero.
  EXPECT_EQ(ParseDefaultConfig::CompareVersion("1.3", "1.3.0"), 0);
  EXPECT_EQ(ParseDefaultConfig::CompareVersion("1.9.5", "1.10"), -1);
}

TEST(Bucketing, AShortLayerAbandonsTheWholeConfiguration) {
  // The layer has one bucket where 100 are needed. The parser throws instead of returning part of
  // a result, and text that is not JSON raises the same exception type, so a caller needs one
  // handler for both.
  std::string cfg = R"({"layers":[{"id":"L1","buckets":["a"]}],"paramList":[{"key":"k","layer_id":"L1",
    "evt":"exp_published","value":[{"value":1,"tag":"a"}]}]})";
  EXPECT_THROW(ParseDefaultConfig::GetConfig(cfg, "12345", "1.9.5", Country("DE")), std::runtime_error);
  EXPECT_THROW(ParseDefaultConfig::GetConfig("not json", "1", "1.9.5", Country("DE")), std::runtime_error);
}

TEST(DeviceFacts, CategoryAndLanguage) {
  EXPECT_EQ(ABTestNativeUtils::GetDeviceCategory({1080, 1920, 480}), "mobile");
  EXPECT_EQ(ABTestNativeUtils::GetDeviceCategory({1600, 2560, 320}), "tablet");
  // Region and encoding are dropped for Arabic, the region is kept for Taiwan's Chinese, and an
  // unknown code falls back to English.
  EXPECT_EQ(ABTestLocalHelper::GetLanguage("ar_EG.UTF-8"), "AR");
  EXPECT_EQ(ABTestLocalHelper::GetLanguage("zh_TW"), "ZH_TW");
  EXPECT_EQ(ABTestLocalHelper::GetLanguage("xx"), "EN");
}

// Serves the configuration from memory through the textAsset hook and counts how often it is asked
// for. That count tells whether a launch bucketed the default configuration or was content with
// the cache.
class GameABTestTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    GameABTest::ResetForTests();
    GameABTestHooks::textAsset = [this](const std::string& path) -> std::optional<std::string> {
      ++loads;
      EXPECT_EQ(path, "Config/android_abtest_config_release");
      return config;
    };
    // This id falls in "a" of layer L1 and "c" of L2; the values expected below rest on that.
    ABTestGroupId::SetID(12345);
  }
  void TearDown() override {
    // The hooks capture the fixture or a test's locals, so they must not outlive the test.
    GameABTestHooks::textAsset = nullptr;
    GameABTestHooks::setEventProperty = nullptr;
    GameABTest::ResetForTests();
    CoreTest::TearDown();
  }
  // Replays an app start. The environment comes first because the version gates read the
  // first-launch version, then the experiments are reset, loaded and turned into parameters.
  // Preferences and the cache file are left alone, so a second call in one test acts as a
  // relaunch.
  void Launch(std::string_view firstVersion = "1.9.5") {
    Env::ResetForTests();
    Env::SetFirstLaunchVersion(firstVersion);
    Env::Init();
    GameABTest::ResetForTests();
    GameABTest::Init(false);
    GameABTest::InitAbTestData();
    GameABTest::InitAllAbTestParam();
  }
  // A test that wants other values changes this before Launch, as the hook returns it at load
  // time.
  std::string config = TestConfig();
  int loads = 0;
};

TEST_F(GameABTestTest, VersionGatesFollowTheFirstLaunch) {
  Launch("1.9.5");
  EXPECT_TRUE(GameABTest::IsAlgorithmTest190());
  EXPECT_TRUE(GameABTest::IsCoreAlgorithmTest());
  EXPECT_TRUE(GameABTest::SmallGroupAlgorithmTest());
  EXPECT_TRUE(GameABTest::IsAndroidNewUserForDownAlgorithm());
  EXPECT_TRUE(GameABTest::IsNewJigsawThresholdTest());
  EXPECT_FALSE(GameABTest::IsDownAlgorithmOldUser());
  // The configuration offers this id "value:behavior_level_b", but the gate for newer players goes
  // first. The older first version below passes the gate by and gets the experiment's value.
  EXPECT_EQ(GameABTest::GetBehaviorLevel(), "value:behavior_level_190");

  Launch("1.2.9");
  EXPECT_FALSE(GameABTest::IsAlgorithmTest190());
  EXPECT_EQ(GameABTest::GetBehaviorLevel(), "value:behavior_level_b");
  EXPECT_FALSE(GameABTest::IsDownAlgorithmOldUser());  // the experiment is absent here
}

TEST_F(GameABTestTest, ExperimentsParseStainAndFillTheParameterTable) {
  // The error count belongs to the whole process, so only the difference is checked.
  int errorsBefore = tessgrid::log::ErrorCount();
  std::vector<std::string> tags;
  GameABTestHooks::setEventProperty = [&](const std::string& key, const std::string& value) {
    if (key == "abTestTag") tags.push_back(value);
  };
  Launch();
  EXPECT_EQ(tessgrid::log::ErrorCount(), errorsBefore + 1);  // "abc" for an integer experiment
  EXPECT_FALSE(GameABTest::IsAdSpecialCountriesTest());
  // The value is compared as text: the number 0 matches "0" but not "0.0".
  EXPECT_TRUE(GameABTest::HasPreferenceWithValue("AATEST-24", "0"));
  EXPECT_FALSE(GameABTest::HasPreferenceWithValue("AATEST-24", "0.0"));
  EXPECT_FALSE(GameABTest::HasPreferenceWithValue("missing", "1"));
  // Reading AATEST-24 stained its tag "a"; the empty experiment's tag is part of the stained tag.
  ASSERT_FALSE(tags.empty());
  EXPECT_NE(tags.back().find('a'), std::string::npos);
  EXPECT_EQ(loads, 1);

  Json cache;
  ASSERT_EQ(files::LoadJson(ABTestConfigHelper::CacheFile(), cache), files::LoadResult::Loaded);
  // Version 0 marks a cache filled from the default configuration, with no server answer merged
  // in.
  EXPECT_EQ(cache["versionCode"].Int(), 0);
  EXPECT_EQ(cache["stainTags"].At(0).String(), "a");

  // The same version again uses the cache without bucketing.
  Launch();
  EXPECT_EQ(loads, 1);
}

TEST_F(GameABTestTest, ModePushNeedsTheExperimentAndAWeekOfPlay) {
  config = std::string(TestConfig());
  std::string::size_type at = config.find(R"("value":0,"name":"a")");
  // Replaces the nine characters of "value":0 so that group "a" of AATEST-24, this player's group,
  // gets 1.
  config.replace(at, 9, R"("value":1)");
  SetLocal(2024, 1, 1, 10);
  Launch();
  EXPECT_EQ(GameABTest::Data()->mode_push_test.Value(), 1);
  // Six days after the first launch on 1 January is too early; the seventh day, 8 January, opens
  // the switch.
  SetLocal(2024, 1, 7, 10);
  EXPECT_FALSE(GameABTest::IsModePushTest());
  SetLocal(2024, 1, 8, 10);
  EXPECT_TRUE(GameABTest::IsModePushTest());
}

TEST_F(GameABTestTest, OverridesAreByNameAndOnlyForKnownSwitches) {
  Launch();
  EXPECT_FALSE(GameABTest::IsFriendTest());
  EXPECT_TRUE(GameABTest::Override("IsFriendTest", true));
  EXPECT_TRUE(GameABTest::IsFriendTest());
  // An unknown name is refused, so a misspelt override shows up in the result.
  EXPECT_FALSE(GameABTest::Override("IsNoSuchSwitch", true));
  // Each listed name must also evaluate, which keeps the list and the lookup in step when a switch
  // is added.
  for (std::string_view name : GameABTest::SwitchNames()) EXPECT_TRUE(GameABTest::Evaluate(name).has_value()) << name;
  EXPECT_EQ(Const::PROGRESS_STAR_COUNT_TEST(), 10);
}

TEST_F(GameABTestTest, AnUpdateRebucketsOverTheCacheAndDropsLostStains) {
  Launch();
  ABTestConfigHelper* helper = ABTestManager::Instance().Helper();
  ASSERT_NE(helper, nullptr);
  // Makes the next launch look like an update: the stored app version no longer equals the running
  // one, so the cache alone does not suffice.
  PrefsTool::SetKey(ABTestDefine::LastAppVersionKey, "1.9.4");
  // A remote value merged earlier survives; the default configuration's values win.
  Json cache;
  files::LoadJson(ABTestConfigHelper::CacheFile(), cache);
  // Edits the file on disk, which the next Launch reads. The 9 must give way to the bucketed 0,
  // the unknown key must stay, and the stain "gone" must go because no experiment carries that
  // tag.
  cache["data"].Set("remote_only").SetInt(5);
  cache["data"].Set("AATEST-24").SetInt(9);
  cache["stainTags"].Append().SetString("gone");
  files::WriteAtomic(ABTestConfigHelper::CacheFile(), cache.Dump());
  Launch();
  EXPECT_EQ(loads, 2);
  JsonView all = ABTestManager::Instance().GetAllExperiments();
  EXPECT_EQ(all["remote_only"].Int(), 5);
  EXPECT_EQ(all["AATEST-24"].Int(), 0);
  // The helper is fetched anew, since Launch reset the experiments after the earlier pointer was
  // taken.
  const auto& stains = ABTestManager::Instance().Helper()->Info().Cache().stainTags;
  EXPECT_EQ(std::count(stains.begin(), stains.end(), "gone"), 0);
}

TEST_F(GameABTestTest, AnUnreadableCacheIsReplacedByTheDefaultConfiguration) {
  Launch();
  files::WriteAtomic(ABTestConfigHelper::CacheFile(), "{ not json");
  // A damaged file counts as no cache at all, which is what sends the next launch back to the
  // default configuration.
  EXPECT_FALSE(ABTestConfigHelper::LoadLocalConfig());
  Launch();
  EXPECT_EQ(loads, 2);  // the same app version, yet bucketed again
  EXPECT_TRUE(ABTestConfigHelper::LoadLocalConfig());
  EXPECT_EQ(ABTestManager::Instance().GetAllExperiments()["AATEST-24"].Int(), 0);
}

}  // namespace
}  // namespace tessgrid

namespace tessgrid {
namespace {

// Adds a local HTTP server that returns whatever answer holds and records the query and user agent
// of the last request.
class RemoteConfigTest : public GameABTestTest {
 protected:
  void SetUp() override {
    GameABTestTest::SetUp();
    server.server().Get("/orvane/v4.9/abtest/getConfig", [this](const httplib::Request& req, httplib::Response& res) {
      lastQuery = req.params;
      lastAgent = req.get_header_value("user-agent");
      res.set_content(answer, "application/json");
    });
    server.Start();
    // The address is taken only after Start, and TearDown clears it before stopping the server.
    Context::Get().serverUrl = server.Url();
  }
  void TearDown() override {
    Context::Get().serverUrl.clear();
    server.Stop();
    GameABTestTest::TearDown();
  }
  // Requests finish asynchronously, so this pumps the client until the callback runs, at most 500
  // times. The callback also comes for a refused or unreadable answer; the failure test depends on
  // that.
  void Fetch() {
    bool done = false;
    ABTest::ABTestManager::Instance().Request([&] { done = true; });
    for (int i = 0; i < 500 && !done; ++i) http::Client::Get().Wait(10);
    ASSERT_TRUE(done);
  }
  testing::LocalServer server;
  std::string answer;
  std::multimap<std::string, std::string> lastQuery;
  std::string lastAgent;
};

TEST_F(RemoteConfigTest, AServerValueActsOnlyAfterARelaunch) {
  Launch();
  EXPECT_EQ(GameABTest::Data()->mode_push_test.Value(), 0);
  // One hundred characters exceed the 90 an event parameter takes, so the layer must arrive as
  // tags_1 with 90 and tags_2 with the last 10.
  std::string layer(100, 'u');
  answer = R"({"status":{"code":0,"message":"ok"},"data":{"data":{"AATEST-24":1},"abTestTagConf":{"b":["AATEST-24"]},
              "versionCode":7,"userLayer":")" +
           layer + R"("}})";
  std::vector<std::map<std::string, std::string>> events;
  GameABTestHooks::sendEvent = [&](const std::string& name, const std::map<std::string, std::string>& p) {
    EXPECT_EQ(name, "user_layer");
    events.push_back(p);
  };
  Fetch();
  GameABTestHooks::sendEvent = nullptr;
  // The request names the group id and the configuration version held so far, 0 before any answer
  // was accepted.
  EXPECT_EQ(lastQuery.find("abTestGroupId")->second, "12345");
  EXPECT_EQ(lastQuery.find("versionCode")->second, "0");
  EXPECT_EQ(lastAgent, "other/" + SystemVersionUtil::GetSystemVersion() + " com.tessgrid.game/1.9.5");
  EXPECT_EQ(GameABTest::Data()->mode_push_test.Value(), 0);  // this run keeps its values
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["tags_1"], layer.substr(0, 90));
  EXPECT_EQ(events[0]["tags_2"], layer.substr(90));
  // The answer's version is stored at once, although its values wait for the next launch.
  EXPECT_EQ(PrefsTool::GetKey("abtest-config-version-v4", 0), 7);

  Launch();
  EXPECT_EQ(GameABTest::Data()->mode_push_test.Value(), 1);
  // Experiments the answer lacked keep their earlier values.
  EXPECT_TRUE(ABTest::ABTestManager::Instance().GetAllExperiments().Has("Newuser_AD_TEST") ||
              ABTest::ABTestManager::Instance().GetAllExperiments().Has("behavior_level"));
}

TEST_F(RemoteConfigTest, AFailedAnswerChangesNothing) {
  Launch();
  std::string before = files::Read(ABTest::ABTestConfigHelper::CacheFile()).value_or("");
  // Well formed and full of values, yet the status code alone must stop it from being merged. The
  // second answer fails earlier, in parsing.
  answer = R"({"status":{"code":1,"message":"no"},"data":{"data":{"AATEST-24":1},"versionCode":9}})";
  Fetch();
  answer = "not json";
  Fetch();
  // The cache is compared as raw text, so even a rewrite with other contents in unrelated fields
  // would show.
  EXPECT_EQ(files::Read(ABTest::ABTestConfigHelper::CacheFile()).value_or(""), before);
  EXPECT_EQ(PrefsTool::GetKey("abtest-config-version-v4", 0), 0);
}

}  // namespace
}  // namespace tessgrid

#include "experiments/ab_test_debug_tool.h"

namespace tessgrid {
namespace {

TEST_F(GameABTestTest, TheDebugToolTabulatesTheFirstHundredIds) {
  // Buckets the ids 0 to 99 for a player in Germany and groups them by experiment and then by
  // value, with the value as text.
  ABTest::CalculatedIds table = ABTest::ABTestDebugTool::Calculate("Config/android_abtest_config_release", "DE");
  ASSERT_TRUE(table.count("AATEST-24"));
  std::size_t total = 0;
  for (const auto& [value, ids] : table["AATEST-24"]) total += ids.size();
  // Groups "a" and "b" share out all of L1's buckets, so no id may be missing or counted twice.
  EXPECT_EQ(total, 100u);
  // An id whose bucket in L1 is below 71 gets the first group.
  for (int id : table["AATEST-24"]["0"]) EXPECT_LT(ABTest::ParseDefaultConfig::BucketOf("L1", std::to_string(id)), 71);
  // The tool works through the real group id preference and leaves its last id there, replacing
  // the one from SetUp. It writes no cache file.
  EXPECT_EQ(PrefsTool::GetKey("abtest-v4-groupId", -1), 99);
  EXPECT_FALSE(std::filesystem::exists(ABTest::ABTestConfigHelper::CacheFile()));
}

}  // namespace
}  // namespace tessgrid
