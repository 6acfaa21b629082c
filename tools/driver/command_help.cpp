/*
 * Holds the table of driver commands and turns it into the closing block of the help text. The
 * same table serves as a check on the driver: its constructor compares the verbs here with its
 * registered handlers and logs an error for each one found on one side only. A new command
 * therefore needs both a row here and a handler there, under exactly the same verb.
 */
#include "command_help.h"

#include <algorithm>

#include <fmt/core.h>

namespace tessgrid::drive {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Its rows hold string views of literals; a view of a temporary string would dangle.
const std::vector<CommandHelp>& Commands() {
  // The order of the rows is the order of the help. Where a row runs over two lines, the comma
  // after the usage matters: without it the two literals would join into one long usage and leave
  // the effect empty.
  static const std::vector<CommandHelp> commands = {
      {"wait", "wait SECONDS", "runs frames; a request in flight is given real time to finish"},
      {"tap", "tap PATH | tap X Y", "presses and releases; an error if the widget is absent or covered"},
      {"press", "press X Y", "puts the finger down"},
      {"move", "move X Y", "moves the finger"},
      {"release", "release", "lifts the finger"},
      {"drag", "drag SLOT ROW COLUMN | drag SLOT holder", "carries a piece (SLOT 0 to 3 or holder) there and lets go"},
      {"carry", "carry SLOT ROW COLUMN | carry SLOT RULE [near ROW COLUMN]",
       "as drag or place, with the finger kept down until release"},
      {"turn", "turn SLOT", "taps a piece, which turns it in rotate mode"},
      {"place", "place SLOT|lone any|clear|noclear|item|least [near ROW COLUMN]",
       "carries a piece to the cell the rule chooses"},
      {"pack", "pack RULE [MOVES] [near ROW COLUMN] [turned] [until GOAL]",
       "places dealt pieces by RULE (or lose) one after another"},
      {"back", "back", "the back key"},
      {"type", "type TEXT", "text for the focused input"},
      {"pause", "pause", "the app goes to the background"},
      {"resume", "resume", "the app comes back"},
      {"link", "link URL", "an app link arrives, like tessgrid://event"},
      {"clock", "clock TIME", "the wall clock jumps to a local time like 2027-03-10T12:00:00"},
      {"start", "start MODE", "closes dialogs and pages and enters the mode (an EGameMode name)"},
      {"state", "state", "the game's state: mode, screens, board, slots, score, best and more"},
      {"expect", "expect PATH VALUE", "fails unless the state at PATH reads VALUE"},
      {"widgets", "widgets", "each visible text or button with its path, rect and text"},
      {"rects", "rects PATH", "the screen rects of the showing nodes whose path ends with PATH"},
      {"pictures", "pictures [PATH]", "the visible images under a node, with their sprites"},
      {"tree", "tree [PATH]", "the node hierarchy under a node, with images' tints and bars' fills"},
      {"sounds", "sounds", "how often each sound clip has played since the launch"},
      {"hooks", "hooks", "the hooks left unconnected after start-up"},
      {"screenshot", "screenshot FILE", "writes a PNG of the screen"},
      {"show", "show SCREEN | show RotateItemShop finger", "opens a screen or dialog by its UIType name"},
      {"best", "best N", "sets the classic best score; what it unlocks comes with the next new game"},
      {"level", "level iq RATING | dc won DATE... | dc playing DATE SCORE | dc score SCORE",
       "sets IQ or Daily Challenge progress"},
      {"jigsaw", "jigsaw level N | jigsaw carry ID X Y | jigsaw carry SLOT home", "starts or plays a jigsaw picture"},
      {"challenge", "challenge target N | pieces N | fail", "sets up the running Jigsaw Challenge level"},
      {"boardview", "boardview fill 0|2|random | layers | grey | revive | rect | sprites | untilgrey | untilicebreak",
       "the board's developer views"},
      {"praise", "praise GROUPS STREAK [POINTS]", "plays the praise of a clear"},
      {"rewardui", "rewardui gift | trophy STEP | trophyup FROM TO | revival", "opens the day's-score reward widgets"},
      {"friends", "friends [player | day]", "the friends' state, a made-up friend or a day passed"},
      {"tasks", "tasks [start | complete]", "the target tasks"},
      {"firstphase", "firstphase", "starts the guided first game after the lessons"},
      {"homepage", "homepage single", "puts the earlier single-column home page in place"},
      {"experiments", "experiments", "opens the developers' experiment tool"},
      {"bot", "bot start [GAMES [LEVEL]] | bot stop | bot status", "the self-play bot"},
      {"quit", "quit", "quits as closing the window does; so does the end of input"},
  };
  return commands;
}

std::string CommandsHelpText() {
  // A long usage pushes its own effect right rather than every line's.
  constexpr std::size_t MAX_COLUMN = 40;
  std::size_t width = 0;
  // The column is as wide as the longest usage that still fits the limit. The usage of show has
  // exactly 40 characters, so it counts and sets the width to 40; that of bot has 49 and is passed
  // over.
  for (const CommandHelp& c : Commands())
    if (c.usage.size() <= MAX_COLUMN) width = std::max(width, c.usage.size());
  std::string text = "Commands, one a line on standard input, each answered with one line of JSON:\n";
  // The inner braces take the width from the argument after the usage. Padding never cuts text:
  // the 12 characters of "wait SECONDS" get 28 spaces, while a longer usage is printed whole with
  // its effect two spaces behind it.
  for (const CommandHelp& c : Commands()) text += fmt::format("  {:<{}}  {}\n", c.usage, width, c.effect);
  return text;
}

}  // namespace tessgrid::drive
