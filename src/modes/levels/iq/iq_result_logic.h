// The IQ result: after a lost IQ game the board greys and this panel eases in with the rating, the
// medal bar towards the next medal, and the reward band. Every band reached and not yet paid pays
// its rotate items here, at most ten at once, before any animation, so leaving early keeps them.
#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "board/screens/result_base.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "progression/rewards/chest_reward_flight.h"

namespace tessgrid {

class MedalExpProgress;
class UIButton;

namespace widgets {
class Image;
class Text;
}  // namespace widgets
namespace anim {
class ClipComponent;
}

class IqResultLogic final : public scene::ComponentOf<IqResultLogic, ResultBase> {
 public:
  static constexpr float SLIDER_TIME = 0.8f;

  IqResultLogic() = default;
  IqResultLogic(const IqResultLogic& o) : ComponentOf(o) {}

  // What the last showing paid, for the driver and tests.
  int PaidThisTime() const { return _paid; }

 protected:
  void OnCreateResult() override;
  void AddResultEvents() override;
  void FillResult() override;
  void OnMainShown() override;
  void StartNextGame(bool fromButton) override;
  void OnClose() override;

 private:
  void ShowReward();
  void PlayChestAnimation();

  scene::Ref<widgets::Text> _newScore, _nextGift, _lower, _upper, _reward, _rotateCount, _rotateAdded;
  scene::Ref<MedalExpProgress> _medalBar;
  scene::Ref<widgets::Image> _nextMedalIcon, _sliderFill, _cupImg, _picture;
  scene::Ref<scene::Node> _medalMax, _rewardContent, _cup, _lock, _unlock, _coin, _tutorial, _slider;
  scene::Ref<anim::ClipComponent> _chest;
  scene::Ref<UIButton> _rankBtn;
  ChestRewardFlight _flight;
  IqGameManager::IqRewardContent _content;
  std::optional<glm::vec2> _cupHome;
  int _received = 0;
  int _paid = 0;
};

}  // namespace tessgrid
