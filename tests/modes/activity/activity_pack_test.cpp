/*
 * Checks how activity packs are built, unpacked and refused, using real zip files in the test's
 * data folder. Zips come either from the pack builder or from hand-written entries, and are
 * unpacked into one activity folder that may already hold a pack and the user's progress. A good
 * zip must replace the pack yet keep the progress, and a refused zip must leave both as they were.
 * The last test checks the rule for entry names by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "activity_pack.h"
#include "engine/files.h"
#include "engine/zip_file.h"
#include "modes/activity/activity_define.h"
#include "modes/activity/activity_helper.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

namespace fs = std::filesystem;

class ActivityPackTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    root_ = Context::Get().dataDir;
    packDir_ = root_ / "Activity/1/12";
  }
  // A built pack folder with two bundle files, made into a zip by the pack builder.
  fs::path BuildZip(const std::string& name, const std::string& bundleText) {
    // The source folder is named after the zip, so two builds in one test do not mix their files.
    fs::path src = root_ / ("src-" + name);
    files::WriteAtomic(src / "texture/ui.ab", bundleText);
    files::WriteAtomic(src / "config/tables.ab", "tables");
    // The hidden file and the progress file are planted to show that neither of them ends up in
    // the unpacked folder.
    files::WriteAtomic(src / ".hidden", "x");
    files::WriteAtomic(src / "activity_storage.json", R"({"CurrentLevelIndex":99})");
    activitypack::PackContents contents;
    contents.terms.push_back({{"key", "act_title"}, {"en", "Title"}});
    fs::path zip = root_ / (name + ".zip");
    std::string error;
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot be used
    // in a function that returns a path.
    EXPECT_TRUE(activitypack::ZipFileToPath(src, zip, contents, &error)) << error;
    return zip;
  }
  // Goes round the pack builder, so names, sizes and the manifest are exactly what the test gives.
  // A third field of true makes the entry a link whose text is the target.
  fs::path WriteZip(const std::string& name, const std::vector<zipfile::Entry>& entries) {
    fs::path zip = root_ / (name + ".zip");
    EXPECT_TRUE(zipfile::Write(zip, entries));
    return zip;
  }
  fs::path root_, packDir_;
};

TEST_F(ActivityPackTest, BuilderListsEveryFileAndUnpackingReplacesThePackButKeepsProgress) {
  ASSERT_TRUE(ActivityHelper::UnzipFileToPath(BuildZip("first", "old art"), packDir_));
  EXPECT_TRUE(ActivityHelper::IsPackFolderComplete(packDir_));
  // The pack's own progress file is never taken.
  EXPECT_FALSE(fs::exists(packDir_ / ActivityResPath::ProgressFileName));
  EXPECT_FALSE(fs::exists(packDir_ / ".hidden"));
  std::string manifest = *files::Read(packDir_ / "ResManifest.json");
  // The manifest records each file's size in bytes; "old art" is 7 long.
  EXPECT_NE(manifest.find("\"texture/ui.ab\": 7"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find("act_title"), std::string::npos);
  EXPECT_EQ(manifest.back(), '\n');

  // Level 2 is the user's progress and must survive, although the pack's source folder holds a
  // progress file with 99. The stale file must go, because the folder is replaced and not merged.
  files::WriteAtomic(packDir_ / ActivityResPath::ProgressFileName, R"({"CurrentLevelIndex":2})");
  files::WriteAtomic(packDir_ / "stale.ab", "left from an old pack");
  ASSERT_TRUE(ActivityHelper::UnzipFileToPath(BuildZip("second", "new art"), packDir_));
  EXPECT_EQ(*files::Read(packDir_ / "texture/ui.ab"), "new art");
  EXPECT_EQ(*files::Read(packDir_ / ActivityResPath::ProgressFileName), R"({"CurrentLevelIndex":2})");
  EXPECT_FALSE(fs::exists(packDir_ / "stale.ab"));
  EXPECT_FALSE(fs::exists(root_ / "Activity/1/12.incoming"));
  EXPECT_FALSE(fs::exists(root_ / "Activity/1/12.old"));
}

TEST_F(ActivityPackTest, HostileZipsWriteNothingOutsideAndLeaveTheOldPackWorking) {
  ASSERT_TRUE(ActivityHelper::UnzipFileToPath(BuildZip("good", "art"), packDir_));
  files::WriteAtomic(packDir_ / ActivityResPath::ProgressFileName, "{}");
  std::string good = *files::Read(packDir_ / "ResManifest.json");
  // Lists a.ab with one byte. The "parent step" and "absolute" zips carry exactly that file, so
  // only their extra entry can be the reason for refusal.
  std::string manifest = R"({"Files":{"a.ab":1}})";

  // A sibling activity, 123, whose name shares the prefix of 12.
  std::vector<std::pair<std::string, fs::path>> cases;
  cases.push_back(
      {"parent step", WriteZip("climb", {{"ResManifest.json", manifest}, {"a.ab", "a"}, {"../123/x", "x"}})});
  cases.push_back({"absolute", WriteZip("abs", {{"ResManifest.json", manifest}, {"a.ab", "a"}, {"/tmp/x", "x"}})});
  cases.push_back({"inner climb", WriteZip("inner", {{"ResManifest.json", manifest}, {"a/../../x", "x"}})});
  cases.push_back({"back slash", WriteZip("slash", {{"ResManifest.json", manifest}, {"..\\x", "x"}})});
  cases.push_back({"link", WriteZip("link", {{"ResManifest.json", manifest}, {"a.ab", "../../../..", true}})});
  // Unpacks to one byte more than the allowed pack size.
  cases.push_back({"bomb", WriteZip("bomb", {{"ResManifest.json", manifest},
                                             {"a.ab", std::string(ActivityHelper::MaxPackBytes + 1, '\0')}})});
  // The manifest promises a file the zip does not hold; the next case lists no files at all, which
  // must not pass as complete either.
  cases.push_back({"incomplete", WriteZip("short", {{"ResManifest.json", R"({"Files":{"missing.ab":1}})"}})});
  cases.push_back({"empty files", WriteZip("empty", {{"ResManifest.json", R"({"Files":{}})"}})});
  // A download cut off half way.
  fs::path whole = BuildZip("whole", std::string(20000, 'w'));
  std::string bytes = *files::Read(whole);
  // A zip keeps its directory at the end of the file, so the first half alone has lost it.
  files::WriteAtomic(root_ / "cut.zip", bytes.substr(0, bytes.size() / 2));
  cases.push_back({"cut off", root_ / "cut.zip"});

  // All cases run against the same folder, so each refusal must leave the pack whole for the next
  // one.
  for (const auto& [what, zip] : cases) {
    std::string error;
    EXPECT_FALSE(ActivityHelper::UnzipFileToPath(zip, packDir_, &error)) << what;
    EXPECT_FALSE(error.empty()) << what;
    // These are the places where the climbing entries would land: "../123/x" in the sibling
    // folder, "a/../../x" one level above the pack.
    EXPECT_FALSE(fs::exists(root_ / "Activity/1/123")) << what;
    EXPECT_FALSE(fs::exists(root_ / "Activity/1/x")) << what;
    EXPECT_FALSE(fs::exists(root_ / "Activity/x")) << what;
    EXPECT_TRUE(ActivityHelper::IsPackFolderComplete(packDir_)) << what;
    EXPECT_EQ(*files::Read(packDir_ / "ResManifest.json"), good) << what;
    EXPECT_EQ(*files::Read(packDir_ / ActivityResPath::ProgressFileName), "{}") << what;
    EXPECT_FALSE(fs::exists(root_ / "Activity/1/12.incoming")) << what;
  }
}

TEST(ZipEntryNames, OnlyPlainRelativePathsPass) {
  // A closing slash is fine, as it marks a folder, but an empty part in the middle is not. Dot
  // parts, back slashes and drive prefixes are refused wherever they stand.
  for (const char* ok : {"a", "a/b.ab", "texture/ui.ab", "dir/"}) EXPECT_TRUE(zipfile::SafeEntryName(ok)) << ok;
  for (const char* bad : {"", "/a", "../a", "a/..", "a//b", "./a", "a\\b", "C:a", "a/./b"})
    EXPECT_FALSE(zipfile::SafeEntryName(bad)) << bad;
}

}  // namespace
}  // namespace tessgrid
