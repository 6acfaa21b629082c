// The first-phase tutorial: it goes with the player's first real classic game after the main
// tutorial, laying out prepared boards step by step, dimming the screen with a tip where a step
// asks, and guiding placements with the piece's outline and the finger, strictly or leaving the
// player free to place elsewhere. Each finished step is remembered, so a later run resumes at
// the next one; a new game ends it. Only GameManager::StartFirstPhaseGuideAfterNew enters it.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <glm/vec2.hpp>

#include "analytics/analyze.h"
#include "board/rules/game_grid.h"
#include "board/rules/int_vector2.h"
#include "data/config/config_records.h"
#include "engine/scene/node.h"
#include "engine/scene/ref.h"
#include "tutorial/tutorial_stage.h"

namespace tessgrid {

class Draggable;
class SessionMask;
struct FillEvent;

class FirstPhaseTutorial : public TutorialStage {
 public:
  static constexpr const char* STEP_KEY_ONE = "First_Phase_Step_One";
  static constexpr int DEFAULT_START_ID = 2;
  // From this step on the game no longer counts as a tutorial.
  static constexpr int GUIDE_END_STEP = 4;
  static constexpr int MAX_ROWS = 1000;

  enum class ENodeType { MASK = 0, CHESSPIECE = 1, DRAG = 2, HOLDER = 3 };

  // One row as the nodes read it.
  struct GuideData {
    int _targetIndex = 0;
    std::vector<int> _blocks;
    IntVector2 _targetPos;
    BoolGrid _chessData{};
    FirstPhaseGuideConfig* _config = nullptr;
    bool FreshSlots() const { return _config && (_config->fresh_slots || _config->is_start); }
    static std::shared_ptr<GuideData> FromRow(FirstPhaseGuideConfig& row);
  };
  using GuidePtr = std::shared_ptr<GuideData>;

  // The node kinds of a row, each working on the row's data.
  class RowNode : public TutorialNode {
   public:
    using TutorialNode::TutorialNode;
    GuideData* Guide() const;
    FirstPhaseTutorial* Owner() const { return static_cast<FirstPhaseTutorial*>(Stage); }
  };
  // The cover: the row's tip on it, or nothing; it takes the touches when the row says so.
  class MaskNode : public RowNode {
   public:
    MaskNode() : RowNode("MaskNode") {}

   protected:
    void OnEnter() override;
  };
  // The row's board and pieces.
  class ChessPieceNode : public RowNode {
   public:
    ChessPieceNode() : RowNode("ChessPieceNode") {}

   protected:
    void OnEnter() override;
  };
  // A placement, guided by the outline and the finger; strict or free as the row says.
  class DragToBoardNode : public RowNode {
   public:
    static constexpr glm::vec2 FINGER_START{10, 10};
    static constexpr float SPEED = 300;
    static constexpr int RAISE = 10;
    DragToBoardNode() : RowNode("DragToBoardNode") {}

   protected:
    void OnEnter() override;
    void OnExit() override;

   private:
    void OnFilled(const FillEvent& e);
    void EndSoon();
    scene::Ref<scene::Node> _zone, _rotateImage;
    scene::Ref<Draggable> _piece;
    sigc::connection _filled, _put;
    int _serial = 0;
  };
  // The row's piece parked in the holder.
  class DragToHolderNode : public RowNode {
   public:
    DragToHolderNode() : RowNode("DragToHolderNode") {}

   protected:
    void OnEnter() override;
    void OnExit() override;

   private:
    scene::Ref<Draggable> _piece;
    sigc::connection _put;
  };
  // Remembers where the next run starts.
  class RecordStepNode : public TutorialNode {
   public:
    RecordStepNode(std::string key, int stepId) : TutorialNode("RecordStepNode"), _key(std::move(key)), _id(stepId) {}

   protected:
    void OnEnter() override;

   private:
    std::string _key;
    int _id;
  };
  // The step's shown or done report.
  class StepAnalyzeNode : public RowNode {
   public:
    enum Type { SHOW = 0, DONE = 1 };
    StepAnalyzeNode(Type type, int step) : RowNode("StepAnalyzeNode"), _type(type), _step(step) {}

   protected:
    void OnEnter() override;

   private:
    Type _type;
    int _step;
  };

  FirstPhaseTutorial();

  // Set by the game manager: what ends the guided game (its flags, and the ads held back after
  // the main tutorial), told whether the stage came from the main tutorial.
  static inline std::function<void(bool fromNewGuide)> onStopped;

  bool FromNewGuide = false;
  int StartId() const { return _startId; }
  const std::vector<FirstPhaseGuideConfig*>& Rows() const { return _configs; }
  SessionMask* Cover() const { return _sessionMask; }

  // The rows from `startId` along next_id, the first marked as this run's start; at most MAX_ROWS.
  static std::vector<FirstPhaseGuideConfig*> Chain(std::map<int, FirstPhaseGuideConfig*>& byId, int startId);

 protected:
  void OnReady() override;
  void OnRunning() override;
  void OnFinished() override;
  void OnEnter(TutorialNode* node) override;

 private:
  NodeBuilder<GuidePtr> BuildRow(FirstPhaseGuideConfig& row);

  SessionMask* _sessionMask = nullptr;
  ScreenFirstPhaseGuide _analyzer;
  int _startId = DEFAULT_START_ID;
  std::vector<FirstPhaseGuideConfig> _table;  // copies: a run marks its rows
  std::vector<FirstPhaseGuideConfig*> _configs;
  std::map<int, FirstPhaseGuideConfig*> _configsDict;
  sigc::connection _newGame;
};

}  // namespace tessgrid
