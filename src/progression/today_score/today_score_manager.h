// Today's score: a score total that starts again every calendar day. Passing the rows of the gift
// table pays holder keys or rotate items, once a day or once ever; passing the rows of the cup
// table reaches the day's trophy steps, which are recorded for each date.
#pragma once
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "engine/archive.h"

namespace tessgrid {

struct TodayScoreConfig;
struct RewardCupConfig;

struct TodayScoreData {
  std::int64_t todayTime = 0;  // Unix ms of the day the score belongs to
  int todayScore = 0;
  std::vector<int> todayOpenedGifts;
  std::vector<int> openedOnceGift;

  void Fields(Archive& a) {
    a("todayTime", todayTime)("todayScore", todayScore)("todayOpenedGifts", todayOpenedGifts)("openedOnceGift",
                                                                                              openedOnceGift);
  }
};

struct DailyTrophyRecord {
  int trophyId = 0;
  void Fields(Archive& a) { a("trophyId", trophyId); }
};

struct TodayScoreDefine {
  enum class GiftType { Once = 0, Gift = 1, Trophy = 2, RotateOnce = 5, Rotate = 6 };
  static constexpr int TrophyLevelNone = -2;
  static constexpr int TrophyLevelMax = -1;
  static constexpr const char* DailyTrophyRecordKey = "DailyTrophyRecord";
  static constexpr const char* NewTrophyKeyPrefix = "newTrophy_";
};

struct TodayScoreHandler {
  static bool IsRotateType(const TodayScoreConfig& gift);
  static bool IsGiftType(const TodayScoreConfig& gift);
  static bool IsTrophyType(const TodayScoreConfig& gift);
  static bool IsAvailable(const TodayScoreConfig& gift);
};

class TodayScoreManager {
 public:
  static TodayScoreManager& Create();
  static TodayScoreManager* Instance();
  static void Destroy();

  void Init() {}
  void InitAfterAbTest();
  // The day check, at every new classic game.
  void UpdateDate();
  void AddScore(int addScore);
  void UpdateGifts();

  int GetScore() const { return _data.todayScore; }
  const std::vector<TodayScoreConfig>& GetGifts() const;
  const std::vector<int>& GetOpenedGifts() const { return _data.todayOpenedGifts; }
  const std::vector<int>& GetNewGifts() const { return _newGifts; }
  bool IsOpenedGift(int id) const;
  int GetStepByScore(int score) const;
  int GetCurrentTrophyStep() const { return _curTrophyStep; }
  int GetTopTrophyStep() const;
  bool IsReachedTopScore(int score) const { return score >= _topScore; }
  bool IsReachedTopScore() const { return IsReachedTopScore(_data.todayScore); }
  int GetNextGiftScore() const;
  const TodayScoreConfig* GetNextGift() const;
  int GetLastGiftScore() const;
  void ReachMaxScore();
  void OpenRotateOnceGift(const TodayScoreConfig& gift, bool withException);

  // The step of the day with date number year * 10000 + month * 100 + day; none when unrecorded.
  const std::map<std::string, DailyTrophyRecord>& TrophyRecord() const { return _trophyRecord; }
  const TodayScoreData& Data() const { return _data; }

  sigc::signal<void()> OnTodayScoreUpdate;
  sigc::signal<void()> OnGetGift;
  sigc::signal<void()> OnTrophyUpdate;

 private:
  void Store();
  void SaveTrophyRecord();
  void UpdateTrophy(int oldScore, int newScore);
  void RecordTrophyStep(int step);

  TodayScoreData _data;
  std::vector<RewardCupConfig> _cups;
  int _topScore = 0;
  std::map<std::string, DailyTrophyRecord> _trophyRecord;
  int _curTrophyStep = 0;
  std::vector<int> _newGifts;
};

}  // namespace tessgrid
