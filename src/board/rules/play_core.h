// The state of one game on the 9x9 board and the entry of its committed moves: places and scores a
// piece, keeps the streak and the count of deals, deals into the slots, loads and saves a snapshot,
// and relays the board's and the slots' events to the active rule module and the screens.
#pragma once
#include <vector>

#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include "board/rules/block.h"
#include "board/rules/game_grid.h"

namespace tessgrid {

class BlockSlot;
struct GameSnapshot;

class PlayCore {
 public:
  explicit PlayCore(int gridSize);
  ~PlayCore();
  PlayCore(const PlayCore&) = delete;
  PlayCore& operator=(const PlayCore&) = delete;

  int Score() const { return _score; }
  // A rise is reported to the statistics; every change is raised.
  void SetScore(int value);

  int Streak = 0;
  int Round = 0;

  sigc::signal<void(int)> ScoreAction;
  sigc::signal<void(GameGrid&)> GameGridAction;
  sigc::signal<void(int, const LineFlags&, const LineFlags&, const LineFlags&)> LineClearAction;
  sigc::signal<void(bool)> SlotAction;
  sigc::signal<void()> HolderAction;

  // -1 no fit, -2 rotation unpaid, else the groups cleared; a committed move is scored.
  int Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd = nullptr,
           BlockSlot* from = nullptr);
  // The points of one move, computed with the streak before the move.
  int ScoreFormula(int clearCount, int clearLineCount, int blockValue) const;
  // Deals; a given list is dealt unchanged and counts no round. Returns the generation type.
  int GenBlocks(const std::vector<int>* blocks = nullptr);
  void PostGen(const std::vector<int>& blocks);
  // Deals those of the given slots that are empty anew, beside the pieces still dealt, by the
  // mode's own generator: for a loaded game that lost pieces. No round begins and no slot event is
  // raised, as for a load. Answers the ids dealt, slot by slot.
  std::vector<int> DealSlots(const std::vector<int>& slots);
  void Load(const GameSnapshot& snapshot);
  GameSnapshot Snapshot();
  void SnapshotForPuzzle(std::vector<int>& grid, std::vector<int>& slots);
  float BlankRate() const;

 private:
  int _score = 0;
  std::vector<sigc::connection> _connections;
};

}  // namespace tessgrid
