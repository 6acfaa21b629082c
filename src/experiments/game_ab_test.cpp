/*
 * Decides which experiment variants the game runs with and answers questions about them through
 * static functions. Init configures the experiment client, and building ABTestData then copies
 * each typed value out of it once, so later reads touch no client state. A switch combines a
 * constant, an experiment value or the first-launch version with Pick, where an override from the
 * shared _overrides map wins. Init has to come first, since the experiments read the client as
 * they are built; InitAbTestData then uses the tag it stored, and InitAllAbTestParam takes the
 * snapshot behind HasPreferenceWithValue. SwitchTable maps names to the same functions, so looking
 * a switch up by name gives the answer the game gets.
 */
#include "experiments/game_ab_test.h"

#include <fmt/core.h>

#include <cmath>
#include <limits>
#include <map>

#include "core/env/env.h"
#include "core/util/const.h"
#include "core/util/prefs_tool.h"
#include "engine/assets/asset_bundle.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/task.h"
#include "experiments/ab_test_debug_tool.h"
#include "experiments/ab_test_define.h"
#include "experiments/ab_test_manager.h"
#include "experiments/game_ab_test_hooks.h"

namespace tessgrid {
namespace {

constexpr double REQUEST_DELAY_SECONDS = 10;

using ABTest::ABTestManager;

// Bridges the client's analytics to GameABTestHooks. Each hook is tested at the moment of the
// call, so one may be installed after Init; while it is unset, the call is dropped and not queued.
class ABTestEventListener : public ABTest::IABTestEventListener {
 public:
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& bundle) override {
    // The hook is handed this member copy, which lasts until the next event replaces it, rather
    // than the caller's own map.
    _eventDict = bundle;
    if (GameABTestHooks::sendEvent) GameABTestHooks::sendEvent(name, _eventDict);
  }
  void SetUserProperty(const std::string& key, const std::string& value) override {
    if (GameABTestHooks::setUserProperty) GameABTestHooks::setUserProperty(key, value);
  }
  void SetEventProperty(const std::string& key, const std::string& value) override {
    if (GameABTestHooks::setEventProperty) GameABTestHooks::setEventProperty(key, value);
  }

 private:
  std::map<std::string, std::string> _eventDict;
};

// The client receives this function in Init as its reader for built-in text. A textAsset hook
// takes over completely: its answer is final, even an empty one, and it gets the full path. The
// bundle is searched by the last path component alone, so "Config/android_abtest_config_release"
// is read as "android_abtest_config_release".
std::optional<std::string> ReadBuiltInText(const std::string& path) {
  if (GameABTestHooks::textAsset) return GameABTestHooks::textAsset(path);
  // Before the resource manager runs, read the experiments bundle directly.
  auto bundle = assets::AssetBundle::Open(Context::Get().assetDir / "gameresources" / "experiments.ab");
  // A bundle that can't be opened counts as no text, not as an error.
  if (!bundle) return std::nullopt;
  return bundle->Read(std::filesystem::path(path).filename().string());
}

// An integer, a whole number or the decimal text of one, within the range of an int.
std::optional<int> AsInt(JsonView v) {
  // A double holds both int limits exactly, so the range test on a fractional type loses nothing
  // at the edges.
  constexpr double LOW = std::numeric_limits<int>::min(), HIGH = std::numeric_limits<int>::max();
  if (v.Type() == JsonType::Int) {
    std::int64_t n = v.Int();
    // The comparison is made in 64 bits before narrowing. 3000000000 fails it and falls through to
    // the empty result instead of wrapping.
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
  } else if (v.Type() == JsonType::Float) {
    double d = v.Number();
    // The range test must come before the cast, because converting an out-of-range double to int
    // is undefined. NaN fails the comparisons too. 3.0 gives 3, while 3.5 differs from its
    // truncation 3 and is refused.
    if (d >= LOW && d <= HIGH && d == std::trunc(d)) return static_cast<int>(d);
  } else if (v.IsString()) {
    std::string s = v.String();
    // std::stoi throws on text with no number, such as "", and on one too large for an int, such
    // as "3000000000". Both end as no value.
    try {
      std::size_t used = 0;
      int n = std::stoi(s, &used);
      // std::stoi stops at the first character it can't use, so the whole text must have been
      // consumed: "12abc" yields 12 with used at 2 of 5 and is refused. Leading blanks count as
      // consumed, so " 12" passes.
      if (used == s.size()) return n;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

// Separates a value that is absent from one that is malformed: a missing or null value returns
// empty silently, and only one that is present but unreadable is logged. Either way the caller
// keeps its default.
std::optional<int> ToInt(JsonView v, const std::string& key) {
  if (!v.Valid() || v.IsNull()) return std::nullopt;
  std::optional<int> n = AsInt(v);
  if (!n)
    log::Error("experiment value parse error:{} --- not an integer: {}", key, v.IsString() ? v.String() : v.Dump());
  return n;
}

// What each kind of experiment takes; a null is no value, and leaves the default.
template <class T>
bool Suits(JsonView v);
// Uses the same AsInt as the reading side, so a non-null value that passes here is one ToInt can
// convert.
template <>
bool Suits<int>(JsonView v) {
  return v.IsNull() || AsInt(v).has_value();
}
// Scalars pass because ToText can render them; an object or array is refused.
template <>
bool Suits<std::string>(JsonView v) {
  return v.IsNull() || v.IsString() || v.IsNumber() || v.IsBool();
}

// The experiments the game reads, by key, with the check of their kind.
std::map<std::string, bool (*)(JsonView), std::less<>>& ExperimentKinds() {
  // Built on first use and filled by the Experiment constructors. The transparent std::less<> lets
  // SuitsExperiment search with a string_view without making a string.
  static std::map<std::string, bool (*)(JsonView), std::less<>> kinds;
  return kinds;
}

// A key no Experiment has registered passes, since nothing here knows its kind. For "AATEST-24",
// registered as an int, "1" suits and "abc" does not.
bool SuitsExperiment(std::string_view key, JsonView value) {
  auto it = ExperimentKinds().find(key);
  return it == ExperimentKinds().end() || it->second(value);
}

// A string is taken without JSON quotes, so it can be compared directly with text such as
// "value:1"; a number 1 becomes "1".
std::string ToText(JsonView v) {
  if (v.IsString()) return v.String();
  return v.Dump();
}

}  // namespace

// Leaves out untouched when there is no usable integer. The constructor relies on that, as out
// already holds the default.
static void ParseExperiment(JsonView v, const std::string& key, int& out) {
  if (auto n = ToInt(v, key)) out = *n;
}

// Chosen over the int version by the type of out. Null must be excluded here, or its JSON text
// would replace the default.
static void ParseExperiment(JsonView v, const std::string&, std::string& out) {
  if (v.Valid() && !v.IsNull()) out = ToText(v);
}

// Needs an initialised client, because the value is fetched during construction. The default goes
// into _value first and is overwritten only by a usable value. The body uses _key, since the key
// parameter has been moved from.
template <class T>
Experiment<T>::Experiment(std::string key, T defaultValue) : _key(std::move(key)), _value(std::move(defaultValue)) {
  // Registers the check for this kind under the key. Two experiments of different types on one key
  // would leave only the later check in place.
  ExperimentKinds()[_key] = &Suits<T>;
  ParseExperiment(ABTestManager::Instance().GetExperimentValue(_key), _key, _value);
  // Staining happens even when the default was kept, so it marks that the experiment was read, not
  // that it supplied a value.
  ABTestManager::Instance().StainExperiment(_key);
}

// The constructor's body is visible only here and the header declares these instances extern.
// Another value type would need its own Suits, ParseExperiment overload and instantiation.
template class Experiment<int>;
template class Experiment<std::string>;

// Building this object reads and stains all its experiments at once, whether or not a switch later
// asks for them. Field names and service keys can differ: ad_special_country reads "AATEST-5". The
// defaults are empty text and 0, so tests for a value of 1 stay off when the client has nothing.
ABTestData::ABTestData()
    : first_session_ad_banner("first_session_ad_banner", ""),
      first_session_ad_inter("first_session_ad_inter", ""),
      interInterval_LT("interInterval_LT", ""),
      mode_DC_interInterval_LT("mode_DC_interInterval_LT", ""),
      mode_Jigsaw_interInterval_LT("mode_Jigsaw_interInterval_LT", ""),
      mode_IQ_interInterval_LT("mode_IQ_interInterval_LT", ""),
      mode_puzzle_interInterval_LT("mode_puzzle_interInterval_LT", ""),
      inter_background("inter_background", ""),
      behavior_level("behavior_level", ""),
      behavior_level_experience("behavior_level_experience", ""),
      mode_push_test("AATEST-24", 0),
      ad_special_country("AATEST-5", 0),
      ad_special_countries("Newuser_AD_TEST", 0),
      down_algorithm_old_user("AlgorithmTest_Down_ActiveUser_1", 0),
      freeRotateVideo_load("AATEST-66", 0),
      new_rate_timing_test("NewRateTiming_Test", 0) {}

void GameABTest::Init(bool isDebug) {
  ABTest::ABTestSettings settings(true);
  // A non-empty product id from the hooks replaces the built-in constant, and isDebug also picks
  // which built-in configuration is read. The value check has to be set here, before the settings
  // are moved into the client.
  settings.SetDebug(isDebug)
      .SetProductId(GameABTestHooks::productId.empty() ? std::string(Const::PRODUCT_ID) : GameABTestHooks::productId)
      .SetDefaultConfigPath(std::string(isDebug ? ConfigDebug : ConfigRelease))
      .SetEventListener(std::make_shared<ABTestEventListener>())
      .SetWexu(GameABTestHooks::wexuId ? GameABTestHooks::wexuId() : std::nullopt)
      .SetCountry(ABTest::ABTestNativeUtils::GetCountry())
      .SetServerUrl(Context::Get().serverUrl)
      .SetValueCheck(&SuitsExperiment);
  // Must precede ABTestData, whose constructors query the client. The local settings are moved
  // from and not to be used afterwards.
  ABTestManager::Instance().Init(std::move(settings), ReadBuiltInText);
  _abTestData = std::make_unique<ABTestData>();
  // Taken after the experiments above have been read and stained, and kept as a copy for GetTag
  // and the crash property.
  _abTestTag = ABTestManager::Instance().GetAllTag();
}

// Runs after Init, which supplies the tag sent here. It also fills _firstLaunchVersion, which
// IsCoreAlgorithmTest compares; until then that holds its default value.
void GameABTest::InitAbTestData() {
  if (GameABTestHooks::setCrashProperty) GameABTestHooks::setCrashProperty("AB_TEST_TAG", _abTestTag);
  ReportAbTestTag();
  _firstLaunchVersion = VersionTools::GameVersion(Env::FirstLaunchVersion());
}

// Keeps a copy, so HasPreferenceWithValue doesn't depend on the client's own document. Anything
// but an object becomes an empty object, in which no name is found.
void GameABTest::InitAllAbTestParam() {
  JsonView all = ABTestManager::Instance().GetAllExperiments();
  _allAbTestParam = all.IsObject() ? Json::Copy(all) : Json::Object();
}

// The wait suspends this coroutine rather than blocking start-up. Neither _abTestData nor the
// parameter snapshot is rebuilt afterwards, so switches keep their answers during the run.
Task GameABTest::Request() {
  co_await Seconds(REQUEST_DELAY_SECONDS);
  ABTestManager::Instance().Request();
}

// What is sent is the player's group id, not the text in _abTestTag.
void GameABTest::ReportAbTestTag() {
  if (GameABTestHooks::setUserProperty) GameABTestHooks::setUserProperty(std::string(AB_TEST_GROUP_ID_KEY), GetId());
}

std::string GameABTest::GetId() {
  return std::to_string(ABTestManager::Instance().GetPlayerId());
}

// Searches the snapshot from InitAllAbTestParam, so before that call the answer is false. A name
// that isn't there doesn't match even an empty value, whereas a null does. A stored number 1 and a
// stored text "1" both match "1".
bool GameABTest::HasPreferenceWithValue(const std::string& name, const std::string& value) {
  JsonView v = _allAbTestParam[name];
  if (!v.Valid()) return false;
  // A text compares as it stands, a null as empty, anything else as its JSON.
  if (v.IsString()) return v.String() == value;
  return (v.IsNull() ? std::string() : v.Dump()) == value;
}

// Gives an override precedence over the computed value. The caller's argument is evaluated first,
// so a switch's rule runs even when an override then replaces its result.
bool GameABTest::Pick(std::string_view name, bool value) {
  if (_overrides.empty()) return value;
  auto it = _overrides.find(name);
  return it == _overrides.end() ? value : it->second;
}

// The bound is inclusive: a first launch on the named version itself counts. It asks Env each time
// and doesn't need InitAbTestData.
bool GameABTest::FirstLaunchAtLeast(std::string_view version) {
  return VersionTools::IsSameOrLater(Env::FirstLaunchVersion(), version);
}

// Takes a pointer to member so one null check serves all integer fields. Before Init the result is
// 0, which leaves the "== 1" switches off.
int GameABTest::IntValue(const Experiment<int> ABTestData::*field) {
  return _abTestData ? (_abTestData.get()->*field).Value() : 0;
}

std::string GameABTest::TextValue(const Experiment<std::string> ABTestData::*field) {
  return _abTestData ? (_abTestData.get()->*field).Value() : std::string();
}

// clang-format off
bool GameABTest::IsDc() { return Pick("IsDc", true); }
// A switch with a literal here ignores both client and version; only an override changes it. The
// name given to Pick must match the one in SwitchTable, because Override accepts only names listed
// there.
bool GameABTest::IsRotateAwardOn() { return Pick("IsRotateAwardOn", true); }
bool GameABTest::IsRotateStar() { return Pick("IsRotateStar", true); }
bool GameABTest::IsIceStar() { return Pick("IsIceStar", false); }
bool GameABTest::EffectAdjust() { return Pick("EffectAdjust", true); }
bool GameABTest::IsNewDifferent() { return Pick("IsNewDifferent", true); }
bool GameABTest::IsStraightMode() { return Pick("IsStraightMode", false); }
bool GameABTest::IsLeaderBoardTest() { return Pick("IsLeaderBoardTest", true); }
bool GameABTest::IsNewUserRecordTest() { return Pick("IsNewUserRecordTest", false); }
bool GameABTest::IsNewUserRecordTest2() { return Pick("IsNewUserRecordTest2", false); }
bool GameABTest::IsRotateFreeAdTest() { return Pick("IsRotateFreeAdTest", true); }
bool GameABTest::IsAATest() { return Pick("IsAATest", false); }
bool GameABTest::IsJigsaw() { return Pick("IsJigsaw", true); }
bool GameABTest::SmallGroupAlgorithmTest() {
  return Pick("SmallGroupAlgorithmTest", FirstLaunchAtLeast(New_Algorithm_Control_Version));
}
// Either experiment at 1 is enough to turn this on.
bool GameABTest::IsAdSpecialCountriesTest() {
  return Pick("IsAdSpecialCountriesTest",
              IntValue(&ABTestData::ad_special_countries) == 1 || IntValue(&ABTestData::ad_special_country) == 1);
}
bool GameABTest::IsNewAlgorithmTest() { return Pick("IsNewAlgorithmTest", false); }
bool GameABTest::IsNewPlayerRevival() { return Pick("IsNewPlayerRevival", false); }
bool GameABTest::IsJigsawDeepLink() { return Pick("IsJigsawDeepLink", false); }
bool GameABTest::IsPuzzleReward() { return Pick("IsPuzzleReward", true); }
bool GameABTest::IsIqMode() { return Pick("IsIqMode", true); }
// Also selects the texts of GetBehaviorLevel and GetBehaviorLevelExperience, so overriding this
// switch changes those two as well.
bool GameABTest::IsAlgorithmTest190() {
  return Pick("IsAlgorithmTest190", FirstLaunchAtLeast(Algorithm_190_Control_Version));
}
// Only for players from before 1.3.0 whose experiment value is 1. A first launch on 1.2.9 with
// value 1 is on; one on 1.3.0 is off whatever the experiment says.
bool GameABTest::IsDownAlgorithmOldUser() {
  return Pick("IsDownAlgorithmOldUser", !FirstLaunchAtLeast(New_Algorithm_Control_Version) &&
                                            IntValue(&ABTestData::down_algorithm_old_user) == 1);
}
bool GameABTest::IsDownAlgorithmNewUser() { return Pick("IsDownAlgorithmNewUser", false); }
bool GameABTest::IsAndroidNewUserForDownAlgorithm() {
  return Pick("IsAndroidNewUserForDownAlgorithm", FirstLaunchAtLeast(Down_Alogorithm_Control_Version));
}
bool GameABTest::IsFastModeTest() { return Pick("IsFastModeTest", true); }
bool GameABTest::IsNewJigsawThresholdTest() {
  return Pick("IsNewJigsawThresholdTest", FirstLaunchAtLeast(New_Jigsaw_Threshold_Control_Version));
}
bool GameABTest::IsChallengeModeUnlock() { return Pick("IsChallengeModeUnlock", false); }
bool GameABTest::IsNewRewardInterCd() { return Pick("IsNewRewardInterCd", false); }
bool GameABTest::IsNewUserControlTest() { return Pick("IsNewUserControlTest", false); }
bool GameABTest::IsInspireShow() { return Pick("IsInspireShow", true); }
bool GameABTest::IsInspire1() { return Pick("IsInspire1", true); }
bool GameABTest::IsInspire2() { return Pick("IsInspire2", false); }
bool GameABTest::IsRemoveFillHint() { return Pick("IsRemoveFillHint", true); }
// The day limit is strict: with the experiment at 1, six living days is still off and seven is on.
// Env is asked for the days only when the experiment is 1.
bool GameABTest::IsModePushTest() {
  return Pick("IsModePushTest", IntValue(&ABTestData::mode_push_test) == 1 && Env::GetLivingDays() > 6);
}
bool GameABTest::IsHolderAndAlgorithmTest() { return Pick("IsHolderAndAlgorithmTest", false); }
bool GameABTest::IsExtraRewardTest() { return Pick("IsExtraRewardTest", true); }
bool GameABTest::IsNewInspireTest() { return Pick("IsNewInspireTest", false); }
bool GameABTest::IsFriendTest() { return Pick("IsFriendTest", false); }
bool GameABTest::IsPrizeWheelTest() { return Pick("IsPrizeWheelTest", true); }
bool GameABTest::IsAdjustedAlgorithmTest() { return Pick("IsAdjustedAlgorithmTest", false); }
bool GameABTest::IsNoRotateRewardTest() { return Pick("IsNoRotateRewardTest", false); }
bool GameABTest::IsJigsawChallengeTest() { return Pick("IsJigsawChallengeTest", true); }
bool GameABTest::IsPrizeWheelOptimizationTestGroup1() { return Pick("IsPrizeWheelOptimizationTestGroup1", false); }
bool GameABTest::IsPrizeWheelOptimizationTestGroup2() { return Pick("IsPrizeWheelOptimizationTestGroup2", false); }
bool GameABTest::IsPrizeWheelOptimizationTestGroup3() { return Pick("IsPrizeWheelOptimizationTestGroup3", true); }
bool GameABTest::IsContinueGameAdTest() { return Pick("IsContinueGameAdTest", true); }
bool GameABTest::IsNewTraditionResultTest() { return Pick("IsNewTraditionResultTest", false); }
bool GameABTest::IsAchievementSystemTest() { return Pick("IsAchievementSystemTest", false); }
bool GameABTest::IsCollectionActivityTest() { return Pick("IsCollectionActivityTest", true); }
bool GameABTest::IsMultiColumnHomepageTest() { return Pick("IsMultiColumnHomepageTest", false); }
bool GameABTest::IsAdLoadOrderTest() { return Pick("IsAdLoadOrderTest", false); }
// Compares the parsed version stored by InitAbTestData instead of asking Env, so it depends on
// that step having run.
bool GameABTest::IsCoreAlgorithmTest() {
  return Pick("IsCoreAlgorithmTest", _firstLaunchVersion >= VersionTools::GameVersion(1, 9, 5));
}
bool GameABTest::IsShopLoadFreeRotateVideo() { return Pick("IsShopLoadFreeRotateVideo", true); }
bool GameABTest::IsShowRateUsDlgNewTime() { return Pick("IsShowRateUsDlgNewTime", false); }

// The text getters return the experiment's text unparsed, leaving its meaning to the caller. Empty
// means no value was supplied, or Init has not run.
std::string GameABTest::GetFirstSessionAdBannerData() { return TextValue(&ABTestData::first_session_ad_banner); }
std::string GameABTest::GetFirstSessionAdInterData() { return TextValue(&ABTestData::first_session_ad_inter); }
// Doesn't go through Pick because the result is text. Overriding "inter_background" with true
// yields "value:1", which its SwitchTable entry reads back as true; false yields "value:0", read
// back as false.
std::string GameABTest::GetInterBackgroundData() {
  // A rule of its own, which a switch may turn on or off outright.
  if (auto it = _overrides.find("inter_background"); it != _overrides.end()) return it->second ? "value:1" : "value:0";
  return TextValue(&ABTestData::inter_background);
}
std::string GameABTest::GetInterIntervalLtData() { return TextValue(&ABTestData::interInterval_LT); }
std::string GameABTest::GetDcInterIntervalLtData() { return TextValue(&ABTestData::mode_DC_interInterval_LT); }
std::string GameABTest::GetJigsawInterIntervalLtData() { return TextValue(&ABTestData::mode_Jigsaw_interInterval_LT); }
std::string GameABTest::GetIqInterIntervalLtData() { return TextValue(&ABTestData::mode_IQ_interInterval_LT); }
std::string GameABTest::GetPuzzleInterIntervalLtData() { return TextValue(&ABTestData::mode_puzzle_interInterval_LT); }
// clang-format on

std::string GameABTest::GetBehaviorLevel() {
  // Asks the switch, not the version, so an override counts here too. When it is on, the
  // experiment's text is ignored.
  return IsAlgorithmTest190() ? "value:behavior_level_190" : TextValue(&ABTestData::behavior_level);
}

std::string GameABTest::GetBehaviorLevelExperience() {
  return IsAlgorithmTest190() ? "value:behavior_level_experience_190"
                              : TextValue(&ABTestData::behavior_level_experience);
}

namespace {
using SwitchFn = bool (*)();
// The list behind SwitchNames, Evaluate and Override. A new switch must be added here as well, or
// Override refuses its name and Evaluate returns nothing.
const std::vector<std::pair<std::string_view, SwitchFn>>& SwitchTable() {
  using G = GameABTest;
  // Built once and holding functions, not results, so a lookup reflects the overrides of that
  // moment. The last entry is a lambda without captures, which converts to the plain function
  // pointer SwitchFn.
  static const std::vector<std::pair<std::string_view, SwitchFn>> table = {
      {"IsDc", &G::IsDc},
      {"IsRotateAwardOn", &G::IsRotateAwardOn},
      {"IsRotateStar", &G::IsRotateStar},
      {"IsIceStar", &G::IsIceStar},
      {"EffectAdjust", &G::EffectAdjust},
      {"IsNewDifferent", &G::IsNewDifferent},
      {"IsStraightMode", &G::IsStraightMode},
      {"IsLeaderBoardTest", &G::IsLeaderBoardTest},
      {"IsNewUserRecordTest", &G::IsNewUserRecordTest},
      {"IsNewUserRecordTest2", &G::IsNewUserRecordTest2},
      {"IsRotateFreeAdTest", &G::IsRotateFreeAdTest},
      {"IsAATest", &G::IsAATest},
      {"IsJigsaw", &G::IsJigsaw},
      {"SmallGroupAlgorithmTest", &G::SmallGroupAlgorithmTest},
      {"IsAdSpecialCountriesTest", &G::IsAdSpecialCountriesTest},
      {"IsNewAlgorithmTest", &G::IsNewAlgorithmTest},
      {"IsNewPlayerRevival", &G::IsNewPlayerRevival},
      {"IsJigsawDeepLink", &G::IsJigsawDeepLink},
      {"IsPuzzleReward", &G::IsPuzzleReward},
      {"IsIqMode", &G::IsIqMode},
      {"IsAlgorithmTest190", &G::IsAlgorithmTest190},
      {"IsDownAlgorithmOldUser", &G::IsDownAlgorithmOldUser},
      {"IsDownAlgorithmNewUser", &G::IsDownAlgorithmNewUser},
      {"IsAndroidNewUserForDownAlgorithm", &G::IsAndroidNewUserForDownAlgorithm},
      {"IsFastModeTest", &G::IsFastModeTest},
      {"IsNewJigsawThresholdTest", &G::IsNewJigsawThresholdTest},
      {"IsChallengeModeUnlock", &G::IsChallengeModeUnlock},
      {"IsNewRewardInterCd", &G::IsNewRewardInterCd},
      {"IsNewUserControlTest", &G::IsNewUserControlTest},
      {"IsInspireShow", &G::IsInspireShow},
      {"IsInspire1", &G::IsInspire1},
      {"IsInspire2", &G::IsInspire2},
      {"IsRemoveFillHint", &G::IsRemoveFillHint},
      {"IsModePushTest", &G::IsModePushTest},
      {"IsHolderAndAlgorithmTest", &G::IsHolderAndAlgorithmTest},
      {"IsExtraRewardTest", &G::IsExtraRewardTest},
      {"IsNewInspireTest", &G::IsNewInspireTest},
      {"IsFriendTest", &G::IsFriendTest},
      {"IsPrizeWheelTest", &G::IsPrizeWheelTest},
      {"IsAdjustedAlgorithmTest", &G::IsAdjustedAlgorithmTest},
      {"IsNoRotateRewardTest", &G::IsNoRotateRewardTest},
      {"IsJigsawChallengeTest", &G::IsJigsawChallengeTest},
      {"IsPrizeWheelOptimizationTestGroup1", &G::IsPrizeWheelOptimizationTestGroup1},
      {"IsPrizeWheelOptimizationTestGroup2", &G::IsPrizeWheelOptimizationTestGroup2},
      {"IsPrizeWheelOptimizationTestGroup3", &G::IsPrizeWheelOptimizationTestGroup3},
      {"IsContinueGameAdTest", &G::IsContinueGameAdTest},
      {"IsNewTraditionResultTest", &G::IsNewTraditionResultTest},
      {"IsAchievementSystemTest", &G::IsAchievementSystemTest},
      {"IsCollectionActivityTest", &G::IsCollectionActivityTest},
      {"IsMultiColumnHomepageTest", &G::IsMultiColumnHomepageTest},
      {"IsAdLoadOrderTest", &G::IsAdLoadOrderTest},
      {"IsCoreAlgorithmTest", &G::IsCoreAlgorithmTest},
      {"IsShopLoadFreeRotateVideo", &G::IsShopLoadFreeRotateVideo},
      {"IsShowRateUsDlgNewTime", &G::IsShowRateUsDlgNewTime},
      // The interstitial on a return from the background: on when its rule is plainly "value:1".
      {"inter_background", [] { return G::GetInterBackgroundData() == "value:1"; }},
  };
  return table;
}
}  // namespace

const std::vector<std::string_view>& GameABTest::SwitchNames() {
  // Collected once, in table order. The views point at string literals, so they stay valid for the
  // whole run.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const auto& [name, fn] : SwitchTable()) out.push_back(name);
    return out;
  }();
  return names;
}

// Calls the switch itself, so overrides are included. An unknown name gives an empty result,
// distinct from a switch that is off.
std::optional<bool> GameABTest::Evaluate(std::string_view name) {
  for (const auto& [n, fn] : SwitchTable())
    if (n == name) return fn();
  return std::nullopt;
}

bool GameABTest::Override(std::string_view name, bool value) {
  const auto& names = SwitchNames();
  // Refusing unknown names keeps a misspelt one from being stored where no switch would look for
  // it.
  if (std::find(names.begin(), names.end(), name) == names.end()) return false;
  // The name is copied into the map, so the caller's view needn't outlive the call. A second
  // override of the same name replaces the first.
  _overrides[std::string(name)] = value;
  return true;
}

Task GameABTest::ShowABTestDebugTool(scene::Node* parent) {
  // A stored group id ends the coroutine before anything is shown.
  if (PrefsTool::HaveKey(ABTest::ABTestDefine::PlayerGroupIdKey)) co_return;
  co_await ABTest::ABTestDebugTool::ShowDebugTool(parent, std::string(ConfigRelease), "");
}

// Returns the static state to what it was before Init and drops the cached group id. The checks in
// ExperimentKinds stay; building ABTestData again overwrites them under the same keys.
void GameABTest::ResetForTests() {
  _abTestData.reset();
  _abTestTag.clear();
  _firstLaunchVersion = {};
  _allAbTestParam = Json::Object();
  _overrides.clear();
  ABTest::ABTestGroupId::ResetCache();
}

}  // namespace tessgrid
