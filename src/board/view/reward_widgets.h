// The widgets of the day's score rewards: the gift boxes along the score bar, the first gift that
// pays a rotate item and asks for the next piece to be parked, the popup of a new trophy and the
// glint that swaps a trophy for the next one. The score panels show their star bar instead, so
// none of these opens in a game; they are kept whole for the day's score display.
//
//   <node name="Gift" layout="Prefab/UI/GiftItemUI"/>   its Clip has "GiftClosed" and "GiftOpened"
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <sigc++/connection.h>

#include "board/rules/game_mode.h"
#include "core/ui/legacy_overlays.h"
#include "core/ui/ui_manager.h"
#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

namespace widgets {
class Text;
class Image;
}  // namespace widgets
namespace anim {
class ClipComponent;
}
struct TodayScoreConfig;
class BlockSlot;

// A gift box marker on a bar of today's score. Its Clip's bools "isOpen" and "isOpenFromAnim"
// follow the box: opened just now plays the opening, opened earlier shows it open at once.
class GiftItemUI final : public scene::ComponentOf<GiftItemUI> {
 public:
  static constexpr const char* GiftClosed = "GiftClosed";
  static constexpr const char* GiftOpened = "GiftOpened";

  // Where along a bar the box of `value` sits, 0 at `min` and 1 at `max`, kept within the bar.
  static float BarShare(int value, int min, int max);
  // Places the box on a bar `barWidth` wide whose left end is at x 0 of the parent.
  void Place(int value, int min, int max, float barWidth);
  void SetOpen(bool open, bool fromAnim);

  bool isOpen = false;
  bool isOpenFromAnim = false;

  GiftItemUI() = default;
  GiftItemUI(const GiftItemUI& o) : ComponentOf(o) {}
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  scene::Ref<anim::ClipComponent> _clip;
  sigc::connection _burst;
};

struct FirstGiftUIArgs {
  std::function<void()> OnClose;
  const TodayScoreConfig* Gift = nullptr;
};

// The first gift of the day's score: the box drops in, opens and pays one rotate item; then the
// hint points at the holder, and the overlay goes when the next piece is parked there. On a
// board that cannot take a piece into the holder, it goes once the item is paid.
class FirstGiftUI final : public scene::ComponentOf<FirstGiftUI>, public CompatOverlay {
 public:
  static constexpr double DROP_TIME = 0.6;
  static constexpr double OPEN_WAIT = 0.5;
  static constexpr double PAID_WAIT = 1.2;
  static constexpr int GIFT_ITEMS = 1;

  void Show(std::function<void()> onClose, const TodayScoreConfig* gift);
  bool ShowWith(const std::any& arg) override;
  // The gifted piece is in the holder (or a new game began, or the board was left for another
  // mode): the hints go and the overlay closes.
  void Close();
  bool Showing() const { return _showing; }
  bool Paid() const { return _paid; }

  FirstGiftUI() = default;
  FirstGiftUI(const FirstGiftUI& o) : ComponentOf(o) {}
  void OnCreated() override;
  void OnDestroyed() override;
  void Update(float dt) override;

 private:
  Task Reveal();
  std::function<void()> _onClose;
  const TodayScoreConfig* _gift = nullptr;
  scene::Ref<GiftItemUI> _box;
  scene::Ref<widgets::Text> _count;
  scene::Ref<scene::Node> _hint;
  sigc::connection _parked, _newGame;
  OverlayAnimations _anims;
  TaskGroup _tasks;
  EGameMode _hintMode{};
  bool _showing = false, _paid = false, _hinting = false;
};

struct TrophyUIArgs {
  int Step = 0;
  std::function<void()> OnEnd;
};

// A new trophy of the day's score, shown until tapped or for SHOW_TIME; then OnEnd runs once.
class NewTrophyUI final : public scene::ComponentOf<NewTrophyUI>, public CompatOverlay {
 public:
  static constexpr double SHOW_TIME = 3.0;

  void Show(int step, std::function<void()> onEnd);
  bool ShowWith(const std::any& arg) override;
  void Close();
  int Step() const { return _step; }
  bool Showing() const { return _showing; }

  NewTrophyUI() = default;
  NewTrophyUI(const NewTrophyUI& o) : ComponentOf(o) {}
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  Task AutoClose();
  std::function<void()> _onEnd;
  scene::Ref<widgets::Image> _trophy;
  sigc::connection _tap;
  OverlayAnimations _anims;
  TaskGroup _tasks;
  int _step = 0;
  bool _showing = false;
};

// A trophy that turns into the next one: its clip flashes, and at the clip's "ProcessTrophySwitch"
// (through the trophy bridge beside it) the picture becomes the new step's.
class TrophyUpdateEffect final : public scene::ComponentOf<TrophyUpdateEffect> {
 public:
  static constexpr const char* UPDATE_STATE = "TrophyUpdate";

  void Play(int fromStep, int toStep, std::function<void()> onEnd = nullptr);
  // The clip's moment: the new trophy takes the old one's place.
  void SwitchTrophy();
  int ShownStep() const { return _shown; }

  TrophyUpdateEffect() = default;
  TrophyUpdateEffect(const TrophyUpdateEffect& o) : ComponentOf(o) {}
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void ShowStep(int step);
  scene::Ref<anim::ClipComponent> _clip;
  scene::Ref<widgets::Image> _trophy;
  std::vector<sigc::connection> _events;
  std::function<void()> _onEnd;
  int _shown = 0, _target = 0;
};

// The trophy picture of a step of the day's score, 1 to TROPHY_STEPS.
std::string TrophySprite(int step);
inline constexpr int TROPHY_STEPS = 12;

}  // namespace tessgrid
