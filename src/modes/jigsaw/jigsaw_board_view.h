// The jigsaw board on screen and the pieces in the player's hand. The board shows the faint
// picture, one tile per cell and the pieces placed on it; the pool is a sideways strip with a
// fixed slot per piece. The views change only when the game controller tells them to.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <sigc++/signal.h>
#include <glm/vec2.hpp>

#include "engine/anim/tween.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "modes/jigsaw/jigsaw_level_data.h"

namespace tessgrid {

namespace widgets {
class ScrollView;
class QuadImage;
class Text;
}  // namespace widgets

enum class EBlockState { Board, Idle, Choose, Scroll, PopUp, DragMySelf, Retract, FlyToBoard, FlyToPool, Tutorial };

// One piece: the part of the picture under its cells, framed by cell tiles.
class JigsawBlock final : public scene::ComponentOf<JigsawBlock>, public input::PointerHandler {
 public:
  static constexpr float ChooseDuration = 0.2f;
  static constexpr float FlyToBoardDuration = 0.5f;
  static constexpr float FlyToPoolDuration = 0.5f;
  // The lift of a picked-up piece (it shows above the finger) and the size it has in the pool.
  static constexpr glm::vec2 POP_OFFSET{0, 130};
  static constexpr float POOL_SCALE = 0.62f;
  static constexpr float POP_DURATION = 0.15f;
  static constexpr float TUTORIAL_ALPHA = 0.4f;

  JigsawBlock() = default;
  JigsawBlock(const JigsawBlock& o) : ComponentOf(o) {}

  std::function<EBlockState(JigsawBlock&)> OnDragEnd;
  sigc::signal<void(JigsawBlock&)> OnClickDown, OnClickUp;

  void Init(JigsawBlockData* data, int levelId, glm::vec2 maskSize, glm::vec2 boardCenter, glm::vec2 maskOffset,
            widgets::ScrollView* scrollRect);
  void AddToBoard(scene::Node* parent, glm::vec2 cellCentre);
  void FlyToBoard(scene::Node* parent, glm::vec2 cellCentre);
  void AddToPool(scene::Node* slot);
  void FlyToPools(scene::Node* slot);
  void ChangeState(EBlockState to);
  void Clear();
  void ExitTutorialMode();

  glm::vec2 PivotPosition() const;
  // The anchor cell's centre in screen pixels.
  glm::vec2 PivotScreen() const;
  JigsawBlockData* Data() const { return _data; }
  EBlockState CurState() const { return _curState; }
  scene::Node* CellRoot() const { return _cellRoot.Get(); }
  glm::vec2 BoardCenterOffset() const { return _boardCenterOffset; }
  bool FlightRunning() const { return _fly && _fly->IsPlaying(); }
  // Ends a running flight where it was going.
  void FinishFlight();

  unsigned PointerKinds() const override;
  void OnPointerDown(input::PointerEvent& e) override;
  void OnPointerUp(input::PointerEvent& e) override;
  void OnBeginDrag(input::PointerEvent& e) override;
  void OnDrag(input::PointerEvent& e) override;
  void OnEndDrag(input::PointerEvent& e) override;
  void OnCreated() override;
  void Update(float dt) override;

 private:
  void EnterState(EBlockState from, EBlockState to);
  void LeaveState(EBlockState from);
  void Pop(bool up, bool instant);
  void FlyTo(glm::vec2 target, float duration);
  void Follow(const input::PointerEvent& e);
  bool Takes() const;

  scene::Ref<scene::Node> _pop, _mask, _cellRoot, _cellTemplate, _pivotTrans;
  std::vector<scene::Ref<scene::Node>> _cells;
  widgets::ScrollView* _scrollRect = nullptr;
  scene::Ref<scene::Node> _scrollNode;
  JigsawBlockData* _data = nullptr;
  EBlockState _curState = EBlockState::Idle;
  double _chooseTime = 0;
  bool _isDragging = false;
  input::PointerEvent _lastPos;
  glm::vec2 _popOffset = POP_OFFSET;
  float _popAnimDuration = POP_DURATION;
  double _popAnimEndTime = 0;
  glm::vec2 _pivotToPopOffset{0, 0};
  glm::vec2 _boardCenterOffset{0, 0};
  glm::vec2 _boardTargetPos{0, 0};
  anim::TweenPtr _fly, _popMove, _popScale;
};

// The widgets of the pool.
struct JigsawPoolUI {
  widgets::ScrollView* ScrollRect = nullptr;
  scene::Node* Content = nullptr;
  scene::Node* ZoneTemplate = nullptr;
};

class JigsawBlockPool {
 public:
  static constexpr int FocusCanvasOrder = 3;
  // The order a pressed piece's slot draws in: above the board and the pool's clip.
  static constexpr int FOCUS_BASE_ORDER = 40;
  static constexpr float ZONE_GAP = 24;

  void Init(const JigsawPoolUI& ui, const JigsawLevelData& data);
  void AddBlock(JigsawBlock& view);
  void AddBlockWithFly(JigsawBlock& view);
  JigsawBlock* RemoveBlock(int id);
  scene::Node* GetBlockParent(int index) const;
  void OnBlockClickDown(JigsawBlock& view);
  void OnBlockClickUp(JigsawBlock& view);
  void Clear();
  const std::vector<scene::Ref<JigsawBlock>>& Blocks() const { return _blocks; }

 private:
  JigsawPoolUI _ui;
  std::vector<scene::Ref<JigsawBlock>> _blocks;
  std::vector<scene::Ref<scene::Node>> _zones;
  std::vector<std::pair<scene::Ref<JigsawBlock>, std::vector<sigc::connection>>> _listeners;
};

// Draws one tile per board cell as a single mesh, rebuilt only when marked.
class JigsawBoardImage final : public scene::ComponentOf<JigsawBoardImage> {
 public:
  JigsawBoardImage() = default;
  JigsawBoardImage(const JigsawBoardImage& o) : ComponentOf(o) {}
  void SetGridSize(int x, int y, const JigsawLevelData* data);
  void LateUpdate(float dt) override;
  int TileCount() const { return _tiles; }

 private:
  void Rebuild();
  int _x = 0, _y = 0, _tiles = 0;
  const JigsawLevelData* _data = nullptr;
  bool _dirty = false;
};

// The widgets of the board.
struct JigsawBoardUI {
  scene::Node* Board = nullptr;  // the board widget
  JigsawBoardImage* BoardImage = nullptr;
  widgets::QuadImage* MaskImage = nullptr;  // the faint picture under the empty cells
  scene::Node* MaskOutline = nullptr;
  scene::Node* BlockRoot = nullptr;
  scene::Node* Finger = nullptr;  // the tutorial's hand
  void Init(const JigsawLevelData& data);
  void OnClose();
};

class JigsawBoard {
 public:
  void Init(const JigsawBoardUI& ui, const JigsawLevelData& data);
  glm::vec2 GetLocalPos(JigsawCell cell) const;
  JigsawCell GetGridPos(glm::vec2 world) const;
  void AddBlock(JigsawBlock& view);
  void AddBlockWithFly(JigsawBlock& view);
  JigsawBlock* RemoveBlock(int id);
  void AddTutorialBlock(JigsawBlock& tutorial, JigsawBlock& real, JigsawCell cell);
  void ClearTutorialBlock();
  void HideFinger();
  void Clear();
  const std::vector<scene::Ref<JigsawBlock>>& Blocks() const { return _blocks; }
  scene::Node* BlockRoot() const { return _ui.BlockRoot; }

 private:
  JigsawBoardUI _ui;
  int _xGridCount = 0, _yGridCount = 0;
  glm::vec2 _originalPoint{0, 0};
  std::vector<scene::Ref<JigsawBlock>> _blocks;
  scene::Ref<JigsawBlock> _tutorialBlock;
  anim::TweenPtr _finger;
};

}  // namespace tessgrid
