// The wheel of the daily prize dialog: a turning board with one label per sector, bulbs on the
// rim, and the spin that brings a chosen sector under the pointer at the top.
//
// Sector i sits under the pointer while the board's rotation, modulo 360, lies between i and
// i + 1 times the sector angle (degrees counter-clockwise), so its label stands at (i + 0.5)
// sector angles clockwise from the top.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/task.h"
#include "progression/wheel/daily_reward_handler.h"

namespace tessgrid {

enum class CoinCountType { SingleCoin = 0, MultipleCoins = 1, CoinBag = 2 };

// One sector's label: "+ n" and one of three pictures of coins.
class PrizeInfo final : public scene::ComponentOf<PrizeInfo> {
 public:
  void OnCreated() override;
  void SetRotateCountText(int n);
  void SetRotateImg(CoinCountType type);

 private:
  scene::Ref<scene::Node> rotateCountText, singleCoinIcon, multipleCoinsIcon, coinBagIcon, coinBagLight;
};

class PrizeWheel final : public scene::ComponentOf<PrizeWheel> {
 public:
  static constexpr float ALL_BULBS_TIME = 1.7f;

  PrizeWheel() = default;
  PrizeWheel(const PrizeWheel& o) : ComponentOf(o), boardPath_(o.boardPath_), bulbsPath_(o.bulbsPath_) {}

  void Configure(const scene::Markup& markup) override;
  void OnCreated() override;
  void OnDestroyed() override;

  void Init();
  void UpdatePrizeInfo();
  void Dispose();
  void ChangePrizeWheel();
  void StartSpinAnim(int endIndex, float rotateTime, int roundCount, RotateDirection direction, anim::Ease ease);
  int CalculateRotateAngle(int endIndex, int roundCount, RotateDirection direction);
  void PlayLightAllBulbAnim(float stayTime);
  void SwitchLightBulbs(int leftLightIndex);
  void SetStartSector(int index);

  std::vector<std::function<void()>> SpinAnimCompleteCallback;

  // What a spin of the board left behind, for checks.
  int StartIndex() const { return _startIndex; }
  float BoardRotation() const;
  scene::Node* SectorNode(int index) const;
  scene::Node* Board() const { return prizeWheelBoard.Get(); }
  bool Spinning() const { return _spinning; }
  int CurrentLightBulbIndex() const { return _currentLightBulbIndex; }

 private:
  Task Spin(float target, float rotateTime, anim::Ease ease, int endIndex);
  Task Bulbs(float rotateTime);
  Task AllBulbs(float stayTime);
  void LightAll(bool on);

  std::string boardPath_ = "Board", bulbsPath_ = "Bulbs";
  scene::Ref<scene::Node> prizeWheelBoard;
  std::vector<scene::Ref<scene::Node>> lightBulbs;
  std::vector<PrizeInfo*> prizeInfos;
  int _prizeTypeCount = 0;
  int _anglePerSector = 0;
  int _startIndex = 0;
  int _lastRandomOffset = 0;
  int _switchInterval = 2;
  int _currentLightBulbIndex = 0;
  bool _isFirstTime = true;
  bool _listening = false;
  bool _spinning = false;
  TaskGroup _spin, _bulbs;
};

}  // namespace tessgrid
