// The rule module of the endless classic game, also run while the first-run tutorial plays. It
// starts or resumes the stored board, books every placement and holder move, keeps the score and
// the best score, has the next pieces dealt and decides when the game is over. The other dealing
// modes derive from it and override only what differs.
#pragma once
#include <functional>

#include <sigc++/connection.h>

#include "board/rules/abstract_block_module.h"

namespace tessgrid {

class TraditionBlockModule : public AbstractBlockModule {
 public:
  static constexpr const char* PositionGameResume = "game_resume";
  static constexpr const char* LastFailedByDebugKey = "LastFailedByDebugKey";
  // Raised when the bot plays and only the holder can still take the last piece.
  static sigc::signal<void()>& ActionCanOnlyMoveToHolder();
  // A new player's first game, lost early, may be offered one second chance (its switch keeps it
  // off). The offer is a dialog that the start-up connects here; it calls back with the choice.
  static constexpr int REVIVAL_SCORE_LIMIT = 1000;
  static constexpr double REVIVAL_OFFER_DELAY = 2.0;
  static constexpr int REVIVAL_PIECE = 101;
  static inline std::function<void(std::function<void()> decline, std::function<void()> revive)> ShowRevivalOffer;

  void EnterMode() override;
  void ExitMode() override;
  void StartGame(StartGameSource source) override;
  void RestartGame(StartGameSource source) override { NewGame(source); }
  int Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd,
           BlockSlot* from) override;
  void FillBoardSuccess(BlockSlot* bs, Draggable* drag) override;
  bool PutToHolder(BlockSlot* bs, Draggable* drag) override;
  bool ProcessFailure() override { return InnerProcessFailure(false); }
  void DebugForceFail() override;
  void NewTutorialGame(const std::vector<int>& blocks, int targetIndex, IntVector2 targetPosition, const BoolGrid& data,
                       bool needRefreshBoard) override;
  void MakeChessForGuide(const std::vector<int>& blocks, const BoolGrid& data, bool freshSlots) override;
  void SaveForFirstPhaseGuide() override {}

  // Whether the running game has ended; it ends once, and nothing is dealt or tested after that.
  bool IsGameOver() const { return _gameOver; }
  int DeltaScore() const { return _deltaScore; }

 protected:
  void NewGame(StartGameSource source);
  virtual void GenNewBlocks(const std::vector<int>* initBlocks);
  // Whether this is the endless classic game itself: only its moves feed the adaptive difficulty
  // and the install-day count of pieces played from the holder.
  virtual bool IsClassicGame() const { return true; }
  void FillSlot(bool gen);
  bool CheckFailure();
  bool InnerProcessFailure(bool fromRevival);
  // Offers the second chance instead of ending the game, when the player may have it.
  bool ProcessNewUserRevival();
  // The second chance: an empty holder and three single cells.
  void GenerateNewUserRevivalBlocks();
  void DoFailedAction(bool fromRevival);
  virtual void UpdateScoreAction(int score);
  virtual void ClearAction(int count, const LineFlags& efx, const LineFlags& efy, const LineFlags& cubes);
  void OnRotateModeChange(bool on);
  // A new game or a loaded one replaces the last: work queued for the old one is dropped.
  void BeginGame();
  // Deals again the slots the saved game lost to pieces the game does not know, beside the pieces
  // kept; when none is kept the resume's own deal of a round fills them.
  void DealLostSlots();
  // Deals a round when every slot of the loaded game is empty and `mayDeal`, else shows the
  // loaded pieces in their slots.
  void DealOrShowSlots(bool mayDeal);
  // The end of starting a loaded challenge board: its pieces, the holder, the game's start
  // signal and the first test for a loss.
  void FinishLoadedGame();
  // A piece put on the board from the holder, counted by its id (the families of four turns, then
  // every piece); and the holder shown open again.
  static void CountHolderOut(int placedId);
  void ShowHolderOpen();
  // The piece just parked in the holder, counted by its id.
  static void CountHolderIn();

  int _deltaScore = 0;
  bool _gameOver = false;
  unsigned _gameSerial = 0;
  std::vector<sigc::connection> _connections;
};

}  // namespace tessgrid
