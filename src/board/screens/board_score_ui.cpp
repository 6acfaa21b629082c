#include "board/screens/board_score_ui.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/rules/block_manager.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"

namespace tessgrid {

void IncrementInteger::SetTarget(int target, bool immediately) {
  _target = target;
  if (immediately) _value = target;
  _step = std::max(1, std::abs(_target - _value) / FRAMES);
}

bool IncrementInteger::Step() {
  if (_value == _target) return false;
  if (_value < _target)
    _value = std::min(_target, _value + _step);
  else
    _value = std::max(_target, _value - _step);
  return _value != _target;
}

void BoardScoreUI::OnCreated() {
  scene::Node* node = GetNode();
  auto text = [node](const char* path) {
    scene::Node* n = node->Find(path);
    return scene::Ref<widgets::Text>(n ? n->Get<widgets::Text>() : nullptr);
  };
  _scoreText = text("Score");
  _bestText = text("Best/Value");
  _bestRoot = scene::Ref<scene::Node>(node->Find("Best"));
  if (!_scoreText || !_bestText) log::Error("score panel {}: needs Score and Best/Value texts", node->Path());
}

void BoardScoreUI::Init() {
  _score.SetTarget(0, true);
  ShowScore();
}

void BoardScoreUI::Apply() {
  GetNode()->SetActive(true);
}

void BoardScoreUI::DisApply() {}

void BoardScoreUI::RefreshScore(bool isInit) {
  BlockManager& mgr = BlockManager::Instance();
  _score.SetTarget(mgr.CurScore, isInit);
  if (_bestText) _bestText->SetText(std::to_string(std::max(mgr.BestScore(), 0)));
  ShowScore();
}

void BoardScoreUI::StartTutorial() {
  if (_bestRoot) _bestRoot->SetActive(false);
}

void BoardScoreUI::StopTutorial() {
  if (_bestRoot) _bestRoot->SetActive(true);
}

void BoardScoreUI::Update(float) {
  if (_score.Step() || _shown != _score.Value()) ShowScore();
}

void BoardScoreUI::ShowScore() {
  if (_shown == _score.Value() || !_scoreText) return;
  _shown = _score.Value();
  _scoreText->SetText(std::to_string(_shown));
}

}  // namespace tessgrid
