// The rule module of a Puzzle level: a fixed board and up to four fixed pieces that are used up,
// never dealt. The level's own rules object says after each placement whether it is won or lost;
// this module runs it on the shared board and writes the board back into the level's record.
#pragma once
#include <memory>
#include <vector>

#include <sigc++/connection.h>

#include "board/rules/abstract_block_module.h"

namespace tessgrid {

class AbstractPuzzle;
class PuzzleData;
struct GameSnapshot;

class PuzzleBlockModule : public AbstractBlockModule {
 public:
  PuzzleBlockModule();
  ~PuzzleBlockModule() override;

  void EnterMode() override;
  void ExitMode() override;
  void StartGame(StartGameSource source) override;
  void RestartGame(StartGameSource source) override;
  int Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd,
           BlockSlot* from) override;
  void FillBoardSuccess(BlockSlot* bs, Draggable* drag) override;
  bool PutToHolder(BlockSlot* bs, Draggable* drag) override;
  // The level's own test runs after each placement instead.
  bool ProcessFailure() override { return false; }
  void DebugForceFail() override {}
  void NewTutorialGame(const std::vector<int>&, int, IntVector2, const BoolGrid&, bool) override {}
  void MakeChessForGuide(const std::vector<int>&, const BoolGrid&, bool) override {}
  void SaveForFirstPhaseGuide() override {}

  AbstractPuzzle* Level() const { return _puzzle.get(); }
  // The start of a run as the board loads it: no score, no round, the level's cells and pieces.
  static GameSnapshot GetPuzzleGameSnapshot(const PuzzleData* data);
  // The layers above the first of each cell of a level's board: its value less one, 0 when empty.
  static std::vector<int> GetExtraNumbers(const std::vector<int>& grid);
  static constexpr std::size_t EXTRA_NUMBERS_CAPACITY = 128;

 private:
  void InnerStartGame();
  bool ProcessGameState();
  void ClearAction(int count, const LineFlags& efx, const LineFlags& efy, const LineFlags& cubes);
  void FillSlot(bool gen);

  std::unique_ptr<AbstractPuzzle> _puzzle;
  std::vector<sigc::connection> _connections;
};

}  // namespace tessgrid
