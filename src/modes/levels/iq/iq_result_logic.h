// The IQ result: after a lost IQ game the board greys and this panel eases in with the rating, the
// medal bar towards the next medal, and the reward band. Every band reached and not yet paid pays
// its rotate items here, at most ten at once, before any animation, so leaving early keeps them.
// After a new best rating the leaderboard strip comes first, and the band pays once it closes.
#pragma once
#include "board/screens/result_base.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "progression/rewards/chest_reward_flight.h"

namespace tessgrid {

class MedalExpProgress;

namespace widgets {
class Image;
class Slider;
class Text;
}  // namespace widgets

// The IQ result's own parts beside those of every result.
struct IqResultUI : ResultUI {
  MedalExpProgress* medalExpProgress = nullptr;
  scene::Node *medalMaxGo = nullptr, *medalNotMaxGo = nullptr;
  widgets::Image *nextMedalIcon = nullptr, *picture = nullptr;
  // The band: its panel, its bar (0 to 100) and the markers the bar and the cup are placed by.
  scene::Node* RewardContent = nullptr;
  widgets::Slider* Slider = nullptr;
  scene::Node *RewardChestFrontLock = nullptr, *RewardChestFrontUnlock = nullptr;
  scene::Node* RewardChestCup = nullptr;
  widgets::Image* RewardChestCupImg = nullptr;
  widgets::Text *RewardChestFrontScoreText = nullptr, *RewardChestEndScoreText = nullptr;
  widgets::Text *RewardChestCupScoreText = nullptr, *RewardChestEndNextText = nullptr;
  scene::Node *SliderInnerBoardLeft = nullptr, *SliderInnerBoardRight = nullptr;
  scene::Node *SliderBoardLeft = nullptr, *SliderBoardRight = nullptr;
  scene::Node *RewardBoardLeft = nullptr, *RewardBoardRight = nullptr;
  // The chest that opens over the panel, the item it lets fly and where that lands.
  scene::Node* RewardOpenBox = nullptr;
  anim::ClipComponent* BoxItemAnim = nullptr;
  scene::Node *CoinTrs = nullptr, *CoinTarget = nullptr, *FlyCoinTarget = nullptr;
  widgets::Text *RotateCountText = nullptr, *RotateCountTextAdded = nullptr;
};

class IqResultLogic final : public scene::ComponentOf<IqResultLogic, ResultBase> {
 public:
  static constexpr float SLIDER_TIME = 0.8f;
  static constexpr float LOCK_PUNCH = 0.4f;
  static constexpr const char* SOURCE = "iq_ending_scr";

  IqResultLogic() { SetUI(_ui); }
  IqResultLogic(const IqResultLogic& o) : ComponentOf(o) { SetUI(_ui); }

  // What the last showing paid, for the driver and tests.
  int PaidThisTime() const { return _paid; }
  const IqGameManager::IqRewardContent& RewardContent() const { return showRewardContent; }
  // The band bar's value (0 to 100) where the rating sits: from the inner stretch's start, its
  // share of the band along the inner stretch; `lefts`/`rights` are the markers' x.
  static float SliderValue(float boardLeft, float boardRight, float innerLeft, float innerRight, float share);

 protected:
  void OnCreateResult() override;
  void AddResultEvents() override;
  void RemoveResultEvents() override;
  void FillResult() override;
  bool IsShowLeaderBoard() const override;
  void OnMainShown() override;
  void OnAnimEnd() override;
  void StartNextGame(bool fromButton) override;
  void OnClickRankBoardButton() override;
  void OnClose() override;

 private:
  void ShowReward();
  void FillRewardUI();
  Task PlayRewardAnim();
  void PlayRewardEffect();
  void PlayChestAnimation();
  bool NewBest() const;
  float BandShare() const;

  IqResultUI _ui;
  ChestRewardFlight _flight;
  IqGameManager::IqRewardContent showRewardContent;
  int receivedRewardCount = 0;
  int _paid = 0;
  TaskGroup _rewardAnim;
};

}  // namespace tessgrid
