// Plays one jigsaw level: every action changes the model at once and queues an operation that
// brings the views into line, one finished operation a frame. It keeps the undo stack, the
// restart, the hand-over to the result dialog, the play time and the first-level tutorial.
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <stack>
#include <vector>

#include "engine/scene/ref.h"
#include "modes/jigsaw/jigsaw_board_view.h"
#include "modes/jigsaw/jigsaw_level_data.h"
#include "modes/jigsaw/jigsaw_manager.h"

namespace tessgrid {

namespace widgets {
class Text;
}

// None holds before Init and after Clear. Operate lasts while view changes are queued. Success
// refuses further moves, and Restart is passed through within a single call.
enum class EJigsawGameState { None, Idle, Operate, Success, Restart };
enum class EJigsawRecordType { PoolToBoard, BoardToPool };

// One piece's step in a record. Pos is the cell the piece was placed on or, for a pushed-out
// piece, the cell it had to leave.
struct JigsawMove {
  EJigsawRecordType Type = EJigsawRecordType::PoolToBoard;
  int BlockId = 0;
  JigsawCell Pos{0, 0};
};

// One undo step: the piece that was placed and the pieces its placing sent back to the pool. Both
// are undone together.
struct JigsawRecord {
  JigsawMove Main;
  std::vector<JigsawMove> Exclusives;
};

// The undo stack, newest move on top. It stores ids and cells rather than pointers, so a record
// depends on no view.
class JigsawGameRecorder {
 public:
  int RecordCount() const { return static_cast<int>(_stack.size()); }
  void Push(JigsawRecord r) { _stack.push(std::move(r)); }
  std::optional<JigsawRecord> Pop();
  void Clear() { _stack = {}; }

 private:
  std::stack<JigsawRecord> _stack;
};

class JigsawGameController;

// An operation that brings the views into line with a change the model has made already.
class JigsawOperation {
 public:
  virtual ~JigsawOperation() = default;
  // Set by the operation itself when its work is done, or by Finish. The controller removes the
  // operation in the tick where it sees this.
  bool IsComplete = false;
  bool IsRunning = false;
  // Must be called before Enter. The pointers are borrowed from the controller, which owns both
  // the board and the queue.
  void SetBoard(JigsawBoard* board, JigsawBlockPool* pool, JigsawGameController* owner) {
    _board = board;
    _pool = pool;
    _owner = owner;
  }
  // May set IsComplete straight away; IsRunning turns true even then, and stays so until Exit.
  void Enter() {
    DoEnter();
    IsRunning = true;
  }
  void Tick() {
    if (!IsComplete) DoTick();
  }
  void Exit() {
    DoExit();
    IsRunning = false;
  }
  // Ends at once, with every view where the operation was taking it.
  virtual void Finish();

 protected:
  virtual void DoEnter() = 0;
  virtual void DoTick() = 0;
  virtual void DoExit() = 0;
  // Looks the view up by id through the controller, whether it is on the board or in the pool.
  // Null if there is no such view.
  JigsawBlock* View(int id) const;
  JigsawBoard* _board = nullptr;
  JigsawBlockPool* _pool = nullptr;
  JigsawGameController* _owner = nullptr;
};

// Shows a dropped piece on the board without a flight. Ids are kept instead of views, so one
// destroyed in the meantime is simply not found.
class MoveOperation final : public JigsawOperation {
 public:
  MoveOperation(int blockId, JigsawCell grid, std::vector<int> exclusives)
      : _blockId(blockId), _grid(grid), _exclusives(std::move(exclusives)) {}

 protected:
  void DoEnter() override;
  void DoTick() override {}
  void DoExit() override {}

 private:
  int _blockId;
  JigsawCell _grid;
  std::vector<int> _exclusives;
};

// Shows a hint: the same exchange as a move, but with flights, which keep the queue busy for a
// while.
class HintOperation final : public JigsawOperation {
 public:
  // How long a hint holds the queue, in the units of the clock's gameTime. Until then the state
  // stays Operate and CanHint refuses.
  static constexpr double FLY_TIME = 0.5;
  HintOperation(int blockId, JigsawCell pos, std::vector<int> exclusives)
      : _blockId(blockId), _pos(pos), _exclusives(std::move(exclusives)) {}
  void Finish() override;

 protected:
  void DoEnter() override;
  void DoTick() override;
  void DoExit() override {}

 private:
  int _blockId;
  JigsawCell _pos;
  std::vector<int> _exclusives;
  // The game time at which the hint counts as done, set on entry.
  double _exitTime = 0;
};

// Owns its record, because the controller has already taken it off the undo stack.
class RevertOperation final : public JigsawOperation {
 public:
  explicit RevertOperation(JigsawRecord record) : _record(std::move(record)) {}

 protected:
  void DoEnter() override;
  void DoTick() override {}
  void DoExit() override {}

 private:
  JigsawRecord _record;
};

class JigsawGameController {
 public:
  static constexpr const char* BLOCK_LAYOUT = "Prefab/Element/JigsawBlock";

  void Load(const JigsawConfig& cfg, const ConfJigsawLevel& levelCfg);
  void Init(const JigsawBoardUI& board, const JigsawPoolUI& pool, widgets::Text* title);
  void Update(float dt);
  EBlockState OnBlockDragEnd(JigsawBlock& block);
  bool CanHint() const;
  bool Hint();
  // Looks at the stack alone; Revert also refuses by state, so it can return false while this is
  // true.
  bool CanRevert() const { return _recorder.RecordCount() > 0; }
  // Returns whether an undo step was taken. Several may be queued in a row, as the model is
  // updated at once.
  bool Revert();
  void Restart();
  void StartTutorial();
  void StopTutorial();
  void OnApplicationPause();
  void Clear();

  int JigsawId() const { return _cfg.ID; }
  EJigsawGameState State() const { return _curState; }
  const JigsawLevelData& Level() const { return _levelData; }
  JigsawBoard& Board() { return _board; }
  JigsawBlockPool& Pool() { return _pool; }
  const JigsawPoolUI& PoolUI() const { return _poolUi; }
  JigsawBlock* ViewOf(int blockId) const;
  // Counts the operation in progress too, since it stays at the front until it has ended.
  std::size_t PendingOperations() const { return _operations.size(); }
  bool HasTutorialBlock() const { return static_cast<bool>(_tutorialBlock); }

 private:
  void TickOperation();
  void AddOperation(std::unique_ptr<JigsawOperation> op);
  void ChangeState(EJigsawGameState to);
  void OnSuccess();
  JigsawBlock* CreateBlock(JigsawBlockData* data);
  void Record(const JigsawBlockData& block, JigsawCell cell, const JigsawLevelData::Blocks& exclusives);
  static std::vector<int> Ids(const JigsawLevelData::Blocks& blocks);
  void FinishPending();

  JigsawLevelData _levelData;
  ConfJigsawLevel _levelCfg;
  JigsawConfig _cfg;
  JigsawBoard _board;
  JigsawBlockPool _pool;
  JigsawPoolUI _poolUi;
  JigsawGameRecorder _recorder;
  // Each entry can turn null when its view is destroyed, so loops test it before use.
  std::vector<scene::Ref<JigsawBlock>> _blocks;
  // Kept apart from _blocks, because it shares its data with a real piece and would confuse the
  // lookup by id.
  scene::Ref<JigsawBlock> _tutorialBlock;
  EJigsawGameState _curState = EJigsawGameState::None;
  // Worked from the front, with new operations added at the back, so the views change in the order
  // the model did.
  std::deque<std::unique_ptr<JigsawOperation>> _operations;
  JigsawLevelData::Blocks _scratch;  // the pushed-out pieces of one move, reused
  // The part of a millisecond not recorded yet, below 1 after each update.
  double _timeCarry = 0;
};

}  // namespace tessgrid
