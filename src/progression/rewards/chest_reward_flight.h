// A chest's rotate items on their way to the counter, as the IQ result and the weekly puzzle
// popup show them: the items were paid before, and this only shows them arriving. With the extra
// reward switch on and a video ready, the extra-reward offer opens instead of the chest, and its
// coin lands here with two more when the video was watched.
//
//   _flight.Bind(*this, {chestClip, coin, counterText, addedText});
//   _flight.Listen();                                       // while the screen shows
//   _flight.Offer(items, EGameMode::Iq, "IQ_bonus_rv", [this] { OpenChest(); });
//
// The chest's clip plays "Open" and fires "Fly" when the coin should leave.
#pragma once
#include <functional>
#include <string>

#include <sigc++/connection.h>

#include "board/rules/game_mode.h"
#include "core/ui/base_ui.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tessgrid {

namespace anim {
class ClipComponent;
}
namespace widgets {
class Text;
}

class ChestRewardFlight {
 public:
  static constexpr float COIN_TIME = 0.5f, FADE_DELAY = 0.3f, FADE_TIME = 0.5f;
  static constexpr const char* FlyEvent = "Fly";
  static constexpr const char* OpenState = "Open";
  static constexpr int EXTRA_ITEMS = 2;

  struct Parts {
    scene::Ref<anim::ClipComponent> chest;
    scene::Ref<scene::Node> coin;
    scene::Ref<widgets::Text> counter, added;
    // Where the chest's coin lands and where the extra reward's coin flies; the counter without.
    scene::Ref<scene::Node> target, flyTarget;
  };

  void Bind(BaseUI& owner, Parts parts);
  // Binds the extra-reward offer's hooks; `landed` runs once its coin is down, after "+n".
  void Listen(std::function<void()> landed = {});
  void Stop();

  // The extra-reward offer when it can show, else `openChest`. `count` is the chest's items.
  void Offer(int count, EGameMode mode, const std::string& timingPosition, std::function<void()> openChest);
  // Opens the chest: at its fly moment `onFly` runs and the coin flies; when it lands,
  // `onLanded` runs and "+count" fades beside the counter.
  void PlayChest(int count, std::function<void()> onFly, std::function<void()> onLanded);
  // "+count" beside the counter, faded out, then the counter shows what is held.
  void ShowAdded(int count);
  // The extra-reward offer's answers: its video was watched (two more items come), and its coin
  // has landed, which shows "+n" and closes the offer.
  void IncreaseRotateCountTextAdded() { _hasGotExtraReward = true; }
  void PlayAddRotateAnim();

 private:
  BaseUI* _owner = nullptr;
  Parts _parts;
  sigc::connection _flyEvent;
  int _count = 0;
  bool _hasGotExtraReward = false;
};

}  // namespace tessgrid
