// What services answer, and whether the game asks at all, played through real launches: a
// hostile experiment answer changes nothing that is kept, and a launch with no server set
// sends nothing, even to the addresses a stored schedule names.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"
#include "support/local_server.h"

namespace tessgrid::testing {
namespace {

namespace fs = std::filesystem;

const std::string CLOCK = "--clock 2027-03-10T12:00:00";
const std::string CACHE = "abtest_cache_config_v4";
const std::string CONFIG_PATH = "/orvane/v4.9/abtest/getConfig";
// The experiment request goes out ten seconds after start-up.
const std::vector<std::string> PAST_THE_REQUEST = {"wait 14", "state", "quit"};

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A served configuration: the cached record as the service would send it back (its stained
// tags are the player's own, so they are left out), with one member made hostile.
struct HostileAnswer {
  const char* what;
  void (*spoil)(JsonView data);
};

const HostileAnswer HOSTILE[] = {
    {"a user layer of 5 MB", [](JsonView d) { d.Set("userLayer").SetString(std::string(5u << 20, 'u')); }},
    {"a user layer of 600 KB", [](JsonView d) { d.Set("userLayer").SetString(std::string(600u << 10, 'u')); }},
    {"an experiment value of 100 KB",
     [](JsonView d) { d["data"].Set("behavior_level").SetString(std::string(100u << 10, 'b')); }},
    {"a text for an integer experiment", [](JsonView d) { d["data"].Set("AATEST-24").SetString("abc"); }},
    {"a list for an integer experiment",
     [](JsonView d) {
       JsonView v = d["data"].Set("AATEST-24");
       v.MakeArray();
       v.Append().SetInt(1);
     }},
    {"a record for an integer experiment",
     [](JsonView d) {
       JsonView v = d["data"].Set("AATEST-24");
       v.MakeObject();
       v.Set("x").SetInt(1);
     }},
    {"a number past any integer", [](JsonView d) { d["data"].Set("AATEST-24").SetNumber(1e308); }},
    {"a text for the tag table", [](JsonView d) { d.Set("abTestTagConf").SetString("x"); }},
    {"a negative version code", [](JsonView d) { d.Set("versionCode").SetInt(-5); }},
};

// After each hostile answer, the cached configuration and its version are the ones before,
// preferences.json stays small, the refusal is logged in that launch, and the next launch
// finds nothing to complain about.
TEST(ServedAnswers, AHostileExperimentAnswerLeavesTheCachedConfigurationAsItWas) {
  DriveFixture prepared;
  auto first = prepared.Launch(Then(PAST_THE_LESSONS, {"wait 2", "quit"}), CLOCK);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  std::optional<Json> before = ReadJson(prepared.DataDir() / CACHE);
  ASSERT_TRUE(before && before->View()["data"].Has("AATEST-24")) << "the bucketed configuration";
  const std::int64_t versionBefore =
      (*ReadJson(prepared.DataDir() / "preferences.json"))["abtest-config-version-v4"].Int(-1);

  for (const HostileAnswer& c : HOSTILE) {
    SCOPED_TRACE(c.what);
    Json data = Json::Copy(before->View());
    data.View().Erase("stainTags");
    c.spoil(data.View());
    Json answer = Json::Object();
    answer.View().Set("status").Set("code").SetInt(0);
    answer.View().Set("data").Assign(data.View());
    const std::string body = answer.Dump();

    std::atomic<int> asked{0};
    LocalServer server;
    server.server().Get(CONFIG_PATH, [&](const httplib::Request&, httplib::Response& res) {
      ++asked;
      res.set_content(body, "application/json");
    });
    server.Start();

    DriveFixture f;
    fs::copy(prepared.DataDir(), f.DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto run = f.Launch(PAST_THE_REQUEST, CLOCK + " --server " + server.Url(), 120);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(asked.load(), 1) << "the answer was asked for";

    std::optional<Json> after = ReadJson(f.DataDir() / CACHE);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Dump(), before->Dump());
    const std::uintmax_t prefsBytes = fs::file_size(f.DataDir() / "preferences.json");
    EXPECT_LT(prefsBytes, 64u << 10);
    std::printf("after %s: preferences.json %ju bytes, cache %ju bytes\n", c.what, prefsBytes,
                fs::file_size(f.DataDir() / CACHE));
    std::optional<Json> prefs = ReadJson(f.DataDir() / "preferences.json");
    ASSERT_TRUE(prefs);
    EXPECT_EQ((*prefs)["abtest-config-version-v4"].Int(-1), versionBefore);
    EXPECT_FALSE((*prefs).View().Has("abtest-userlayer")) << "no user layer was taken";
    EXPECT_EQ(Count(run.stderrText, "configHelper refused"), 1u) << run.stderrText;

    server.Stop();
    auto again = f.Launch({"wait 3", "state", "quit"}, CLOCK);
    ASSERT_EQ(again.exitCode, 0) << again.stderrText;
    EXPECT_EQ(again.stderrText.find("experiment value parse error"), std::string::npos) << again.stderrText;
  }
}

// A player once online, whose stored schedule names packs on a live server, relaunches with
// no server set: that server hears nothing, through the whole launch.
TEST(ServedAnswers, ALaunchWithNoServerSendsNothingToTheAddressesOfAStoredSchedule) {
  std::atomic<int> requests{0};
  LocalServer server;
  std::string url;
  server.server().set_pre_routing_handler([&](const httplib::Request&, httplib::Response&) {
    ++requests;
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.server().Get("/tessgrid/v1/activity", [&](const httplib::Request&, httplib::Response& res) {
    std::string list;
    for (auto [id, type] : {std::pair{3400, "JigsawChallenge"}, std::pair{3401, "Collection"}})
      list += std::string(list.empty() ? "" : ",") + R"({"id":)" + std::to_string(id) + R"(,"name":"stored","type":")" +
              type + R"(","start_time":"2020-01-01T00:00:00Z","end_time":"2040-01-01T00:00:00Z",)" +
              R"("min_version":"1.9.0","resource_zip":")" + url + "/packs/" + std::to_string(id) + R"(.zip"})";
    res.set_content(R"({"code":0,"data":{"list":[)" + list + "]}}", "application/json");
  });
  server.Start();
  url = server.Url();

  DriveFixture f;
  auto online = f.Launch(Then(PAST_THE_LESSONS, {"wait 14", "quit"}), CLOCK + " --server " + url, 120);
  ASSERT_EQ(online.exitCode, 0) << online.stderrText;
  const std::string stored = files::Read(f.DataDir() / "Activity" / "ActivityManifest.json").value_or("");
  ASSERT_NE(stored.find(url + "/packs/3400.zip"), std::string::npos) << "the schedule was stored";
  EXPECT_GT(requests.load(), 0) << "the server answers";

  requests = 0;
  auto offline =
      f.Launch({"wait 14", "start Tradition", "wait 5", "show HomePage", "wait 20", "state", "quit"}, CLOCK, 120);
  ASSERT_EQ(offline.exitCode, 0) << offline.stderrText;
  EXPECT_TRUE(offline.answers[5]["ready"].Bool()) << offline.answers[5].Dump();
  EXPECT_EQ(requests.load(), 0) << offline.stderrText;
}

}  // namespace
}  // namespace tessgrid::testing
