// The Collection activity's fixed numbers, pack paths and table records. The pack brings the
// tables; rows are addressed by their position, and keys are matched whatever their case.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/archive.h"

namespace tessgrid {

namespace CollectionActivityDefine {
// Items counted for an elementary, intermediate and advanced element.
inline constexpr int ElementaryRewardCount = 1;
inline constexpr int IntermediateRewardCount = 2;
inline constexpr int AdvancedRewardCount = 3;
inline constexpr int LivingDaysLimit = 3;
inline constexpr int InitialItemCount = 30;
// Challenges up to this id are played in order; after it they are drawn at random.
inline constexpr int MaxSequentialChallengeID = 5;
inline constexpr int OperateAnimationPlayCount = 4;
// The storage keeps this many chapters' progress.
inline constexpr int MaxChapterCount = 4;
// The random draw needs rows on both sides of the drawn range.
inline constexpr int MinChallengeRows = 10;

inline constexpr const char* ChapterPrefabFolder = "Prefab/Chapters/";
inline constexpr const char* ChapterTextureFolder = "Texture/Chapters/";
inline constexpr const char* BoardContentPath = "Prefab/UI/CollectionActivityBoardContent";
inline constexpr const char* EntrancePath = "Prefab/UI/CollectionActivityEntrance";
inline constexpr const char* EntranceSpriteName = "Texture/UI/entrance_pic";
inline constexpr const char* EntranceShinnySpriteName = "Texture/UI/entrance_pic_shinny";
inline constexpr const char* ItemSpriteName = "Texture/UI/item_1";
inline constexpr const char* PushSpritePath = "Texture/UI/push_pic";
inline constexpr const char* TitleSpritePath = "Texture/UI/board_title";
inline constexpr const char* ItemBlock1SpriteName = "Texture/Blocks/block_item_1";
inline constexpr const char* ItemBlock2SpriteName = "Texture/Blocks/block_item_2";
inline constexpr const char* ItemBlock3SpriteName = "Texture/Blocks/block_item_3";
inline constexpr const char* GrayItemBlock1SpriteName = "Texture/Blocks/block_item_1_disable";
inline constexpr const char* GrayItemBlock2SpriteName = "Texture/Blocks/block_item_2_disable";
inline constexpr const char* GrayItemBlock3SpriteName = "Texture/Blocks/block_item_3_disable";
inline constexpr const char* ChapterConfigPath = "Config/collection_activity_chapter";
inline constexpr const char* ChallengeLevelConfigPath = "Config/collection_challenge_level";
inline constexpr const char* BoardConfigPath = "Config/challenge_board";
inline constexpr const char* LanguageConfigPath = "Config/activity_info";
inline constexpr const char* Name = "Name";
inline constexpr const char* PushTip = "PushTip";
inline constexpr const char* Prune = "Prune";
inline constexpr const char* RuleGuide1 = "RuleGuide1";
inline constexpr const char* RuleGuide2 = "RuleGuide2";
inline constexpr const char* RuleGuide3 = "RuleGuide3";
inline constexpr const char* NotEnoughTip = "NotEnoughTip";
// The progress file, under the data folder, by activity id.
inline constexpr const char* StoragePathFormat = "/Collection/storage{0}.json";
// Saved files spell the never-begun start time this way.
inline constexpr const char* MinDateTime = "0001-01-01T00:00:00";
}  // namespace CollectionActivityDefine

struct CollectionActivityChapterConfig {
  int Id = 0;
  std::string ResourceFolder;
  int RewardCount = 0;
  std::vector<int> NeedItemCountOfClickOnce;
  std::vector<int> ProcessValue;
  void Fields(Archive& a) {
    a("Id", Id)("ResourceFolder", ResourceFolder)("RewardCount", RewardCount)(
        "NeedItemCountOfClickOnce", NeedItemCountOfClickOnce)("ProcessValue", ProcessValue);
  }
};

// One challenge. The element arrays are indexed by element kind − 5.
struct CollectionChallengeLevelConfig {
  int id = 0;
  int TargetCount = 0;
  int BoardID = 0;
  std::vector<int> InitScissors;
  std::vector<int> ScissorLimits;
  std::vector<int> ScissorSpawnInterval;
  std::vector<int> ScissorSpawnProbabilities;
  int BehaviorGenerateLevel = 0;
  void Fields(Archive& a) {
    a("id", id)("TargetCount", TargetCount)("BoardID", BoardID)("InitScissors", InitScissors)(
        "ScissorLimits", ScissorLimits)("ScissorSpawnInterval", ScissorSpawnInterval)(
        "ScissorSpawnProbabilities", ScissorSpawnProbabilities)("BehaviorGenerateLevel", BehaviorGenerateLevel);
  }
  int GetInitScissorCount(int kind) const { return At(InitScissors, kind); }
  int GetScissorSpawnLimit(int kind) const { return At(ScissorLimits, kind); }
  int GetScissorSpawnProbability(int kind) const { return At(ScissorSpawnProbabilities, kind); }

 private:
  static int At(const std::vector<int>& v, int kind) {
    std::size_t i = static_cast<std::size_t>(kind - 5);
    return kind >= 5 && i < v.size() ? v[i] : 0;
  }
};

// One starting board: 81 digits, row-major. 0 is an empty cell; a digit d is a filled cell
// with d − 1 layers of ice, as the board counts a cell's layers.
struct CollectionBoardConfig {
  int id = 0;
  std::string boardData;
  void Fields(Archive& a) { a("id", id)("boardData", boardData); }
};

struct CollectionLanguageConfig {
  std::string Name, PushTip, Prune, RuleGuide1, RuleGuide2, RuleGuide3, NotEnoughTip;
  void Fields(Archive& a) {
    a("Name", Name)("PushTip", PushTip)("Prune", Prune)("RuleGuide1", RuleGuide1)("RuleGuide2", RuleGuide2)(
        "RuleGuide3", RuleGuide3)("NotEnoughTip", NotEnoughTip);
  }
};

struct CollectionActivityStorage {
  std::string StartTime = CollectionActivityDefine::MinDateTime;
  bool HasShowedRule = false;
  int ItemCount = CollectionActivityDefine::InitialItemCount;
  std::vector<int> ProgressIndexOfChapters = std::vector<int>(CollectionActivityDefine::MaxChapterCount, 0);
  int CurrentChallengeID = 1;
  bool HasSentPropGetEventForInitItems = false;
  void Fields(Archive& a) {
    a("StartTime", StartTime)("HasShowedRule", HasShowedRule)("ItemCount", ItemCount)(
        "ProgressIndexOfChapters", ProgressIndexOfChapters)("CurrentChallengeID", CurrentChallengeID)(
        "HasSentPropGetEventForInitItems", HasSentPropGetEventForInitItems);
  }
};

// The six board pictures of the elements, as sprite names once their pack's atlas is loaded.
struct ElementSprite {
  std::string CanPutElementaryItemSprite, CantPutElementaryItemSprite;
  std::string CanPutIntermediateItemSprite, CantPutIntermediateItemSprite;
  std::string CanPutAdvancedItemSprite, CantPutAdvancedItemSprite;
  // Kind 5, 6 or 7; empty for another kind.
  const std::string& CanPut(int kind) const;
  const std::string& CantPut(int kind) const;
};

}  // namespace tessgrid
