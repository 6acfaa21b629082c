/*
 * Holds the wheel's two prize lists and its record, draws a sector by weight and pays it through
 * the rotate manager. Create must run first: until then the lists are empty, a draw gives 0 and
 * ReceivePrizeByIndex refuses it. For a spin the caller draws an index, shows it, then hands it to
 * ReceivePrizeByIndex, which pays, notes the sector and raises OnPrizeReceived. Changes to the
 * record stay in memory, marked dirty, until SaveStorage writes them.
 */
#include "progression/wheel/daily_reward_handler.h"

#include <algorithm>
#include <random>

#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/util/prefs_tool.h"
#include "engine/context.h"
#include "engine/json.h"
#include "engine/log.h"
#include "experiments/game_ab_test.h"
#include "progression/rotate_manager.h"

namespace tessgrid {

namespace {
// Sector by sector: the items paid, the usual weights, and the weights of the first wheel
// variant for the free and the video spins. Every weight column sums to 1000.
constexpr DailyRewardDefine::Column ROTATE_COUNTS = {10, 1, 2, 3, 4, 5, 2, 1};
// Multiplied by the item counts, these weights pay 2700 / 1000 = 2.7 items a spin on average. The
// two columns below pay 1.65 for the free spin and 2.1 for a video spin.
constexpr DailyRewardDefine::Column WEIGHTS = {50, 175, 125, 150, 100, 100, 125, 175};
constexpr DailyRewardDefine::Column FREE_WEIGHTS_GROUP_1 = {20, 345, 100, 30, 30, 30, 100, 345};
constexpr DailyRewardDefine::Column RV_WEIGHTS_GROUP_1 = {50, 300, 100, 50, 50, 50, 100, 300};

std::vector<PrizeData> BuildList(const DailyRewardDefine::Column& counts, const DailyRewardDefine::Column& weights) {
  std::vector<PrizeData> list;
  list.reserve(DailyRewardDefine::PrizeTypeCount);
  // The weight goes first because PrizeData declares Probability before RotateCount. Both are int,
  // so swapping them would still compile.
  for (int i = 0; i < DailyRewardDefine::PrizeTypeCount; ++i) list.push_back({weights[i], counts[i]});
  return list;
}

DailyRewardStorage LoadStorage() {
  DailyRewardStorage storage;
  // A new user starts from the defaults, even if a record is present.
  if (Env::IsNewUser()) return storage;
  std::string text = PrefsTool::GetKey(DailyRewardDefine::DailyRewardStorageKey, "");
  if (text.empty()) return storage;
  std::string error;
  auto json = Json::Parse(text, &error);
  if (!json || !json->IsObject()) {
    log::Error("[DailyReward] Load storage error: {}", json ? "not an object" : error);
    return {};
  }
  Archive reader = Archive::Reader(*json);
  storage.Fields(reader);
  return storage;
}
}  // namespace

const DailyRewardDefine::Column& DailyRewardDefine::FreePrizeContentList() {
  return ROTATE_COUNTS;
}
const DailyRewardDefine::Column& DailyRewardDefine::RvPrizeContentList() {
  return ROTATE_COUNTS;
}
const DailyRewardDefine::Column& DailyRewardDefine::FreePrizeProbabilityList() {
  // Read once, at the first call, and kept until the process ends. Create makes that call, so the
  // test group has to be settled before it.
  static const bool group1 = GameABTest::IsPrizeWheelOptimizationTestGroup1();
  return group1 ? FREE_WEIGHTS_GROUP_1 : WEIGHTS;
}
const DailyRewardDefine::Column& DailyRewardDefine::RvPrizeProbabilityList() {
  static const bool group1 = GameABTest::IsPrizeWheelOptimizationTestGroup1();
  return group1 ? RV_WEIGHTS_GROUP_1 : WEIGHTS;
}
int DailyRewardDefine::TotalRewardSpinCount() {
  return GameABTest::IsPrizeWheelOptimizationTestGroup2() || GameABTest::IsPrizeWheelOptimizationTestGroup3() ? 3 : 1;
}

// ---- DailyRewardManager

void DailyRewardManager::Init(DailyRewardStorage storage, std::vector<PrizeData> freeList,
                              std::vector<PrizeData> rvList, PrizeWheelType type) {
  _storage = storage;
  _freePrizeList = std::move(freeList);
  _rvPrizeList = std::move(rvList);
  _currentPrizeWheelType = type;
  _isDataDirty = false;
}

const std::vector<PrizeData>& DailyRewardManager::GetCurrentPrizeList() const {
  return _currentPrizeWheelType == PrizeWheelType::FreePrizeWheel ? _freePrizeList : _rvPrizeList;
}

int DailyRewardManager::GetMaxRotateCount() const {
  int best = 0;
  for (const PrizeData& p : GetCurrentPrizeList()) best = std::max(best, p.RotateCount);
  return best;
}

int DailyRewardManager::GetMinRotateCount() const {
  const auto& list = GetCurrentPrizeList();
  if (list.empty()) return 0;
  int least = list.front().RotateCount;
  for (const PrizeData& p : list) least = std::min(least, p.RotateCount);
  return least;
}

int DailyRewardManager::GetLastReceivedRotateCount() const {
  const auto& list = GetCurrentPrizeList();
  // The index may come from the free list while the video list is current. The amount is still
  // right because both lists are built from the same ROTATE_COUNTS column.
  int i = _storage.IndexOfLastReceivedPrize;
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].RotateCount : 0;
}

// ---- DailyRewardHandler

DailyRewardHandler& DailyRewardHandler::Instance() {
  static DailyRewardHandler instance;
  return instance;
}

void DailyRewardHandler::Create() {
  DailyRewardHandler& h = Instance();
  h._isDebugAllowShow = false;
  h._dailyRewardManager.Init(
      LoadStorage(),
      BuildList(DailyRewardDefine::FreePrizeContentList(), DailyRewardDefine::FreePrizeProbabilityList()),
      BuildList(DailyRewardDefine::RvPrizeContentList(), DailyRewardDefine::RvPrizeProbabilityList()),
      PrizeWheelType::FreePrizeWheel);
}

bool DailyRewardHandler::CanShowDailyRewardPopup() const {
  if (_isDebugAllowShow) return true;
  // Tests for a different day, not a later one; the default -1 lets the first popup through.
  return _dailyRewardManager.GetPopupLastShownTime() != Env::GetLivingDays() && GameABTest::IsPrizeWheelTest() &&
         !Env::IsNewUser();
}

void DailyRewardHandler::SetPlayTime(int livingDay) {
  _dailyRewardManager.SetPopupLastShownTime(livingDay);
}

int DailyRewardHandler::PickByWeight(const std::vector<PrizeData>& list, int r) {
  int total = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    total += list[i].Probability;
    // With the usual weights the running totals begin 50, 225, 350: r = 50 lands on sector 0 and r
    // = 51 on sector 1. As r starts at 1, a sector of weight 0 is not picked.
    if (total >= r) return static_cast<int>(i);
  }
  return list.empty() ? 0 : static_cast<int>(list.size()) - 1;
}

int DailyRewardHandler::CalculateResultPrizeIndex() const {
  const auto& list = GetCurrentPrizeList();
  int sum = 0;
  for (const PrizeData& p : list) sum += p.Probability;
  // The distribution needs its upper bound to be at least 1.
  if (sum <= 0) return 0;
  int r = std::uniform_int_distribution<int>(1, sum)(Context::Get().random);
  return PickByWeight(list, r);
}

void DailyRewardHandler::ReceivePrizeByIndex(int prizeIndex, bool isVideoReward, int rvSpinCount) {
  const auto& list = GetCurrentPrizeList();
  if (prizeIndex < 0 || prizeIndex >= static_cast<int>(list.size())) {
    log::Error("[DailyReward] no sector {}", prizeIndex);
    return;
  }
  int n = list[prizeIndex].RotateCount;
  if (isVideoReward)
    RotateManager::Instance()->AddFromPrizeWheelRv(n, rvSpinCount);
  else
    RotateManager::Instance()->AddFromPrizeWheelFree(n);
  // Set before the event goes out, since the popup's listeners read the sector and its item count
  // back from this record.
  _dailyRewardManager.GetStorage().IndexOfLastReceivedPrize = prizeIndex;
  _dailyRewardManager.SetDataDirty();
  EventBus::Call(OnPrizeReceived);
}

void DailyRewardHandler::ChangeToRvPrizeList() {
  _dailyRewardManager.ChangePrizeWheelType(PrizeWheelType::RvPrizeWheel);
}

void DailyRewardHandler::SaveStorage() {
  if (!_dailyRewardManager.IsDataDirty()) return;
  Json json = Json::Object();
  Archive writer = Archive::Writer(json);
  _dailyRewardManager.GetStorage().Fields(writer);
  PrefsTool::SetKey(DailyRewardDefine::DailyRewardStorageKey, json.Dump());
  _dailyRewardManager.SetDataClean();
}

}  // namespace tessgrid
