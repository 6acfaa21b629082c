// The small steps a tutorial chain is made of. Each does one thing on the classic board screen
// (a title, a prepared board, a highlight, a guiding finger, a wait for a drag, a turn, a tap or
// a pause) and then ends itself. A node that lacks what it needs (its row, a widget the screen
// does not show) ends at once rather than hold the stage up.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <glm/vec2.hpp>

#include "board/rules/game_grid.h"
#include "board/rules/int_vector2.h"
#include "core/ui/ui_type.h"
#include "engine/scene/node.h"
#include "engine/scene/ref.h"
#include "tutorial/main_tutorial.h"
#include "tutorial/tutorial_stage.h"

namespace tessgrid {

class BlockSlot;
class Draggable;
class UIButton;
struct NewGuideWithRotateConfig;

namespace TutorialBoard {
// A widget the classic board screen hands out, or null while it is not showing.
scene::Node* Widget(ExportUI ui, int slot = -1);
// The piece view resting in a slot zone.
Draggable* PieceIn(scene::Node* zone);
BlockSlot* SlotAt(int index);
// The outline of the slot's piece laid with its anchor on the cell `to`.
void ShowDropOutline(const BlockSlot& slot, IntVector2 to);
// Holds the piece to a move into the holder and shows the way there: the holder and the piece's
// zone raised above the mask, the finger from the zone to the holder.
void LeadToHolder(scene::Node& zone, Draggable& piece);
// Lets the piece go again and takes the finger and the highlights away.
void EndHolderLead(Draggable* piece);
}  // namespace TutorialBoard

class ActionNode : public TutorialNode {
 public:
  explicit ActionNode(std::function<void()> action = {}, std::string name = "ActionNode")
      : TutorialNode(std::move(name)), _action(std::move(action)) {}

 protected:
  void OnEnter() override;
  std::function<void()> _action;
};

class ActionPromiseNode : public TutorialNode {
 public:
  using Continue = std::function<void()>;
  explicit ActionPromiseNode(std::function<void(Continue)> action)
      : TutorialNode("ActionPromiseNode"), _action(std::move(action)) {}

 protected:
  void OnEnter() override;

 private:
  std::function<void(Continue)> _action;
  int _serial = 0;
};

class PlayRotateUnlockAnimation : public ActionNode {
 public:
  PlayRotateUnlockAnimation();
};

// A pause in real seconds; raised widgets ignore touches meanwhile.
class DelayNode : public TutorialNode {
 public:
  explicit DelayNode(double seconds) : TutorialNode("DelayNode"), _time(seconds) {}

 protected:
  void OnEnter() override;
  void OnExit() override;

 private:
  double _time;
  int _serial = 0;
};

// Works on the current row of the lesson table.
class ConfigDataNode : public TutorialNode {
 public:
  using TutorialNode::TutorialNode;
  static constexpr const char* MISSING_ROW = "配置为空，跳过...";

  const MainTutorial::GuideData* GuideData() const;
  int TargetIndex() const;
  IntVector2 ToPosition() const;
  bool NeedRefreshBoard() const;
  BoolGrid BoardData() const;
  std::vector<int> Blocks() const;

 protected:
  // False, with the error logged and the node ended, when the row is missing.
  bool CheckConfig();
  scene::Node* TargetZone() const { return TutorialBoard::Widget(ExportUI::BlockBoard_Slot, TargetIndex()); }
};

class MessageTitleNode : public ConfigDataNode {
 public:
  static constexpr const char* EVENT = "MessageTitleNode";
  explicit MessageTitleNode(std::string key) : ConfigDataNode("MessageTitleNode"), _id(std::move(key)) {}
  ~MessageTitleNode() override;
  // Shows a key in the overlay's title when a title node is listening.
  static void Title(const std::string& key);
  // The rule of every title: cleared first, then the translation when the key has one.
  static void ShowTitle(const std::string& key);

 protected:
  void OnEnter() override;
  void OnExit() override;
  void OnStageExit() override;

 private:
  void StopListening();
  std::string _id;
  bool _listening = false;
};

class SetBoardDataNode : public ConfigDataNode {
 public:
  SetBoardDataNode() : ConfigDataNode("SetBoardDataNode") {}

 protected:
  void OnEnter() override;
};

class HighlightNode : public ConfigDataNode {
 public:
  explicit HighlightNode(int raise) : ConfigDataNode("HighlightNode"), _raiser(raise) {}

 protected:
  void OnEnter() override;

 private:
  int _raiser;
};

class CancelHighLightNode : public ConfigDataNode {
 public:
  CancelHighLightNode() : ConfigDataNode("CancelHighLightNode") {}

 protected:
  void OnEnter() override;
};

class BlockBackground : public ConfigDataNode {
 public:
  BlockBackground() : ConfigDataNode("BlockBackground") {}

 protected:
  void OnEnter() override;
};

class CancelBlockBackground : public ConfigDataNode {
 public:
  CancelBlockBackground() : ConfigDataNode("CancelBlockBackground") {}

 protected:
  void OnEnter() override;
};

class HighlightUnlockNode : public TutorialNode {
 public:
  static constexpr int RAISE = 10;
  HighlightUnlockNode() : TutorialNode("HighlightUnlockNode") {}

 protected:
  void OnEnter() override;
};

class CancelHighlightUnlockNode : public TutorialNode {
 public:
  CancelHighlightUnlockNode() : TutorialNode("CancelHighlightUnlockNode") {}

 protected:
  void OnEnter() override;
};

class HighlightRotateZone : public ConfigDataNode {
 public:
  static constexpr int RAISE = 10;
  HighlightRotateZone() : ConfigDataNode("HighlightRotateZone") {}

 protected:
  void OnEnter() override;
};

class CancelRotateZone : public ConfigDataNode {
 public:
  CancelRotateZone() : ConfigDataNode("CancelRotateZone") {}

 protected:
  void OnEnter() override;
};

class ChessTargetBlock : public ConfigDataNode {
 public:
  ChessTargetBlock() : ConfigDataNode("ChessTargetBlock") {}

 protected:
  void OnEnter() override;
};

// The finger of the two rotate steps: it starts this far below its offset and moves up to it.
inline constexpr glm::vec2 ROTATE_FINGER_SWEEP{0, -70};

// The player taps the rotate switch.
class RotateButtonClickNode : public TutorialNode {
 public:
  static constexpr glm::vec2 _offset{-20, -22.47f};
  static constexpr float SPEED = 80;
  RotateButtonClickNode();

 protected:
  void OnEnter() override;
  void OnExit() override;

 private:
  scene::Ref<UIButton> _button;
  sigc::connection _click;
};

// The player turns the target piece until it is the row's turned piece.
class BlockRotateNode : public ConfigDataNode {
 public:
  static constexpr glm::vec2 _offset{0, -58.88f};
  static constexpr float SPEED = 100;
  BlockRotateNode() : ConfigDataNode("BlockRotateNode") {}

 protected:
  void OnEnter() override;
  void OnExit() override;

 private:
  void OnRotated(BlockSlot* slot);
  scene::Ref<scene::Node> _zone;
  sigc::connection _rotated;
};

// The player carries the target piece onto the target cell.
class DragBlockNode : public ConfigDataNode {
 public:
  static constexpr glm::vec2 FINGER_START{10, 10};
  static constexpr float SPEED = 300;
  DragBlockNode(std::function<void()> onDragEnd, bool useOnlyPossibleSprite)
      : ConfigDataNode("DragBlockNode"),
        _onDragEnd(std::move(onDragEnd)),
        _useOnlyPossibleSprite(useOnlyPossibleSprite) {}

 protected:
  void OnEnter() override;
  void OnExit() override;

 private:
  void DragComplete();
  void ClearHooks();
  std::function<void()> _onDragEnd;
  bool _useOnlyPossibleSprite;
  scene::Ref<scene::Node> _zone, _rotateImage;
  scene::Ref<Draggable> _piece;
  int _serial = 0;
};

// The player parks the target piece in the holder.
class DragToHolderNode : public ConfigDataNode {
 public:
  explicit DragToHolderNode(std::function<void()> putAction)
      : ConfigDataNode("DragToHolderNode"), _putAction(std::move(putAction)) {}

 protected:
  void OnEnter() override;
  void OnExit() override;

 private:
  std::function<void()> _putAction;
  scene::Ref<Draggable> _piece;
  sigc::connection _put;
};

}  // namespace tessgrid
