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
    std::ofstream(root / "server/config/uac.json") << R"({"uacVersionId": 7})";
    std::string cmd = fmt::format("{}/tessgrid-server --port 0 --data-dir {} & echo $!", TESSGRID_BUILD_DIR,
                                  (root / "server").string());
    proc = popen(cmd.c_str(), "r");
    ASSERT_NE(proc, nullptr);
    char line[128] = {};
    ASSERT_NE(fgets(line, sizeof line, proc), nullptr);
    std::string first = line;
    ASSERT_NE(fgets(line, sizeof line, proc), nullptr);
    std::string second = line;
    pid = first.rfind("http", 0) == 0 ? second : first;
    address = first.rfind("http", 0) == 0 ? first : second;
    address.erase(address.find_last_not_of("\r\n") + 1);
    pid.erase(pid.find_last_not_of("\r\n") + 1);
    std::ofstream(root / "settings.json") << fmt::format(
        R"({{"services": {{"adConfigHost": "{0}", "adConfigTestHost": "{0}/test", "analyticsConfigHost": "{0}"}}}})",
        address);
  }
  void TearDown() override {
    std::system(fmt::format("kill {}", pid).c_str());
    if (proc) pclose(proc);
    fs::remove_all(root);
  }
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

TEST_F(AdConfigTool, AddressesFollowTheAsset) {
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
