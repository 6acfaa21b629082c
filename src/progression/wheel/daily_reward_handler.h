// The daily prize wheel: eight sectors of rotate items, one free spin a calendar day and up to
// three more after videos. This is the model: the prize lists, the weighted draw, the
// once-a-day rule and the small record kept in the preferences between launches.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/archive.h"

namespace tessgrid {

struct PrizeData {
  int Probability = 0;  // the sector's weight
  int RotateCount = 0;  // rotate items it pays
};

enum class PrizeWheelType { FreePrizeWheel = 0, RvPrizeWheel = 1 };
enum class RotateDirection { Clockwise = 0, Anticlockwise = 1 };

struct DailyRewardDefine {
  static constexpr int PrizeTypeCount = 8;
  static constexpr const char* DailyRewardStorageKey = "DailyRewardStorageKey";
  static constexpr float DefaultRotateTime = 5.0f;  // seconds a spin lasts
  static constexpr int DefaultRotateRound = 8;      // full turns of a spin

  using Column = std::array<int, PrizeTypeCount>;
  static const Column& FreePrizeContentList();
  static const Column& RvPrizeContentList();
  static const Column& FreePrizeProbabilityList();
  static const Column& RvPrizeProbabilityList();
  // Video spins after the free one: 3, or 1 when neither wheel variant asks for more.
  static int TotalRewardSpinCount();
};

struct DailyRewardStorage {
  int IndexOfLastReceivedPrize = -1;
  int PopupLastShownTime = -1;  // living day of the last spin or close; -1 when never

  void Fields(Archive& a) {
    a("IndexOfLastReceivedPrize", IndexOfLastReceivedPrize)("PopupLastShownTime", PopupLastShownTime);
  }
};

class DailyRewardManager {
 public:
  void Init(DailyRewardStorage storage, std::vector<PrizeData> freeList, std::vector<PrizeData> rvList,
            PrizeWheelType type);

  const std::vector<PrizeData>& GetCurrentPrizeList() const;
  int GetPrizeTypeCount() const { return static_cast<int>(GetCurrentPrizeList().size()); }
  int GetMaxRotateCount() const;
  int GetMinRotateCount() const;
  int GetLastReceivedPrizeIndex() const { return _storage.IndexOfLastReceivedPrize; }
  int GetLastReceivedRotateCount() const;
  PrizeWheelType GetCurrentPrizeWheelType() const { return _currentPrizeWheelType; }
  void ChangePrizeWheelType(PrizeWheelType type) { _currentPrizeWheelType = type; }

  DailyRewardStorage& GetStorage() { return _storage; }
  bool IsDataDirty() const { return _isDataDirty; }
  void SetDataDirty() { _isDataDirty = true; }
  void SetDataClean() { _isDataDirty = false; }
  int GetPopupLastShownTime() const { return _storage.PopupLastShownTime; }
  void SetPopupLastShownTime(int day) {
    _storage.PopupLastShownTime = day;
    _isDataDirty = true;
  }

 private:
  DailyRewardStorage _storage;
  std::vector<PrizeData> _freePrizeList, _rvPrizeList;
  PrizeWheelType _currentPrizeWheelType = PrizeWheelType::FreePrizeWheel;
  bool _isDataDirty = false;
};

class DailyRewardHandler {
 public:
  static constexpr const char* OnPrizeReceived = "OnPrizeReceived";

  static DailyRewardHandler& Instance();
  // Loads the record and builds both prize lists; run with the other managers at start-up.
  static void Create();

  bool CanShowDailyRewardPopup() const;
  void SetPlayTime(int livingDay);
  int CalculateResultPrizeIndex() const;
  void ReceivePrizeByIndex(int prizeIndex, bool isVideoReward, int rvSpinCount);
  void ChangeToRvPrizeList();

  const std::vector<PrizeData>& GetCurrentPrizeList() const { return _dailyRewardManager.GetCurrentPrizeList(); }
  int GetPrizeTypeCount() const { return _dailyRewardManager.GetPrizeTypeCount(); }
  int GetMaxRotateCount() const { return _dailyRewardManager.GetMaxRotateCount(); }
  int GetMinRotateCount() const { return _dailyRewardManager.GetMinRotateCount(); }
  int GetLastReceivedPrizeIndex() const { return _dailyRewardManager.GetLastReceivedPrizeIndex(); }
  int GetLastReceivedRotateCount() const { return _dailyRewardManager.GetLastReceivedRotateCount(); }
  PrizeWheelType GetCurrentPrizeWheelType() const { return _dailyRewardManager.GetCurrentPrizeWheelType(); }
  int GetPopupLastShownTime() const { return _dailyRewardManager.GetPopupLastShownTime(); }

  // Written to the preferences only when the record changed.
  void SaveStorage();
  // Makes the wheel due whatever the day; for developers' builds.
  void DebugAllowShowPopup(bool allow) { _isDebugAllowShow = allow; }

  // The sector that a draw of r (1 to the sum of the weights) lands on: the first whose running
  // total reaches r.
  static int PickByWeight(const std::vector<PrizeData>& list, int r);

 private:
  DailyRewardManager _dailyRewardManager;
  bool _isDebugAllowShow = false;
};

}  // namespace tessgrid
