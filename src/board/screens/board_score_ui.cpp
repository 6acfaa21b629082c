#include "board/screens/board_score_ui.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/rules/block_manager.h"
#include "engine/log.h"
#include "engine/scene/markup.h"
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

namespace {
constexpr ScorePanelTraits PANELS[] = {
    {ScorePanelVariant::Classic, "classic", true, true, true, true},
    {ScorePanelVariant::Iq, "iq", false, true, false, false},
    {ScorePanelVariant::Challenge, "challenge", true, false, false, true},
};
}  // namespace

const ScorePanelTraits& ScorePanelTraits::Of(ScorePanelVariant variant) {
  for (const auto& p : PANELS)
    if (p.variant == variant) return p;
  return PANELS[0];
}

const ScorePanelTraits* ScorePanelTraits::Named(std::string_view name) {
  for (const auto& p : PANELS)
    if (name == p.name) return &p;
  return nullptr;
}

void BoardScoreUI::Configure(const scene::Markup& m) {
  std::string name = m.attributes.String("variant", "classic");
  if (const ScorePanelTraits* t = ScorePanelTraits::Named(name))
    _variant = t->variant;
  else
    log::Error("score panel: no variant '{}'", name);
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
  if ((Traits().currentScore && !_scoreText) || (Traits().bestScore && !_bestText))
    log::Error("score panel {}: needs its Score and Best/Value texts", node->Path());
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
  if (_bestRoot && Traits().tutorialLook) _bestRoot->SetActive(false);
}

void BoardScoreUI::StopTutorial() {
  if (_bestRoot && Traits().tutorialLook) _bestRoot->SetActive(true);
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
