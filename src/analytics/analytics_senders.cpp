/*
 * Turns what happens on screens, in play, with ads and on the device into named analytics events.
 * Most methods fill one AnalyticsRecord with key and value pairs and send it in a single
 * statement; a few hand a ready map to GameAnalytics::SendEvent instead. AnalyticsCommon first
 * translates numeric source and timing codes to text, then calls the plain screen and dialog
 * senders. The only state held here between calls is the pair of launch time marks, so
 * AnalyticsPrefMonitor::Init has to run before the first SendPerfMonitor.
 */
#include "analytics/analytics_senders.h"

#include <algorithm>
#include <limits>

#include "analytics/analytics_hooks.h"
#include "analytics/analytics_ses.h"
#include "engine/context.h"
#include "engine/log.h"
#include "platform/native_bridge.h"
#include "platform/native_classes.h"
#include "platform/platform_tools.h"

namespace tessgrid {

using analytics::AnalyticsRecord;

namespace {
// Milliseconds cut to 32 bits; a negative difference, from a clock that went back, is -1.
std::int32_t Millis(std::int64_t ms) {
  if (ms < 0) return -1;
  // The cap is applied while the value is still 64 bits wide, so 3000000000 becomes 2147483647
  // instead of wrapping in the cast. The explicit template argument gives both operands of
  // std::min one type.
  return static_cast<std::int32_t>(std::min<std::int64_t>(ms, std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

// Reads the id from the hooks at the moment of the call and keeps nothing. An event that attaches
// it carries whatever id is current when it is sent, so report on a game before its id gives way
// to the next one.
std::string AnalyticsSharedProperties::GetGameId() {
  return AnalyticsHooks::Get().GameId();
}

std::string AnalyticsSharedProperties::GetSesId() {
  const std::string& id = AnalyticsSes::GetSesId();
  // An unset id goes out as "default", so callers get a non-empty text even before a session has
  // begun. The return makes a copy, which stays as it is when the session id is later replaced.
  return id.empty() ? DEFAULT_ID : id;
}

// Passes a map straight to GameAnalytics::SendEvent, so nothing that AnalyticsRecord does to its
// fields applies here.
void AnalyticsStartApp::Click(const std::string& txtKey, const std::string& id) {
  GameAnalytics::SendEvent("push_click", AnalyticsMap{{"txt_key", txtKey}, {"id", id}});
}

// The two flags are independent, and "normal" is a value of both keys. A launch from a
// notification gives source "push" and type "normal"; a start that is neither gives source
// "normal" and type "background".
void AnalyticsStartApp::Start(bool isNotification, bool isLaunch) {
  AnalyticsRecord("app_start")
      .Set("source", isNotification ? "push" : "normal")
      .Set("type", isLaunch ? "normal" : "background")
      .Send();
}

// Both marks begin at the launch timestamp, not at the time of this call, so the time already
// spent since launch counts in the first report. Without this call both stay 0 and the first
// report would measure from the clock's zero.
void AnalyticsPrefMonitor::Init() {
  _startTime = _lastSendTime = LocalService::GetLaunchTimestampMs();
}

// cost_time runs from the previous report and total_time from launch. With launch at 1000,
// SplashEnd at 1800 sends 800 and 800, then LoadingEnd at 3000 sends 1200 and 2000. A type other
// than LoadingEnd is reported as "splash_scr".
void AnalyticsPrefMonitor::SendPerfMonitor(PerfType type) {
  // One clock reading serves both differences and the next mark, so no time is lost between two
  // steps and their costs add up to the total.
  std::int64_t now = Context::Get().NowMs();
  AnalyticsRecord("perf_monitor")
      .Set("type", "app_start")
      .Set("step", type == LoadingEnd ? "loading_scr" : "splash_scr")
      .Set("cost_time", Millis(now - _lastSendTime))
      .Set("total_time", Millis(now - _startTime))
      .Send();
  // Moved only after the record has used the old mark; set any earlier, cost_time would be 0.
  _lastSendTime = now;
}

// Asks the native side for five values and sends them as one event. The record is a named variable
// here because its fields are added in a loop.
void AnalyticsDeviceInfo::SendDeviceInfo() {
  // READS holds the native method names and KEYS the event keys, paired by index. Add or remove
  // entries in both at the same position: the loop counts by READS alone, so a shorter KEYS would
  // be read past its end.
  const char* READS[] = {"systemMemory", "cpuFrequency", "cpuCount", "gpuMemory", "gpuMultiThreaded"};
  const char* KEYS[] = {"system_mem", "cpu_frequency", "cpu_count", "gpu_mem", "gpu_multi"};
  AnalyticsRecord record("device_info");
  // Lives outside the loop so that the first exception ends all further bridge calls. If the
  // cpuCount read throws, system_mem and cpu_frequency keep their values, while cpu_count, gpu_mem
  // and gpu_multi go out as -1.
  bool failed = false;
  for (std::size_t i = 0; i < std::size(READS); ++i) {
    // Stays -1 when the read throws or is skipped, which keeps the key in the event and marks the
    // value as not read.
    std::int32_t value = -1;
    if (!failed) {
      try {
        Json v = native::Bridge::Get().CallWith(native::DEVICE, READS[i]);
        // A boolean answer becomes 1 or 0, so it fits the same integer field as the numeric
        // answers.
        value = v.IsBool() ? (v.Bool() ? 1 : 0) : static_cast<std::int32_t>(v.Int(-1));
      } catch (const std::exception& e) {
        failed = true;
        // Logged once at most per call, since later reads are skipped; the text names the read
        // that threw.
        log::Error("Get Device Error:{}\n{}", e.what(), READS[i]);
      }
    }
    record.Set(KEYS[i], value);
  }
  // Sent after the loop whether or not a read failed, so the event has all five keys in either
  // case.
  record.Send();
}

void AnalyticsScrShow::ShowScr(const std::string& scrNameValue, const std::string& sourceValue, const AdContext& ad) {
  AnalyticsRecord("scr_show").Set("scr_name", scrNameValue).Set("source", sourceValue).SetAdContext(ad).Send();
}

void AnalyticsDlgShow::ShowDlg(const std::string& dlgNameValue, const std::string& sourceValue,
                               const std::string& timingValue, const AdContext& ad) {
  AnalyticsRecord("dlg_show")
      .Set("dlg_name", dlgNameValue)
      .Set("source", sourceValue)
      .Set("timing", timingValue)
      .SetAdContext(ad)
      .Send();
}

// day_diff goes out as a number, just as the caller worked it out.
void AnalyticsDlgShow::ClosePushForGood(int dayDiff) {
  AnalyticsRecord("push_dlg_close").Set("day_diff", dayDiff).Send();
}

void AnalyticsBtnClick::ClickBtn(const std::string& btnNameValue, const std::string& sourceValue, const AdContext& ad) {
  AnalyticsRecord("btn_click").Set("btn_name", btnNameValue).Set("source", sourceValue).SetAdContext(ad).Send();
}

// Has an event name of its own and takes no ad context, so these clicks do not count among the
// btn_click events.
void AnalyticsBtnClick::FeatureClickBtn(const std::string& btnNameValue, const std::string& sourceValue) {
  AnalyticsRecord("feature_btn_click").Set("btn_name", btnNameValue).Set("source", sourceValue).Send();
}

void AnalyticsBtnClick::LastTimeClickBtn(const std::string& btnNameValue, const std::string& sourceValue) {
  AnalyticsRecord("lasttime_btn_click").Set("btn_name", btnNameValue).Set("source", sourceValue).Send();
}

void AnalyticsBtnShow::SendBtnShow(const std::string& btnNameValue, const std::string& sourceValue,
                                   const AdContext& ad) {
  AnalyticsRecord("btn_show").Set("btn_name", btnNameValue).Set("source", sourceValue).SetAdContext(ad).Send();
}

void AnalyticsSwClick::ClickSw(const std::string& swNameValue, bool isOn, const std::string& sourceValue) {
  AnalyticsRecord("sw_click")
      .Set("sw_name", swNameValue)
      .Set("state", isOn ? "on" : "off")
      .Set("source", sourceValue)
      .Send();
}

// The caller picks the event name as well as the values; only the keys are fixed here.
void AnalyticsATT::BtnClick(const std::string& eventName, const std::string& btnName, const std::string& source) {
  GameAnalytics::SendEvent(eventName, AnalyticsMap{{"btn_name", btnName}, {"source", source}});
}

// The dialog's name travels under scr_name, while AnalyticsDlgShow::ShowDlg uses dlg_name. A query
// over both kinds of event has to look at both keys.
void AnalyticsATT::DlgShow(const std::string& eventName, const std::string& dlgName, const std::string& source) {
  GameAnalytics::SendEvent(eventName, AnalyticsMap{{"scr_name", dlgName}, {"source", source}});
}

// Codes without a case, such as 7 or 0, give "Unknown" rather than an error, so a new screen code
// needs a case here before it shows up by name.
std::string AnalyticsCommon::ScrSource(int source) {
  switch (source) {
    case 1: return "app_start";
    case 2: return "loading_scr";
    case 3: return "splash_scr";
    case 4: return "home_scr";
    case 5: return "main_scr";
    case 6: return "shop_scr";
    case 9: return "ending_scr";
    case 17: return "puzzle_scr";
    default: return UNKNOWN;
  }
}

// Shares codes 4 and 5 with ScrSource but is otherwise a separate table: 20 is "setting_dlg" here
// and "Unknown" there, while 6 is "shop_scr" there and "Unknown" here.
std::string AnalyticsCommon::DlgSource(int source) {
  switch (source) {
    case 4: return "home_scr";
    case 5: return "main_scr";
    case 20: return "setting_dlg";
    case 22: return "menu_dlg";
    default: return UNKNOWN;
  }
}

std::string AnalyticsCommon::Timing(int activeType) {
  // Only 1 and 2 have names; 0 and all other values give "Unknown".
  return activeType == 1 ? "click" : activeType == 2 ? "auto" : UNKNOWN;
}

void AnalyticsCommon::SendScrShow(const std::string& scrNameValue, int uiSourceType) {
  AnalyticsScrShow::ShowScr(scrNameValue, ScrSource(uiSourceType));
}

// The two codes are both int and change places on the way: the active type comes first here, but
// ShowDlg takes the source before the timing. SendDlgShow(name, 2, 20) sends source "setting_dlg"
// and timing "auto"; swapped arguments would compile and give "Unknown" for both.
void AnalyticsCommon::SendDlgShow(const std::string& dlgNameValue, int uiActiveType, int uiSourceType) {
  AnalyticsDlgShow::ShowDlg(dlgNameValue, DlgSource(uiSourceType), Timing(uiActiveType));
}

void AnalyticsCommon::SendSwClick(const std::string& swNameValue, bool isOn, const std::string& sourceValue) {
  AnalyticsSwClick::ClickSw(swNameValue, isOn, sourceValue);
}

void AnalyticsCommon::SendFastModeStateChange(const std::string& stateValue, const std::string& changeWayValue) {
  AnalyticsRecord("fastmode_state_change")
      .Set("state", stateValue)
      .Set("game_id", AnalyticsSharedProperties::GetGameId())
      .Set("change_way", changeWayValue)
      .Send();
}

// The block id is sent as text, so 12 goes out as "12", while counts such as crush_num in
// PutOutHolder stay numbers. Keep the type of a key when changing it, as it is part of the event's
// format.
void AnalyticsCore::PutInHolder(int blockId) {
  AnalyticsRecord("holder_in")
      .Set("block_id", std::to_string(blockId))
      .Set("game_id", AnalyticsSharedProperties::GetGameId())
      .Send();
}

void AnalyticsCore::PutOutHolder(int blockId, int crushNum) {
  AnalyticsRecord("holder_out")
      .Set("block_id", std::to_string(blockId))
      .Set("crush_num", crushNum)
      .Set("game_id", AnalyticsSharedProperties::GetGameId())
      .Send();
}

void AnalyticsCore::ChangeLevel(int changeNum) {
  AnalyticsRecord("level_change")
      .Set("change_num", changeNum)
      .Set("game_id", AnalyticsSharedProperties::GetGameId())
      .Send();
}

// Sends the same fields as ChangeLevel; only the event name tells the two apart.
void AnalyticsCore::ControlChangeLevel(int changeNum) {
  AnalyticsRecord("control_level_change")
      .Set("change_num", changeNum)
      .Set("game_id", AnalyticsSharedProperties::GetGameId())
      .Send();
}

// num and left are neighbouring ints that land in prop_num and prop_left, so the compiler will not
// notice if a caller swaps them.
void AnalyticsItem::SendPropGet(const std::string& nameValue, const std::string& sourceValue, int num, int left) {
  AnalyticsRecord("prop_get")
      .Set("prop_name", nameValue)
      .Set("source", sourceValue)
      .Set("prop_num", num)
      .Set("prop_left", left)
      .Set("game_id", AnalyticsSharedProperties::GetGameId())
      .Send();
}

// A negative sub-index means the main step counts: (2, -1) gives "2", (3, -1) gives "3", and other
// main steps give "1". From 0 up the main step is ignored: (3, 2) gives "4_2", while (3, 0) and
// (3, 4) both fall back to "1".
std::string AnalyticsGuide::StepOf(int stepIndex, int stepSubIndex) {
  if (stepSubIndex < 0) return stepIndex == 2 ? "2" : stepIndex == 3 ? "3" : "1";
  switch (stepSubIndex) {
    case 1: return "4_1";
    case 2: return "4_2";
    case 3: return "4_3";
    default: return "1";
  }
}

// The event is called guide_start for every result; the outcome is told only by the result field.
void AnalyticsGuide::SendGuideEvent(int stepIndex, int stepSubIndex, const std::string& resultValue) {
  AnalyticsRecord("guide_start").Set("step", StepOf(stepIndex, stepSubIndex)).Set("result", resultValue).Send();
}

// Month and both counts are sent as text, unlike the numeric counts of SendPropGet.
void AnalyticsDc::GetTrophy(int month, int getCount, int totalGetCount) {
  AnalyticsRecord("trophy_get")
      .Set("game_id", AnalyticsSharedProperties::GetGameId())
      .Set("month", std::to_string(month))
      .Set("get_count", std::to_string(getCount))
      .Set("total_get_count", std::to_string(totalGetCount))
      .Send();
}

// achievement_name holds the id in decimal digits, not a title: id 12 is sent as "12".
void AnalyticsAchievement::CompleteAchievement(int id) {
  AnalyticsRecord("achievement_complete")
      .Set("achievement_name", std::to_string(id))
      .Set("game_id", AnalyticsSharedProperties::GetGameId())
      .Send();
}

void AnalyticsAchievement::ShowAchievementBubble(int id, const std::string& sourceValue,
                                                 const std::string& timingValue) {
  AnalyticsRecord("achievement_popup_btn_show")
      .Set("achievement_name", std::to_string(id))
      .Set("btn_name", "achievement_popup_btn")
      .Set("source", sourceValue)
      .Set("timing", timingValue)
      .Send();
}

// Shares the event ad_show_timing with RewardAdShowTiming. Here the placement is fixed and
// placement_type is "interstitial", which is the field to filter on when separating the two.
void AnalyticsAd::InterAdShowTiming(const std::string& adShowId, const std::string& positionValue) {
  AnalyticsRecord("ad_show_timing")
      .Set("ad_show_id", adShowId)
      .Set("placement", "mainPage_interstitial")
      .Set("placement_type", "interstitial")
      .Set("position", positionValue)
      .Send();
}

void AnalyticsAd::RewardAdShowTiming(const std::string& adShowId, const std::string& placementValue,
                                     const std::string& positionValue) {
  AnalyticsRecord("ad_show_timing")
      .Set("ad_show_id", adShowId)
      .Set("placement", placementValue)
      .Set("placement_type", "reward")
      .Set("position", positionValue)
      .Send();
}

// Differs from ShowInterstitial only in the event name. Neither method calls the other, so the
// caller has to report both moments itself.
void AnalyticsAd::ShouldShowInterstitial(const std::string& positionValue) {
  AnalyticsRecord("interstitial_ad_should_show").Set("position", positionValue).Send();
}

void AnalyticsAd::ShowInterstitial(const std::string& positionValue) {
  AnalyticsRecord("interstitial_ad_show").Set("position", positionValue).Send();
}

void AnalyticsAd::ShouldShowRewardedAd(const std::string& positionValue) {
  AnalyticsRecord("rewarded_ad_should_show").Set("position", positionValue).Send();
}

void AnalyticsAd::ShowRewardedAd(const std::string& positionValue) {
  AnalyticsRecord("rewarded_ad_show").Set("position", positionValue).Send();
}

// The source is fixed to "shop_scr", the same text ScrSource gives for code 6, so both can be
// matched in the data.
void AnalyticsAd::ClickShopRvBtn(const std::string& btnNameValue, const std::string& resultValue, const AdContext& ad) {
  AnalyticsRecord("shoprv_btn_click")
      .Set("btn_name", btnNameValue)
      .Set("source", "shop_scr")
      .Set("result", resultValue)
      .SetAdContext(ad)
      .Send();
}

void AnalyticsInspire::SendBtnShow(const std::string& sourceValue, const AdContext& ad) {
  AnalyticsRecord("rv_reward_btn_show")
      .Set("source", sourceValue)
      .Set("btn_name", "rv_reward_btn")
      .SetAdContext(ad)
      .Send();
}

// The source is fixed to the home screen here, whereas the click events take theirs from the
// caller.
void AnalyticsPuzzle::ShowWeekRewardBtn(const std::string& showTypeValue) {
  AnalyticsRecord("weekreward_btn_show")
      .Set("btn_name", "weekreward_btn")
      .Set("source", "home_scr")
      .Set("show_type", showTypeValue)
      .Send();
}

void AnalyticsPuzzle::ClickWeekRewardBtn(const std::string& clickTypeValue, const std::string& sourceValue) {
  AnalyticsRecord("weekreward_btn_click")
      .Set("btn_name", "weekreward_btn")
      .Set("source", sourceValue)
      .Set("click_type", clickTypeValue)
      .Send();
}

// Sends the very same weekreward_btn_click event, so only the values passed in can tell these
// clicks from the others.
void AnalyticsPuzzle::ClickWeekRewardBtnMore(const std::string& clickTypeValue, const std::string& sourceValue) {
  ClickWeekRewardBtn(clickTypeValue, sourceValue);
}

void AnalyticsPuzzle::SendPuzzleStart(const std::string& sourceValue, const std::string& puzzleId, int type,
                                      int level) {
  AnalyticsRecord("puzzle_start")
      .Set("source", sourceValue)
      .Set("puzzle_id", puzzleId)
      .Set("puzzle_type", std::to_string(type))
      .Set("puzzle_level", std::to_string(level))
      .Send();
}

// cost_time is a number in milliseconds, while type, level and win counts in this group go out as
// text. The duration comes from the caller and is sent unchanged.
void AnalyticsPuzzle::SendPuzzleEnd(const std::string& resultValue, const std::string& puzzleId, int type, int level,
                                    int costTimeMs) {
  AnalyticsRecord("puzzle_end")
      .Set("cost_time", costTimeMs)
      .Set("puzzle_id", puzzleId)
      .Set("puzzle_type", std::to_string(type))
      .Set("puzzle_level", std::to_string(level))
      .Set("result", resultValue)
      .Send();
}

void AnalyticsPuzzle::ShowWeekRewardDlg(const std::string& timingValue, const std::string& sourceValue, int winNum) {
  AnalyticsRecord("weekreward_dlg_show")
      .Set("dlg_name", "weekreward_dlg")
      .Set("source", sourceValue)
      .Set("timing", timingValue)
      .Set("win_num", std::to_string(winNum))
      .Send();
}

void AnalyticsPuzzle::ClickTipsBtn(const std::string& resultValue, const std::string& puzzleId, const AdContext& ad) {
  AnalyticsRecord("puzzle_tips_btn_click")
      .Set("btn_name", "puzzle_tips_btn")
      .Set("source", "puzzle_scr")
      .Set("puzzle_id", puzzleId)
      .Set("result", resultValue)
      .SetAdContext(ad)
      .Send();
}

// The timing is fixed to "auto". The ad context has no default in the declaration, so a caller
// must pass one explicitly.
void AnalyticsPuzzle::ShowTipsDlg(const std::string& puzzleId, const AdContext& ad) {
  AnalyticsRecord("puzzle_tips_dlg_show")
      .Set("timing", "auto")
      .Set("dlg_name", "puzzle_tips_dlg")
      .Set("source", "puzzle_scr")
      .Set("puzzle_id", puzzleId)
      .SetAdContext(ad)
      .Send();
}

// The source equals the dlg_name that ShowTipsDlg sends, which links a click to the dialog it was
// made in; change both texts together.
void AnalyticsPuzzle::ClickTipsDlgBtn(const std::string& btnNameValue, const std::string& puzzleId,
                                      const AdContext& ad) {
  AnalyticsRecord("puzzle_tips_dlg_btn_click")
      .Set("source", "puzzle_tips_dlg")
      .Set("btn_name", btnNameValue)
      .Set("puzzle_id", puzzleId)
      .SetAdContext(ad)
      .Send();
}

void AnalyticsJigsaw::ShowJigsawBtn(const std::string& showTypeValue) {
  AnalyticsRecord("jigsaw_btn_show")
      .Set("btn_name", "jigsaw_btn")
      .Set("source", "home_scr")
      .Set("show_type", showTypeValue)
      .Send();
}

void AnalyticsJigsaw::ClickJigsawBtn(const std::string& clickTypeValue, const std::string& sourceValue) {
  AnalyticsRecord("jigsaw_btn_click")
      .Set("btn_name", "jigsaw_btn")
      .Set("source", sourceValue)
      .Set("click_type", clickTypeValue)
      .Send();
}

// Forwards unchanged, so the event and its keys are those of ClickJigsawBtn.
void AnalyticsJigsaw::ClickJigsawBtnMore(const std::string& clickTypeValue, const std::string& sourceValue) {
  ClickJigsawBtn(clickTypeValue, sourceValue);
}

void AnalyticsJigsaw::SendJigsawStartEvent(int jigsawId, const std::string& sourceValue) {
  AnalyticsRecord("jigsaw_start").Set("source", sourceValue).Set("jigsaw_id", std::to_string(jigsawId)).Send();
}

void AnalyticsJigsaw::ClickJigsawTipsBtn(int jigsawId, const AdContext& ad) {
  AnalyticsRecord("jigsaw_tips_btn_click")
      .Set("btn_name", "jigsaw_tips_btn")
      .Set("source", "jigsaw_scr")
      .Set("jigsaw_id", std::to_string(jigsawId))
      .SetAdContext(ad)
      .Send();
}

void AnalyticsJigsaw::ClickJigsawUndoBtn(int jigsawId) {
  AnalyticsRecord("jigsaw_undo_btn_click")
      .Set("btn_name", "jigsaw_undo_btn")
      .Set("source", "jigsaw_scr")
      .Set("jigsaw_id", std::to_string(jigsawId))
      .Send();
}

// Takes a 64-bit duration and caps it at 2147483647 ms, about 24.8 days, before narrowing. Only
// the upper end is limited: -5 goes out as -5, where Millis would give -1.
void AnalyticsJigsaw::SendJigsawEndEvent(int jigsawId, const std::string& sourceValue, std::int64_t costTimeMs) {
  AnalyticsRecord("jigsaw_end")
      .Set("cost_time",
           static_cast<std::int32_t>(std::min<std::int64_t>(costTimeMs, std::numeric_limits<std::int32_t>::max())))
      .Set("source", sourceValue)
      .Set("jigsaw_id", std::to_string(jigsawId))
      .Send();
}

// unlockCount is sent as level_unlock and finishCount as level_complete, both as text.
void AnalyticsJigsaw::ShowJigsawListScr(const std::string& sourceValue, int unlockCount, int finishCount) {
  AnalyticsRecord("jigsaw_list_scr_show")
      .Set("scr_name", "jigsaw_list_scr")
      .Set("source", sourceValue)
      .Set("level_unlock", std::to_string(unlockCount))
      .Set("level_complete", std::to_string(finishCount))
      .Send();
}

namespace {
// Common end of the four AnalyticsActivity methods, so their events share one name and one set of
// keys and differ in the state. A failure with id 7, 1500 ms and the error "timeout" goes out with
// resource_id "7", cost_time 1500 and that error.
void SendUpdateState(int resourceId, const std::string& typeValue, const char* state, int costTimeMs,
                     const std::string& error) {
  AnalyticsRecord("update_state")
      .Set("resource_id", std::to_string(resourceId))
      .Set("type", typeValue)
      .Set("state", state)
      .Set("cost_time", static_cast<std::int32_t>(costTimeMs))
      .Set("error", error)
      .Send();
}
}  // namespace

void AnalyticsActivity::SendMatchEvent(int resourceId, const std::string& typeValue) {
  // Nothing has been timed at this stage, so the cost is 0 and the error text empty, as in
  // SendStart.
  SendUpdateState(resourceId, typeValue, "match_event", 0, "");
}

void AnalyticsActivity::SendStart(int resourceId, const std::string& typeValue) {
  SendUpdateState(resourceId, typeValue, "start", 0, "");
}

void AnalyticsActivity::SendDownloadSuccess(int resourceId, const std::string& typeValue, int costTimeMs) {
  SendUpdateState(resourceId, typeValue, "download_success", costTimeMs, "");
}

void AnalyticsActivity::SendDownloadFailed(int resourceId, const std::string& typeValue, const std::string& error,
                                           int costTimeMs) {
  // The helper takes the time before the error, the reverse of this method's own order.
  SendUpdateState(resourceId, typeValue, "download_failed", costTimeMs, error);
}

void AnalyticsLeaderboard::ShowLeaderboardUiSrc(const std::string& sourceValue, double stayTime) {
  // stayTime is in seconds and is sent in whole milliseconds, with the fraction cut off: 2.3456
  // becomes 2345. The product must fit 32 bits, so stayTime has to stay below about 2147483
  // seconds.
  AnalyticsRecord("leaderboardui_scr_show")
      .Set("scr_name", "leaderboardui_scr")
      .Set("source", sourceValue)
      .Set("time", static_cast<std::int32_t>(stayTime * 1000))
      .Send();
}

// The source is always the confirm dialog, so the place the player came from travels separately in
// original_source.
void AnalyticsLeaderboard::ClickLeaderboardLoginBtn(const std::string& resultValue,
                                                    const std::string& originalSourceValue) {
  AnalyticsRecord("leaderboardlogin_btn_click")
      .Set("btn_name", "leaderboard_login_btn")
      .Set("source", "leaderboard_confirm_dlg")
      .Set("result", resultValue)
      .Set("original_source", originalSourceValue)
      .Send();
}

// Has no original_source, because the button is reported from one fixed screen.
void AnalyticsLeaderboard::ClickLeaderboardFbBtn(const std::string& resultValue) {
  AnalyticsRecord("leaderboardfb_btn_click")
      .Set("btn_name", "leaderboard_fb_login_btn")
      .Set("source", "leaderboard_scr")
      .Set("result", resultValue)
      .Send();
}

void AnalyticsLeaderboard::LoginGoogleAccount(const std::string& resultValue) {
  AnalyticsRecord("zonbari_googleaccount_request").Set("result", resultValue).Send();
}

}  // namespace tessgrid
