// The IQ mode's whole state, the running board included, saved as one JSON record.
#pragma once
#include <map>
#include <string>

#include "data/game_snapshot.h"
#include "data/save/game_info.h"
#include "engine/archive.h"
#include "modes/levels/iq/iq_game_define.h"

namespace tessgrid {

struct IqGameStorage {
  bool IsIqUnlocked = false;
  bool HomePageToggle = false;
  bool HomePageBubbleShown = false;
  bool GuideShown = false;
  bool RuleShown = false;
  int IqStartScore = IqGameDefine::IqInitScore;
  int IqScore = IqGameDefine::IqInitScore;
  int BestIqScore = IqGameDefine::IqInitScore;
  int PreBestInLeaderBoard = 0;
  GameSnapshot Snapshot = GameDataExtensions::NewGame9();
  int NewGameCount = 0;
  bool IsBreakRecord = false;
  bool IsBreakRecordShown = false;
  int RewardReceivedCount = 0;
  int NewGameCountToday = 0;
  int LastBreakRecordGameIndex = 0;
  int BreakRecordGameCost = 0;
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

  void Fields(Archive& a) {
    a("IsIqUnlocked", IsIqUnlocked)("HomePageToggle", HomePageToggle)("HomePageBubbleShown", HomePageBubbleShown)(
        "GuideShown", GuideShown)("RuleShown", RuleShown)("IqStartScore", IqStartScore)("IqScore", IqScore)(
        "BestIqScore", BestIqScore)("PreBestInLeaderBoard", PreBestInLeaderBoard)("Snapshot", Snapshot)(
        "NewGameCount", NewGameCount)("IsBreakRecord", IsBreakRecord)("IsBreakRecordShown", IsBreakRecordShown)(
        "RewardReceivedCount", RewardReceivedCount)("NewGameCountToday", NewGameCountToday)(
        "LastBreakRecordGameIndex", LastBreakRecordGameIndex)("BreakRecordGameCost", BreakRecordGameCost)(
        "RoundInGame", RoundInGame)("GameTime", GameTime)("Round", Round)("CleanInfoDict", CleanInfoDict)(
        "LeftSlotCount", LeftSlotCount)("BlockRotateShow", BlockRotateShow)("BlockRotateGet", BlockRotateGet)(
        "BlockRotateGetByStar", BlockRotateGetByStar)("StarGet", StarGet)("BlockRotateUse", BlockRotateUse)("GameId",
                                                                                                            GameId);
  }
};

}  // namespace tessgrid
