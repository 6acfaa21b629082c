// The score panel of a board screen: the running score, rolling up to each new value a step
// a frame, and the best score beside the crown. One panel serves every board screen; its
// variant, a layout attribute, says what it shows:
//
//   <node name="Top"><BoardScoreUI variant="iq"/> ... </node>
#pragma once
#include <string_view>

#include "engine/scene/component.h"

namespace tessgrid {

namespace widgets {
class Text;
}

// A number that rolls towards its target: a few frames for a small change, never more than
// about half a second for a big one.
class IncrementInteger {
 public:
  static constexpr int FRAMES = 30;
  void SetTarget(int target, bool immediately);
  // One frame's step; true while still rolling.
  bool Step();
  int Value() const { return _value; }
  int Target() const { return _target; }

 private:
  int _value = 0, _target = 0, _step = 1;
};

enum class ScorePanelVariant { Classic, Iq, Challenge };

// What a variant of the panel shows and does.
struct ScorePanelTraits {
  ScorePanelVariant variant;
  const char* name;
  bool currentScore;        // the running score (the IQ screen shows its IQ in widgets of its own)
  bool bestScore;           // the best score beside the crown
  bool tutorialLook;        // hides the best score while a tutorial plays
  bool initEndsBoxOpening;  // a fresh score (entry, new game) ends a box opening left running
  static const ScorePanelTraits& Of(ScorePanelVariant variant);
  static const ScorePanelTraits* Named(std::string_view name);
};

class BoardScoreUI final : public scene::ComponentOf<BoardScoreUI> {
 public:
  const ScorePanelTraits& Traits() const { return ScorePanelTraits::Of(_variant); }
  void Configure(const scene::Markup& m) override;

  void Init();
  void Apply();
  void DisApply();
  void RefreshScore(bool isInit);
  void StartTutorial();
  void StopTutorial();
  int ShownScore() const { return _score.Value(); }

  void OnCreated() override;
  void Update(float dt) override;

 private:
  void ShowScore();
  scene::Ref<widgets::Text> _scoreText, _bestText;
  scene::Ref<scene::Node> _bestRoot;
  IncrementInteger _score;
  int _shown = -1;
  ScorePanelVariant _variant = ScorePanelVariant::Classic;
};

}  // namespace tessgrid
