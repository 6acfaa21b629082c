#include <gtest/gtest.h>

#include <filesystem>

#include "engine/archive.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/preferences.h"

namespace tessgrid {
namespace {

struct Inner {
  int Level = 1;
  std::vector<int> Cells;
  void Fields(Archive& a) { a("Level", Level)("Cells", Cells); }
};

struct Saved {
  int Streak = 0;
  std::int64_t Score = 0;
  float Speed = 2.0f;
  bool On = true;
  std::string Name = "x";
  std::vector<Inner> Rows;
  std::map<std::string, int> Counts;
  void Fields(Archive& a) {
    a("Streak", Streak)("Score", Score)("Speed", Speed)("On", On)("Name", Name)("Rows", Rows)("Counts", Counts);
  }
};

TEST(Records, WriteKeepsOrderAndWholeFloats) {
  Saved s;
  s.Rows.push_back({3, {1, 2}});
  s.Counts["a"] = 4;
  EXPECT_EQ(ToJson(s).Dump(),
            R"({"Streak":0,"Score":0,"Speed":2.0,"On":true,"Name":"x","Rows":[{"Level":3,"Cells":[1,2]}],)"
            R"("Counts":{"a":4}})");
}

TEST(Records, ReadingNeverTrustsTypes) {
  auto j = Json::Parse(R"({"Streak":"7","Score":12.0,"Speed":true,"On":1,"Name":5,"Rows":{"x":1},"Counts":[1]})");
  ASSERT_TRUE(j);
  Saved s;
  FromJson(j->View(), s);
  EXPECT_EQ(s.Streak, 0);
  EXPECT_EQ(s.Score, 12);
  EXPECT_EQ(s.Speed, 2.0f);
  EXPECT_TRUE(s.On);
  EXPECT_EQ(s.Name, "x");
  EXPECT_TRUE(s.Rows.empty());
}

TEST(Records, MalformedTextIsAnErrorValue) {
  for (const char* bad : {"", "{", "[1,", "{\"a\":}", "nul", "\xff\xfe"}) {
    std::string error;
    EXPECT_FALSE(Json::Parse(bad, &error)) << bad;
  }
}

TEST(Files, ConfineRejectsEscapes) {
  const std::filesystem::path root = "/data";
  EXPECT_EQ(*files::Confine(root, "a/b.json"), root / "a/b.json");
  EXPECT_EQ(*files::Confine(root, "a/../b"), root / "b");
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", ".", "a/.."})
    EXPECT_FALSE(files::Confine(root, bad)) << bad;
}

TEST(Files, CorruptRecordIsMovedAsideAndDefaultsKept) {
  auto dir = std::filesystem::temp_directory_path() / ("tessgrid_files_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto path = dir / "save.json";
  ASSERT_TRUE(files::WriteAtomic(path, "{\"Streak\":3,"));
  Saved s;
  EXPECT_EQ(files::LoadRecord(path, s), files::LoadResult::Corrupt);
  EXPECT_EQ(s.Streak, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "save.json.bad"));
  s.Streak = 9;
  ASSERT_TRUE(files::SaveRecord(path, s));
  Saved back;
  EXPECT_EQ(files::LoadRecord(path, back), files::LoadResult::Loaded);
  EXPECT_EQ(back.Streak, 9);

  Preferences prefs;
  prefs.Open(dir / "preferences.json");
  prefs.SetInt("best_score_key", 4200);
  prefs.SetString("first-launch-version", "1.9.5");
  ASSERT_TRUE(prefs.Save());
  Preferences again;
  again.Open(dir / "preferences.json");
  EXPECT_EQ(again.GetInt("best_score_key"), 4200);
  EXPECT_EQ(again.GetString("first-launch-version"), "1.9.5");
  EXPECT_EQ(again.GetInt("first-launch-version", -1), -1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tessgrid
