// The Jigsaw Challenge: one activity holds three pictures, each cut into Row x Column pieces. A
// piece is won by passing one challenge level; the last piece of a picture pays its rotate items
// and moves the picture into the collection room, which outlives the activity.
//
// JigsawChallengeActivityPlayer is the running activity: its pack's tables and the player's
// progress. JigsawChallengeManager lives for the whole run: the collection room, the kept
// copies of finished pictures and the progress of the game's earlier built-in challenge.
#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "modes/activity/activity_manager.h"
#include "modes/activity/jigsaw_challenge/challenge_game_manager.h"

namespace tessgrid {

namespace render {
class SpriteAsset;
}

namespace JigsawChallengeDefine {
inline constexpr const char* StorageKey = "JigsawChallengeStorageKey";
inline constexpr const char* BoardObjPath = "Prefab/JigsawChallenge/JigsawChallengePage/";
inline constexpr const char* CollectionRoomObjPath = "Prefab/JigsawChallenge/JigsawChallengeCollectionRoom/";
// The game's own picture, for a picture that is nowhere to be found.
inline constexpr const char* DefaultSpritePath = "challenge/default";
inline constexpr int DefaultLevelCountPerActivity = 3;
inline constexpr int BehaviorGenerateLevel = 301;
std::string JigsawChallengePersistent();  // data folder + "/JigsawChallenge"
std::string MainStoragePath();            // ... + "/MainStorage.json"
std::string TexturesPath();               // ... + "/Texture/"
}  // namespace JigsawChallengeDefine

struct JigsawChallengeLanguageConfig {
  std::string TitleLanguageKey;
  void Fields(Archive& a) { a("TitleLanguageKey", TitleLanguageKey); }
};

struct JigsawChallengeBoardConfig {
  int id = 0;
  int Row = 0, Column = 0;
  int RewardCount = 0;
  int FirstChallengeID = 0;
  int PieceCount() const { return Row * Column; }
  void Fields(Archive& a) {
    a("id", id)("Row", Row)("Column", Column)("RewardCount", RewardCount)("FirstChallengeID", FirstChallengeID);
  }
};

struct JigsawChallengePartStorage {
  int CurrentLevelIndex = 0;
  std::vector<int> CurrentUnlockedPieceIndexList{0, 0, 0};
  bool IsGuideShowed = false;
  void Fields(Archive& a) {
    a("CurrentLevelIndex", CurrentLevelIndex)("CurrentUnlockedPieceIndexList", CurrentUnlockedPieceIndexList)(
        "IsGuideShowed", IsGuideShowed);
  }
};

struct FinishedBoardInfo {
  std::int64_t FinishedTime = 0;  // local time in ticks of 100 ns since the start of year 1
  void Fields(Archive& a) { a("FinishedTime", FinishedTime); }
};

struct FinishedActivityInfo {
  std::string TitleLanguageKey;
  std::optional<std::string> TitleString;
  std::map<std::string, FinishedBoardInfo> FinishedBoardInfoDic;
  void Fields(Archive& a) {
    a("TitleLanguageKey", TitleLanguageKey)("TitleString", TitleString)("FinishedBoardInfoDic", FinishedBoardInfoDic);
  }
};

struct JigsawChallengeMainStorage {
  // Ids as decimal text, in the order the activities were first recorded.
  std::vector<std::pair<std::string, FinishedActivityInfo>> FinishedActivityInfoDic;
  FinishedActivityInfo* Find(int activityId);
  void Fields(Archive& a);
};

// The earlier built-in challenge's record, only read now.
struct JigsawChallengeActivityStorage {
  int CurrentLevelIndex = 0;
  void Fields(Archive& a) { a("CurrentLevelIndex", CurrentLevelIndex); }
};
struct JigsawChallengeLevelStorage {
  int CurrentUnlockedPieceIndex = 0;
  std::string FinishedDate;  // ISO 8601; the minimum date means not finished
  void Fields(Archive& a) { a("CurrentUnlockedPieceIndex", CurrentUnlockedPieceIndex)("FinishedDate", FinishedDate); }
};
struct JigsawChallengeStorage {
  std::vector<JigsawChallengeActivityStorage> ActivityStorages;
  std::vector<JigsawChallengeLevelStorage> LevelStorages;
  std::vector<int> FinishedActivitiesID;
  int LastShowGuideActivityID = -1;
  void Fields(Archive& a) {
    a("ActivityStorages", ActivityStorages)("LevelStorages", LevelStorages)(
        "FinishedActivitiesID", FinishedActivitiesID)("LastShowGuideActivityID", LastShowGuideActivityID);
  }
};

struct LocalDate {
  int year = 1, month = 1, day = 1;
};

struct FinishedJigsawChallengeLevelInfo {
  int Rank = 0;
  std::shared_ptr<render::SpriteAsset> Sprite;
  LocalDate DateTime;
};
struct FinishedJigsawChallengeActivityInfo {
  int ActivityId = 0;
  std::string Title;
  std::vector<FinishedJigsawChallengeLevelInfo> FinishedJigsawChallengeLevelInfos;
};

// Ticks (100 ns since 0001-01-01) of a local time in Unix seconds, and back to its date.
std::int64_t TicksOfLocalSeconds(std::int64_t localSeconds);
LocalDate DateOfTicks(std::int64_t ticks);
// Ticks of an ISO 8601 date and time ("2024-03-05T10:20:30", fraction and zone ignored).
std::optional<std::int64_t> TicksOfIso(const std::string& text);
std::int64_t NowTicks();

class JigsawChallengeActivityPlayer final : public ActivityPlayer {
 public:
  static constexpr const char* LanguageConfigPath = "Config/activity_info";
  static constexpr const char* BoardConfigPath = "Config/jigsaw_challenge_level";
  static constexpr const char* LevelConfigPath = "Config/challenge_level";
  static constexpr const char* LevelMapConfigPath = "Config/challenge_board";

  // Throws when the pack's tables do not make a playable activity.
  void OnInit() override;
  void SaveStorage() override;

  std::string GetTitle() const;
  int GetCurrentLevelIndex() const { return _partStorage.CurrentLevelIndex; }
  const JigsawChallengeBoardConfig& GetCurrentBoardConfig() const;
  int GetUnlockedPieceIndexByLevelId(int level) const;
  int GetLevelPieceCount(int level) const;
  int GetCurrentChallengeID() const;
  int GetTargetScore() const;
  // Seconds until the activity ends, never negative.
  std::int64_t GetCurrentActivityLeftTime() const;
  bool PreChallengeIsTheLastOfBoard() const;
  void AdvanceActivityProgress();
  bool HasNextLevelInCurrentActivity() const {
    return _partStorage.CurrentLevelIndex < JigsawChallengeDefine::DefaultLevelCountPerActivity - 1;
  }
  bool CanShowGuide() const { return !_partStorage.IsGuideShowed; }
  void RecordShowGuideForCurrentActivity();
  int GetLastReceivedRotateCount() const { return _lastReceivedRotateCount; }
  // Whether every piece of every picture is won.
  bool IsAllFinished() const;
  const std::vector<JigsawChallengeBoardConfig>& Boards() const { return _boardConfigList; }
  const JigsawChallengePartStorage& Progress() const { return _partStorage; }

 private:
  void LoadStorage();
  void LoadConfig();
  void BackupsTextures();

  std::vector<JigsawChallengeBoardConfig> _boardConfigList;
  std::vector<ChallengeLevelConfig> _challengeLevelConfigList;
  JigsawChallengePartStorage _partStorage;
  std::string _partStoragePath;
  bool _isDataDirty = false;
  std::string _titleLanguageKey;
  int _lastReceivedRotateCount = 0;
};

class JigsawChallengeManager {
 public:
  static JigsawChallengeManager& Instance();
  static JigsawChallengeManager& Create();
  static void Destroy();

  void RecordActivityWithFinishedLevel(int activityId, int rank, const std::string& termKey, std::int64_t finishedTime);
  std::vector<FinishedJigsawChallengeActivityInfo> GetFinishedActivityInfos();
  std::string GetTitleByActivityId(int activityId) const;
  std::shared_ptr<render::SpriteAsset> LoadSprite(int activityId, int rank);
  static bool HasRes(const std::string& path, const std::string& prefix);
  void DownloadSprite(int activityId);
  void OnResDownloaded(const std::any& data);
  void SynchronizePartStorage(int activityId, JigsawChallengePartStorage& partStorage);
  const JigsawChallengeMainStorage& MainStorage() const { return _jigsawChallengeMainStorage; }
  bool IsDownloading(int activityId) const { return _downloading2.count(activityId) > 0; }

 private:
  void LoadStorage();
  void SynchronizeMainStorage();
  void SaveStorage();

  static inline std::unique_ptr<JigsawChallengeManager> _instance;
  std::optional<JigsawChallengeStorage> _storage;
  JigsawChallengeMainStorage _jigsawChallengeMainStorage;
  std::map<std::string, int> _downloading1;
  std::map<int, std::string> _downloading2;
  std::map<std::string, std::int64_t> _downloadStartTimeDic;
  bool _isMainStorageSynchronized = false;
  bool _isPartStorageSynchronized = false;
};

}  // namespace tessgrid
