// Game-wide constants and the names of shared preference keys. Several keys keep the spelling
// of stores already on players' devices.
#pragma once
#include <cstdint>
#include <string_view>

namespace tessgrid {

namespace PreferenceKeys {
// Trimming that blank would make a different key, and a flag saved under this one would no longer
// be found.
inline constexpr std::string_view NEW_USER_FLAG = " new-user-flag";  // the leading blank is part of the key
inline constexpr std::string_view AdsProtect = "ads_protect";
// The stored text differs from the constant's name here and in the next two keys. Search for the
// text, not the name, when inspecting a saved store.
inline constexpr std::string_view LastNewGameTime = "LastNewGame";
inline constexpr std::string_view LastDcGameTime = "LastDcNewGame";
inline constexpr std::string_view LastIqGameTime = "LastIqNewGame";
inline constexpr std::string_view AllGameCount = "AllGameCount";
// Easy to confuse with the key above: this text has "New" in it, so the two are separate entries
// and neither count overwrites the other.
inline constexpr std::string_view TraditionGameCount = "AllNewGameCount";
inline constexpr std::string_view NewRecordGameIdx = "NewRecordGameIdx";
inline constexpr std::string_view LastBestScore = "LastBestScore";
inline constexpr std::string_view LastBestScoreDay = "LastBestScoreDay";
inline constexpr std::string_view LastEndGameTime = "LastEndGameTime";
// The text is spelled differently from the constant and has to stay that way, since a changed
// spelling is another key and a value already saved would read as missing.
inline constexpr std::string_view HasRankBoardBubbleOpened = "HasRankBoardBubbleOpend";
// A separate entry from LastBestScore: the suffix "Key" is part of the stored text, here and in
// the three keys below.
inline constexpr std::string_view LastBestScoreKey = "LastBestScoreKey";
inline constexpr std::string_view IsFastModeToggleOnKey = "IsFastModeToggleOnKey";
inline constexpr std::string_view IsFastModeOnKey = "IsFastModeOnKey";
inline constexpr std::string_view IsFastModeBtnUnlockedKey = "IsFastModeBtnUnlockedKey";
inline constexpr std::string_view LastGameMode = "LastGameMode";
inline constexpr std::string_view LastFeatureMode = "LastFeatureMode";
inline constexpr std::string_view LastFeatureModeTime = "LastFeatureModeTime";
}  // namespace PreferenceKeys

namespace Const {
// Held as text, so a plain string comparison goes character by character: "1.10.0" would sort
// before "1.9.5". Order versions by their numeric parts.
inline constexpr std::string_view APP_VERSION = "1.9.5";
inline constexpr std::string_view APP_PACKAGE = "com.tessgrid.game";

inline constexpr int NEW_GUIDE_ID = 6;
inline constexpr int COMBO_2_COUNT = 2;
inline constexpr int COMBO_3_COUNT = 3;
inline constexpr int COMBO_4_COUNT = 4;
inline constexpr int COMBO_5_COUNT = 5;
inline constexpr int COMBO_6_COUNT = 6;
inline constexpr int COMBO_7_COUNT = 7;
inline constexpr int EXTRA_REWARD_COUNT = 2;

inline constexpr std::string_view SP_KEY_FIRST_LAUNCH_VERSION = "first-launch-version";
inline constexpr std::string_view SP_KEY_FIRST_LAUNCH_DATE = "first-launch-date";
inline constexpr std::string_view SP_KEY_LAST_LAUNCH_DATE = "last-launch-date";
// The text is 1.0.3 although the name ends in 1_04; code that compares with it works with the
// text.
inline constexpr std::string_view LAUNCH_VERSION_EARLY_1_04 = "1.0.3";
// Not a dotted number, so it cannot equal a real version. Test for it before splitting a version
// into numbers.
inline constexpr std::string_view LAUNCH_VERSION_NOT_SET = "[not-set]";
// Negative, which keeps it apart from a day or time counted upward from zero.
inline constexpr int LAUNCH_DATE_NOT_SET = -1;
// Contains no separator, so whatever is joined to it has to bring its own.
inline constexpr std::string_view ENV_FLAG_PREFIX = "env";
inline constexpr int ENV_FLAG_VALUE_MARKED = 1;
// Being zero, it also suits as the default of a read: a flag that was never saved then looks the
// same as one saved as not marked.
inline constexpr int ENV_FLAG_VALUE_NOT_MARK = 0;
inline constexpr std::string_view SP_KEY_LAST_LOGIN = "last-login";
inline constexpr std::string_view SP_KEY_CONTINUOUS = "continuous";
inline constexpr std::string_view SP_KEY_PLAY_DAYS = "play-days";
inline constexpr std::string_view SP_KEY_USER_ID = "user-id";

inline constexpr int LOW_SCORE_THRESHOLD = 700;
inline constexpr std::string_view PRIVACY_POLICY_KEY_CCPA = "privacypolicy-ccpa";
// Not interchangeable with the function below, which gives 10 or 25 and depends on an experiment.
inline constexpr int PROGRESS_STAR_COUNT = 3;
// 10 stars, or 25 in the no-holder variant; fixed on first use.
int PROGRESS_STAR_COUNT_TEST();

inline constexpr int RotateFreeRewardProgressLength = 6;
inline constexpr int RotateFreeRewardMultipleNum = 3;
inline constexpr int RotateFreeRewardSingleNum = 1;
inline constexpr std::string_view FirstRotateTutorial = "tutorial_first_rotate";
inline constexpr std::string_view FlagJigsawPreviewShow = "FlagJigsawPreviewShow";
inline constexpr std::string_view FlagJigsawUnlockShow = "FlagJigsawUnlockShow";
inline constexpr std::string_view FlagPuzzlePreviewShow = "FlagPuzzlePreviewShow";
inline constexpr std::string_view FlagPuzzleUnlockShow = "FlagPuzzleUnlockShow";
inline constexpr std::string_view NewUserRevivalFlag = "NewUserRevivalFlag";
inline constexpr std::string_view FlagJigsawFirstTutorial = "FlagJigsawFirstTutorial";
inline constexpr int BoardCoolEffectCount = 3;

// The digits 182 belong to the stored text of this key and the next two, so they stay as they are
// when the app version moves on.
inline constexpr std::string_view HasCheckUnlockBefore182Key = "HasCheckUnlockBefore182Key";
inline constexpr std::string_view IQUnlockedBefore182Key = "IQUnlockedBefore182Key";
inline constexpr std::string_view PuzzleUnlockedBefore182Key = "PuzzleUnlockedBefore182Key";
inline constexpr std::string_view IQUnlockDateKey = "IQUnlockDateKey";
inline constexpr std::string_view JigsawUnlockDateKey = "JigsawUnlockDateKey";
inline constexpr std::string_view PuzzleUnlockDateKey = "PuzzleUnlockDateKey";
inline constexpr std::string_view IQLastPlayDateKey = "IQLastPlayDateKey";
inline constexpr std::string_view JigsawLastPlayDateKey = "JigsawLastPlayDateKey";
inline constexpr std::string_view PuzzleLastPlayDateKey = "PuzzleLastPlayDateKey";
inline constexpr std::string_view FirstInspireInitEnd = "FirstInspireInitEnd";
// As the default of a read, it tells a missing entry from a saved 0.
inline constexpr int NotRecordValue = -1;

inline constexpr std::string_view InterAdShowTime = "inter_ad_show_time";
inline constexpr std::string_view InterAdEcpm50ShowTime = "inter_ad_ecpm_50_show_time";
inline constexpr std::string_view InterAdEcpm40ShowTime = "inter_ad_ecpm_40_show_time";
// The text has a dot where the name has an underscore, because an identifier cannot contain a dot.
inline constexpr std::string_view InterAdEcpm6_5ShowTime = "inter_ad_ecpm_6.5_show_time";
// A path with a folder and no file extension, unlike the flat key names above it.
inline constexpr std::string_view AnalyticsConfig = "Config/android_analytics_config";

// The game's product id at the experiment service; the settings file may replace it.
inline constexpr std::string_view PRODUCT_ID = "5f3c1a9e2b7d4c6e8a0b1d2f";
}  // namespace Const

namespace GlobalDefine {
// Smaller than every other 64-bit value, so it sorts before any real time. Test for it before
// computing an elapsed time: subtracting it from zero or a later time overflows.
inline constexpr std::int64_t DefaultTime = INT64_MIN;  // no date
inline constexpr float TipsDuringTime = 2.0f;
inline constexpr float CoinFlyDuring = 1.0f;
}  // namespace GlobalDefine

}  // namespace tessgrid
