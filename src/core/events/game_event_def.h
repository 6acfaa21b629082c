// Names of the events raised on the event bus. The payload of each is told where it is raised.
#pragma once
#include <string_view>

namespace tessgrid::GameEventDef {

using Name = std::string_view;

// Event names as compile-time string constants shared by raisers and subscribers. The bus matches
// them by their text, whole and case-sensitive, so each text must be unique: two constants with
// equal text would be one event. A payload travels as std::any, and PayloadAs returns it only for
// exactly the type that was stored, so raiser and handler must agree on that type as well as on
// the name.
inline constexpr Name UI_OPEN = "UIOpen";             // the UIType shown
// A queued subscriber to both gets open and close in the order they were raised, as they share one
// queue.
inline constexpr Name UI_CLOSE = "UIClose";           // the UIType closed
// Default delivery waits for Update, so a handler that must act before the commit has to register
// with Delivery::Immediate.
inline constexpr Name BeforeFillId = "BeforeFillId";  // FillEvent, before the working board commits
inline constexpr Name FillEventId = "FillEvent";      // FillEvent, after a placement
// PayloadAs<bool> gives a pointer: for a false payload it is non-null and points to false, so test
// the pointer and then the value.
inline constexpr Name GameOver = "GameOver";          // bool fromRevival
inline constexpr Name EventNewBlock = "EventNewBlock";
inline constexpr Name StartGameEnd = "StartGameEnd";
inline constexpr Name NewUserRevivalDialog = "NewUserRevivalDialog";
inline constexpr Name NewUserRevivalYes = "NewUserRevivalYes";
inline constexpr Name NewUserRevivalNo = "NewUserRevivalNo";
inline constexpr Name GAME_MODE_CHANGED = "GameModeChanged";
inline constexpr Name FirstRotateTutorialState = "FirstRotateTutorialState";  // the slot, or none to hide
inline constexpr Name StarChanged = "StarChanged";
inline constexpr Name PayAddRotateAni = "PlayAddRotateAni";  // int rotate items added
inline constexpr Name UseUpAllRotate = "UseUpAllRotate";
// Text, not a number: PayloadAs<int> returns null here, and the handler has to convert, as from
// "3" to 3.
inline constexpr Name ReceiveFromNoRotateReward = "ReceiveFromNoRotateReward";  // count as decimal text
inline constexpr Name BehaviorLevelUp = "BehaviorLevelUp";
inline constexpr Name BroadcastLastBoardImage = "BroadcastLastBoardImage";
inline constexpr Name NoMoreMovingEnd = "NoMoreMovingEnd";
inline constexpr Name CloseTraditionalBoard = "CloseTraditionalBoard";
inline constexpr Name CloseIqBoard = "CloseIqBoard";
inline constexpr Name ShowHomePage = "ShowHomePage";
inline constexpr Name PUZZLE_UPDATE = "PuzzleUpdate";
inline constexpr Name PUZZLE_EXPIRED = "PuzzleExpired";
inline constexpr Name PUZZLE_COLLECT_ITEM = "PuzzleCollectItem";
inline constexpr Name PUZZLE_TASK_CHANGED = "PuzzleTaskChanged";
inline constexpr Name PUZZLE_GUIDE_FLY = "PuzzleGuideFly";
inline constexpr Name REPLACE_ACTIVE_PUZZLE = "ReplaceActivePuzzle";
inline constexpr Name RewardAdLoaded = "RewardAdLoaded";  // the ad platform name
inline constexpr Name FirstEnterChallengeEnd = "FirstEnterChallengeEnd";
inline constexpr Name OnChallengePassed = "OnChallengePassed";
inline constexpr Name JigsawStartGame = "JigsawStartGame";
inline constexpr Name JigsawBlockFill = "JigsawBlockFill";
inline constexpr Name JigsawBlockClear = "JigsawBlockClear";
// Distinct from EventBeginDrag: a subscriber to one is not called for the other.
inline constexpr Name JigsawBlockBeginDrag = "JigsawBlockBeginDrag";
inline constexpr Name JigsawBlockEndDrag = "JigsawBlockEndDrag";
inline constexpr Name JigsawFolderDownloaded = "JigsawFolderDownloaded";                    // int folder number
// The payload is copied into the queue for each queued subscriber, so a large result costs one
// copy per listener.
inline constexpr Name ResDownloadFinished = "ResDownloadFinished";                          // ResRequestResult
// JigsawFolderDownloaded carries a plain int too, so the type cannot tell a pack id from a folder
// number; only the event name does.
inline constexpr Name JigsawChallengeActivityResReady = "JigsawChallengeActivityResReady";  // int pack id
inline constexpr Name CollectionActivityOpen = "CollectionActivityOpen";
inline constexpr Name CollectionActivityClose = "CollectionActivityClose";
inline constexpr Name CollectionChallengeFinished = "CollectionChallengeFinished";
inline constexpr Name CollectionEffectStart = "CollectionEffectStart";
inline constexpr Name NewAchievementFinished = "NewAchievementFinished";
inline constexpr Name OnPrizeReceived = "OnPrizeReceived";
inline constexpr Name StartChangePrizeWheel = "StartChangePrizeWheel";
inline constexpr Name OnGiftReceived = "OnGiftReceived";
inline constexpr Name OnGiftSent = "OnGiftSent";
inline constexpr Name OnFriendDataAdded = "OnFriendDataAdded";
inline constexpr Name OnGiftBtnClicked = "OnGiftBtnClicked";
inline constexpr Name OnFriendGuideShown = "OnGuideShown";
// The text differs from the constant's name; a handwritten "HourChanged" would not reach
// subscribers registered through this constant.
inline constexpr Name HourChanged = "hour_changed";
inline constexpr Name DayChanged = "day_changed";
inline constexpr Name EventBeginDrag = "EventBeginDrag";
inline constexpr Name EventEndDrag = "EventEndDrag";
inline constexpr Name MessageTitleNode = "MessageTitleNode";
inline constexpr Name TutorialStageChangeState = "TutorialStage-Change-State";
inline constexpr Name StageEventNodeEnter = "StageEventNodeEnter";
inline constexpr Name StageEventNodeExit = "StageEventNodeExit";

// Reserved names that nothing raises yet.
inline constexpr Name NewGame = "NewGame";
inline constexpr Name NewRecord = "NewRecord";
inline constexpr Name NewRound = "NewRound";
inline constexpr Name MoveToBoard = "MoveToBoard";
inline constexpr Name MoveToHolder = "MoveToHolder";
inline constexpr Name RemoveFromHolder = "RemoveFromHolder";
inline constexpr Name Combo = "NewCombo";
// Plain integers among the names: they cannot be passed to the bus as an event.
inline constexpr int Combo3 = 3;
inline constexpr int Combo4 = 4;
inline constexpr int Combo5 = 5;
inline constexpr int Combo6 = 6;
inline constexpr Name Score = "Score";
inline constexpr Name ClearAll = "ClearAll";
// Matched whole, so registering for Clear does not bring ClearAll.
inline constexpr Name Clear = "Clear";
inline constexpr Name JigsawUnlock = "JigsawUnlock";
inline constexpr Name JigsawLevelUpdate = "JigsawLevelUpdate";
inline constexpr Name InspireAdSuccess = "InspireAdSuccess";
inline constexpr Name OnActivityChanged = "OnActivityChanged";
inline constexpr Name OnLevelChanged = "OnLevelChanged";
inline constexpr Name OnChallengeChanged = "OnChallengeChanged";

}  // namespace tessgrid::GameEventDef
