// A developer tool that plays the classic game by itself for a number of games and reports, per game
// and on average, the score, the moves, the clears and the behaviour level it reached.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sigc++/connection.h>

#include "board/rules/int_vector2.h"
#include "core/time/scheduler.h"
#include "engine/task.h"

namespace tessgrid {

class BlockSlot;

enum class AIType { Alpha = 0 };

struct AISettings {
  tessgrid::AIType Type = tessgrid::AIType::Alpha;
  int TargetGameCount = 1;
  int OriginalLevel = 1;
  bool IsOriginalLevelLocked = false;
};

struct AIData {
  static constexpr int MinComboNum = 2;
  static constexpr int MaxComboNum = 12;
  int TargetGameCount = 0, CurGameCount = 0;
  int BehaviorScore = 0;
  std::array<int, 6> BehaviorPoints{};
  float UsedTime = 0, Score = 0, StepCount = 0, StreakCount = 0, MaxStreak = 0, ClearCount = 0;
  std::array<float, 13> ComboCounts{};
  float TotalUsedTime = 0, TotalScore = 0, TotalStepCount = 0, TotalStreakCount = 0, TotalMaxStreak = 0,
        TotalClearCount = 0;
  std::array<float, 13> TotalComboCounts{};
};

class BaseAI {
 public:
  explicit BaseAI(AIType type) : Type(type) {}
  virtual ~BaseAI() = default;
  AIType Type;
  virtual void OnActivate() = 0;
  virtual void OnDeactivate() = 0;
  // Plays one game.
  virtual Task StartAI() = 0;
};

// Plays the piece whose best placement clears the most; otherwise the placement that touches the
// fewest empty cells, leaves the fewest separate holes and the most compact board.
class AIAlpha : public BaseAI {
 public:
  AIAlpha() : BaseAI(AIType::Alpha) {}
  void OnActivate() override;
  void OnDeactivate() override;
  Task StartAI() override;

  // One move: a placement (of a dealt piece, or of the held one when no dealt piece fits) or a
  // holder move. False when no piece can move now.
  bool Step();
  void SetCanOnlyMoveToHolder() { _canOnlyMoveToHolder = true; }
  void SetGameAsFailed() { _isGameFailed = true; }
  bool GameFailed() const { return _isGameFailed; }

  struct GridUtility {
    int RowIndex = 0, ColumnIndex = 0;
    bool CanBePutBlock = false, CanCauseClear = false;
    int ComboCount = 0, IncEmptySlots = 0, EmptyAreaConnectedComponents = 0, BlockAreaConnectedComponents = 0;
    void ClearData() { *this = GridUtility{}; }
  };

 private:
  BlockSlot* TryGetDraggable() const;
  IntVector2 SelectPosition(int blockId);
  int CalIncEmptySlots(int x, int y, int blockId);
  void CalConnectedComponents(GridUtility& u, int blockId);
  bool PlaceBlock(BlockSlot* slot, IntVector2 cell);  // false when the board refused it
  void MoveToHolder();
  void MarkPiece(int x, int y, int blockId);

  bool _canOnlyMoveToHolder = false;
  bool _isGameFailed = false;
  std::array<std::array<GridUtility, 9>, 9> _grid{};
  std::vector<GridUtility*> _minEdges, _minRegions;
  std::array<std::array<int, 9>, 9> _scratch{};
  std::array<std::array<int, 9>, 9> _board{};  // the board of the running search, cells EMPTY or PIECE
  std::vector<IntVector2> _stack;
  sigc::connection _holderHook;
};

class AIManager {
 public:
  static AIManager& Instance();

  void Init();
  // Starts the game loop on the scheduler. While it works, a lost game is booked and a new one starts.
  void StartAI(const AISettings& settings);
  void SetAI(const AISettings& settings);
  void StopAI();
  bool IsAIWorking() const { return _isAIWorking; }
  bool IsTargetGameCountReached() const { return _isTargetGameCountReached; }

  void UpdateStreakCountData(int streak);
  void UpdateMaxStreakData(int streak);
  void UpdateClearCountData();
  void UpdateComboData(int groups);
  void UpdateCurGameScore();
  void UpdateBehaviorScore();
  void UpdateStepCountData() { _data.StepCount += 1; }
  void UpdateGameData();
  void ClearSingleGameData();
  void ClearAllGameData();
  std::string DisplaySingleGameData() const;
  std::string DisplayFinalData() const;

  const AIData& Data() const { return _data; }
  AIAlpha* Active() const { return _active; }

 private:
  Task StartRunningAI();
  AIData _data;
  std::map<AIType, std::unique_ptr<AIAlpha>> _bots;
  AIAlpha* _active = nullptr;
  Scheduler::TaskId _loop = 0;
  bool _isAIWorking = false;
  bool _isTargetGameCountReached = false;
  bool _isOriginalLevelLocked = false;
  int _originalLevel = 1;
  std::vector<sigc::connection> _hooks;
};

}  // namespace tessgrid
