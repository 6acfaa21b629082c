/*
 * Runs a stage's nodes in order and tracks its state. Start queues the first step; a node's Done
 * calls Next, whose step waits a frame before RunNext exits the current node and enters the
 * following one, and when none follows the stage becomes Finished. SetState stores only Finished,
 * so a stage left half way is Ready again at the next Init.
 */
#include "tutorial/tutorial_stage.h"

#include "core/events/event_bus.h"
#include "core/util/prefs_tool.h"
#include "tutorial/game_tutorial.h"

namespace tessgrid {

// ---- nodes

void TutorialNode::Enter() {
  if (_running) return;
  _running = true;
  OnEnter();
}

void TutorialNode::Exit() {
  if (!_running) return;
  // Cleared before OnExit, so callbacks fired during the exit see the node as stopped and a
  // repeated Exit does nothing.
  _running = false;
  OnExit();
}

void TutorialNode::Done() {
  if (Stage) Stage->Next();
}

// ---- stages

TutorialStage::TutorialStage(std::string id, State defaultState) : _id(std::move(id)), _defaultState(defaultState) {
  _nodeList.reserve(NODE_CAPACITY);
}

void TutorialStage::Init() {
  int stored = PrefsTool::GetKey(_id, static_cast<int>(_defaultState));
  PrefsTool::SetKey(_id, stored);
  _state = static_cast<State>(stored);
  if (_state != State::Finished) SetState(State::Ready);
}

int TutorialStage::GetStageState(std::string_view id) {
  if (id.empty()) return static_cast<int>(State::None);
  int fallback = static_cast<int>(State::Ready);
  // The older key only changes the fallback; a value stored under the id itself wins.
  if (id == GameTutorial::MainTutorial &&
      PrefsTool::GetKey(GameTutorial::MainTutorialOlder, 0) == GameTutorial::OLDER_DONE)
    fallback = static_cast<int>(State::Finished);
  return PrefsTool::GetKey(id, fallback);
}

void TutorialStage::SetState(State s) {
  _state = s;
  switch (s) {
    case State::Finished:
      // Runs before the preference is written: an action called from here sees Finished in
      // GetState but not yet in GetStageState.
      OnFinished();
      PrefsTool::SetKey(_id, static_cast<int>(State::Finished));
      break;
    case State::Running: OnRunning(); break;
    case State::Ready: OnReady(); break;
    case State::None: break;
  }
  EventBus::Call(StageEventStateChanged, this);
  GameTutorial::StagesChanged();
}

void TutorialStage::Restart() {
  _steps.CancelAll();
  // A step still running when the chain is rebuilt lets go of what it holds.
  if (TutorialNodePtr running = std::exchange(_node, nullptr)) running->Exit();
  SetState(State::Ready);
}

void TutorialStage::Start(std::function<void()> onFinish) {
  _onFinishAction = std::move(onFinish);
  if (_state == State::Ready) {
    // The first node is queued first, so OnRunning runs in this frame before any node.
    Next();
    SetState(State::Running);
    return;
  }
  auto action = std::move(_onFinishAction);
  _onFinishAction = nullptr;
  if (action) action();
}

void TutorialStage::Next() {
  _steps.Start(Step());
}

Task TutorialStage::Step() {
  co_await NextFrame();
  RunNext();
}

// A pointer that is not in the list gives null, which RunNext takes as the end of the stage.
TutorialNodePtr TutorialStage::Shared(TutorialNode* node) const {
  for (const auto& n : _nodeList)
    if (n.get() == node) return n;
  return nullptr;
}

void TutorialStage::RunNext() {
  if (_state == State::Finished) return;
  TutorialNodePtr prev = _node;
  _node = Shared(GetNext(prev.get()));
  if (prev) {
    prev->Exit();
    OnExit(prev.get());
    EventBus::Call(StageEventNodeExit, prev);
  }
  if (!_node) {
    SetState(State::Finished);
    return;
  }
  // Held here: a node that finishes the stage from its own enter step stays alive to return.
  TutorialNodePtr node = _node;
  node->Create(this);
  node->Enter();
  OnEnter(node.get());
  EventBus::Call(StageEventNodeEnter, node);
}

TutorialNode* TutorialStage::GetNext(TutorialNode* node) {
  if (_state == State::Finished || _nodeList.empty()) return nullptr;
  if (!node) return _nodeList.front().get();
  // With three nodes, index 0 leads to 1, while index 2 gives 3, which is out of range and ends
  // the stage.
  std::size_t next = static_cast<std::size_t>(node->Index()) + 1;
  return next < _nodeList.size() ? _nodeList[next].get() : nullptr;
}

void TutorialStage::OnFinished() {
  // Moved out first, so the action may start the stage again with a new one.
  auto action = std::move(_onFinishAction);
  _onFinishAction = nullptr;
  if (action) action();
}

void TutorialStage::Finish() {
  if (_state == State::Finished) return;
  // Copied: a node's exit may not change the list it is being told from.
  std::vector<TutorialNodePtr> nodes = _nodeList;
  for (const auto& n : nodes) {
    // Does nothing for nodes that are not running, whereas StageExit reaches every node.
    n->Exit();
    n->StageExit();
  }
  _node.reset();
  SetState(State::Finished);
}

void TutorialStage::ApplyNodes(const std::vector<TutorialNodePtr>& nodes) {
  _nodeList.clear();
  int i = 0;
  for (const auto& n : nodes) {
    // GetNext finds its way by this index, so it must equal the list position.
    n->SetIndex(i++);
    n->Create(this);
    _nodeList.push_back(n);
  }
}

}  // namespace tessgrid
