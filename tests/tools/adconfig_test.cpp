/*
 * Runs the tessgrid-adconfig program as a user would and checks its exit code, its output and the
 * files it writes. For each test the fixture starts a tessgrid-server on a free port and writes a
 * settings file that points the configuration hosts at it. The fetching tests go through that
 * server and read the results back from the output folder. The address tests use --dry-run and
 * compare the printed address, so their hosts need not exist.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files.h"
#include "engine/json.h"

namespace tessgrid {
namespace {

namespace fs = std::filesystem;

// Runs a command and returns its standard output and standard error as one string, so a test that
// compares the whole string also notices stray messages. If the pipe cannot be opened the output
// is empty and the status is -1, which gives the nonzero exit code 255.
std::string Shell(const std::string& cmd, int* rc = nullptr) {
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  std::string out;
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  int status = p ? pclose(p) : -1;
  if (rc) *rc = WEXITSTATUS(status);
  return out;
}

// The configuration fetchers against the local server.
class AdConfigTool : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("tessgrid-adconfig-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "server/config");
    // The number 7 is what the fetched uac file must show later on.
    std::ofstream(root / "server/config/uac.json") << R"({"uacVersionId": 7})";
    // Port 0 lets the system choose a free port, so the address is known only from the server's
    // output. `echo $!` adds the process id, which TearDown() needs to stop the server.
    std::string cmd = fmt::format("{}/tessgrid-server --port 0 --data-dir {} & echo $!", TESSGRID_BUILD_DIR,
                                  (root / "server").string());
    proc = popen(cmd.c_str(), "r");
    ASSERT_NE(proc, nullptr);
    char line[128] = {};
    ASSERT_NE(fgets(line, sizeof line, proc), nullptr);
    std::string first = line;
    ASSERT_NE(fgets(line, sizeof line, proc), nullptr);
    std::string second = line;
    // The shell and the server write to the same pipe at the same time, so either line can come
    // first. The one that starts with "http" is the address.
    pid = first.rfind("http", 0) == 0 ? second : first;
    address = first.rfind("http", 0) == 0 ? first : second;
    // fgets keeps the line end, which would otherwise break the settings file and the kill
    // command.
    address.erase(address.find_last_not_of("\r\n") + 1);
    pid.erase(pid.find_last_not_of("\r\n") + 1);
    // {0} puts the one address into all four hosts, and doubled braces come out as single ones.
    // The test host gets the extra path /test, where the server has nothing to give, so a --debug
    // run ends in a 404.
    std::ofstream(root / "settings.json") << fmt::format(
        R"({{"services": {{"adConfigHost": "{0}", "adConfigTestHost": "{0}/test", "analyticsConfigHost": "{0}",
             "abTestConfigHost": "{0}"}}}})",
        address);
  }
  void TearDown() override {
    // The shell that started the server has long ended, and pclose waits for that shell alone, so
    // the server has to be stopped by its process id.
    std::system(fmt::format("kill {}", pid).c_str());
    if (proc) pclose(proc);
    fs::remove_all(root);
  }
  // Runs the tool with one of the project's own assets and the fixture's settings. Files go below
  // root/native, `extra` takes further options such as --debug, and the exit code comes back
  // through `rc`.
  std::string Tool(const std::string& asset, const std::string& extra, int* rc) {
    return Shell(fmt::format("{}/tessgrid-adconfig --settings {} --asset {}/tools/adconfig/assets/{} --out {} {}",
                             TESSGRID_BUILD_DIR, (root / "settings.json").string(), TESSGRID_SOURCE_DIR, asset,
                             (root / "native").string(), extra),
                 rc);
  }

  fs::path root;
  FILE* proc = nullptr;
  std::string pid, address;
};

TEST_F(AdConfigTool, FetchesEveryFileOfTheNativeHalves) {
  int rc = -1;
  Tool("ad_config_v5.json", "", &rc);
  EXPECT_EQ(rc, 0);
  auto v5 = files::Read(root / "native/android/assets/adDefaultConfig_v5.json");
  ASSERT_TRUE(v5);
  EXPECT_NE(v5->find("freeRotateVideo_new"), std::string::npos);

  Tool("uac.json", "", &rc);
  EXPECT_EQ(rc, 0);
  auto uac = files::Read(root / "native/android/assets/adDefaultUac_v5.json");
  ASSERT_TRUE(uac);
  EXPECT_EQ(Json::Parse(*uac)->Get("uacVersionId").Int(), 7);

  Tool("analytics_whitelist.json", "", &rc);
  EXPECT_EQ(rc, 0);
  auto whitelist = files::Read(root / "native/android/assets/analyticsWhitelist.json");
  ASSERT_TRUE(whitelist);
  EXPECT_NE(whitelist->find("\"code\""), std::string::npos) << "the whole answer is kept";

  Tool("ad_configs.json", "", &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(fs::exists(root / "native/android/assets/adConfig/mainPage.json"));

  Tool("ad_config.json", "", &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(fs::exists(root / "native/android/assets/adDefaultConfig.json"));

  // The test host answers nothing here: the tool says so and fails.
  std::string out = Tool("uac.json", "--debug", &rc);
  EXPECT_NE(rc, 0);
  EXPECT_NE(out.find("status 404"), std::string::npos) << out;
}

TEST_F(AdConfigTool, TheDefaultExperimentConfigurationComesFromTheExport) {
  // The server has been running since SetUp(), so this file is served only because it is read
  // after the start.
  std::ofstream(root / "server/config/abtest_export.json") << R"({"layers": [{"id": "L1", "buckets": []}]})";
  int rc = -1;
  // Tool() is not used here because the output goes to a game folder instead of root/native.
  std::string out = Shell(fmt::format("{}/tessgrid-adconfig --settings {} --asset {}/tools/adconfig/assets/{} --out {}",
                                      TESSGRID_BUILD_DIR, (root / "settings.json").string(), TESSGRID_SOURCE_DIR,
                                      "abtest_config.json", (root / "game").string()),
                          &rc);
  EXPECT_EQ(rc, 0) << out;
  auto written = files::Read(root / "game/assets/experiments/android_abtest_config_release.json");
  ASSERT_TRUE(written);
  EXPECT_EQ(Json::Parse(*written)->Get("layers").At(0).Get("id").String(), "L1");
  // Without --debug just the release file is written.
  EXPECT_FALSE(fs::exists(root / "game/assets/experiments/android_abtest_config_debug.json"));

  // Each export interface has its path; the test service is the host with "-test" after its first label.
  struct Case {
    // Version 1 has its own path, 2 and 3 share one, and 7 gets the same path as 0.
    int version;
    std::string host, path;
  } cases[] = {
      {0, "https://abtest.example.net", "/v4/cms/orvane/abtest/export?production_id=p1"},
      {1, "https://abtest.example.net", "/v4.3/cms/orvane/abtest/params/export?production_id=p1"},
      {2, "https://abtest.example.net", "/v4.8/cms/orvane/abtest/params/export?production_id=p1"},
      {3, "abtest.example.net:8080", "/v4.8/cms/orvane/abtest/params/export?production_id=p1"},
      {7, "http://localhost", "/v4/cms/orvane/abtest/export?production_id=p1"},
  };
  // Matched to `cases` by index, so a new case needs its entry here too. In the fourth the port
  // stays behind the changed name; in the last the name has no dot, so "-test" goes at its end.
  const char* debugHosts[] = {"https://abtest-test.example.net", "https://abtest-test.example.net",
                              "https://abtest-test.example.net", "https://abtest-test.example.net:8080",
                              "http://localhost-test"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    std::ofstream(root / "settings_ab.json") << fmt::format(R"({{"services": {{"abTestConfigHost": "{}"}}}})", c.host);
    std::ofstream(root / "ab.json") << fmt::format(
        R"({{"tool": "BIABTestUpdateConfig", "productionId": "p1", "abtestVersion": {}}})", c.version);
    std::string base = fmt::format("{}/tessgrid-adconfig --settings {} --asset {} --dry-run", TESSGRID_BUILD_DIR,
                                   (root / "settings_ab.json").string(), (root / "ab.json").string());
    std::string release = Shell(base), debug = Shell(base + " --debug");
    std::string host = c.host.find("://") == std::string::npos ? "https://" + c.host : c.host;
    EXPECT_EQ(release, host + c.path + "\n") << c.version;
    EXPECT_EQ(debug, debugHosts[i] + c.path + "\n") << c.version;
  }
}

TEST_F(AdConfigTool, AddressesFollowTheAsset) {
  // The space after "abc" is deliberate: this older interface sends the id as written, while the
  // uac asset below has its id trimmed. The apiVersion of 9 still leads to the v4 address.
  std::ofstream(root / "old.json") << R"({"tool": "BIADUpdateConfig", "productionId": "abc ", "apiVersion": 9,
    "app": "net.tessgrid.game", "savePath": "x.json", "appVersion": "1.9.5"})";
  std::ofstream(root / "trim.json") << R"({"tool": "BIUacUpdateConfig", "productionId": " abc "})";
  int rc = -1;
  std::string old = Shell(fmt::format("{}/tessgrid-adconfig --settings {} --asset {} --dry-run", TESSGRID_BUILD_DIR,
                                      (root / "settings.json").string(), (root / "old.json").string()),
                          &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_NE(old.find("/orvane/v4/adconfig/getADConfig?productionId=abc &app="), std::string::npos) << old;
  std::string trimmed = Shell(fmt::format("{}/tessgrid-adconfig --settings {} --asset {} --dry-run", TESSGRID_BUILD_DIR,
                                          (root / "settings.json").string(), (root / "trim.json").string()));
  EXPECT_NE(trimmed.find("/adconfig/v5/uac-info/production/abc?uacVersionId=0"), std::string::npos) << trimmed;
  Shell(fmt::format("{}/tessgrid-adconfig --bogus", TESSGRID_BUILD_DIR), &rc);
  EXPECT_NE(rc, 0);
}

}  // namespace
}  // namespace tessgrid
