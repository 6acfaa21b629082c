// The texts of a screen as the driver reports them, with the boxes of their drawn glyphs, and
// the gallery's check over them.
#include <gtest/gtest.h>

#include <fstream>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

namespace fs = std::filesystem;

// Runs the gallery's Python text check as a child process and tests it in two ways: on widgets
// answers from launched games, and on hand-written answers whose faults are known. The launched
// tests first assert on boxes and flags in the driver's answer, then write that answer to a file
// and pass it to the check with the screen size. A result pairs the script's exit code with all it
// printed, so a failed expectation can show the script's own words. The tests rely on exit code 0
// for a pass, 1 for a fault in the texts and 2 for input without a widgets answer.
struct Checked {
  // Stays -1 when the script could not be started or did not exit normally, which matches none of
  // the codes the tests expect.
  int exitCode = -1;
  std::string output;
};

// Runs the gallery's text check over one file of driver answers.
Checked CheckTexts(const fs::path& answers, const std::string& size) {
  // Standard error is folded into the pipe, so a Python traceback also lands in the output that
  // failed expectations print.
  const std::string cmd =
      fmt::format("python3 '{}/tools/text_check.py' '{}' {} 2>&1", TESSGRID_SOURCE_DIR, answers.string(), size);
  Checked c;
  FILE* proc = ::popen(cmd.c_str(), "r");
  if (!proc) return c;
  // Reads to the end of the pipe before closing it, so the script cannot stall on a full pipe. A
  // line longer than the buffer arrives in pieces and is joined again here.
  char buf[4096];
  while (std::fgets(buf, sizeof buf, proc)) c.output += buf;
  // This is a wait status, not the exit code itself, so it has to be unpacked with the wait
  // macros.
  int status = ::pclose(proc);
  c.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return c;
}

// The order is left, top, width, height, so a right edge is [0] + [2] and a bottom edge is [1] +
// [3]. Callers assert that a banner has four entries before they pass it here.
std::array<int, 4> Box(JsonView v) {
  return {static_cast<int>(v.At(0).Int()), static_cast<int>(v.At(1).Int()), static_cast<int>(v.At(2).Int()),
          static_cast<int>(v.At(3).Int())};
}

TEST(TextCheck, TextsGiveTheBoxOfTheirGlyphsAndWhetherADialogHidesThem) {
  DriveFixture f;
  auto run = f.Launch(
      Then(PAST_THE_LESSONS, {"tap TraditionalBlockBoard/Menu", "wait 1", "tap Buttons/Home", "wait 2", "widgets",
                              "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "widgets", "quit"}),
      "--seed 3");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 14u);
  // Answers are indexed by command: the lessons' prefix takes 0 to 4, the first "widgets" is 9,
  // with the guide open, and the second is 12, after its Close. A command added before them shifts
  // both indices and the count of 14.
  const Json& underGuide = run.answers[9];
  const Json& page = run.answers[12];
  std::optional<JsonView> title = WidgetEndingIn(page, "HomePage/Title");
  ASSERT_TRUE(title) << page.Dump();
  // The name's glyphs lie inside its box and are narrower and lower than it.
  auto r = Box((*title)["rect"]), g = Box((*title)["glyphs"]);
  EXPECT_GT(g[2], 0);
  EXPECT_GE(g[0], r[0]);
  EXPECT_GE(g[1], r[1]);
  EXPECT_LE(g[0] + g[2], r[0] + r[2]);
  EXPECT_LE(g[1] + g[3], r[1] + r[3]);
  // The glyphs must be more than 100 pixels narrower than the box, so reporting the box itself as
  // the glyphs would fail here.
  EXPECT_LT(g[2], r[2] - 100) << "the box is the name's room, the glyphs what it takes";
  EXPECT_FALSE((*title)["covered"].Bool(true));
  // Under the first visit's guide the dialog's panel hides the name.
  std::optional<JsonView> hidden = WidgetEndingIn(underGuide, "HomePage/Title");
  ASSERT_TRUE(hidden) << underGuide.Dump();
  EXPECT_TRUE((*hidden)["covered"].Bool(false)) << hidden->Dump();

  // A dialog's texts say so, a page's do not, and the banner's place comes along while it shows.
  std::optional<JsonView> guideText = WidgetEndingIn(underGuide, "JigsawUnlockGuide/Dialog/Panel/Ribbon/Title");
  ASSERT_TRUE(guideText) << underGuide.Dump();
  EXPECT_TRUE((*guideText)["dialog"].Bool(false));
  EXPECT_FALSE((*title)["dialog"].Bool(false));
  ASSERT_EQ(page["banner"].Size(), 4u) << page.Dump();
  auto banner = Box(page["banner"]);
  EXPECT_EQ(banner[1] + banner[3], 1920) << "at the foot of the screen";
  EXPECT_GT(banner[3], 0);

  // The whole page passes the gallery's check, at its own size.
  const fs::path answers = f.DataDir() / "answers.jsonl";
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before the script opens it.
  std::ofstream(answers) << page.Dump() << '\n';
  Checked c = CheckTexts(answers, "1080x1920");
  EXPECT_EQ(c.exitCode, 0) << c.output;
}

// A tall dialog, the leaderboard that did not load, stands whole in the room above the ad banner
// on a screen of 9:16, 9:20 and 3:4, and passes the gallery's check there.
TEST(TextCheck, ATallDialogStandsAboveTheBannerOnEveryScreenShape) {
  for (const char* size : {"1080x1920", "540x1200", "720x960"}) {
    SCOPED_TRACE(size);
    DriveFixture f;
    auto run = f.Launch(Then(PAST_THE_LESSONS, {"show RankBoard", "wait 7", "widgets", "quit"}),
                        std::string("--size ") + size);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Guards the unsigned subtraction below, which would wrap round with fewer than two answers.
    ASSERT_GE(run.answers.size(), 2u);
    // The last answer belongs to "quit", so the one before it is the widgets answer, however long
    // the lessons' prefix is.
    const Json& page = run.answers[run.answers.size() - 2];
    ASSERT_EQ(page["banner"].Size(), 4u) << page.Dump();
    const auto banner = Box(page["banner"]);
    ASSERT_NE(TextOf(page, "RankBoard/Dialog/Panel/Body/Failure/Text"), "<absent>") << "it did not load";
    for (const char* path : {"RankBoard/Dialog/Panel/Body/Functions/GameCenter", "RankBoard/Dialog/Panel/Close"}) {
      std::optional<JsonView> w = WidgetEndingIn(page, path);
      ASSERT_TRUE(w) << path;
      const auto r = Box((*w)["rect"]);
      // A bottom edge exactly on the banner's top edge still passes.
      EXPECT_LE(r[1] + r[3], banner[1]) << path << " reaches under the banner";
      EXPECT_GE(r[1], 0) << path << " runs off the top";
    }
    const fs::path answers = f.DataDir() / "answers.jsonl";
    std::ofstream(answers) << page.Dump() << '\n';
    Checked c = CheckTexts(answers, size);
    EXPECT_EQ(c.exitCode, 0) << c.output;
  }
}

// The banner's place, as the driver adds it to a widgets answer while the banner shows.
#define BANNER R"(,"banner":[0,1740,1080,180])"

TEST(TextCheck, OverlapsTextsOffTheScreenAndTextsPartlyUnderAPanelFail) {
  struct Case {
    const char* name;
    // Holds a JSON array. Cases with a banner append its literal after the closing bracket, which
    // makes it a sibling key of "widgets" once the loop adds the outer braces.
    const char* widgets;  // the texts of one `widgets` answer
    int exitCode;
    const char* says;  // a part of the first fault, or "" for none
  };
  // Passing and failing cases sit close together to pin the limits. Boxes sharing one pixel column
  // (0 to 100 against 99) pass, while a shared 20 by 20 corner fails. On the 1080 wide screen 1000
  // + 100 runs past the edge. With the banner's top at 1740, a dialog text ending at 1700 + 60 =
  // 1760 fails and one ending at 1660 passes.
  const Case cases[] = {
      {"apart", R"([{"path":"A","text":"one","glyphs":[0,0,100,40]},{"path":"B","text":"two","glyphs":[0,41,100,40]}])",
       0, ""},
      {"touching by a pixel",
       R"([{"path":"A","text":"one","glyphs":[0,0,100,40]},{"path":"B","text":"two","glyphs":[99,0,100,40]}])", 0, ""},
      {"overlapping",
       R"([{"path":"A","text":"one","glyphs":[0,0,100,40]},{"path":"B","text":"two","glyphs":[80,20,100,40]}])", 1,
       "overlap: A"},
      {"one of them hidden under a dialog",
       R"([{"path":"A","text":"one","glyphs":[0,0,100,40],"covered":true},{"path":"B","text":"two","glyphs":[80,20,100,40]}])",
       0, ""},
      {"nothing drawn",
       R"([{"path":"A","text":"one","glyphs":[0,0,100,40]},{"path":"B","text":"two","glyphs":[50,10,0,0]}])", 0, ""},
      {"past the right edge", R"([{"path":"A","text":"one","glyphs":[1000,0,100,40]}])", 1, "runs past the screen: A"},
      {"past the foot", R"([{"path":"A","text":"one","glyphs":[0,1900,100,40]}])", 1, "runs past the screen: A"},
      {"partly under a badge", R"([{"path":"A","text":"one","glyphs":[0,0,100,40],"cutBy":"Badge"}])", 1,
       "hidden in part: A \"one\" under Badge"},
      {"buttons without text",
       R"([{"path":"A","text":"","rect":[0,0,100,40]},{"path":"B","text":"","rect":[0,0,100,40]}])", 0, ""},
      {"partly under a button or a picture of its screen",
       R"([{"path":"Card/Title","text":"Jigsaw","glyphs":[0,0,100,40],"overBy":"Cards/More/Face"}])", 1,
       "covered in part: Card/Title \"Jigsaw\" under Cards/More/Face"},
      {"cut short by the game", R"([{"path":"A","text":"Score 200...","glyphs":[0,0,100,40]}])", 1,
       "cut short: A \"Score 200...\""},
      {"cut short in Arabic", R"([{"path":"A","text":"سجّل 2000…","glyphs":[0,0,100,40]}])", 1, "cut short: A"},
      {"an ellipsis of the game's own texts", R"([{"path":"A","text":"Loading…","glyphs":[0,0,100,40]}])", 0, ""},
      {"a dialog's text under the banner",
       R"([{"path":"D","text":"Play Games","glyphs":[300,1700,400,60],"dialog":true}])" BANNER, 1,
       "under the banner: D \"Play Games\""},
      {"a dialog's button under the banner",
       R"([{"path":"D/Button","text":"","rect":[280,1650,520,120],"drawn":[280,1650,520,120],"dialog":true}])" BANNER,
       1, "under the banner: D/Button"},
      {"a dialog's button scrolled out of sight under the banner",
       R"([{"path":"D/Row","text":"","rect":[280,1650,520,120],"drawn":[280,1650,520,0],"dialog":true}])" BANNER, 0,
       ""},
      {"a dialog's shade and a page's text over the banner's place",
       R"([{"path":"D/Shade","text":"","rect":[0,0,1080,1920],"dialog":true},{"path":"P","text":"Hold","glyphs":[300,1750,100,40]}])" BANNER,
       0, ""},
      {"a dialog above the banner",
       R"([{"path":"D","text":"Play Games","glyphs":[300,1600,400,60],"dialog":true}])" BANNER, 0, ""},
  };
  // The process id keeps test processes running at the same time out of each other's files.
  const fs::path folder = fs::temp_directory_path() / fmt::format("tessgrid-textcheck-{}", ::getpid());
  fs::create_directories(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the same file. The "Old" text written first lies at x = -50, off the
    // screen, so the passing cases would fail if the check read that earlier answer too.
    const fs::path answers = folder / "answers.jsonl";
    // Only the last widgets answer counts.
    std::ofstream(answers) << R"({"ok":true,"widgets":[{"path":"Old","text":"x","glyphs":[-50,0,10,10]}]})" << '\n'
                           << R"({"ok":true,"ready":true})" << '\n'
                           << R"({"ok":true,"widgets":)" << c.widgets << "}\n";
    Checked checked = CheckTexts(answers, "1080x1920");
    EXPECT_EQ(checked.exitCode, c.exitCode) << checked.output;
    // An empty string marks a case with no message to look for; only its exit code is compared.
    if (*c.says) {
      EXPECT_NE(checked.output.find(c.says), std::string::npos) << checked.output;
    }
  }
  std::ofstream(folder / "none.jsonl") << R"({"ok":true})" << '\n';
  EXPECT_EQ(CheckTexts(folder / "none.jsonl", "1080x1920").exitCode, 2) << "no widgets answer is bad input";
  fs::remove_all(folder);
}
#undef BANNER

}  // namespace
}  // namespace tessgrid::testing
