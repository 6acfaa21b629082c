// A tutorial runs as a stage: an ordered list of nodes, one running at a time. Each node ends
// itself through its stage's Next, and the next node starts on the following frame. The stage
// keeps in the preferences whether it has been finished, under its own id.
//
// Stages are made in two steps: the constructor stores the id and the default state, and the
// manager then calls Init, which may reach the derived class's OnReady. A constructor cannot
// call its own class's overrides, so nothing virtual runs before the object is complete.
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task.h"

namespace tessgrid {

class TutorialStage;

class TutorialNode : public std::enable_shared_from_this<TutorialNode> {
 public:
  explicit TutorialNode(std::string name = {}) : _name(std::move(name)) {}
  virtual ~TutorialNode() = default;
  TutorialNode(const TutorialNode&) = delete;
  TutorialNode& operator=(const TutorialNode&) = delete;

  void Create(TutorialStage* stage) { Stage = stage; }
  void SetIndex(int i) { _index = i; }
  int Index() const { return _index; }
  void SetData(std::any d) { Data = std::move(d); }
  const std::any& GetData() const { return Data; }
  const std::string& Name() const { return _name; }
  bool Running() const { return _running; }

  void Enter();
  void Exit();
  void StageExit() { OnStageExit(); }

  std::any Data;
  TutorialStage* Stage = nullptr;

 protected:
  virtual void OnEnter() {}
  virtual void OnExit() {}
  virtual void OnStageExit() {}
  // Ends this node: the stage moves on to the next one on the following frame.
  void Done();

 private:
  friend class TutorialStage;
  int _index = 0;
  std::string _name;
  bool _running = false;
};

using TutorialNodePtr = std::shared_ptr<TutorialNode>;

class TutorialStage {
 public:
  enum class State { None = -1, Ready = 0, Running = 1, Finished = 2 };

  static constexpr const char* StageEventStateChanged = "TutorialStage-Change-State";
  static constexpr const char* StageEventNodeExit = "StageEventNodeExit";
  static constexpr const char* StageEventNodeEnter = "StageEventNodeEnter";
  static constexpr std::size_t NODE_CAPACITY = 32;

  // Collects nodes for a stage; every node added through it carries the builder's data.
  template <class T>
  class NodeBuilder {
   public:
    static constexpr std::size_t CAPACITY = 16;
    explicit NodeBuilder(T data) : _data(std::move(data)) { _tutorials.reserve(CAPACITY); }
    NodeBuilder& Add(TutorialNodePtr node) {
      if (!node) return *this;
      node->SetData(std::any(_data));
      _tutorials.push_back(std::move(node));
      return *this;
    }
    template <class U>
    NodeBuilder& Then(const NodeBuilder<U>* other) {
      if (other) _tutorials.insert(_tutorials.end(), other->Nodes().begin(), other->Nodes().end());
      return *this;
    }
    template <class U>
    NodeBuilder& Then(const NodeBuilder<U>& other) {
      return Then(&other);
    }
    void ApplyTo(TutorialStage& stage) const { stage.ApplyNodes(_tutorials); }
    const std::vector<TutorialNodePtr>& Nodes() const { return _tutorials; }

   private:
    std::vector<TutorialNodePtr> _tutorials;
    T _data;
  };

  virtual ~TutorialStage() = default;
  TutorialStage(const TutorialStage&) = delete;
  TutorialStage& operator=(const TutorialStage&) = delete;

  const std::string& Id() const { return _id; }
  State GetState() const { return _state; }
  TutorialNode* GetRunningNode() const { return _node.get(); }
  const std::vector<TutorialNodePtr>& Nodes() const { return _nodeList; }

  void SetState(State s);
  // Back to Ready with the nodes built afresh; steps still queued from an earlier run are dropped.
  void Restart();
  void Start(std::function<void()> onFinish);
  // Schedules one step for the next frame; two calls in a frame advance two nodes.
  void Next();
  void Finish();
  void Kill() { Finish(); }

  virtual bool ProcessBackClicked() { return false; }

  // The stored state of a stage id, without making the stage: -1 for an empty id.
  static int GetStageState(std::string_view id);
  // Reads the stored state and, unless finished, becomes Ready. Run once, after construction.
  void Init();

 protected:
  TutorialStage(std::string id, State defaultState);

  virtual TutorialNode* GetNext(TutorialNode* node);
  virtual void OnReady() {}
  virtual void OnRunning() {}
  virtual void OnFinished();
  virtual void OnEnter(TutorialNode*) {}
  virtual void OnExit(TutorialNode*) {}

  std::vector<TutorialNodePtr>& NodeList() { return _nodeList; }
  std::function<void()> _onFinishAction;

 private:
  void ApplyNodes(const std::vector<TutorialNodePtr>& nodes);
  void RunNext();
  Task Step();
  TutorialNodePtr Shared(TutorialNode* node) const;

  std::string _id;
  State _defaultState;
  State _state = State::None;
  TutorialNodePtr _node;
  std::vector<TutorialNodePtr> _nodeList;
  TaskGroup _steps;
};

}  // namespace tessgrid
