/*
 * Tries a placement on the working copy and commits it only when asked to. Fill lays the piece
 * with FillTestWithBoxes, takes out full groups with ClearTestWithBoxes, then raises the event,
 * saves the undo state, commits and signals the change. Returning before the commit leaves the
 * committed cells as they were. The working copy is shared, so each new test overwrites the result
 * of the one before.
 */
#include "board/rules/game_grid_handler.h"

#include "board/rules/board_context.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"

namespace tessgrid {

GameGridHandler& GameGridHandler::Instance() {
  static GameGridHandler instance;
  return instance;
}

bool GameGridHandler::FillTestWithBoxes(GameGrid& g, const Block& block, IntVector2 anchor) {
  // Copy works on the manager's own grid, so the grid passed in must be that one.
  GameGridDataManager::Instance().Copy();
  for (const auto& [dx, dy] : block.Offsets()) {
    int x = anchor.x + dx, y = anchor.y + dy;
    if (y < 0 || x >= GRID_SIZE || x < 0 || y >= GRID_SIZE) return false;
    // A refusal can leave part of the piece in the working copy; the next test's Copy replaces it.
    if (g._tData[x][y]) return false;
    g._tData[x][y] = true;
    g._tXCount[x]++;
    g._tYCount[y]++;
    g._tCubeCount[BoxOf(x, y)]++;
  }
  // Cross-check by row totals: with 30 cells filled, a piece of 4 must leave 34.
  int before = 0, after = 0;
  for (int i = 0; i < GRID_SIZE; ++i) {
    before += g.xCount[i];
    after += g._tXCount[i];
  }
  return before + block.Length() == after;
}

int GameGridHandler::ClearTestWithBoxes(GameGrid& g, bool modify) {
  int full = 0;
  for (int i = 0; i < GRID_SIZE; ++i) {
    // Groups are all judged before a cell is removed, so a full row and a full column that cross
    // count as 2.
    g._efCube[i] = g._tCubeCount[i] == 9;
    g._efLineX[i] = g._tXCount[i] == GRID_SIZE;
    g._efLineY[i] = g._tYCount[i] == GRID_SIZE;
    full += g._efCube[i] + g._efLineX[i] + g._efLineY[i];
  }
  // A cell in several full groups still loses exactly one layer, or is cleared once.
  for (int x = 0; x < GRID_SIZE && full > 0; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) {
      if (!g._efLineX[x] && !g._efLineY[y] && !g._efCube[BoxOf(x, y)]) continue;
      // A layered cell stays filled and counted, so its group may still be full on the next pass.
      if (g._tExtraNumber[x][y] > 0) {
        g._tExtraNumber[x][y]--;
      } else if (g._tData[x][y]) {
        g._tData[x][y] = false;
        g._tXCount[x]--;
        g._tYCount[y]--;
        g._tCubeCount[BoxOf(x, y)]--;
      }
    }
  // Later passes overwrite the flags above; this copy keeps the groups of the committing pass.
  if (modify) {
    g._modifyEfLineX = g._efLineX;
    g._modifyEfLineY = g._efLineY;
    g._modifyEfCube = g._efCube;
  }
  return full;
}

int GameGridHandler::Fill(const Block& block, IntVector2 anchor, bool isRotated, bool modify, const PointData* pd,
                          BlockSlot* from) {
  auto& data = GameGridDataManager::Instance();
  GameGrid& g = data.Grid();
  if (!FillTestWithBoxes(g, block, anchor)) return FILL_NO_FIT;
  if (!modify) return ClearTestWithBoxes(g, false);
  bool carried = false;
  if (pd) {
    for (const auto& [dx, dy] : block.Offsets()) {
      // The layer point has its axes swapped: x 1, y 0 matches the offset of row 0, column 1.
      if (pd->x == dy && pd->y == dx) {
        g._tExtraNumber[anchor.x + dx][anchor.y + dy] += pd->layer;
        carried = true;
      }
    }
  }
  // The rotation is charged only after the piece is known to fit.
  if (isRotated && !BoardContext::Get().CostRotateItem()) return FILL_ROTATE_UNPAID;
  // Only this pass is returned; groups cleared by the extra passes below are not added.
  int r = ClearTestWithBoxes(g, true);
  // A piece that brought ice may leave a group full after the first pass; clear it down.
  if (carried && r >= 1)
    while (ClearTestWithBoxes(g, false) > 0) {
    }
  EventBus::Call(GameEventDef::BeforeFillId, FillEvent{from, anchor, r});
  // The undo state must be taken before the commit overwrites the old board.
  data.SaveToTemp();
  data.ReverseCopy();
  GameGridDataManager::GridAction().emit();
  return r;
}

int GameGridHandler::Sum(const std::vector<int>& values) {
  int sum = 0;
  for (int v : values) sum += v;
  return sum;
}

void GameGridHandler::ClearGridData(int) {
  // The size is ignored, and the undo state is emptied as well.
  GameGridDataManager::Instance().LoadData(BoolGrid{}, nullptr);
}

void GameGridHandler::SetGridData(const BoolGrid& data, const IntGrid* extraNumbers) {
  GameGridDataManager::Instance().LoadData(data, extraNumbers);
}

void GameGridHandler::BroadcastGridAction() {
  GameGridDataManager::GridAction().emit();
}

void GameGridHandler::ClearLastFilled(GameGrid&) {
  GameGridDataManager::Instance().RestoreFormTemp();
  GameGridDataManager::GridAction().emit();
}

}  // namespace tessgrid
