// Every screen of the registry, opened in the driver as a returning player would meet it: it
// shows without a counted error, and the back key takes it away again, except on the screens
// whose rules keep the key for themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ui/ui_manager.h"
#include "engine/scene/scene.h"
#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

const std::vector<std::string> START = {"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3"};
constexpr int BACK_PRESSES = 3;
constexpr std::size_t RUNS_AT_ONCE = 4;

// Screens that answer the back key and stay: the wheel's day is taken only by its own close
// button, the tracking questions wait for the system's answer, the revival offer acts only
// through the actions its opener hands it, and the Jigsaw Challenge's and the earlier challenge
// mode's results, and the second classic result, wait for a button.
const std::set<std::string> KEEPS_BACK_KEY = {"DailyRewardPopup",       "ATTDialog",
                                              "ATTSettingDialog",       "ATTGuide",
                                              "NewUserRevivalUI",       "JigsawChallengeSuccess",
                                              "JigsawChallengeFailure", "Challenge_Result",
                                              "TraditionResult"};

// Pages that stay under what their back key brings up.
const std::map<std::string, std::string> BACK_BRINGS_UP = {
    {"TraditionalBlockBoard", "HomePage"},
    {"IqBlockBoard", "HomePage"},
    {"PuzzleBlockBoard", "Puzzle_ExitConfirmBox"},
    {"HomePage", "ExitConfirm"},
};

// What a screen needs before it opens as it would in play: the Puzzle results and dialogs belong
// to a level being played.
const std::map<std::string, std::vector<std::string>> BEFORE = {
    {"Puzzle_ResultFailed", {"start Puzzle", "wait 2"}},
    {"Puzzle_ResultSucceed", {"start Puzzle", "wait 2"}},
    {"Puzzle_HintGuide", {"start Puzzle", "wait 2"}},
    {"Puzzle_ExitConfirmBox", {"start Puzzle", "wait 2"}},
};

std::vector<std::string> RegisteredScreens() {
  scene::Scene scene;
  auto* ui = scene.Root().CreateChild("UIRoot")->Add<UIManager>();
  ui->InitUiInfoAttributes();
  std::size_t count = 0;
  const UIType* all = AllUITypes(&count);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i)
    if (ui->GetAttribute(all[i])) names.emplace_back(UITypeName(all[i]));
  return names;
}

struct Walk {
  std::string screen;
  bool shown = false;   // the `show` command was taken
  bool opened = false;  // listed among the showing screens just after
  int errorsOpen = -1;  // errors counted once it had opened
  bool closedByBack = false;
  bool backBroughtUp = false;  // the screen the page's back key should bring up showed
  int errorsEnd = -1;
  std::string stderrText;
};

Walk WalkOne(DriveFixture& f, const std::string& screen) {
  // A returning player whose best score has opened the Puzzle mode.
  std::ofstream(f.DataDir() / "gamedata_json.dat") << R"({"BestScore":1500})";
  std::vector<std::string> commands = START;
  if (auto it = BEFORE.find(screen); it != BEFORE.end())
    commands.insert(commands.end(), it->second.begin(), it->second.end());
  commands.insert(commands.end(), {"show " + screen, "wait 0.5", "state", "wait 3.5"});
  for (int i = 0; i < BACK_PRESSES; ++i) commands.insert(commands.end(), {"back", "wait 2", "state"});
  commands.push_back("quit");
  DriveFixture::Run run = f.Launch(commands, "--clock 2027-03-10T12:00:00 --seed 3");

  Walk w;
  w.screen = screen;
  w.stderrText = run.stderrText;
  // The answers follow the commands, one a command, up to the last state before quitting.
  const std::size_t showAt = commands.size() - 1 - 4 - 3 * BACK_PRESSES;
  const std::size_t lastState = showAt + 3 + 3 * BACK_PRESSES;
  if (run.answers.size() <= lastState) return w;
  w.shown = run.answers[showAt]["ok"].Bool();
  JsonView open = run.answers[showAt + 2];
  w.opened = Showing(open, screen);
  w.errorsOpen = static_cast<int>(open["errors"].Int(-1));
  auto up = BACK_BRINGS_UP.find(screen);
  for (int i = 0; i < BACK_PRESSES; ++i) {
    JsonView after = run.answers[showAt + 6 + 3 * i];
    w.closedByBack = w.closedByBack || !Showing(after, screen);
    // A popup the page opened over itself takes the first press.
    w.backBroughtUp = w.backBroughtUp || (up != BACK_BRINGS_UP.end() && Showing(after, up->second));
  }
  w.errorsEnd = static_cast<int>(run.answers[lastState]["errors"].Int(-1));
  return w;
}

TEST(ScreenRegistry, EveryScreenOpensWithoutAnErrorAndTheBackKeyClosesIt) {
  const std::vector<std::string> screens = RegisteredScreens();
  ASSERT_FALSE(screens.empty());
  // One launch a screen, a few at once; the folders are made before any runs.
  std::vector<std::unique_ptr<DriveFixture>> folders;
  for (std::size_t i = 0; i < screens.size(); ++i) folders.push_back(std::make_unique<DriveFixture>());
  std::vector<Walk> walks(screens.size());
  for (std::size_t from = 0; from < screens.size(); from += RUNS_AT_ONCE) {
    std::vector<std::future<Walk>> running;
    for (std::size_t i = from; i < std::min(screens.size(), from + RUNS_AT_ONCE); ++i)
      running.push_back(std::async(std::launch::async, [&, i] { return WalkOne(*folders[i], screens[i]); }));
    for (std::size_t k = 0; k < running.size(); ++k) walks[from + k] = running[k].get();
  }

  for (const Walk& w : walks) {
    SCOPED_TRACE(w.screen);
    ASSERT_TRUE(w.shown) << w.stderrText;
    EXPECT_TRUE(w.opened) << w.stderrText;
    EXPECT_EQ(w.errorsOpen, 0) << w.stderrText;
    EXPECT_EQ(w.errorsEnd, 0) << w.stderrText;
    if (BACK_BRINGS_UP.count(w.screen))
      EXPECT_TRUE(w.backBroughtUp);
    else if (KEEPS_BACK_KEY.count(w.screen))
      EXPECT_FALSE(w.closedByBack);
    else
      EXPECT_TRUE(w.closedByBack);
  }
}

}  // namespace
}  // namespace tessgrid::testing
