// The rotate control of every board screen: the button that switches rotate mode, the item count
// in its on and off looks, the shop button, the effect of a spent item, the lock and its unlock
// animation, and the "+N" that rises when items arrive. It owns no game state: rotate mode, the
// count and the costs belong to the rotate items; the control shows them and forwards taps.
//
//   <node name="Rotate" template="board_rotate" anchor="top-right" pos="-66 -330"/>
//
// The classic board (classic="true") guards taps with the screen's own game-over flag and reports
// its switch from the classic and Daily Challenge screens; elsewhere only the IQ screen reports it.
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include <sigc++/connection.h>

#include "engine/scene/component.h"

namespace tessgrid {

namespace anim {
class Sequence;
}
namespace widgets {
class Text;
}
class UIButton;
enum class RotateSourceType;

class BlockBoardRotateUi final : public scene::ComponentOf<BlockBoardRotateUi> {
 public:
  static constexpr float UNLOCK_START_WIDTH = 40;
  static constexpr float ADD_TEXT_RISE = 120;
  static constexpr float ADD_TEXT_TIME = 1;

  BlockBoardRotateUi() = default;
  BlockBoardRotateUi(const BlockBoardRotateUi& o) : ComponentOf(o), classic(o.classic) {}

  // The classic screen's look and rules of the switch.
  bool classic = false;
  // The owning screen's own guard (the classic screen refuses taps once the game is lost).
  std::function<bool()> canClick;

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  void OnRotateStateButtonClick();
  void OnRotateShopButtonClick();
  void OnRotateModeChange(bool state);
  void UpdateRotateMode();
  void SetShopButtonState(bool active);
  void UpdateRotateItemCount();
  void OnRotateItemCountChanged(RotateSourceType type, int changed);
  void PlayRotateConsumeEffect();
  void AddRotateAni(const std::any& sender, const std::any& data);
  void AddRotateAni(int count);
  void OnAddRotateAniComp();
  void UpdateRotateFunctionState(bool tutorial);
  void SetRotateActive(bool active);
  void SetRotateCountTextState(bool state);
  void ShowRotateButtonStateOff();
  void ShowClosedRotateBtn();
  void PlayRotateUnlockAnim();
  // Drops every subscription; the owning screen calls it when it leaves its mode.
  void DisApply();

  scene::Node* StateButton() const { return rotateStateBtn.Get(); }
  scene::Node* LockView() const { return rotateLockGo.Get(); }
  scene::Node* ButtonView() const { return rotateBtnGo.Get(); }
  bool AddAnimationPlaying() const;

 private:
  void Subscribe();
  void OpenShop();
  void SetClip(bool on);
  static void SetText(const scene::Ref<widgets::Text>& text, int value);

  scene::Ref<scene::Node> rotateStateBtn, rotateShopBtn, rotateShopImage, rotateBtnGo, rotateLockGo, rotateOnGo1,
      rotateOffGo2, rotateOffLayout, rotateConsumeEffTemplate, rotateConsumeEffRoot;
  scene::Ref<widgets::Text> rotateOnCountText, rotateOffCountText, addRotateAniText;
  std::shared_ptr<anim::Sequence> _addRotateAniSequence;
  std::vector<sigc::connection> _clicks, _subscriptions;
  float _fullWidth = 0;
  bool _subscribed = false;
};

}  // namespace tessgrid
