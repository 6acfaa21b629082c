// The IQ mode's whole state, the running board included, saved as one JSON record.
#pragma once
#include <map>
#include <string>

#include "data/game_snapshot.h"
#include "data/save/game_info.h"
#include "engine/archive.h"
#include "modes/levels/iq/iq_game_define.h"

namespace tessgrid {

// The member defaults describe a player who has not yet played, and LoadStorage falls back to
// them. Two lifetimes share the record: the unlock, the ratings and the game totals carry over,
// while RestartGame resets what belongs to a single game. A new field needs a place in Fields to
// be saved, and one in RestartGame if it belongs to one game.
struct IqGameStorage {
  bool IsIqUnlocked = false;
  bool HomePageToggle = false;
  bool HomePageBubbleShown = false;
  bool GuideShown = false;
  bool RuleShown = false;
  // The rating when the current game began; the result screen's medal bar rises from here.
  int IqStartScore = IqGameDefine::IqInitScore;
  int IqScore = IqGameDefine::IqInitScore;
  int BestIqScore = IqGameDefine::IqInitScore;
  // The best rating as it stood when the current game began.
  int PreBestInLeaderBoard = 0;
  GameSnapshot Snapshot = GameDataExtensions::NewGame9();
  // Zero means that no game was ever begun, which is how EnterMode knows a first entry.
  int NewGameCount = 0;
  bool IsBreakRecord = false;
  bool IsBreakRecordShown = false;
  // The reward total already settled, compared with the sum of all bands reached. It is not
  // lowered when the rating falls.
  int RewardReceivedCount = 0;
  int NewGameCountToday = 0;
  int LastBreakRecordGameIndex = 0;
  int BreakRecordGameCost = 0;
  // -1 once the game's end has been reported, which is why its saved range starts below zero.
  int RoundInGame = 0;
  float GameTime = 0;
  RoundInfo Round;
  // Placements by the number of groups they cleared at once; the keys are decimal text.
  std::map<std::string, int> CleanInfoDict;
  int LeftSlotCount = 0;
  int BlockRotateShow = 0;
  int BlockRotateGet = 0;
  int BlockRotateGetByStar = 0;
  int StarGet = 0;
  int BlockRotateUse = 0;
  std::string GameId;

  // The rating moves within 0 and MAX_SCORE, as every score does.
  void Fields(Archive& a) {
    a("IsIqUnlocked", IsIqUnlocked)("HomePageToggle", HomePageToggle)("HomePageBubbleShown", HomePageBubbleShown)(
        "GuideShown", GuideShown)("RuleShown", RuleShown)("IqStartScore", InRange(IqStartScore, 0, MAX_SCORE))(
        "IqScore", InRange(IqScore, 0, MAX_SCORE))("BestIqScore", InRange(BestIqScore, 0, MAX_SCORE))(
        "PreBestInLeaderBoard", InRange(PreBestInLeaderBoard, 0, MAX_SCORE))("Snapshot", Snapshot)(
        "NewGameCount", InRange(NewGameCount, 0, MAX_COUNT))("IsBreakRecord", IsBreakRecord)(
        "IsBreakRecordShown", IsBreakRecordShown)("RewardReceivedCount", InRange(RewardReceivedCount, 0, MAX_COUNT))(
        "NewGameCountToday", InRange(NewGameCountToday, 0, MAX_COUNT))("LastBreakRecordGameIndex",
                                                                       InRange(LastBreakRecordGameIndex, 0, MAX_COUNT))(
        "BreakRecordGameCost", InRange(BreakRecordGameCost, 0, MAX_COUNT))(
        "RoundInGame", InRange(RoundInGame, -1, MAX_COUNT))("GameTime", InRange(GameTime, 0.0f, 1e9f))("Round", Round)(
        "CleanInfoDict", CleanInfoDict)("LeftSlotCount", InRange(LeftSlotCount, 0, MAX_COUNT))(
        "BlockRotateShow", InRange(BlockRotateShow, 0, MAX_COUNT))("BlockRotateGet",
                                                                   InRange(BlockRotateGet, 0, MAX_COUNT))(
        "BlockRotateGetByStar", InRange(BlockRotateGetByStar, 0, MAX_COUNT))("StarGet", InRange(StarGet, 0, MAX_COUNT))(
        "BlockRotateUse", InRange(BlockRotateUse, 0, MAX_COUNT))("GameId", GameId);
  }
};

}  // namespace tessgrid
