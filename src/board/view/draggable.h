// The view of one piece in a slot or the holder. The player presses it, it lifts above the
// finger at the board's size, follows the finger with the drop shadow and the clear hints of
// the cell under its anchor, and on release hands the drop to the board panel. A piece that is
// not placed parks in the holder when dropped over it, or flies back to its slot.
//
// A view is made from its piece's layout ("Prefab/BlockList/<id>", template "piece_view"): the
// root carries this component and its return tween "back"; child "Tween" carries the lift
// tweens "lift" and rests at 0.4; its child "Rotate" carries the turn tween "rotate" and the
// appear tween "born", and holds a holder per cell, each holding its cell's image.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sigc++/signal.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "board/view/block_shape.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace tessgrid {

class BlockSlot;
namespace anim {
class TweenComponent;
}
namespace widgets {
class Image;
}

enum class DragState { None = 0, ClickDown = 1, BeginDrag = 2, OnDrag = 3, EndDrag = 4, Rotate = 5, InBoard = 6 };

class Draggable;

// Sent on the message broker when a piece starts being carried and when its carry ends.
struct DragEvent {
  Draggable* view = nullptr;
};
struct BeginDragEvent : DragEvent {};
struct EndDragEvent : DragEvent {};

class Draggable final : public scene::ComponentOf<Draggable>, public input::PointerHandler {
 public:
  // The resting size in a slot, against the board's size while carried.
  static constexpr float REST_SCALE = 0.4f;
  // Cells and the item marker shrink to this while the piece is carried, opening gaps.
  static constexpr float GAP_SCALE = 0.88f;
  static constexpr int DRAG_ORDER = 500;
  static constexpr const char* PIECE_TEMPLATE = "piece_view";
  static constexpr const char* ITEM_PATH = "Prefab/UI/rotateItemTemplate";
  static constexpr const char* ITEM_TEMPLATE = "piece_item";
  // The follow offset is clamped to x in [OffsetLimit.x, OffsetLimit.y] and y in
  // [OffsetLimit.z, OffsetLimit.w]: a finger that drops below the lift point drags the piece
  // ahead of it, by at most 100 units.
  static inline const glm::vec4 OffsetLimit{0, 0, -100, 0};
  static inline float OffsetMultiple = 1.0f;
  static constexpr float MIN_STEP = 1.0f;

  // The looks of a piece's element of kind 5 to 7 (fitting, and on a piece that fits nowhere),
  // given by the running activity; none leaves the element unmarked.
  static inline std::function<std::pair<const char*, const char*>(int kind)> elementLooks;
  static inline sigc::signal<void(Draggable*)> OnDraggableClickDown;
  static inline sigc::signal<void(Draggable*)> OnDraggableClickUp;

  // How a piece looks, fixed with its template.
  struct Look {
    std::string canPutSprite = "board/tile_teal", cantPutSprite = "board/tile_blocked";
    std::string blockNormalSprite = "board/tile_teal", blockHintSprite = "board/tile_gold";
    // The marker of a star (and of any item kind without its own look), and of a rotate item;
    // each with its look on a lit cell.
    std::string canPutItemStarSprite = "board/star_item", cantPutItemStarSprite = "board/star_item_blocked";
    std::string itemStarHintSprite = "board/star_item_hint";
    std::string canPutItemSprite = "board/rotate_item", cantPutItemSprite = "board/rotate_item_blocked";
    std::string itemHintSprite = "board/rotate_item_hint";
    float press2DragDuration = 0.2f;
  };

  Draggable() = default;
  Draggable(const Draggable& o) : ComponentOf(o), look(o.look), CanPutManually(o.CanPutManually) {
    blockShape.blockType = o.blockShape.blockType;
  }

  Look look;
  // The piece always looks as if it fits.
  bool CanPutManually = false;

  int PieceId() const { return blockShape.blockType; }

  void Init(scene::Node* container, scene::Node* zone, scene::Node* holder, scene::Node* board, BlockSlot* slot);
  void PlayBornAnim(float delay);
  // Resets the view before it goes back to the pool.
  void Clear();
  // Moves under another rect (the holder) at its middle.
  void SetParent(scene::Node* rect);

  bool FillBoard(int row, int column);
  bool CanFill(int row, int column);
  int GetPossibleCount() const;
  // Repaints the cells and the item marker from whether the piece fits now.
  void ProcessBlockState();
  // The board's clear hints on the piece: one flag per cell, in the order of the cells.
  void SetClearHint(const std::vector<bool>& hints);
  void ClearHint();
  // The fitting look whatever the board.
  void DisplayCanPut();
  // Gaps between the cells while the piece is carried.
  void AddBlockGap();
  void RemoveBlockGap();

  // Cancels a press, a carry or a turn: the piece goes back to rest with no drop, no shadow and
  // no hint left, and a turn cut short leaves it unturned.
  void CancelDrag();
  // Undoes a turn the slot still carries.
  void ResetRotate();
  void ResetState();
  void ResetBlockSlot(BlockSlot* slot) { _blockSlot = slot; }
  // A press that never lifted the piece lets go of it.
  void ClearClickUp();
  // The drag record's result is kept by the rules; nothing to send from here.
  void SendDragResult() {}

  // Pool hooks: a view handed out allows everything; one going back loses its marker.
  void OnSpawn();
  void OnDeSpawn();

  BlockSlot* Slot() const { return _blockSlot; }
  void SetSlot(BlockSlot* slot) { _blockSlot = slot; }
  int BlockId() const { return _blockId; }
  DragState dragState() const { return _dragState; }
  bool IsInClick() const { return _isInClick; }
  bool IsClickable() const { return _clickable; }
  bool Busy() const { return _dragState > DragState::ClickDown || _isInClick; }
  const BlockShape& Shape() const { return blockShape; }
  // The cells' images, in the order of the piece's cells.
  const std::vector<scene::Ref<widgets::Image>>& BlockImages() const { return blockImage; }
  // The item marker and the cell it covers (-1 without one), and whether it carries ice.
  scene::Node* ItemMarker() const;
  int ItemCell() const { return _itemCell; }
  int GridItem() const { return _gridItem; }
  bool HasIce() const { return _ice; }
  // The anchor cell's centre in screen pixels, where the piece is drawn now.
  glm::vec2 AnchorScreenPoint() const { return blockShape.AnchorScreenPoint(); }
  glm::vec2 ScoreEffectScreenPoint() const { return blockShape.GetScoreEffectScrPos(); }
  scene::Node* TweenView() const { return tweenView.Get(); }
  scene::Node* RotateView() const { return rotateView.Get(); }

  // Tutorial switches.
  void SetDragOnly(bool on);
  void SetRotateOnly(bool on);
  void SetHolderAbility(bool on) { canPutToHolder = on; }
  void SetHolderOnly(bool on) { moveHolderOnly = on; }
  // The lessons write these two directly: whether a release may park the piece in the holder,
  // and whether a release may only park it there.
  bool canPutToHolder = true;
  bool moveHolderOnly = false;
  void SetNoninteractive() { _canInteract = false; }

  std::function<void(DragState)> onDragStateChanged = [](DragState) {};

  unsigned PointerKinds() const override;
  void OnPointerDown(input::PointerEvent& e) override;
  void OnPointerUp(input::PointerEvent& e) override;
  void OnBeginDrag(input::PointerEvent& e) override;
  void OnDrag(input::PointerEvent& e) override;
  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void Update(float dt) override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void BindTemplate();
  void CreateBlockItem();
  void ClearRotateItem();
  void PaintCells(const std::vector<bool>* hints);
  void PaintMarker(bool lit);
  bool CanTurn() const;
  void EnterRotate();
  void ExitRotate();
  void StopRotateLook();
  void SetState(DragState state);
  void EnterDrag(glm::vec2 screen);
  void PlayDragTween(glm::vec2 screen);
  void StartDrag();
  void TickDrag(glm::vec2 screen);
  int CalculateBannerHeight() const;
  void ShowOnlyPlacement();
  void ProcessOnDrag();
  void RefreshClearHints(int row, int column);
  void ExitDrag();
  void OnClickUp();
  void OnDragBlockEnding();
  void BackToZone();
  void MoveToHolder();
  void ClearDragEnd(bool force);
  void PlayLiftTweens(bool forward);
  void RewindTween(bool force);
  glm::vec2 ZoneLocal(glm::vec2 screen) const;

  BlockShape blockShape;
  scene::Ref<scene::Node> tweenView, rotateView;
  std::vector<scene::Ref<widgets::Image>> blockImage;
  std::vector<scene::Ref<anim::TweenComponent>> _tweenAnimation;
  scene::Ref<anim::TweenComponent> _backTween, _rotateTween, bornTween;
  float _rotateDuration = 0.2f;
  scene::Ref<scene::Node> _container, _zone, _holder, _boardPanel;
  BlockSlot* _blockSlot = nullptr;
  int _blockId = 0;
  DragState _dragState = DragState::None;
  bool _isInClick = false;
  bool _clickable = false;
  bool _canInteract = true;
  bool _isActive = false;
  bool _onlyDragValid = false, _onlyRotateValid = false;
  bool _pressPending = false;
  double _press2DragTime = 0;
  double _rotateEndTime = 0;
  glm::vec2 _pressScreen{0, 0};
  glm::vec2 _lastClickDownPos{1, 1};
  int _cachedClearHintRow = -1, _cachedClearHintColumn = -1;
  // The look of the last repaint, and the item marker.
  bool _canPut = true;
  int _gridItem = 0;
  bool _ice = false;
  int _itemCell = -1;
  scene::Ref<widgets::Image> rotate;
};

// Whether a piece view may take a press now: it is bound, and no other piece is busy.
namespace EngineObjectExtension {
bool CanDrag(const Draggable& view);
}

// The live piece views: only one may be busy at a time, and buttons wait while one is.
class DragManager {
 public:
  static DragManager& Instance();
  void AddDrag(Draggable* d);
  void RemoveDrag(Draggable* d);
  // True when no piece is busy, or when the first busy one is `d`.
  bool CanDrag(const Draggable* d) const;
  bool CanClickMenu() const;
  bool IsDrag() const { return !CanClickMenu(); }
  // Repaints every live piece's can-put look.
  void ProcessAllBlockState();
  // A pause lets go of every press, carry and turn.
  void OnApplicationPause();
  // Leaving rotate mode undoes every turn not yet placed, except on a piece that is pressed.
  void ResetAllBlockRotate();
  // Walks the live views; a refused release calls it and it tells nothing.
  void PrintDrag() const {}
  const std::vector<scene::Ref<Draggable>>& All() const { return _list; }

  // Piece views are kept per piece id, hidden under `root`, between uses.
  void SetPoolRoot(scene::Node* root);
  // A view of the piece under `parent`: a pooled one, or one made from the piece's layout.
  Draggable* GetBlock(int pieceId, scene::Node* parent);
  void ReturnBlock(Draggable* view);

 private:
  std::vector<scene::Ref<Draggable>> _list;
  scene::Ref<scene::Node> _poolRoot;
  std::map<int, std::vector<scene::Ref<Draggable>>> _pool;
};

}  // namespace tessgrid
