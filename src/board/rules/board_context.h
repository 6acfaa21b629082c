// What the board rules need from the rest of the game, handed in by the start-up: the experiment
// switches that change the rules, the running mode, the tutorial state and the rotate items.
#pragma once
#include <functional>
#include <string_view>

#include <sigc++/signal.h>

#include "board/rules/game_mode.h"
#include "engine/hook.h"

namespace tessgrid {

struct RoundInfo;

struct BoardSwitches {
  bool IsAlgorithmTest190 = true;       // scoring and dealing of 1.9.5 and later
  bool IsCoreAlgorithmTest = true;      // temporary levels
  bool SmallGroupAlgorithmTest = true;  // any of these four: behaviour dealing and scoring
  bool IsAndroidNewUserForDownAlgorithm = true;
  bool IsDownAlgorithmOldUser = false;
  bool IsDownAlgorithmNewUser = false;
  bool IsNewDifferent = true;  // first-day piece lists
  bool IsIceStar = false;
  bool IsNewPlayerRevival = false;
  bool IsStraightMode = false;            // the first classic deals come from the one-clear rows
  bool IsNewAlgorithmTest = false;        // a new record's level is set from the best score
  bool IsAdjustedAlgorithmTest = false;   // now and then a game dealt well above the level
  bool IsHolderAndAlgorithmTest = false;  // no holder: a lone piece that fits nowhere ends the game

  bool AnyBehaviorAlgorithm() const {
    return IsCoreAlgorithmTest || IsAndroidNewUserForDownAlgorithm || IsDownAlgorithmOldUser || SmallGroupAlgorithmTest;
  }
  // The switches of a player whose first launch was at `version`; `downOldUserExperiment` is the
  // experiment value that opens the level-down rule for the oldest players.
  static BoardSwitches ForFirstLaunch(std::string_view version, int downOldUserExperiment = 0);
  // The switches as the experiment table answers them, overrides included.
  static BoardSwitches FromExperiments();
  // Sets one switch by its name in the experiment table; false when the rules have no such switch.
  bool Set(std::string_view name, bool value);
};

// The rotate items and the star meter, kept by the progression features. The rules pay a turned
// piece through it, and the items found in cleared cells are paid into it inside the move.
class IRotateWallet {
 public:
  virtual ~IRotateWallet() = default;
  virtual int RotateCost() const { return 1; }
  virtual int ItemCount() const = 0;
  virtual bool IsItemEnoughToRotate() const { return ItemCount() >= RotateCost(); }
  // Pays `RotateCost`; false when the items do not cover it.
  virtual bool CostRotateItem() = 0;
  virtual bool InRotateMode() const = 0;
  // One rotate item and one star found in a cleared cell; `updateUi` false leaves the count
  // displays to catch up when the item's flight lands.
  virtual void AddFromBlockItem(bool updateUi) = 0;
  virtual void AddStar(int count, bool updateUi) = 0;
};

class BoardContext {
 public:
  static BoardContext& Get();

  BoardSwitches switches;
  EGameMode currentMode = EGameMode::Tradition;
  bool playingTutorial = false;
  bool fastModeOn = false;
  bool playingDc = false;
  int dcTargetScore = 0;  // the playing day's target; 0 when no day has one
  IRotateWallet* rotateWallet = nullptr;
  // The round record of the running mode; the app points it at its game manager's. Unset, the
  // classic record is used.
  std::function<RoundInfo&()> roundInfo;
  RoundInfo& CurrentRound();
  // The mode score that the behaviour deals test: the game's score in the Collection, the level's
  // score in the Jigsaw Challenge, the IQ rating elsewhere. Unset, 0.
  Hook<int()> modeScore{"BoardContext.modeScore"};
  int ModeScore() const { return modeScore ? modeScore() : 0; }
  // Raised by the rotate items when rotate mode is switched on or off.
  sigc::signal<void(bool)> RotateModeChanged;
  // Raised by the rules for the lifetime records: a classic score that has just become the new
  // best, the number of rows, columns and boxes one placement cleared at once, and the streak
  // after each placement.
  sigc::signal<void()> ClassicBestRaised;
  sigc::signal<void(int)> GroupsCleared;
  sigc::signal<void(int)> StreakAfterPlacement;
  // Raised by the classic rules for the reports that follow a game: a new game began (with its
  // start reason) and the record was broken (with the new best).
  sigc::signal<void(StartGameSource)> ClassicGameStarted;
  sigc::signal<void(int)> ClassicRecordBroken;
  // The score of a classic or Jigsaw Challenge game changed outside the tutorial (with the score).
  sigc::signal<void(int)> ScoreUpdated;

  // False on the boards that the no-holder group plays without a holder: the classic game, the
  // Daily Challenge, IQ and the Jigsaw Challenge. Puzzle levels and the garden keep theirs.
  bool HasHolder() const {
    if (!switches.IsHolderAndAlgorithmTest) return true;
    return currentMode == EGameMode::Puzzle || currentMode == EGameMode::Collection ||
           currentMode == EGameMode::Tutorial || currentMode == EGameMode::Jigsaw;
  }

  bool CostRotateItem() { return rotateWallet && rotateWallet->CostRotateItem(); }
  bool IsItemEnoughToRotate() const { return rotateWallet && rotateWallet->IsItemEnoughToRotate(); }
  bool InRotateMode() const { return rotateWallet && rotateWallet->InRotateMode(); }
};

}  // namespace tessgrid
