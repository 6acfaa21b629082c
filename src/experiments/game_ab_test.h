// The experiment switches every feature reads. Most are fixed in this build; some follow the
// version of the player's first launch, some the experiment client. Values are fixed for the
// whole run: what a fetch brings acts at the next launch. Only the driver overrides switches.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/env/version_tools.h"
#include "engine/json.h"

namespace tessgrid {

class Task;
namespace scene {
class Node;
}

// A typed experiment value, read once from the client; reading it stains its group tag.
template <class T>
class Experiment {
 public:
  Experiment(std::string key, T defaultValue);
  const T& Value() const { return _value; }
  const std::string& Key() const { return _key; }

 private:
  std::string _key;
  T _value;
};

extern template class Experiment<int>;
extern template class Experiment<std::string>;

struct ABTestData {
  ABTestData();
  Experiment<std::string> first_session_ad_banner;
  Experiment<std::string> first_session_ad_inter;
  Experiment<std::string> interInterval_LT;
  Experiment<std::string> mode_DC_interInterval_LT;
  Experiment<std::string> mode_Jigsaw_interInterval_LT;
  Experiment<std::string> mode_IQ_interInterval_LT;
  Experiment<std::string> mode_puzzle_interInterval_LT;
  Experiment<std::string> inter_background;
  Experiment<std::string> behavior_level;
  Experiment<std::string> behavior_level_experience;
  Experiment<int> mode_push_test;
  Experiment<int> ad_special_country;
  Experiment<int> ad_special_countries;
  Experiment<int> down_algorithm_old_user;
  Experiment<int> freeRotateVideo_load;
  Experiment<int> new_rate_timing_test;
};

class GameABTest {
 public:
  static constexpr std::string_view AB_TEST_GROUP_ID_KEY = "abTestGroupId";
  static constexpr std::string_view AB_TEST_TAG_KEY = "abTestTag";
  static constexpr std::string_view New_Algorithm_Control_Version = "1.3.0";
  static constexpr std::string_view Small_Group_New_Algorithm_Control_Version = "1.4.0";
  static constexpr std::string_view Down_Alogorithm_Control_Version = "1.6.1";
  static constexpr std::string_view New_Jigsaw_Threshold_Control_Version = "1.7.6";
  static constexpr std::string_view Algorithm_190_Control_Version = "1.9.5";
  static constexpr std::string_view ConfigRelease = "Config/android_abtest_config_release";
  static constexpr std::string_view ConfigDebug = "Config/android_abtest_config_debug";

  // Start-up, in this order.
  static void Init(bool isDebug);
  static void InitAbTestData();
  static void InitAllAbTestParam();
  // Waits ten seconds, then fetches the remote configuration for the next launch.
  static Task Request();

  static void ReportAbTestTag();
  static std::string GetId();
  static bool HasPreferenceWithValue(const std::string& name, const std::string& value);
  static const std::string& GetTag() { return _abTestTag; }
  static const ABTestData* Data() { return _abTestData.get(); }

  // Switches.
  static bool IsDc();
  static bool IsRotateAwardOn();
  static bool IsRotateStar();
  static bool IsIceStar();
  static bool EffectAdjust();
  static bool IsNewDifferent();
  static bool IsStraightMode();
  static bool IsLeaderBoardTest();
  static bool IsNewUserRecordTest();
  static bool IsNewUserRecordTest2();
  static bool IsRotateFreeAdTest();
  static bool IsAATest();
  static bool IsJigsaw();
  static bool SmallGroupAlgorithmTest();
  static bool IsAdSpecialCountriesTest();
  static bool IsNewAlgorithmTest();
  static bool IsNewPlayerRevival();
  static bool IsJigsawDeepLink();
  static bool IsPuzzleReward();
  static bool IsIqMode();
  static bool IsAlgorithmTest190();
  static bool IsDownAlgorithmOldUser();
  static bool IsDownAlgorithmNewUser();
  static bool IsAndroidNewUserForDownAlgorithm();
  static bool IsFastModeTest();
  static bool IsNewJigsawThresholdTest();
  static bool IsChallengeModeUnlock();
  static bool IsNewRewardInterCd();
  static bool IsNewUserControlTest();
  static bool IsInspireShow();
  static bool IsInspire1();
  static bool IsInspire2();
  static bool IsRemoveFillHint();
  static bool IsModePushTest();
  static bool IsHolderAndAlgorithmTest();
  static bool IsExtraRewardTest();
  static bool IsNewInspireTest();
  static bool IsFriendTest();
  static bool IsPrizeWheelTest();
  static bool IsAdjustedAlgorithmTest();
  static bool IsNoRotateRewardTest();
  static bool IsJigsawChallengeTest();
  static bool IsPrizeWheelOptimizationTestGroup1();
  static bool IsPrizeWheelOptimizationTestGroup2();
  static bool IsPrizeWheelOptimizationTestGroup3();
  static bool IsContinueGameAdTest();
  static bool IsNewTraditionResultTest();
  static bool IsAchievementSystemTest();
  static bool IsCollectionActivityTest();
  static bool IsMultiColumnHomepageTest();
  static bool IsAdLoadOrderTest();
  static bool IsCoreAlgorithmTest();
  static bool IsShopLoadFreeRotateVideo();
  static bool IsShowRateUsDlgNewTime();

  // Text selectors.
  static std::string GetFirstSessionAdBannerData();
  static std::string GetFirstSessionAdInterData();
  static std::string GetInterBackgroundData();
  static std::string GetInterIntervalLtData();
  static std::string GetDcInterIntervalLtData();
  static std::string GetJigsawInterIntervalLtData();
  static std::string GetIqInterIntervalLtData();
  static std::string GetPuzzleInterIntervalLtData();
  static std::string GetBehaviorLevel();
  static std::string GetBehaviorLevelExperience();

  // Every switch by name, for the driver and tools.
  static const std::vector<std::string_view>& SwitchNames();
  static std::optional<bool> Evaluate(std::string_view name);
  // The driver's overrides; false when no switch has that name.
  static bool Override(std::string_view name, bool value);
  static void ClearOverrides() { _overrides.clear(); }

  // The developer's screen, for a player without a stored group id; nothing in the game opens it.
  static Task ShowABTestDebugTool(scene::Node* parent);

  static void ResetForTests();

 private:
  static bool Pick(std::string_view name, bool value);
  static bool FirstLaunchAtLeast(std::string_view version);
  static int IntValue(const Experiment<int> ABTestData::*field);
  static std::string TextValue(const Experiment<std::string> ABTestData::*field);

  static inline std::unique_ptr<ABTestData> _abTestData;
  static inline std::string _abTestTag;
  static inline VersionTools::GameVersion _firstLaunchVersion;
  // The experiments' values as start-up read them; a value is read as text when asked for.
  static inline Json _allAbTestParam = Json::Object();
  static inline std::map<std::string, bool, std::less<>> _overrides;
};

}  // namespace tessgrid
