// One-call senders of the event catalogue, one group per feature. Each takes what only its
// caller knows, adds what it reads of the game (the game id), and sends one event.
// Arguments named ...Value are value texts of the catalogue; empty texts are not sent.
#pragma once
#include <cstdint>
#include <string>

#include "analytics/analytics_catalogue.h"

namespace tessgrid {

struct RoundInfo;
using analytics::AdContext;

struct AnalyticsSharedProperties {
  static constexpr const char* DEFAULT_ID = "default";
  static std::string GetGameId();
  static std::string GetSesId();
};

struct AnalyticsStartApp {
  static void Click(const std::string& txtKey, const std::string& id);
  static void Start(bool isNotification, bool isLaunch);
};

struct AnalyticsPrefMonitor {
  enum PerfType { SplashEnd = 0, LoadingEnd = 1 };
  static void Init();
  static void SendPerfMonitor(PerfType type);
  static inline std::int64_t _startTime = 0, _lastSendTime = 0;
};

struct AnalyticsDeviceInfo {
  static void SendDeviceInfo();
};

struct AnalyticsScrShow {
  static void ShowScr(const std::string& scrNameValue, const std::string& sourceValue, const AdContext& ad = {});
};

struct AnalyticsDlgShow {
  static void ShowDlg(const std::string& dlgNameValue, const std::string& sourceValue, const std::string& timingValue,
                      const AdContext& ad = {});
  static void ClosePushForGood(int dayDiff);
};

struct AnalyticsBtnClick {
  static void ClickBtn(const std::string& btnNameValue, const std::string& sourceValue, const AdContext& ad = {});
  static void FeatureClickBtn(const std::string& btnNameValue, const std::string& sourceValue);
  static void LastTimeClickBtn(const std::string& btnNameValue, const std::string& sourceValue);
};

struct AnalyticsBtnShow {
  static void SendBtnShow(const std::string& btnNameValue, const std::string& sourceValue, const AdContext& ad = {});
};

struct AnalyticsSwClick {
  static void ClickSw(const std::string& swNameValue, bool isOn, const std::string& sourceValue);
};

struct AnalyticsATT {
  static void BtnClick(const std::string& eventName, const std::string& btnName, const std::string& source);
  static void DlgShow(const std::string& eventName, const std::string& dlgName, const std::string& source);
};

struct AnalyticsCommon {
  static constexpr const char* UNKNOWN = "Unknown";
  // The screen framework's sources and opening kinds, as the catalogue names them.
  static std::string ScrSource(int uiSourceType);
  static std::string DlgSource(int uiSourceType);
  static std::string Timing(int uiActiveType);
  static void SendScrShow(const std::string& scrNameValue, int uiSourceType);
  static void SendDlgShow(const std::string& dlgNameValue, int uiActiveType, int uiSourceType);
  static void SendSwClick(const std::string& swNameValue, bool isOn, const std::string& sourceValue);
  static void SendFastModeStateChange(const std::string& stateValue, const std::string& changeWayValue);
};

// The game events read the board and the running mode through AnalyticsHooks::game.
struct AnalyticsCore {
  // The catalogue's name of a start reason (a StartGameSource value); "Unknown" for the rest.
  static std::string StartSourceValue(int startGameSource);
  static void SendNewGameStart(int startGameSource, const std::string& typeValue);
  static void SendGameEnd(const std::string& sourceValue);
  static void SendRoundEnd(const RoundInfo& round);
  static void CrushRow(int crushNum, int streakNum, int starGet);
  static void BreakRecord();
  static void RecordUserData();
  static void PutInHolder(int blockId);
  static void PutOutHolder(int blockId, int crushNum);
  static void ChangeLevel(int changeNum);
  static void ControlChangeLevel(int changeNum);
};

struct AnalyticsItem {
  static void SendPropGet(const std::string& nameValue, const std::string& sourceValue, int num, int left);
  // A rotated piece placed: the piece as placed and as dealt, and the groups the move cleared.
  static void SendPropUse(const std::string& nameValue, const std::string& sourceValue, int num, int left,
                          int postBlockId, int preBlockId, int crushNum);
};

struct AnalyticsGuide {
  static std::string StepOf(int stepIndex, int stepSubIndex);
  static void SendGuideEvent(int stepIndex, int stepSubIndex, const std::string& resultValue);
};

struct AnalyticsDc {
  static void GetTrophy(int month, int getCount, int totalGetCount);
};

struct AnalyticsAchievement {
  static void CompleteAchievement(int id);
  static void ShowAchievementBubble(int id, const std::string& sourceValue, const std::string& timingValue);
};

struct AnalyticsAd {
  static void InterAdShowTiming(const std::string& adShowId, const std::string& positionValue);
  static void RewardAdShowTiming(const std::string& adShowId, const std::string& placementValue,
                                 const std::string& positionValue);
  static void ShouldShowInterstitial(const std::string& positionValue);
  static void ShowInterstitial(const std::string& positionValue);
  static void ShouldShowRewardedAd(const std::string& positionValue);
  static void ShowRewardedAd(const std::string& positionValue);
  static void ClickShopRvBtn(const std::string& btnNameValue, const std::string& resultValue, const AdContext& ad = {});
};

struct AnalyticsInspire {
  static void SendBtnShow(const std::string& sourceValue, const AdContext& ad = {});
};

struct AnalyticsPuzzle {
  static void ShowWeekRewardBtn(const std::string& showTypeValue);
  static void ClickWeekRewardBtn(const std::string& clickTypeValue, const std::string& sourceValue);
  static void ClickWeekRewardBtnMore(const std::string& clickTypeValue, const std::string& sourceValue);
  // A level is named by its board file; its goal and difficulty go with it.
  static void SendPuzzleStart(const std::string& sourceValue, const std::string& puzzleId, int type, int level);
  static void SendPuzzleEnd(const std::string& resultValue, const std::string& puzzleId, int type, int level,
                            int costTimeMs);
  static void ShowWeekRewardDlg(const std::string& timingValue, const std::string& sourceValue, int winNum);
  static void ClickTipsBtn(const std::string& resultValue, const std::string& puzzleId, const AdContext& ad = {});
  static void ShowTipsDlg(const std::string& puzzleId, const AdContext& ad);
  static void ClickTipsDlgBtn(const std::string& btnNameValue, const std::string& puzzleId, const AdContext& ad = {});
};

struct AnalyticsJigsaw {
  static void ShowJigsawBtn(const std::string& showTypeValue);
  static void ClickJigsawBtn(const std::string& clickTypeValue, const std::string& sourceValue);
  static void ClickJigsawBtnMore(const std::string& clickTypeValue, const std::string& sourceValue);
  static void SendJigsawStartEvent(int jigsawId, const std::string& sourceValue);
  static void ClickJigsawTipsBtn(int jigsawId, const AdContext& ad = {});
  static void ClickJigsawUndoBtn(int jigsawId);
  // The level's play time so far, in milliseconds, goes with its end.
  static void SendJigsawEndEvent(int jigsawId, const std::string& sourceValue, std::int64_t costTimeMs);
  static void ShowJigsawListScr(const std::string& sourceValue, int unlockCount, int finishCount);
};

// Downloads of resource folders and their configuration: asked for, arrived or failed.
struct AnalyticsActivity {
  static void SendMatchEvent(int resourceId, const std::string& typeValue);
  static void SendStart(int resourceId, const std::string& typeValue);
  static void SendDownloadSuccess(int resourceId, const std::string& typeValue, int costTimeMs);
  static void SendDownloadFailed(int resourceId, const std::string& typeValue, const std::string& error,
                                 int costTimeMs);
};

struct AnalyticsLeaderboard {
  // `fromLoginDialog`: the board opened after the sign-in that its login dialog asked for.
  static void ShowLeaderboardScr(const std::string& sourceValue, const std::string& typeValue,
                                 bool fromLoginDialog = false);
  static void ShowLeaderboardUiSrc(const std::string& sourceValue, double stayTime);
  static void ClickLeaderboardLoginBtn(const std::string& resultValue, const std::string& originalSourceValue);
  static void ClickLeaderboardFbBtn(const std::string& resultValue);
  static void LoginGoogleAccount(const std::string& resultValue);
};

}  // namespace tessgrid
