// The holder: the fourth slot, where one piece can be parked and taken back later. It shows
// whether it is empty or holds a piece, lights up while a carried piece could be parked, carries
// the lesson's hint, and plays its "UseHolder" clip when a piece goes in. It decides nothing:
// the rules move pieces in and out and the board screen moves their views.
//
// Its parts, by path under the widget: Rect (where the parked piece rests), Frame/Empty and
// Frame/Fill (the two looks), Highlight (a carried piece may go in), Hint (the lesson's light),
// and, when the layout has them, TitleBar, Count (the key count), Ads, Lock with Lock/Shutter and Lock/Button,
// and Key (a flow light), Root (the part raised above other layers, else the widget itself), and
// Mask with Zone1..Zone3 for the guide step that points from the dealt slots to the holder. The
// lock and the key are there for a holder that costs keys; nothing in this game locks it, so
// every title refresh leaves the lock open.
#pragma once
#include <memory>

#include <sigc++/connection.h>

#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

class BlockSlot;
class CanvasSortingRaiser;
class ImageFlowlight;
namespace anim {
class ClipComponent;
}
namespace widgets {
class Text;
}

class HolderUI final : public scene::ComponentOf<HolderUI> {
 public:
  // The lock's shutter rests this high over the holder, at the first scale; it drops to 0,
  // overshoots to the second and settles at 1 before the lock fades in.
  static constexpr float lockBgTopPos = 259;
  static constexpr float lockScale1 = 0.9f, lockScale2 = 1.02f;
  static constexpr float lockAnimTime = 0.6f, lockAnimTime2 = 0.2f, lockAnimTime3 = 0.1f;
  static constexpr float lockAnimFadeTime = 0.15f;
  static constexpr float lockAnimDelay = 0.3f, lockAnimDelay2 = 0;
  static constexpr float KEY_FLOWLIGHT_TIME = 1.0f;
  // "UseHolder" blends in over its whole length.
  static constexpr float USE_HOLDER_FADE = 0.35f;

  HolderUI() = default;
  HolderUI(const HolderUI& o) : ComponentOf(o) {}

  void Apply();
  void DisApply();
  void OnNewGameEnd();
  void OnPutHolder(BlockSlot* slot);
  void ProcessHolderState();
  void RefreshTitle();
  void ShowCanPutHolder(bool on);
  void SetHintActive(bool on);
  void PlayKeyUsedAnimation();
  void SetHolderRootOrderRaise(int raise);
  void ResetHolderRootOrderRaise();
  // The guide step that shades the board, lights the three dealt slots and raises the holder
  // above the shade; no lesson of this game runs it.
  void EnableGuide1Step();
  void DisableGuide1Step();
  // The lock closing over the holder, and opening again with a key; no rule of this game asks
  // for them.
  void PlayLockAnimation();
  void PlayUnlockAnimation();
  void PlayKeyFlowlight();
  // Entry points for the holder's clips.
  void OnAnimEnd();
  void OnFlowlightTweenEnd() { isKeyFloatPlaying = false; }

  // The rect the holder's piece rests in.
  scene::Node* HolderRect() const;
  scene::Node* HolderRoot() const { return holderTransformRoot ? holderTransformRoot.Get() : GetNode(); }
  int KeyCount() const { return curKeyCount; }
  bool Filled() const { return _filled == 1; }
  bool CanPutShown() const { return _canPutShown; }

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  Task UnlockSteps();

  // The guide step raises the holder this many orders above the shade.
  static constexpr int GUIDE_RAISE = 2;

  scene::Ref<scene::Node> holderTransformRoot, Mask, Zone1, Zone2, Zone3;
  scene::Ref<scene::Node> holderRect, titleBarGo, fillHolder, emptyHolder, canPutHolder, holderHint, adsBtn, lockObj,
      lockBg, lockBtnImage;
  scene::Ref<widgets::Text> lastCountText;
  scene::Ref<anim::ClipComponent> holderAnim;
  scene::Ref<ImageFlowlight> _keyFlowlight;
  scene::Ref<CanvasSortingRaiser> raiser;
  int curKeyCount = 0;
  bool isAnimatorPlaying = false, isKeyFloatPlaying = false;
  bool _isWaitingAnimEvent = false;
  // -1 until first drawn, so that the first refresh writes both looks.
  int _filled = -1;
  bool _canPutShown = true;
  sigc::connection _putHolder, _newGameEnd, _gameInit, _keyEvent;
  TaskGroup _tasks;
};

}  // namespace tessgrid
