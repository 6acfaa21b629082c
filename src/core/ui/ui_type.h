// Names of every screen and dialog, and the small enumerations that travel with a show.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tessgrid {

enum class UIType : std::int32_t {
  TraditionalBlockBoard = 0,
  PuzzleBlockBoard = 1,
  IqBlockBoard = 2,
  ChallengeBlockBoard = 3,
  DCPage = 4,
  DCPush = 5,
  HomePage = 6,
  Result = 7,
  TraditionResult = 8,
  Setting = 10,
  Menu = 11,
  LowScore = 12,
  Trophy = 13,
  Prompt = 14,
  PopupBubble = 15,
  Revival = 16,
  RewardADFail = 17,
  Mask = 18,
  FirstGift = 19,
  RotateItemShop = 20,
  DcResult = 21,
  NewUserRevivalUI = 22,
  Rate = 23,
  Feedback = 24,
  FirstRotateGift = 25,
  ReachTopScore = 26,
  Toast = 27,
  RewardRules = 28,
  MedalDescription = 29,
  RankBoard = 30,
  LoginTip = 31,
  FacebookTip = 32,
  LoginFbDialog = 33,
  LoginConfirmTip = 34,
  LoginBoard = 35,
  LoginNetworkFailure = 36,
  TaskBoard = 37,
  TaskRewardBoard = 38,
  ExitConfirm = 43,
  Puzzle_Guide = 44,
  Puzzle_Task = 45,
  Puzzle_ResultSucceed = 46,
  Puzzle_ResultFailed = 47,
  Puzzle_TaskGuide = 48,
  Puzzle_ExitConfirm = 49,
  Puzzle_HintGuide = 50,
  Puzzle_ExitConfirmBox = 51,
  Puzzle_PopUp = 52,
  Puzzle_Push = 53,
  JigsawBlockBoard = 54,
  JigsawList = 55,
  JigsawUnlockGuide = 56,
  JigsawLockConfirm = 57,
  JigsawResult = 58,
  JigsawPush = 59,
  IqGuide = 60,
  IqRule = 61,
  IqResult = 62,
  IQPush = 63,
  ATTDialog = 64,
  ATTSettingDialog = 65,
  ATTGuide = 66,
  FastModePopup = 67,
  NoRewardAdPopup = 68,
  Challenge_Guide = 69,
  Challenge_Result = 70,
  Challenge_LevelChange = 71,
  Challenge_LevelChangeConfirm = 72,
  ExtraRewardPopup = 73,
  FriendSystemGuide = 74,
  FriendListPopup = 75,
  FriendSearchPopup = 76,
  DailyRewardPopup = 78,
  NoRotateRewardPopup = 79,
  JigsawChallengePush = 81,
  JigsawChallengeCollectionRoom = 82,
  JigsawChallengeSuccess = 83,
  JigsawChallengeFailure = 84,
  JigsawChallengePage = 85,
  AchievementBoard = 86,
  AchievementPopup = 87,
  CollectionActivityBoard = 88,
  CollectionActivityPush = 89,
  CollectionActivityEndTips = 90,
  CollectionBlockBoard = 91,
  CollectionChallengeWin = 92,
  CollectionChallengeFail = 93,
};

// The value's name, which is also the name of the screen's node ("HomePage"); empty for a
// number that names no screen.
std::string_view UITypeName(UIType type);
std::optional<UIType> UITypeFromName(std::string_view name);
// Every value, in numeric order.
const UIType* AllUITypes(std::size_t* count);

// The containers of the screen root: pages (the home page, the boards) and what is drawn
// over them.
enum class UILayer { Page = 0, Dialog = 1 };

// Option bits of a registry row.
namespace UIOption {
inline constexpr int Normal = 0;
inline constexpr int Cache = 1;              // closing hides and keeps the screen
inline constexpr int Preload = 2;            // recorded only
inline constexpr int Fullscreen = 4;         // hides the full-screen screens below it
inline constexpr int DeactivateIfCache = 8;  // hide by switching the node off, not its canvas
}  // namespace UIOption

// Where a screen was opened from, kept by the screen for its analytics.
enum class UISourceType : std::int32_t {
  Unknown = 0,
  AppStart = 1,
  LoadingScr = 2,
  SplashScr = 3,
  HomeScr = 4,
  MainScr = 5,
  ShopScr = 6,
  DcMainScr = 7,
  DcScr = 8,
  EndingScr = 9,
  DcEndingScr = 10,
  LeaderBoardScr = 11,
  IqMainScr = 12,
  IqEndingScr = 13,
  ChallengeMainScr = 14,
  ChallengeEndingScr = 15,
  JigsawScr = 16,
  PuzzleScr = 17,
  PuzzleEndingScr = 18,
  JigsawChallengeMainScr = 19,
  SettingDlg = 20,
  FeedbackDlg = 21,
  MenuDlg = 22,
  JigsawDlg = 24,
  IqDlg = 26,
  WeekRewardDlg = 27,
  RateUsDlg = 28,
  IqRulesDlg = 29,
};

// How it was opened.
enum class UIActiveType : std::int32_t { Unknown = 0, UserClick = 1, Auto = 2 };

// Widgets a screen hands out to tutorials and effects.
enum class ExportUI : std::int32_t {
  PLAYPAGE_ROTATE_STATE_BTN = 0,
  PLAYPAGE_HOLDER_ROOT = 1,
  PLAYPAGE_ROTATE_LOCK = 2,
  PLAYPAGE_ROTATE_BTN = 3,
  PLAYPAGE_ROTATE_IMG_ROOT = 4,
  PLAYPAGE_SCORE_PROCESS_HANDLER = 5,
  PLAYPAGE_PUZZLE_ICON = 6,
  HomePage_PUZZLE_BTN = 7,
  BlockBoard_PUZZLE_BTN = 8,
  BlockBoard_Slot = 9,
  BlockBoard_SlotRotateImage = 10,
};

}  // namespace tessgrid
