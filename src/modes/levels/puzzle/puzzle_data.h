// One level of the player's Puzzle list: what is saved of it, the board of its running run, and the
// rules object that answers whether the run is won or lost.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/rules/int_vector2.h"
#include "data/config/puzzle_config.h"
#include "modes/levels/puzzle/puzzle_define.h"

namespace tessgrid {

struct PuzzleChestData {
  int Type = 1;  // 1 rotate items, 0 a key
  int Count = 0;
  bool IsOpened = false;
  void Fields(Archive& a) { a("Type", Type)("Count", Count)("IsOpened", IsOpened); }
};

class PuzzleData {
 public:
  using Pos = PuzzleConfig::Pos;

  // Saved.
  int id = 0;
  int cfg_id = 0;
  int create_day = 0;
  int expired_day = 0;
  int create_index = 0;
  int running_state = PuzzleDefine::PUZZLE_STATE_IDLE;
  bool hint_enabled = false;
  bool has_rv_reward = false;
  // From the level table.
  int puzzle_type = 0;
  int difficulty = 0;
  std::string cfg_file_name;
  // The run.
  int end_type = PuzzleDefine::PUZZLE_END_NORMAL;
  int time_cost = 0;
  std::vector<int> grid;
  std::vector<int> slots;
  std::vector<Pos> collected;
  std::vector<Pos> to_collects;
  int clear_total = 0;
  int collect_total = 0;
  // Saved.
  int play_count = 0;
  int win_count = 0;
  int win_cost = 0;
  std::vector<PuzzleChestData> chest_list;
  int chest_free_count = 0;

  void Fields(Archive& a) {
    a("id", id)("cfg_id", cfg_id)("create_day", create_day)("expired_day", expired_day)("create_index", create_index);
    a("running_state", running_state)("hint_enabled", hint_enabled)("has_rv_reward", has_rv_reward);
    a("play_count", play_count)("win_count", win_count)("win_cost", win_cost)("chest_list", chest_list);
    a("chest_free_count", chest_free_count);
  }

  // The level's row and board; none when the table lacks it.
  const PuzzleConfig* Config() const { return PuzzleConfig::Get(cfg_id); }

  // A new run begins unless the last one was cut off by the end of the app; both lay the board out.
  bool Start();
  void LoadGridFromCfg();
  // Ends a run without a result; true when one was running.
  bool Exit(int endType);
  void Success();
  void OnFillBoard(int blockId);
  // Fills the unsaved fields from the level table; false when the row is gone.
  bool OnCreate();

  int GetProgressMax() const;
  int GetProgressCurrent() const;
  bool HasCollectComplete() const { return GetCollectedCount() >= collect_total; }
  int GetCollectedCount() const { return static_cast<int>(collected.size()); }
  void ReadCollectInfo(std::map<IntVector2, int>& map) const;
  void CollectItem(int x, int y);
  bool IsRunning() const { return running_state == PuzzleDefine::PUZZLE_STATE_RUNNING; }
  void Reset() { time_cost = 0; }
  void AddPlayTime(int ms) { time_cost += ms; }
  void Fail() { running_state = PuzzleDefine::PUZZLE_STATE_IDLE; }

  // Reward chests: no level of this game is given any, but older saves may carry them.
  bool HasFreeBoxToOpen() const;
  void OpenChest(int index, bool fromAd);
  void CreateChests();
  const std::vector<PuzzleChestData>& GetChests() const { return chest_list; }
  void ClearChests();

 private:
  void ClearBoard();
};

// The running level's rules: a new one for every start of a game in the mode.
class AbstractPuzzle {
 public:
  enum class EPuzzleState { Running = 0, Failed = 1, Succeed = 2 };

  explicit AbstractPuzzle(std::shared_ptr<PuzzleData> data) : PuzzleData_(std::move(data)) {}
  virtual ~AbstractPuzzle() = default;

  EPuzzleState Stage = EPuzzleState::Running;
  const std::shared_ptr<PuzzleData>& Data() const { return PuzzleData_; }

  void Enter();
  void OnFillBoard(int blockId) { PuzzleData_->OnFillBoard(blockId); }
  bool CheckSuccess() { return DoCheckSuccess(); }
  bool CheckFailure() { return DoCheckFailure(); }
  // Each acts once a run.
  void ProcessSuccess();
  void ProcessFailure();
  void Restart(bool soft);
  void Exit(int endType);

  static std::unique_ptr<AbstractPuzzle> Make(std::shared_ptr<PuzzleData> data);

 protected:
  virtual void DoEnter() {}
  virtual void DoExit() {}
  virtual void DoRestart() {}
  virtual bool DoCheckFailure();
  virtual bool DoCheckSuccess() = 0;
  virtual void InnerProcessSuccess() {}
  virtual void InnerProcessFailure() {}

  std::shared_ptr<PuzzleData> PuzzleData_;
};

class CleanPuzzle final : public AbstractPuzzle {
 public:
  using AbstractPuzzle::AbstractPuzzle;

 protected:
  bool DoCheckSuccess() override;
};

class CollectPuzzle final : public AbstractPuzzle {
 public:
  using AbstractPuzzle::AbstractPuzzle;

 protected:
  bool DoCheckSuccess() override { return PuzzleData_->HasCollectComplete(); }
};

}  // namespace tessgrid
