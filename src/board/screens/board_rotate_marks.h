// The board screen's side of rotate mode: a rotate mark on every dealt piece (and the held one)
// that can turn while rotate mode is on, hidden while the piece is carried; the reset of unplaced
// turns when rotate mode ends; and the first-rotate hint, a hand that points at a piece that can
// turn. The hint never takes a touch, and it goes when the back key is pressed or the board is left.
//
//   <node name="RotateMarks" template="board_rotate_marks"/>   inside a board screen's root
#pragma once
#include <array>
#include <memory>
#include <vector>

#include <sigc++/connection.h>

#include "engine/scene/component.h"

namespace tessgrid {

namespace anim {
class Tween;
class TweenComponent;
}  // namespace anim
class BlockBoardBase;
class BlockSlot;

class BoardRotateMarks final : public scene::ComponentOf<BoardRotateMarks> {
 public:
  static constexpr int MARKS = 4;  // three dealt slots and the holder
  static constexpr int HOLDER_INDEX = 3;
  static constexpr float HINT_RISE = 90;
  static constexpr float HINT_SPEED = 60;         // units a second
  static constexpr float CAPTION_MARGIN = 2.64f;  // world units: the side margin

  BoardRotateMarks() = default;
  BoardRotateMarks(const BoardRotateMarks& o) : ComponentOf(o) {}

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void Update(float dt) override;

  void OnRotateModeChange(bool state);
  void UpdateRotateSlot();
  void BlockDragStateUpdate(int slotIndex, bool onDrag, bool canRotate);
  void PlaySlotRotateAnim(int slotIndex);
  void OnFirstRotateTutorialState(BlockSlot* slot);
  void PlayFirstRotateTutorial(BlockSlot* slot);
  void HideFirstRotateTutorial();

  bool MarkShown(int index) const;
  // The mark of a dealt slot (0 to 2), or the holder's (3).
  scene::Node* Mark(int index) const;
  bool HintShown() const;

 private:
  BlockBoardBase* Board() const;
  void PlaceMarks();
  void Subscribe();
  void Unsubscribe();

  // The marks, and the little turn each plays when its piece turns.
  std::array<scene::Ref<scene::Node>, HOLDER_INDEX> zoneRotateImg;
  scene::Ref<scene::Node> holderRotateImg;
  std::array<std::vector<scene::Ref<anim::TweenComponent>>, HOLDER_INDEX> zoneImgAnis;
  std::vector<scene::Ref<anim::TweenComponent>> holderImgAni;
  scene::Ref<scene::Node> firstRotateTutorialObj, _hand, _caption;
  std::vector<sigc::connection> _connections;
  std::shared_ptr<anim::Tween> _handTween;
  bool _needUpdateRotateSlot = true;
  bool _placed = false;
};

}  // namespace tessgrid
