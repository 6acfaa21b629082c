// The gameplay facade between the board and everything around it: the one shared play core, the
// rule module of each board mode, the running game's score, and the game events.
#pragma once
#include <functional>
#include <map>
#include <memory>

#include <sigc++/signal.h>

#include "board/rules/abstract_block_module.h"
#include "board/rules/game_mode.h"

namespace tessgrid {

struct GameSnapshot;

// The classic game's part of the main save: its board, best score and new-record flags. The game
// manager binds it to the save record; until then the board keeps its own in memory.
class IClassicSave {
 public:
  virtual ~IClassicSave() = default;
  virtual GameSnapshot& Snapshot() = 0;
  virtual int& BestScore() = 0;
  virtual bool& AlreadyPlayBestEffect() = 0;
  virtual bool& CreateBestRecord() = 0;
  virtual void Save() = 0;
};

class BlockManager : public IGameModuleController {
 public:
  static BlockManager& Instance();
  ~BlockManager() override;

  PlayCore* Core() const { return _playCore.get(); }
  int CurScore = 0;
  bool IsFirstGiftTutorial = false;
  std::function<void()> OnTutorialFillSuccess;
  sigc::signal<void(bool)> OnFillSuccess;
  sigc::signal<void()> OnScoreActionEnd;
  sigc::signal<void(BlockSlot*)> OnPutHolder;
  sigc::signal<void()> OnNewGameBegin;
  sigc::signal<void()> OnNewGameEnd;
  sigc::signal<void()> OnGameInit;
  sigc::signal<void(int)> OnScoreAdded;

  // Builds the core and the mode table; runs once before any mode is entered.
  void Init();
  bool Initialised() const { return _playCore != nullptr; }
  void SetClassicSave(IClassicSave* save);
  IClassicSave& ClassicSave();

  void ChangeMode(EGameMode mode, EChangeModeStage stage) override;
  AbstractBlockModule* GetCurMode(EGameMode mode) const;
  // A mode's rule module, added by the feature that owns the mode; before or after Init.
  void RegisterMode(EGameMode mode, std::unique_ptr<AbstractBlockModule> module);
  AbstractBlockModule* Active() const { return _activeMode; }

  void StartGame(StartGameSource source);
  void RestartGame(StartGameSource source);
  int Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd, BlockSlot* from);
  void FillBoardSuccess(BlockSlot* bs, Draggable* drag);
  bool PutToHolder(BlockSlot* bs, Draggable* drag);
  bool ProcessFailure();
  void DebugForceFail();
  void NewTutorialGame(const std::vector<int>& blocks, int targetIndex, IntVector2 targetPosition, const BoolGrid& data,
                       bool needRefreshBoard);
  void MakeChessForGuide(const std::vector<int>& blocks, const BoolGrid& data, bool freshSlots);
  void SaveForFirstPhaseGuide();

  int BestScore();
  // The IQ mode's best rating, kept in its own record.
  int BestScoreIq() const;
  void SetBestScore(int score);
  bool AlreadyPlayBestEffect();
  void SetAlreadyPlayBestEffect(bool value);
  bool CreateBestRecord();
  void SetCreateBestRecord(bool value);
  void ClearBest() { SetBestScore(0); }
  // Writes the classic board into the save, only while the classic mode runs.
  void SaveTraditional();

 private:
  BlockManager();
  std::unique_ptr<PlayCore> _playCore;
  std::map<EGameMode, std::unique_ptr<AbstractBlockModule>> _modeMap;
  AbstractBlockModule* _activeMode = nullptr;
  std::unique_ptr<IClassicSave> _memorySave;
  IClassicSave* _save = nullptr;
};

}  // namespace tessgrid
