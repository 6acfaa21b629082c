// Challenge levels: a game on the shared board that starts from a preset board, deals at a fixed
// behaviour level, may put ice on dealt pieces now and then, and is won once the score reaches
// the level's target. The manager holds the level tables merged from the running activity's pack
// and the state of the level being played, which lives in memory only.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/game_snapshot.h"
#include "data/save/game_info.h"
#include "engine/archive.h"
#include "modes/activity/jigsaw_challenge/challenge_rank_record.h"

namespace tessgrid {

namespace ChallengeDefine {
inline constexpr const char* ChellengeLevelConfigPath = "GameConfig/challenge_level";
inline constexpr const char* ChellengeBoardConfigPath = "GameConfig/challenge_board";
// The layers of ice a dealt piece brings onto its cell.
inline constexpr int DefaultIceLayer = 1;
inline constexpr int BehaviorGenerateLevel = 201;
inline constexpr int WarningTime = 30;
inline constexpr float TimerTextNormalColor[4] = {0.9528302f, 0.8692328f, 0.7505785f, 1};
inline constexpr float TimerTextWarningColor[4] = {0.9568627f, 0.2509804f, 0.2078431f, 1};
int UNLOCK_LIMIT_SCORE();
std::string SavePath();  // data folder + "/challengeModeNew.bat"
}  // namespace ChallengeDefine

struct ChallengeLevelConfig {
  int id = 0;
  int maxIceCount = 0;
  int minIceSpawnInterval = 0, maxIceSpawnInterval = 0;
  int endScore = 0;
  int boardID = 0;
  void Fields(Archive& a) {
    a("id", id)("maxIceCount", maxIceCount)("minIceSpawnInterval", minIceSpawnInterval)(
        "maxIceSpawnInterval", maxIceSpawnInterval)("endScore", endScore)("boardID", boardID);
  }
};

// A starting board: 81 digits, row-major; 0 is empty, d > 0 a filled cell whose extra number
// (its layers) is d.
struct ChallengeBoardConfig {
  static constexpr int _boardLength = 9;
  static constexpr int _boardSize = 81;
  using BoolGrid9 = std::array<std::array<bool, 9>, 9>;
  using IntGrid9 = std::array<std::array<int, 9>, 9>;

  int id = 0;
  std::string boardData;
  void Fields(Archive& a) { a("id", id)("boardData", boardData); }

  // None for a board that is not 81 digits.
  std::optional<BoolGrid9> GetBoardData() const;
  std::optional<IntGrid9> GetBoardExtraData() const;

 private:
  mutable IntGrid9 _extraNumbers{};
};

struct CurrentLevelInfo : ChallengeRankRecord {
  int Id = 0;
  int RotateRewardCount = 0, TargetScore = 0, TimeLimit = 0, FinishedPercent = 0;
  std::string GameId;
  int PreScore = 0, CurScore = 0;
  int PreBestScore = 0, CurBestScore = 0;
  bool IsNewGame = false, IsPassed = false, IsBreak = false, IsFirstBreak = false;
  int RoundInGame = 0;
  float CostTime = 0;
  RoundInfo Round;
  GameSnapshot Snapshot;
  int RoundToSpawnIce = 0, RoundCountSinceLastIce = 0;
  float TimeLeft = 0;
  int TimeLeftInSecond = 0;
  bool IsTimeOut = false, IsTimerShown = false, IsTimerPaused = false, IsGameOver = false,
       IsPlayingTimerWarning = false, IsFromBackground = false;

  // The same level again, keeping its target, its pass and its best.
  void Reset(const ChallengeBoardConfig& boardConfig, const ChallengeLevelConfig& levelConfig);
  // Another level.
  void Change(const ChallengeBoardConfig& boardConfig, const ChallengeLevelConfig& levelConfig);
  void GenerateNull(const ChallengeBoardConfig& boardConfig, const ChallengeLevelConfig& levelConfig) {
    *this = CurrentLevelInfo{};
    Change(boardConfig, levelConfig);
  }
  static GameSnapshot GetNullSnapshot(const ChallengeBoardConfig& boardConfig);

  void Fields(Archive& a);
};

struct ChallengeStorage {
  bool IsFirstPlay = false, IsShowGuide = false;
  int ToChangeLevelId = 0;
  tessgrid::CurrentLevelInfo CurrentLevelInfo;
  int RotateUsed = 0;
  bool FromGuidBar = false;
  void Fields(Archive& a) {
    a("IsFirstPlay", IsFirstPlay)("IsShowGuide", IsShowGuide)("ToChangeLevelId", ToChangeLevelId)(
        "CurrentLevelInfo", CurrentLevelInfo)("RotateUsed", RotateUsed)("FromGuidBar", FromGuidBar);
  }
};

// The result of a passed level; kept by nobody.
struct LevelPlayInfo {
  int BestScore = 0;
  int Rank = 0;
};

class ChallengeGameManager {
 public:
  static ChallengeGameManager& Create();
  static ChallengeGameManager* Instance() { return instance_.get(); }
  static void Destroy() { instance_.reset(); }

  ChallengeStorage Storage;

  // Rows whose ids are held already are skipped: the first row of an id wins.
  void AddChallengeConfigs(const std::vector<ChallengeBoardConfig>& boards,
                           const std::vector<ChallengeLevelConfig>& levels);
  const ChallengeLevelConfig* GetLevelConfig(int id) const;
  const ChallengeBoardConfig* GetBoardConfig(int id) const;
  std::pair<const ChallengeBoardConfig*, const ChallengeLevelConfig*> GetLevelDefine(int key) const;
  const std::vector<ChallengeBoardConfig>& GetBoardConfigs() const { return _boardConfigList; }
  const std::vector<ChallengeLevelConfig>& GetLevelConfigs() const { return _levelConfigList; }
  std::map<int, ChallengeBoardConfig> GetBoardConfigList() const;
  std::map<int, ChallengeLevelConfig> GetLevelConfigList() const;
  // Whether a level has a row and a well-formed board, so that it can be played.
  bool CanPlay(int levelId) const;

  // Makes the level of ToChangeLevelId ready for a new game: the same level is reset, another
  // one is switched to. False when that level cannot be played.
  bool RestartGame();
  bool ResetCurGame();
  bool ChangeGameLevel();
  void ResetIceInterval();
  void IncreaseIceInterval();
  int CalculateIceSpawnRound() const;
  void HasFailedGame();
  void OnApplicationPause(bool pauseStatus);
  // The level state is never saved: a level left or interrupted starts again.
  void SaveGame() {}
  void SaveInnerData() { SetStorage(); }
  void HasPlayFirstModeEffect();
  void HasPlayBrokenEffect() { Storage.CurrentLevelInfo.IsFirstBreak = false; }
  void HasPlayNewGameEffect() { Storage.CurrentLevelInfo.IsNewGame = false; }
  bool IsUnlock() const;
  void ToNextLevel() { Storage.ToChangeLevelId = GetNextId(Storage.CurrentLevelInfo.Id); }
  int GetNextId(int curId) const;
  void EnterFromGuide() { Storage.FromGuidBar = true; }

 private:
  void Init() { Storage = ChallengeStorage{}; }
  void SetStorage();

  static inline std::unique_ptr<ChallengeGameManager> instance_;
  std::map<int, ChallengeBoardConfig> _boardConfigs;
  std::vector<ChallengeBoardConfig> _boardConfigList;
  std::map<int, ChallengeLevelConfig> _levelConfigs;
  std::vector<ChallengeLevelConfig> _levelConfigList;
};

}  // namespace tessgrid
