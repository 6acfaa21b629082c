/*
 * Checks how records become JSON and come back, and how they are kept on disk. A record lists its
 * members once in Fields, and an Archive walks that list for both reading and writing, so names
 * and order cannot drift apart. The Json tests cover the tree underneath: member order, lookup,
 * wrong types and malformed or too deeply nested text. The file tests build on both, with path
 * checks, saving, loading and preferences.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

// The values given here are the defaults a read falls back on when a member is absent or of the
// wrong type. The order in Fields is the order written out, so moving an entry changes the saved
// text.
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
  // A whole float is written as 2.0, not 2, so it still reads as a float in the text.
  EXPECT_EQ(ToJson(s).Dump(),
            R"({"Streak":0,"Score":0,"Speed":2.0,"On":true,"Name":"x","Rows":[{"Level":3,"Cells":[1,2]}],)"
            R"("Counts":{"a":4}})");
}

TEST(Records, FieldOrderSurvivesAReadAndWrite) {
  Saved s;
  s.Counts = {{"b", 1}, {"a", 2}};
  const std::string written = ToJson(s).Dump();
  // A file with its fields in another order, and members the record does not know, is written
  // back in the record's own order.
  auto j = Json::Parse(R"({"Counts":{"b":1,"a":2},"Extra":1,"Name":"x","On":true,"Speed":2.0,"Rows":[],)"
                       R"("Score":0,"Streak":0})");
  ASSERT_TRUE(j);
  Saved back;
  EXPECT_TRUE(FromJson(j->View(), back));
  // The file puts "b" before "a" in Counts, but std::map sorts its keys, so both writes give "a"
  // first.
  EXPECT_EQ(ToJson(back).Dump(), written);
  auto again = Json::Parse(written);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Dump(), written);
}

// Objects small and large (past the size where members are indexed) keep their members'
// order, find each member, and take a repeated key at its first place with its last value.
TEST(Records, ObjectsKeepOrderAndFindMembersAtAnySize) {
  // The sizes lie on both sides of 16 to cover small and indexed objects alike.
  for (int n : {3, 15, 16, 17, 300}) {
    std::string text = "{";
    // 7 shares no factor with any of these sizes, so (i * 7) % n gives each number below n once,
    // out of order. For 15 the keys begin k0, k7, k14, k6.
    for (int i = 0; i < n; ++i) text += "\"k" + std::to_string((i * 7) % n) + "\":" + std::to_string(i) + ",";
    text += "\"k0\":-1}";
    auto j = Json::Parse(text);
    ASSERT_TRUE(j) << n;
    ASSERT_EQ(j->Size(), static_cast<std::size_t>(n)) << n;
    std::vector<std::string> keys = j->Keys();
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(keys[static_cast<std::size_t>(i)], "k" + std::to_string((i * 7) % n)) << n;
      // k0 is written first with 0 and again at the end with -1, so it keeps index 0 but reads -1.
      // The fallback of -9 is never a stored value, so a failed lookup cannot pass.
      EXPECT_EQ((*j)["k" + std::to_string((i * 7) % n)].Int(-9), i == 0 ? -1 : i) << n;
    }
    EXPECT_FALSE(j->Has("k" + std::to_string(n))) << n;
    // Erasing shifts the members after it; each is still found, and a new key goes last.
    EXPECT_TRUE(j->Erase(keys[1]));
    EXPECT_FALSE(j->Has(keys[1]));
    // Values equal the old index, so after the erase keys[2] must still read 2 although it now
    // stands one place earlier.
    for (std::size_t i = 2; i < keys.size(); ++i) EXPECT_EQ((*j)[keys[i]].Int(-9), static_cast<int>(i)) << n;
    j->Set("new").SetInt(5);
    EXPECT_EQ(j->Keys().back(), "new");
    EXPECT_EQ((*j)["new"].Int(), 5);
    Json copy = *j;
    EXPECT_EQ(copy.Dump(), j->Dump());
    EXPECT_EQ(copy["new"].Int(), 5);
  }
}

// A member of the wrong type is skipped and the default stays: the string "7" does not become a
// number. The one conversion taken is 12.0 into an integer, as it has no fraction.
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

// The bound on nesting counts arrays and objects alike, and not brackets inside strings.
TEST(Records, NestingPastTheBoundIsRefusedBeforeATreeIsBuilt) {
  // Repeats open and close the same number of times around inner, so the text is well formed and
  // depth is the only reason to refuse it.
  auto nest = [](std::size_t levels, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += open;
    text += inner;
    for (std::size_t i = 0; i < levels; ++i) text += close;
    return text;
  };
  const std::size_t MAX = Json::MAX_DEPTH;
  struct Case {
    const char* what;
    std::string text;
    bool parses;
  };
  const Case cases[] = {
      {"arrays at the bound", nest(MAX, "[", "", "]"), true},
      {"arrays past it", nest(MAX + 1, "[", "", "]"), false},
      {"objects at the bound", nest(MAX, "{\"a\":", "1", "}"), true},
      {"objects past it", nest(MAX + 1, "{\"a\":", "1", "}"), false},
      {"mixed, 100,000 deep", nest(50000, "[{\"a\":", "1", "}]"), false},
      {"brackets in strings", "[\"" + std::string(100000, '[') + "\\\"{{\"]", true},
  };
  // The mixed case has 50,000 pairs of an array and an object, 100,000 levels in all. In the
  // string case the escaped quote must not end the string, or the braces after it would count as
  // nesting.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Json::Parse(c.text, &error).has_value(), c.parses) << c.what << ": " << error;
  }
}

// The path is judged after its ".." parts are resolved: "a/../b" stays inside and becomes "b",
// while "a/../../x" climbs out. A path that comes to the root itself, such as "a/..", is refused
// too.
TEST(Files, ConfineRejectsEscapes) {
  const std::filesystem::path root = "/data";
  EXPECT_EQ(*files::Confine(root, "a/b.json"), root / "a/b.json");
  EXPECT_EQ(*files::Confine(root, "a/../b"), root / "b");
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", ".", "a/.."})
    EXPECT_FALSE(files::Confine(root, bad)) << bad;
}

// Only the names WriteAtomic gives its temporary files are leftovers.
TEST(Files, LeftoversAreTheTemporaryFilesOfSavesAlone) {
  // The form is a name, ".tmp" and exactly eight lower case hex digits at the end. The names
  // refused below each break one part of it, such as seven digits, nine digits, a "g" or nothing
  // before ".tmp".
  for (const char* name : {"preferences.json.tmp54ab1961", "blockItemInfo.tmpd9753521", "a/b.dat.tmp00000000"})
    EXPECT_TRUE(files::IsLeftover(name)) << name;
  for (const char* name : {"notes.tmp", ".tmp54ab1961", "x.tmp54AB1961", "x.tmp54ab196", "x.tmp54ab19612",
                           "x.tmp54ab196g", "x.tmp54ab1961.bad", "native.jsonl", "x.part"})
    EXPECT_FALSE(files::IsLeftover(name)) << name;
}

TEST(Files, CorruptRecordIsMovedAsideAndDefaultsKept) {
  auto dir = std::filesystem::temp_directory_path() / ("tessgrid_files_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto path = dir / "save.json";
  ASSERT_TRUE(files::WriteAtomic(path, "{\"Streak\":3,"));
  Saved s;
  // The text is cut off after its first member. Streak must still be 0 and not 3, so nothing from
  // a broken file reaches the record.
  EXPECT_EQ(files::LoadRecord(path, s), files::LoadResult::Corrupt);
  EXPECT_EQ(s.Streak, 0);
  // Moving the broken file keeps its content for a later look and frees the path for the next
  // save.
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
  // A second object has nothing in memory, so its values must come from the file just saved.
  Preferences again;
  again.Open(dir / "preferences.json");
  EXPECT_EQ(again.GetInt("best_score_key"), 4200);
  EXPECT_EQ(again.GetString("first-launch-version"), "1.9.5");
  // The key exists but holds a string, so the caller's fallback is returned.
  EXPECT_EQ(again.GetInt("first-launch-version", -1), -1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tessgrid
