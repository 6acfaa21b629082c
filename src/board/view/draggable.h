// The view of one piece in a slot or the holder. The player presses it, it lifts above the
// finger at the board's size, follows the finger with the drop shadow and the clear hints of
// the cell under its anchor, and on release hands the drop to the board panel. A piece that is
// not placed parks in the holder when dropped over it, or flies back to its slot.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <sigc++/signal.h>
#include <glm/vec2.hpp>

#include "board/view/block_shape.h"
#include "engine/anim/value_tween.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace tessgrid {

class BlockSlot;

enum class DragState { None = 0, ClickDown = 1, BeginDrag = 2, OnDrag = 3, EndDrag = 4, Rotate = 5, InBoard = 6 };

class Draggable;

// Sent on the message broker when a piece starts being carried and when its carry ends.
struct BeginDragEvent {
  Draggable* view = nullptr;
};
struct EndDragEvent {
  Draggable* view = nullptr;
};

class Draggable final : public scene::ComponentOf<Draggable>, public input::PointerHandler {
 public:
  // The resting size in a slot, against the board's size while carried.
  static constexpr float REST_SCALE = 0.4f;
  static constexpr float LIFT_TIME = 0.12f;
  static constexpr float BACK_TIME = 0.18f;
  // The carried piece sits this far above the finger, so the finger does not hide it.
  static constexpr float LIFT_HEIGHT = 260;
  // The piece runs ahead of a finger that drops below the lift point, by at most this much.
  static constexpr float OFFSET_LIMIT_Y = -100;
  static constexpr float OFFSET_MULTIPLE = 1.0f;
  static constexpr float MIN_STEP = 1.0f;
  static constexpr float PRESS_TO_DRAG = 0.2f;
  static constexpr float ROTATE_TIME = 0.2f;
  static constexpr int DRAG_ORDER = 500;

  // The looks of a piece's element of kind 5 to 7 (fitting, and on a piece that fits nowhere),
  // given by the running activity; none leaves the element unmarked.
  static inline std::function<std::pair<const char*, const char*>(int kind)> elementLooks;
  static inline sigc::signal<void(Draggable*)> OnDraggableClickDown;
  static inline sigc::signal<void(Draggable*)> OnDraggableClickUp;

  Draggable() = default;
  Draggable(const Draggable& o) : ComponentOf(o) {}

  // Builds the piece's tiles; done once, when the pool makes the view.
  void Build(int pieceId);
  int PieceId() const { return _pieceId; }

  void Init(scene::Node* container, scene::Node* zone, scene::Node* holder, scene::Node* board, BlockSlot* slot);
  void PlayBornAnim(float delay);
  // Resets the view before it goes back to the pool.
  void Clear();
  // Moves under another rect (the holder) at its middle.
  void SetParent(scene::Node* rect);

  bool FillBoard(int row, int column);
  bool CanFill(int row, int column);
  int GetPossibleCount() const;
  // Repaints the tiles: greyed when the piece fits nowhere.
  void ProcessBlockState();
  void SetClearHint(const std::vector<bool>& hints);
  void ClearHint();

  // Cancels a press, a carry or a turn: the piece goes back to rest with no drop.
  void CancelDrag();
  // Undoes a turn the slot still carries.
  void ResetRotate();

  BlockSlot* Slot() const { return _blockSlot; }
  void SetSlot(BlockSlot* slot) { _blockSlot = slot; }
  int BlockId() const { return _blockId; }
  DragState State() const { return _dragState; }
  bool IsInClick() const { return _isInClick; }
  bool Busy() const { return _dragState > DragState::ClickDown || _isInClick; }
  const BlockShape& Shape() const { return _shape; }
  // The anchor cell's centre in screen pixels, where the piece is drawn now.
  glm::vec2 AnchorScreenPoint() const;
  glm::vec2 ScoreEffectScreenPoint() const;
  scene::Node* TweenView() const { return _tweenView.Get(); }

  // Tutorial switches.
  void SetDragOnly(bool on) { _onlyDragValid = on; }
  void SetRotateOnly(bool on) { _onlyRotateValid = on; }
  void SetCanPutToHolder(bool on) { _canPutToHolder = on; }
  void SetMoveHolderOnly(bool on) { _moveHolderOnly = on; }
  void SetNoninteractive() { _canInteract = false; }

  std::function<void(DragState)> onDragStateChanged = [](DragState) {};

  unsigned PointerKinds() const override;
  void OnPointerDown(input::PointerEvent& e) override;
  void OnPointerUp(input::PointerEvent& e) override;
  void OnBeginDrag(input::PointerEvent& e) override;
  void OnDrag(input::PointerEvent& e) override;
  void Update(float dt) override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void ShowItems();
  bool CanTurn() const;
  void EnterRotate();
  void ExitRotate();
  void StopRotateLook();
  void SetState(DragState state);
  void EnterDrag(glm::vec2 screen);
  void TickDrag(glm::vec2 screen);
  void ShowOnlyPlacement();
  void ProcessOnDrag();
  void RefreshClearHints(int row, int column);
  void ExitDrag();
  void OnDragBlockEnding();
  void BackToZone();
  void MoveToHolder();
  void ClearDragEnd(bool force);
  void PlayLift(bool up);
  glm::vec2 ZoneLocal(glm::vec2 screen) const;

  int _pieceId = 0;
  BlockShape _shape;
  scene::Ref<scene::Node> _tweenView;
  scene::Ref<scene::Node> _container, _zone, _holder, _boardPanel;
  BlockSlot* _blockSlot = nullptr;
  int _blockId = 0;
  DragState _dragState = DragState::None;
  bool _isInClick = false;
  bool _clickable = false;
  bool _canInteract = true;
  bool _onlyDragValid = false, _onlyRotateValid = false;
  bool _canPutToHolder = true, _moveHolderOnly = false;
  bool _pressPending = false;
  double _press2DragTime = 0;
  double _rotateEndTime = 0;
  glm::vec2 _pressScreen{0, 0};
  glm::vec2 _lastClickDownPos{1, 1};
  int _cachedClearHintRow = -1, _cachedClearHintColumn = -1;
  std::shared_ptr<anim::ValueTween> _liftScale, _liftOffset, _backTween, _rotateTween;
};

// The live piece views: only one may be busy at a time, and buttons wait while one is.
class DragManager {
 public:
  static DragManager& Instance();
  void Add(Draggable* d);
  void Remove(Draggable* d);
  bool CanDrag(const Draggable* d) const;
  bool CanClickMenu() const;
  // Repaints every live piece's can-put look.
  void ProcessAllBlockState();
  // A pause lets go of any press or carry.
  void CancelAll();
  // Leaving rotate mode undoes every turn not yet placed, except on a piece that is pressed.
  void ResetAllBlockRotate();
  const std::vector<scene::Ref<Draggable>>& All() const { return _all; }

  // Piece views are kept per piece id, hidden under `root`, between uses.
  void SetPoolRoot(scene::Node* root);
  Draggable* GetBlock(int pieceId, scene::Node* parent);
  void ReturnBlock(Draggable* view);

 private:
  std::vector<scene::Ref<Draggable>> _all;
  scene::Ref<scene::Node> _poolRoot;
  std::map<int, std::vector<scene::Ref<Draggable>>> _pool;
};

}  // namespace tessgrid
