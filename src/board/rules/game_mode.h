// The identifiers and small records that every board mode, the game manager and the screens share.
#pragma once
#include <cstdint>
#include <functional>

namespace tessgrid {

enum class EGameMode {
  None = 0,
  Tradition = 1,
  Puzzle = 2,
  Tutorial = 3,
  Jigsaw = 4,
  Iq = 5,
  Dc = 6,
  JigsawChallenge = 7,
  Collection = 8
};

enum class EChangeModeStage { BeforeChangeMode = 0, ChangeMode = 1, AfterChangeMode = 2 };

enum class StartGameSource {
  Unknown = 0,
  GuideScr = 1,
  RestartBtn = 2,
  EndingScr = 3,
  MainRecover = 4,
  HomeScr = 5,
  DcScr = 6,
  DcEndingScr = 7,
  DCPush = 8,
  IqEndingScr = 9,
  IqDlg = 10,
  IQPush = 11,
  JigsawUnlockDlg = 12,
  SplashScr = 13,
  ChallengeGuide = 14,
  ChallengeResultWin = 15,
  ChallengeResultLose = 16,
  ChallengeLevelChangeConfirm = 17,
  PuzzleSoft = 18,
  Debug = 19,
  JigsawChallengeScr = 20,
  JigsawChallengeWinScr = 21,
  JigsawChallengeFailScr = 22,
  JigsawChallengeDlg = 23,
  CollectionActivityScr = 24,
  CollectionWinScr = 25,
  CollectionFailScr = 26
};

struct ModuleTraditionalArgs {
  StartGameSource Source = StartGameSource::Unknown;
};

// The challenge day as Unix milliseconds of its local date.
struct ModuleDcArgs {
  std::int64_t DcDate = 0;
  StartGameSource Source = StartGameSource::Unknown;
};

// A Puzzle level of the player's list and why it starts (an EPuzzleSource).
struct ModulePuzzleArgs {
  int puzzleId = -1;
  int source = 0;
};

struct ModuleIqArgs {
  StartGameSource Source = StartGameSource::Unknown;
};

struct ModuleJigsawChallengeArgs {
  StartGameSource Source = StartGameSource::Unknown;
};

class IGameModule {
 public:
  virtual ~IGameModule() = default;
  virtual void EnterMode() = 0;
  virtual void ExitMode() = 0;
};

// Each controller keeps one object per mode: stage 0 exits the selected one, stage 1 selects the
// mode's object, stage 2 enters it.
class IGameModuleController {
 public:
  virtual ~IGameModuleController() = default;
  virtual void ChangeMode(EGameMode mode, EChangeModeStage stage) = 0;
};

}  // namespace tessgrid
