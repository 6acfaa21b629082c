// The daily prize wheel dialog: one free spin, the won items fly into the count, then up to
// three more spins, each after a rewarded video, on the video wheel.
#pragma once
#include <memory>
#include <string>

#include "core/ui/base_ui.h"
#include "engine/scene/ref.h"
#include "engine/task.h"
#include "progression/rewards/base_anim_manager.h"

namespace tessgrid {

namespace widgets {
class Text;
}
class UIButton;
class PrizeWheel;

class DailyRewardPopupLogic final : public scene::ComponentOf<DailyRewardPopupLogic, BaseUI> {
 public:
  static constexpr float CLOSE_DELAY = 1.0f, CLOSE_FADE = 0.6f, BUTTONS_FADE = 0.3f;

  // The steps' questions, answered from the wheel's model.
  class DailyRewardAnimManager final : public BaseAnimManager,
                                       public IFlyMultipleCoinParameter,
                                       public IAddRotateTextParameter,
                                       public IFadeInAndOutParameter,
                                       public IAnimIntervalParameter {
   public:
    int GetCoinSpawnPointIndex() override;
    int GetSpawnCoinCount() override;
    int GetReceivedRotateCount() override;
    float GetInterval() override { return 1.0f; }
  };

  DailyRewardPopupLogic() = default;
  DailyRewardPopupLogic(const DailyRewardPopupLogic& o) : ComponentOf(o) {}

  void Update(float dt) override;

  // For checks: the state of this opening.
  int RewardSpinCount() const { return _rewardSpinCount; }
  bool IsRvPrizeWheel() const { return _isRvPrizeWheel; }
  int ResultPrizeIndex() const { return _resultPrizeIndex; }
  PrizeWheel* Wheel() const { return _ui.prizeWheel; }

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  void RemoveEvents() override;
  void OnClose() override;
  void OnOutAnimationFinished() override;

 private:
  void OnFreeBtnClicked();
  void OnRvBtnClicked();
  void OnCloseBtnClicked();
  void IsAdValidCallback(bool valid);
  void OnFinishAd(const std::string& placement);
  void OnNotFinishAd(const std::string& placement);
  void RecordPlayTime();
  void ReceivePrize();
  void PlayAnimSequenceAfterSpin();
  void OnFreePrizeWheelFinished();
  void OnRvPrizeWheelFinished();
  void UpdateTip();
  void ShowBtns();
  void HideBtns();
  void StartSpin();

  void SetChangePrizeWheelAnimSequence();
  void SetFreeAnimSequenceWithAd();
  void SetFreeAnimSequenceNoAd();
  void SetRvAnimSequenceWithAd();
  void SetLastRvAnimSequence();
  void SetRvAnimSequenceNoAd();
  void AppendCoinsAndCount(bool withPause);

  // Names by the number of video spins: screen, position.
  static std::string RvScreen(int spins);
  static std::string RvPosition(int spins);

  struct DailyRewardPopupUI {
    UIButton* spinBtn = nullptr;
    UIButton* videoBtn = nullptr;
    UIButton* closeBtn = nullptr;
    scene::Node* btnCanvasGroup = nullptr;
    scene::Node* closeBtnCanvasGroup = nullptr;
    PrizeWheel* prizeWheel = nullptr;
    scene::Node* tipMask = nullptr;
    scene::Node* newTipGO = nullptr;
    widgets::Text* rotateAddedText = nullptr;
    widgets::Text* rotateCountText = nullptr;
    widgets::Text* tipRotateCountText = nullptr;
    scene::Node* singleCoinIcon = nullptr;
    scene::Node* multipleCoinsIcon = nullptr;
    scene::Node* coinBagIcon = nullptr;
  } _ui;

  FadeInAndOutAnim* _fadeInAndOutAnim = nullptr;
  FlyMultipleCoinAnim* _flyMultipleCoinAnim = nullptr;
  AddRotateTextAnim* _addRotateTextAnim = nullptr;
  AnimInterval* _animInterval = nullptr;
  ChangePrizeWheelAnim* _changePrizeWheelAnim = nullptr;
  std::unique_ptr<DailyRewardAnimManager> _dailyRewardAnimManager;

  bool _isBtnClicked = false;
  bool _isRvPrizeWheel = false;
  int _resultPrizeIndex = 0;
  int _rewardSpinCount = 0;
  bool _isClosing = false;
  // The close button's timer runs only while the buttons are up.
  bool _isShowingCloseBtn = false;
  float _delayTime = 0;
  std::string _adShowId;
  TaskGroup _tasks;
};

// The home page's wheel button: it stands while the day's wheel waits and opens it.
class DailyWheelButton final : public scene::ComponentOf<DailyWheelButton> {
 public:
  void OnCreated() override;
  void OnDestroyed() override { _click.disconnect(); }
  void Update(float dt) override;

 private:
  void Refresh();
  sigc::connection _click;
  bool _shown = true;
};

// Opens the wheel when it is due; the home page's popup chain asks this.
bool ShowDailyRewardPopupIfDue();

}  // namespace tessgrid
