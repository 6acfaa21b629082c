/*
 * Holds the table of screens that have a registry row and feeds it to the manager's registry,
 * where a show finds a screen's layer, layout and logic class. The overload without an argument
 * asks the home page test which variant is on and hands the answer to the other, which passes the
 * table row by row to AddUIInfoAttribute. The home page is the one row whose logic class and path
 * depend on that answer. The fill has to come before a registered screen is shown, as its row is
 * looked up by type. The overlays that CompatOpen handles have no row in the table.
 */
#include "core/ui/ui_manager.h"
#include "experiments/game_ab_test.h"

namespace tessgrid {
namespace {

// One line of the table, in plain literals so that the whole table can be constexpr; the names
// become std::string when they are passed to AddUIInfoAttribute. Rows are filled by position, so
// the order of the members matters: `logic` and `path` have the same type, and swapping them in a
// row would still compile.
struct Row {
  // The key the row is found by. Each type stands once in the table, and the registry is a map
  // that holds one row per type, so two variants of a screen cannot both be listed under one type;
  // the home page picks its variant during the fill instead.
  UIType type;
  // Decides more than the container: NotePopupShow takes only screens on the Dialog layer as
  // popups. DCPush, listed as Dialog, becomes a popup when a chain opens it, while HomePage,
  // listed as Page, does not. Moving a row to another layer therefore also changes which kept-back
  // chains have to wait for it.
  UILayer layer;
  // Matched as text when the screen is made, so the compiler does not notice a misspelt or renamed
  // class. Types may share one: Setting and Menu both name SettingLogic and differ in layout and
  // options.
  const char* logic;
  // Given to the view loader as it stands. Two rows with the same logic class can differ here, as
  // Puzzle_ExitConfirm and Puzzle_ExitConfirmBox do, so a change to such a class has to suit both
  // layouts.
  const char* path;
  // Passed on unread; nothing in the table or the fill looks into it. The home page keeps its
  // value of 7 in both variants.
  int options;
};

// Every screen that opens through the registry. Rows whose screens a feature has not built
// yet stay listed: showing one reports the missing layout or logic class.
constexpr Row ROWS[] = {
    {UIType::TraditionalBlockBoard, UILayer::Page, "TraditionalBlockBoardLogic",
     "Prefab/BlockBoard/TraditionalBlockBoard", 15},
    {UIType::PuzzleBlockBoard, UILayer::Page, "PuzzleBlockBoardLogic", "Prefab/BlockBoard/PuzzleBlockBoard", 4},
    {UIType::IqBlockBoard, UILayer::Page, "IqBlockBoardLogic", "Prefab/BlockBoard/IqBlockBoard", 4},
    {UIType::ChallengeBlockBoard, UILayer::Page, "ChallengeBlockBoardLogic", "Prefab/BlockBoard/ChallengeBlockBoard",
     4},
    {UIType::DCPage, UILayer::Dialog, "DailyChallengeLogic", "Prefab/Page/DailyChallengePage", 15},
    {UIType::DCPush, UILayer::Dialog, "DCPushLogic", "Prefab/Dialog/Default/DCPush", 0},
    {UIType::HomePage, UILayer::Page, "HomePageLogicNew", "Prefab/Page/HomePage", 7},
    {UIType::Result, UILayer::Dialog, "ResultLogic", "Prefab/Dialog/Default/ResultUINew", 0},
    {UIType::TraditionResult, UILayer::Dialog, "TraditionResultLogic", "Prefab/Dialog/Default/NewScore", 0},
    {UIType::Setting, UILayer::Dialog, "SettingLogic", "Prefab/Dialog/Default/Settings", 3},
    {UIType::Menu, UILayer::Dialog, "SettingLogic", "Prefab/Dialog/Default/Menu", 0},
    {UIType::RotateItemShop, UILayer::Dialog, "RotateItemShopLogic", "Prefab/Dialog/Default/RotateItemShop", 0},
    {UIType::DcResult, UILayer::Dialog, "DcResultLogic", "Prefab/Dialog/Default/DcResultUI", 0},
    {UIType::NewUserRevivalUI, UILayer::Dialog, "SimpleDialogLogic", "Prefab/Dialog/Default/NewUserRevivalUI", 0},
    {UIType::Rate, UILayer::Dialog, "RateLogic", "Prefab/Dialog/Default/RateUsUI", 0},
    {UIType::Feedback, UILayer::Dialog, "FeedbackLogic", "Prefab/Dialog/Default/Feedback", 0},
    {UIType::ReachTopScore, UILayer::Dialog, "ReachTopScoreLogic", "Prefab/Dialog/Default/RewardReachTop", 0},
    {UIType::Toast, UILayer::Dialog, "ToastLogic", "Prefab/Dialog/Default/Toast", 0},
    {UIType::RewardRules, UILayer::Dialog, "RewardRulesLogic", "Prefab/Dialog/Default/RewardRules", 0},
    {UIType::MedalDescription, UILayer::Dialog, "MedalDescriptionLogic", "Prefab/Dialog/Default/MedalDescription", 0},
    {UIType::RankBoard, UILayer::Dialog, "RankBoardLogic", "Prefab/Dialog/Default/RankBoard", 1},
    {UIType::LoginTip, UILayer::Dialog, "LoginTipLogic", "Prefab/Dialog/Default/LoginTip", 0},
    {UIType::FacebookTip, UILayer::Dialog, "FaceBookTipLogic", "Prefab/Dialog/Default/FacebookTip", 0},
    {UIType::LoginFbDialog, UILayer::Dialog, "LoginFbDialogLogic", "Prefab/Dialog/Default/LoginFbDialog", 0},
    {UIType::LoginConfirmTip, UILayer::Dialog, "LoginConfirmTipLogic", "Prefab/Dialog/Default/LoginConfirmTip", 0},
    {UIType::LoginBoard, UILayer::Dialog, "LoginBoardLogic", "Prefab/Dialog/Default/LoginBoard", 0},
    {UIType::LoginNetworkFailure, UILayer::Dialog, "LoginNetworkFailureLogic",
     "Prefab/Dialog/Default/LoginNetworkFailure", 0},
    {UIType::TaskBoard, UILayer::Dialog, "TaskBoardLogic", "Prefab/Dialog/Default/TaskBoard", 0},
    {UIType::TaskRewardBoard, UILayer::Dialog, "TaskRewardLogic", "Prefab/Dialog/Default/TaskRewardBoard", 0},
    {UIType::ExitConfirm, UILayer::Dialog, "ExitConfirmLogic", "Prefab/Dialog/Default/ExitConfirmUI", 1},
    {UIType::Puzzle_Guide, UILayer::Dialog, "PuzzleGuideLogic", "Prefab/Puzzle/Dialog/PuzzleGuide/PuzzleGuide", 1},
    {UIType::Puzzle_Task, UILayer::Dialog, "PuzzleTaskLogic", "Prefab/Puzzle/Dialog/PuzzleTask/PuzzleTask", 1},
    {UIType::Puzzle_ResultSucceed, UILayer::Dialog, "PuzzleResultSucceedLogic",
     "Prefab/PuzzleResult/PuzzleResultSucceed/PuzzleResultSucceed", 1},
    {UIType::Puzzle_ResultFailed, UILayer::Dialog, "PuzzleResultFailedLogic",
     "Prefab/PuzzleResult/PuzzleResultFailed/PuzzleResultFailed", 1},
    {UIType::Puzzle_TaskGuide, UILayer::Dialog, "PuzzleTaskGuideLogic",
     "Prefab/Puzzle/Dialog/PuzzleTaskGuide/PuzzleTaskGuide", 0},
    {UIType::Puzzle_ExitConfirm, UILayer::Dialog, "PuzzleExitConfirmLogic",
     "Prefab/Puzzle/Dialog/PuzzleExitConfirm/PuzzleExitConfirm", 0},
    {UIType::Puzzle_HintGuide, UILayer::Dialog, "PuzzleHintGuideLogic",
     "Prefab/Puzzle/Dialog/PuzzleHintGuide/PuzzleHintGuide", 0},
    {UIType::Puzzle_ExitConfirmBox, UILayer::Dialog, "PuzzleExitConfirmLogic",
     "Prefab/Puzzle/Dialog/PuzzleExitConfirm_Box/PuzzleExitConfirm_Box", 0},
    {UIType::Puzzle_PopUp, UILayer::Dialog, "PuzzlePopUpLogic", "Prefab/PuzzlePopUp/PuzzlePopUp", 0},
    {UIType::Puzzle_Push, UILayer::Dialog, "PuzzlePushLogic", "Prefab/Puzzle/Dialog/PuzzlePush/PuzzlePush", 0},
    {UIType::JigsawBlockBoard, UILayer::Page, "JigsawBlockBoardLogic", "Prefab/BlockBoard/JigsawBlockBoard", 4},
    {UIType::JigsawList, UILayer::Dialog, "JigsawListLogic", "Prefab/Jigsaw/JigsawListUI", 6},
    {UIType::JigsawUnlockGuide, UILayer::Dialog, "JigsawUnlockGuideLogic", "Prefab/Jigsaw/JigsawUnlockGuideUI", 0},
    {UIType::JigsawLockConfirm, UILayer::Dialog, "JigsawLockConfirmLogic", "Prefab/Jigsaw/JigsawLockConfirmUI", 0},
    {UIType::JigsawResult, UILayer::Dialog, "JigsawResultLogic", "Prefab/Jigsaw/JigsawResultUI", 0},
    {UIType::JigsawPush, UILayer::Dialog, "JigsawPushLogic", "Prefab/Jigsaw/JigsawPush", 0},
    {UIType::IqGuide, UILayer::Dialog, "IqGuideLogic", "Prefab/Dialog/Default/IqGuideDialog", 0},
    {UIType::IqRule, UILayer::Dialog, "IqRuleLogic", "Prefab/Dialog/Default/IqRuleDialog", 0},
    {UIType::IqResult, UILayer::Dialog, "IqResultLogic", "Prefab/Dialog/Default/IqResultUI", 0},
    {UIType::IQPush, UILayer::Dialog, "IQPushLogic", "Prefab/Dialog/Default/IQPush", 0},
    {UIType::ATTDialog, UILayer::Dialog, "ATTDialogLogic", "Prefab/Dialog/ATTDialog/ATTDialog", 0},
    {UIType::ATTSettingDialog, UILayer::Dialog, "ATTSettingLogic", "Prefab/Dialog/ATTSettingDialog/ATTSettingDialog",
     0},
    {UIType::ATTGuide, UILayer::Dialog, "ATTGuideLogic", "Prefab/Dialog/ATTGuide/ATTGuide", 0},
    {UIType::FastModePopup, UILayer::Dialog, "FastModePopupLogic", "Prefab/Dialog/Default/FastModePopup", 0},
    {UIType::NoRewardAdPopup, UILayer::Dialog, "NoRewardAdLogic", "Prefab/Dialog/Default/NoRewardAdPopup", 0},
    {UIType::Challenge_Guide, UILayer::Dialog, "ChallengeGuideLogic", "Prefab/Challenge/ChallengeGuide", 0},
    {UIType::Challenge_Result, UILayer::Dialog, "ChallengeResultLogic", "Prefab/Challenge/ChallengeResult", 0},
    // The result's change-level button opens the picker, so it has its row too.
    {UIType::Challenge_LevelChange, UILayer::Dialog, "ChallengeLevelChangeLogic",
     "Prefab/Challenge/ChallengeLevelChange", 0},
    {UIType::Challenge_LevelChangeConfirm, UILayer::Dialog, "ChallengeLevelChangeConfirmLogic",
     "Prefab/Challenge/ChallengeLevelChangeConfirm", 0},
    {UIType::ExtraRewardPopup, UILayer::Dialog, "ExtraRewardPopupLogic", "Prefab/Dialog/Default/ExtraRewardPopup", 0},
    {UIType::FriendSystemGuide, UILayer::Dialog, "FriendSystemGuideLogic", "Prefab/FriendSystem/FriendSystemGuide", 0},
    {UIType::FriendListPopup, UILayer::Dialog, "FriendListPopupLogic", "Prefab/FriendSystem/FriendListPopup", 0},
    {UIType::FriendSearchPopup, UILayer::Dialog, "FriendSearchPopupLogic", "Prefab/FriendSystem/FriendSearchPopup", 0},
    {UIType::DailyRewardPopup, UILayer::Dialog, "DailyRewardPopupLogic", "Prefab/Dialog/Default/DailyRewardPopup", 0},
    {UIType::NoRotateRewardPopup, UILayer::Dialog, "NoRotateRewardPopupLogic",
     "Prefab/Dialog/Default/NoRotateRewardPopup", 0},
    {UIType::JigsawChallengePush, UILayer::Dialog, "JigsawChallengePushLogic",
     "Prefab/JigsawChallenge/JigsawChallengePage/JigsawChallengePush", 0},
    {UIType::JigsawChallengeCollectionRoom, UILayer::Dialog, "JigsawChallengeCollectionRoomLogic",
     "Prefab/JigsawChallenge/JigsawChallengeCollectionRoom/JigsawChallengeCollectionRoom", 0},
    {UIType::JigsawChallengeSuccess, UILayer::Dialog, "JigsawChallengeSuccessLogic",
     "Prefab/JigsawChallenge/JigsawChallengeResult/JigsawChallengeSuccess", 0},
    {UIType::JigsawChallengeFailure, UILayer::Dialog, "JigsawChallengeFailureLogic",
     "Prefab/JigsawChallenge/JigsawChallengeResult/JigsawChallengeFailure", 0},
    {UIType::JigsawChallengePage, UILayer::Dialog, "JigsawChallengePageLogic",
     "Prefab/JigsawChallenge/JigsawChallengePage/JigsawChallengePage", 0},
    {UIType::AchievementBoard, UILayer::Dialog, "AchievementBoardLogic", "Prefab/Achievement/AchievementBoard", 0},
    {UIType::AchievementPopup, UILayer::Dialog, "AchievementPopupLogic", "Prefab/Achievement/AchievementPopup", 0},
    {UIType::CollectionActivityBoard, UILayer::Dialog, "CollectionActivityBoardLogic",
     "Prefab/CollectionActivity/CollectionActivityBoard", 4},
    {UIType::CollectionActivityPush, UILayer::Dialog, "CollectionActivityPushLogic",
     "Prefab/CollectionActivity/CollectionActivityPush", 0},
    {UIType::CollectionActivityEndTips, UILayer::Dialog, "CollectionActivityEndTipsLogic",
     "Prefab/CollectionActivity/CollectionActivityEndTips", 0},
    {UIType::CollectionBlockBoard, UILayer::Page, "CollectionBlockBoardLogic", "Prefab/BlockBoard/CollectionBlockBoard",
     4},
    {UIType::CollectionChallengeWin, UILayer::Dialog, "CollectionChallengeWinLogic",
     "Prefab/CollectionActivity/CollectionChallengeWin", 0},
    {UIType::CollectionChallengeFail, UILayer::Dialog, "CollectionChallengeFailLogic",
     "Prefab/CollectionActivity/CollectionChallengeFail", 0},
};

}  // namespace

// The form that follows the test. The other overload takes the choice from its caller and does not
// consult the test at all.
void UIManager::InitUiInfoAttributes() {
  // The answer is taken once, before the first row is added, and lasts for the whole fill. The row
  // stores the result and not the question, so a test that changes its answer afterwards leaves
  // the registered home page as it is.
  InitUiInfoAttributes(GameABTest::IsMultiColumnHomepageTest());
}

// Adds the rows in table order and leaves the table itself unchanged, as the home page's
// replacement goes straight into the call.
void UIManager::InitUiInfoAttributes(bool multiColumnHomepage) {
  for (const Row& r : ROWS) {
    // Both variants are registered under UIType::HomePage, so code that shows, closes or runs
    // popups for the home page need not know which is in use. With the switch on, the row goes in
    // as HomePage, Page, MultiColumnHomepageLogic, the multi-column path and 7; with it off, as
    // HomePageLogicNew with the table's path and the same 7. Other types fail the first test and
    // go in as listed, whatever the switch says.
    if (r.type == UIType::HomePage && multiColumnHomepage)
      AddUIInfoAttribute(r.type, r.layer, "MultiColumnHomepageLogic",
                         "Prefab/Page/MultiColumnHomepage/MultiColumnHomepage", r.options);
    else
      AddUIInfoAttribute(r.type, r.layer, r.logic, r.path, r.options);
  }
}

}  // namespace tessgrid
