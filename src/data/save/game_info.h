// The per-game and lifetime counters ("gameInfo"), the current round ("roundInfo") and the
// current drag, read by the result screens, the ad rules and analytics.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "engine/archive.h"

namespace tessgrid {

struct GameInfo {
  std::int64_t LastStartTime = 0;
  int NewGameCount = 0;
  float GameTime = 0;
  float GameTimeDC = 0;
  bool NewRecord = false;
  int RoundCount = -1;
  int TrophyGetCount = 0;
  int DayOfGameTimes = 0;
  int DayOfDcGameTimes = 0;
  int DayOfGetTrophyTimes = 0;
  int GetTrophyTimes = 0;
  int BlockRotateShow = 0;
  int BlockRotateGet = 0;
  int BlockRotateGetByStar = 0;
  int StarGet = 0;
  int BlockRotateUse = 0;
  int MedalExpOnGameStart = 0;
  int DayOfBreakTimes = 0;
  int TodayScore = 0;
  std::map<std::string, int> cleanInfoDict;  // groups cleared by one move, as decimal text
  int holderTotalUsedCount = 0;
  bool holderFree = false;
  bool holderFreeByContinue = false;
  bool holderContinueSayNo = false;
  // Records of other features, kept whole: each owner reads and writes its own.
  Json todayScoreData = Json::Object();
  Json holderData = Json::Object();
  Json rotateData = Json::Object();
  Json medalData = Json::Object();
  Json behaviorScoreData = Json::Object();
  int cleanTimes = 0;
  int leftSlotCount = 0;
  float current_score_rules = 0;
  int Size = -1;
  std::string gameId;
  int score = 0;
  int bestScore = 0;
  int bestDeltaCost = 0;
  int lastGenType = 0;
  int AllGameCount = 0;  // written for analytics; the preference is the real count

  std::function<void()> OnHolderFree;
  static inline bool Loaded = false;
  // Raised just before the record is written, so that owners of embedded records put theirs in.
  static inline sigc::signal<void()> BeforeSave;

  void Fields(Archive& a);
  std::string RoundType() const;

  static GameInfo& Instance();
  static void LoadGame();
  static void SaveGame();

  template <Record T>
  static void ReadEmbedded(const Json GameInfo::*member, T& out) {
    FromJson(Instance().*member, out);
  }
  template <Record T>
  static void WriteEmbedded(Json GameInfo::*member, const T& record) {
    Instance().*member = ToJson(record);
  }

  void Update(float frameSeconds, int mode);
  void StartGame(int size);
  void EndGame(int score, int bestScore, bool restart);
  void StartDcTime();
  void EndGameDc() { GameTimeDC = 0; }
  void GetTrophy(int month);
  void AddClearCount(int count);
  void BreakRecord() { DayOfBreakTimes++; }
  void UpdateCurrentScoreRules();
  void IncreaseAllGameCount();
  static int GetTraditionNewGameCount();
  static void SetTraditionNewGameCount(int count);
  static int GetLastBestScore();
  static int GetNewRecordGameIdx();
  void SetHolderFree();
  void AddHolderCount() { holderTotalUsedCount++; }
};

struct RoundInfo {
  bool BlockStar = false;
  int StarBlockId = -1;
  bool BlockRotate = false;
  int BlockIce = 0;
  float RountTime = 0;
  int RountIdx = -1;
  std::optional<std::string> result;
  int fillSucessCount = 0;
  std::vector<int> Blocks;
  int BehaviorExperienceId = 0;
  int BehaviorFailBlock = 0;

  void Fields(Archive& a) {
    a("BlockStar", BlockStar)("StarBlockId", StarBlockId)("BlockRotate", BlockRotate)("BlockIce", BlockIce)(
        "RountTime", RountTime)("RountIdx", RountIdx)("result", result)("fillSucessCount", fillSucessCount)(
        "Blocks", Blocks)("BehaviorExperienceId", BehaviorExperienceId)("BehaviorFailBlock", BehaviorFailBlock);
  }

  static RoundInfo& Instance();
  static void LoadRound();
  static void SaveRound();
  static std::filesystem::path roundPath();

  void Update(float frameSeconds);
  void StartRound(int idx);
  // `nextRound`: a new deal follows; otherwise the game ended.
  void EndRound(bool nextRound, int mode);
  void ResetRoundInfo();
};

struct DropInfo {
  int BlockId = 0;
  int turnCount = 0;
  std::string dropFrom;
  std::string blockState;
  int result = 0;
  int score = 0;

  static DropInfo& Instance();
  void NewDrag(int blockId, int positionCount, int clearCount, bool fromHolder);
  void EndDrag(const RoundInfo& round);
};

}  // namespace tessgrid
