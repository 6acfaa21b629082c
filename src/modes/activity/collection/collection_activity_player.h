// One running Collection activity: its pack's tables and texts, the player's progress file, the
// chapter and challenge rules, and the state of the challenge being played. The activity manager
// makes it once the pack is complete; a pack whose tables do not make a playable activity throws
// from OnInit and so gets no player.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/game_snapshot.h"
#include "data/save/game_info.h"
#include "modes/activity/activity_manager.h"
#include "modes/activity/collection/collection_define.h"

namespace tessgrid {

namespace scene {
class Node;
}

class CollectionActivityPlayer : public ActivityPlayer {
 public:
  void OnInit() override;
  void SaveStorage() override;

  // ---- The activity's state
  bool IsActivityBegin() const;
  bool IsActivityEnd() const { return GetRemainingTime() <= 0; }
  // Seconds from now to the end, by the live clock; zero once passed.
  std::int64_t GetRemainingTime() const;
  void BeginActivity();
  bool ShouldShowRule() const { return !_storage.HasShowedRule; }
  void SetRuleHasShowed();
  bool HasSentPropGetEventForInitItems() const { return _storage.HasSentPropGetEventForInitItems; }
  void SetHasSentPropGetEventForInitItems();
  std::string GetActivityID() const { return std::to_string(ActivityId); }

  // ---- Chapters, by position in the chapter table
  int GetChapterCount() const { return static_cast<int>(_chapterConfigs.size()); }
  const CollectionActivityChapterConfig& GetChapterConfigByChapterIndex(int i) const { return _chapterConfigs.at(i); }
  int GetProgressIndexByChapterIndex(int i) const;
  int GetProgressValueByChapterIndex(int i) const;
  int GetPreProgressValueByChapterIndex(int i) const;
  int GetRewardByChapterIndex(int i) const;
  int GetCostCountByChapterIndex(int i) const;
  bool IsChapterFinished(int i) const;
  int GetCurrentChapterIndex() const;
  void CostCountToIncreaseProgress(int costCount, int i);
  // The chapter's picture at its current step, made under `parent`; null when the pack lacks it.
  scene::Node* CreateActivityMainView(int i, scene::Node* parent) const;

  // ---- Items in stock
  int GetItemCount() const { return _storage.ItemCount; }
  void AddItemCount(int count);

  // ---- Challenges, by 1-based position in the level table
  const CollectionChallengeLevelConfig& GetChallengeLevelConfigByID(int id) const;
  const CollectionChallengeLevelConfig& GetCurrentChallengeLevelConfig() const;
  const CollectionBoardConfig& GetCurrentChallengeBoardConfig() const;
  GameSnapshot GetSnapshotOfCurrentChallenge() const;
  int GetCurrentChallengeID() const { return _storage.CurrentChallengeID; }
  int GetChallengeCount() const { return static_cast<int>(_challengeLevelConfigs.size()); }
  // Plays a chosen challenge next, as tools that replay every challenge do; out of range is ignored.
  void SetCurrentChallengeID(int id);
  void AdvanceChallengeSequentially();
  void AdvanceChallengeRandomly();
  void OnCollectionChallengeSuccess();
  int GetLastFinishedChallenge() const { return _lastChallengeID; }

  // ---- The challenge being played
  void OnActivityGameStart();
  void IncreaseItemCollectedInCurrentChallenge(int addedCount) { itemCollectedInCurrentChallenge += addedCount; }
  int GetItemCollectedInCurrentChallenge() const { return itemCollectedInCurrentChallenge; }
  void UpdateChallengeCostTime(float deltaTime) { _challengeCostTime += deltaTime; }
  void ResetChallengeCostTime() { _challengeCostTime = 0; }
  float GetChallengeCostTime() const { return _challengeCostTime; }
  RoundInfo& GetRoundInfo() { return _roundInfo; }
  const std::string& GetGameID() const { return _gameID; }
  const ElementSprite& GetElementSprite() const { return _elementSprite; }

  // ---- Texts of the pack, in the player's language
  std::string GetNameLanguage() const;
  std::string GetPushTipLanguage() const;
  std::string GetPruneLanguage() const;
  std::string GetRuleGuide1Language() const;
  std::string GetRuleGuide2Language() const;
  std::string GetRuleGuide3Language() const;
  std::string GetNotEnoughTipLanguage() const;

  // ---- Layout paths inside the pack
  std::string GetChapterLayoutPath() const;
  std::string GetBoardContentLayoutPath() const;
  std::string GetEntranceLayoutPath() const;

  const CollectionActivityStorage& Storage() const { return _storage; }
  bool IsDataDirty() const { return _isDataDirty; }
  const std::string& StoragePath() const { return _storagePath; }
  // Takes a pack's tables and texts, then the player's progress file. Throws when the tables
  // do not make a playable activity.
  void ApplyTables(std::vector<CollectionActivityChapterConfig> chapters,
                   std::vector<CollectionChallengeLevelConfig> levels, std::vector<CollectionBoardConfig> boards,
                   const CollectionLanguageConfig& texts);
  // Whether the tables make a playable activity; the reason when they do not.
  static bool CheckTables(const std::vector<CollectionActivityChapterConfig>& chapters,
                          const std::vector<CollectionChallengeLevelConfig>& levels,
                          const std::vector<CollectionBoardConfig>& boards, std::string* why);

 private:
  void InitData();
  void LoadStorage();
  void LoadElementSprite();
  void SetDirty() { _isDataDirty = true; }

  std::vector<CollectionActivityChapterConfig> _chapterConfigs;
  std::vector<CollectionChallengeLevelConfig> _challengeLevelConfigs;
  std::vector<CollectionBoardConfig> _boardConfigs;
  CollectionActivityStorage _storage;
  ElementSprite _elementSprite;
  bool _isDataDirty = false;
  std::string _nameLanguageKey, _pushTipLanguageKey, _pruneLanguageKey, _ruleGuide1LanguageKey, _ruleGuide2LanguageKey,
      _ruleGuide3LanguageKey, _notEnoughTipLanguageKey;
  std::string _storagePath;
  RoundInfo _roundInfo;
  std::string _gameID;
  int _lastChallengeID = 0;
  float _challengeCostTime = 0;
  int itemCollectedInCurrentChallenge = 0;
};

// The activity's gate and the app link into it.
class CollectionActivityManager {
 public:
  static CollectionActivityManager& Instance();
  // The running activity's player, or null.
  static CollectionActivityPlayer* Player();

  bool IsActivityUnlocked() const;
  // An app link to the activity: remembered while a begun, unlocked activity runs.
  void OnDeepLink();
  bool CanEnterActivityThroughDeeplink() const { return _canEnterActivityThroughDeeplink; }
  void RecordEnterActivityBoardThroughDeeplink() { _canEnterActivityThroughDeeplink = false; }

 private:
  bool _canEnterActivityThroughDeeplink = false;
};

// The argument with which the game manager enters the Collection mode.
struct StartCollectionArg {
  CollectionActivityPlayer* ActivityPlayer = nullptr;
  int StartGameSource = 0;
};

}  // namespace tessgrid
