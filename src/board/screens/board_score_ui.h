// The score panel of a board screen: the running score and the best score, each rolling up to
// its new value a step a frame, and the star bar that fills with the stars collected on the
// board until a full bar opens the gift box and buys a rotate item. One panel serves every board screen; its
// variant, a layout attribute, says what it shows:
//
//   <node name="Top"><BoardScoreUI variant="iq"/> ... </node>
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <sigc++/connection.h>

#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

namespace widgets {
class Slider;
class Text;
}  // namespace widgets
namespace anim {
class ClipComponent;
}
class StarItemUI;
class UIStarProgressBubble;
class UIButton;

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
  int ShownBest() const { return _best.Value(); }

  // A star from the board has landed on the bar.
  void PlayHitStarAnim();
  // A tap on the star bar at `screenX` shows or hides the count bubble there.
  void OnClickProgressBubble(float screenX);

  // The star bar: its value (1 is full), and whether the gift box is opening.
  float StarBar() const { return _starValue; }
  bool IsTrophyPlaying() const { return isTrophyPlaying; }
  // Where the stars from the board fly to.
  scene::Node* StarTarget() const;

  static constexpr float STAR_RISE_TIME = 0.4f;
  static constexpr double BOX_OPEN_TIME = 4.0;
  static constexpr double BOX_CLOSE_TIME = 2.0;
  static constexpr float BUBBLE_HALF_RANGE = 300;
  static constexpr float DC_FILL_TIME = 2.0f;

  BoardScoreUI() = default;
  BoardScoreUI(const BoardScoreUI& o) : ComponentOf(o), _variant(o._variant) {}
  void OnCreated() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void Update(float dt) override;

 private:
  void ShowScore();
  void ShowDcTarget(int score);
  void InitStarState();
  void UpdateStar();
  void SetStarBar(float value);
  void StartStarGift();
  Task PlayStarGift();
  void OnNewGameEnd();
  std::string StarText() const;
  void ShowStarText();

  scene::Ref<widgets::Text> _scoreText, _bestText, _dcTargetText, _starLabel;
  scene::Ref<scene::Node> _bestRoot, _targetRoot, _dcBar, _newGamePs;
  scene::Ref<widgets::Slider> _starSlider;
  scene::Ref<StarItemUI> _starItemUi;
  scene::Ref<UIStarProgressBubble> _progressBubble;
  scene::Ref<UIButton> _progressBubbleClick;
  scene::Ref<anim::ClipComponent> _trophyKeyFallAnim, _newGameAnimation;
  IncrementInteger _score, _best;
  int _shown = -1, _shownBest = -1;
  float _starValue = 0;
  anim::TweenPtr _playStarEffect, _dcFill;
  std::vector<sigc::connection> _connections;
  sigc::connection _newGame;
  ScorePanelVariant _variant = ScorePanelVariant::Classic;
  bool _isUiActive = false;
  bool isTrophyPlaying = false;
  // Last: a box opening cut off with the panel still clears the flag above.
  TaskGroup _giftTask;
};

}  // namespace tessgrid
