// The rotate items: the game's one consumable. RotateManager owns the saved counters, the one add
// operation behind every source, the payment of a turned piece, the star meter and its conversion
// into items, the counters of the shop's free item and video ladder, the rotate mode of the
// running game mode (through its rotate module) and the listener lists by which the screens
// follow the count. Made once at start-up, after the game information record is loaded.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include "board/rules/board_context.h"
#include "board/rules/game_mode.h"
#include "engine/hook.h"
#include "progression/rotate_data.h"
#include "progression/rotate_modules.h"

namespace tessgrid {

struct TodayScoreConfig;

// The per-mode counters that a grant raises by one.
enum class RotateCounter { StarGet, BlockRotateGet, BlockRotateGetByStar };

class RotateManager final : public IRotateWallet, public IGameModuleController {
 public:
  static constexpr int FREENUM = 5;
  static constexpr const char* ADD_ROTATE_ITEM_FREE = "ADD_ROTATE_ITEM_FREE";
  static constexpr const char* FIRST_ROTATE_TUTORIAL_VERSION = "0.9.0";
  static constexpr const char* TUTORIAL_COMPLETE_KEY = "rotate_tutorial_complete";
  static constexpr const char* START_TUTORIAL_TIME = "start_tutorial_time";
  static constexpr int TUTORIAL_GIFT_TYPE = 5;

  // Makes the manager from the loaded game information record and plugs it into the board
  // rules and the mode changes.
  static RotateManager& Create();
  static RotateManager* Instance() { return instance_.get(); }
  static void Destroy();
  ~RotateManager() override;

  // After the tables have loaded: finds the tutorial gift and gives a new player the first items.
  void InitAfterAbTest();
  // Writes the counters back into the game information record; run before that record is saved.
  void WriteRecord() const;

  // Queries.
  int ItemCount() const override { return _rotateData.count; }
  int StarCount() const { return _rotateData.starCount; }
  int RotateCost() const override;
  bool IsItemEnoughToRotate() const override;
  bool InRotateMode() const override { return _activeRotateModule && _activeRotateModule->InRotateMode(); }
  static int GetFullStarCount();
  // The most stars a player can hold between two exchanges for rotate items.
  static int MaxHeldStars();
  bool IsRotateOn() const { return _isRotateOn; }
  bool IsRotateAward() const { return _isRotateAwardAvailable; }
  bool IsInTutorial() const { return _isInTutorial; }
  const TodayScoreConfig* TutorialGift() const { return _tutorialGift; }
  static bool IsRotateAwardOn();
  bool AllowFirstRotateTutorial() const { return _allowFirstRotateTutorial; }
  static bool IsRotateTutorialComplete() { return true; }
  std::int64_t NextFreeAdTimeStamp() const { return _rotateData.nextAdTimeStamp; }
  int FreeRewardOpenCount() const { return _rotateData.freeRewardOpenCount; }
  int GetFreeRewardOpenCount() const { return _rotateData.freeRewardOpenCount; }
  std::int64_t GetNextFreeRewardTime() const { return _rotateData.nextFreeRewardTimeStamp; }
  bool IsFreeRewardValid() const;
  bool IsAdValid() const;
  // What the next shop grant pays: the sixth of every six pays three.
  int GetNextFreeRotateRewardCount() const;
  AbstractRotateModule* ActiveModule() const { return _activeRotateModule; }
  RotateData& Data() { return _rotateData; }

  // Grants, one per source; each ends in the inner add.
  void AddFromFree(int n, bool updateUi);
  void AddFromStar(int n, bool updateUi);
  void AddFromBlockItem(bool updateUi) override;
  void AddFromAd(int n);
  void AddFromRotateShopFree(int n);
  void AddFromTutorialSkipException(int n);
  void AddFromPuzzle(int n, bool fromAd);
  void AddFromPuzzleWeek(int n);
  void AddFromJigsaw(int n);
  void AddFromJigsawChallenge(int n);
  void AddFromIq(int n, bool updateUi);
  void AddFromInspire(int n, bool updateUi);
  void AddFromExtraReward(int n, EGameMode gameMode);
  void AddFromFriendGift(int n);
  void AddFromPrizeWheelFree(int n);
  void AddFromPrizeWheelRv(int n, int rvSpinCount);
  void AddFromNoRotateReward(int n);
  void AddFromAchievement(int n);
  void AddFromCollectionActivityGarden(int n, bool updateUi);

  // Pays a turned piece; false (and nothing changed) when the count does not cover it.
  bool CostRotateItem(int costCount);
  bool CostRotateItem() override { return CostRotateItem(RotateCost()); }

  // The star meter.
  void AddStar(int count, bool updateUi) override;
  void AddStarForUpdateUi() { AddStar(0, true); }
  // Turns every full meter into an item; answers how many.
  int CheckStar(bool updateUi);

  // The shop's daily free item and its rewarded video.
  bool RequestFreeRotate();
  void ReceiveRotateFromShopRv();
  void SetRotateFree(bool free) { _rotateData.isFree = free; }

  // Rotate mode.
  void EnterRotateMode();
  void ExitRotateMode();
  void ChangeMode(EGameMode mode, EChangeModeStage stage) override;
  void BeforeChange();
  void Change(EGameMode mode);
  void AfterChange();

  // Listeners.
  using CountListener = sigc::slot<void(RotateSourceType, int)>;
  sigc::connection AddRotateCountListener(CountListener l) { return _rotateData.onRotateCountChanged.connect(l); }
  static void RemoveRotateCountListener(sigc::connection& c) { c.disconnect(); }
  sigc::connection AddRotateCountUniformityListener(sigc::slot<void()> l) {
    return _rotateData.onRotateCountUniformity.connect(l);
  }
  static void RemoveRotateCountUniformityListener(sigc::connection& c) { c.disconnect(); }
  sigc::connection AddRotateModeListener(sigc::slot<void(bool)> l) { return OnRotateModeStateChanged.connect(l); }
  static void RemoveRotateModeListener(sigc::connection& c) { c.disconnect(); }
  sigc::connection AddRotateAdListener(sigc::slot<void()> l) { return OnRotateAdShow.connect(l); }
  static void RemoveRotateAdListener(sigc::connection& c) { c.disconnect(); }
  sigc::connection AddRotateFreeRewardListener(sigc::slot<void()> l) { return OnRotateFreeReward.connect(l); }
  static void RemoveRotateFreeRewardListener(sigc::connection& c) { c.disconnect(); }
  // Every count display jumps to the real count.
  void CountUniformity() { _rotateData.CountUniformity(); }

  sigc::signal<void(bool)> OnRotateModeStateChanged;
  sigc::signal<void()> OnRotateAdShow;
  sigc::signal<void()> OnRotateFreeReward;

  // The main tutorial's steps.
  void StartTutorialAfterGameTutorial();
  void StopTutorialAfterGameTutorial();
  void CompleteTutorialAfterGameTutorialStep();
  void OnTutorialStart() { _isInTutorial = true; }
  void OnTutorialComplete();
  void CheckTutorial() {}
  void OnFillSuccess(bool) {}
  void UpdateRotateFunctionState() { _isRotateOn = _isRotateAwardAvailable = true; }
  void Clear();

  // Set by the owners of storages that keep their own counters (the IQ mode): answers true when it
  // counted the grant itself.
  Hook<bool(RotateCounter)> countInModeStorage{"RotateManager.countInModeStorage"};

 private:
  RotateManager();
  void Init();
  void AddInner(RotateSourceType type, int amount, std::string_view code, bool updateUi);
  void Count(RotateCounter counter);
  void OnRotateCost(RotateSourceType type, int amount);

  static inline std::unique_ptr<RotateManager> instance_;
  RotateData _rotateData;
  std::map<EGameMode, std::unique_ptr<AbstractRotateModule>> _moduleMap;
  AbstractRotateModule* _activeRotateModule = nullptr;
  bool _isRotateOn = false;
  bool _isRotateAwardAvailable = false;
  bool _allowFirstRotateTutorial = false;
  bool _isInTutorial = false;
  const TodayScoreConfig* _tutorialGift = nullptr;
  sigc::connection _costConnection, _saveConnection;
};

}  // namespace tessgrid
