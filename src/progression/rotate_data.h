// The rotate items' saved counters, kept inside the game information record under "rotateData",
// and the sources a change of the count comes from.
#pragma once
#include <cstdint>
#include <string_view>

#include <sigc++/signal.h>

#include "engine/archive.h"

namespace tessgrid {

// Where a change of the rotate item count came from.
enum class RotateSourceType {
  Free = 0,
  Star = 1,
  BlockItem = 2,
  Ad = 5,
  RotateShopFree = 6,
  TutorialSkilException = 8,
  Puzzle = 9,
  PuzzleFromAd = 10,
  JigsawReward = 11,
  JigsawChallengeReward = 12,
  Iq = 13,
  Challenge = 14,
  UseRotate = 15,
  PuzzleWeek = 16,
  Inspire = 17,
  ExtraReward = 18,
  FriendGift = 19,
  PrizeWheelFree = 21,
  PrizeWheelRv = 22,
  NoRotateReward = 23,
  Achievement = 24,
  CollectionActivityGarden = 25
};

// The analytics codes of the grants, sent as the source of "prop_get".
namespace ReceiveType {
inline constexpr std::string_view FreeGot = "0";
inline constexpr std::string_view TutorialSkip = "1";
inline constexpr std::string_view AdGot = "2";
inline constexpr std::string_view RotateItem = "9";
inline constexpr std::string_view RotateItemStar = "11";
inline constexpr std::string_view Puzzle = "12";
inline constexpr std::string_view PuzzleFromAd = "13";
inline constexpr std::string_view RotateItemFree = "14";
inline constexpr std::string_view Jigsaw = "16";
inline constexpr std::string_view PuzzleWeek = "17";
inline constexpr std::string_view Iq = "18";
inline constexpr std::string_view Inspire = "20";
inline constexpr std::string_view JigsawExtraReward = "21";
inline constexpr std::string_view PuzzleExtraReward = "22";
inline constexpr std::string_view IQExtraReward = "23";
inline constexpr std::string_view FriendGift = "25";
inline constexpr std::string_view PrizeWheelFree = "26";
inline constexpr std::string_view PrizeWheelRv1 = "27";
inline constexpr std::string_view NoRotateReward = "28";
inline constexpr std::string_view JigsawChallenge = "29";
inline constexpr std::string_view PrizeWheelRv2 = "30";
inline constexpr std::string_view PrizeWheelRv3 = "31";
inline constexpr std::string_view Achievement = "32";
inline constexpr std::string_view CollectionActivityGarden = "33";
}  // namespace ReceiveType

struct RotateData {
  static constexpr const char* ROTATE_COUNT_SYNC = "rotate_count_sync";

  int starCount = 0;
  bool isFree = false;  // every rotation free; nothing in the game sets it
  int count = 0;
  int totalUsed = 0;
  std::int64_t nextAdTimeStamp = 0;  // Unix ms; the shop's cool-down video may play from then
  std::int64_t lastGiftReceiveTimeStamp = 0;
  bool hasShownTutorial = false;
  std::int64_t nextFreeRewardTimeStamp = 0;  // Unix ms of the midnight after the last free item
  int freeRewardOpenCount = 0;               // shop grants taken, free items and videos together

  // Not saved: every display of the count follows these.
  sigc::signal<void(RotateSourceType, int)> onRotateCountChanged;
  sigc::signal<void()> onRotateCountUniformity;

  void Fields(Archive& a);

  // Reconciles the count with its backup key: the larger wins, so items granted after the last
  // save of the record survive a crash.
  void SyncCount();
  void SaveBackupRotateCount() const;
  // Lowers the count by `cost` (never below 0); false when it does not cover the cost.
  bool Cost(int cost);
  void Add(RotateSourceType type, int amount, bool updateUi);
  void BroadcastMsg(RotateSourceType type, int amount) { onRotateCountChanged.emit(type, amount); }
  bool CanRotate(int cost) const { return isFree || count >= cost; }
  int GetStar() const { return starCount; }
  int AddStar(int stars) { return starCount += stars; }
  void SetStarCount(int stars) { starCount = stars; }
  void RecordAdStamp(std::int64_t nextMs) { nextAdTimeStamp = nextMs; }
  void RecordFreeStamp(std::int64_t nextMs) { nextFreeRewardTimeStamp = nextMs; }
  bool IsAdValid(std::int64_t nowMs) const { return nowMs >= nextAdTimeStamp; }
  bool IsFreeValid(std::int64_t nowMs) const { return nextFreeRewardTimeStamp < nowMs; }
  std::int64_t GetNextFreeTime() const { return nextFreeRewardTimeStamp; }
  void CountUniformity() { onRotateCountUniformity.emit(); }
  // Moves the next free item earlier by `hours`, to try the shop without waiting a day.
  void DebugReduceFreeRotateTime(int hours) { nextFreeRewardTimeStamp -= std::int64_t{hours} * 3600 * 1000; }
};

}  // namespace tessgrid
