// The classic board's top bar and the hints it gives a new player, played through the driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

// Each test hands a list of driver commands to a launch of the game and checks the JSON answers it
// gives back. The answers are picked by the key they carry and then by order, so an index such as
// `bars[1]` means the second answer with that key, not the second command. Widgets are found by
// their path below this prefix, while the layout tests copy out rectangles and compare them pair
// by pair. A test that launches twice on one fixture relies on the first launch having got past
// the consent and the lessons; a new fixture has to go through them again.
constexpr const char* BOARD = "UIRoot/PageLayer/TraditionalBlockBoard/";

// The size test has to come first: for a shorter `s`, say 6 characters against a suffix of 9, the
// unsigned subtraction would wrap and `compare` would throw.
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The widget listed under `path` below the board, or a null view.
JsonView WidgetAt(JsonView answer, const std::string& path) {
  JsonView list = answer["widgets"];
  // The whole path is compared, so asking for "Rank" does not find "RankBubble/Tips"; the first
  // match wins.
  for (std::size_t i = 0; i < list.Size(); ++i)
    if (list.At(i)["path"].String() == BOARD + path) return list.At(i);
  // The default view has the type Missing, which is how `Listed` tells that a widget is absent.
  return {};
}

// Only presence counts here; whether a listed widget can be pressed is read from its "tappable"
// field.
bool Listed(JsonView answer, const std::string& path) {
  return WidgetAt(answer, path).Type() != JsonType::Missing;
}

// Matching the end of the node's string finds the hand however deep it hangs in the tree.
bool HandUnder(JsonView tree) {
  JsonView nodes = tree["nodes"];
  for (std::size_t i = 0; i < nodes.Size(); ++i)
    if (EndsWith(nodes.At(i).String(), "OldFinger")) return true;
  return false;
}

// The answers that carry `key`, in their order.
std::vector<JsonView> With(const DriveFixture::Run& run, const char* key) {
  // One answer can be found under several keys: a "state" answer carries "slots", "screens" and
  // "errors". Extra waits or taps in a script leave the indices alone, but another command that
  // answers with `key` shifts them.
  std::vector<JsonView> found;
  for (const Json& a : run.answers)
    if (JsonView(a)[key].Type() != JsonType::Missing) found.push_back(JsonView(a));
  return found;
}

// The leading `std::string` is needed, since two plain character pointers cannot be joined with
// `+`.
const std::string FIRST_ZONE = std::string("tree ") + BOARD + "Slots/Zone1";

TEST(BoardScreen, TheFirstGameShowsTheHandUntilAPieceIsPressedUnlessOneWasPlacedFirst) {
  {
    // The inner scope ends this fixture before the second one starts, so both halves play a first
    // game.
    DriveFixture f;
    // The four trees are taken 2 s and 3 s after the skip, then 0.5 s and 3.5 s after the piece is
    // placed. The last one shows that the hand does not come back.
    auto run = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 2", FIRST_ZONE, "wait 1",
                         FIRST_ZONE, "place 0 any", "wait 0.5", FIRST_ZONE, "wait 3", FIRST_ZONE, "quit"},
                        "--seed 3");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<JsonView> trees = With(run, "nodes");
    ASSERT_EQ(trees.size(), 4u);
    EXPECT_FALSE(HandUnder(trees[0])) << "the hand waits for the player a moment";
    EXPECT_TRUE(HandUnder(trees[1]));
    EXPECT_FALSE(HandUnder(trees[2]));
    EXPECT_FALSE(HandUnder(trees[3]));
  }
  DriveFixture f;
  // The piece goes in at 2.3 s, between the 2 s at which the launch above still has no hand and
  // the 3 s at which it has one. The 3 s wait then runs past the time the hand was due.
  auto quick = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 2.3", "place 0 any", "wait 3",
                         FIRST_ZONE, "state", "quit"},
                        "--seed 3");
  ASSERT_EQ(quick.exitCode, 0) << quick.stderrText;
  JsonView state = With(quick, "slots").at(0);
  // This proves the drop took place, so the missing hand below is not judged on a game where
  // nothing was placed.
  EXPECT_EQ(state["slots"].At(0).Type(), JsonType::Null) << "the piece was placed";
  EXPECT_FALSE(HandUnder(With(quick, "nodes").at(0)));
  EXPECT_EQ(state["errors"].Int(), 0) << quick.stderrText;
}

TEST(BoardScreen, TheLessonsLeaveTheTopCornerToTheirSkipButton) {
  DriveFixture f;
  // The first "widgets" is asked for while the lesson is still up, the second 3 s after it is
  // skipped.
  auto lesson = f.Launch(
      {"wait 3", "tap Body/Agree", "wait 3", "widgets", "tap Mask/skip", "wait 3", "widgets", "quit"}, "--seed 3");
  ASSERT_EQ(lesson.exitCode, 0) << lesson.stderrText;
  std::vector<JsonView> bars = With(lesson, "widgets");
  ASSERT_EQ(bars.size(), 2u);
  for (const char* button : {"Menu", "Rank", "Treasure"}) {
    SCOPED_TRACE(button);
    EXPECT_FALSE(Listed(bars[0], button)) << "hidden in the lesson";
    EXPECT_TRUE(WidgetAt(bars[1], button)["tappable"].Bool()) << "back in the game";
  }
}

TEST(BoardScreen, TheRankWordShowsOnceFromTheThirdDayAndTheDailyChallengeShowsItsCalendar) {
  DriveFixture f;
  // The clock makes 10 March the day of the first launch. The next launch uses the same fixture
  // with 12 March, which is the third day counting both ends, and needs no consent or skip.
  auto first = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "back", "wait 2",
                         "start Tradition", "wait 1", "widgets", "quit"},
                        "--seed 3 --clock 2027-03-10T12:00:00");
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  JsonView dayOne = With(first, "widgets").at(0);
  EXPECT_TRUE(WidgetAt(dayOne, "Rank")["tappable"].Bool());
  EXPECT_TRUE(WidgetAt(dayOne, "Treasure")["tappable"].Bool());
  EXPECT_TRUE(!Listed(dayOne, "RankBubble/Tips"));

  // The word is looked for 1 s after the board starts, at 3.5 s, and 1 s into a second visit; the
  // fourth list belongs to the daily challenge.
  auto third = f.Launch({"wait 3", "start Tradition", "wait 1", "widgets", "wait 2.5", "widgets", "back", "wait 2",
                         "start Tradition", "wait 1", "widgets", "start Dc", "wait 1", "widgets", "quit"},
                        "--seed 3 --clock 2027-03-12T12:00:00");
  ASSERT_EQ(third.exitCode, 0) << third.stderrText;
  std::vector<JsonView> bars = With(third, "widgets");
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_EQ(WidgetAt(bars[0], "RankBubble/Tips")["text"].String(), "See where you rank worldwide!");
  EXPECT_FALSE(Listed(bars[1], "RankBubble/Tips")) << "it goes by itself after three seconds";
  EXPECT_FALSE(Listed(bars[2], "RankBubble/Tips")) << "once per install";
  // The daily challenge is read under the same board path, so `WidgetAt` works for it unchanged.
  JsonView dc = bars[3];
  EXPECT_TRUE(!Listed(dc, "Rank"));
  EXPECT_TRUE(WidgetAt(dc, "Dc")["tappable"].Bool()) << third.stderrText;
}

TEST(BoardScreen, TheSharedTopBarOpensTheRewardRulesOnTheClassicBoardAndTheMedalsOnTheIqBoard) {
  DriveFixture f;
  // This launch only clears the consent and the lessons, so that the next can go straight to
  // `start Tradition`.
  auto first = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "quit"}, "--seed 3");
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  // The `back` after `start Iq` does not leave the IQ board: the second state must still list it,
  // with the medals showing as well.
  auto run = f.Launch({"wait 3", "start Tradition", "wait 1", fmt::format("tap {}Treasure", BOARD), "wait 1", "state",
                       "back", "wait 1", "level iq 1180", "start Iq", "wait 2", "back", "wait 1",
                       "tap UIRoot/PageLayer/IqBlockBoard/Top/Level", "wait 1", "state", "quit"},
                      "--seed 3 --ads none");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::vector<JsonView> states = With(run, "screens");
  ASSERT_EQ(states.size(), 2u);
  auto showing = [](JsonView state, const char* screen) {
    JsonView list = state["screens"];
    for (std::size_t i = 0; i < list.Size(); ++i)
      if (list.At(i).String() == screen) return true;
    return false;
  };
  EXPECT_TRUE(showing(states[0], "RewardRules")) << run.stderrText;
  EXPECT_TRUE(showing(states[1], "IqBlockBoard"));
  EXPECT_TRUE(showing(states[1], "MedalDescription")) << run.stderrText;
  EXPECT_EQ(states[1]["errors"].Int(), 0);
}

TEST(BoardScreen, InArabicTheTopBarAndTheBestScoreSwapSides) {
  DriveFixture f;
  auto run = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "widgets", "quit"},
                      "--seed 3 --language ar");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  JsonView bar = With(run, "widgets").at(0);
  // The first number of "rect" is the left edge, so the checks below fix the order from left to
  // right: menu, rank, treasure, best score.
  auto left = [&](const char* path) { return WidgetAt(bar, path)["rect"].At(0).Int(); };
  EXPECT_LT(left("Menu"), left("Rank"));
  EXPECT_LT(left("Rank"), left("Treasure"));
  EXPECT_GT(left("Top/Best/Row/Bg/Value"), left("Treasure")) << "the best score keeps clear of the buttons";
}

// The fields follow the order of the numbers in a widget's "rect" answer.
struct Rect {
  std::int64_t x, y, w, h;
};
using Parts = std::vector<std::pair<std::string, Rect>>;

// The widgets of the first "widgets" answer under `root` whose path below it `keep` takes.
Parts PartsUnder(const DriveFixture::Run& run, const std::string& root,
                 const std::function<bool(const std::string&)>& keep) {
  Parts parts;
  std::vector<JsonView> answers = With(run, "widgets");
  // A run without a "widgets" answer gives no parts, so callers check the count or a needed part
  // before trusting the layout checks.
  if (answers.empty()) return parts;
  JsonView list = answers.at(0)["widgets"];
  for (std::size_t i = 0; i < list.Size(); ++i) {
    JsonView w = list.At(i);
    const std::string path = w["path"].String();
    // `rfind` from position 0 is a prefix test. It runs before `substr`, which could throw on a
    // path shorter than `root`.
    if (path.rfind(root, 0) != 0 || !keep(path.substr(root.size()))) continue;
    JsonView r = w["rect"];
    // Paths and numbers are copied out, so the parts can be used after the run they came from is
    // gone.
    parts.push_back({path.substr(root.size()), {r.At(0).Int(), r.At(1).Int(), r.At(2).Int(), r.At(3).Int()}});
  }
  return parts;
}

// Two rectangles are apart if one ends at or before the start of the other on either axis. With x
// 0 and width 100, a neighbour at x 100 touches and passes, while one at 99 fails unless they are
// apart in y. Fewer than two parts pass without any check.
void ExpectApart(const Parts& parts, const std::string& where) {
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      const Rect &a = parts[i].second, &b = parts[j].second;
      const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << parts[i].first << " and " << parts[j].first << where;
    }
}

// The IQ board's top area in both languages: Arabic puts every part at the mirror image of its
// English place, and in neither does a button cover another, the best rating or the medal's
// caption.
TEST(BoardScreen, TheIqTopAreaMirrorsInArabicWithNothingCovered) {
  // Each language gets its own fixture and so its own first game.
  auto top = [&](const char* language) {
    DriveFixture f;
    auto run = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "level iq 1180", "start Iq",
                         "wait 2", "widgets", "quit"},
                        std::string("--seed 3 --language ") + language);
    // An ASSERT cannot stand here, because it returns without a value and this lambda returns
    // `Parts`.
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    return PartsUnder(run, "UIRoot/PageLayer/IqBlockBoard/", [](const std::string& part) {
      return part == "Top/Menu" || part == "Top/Rank" || part == "Top/Treasure" || part == "Top/Level" ||
             part == "Top/IqBest/Value" || part == "Top/Label" || part == "Top/Stars/Click" ||
             part == "Rotate/Button/State";
    });
  };
  const Parts en = top("en"), ar = top("ar");
  // Eight is the number of paths the filter accepts; a missing part would otherwise slip through
  // the overlap checks.
  ASSERT_EQ(en.size(), 8u);
  ASSERT_EQ(en.size(), ar.size());
  ExpectApart(en, "");
  ExpectApart(ar, " in Arabic");
  // The star bar and the rotate switch keep their sides, as on the classic board.
  for (std::size_t i = 0; i < en.size(); ++i) {
    const auto& [path, a] = en[i];
    const Rect& b = ar[i].second;
    // Parts are paired by index, so both languages must list them in the same order.
    ASSERT_EQ(path, ar[i].first);
    // A mirrored part keeps its distance from the opposite edge of the 1080 wide screen: x 40 with
    // width 100 becomes 1080 - 40 - 100 = 940. Kept parts are compared with their own x, and both
    // kinds may be off by 2.
    const bool kept = path.rfind("Top/Stars", 0) == 0 || path.rfind("Rotate", 0) == 0;
    EXPECT_EQ(b.y, a.y) << path;
    // The best rating's number keeps its place on its plate, which swaps sides.
    if (path == "Top/IqBest/Value")
      EXPECT_TRUE(a.x + a.w < 540 && b.x > 540) << a.x << " " << b.x;
    else
      EXPECT_NEAR(b.x, kept ? a.x : 1080 - a.x - a.w, 2) << path;
  }
}

// A strong clear a week on brings the rotate offer, on a day the rank word would show: the offer
// opens under the buttons, its bar and its gift clear of the other buttons on the top and of the
// best score, and the word waits.
TEST(BoardScreen, TheRotateOfferOpensClearOfTheTopAndTheRankWordGivesWay) {
  DriveFixture f;
  // The clock jumps ten days within the one launch, past the third day from which the rank word
  // can show. The guide is closed before the widgets are listed.
  auto run = f.Launch(
      {"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "clock 2027-03-20T12:00:00", "bot start 1", "wait 1",
       "bot stop", "wait 4", "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "widgets", "quit"},
      "--seed 5 --clock 2027-03-10T12:00:00");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // The rank word is let through the filter on purpose: left out, the check that it is absent
  // could not fail.
  const Parts parts = PartsUnder(run, BOARD, [](const std::string& part) {
    return part == "Menu" || part == "Rank" || part == "Treasure" || part == "Offer/Bar" || part == "Offer/Bag/Icon" ||
           part == "Top/Best/Row/Bg/Value" || part == "Top/Stars/Click" || part == "Rotate/Button/State" ||
           part == "RankBubble/Tips";
  });
  auto has = [&](const char* name) {
    return std::any_of(parts.begin(), parts.end(), [&](const auto& p) { return p.first == name; });
  };
  // Without the offer the remaining checks would say nothing about it, so the test stops here.
  ASSERT_TRUE(has("Offer/Bar")) << run.stderrText;
  EXPECT_FALSE(has("RankBubble/Tips"));
  // The bar and its gift are one offer; each stands clear of everything else.
  for (const char* own : {"Offer/Bar", "Offer/Bag/Icon"}) {
    // For "Offer/Bar" this leaves out "Offer/Bag/Icon" and the other way round, so the two may
    // overlap each other but nothing else.
    Parts others;
    for (const auto& p : parts)
      if (p.first == own || p.first.rfind("Offer/", 0) != 0) others.push_back(p);
    ExpectApart(others, "");
  }
}

}  // namespace
}  // namespace tessgrid::testing
