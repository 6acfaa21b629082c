// The driver: the game without a window, on a virtual clock, answering one command a line
// with one line of JSON. Pointer commands go through the scene's real hit-testing.
#pragma once
#include <functional>
#include <map>
#include <string>

#include <glm/vec2.hpp>

#include "command_line.h"
#include "engine/json.h"

namespace tessgrid::desktop {
class Host;
}
namespace tessgrid::scene {
class Node;
}
namespace tessgrid {
class BlockBoardBase;
class Draggable;
}  // namespace tessgrid

namespace tessgrid::drive {

class Driver {
 public:
  explicit Driver(desktop::Host& host);

  // Runs one command and answers {"ok":true,...} or {"ok":false,"error":"..."}.
  Json Execute(std::string_view line);
  // The `quit` command, or the game quitting by itself (the exit dialog's button), as a window
  // closes when the player leaves.
  bool QuitRequested() const;

  // Runs frames of virtual time; requests in flight are given real time to finish.
  void RunFrames(int frames);
  void RunSeconds(double seconds);

 private:
  using Handler = std::function<Json(const CommandLine&)>;
  void Register(const char* verb, Handler handler) { handlers_[verb] = std::move(handler); }
  // Every command has its line in --help, and every line its command; a gap is logged as an error.
  void CheckHelp() const;

  Json Wait(const CommandLine& c);
  Json Tap(const CommandLine& c);
  Json Press(const CommandLine& c);
  Json Move(const CommandLine& c);
  Json Release(const CommandLine& c);
  Json Back(const CommandLine& c);
  Json Type(const CommandLine& c);
  Json Pause(const CommandLine& c);
  Json Resume(const CommandLine& c);
  Json Clock(const CommandLine& c);
  Json State(const CommandLine& c);
  // Carries a piece onto a cell or into the holder, and lets go unless told to hold on.
  Json Drag(const CommandLine& c, bool letGo);
  Json Turn(const CommandLine& c);  // taps a piece
  // Carries a slot's piece to a cell chosen by a rule (any, clear, noclear, item, least), nearest
  // an aimed cell when given, and answers the cell.
  Json Place(const CommandLine& c);
  // The same, or with the finger kept down over the cell (`carry SLOT RULE`).
  Json PlaceOrCarry(const CommandLine& c, bool letGo);
  // Places dealt pieces by a rule, one after another, until none has a place by it (parking one
  // in an empty holder first) or MOVES are down; answers how many were placed and parked. The
  // rule `lose` plays on to the end of the game, clearing as little as it can. An aim (`near ROW
  // COLUMN`), `turned` and a goal (`until ...`) steer it and stop it where a scene needs it.
  Json Pack(const CommandLine& c);
  // Answers whether the rules took the piece at the cell, when it lets go.
  Json CarryToCell(BlockBoardBase& view, Draggable& piece, int row, int column, bool letGo);
  // A quick finger from the piece to where its anchor cell is over `target`.
  void CarryTo(Draggable& piece, glm::vec2 target, bool letGo);
  void BoardState(Json& j);
  void StackState(Json& j);
  Json Widgets(const CommandLine& c);
  Json Pictures(const CommandLine& c);
  Json Screenshot(const CommandLine& c);
  Json Tree(const CommandLine& c);   // the node hierarchy, for finding paths
  Json Rects(const CommandLine& c);  // the screen rectangles of the showing nodes at a path
  Json Bot(const CommandLine& c);    // the self-play bot: start [GAMES [LEVEL]], stop, status
  Json Link(const CommandLine& c);   // an app link arrives while the game runs
  Json Start(const CommandLine& c);  // closes dialogs and pages and enters a mode
  Json RewardUi(const CommandLine& c);
  Json Show(const CommandLine& c);  // opens a screen or dialog by its name
  Json StartPuzzle();
  Json Quit(const CommandLine& c);

  // The visible node whose path ends with `path`, or null.
  scene::Node* FindWidget(std::string_view path);
  // A quick finger: press, hold a few frames, and let go.
  void TapAt(glm::vec2 screen);

  desktop::Host& host_;
  std::map<std::string, Handler, std::less<>> handlers_;
  bool quit_ = false;
  bool pressed_ = false;
};

// The two answers every command gives: a failure that says why, and a plain success.
Json Fail(std::string_view error);
Json Ok();

}  // namespace tessgrid::drive
