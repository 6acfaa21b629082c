// The score panel above the board: the running score and the best score, each rolling to its
// new value, and the star bar that fills with the stars collected on the board until a full bar
// opens the gift box and buys a rotate item. In the Daily Challenge the day's target, its bar
// and the day's date take the best score's place.
//
// `BoardScoreUI` is the classic board's panel and the design of all three; the IQ and Jigsaw
// Challenge panels only say what they do differently (`ScorePanelTraits`):
//
//   <node name="Top"><BoardScoreUI rtl-best="305 161" rtl-target="355 161"/> ... </node>
//   <node name="Top"><BoardScoreIqUI/> ... </node>
//   <node name="Top"><BoardScoreChallengeUI/> ... </node>
#pragma once
#include <string>
#include <vector>

#include <sigc++/connection.h>

#include "board/screens/increment_text_ui.h"
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

namespace widgets {
class Image;
class Slider;
class Text;
}  // namespace widgets
namespace anim {
class ClipComponent;
}
class StarItemUI;
class UIStarProgressBubble;
class UIButton;

// What a kind of panel shows and does.
struct ScorePanelTraits {
  const char* name;
  bool initByScreen;        // else the panel runs Init itself when it is created
  bool rightToLeftLayout;   // moves its best-score and target groups for right-to-left languages
  bool currentScore;        // the running score (the IQ screen shows its rating in widgets of its own)
  bool bestScore;           // the best-score rows
  bool publishesTrophies;   // hands its trophy sprites to the other screens
  bool dcTarget;            // the Daily Challenge's target, bar and date while a day is played
  bool rollsWhileBoxOpens;  // the numbers go on rolling while the gift box opens
  bool initEndsBoxOpening;  // a fresh score (entry, new game) ends a box opening left running
  bool giftNeedsVisible;    // a full bar opens the box only while the panel is in sight
  bool tutorialLook;        // hides the score while a lesson plays
  bool entryJumps;          // on entry the numbers jump to the score; else they roll from the last shown
};

class BoardScoreUI : public scene::ComponentOf<BoardScoreUI> {
 public:
  // The trophies of every step, for the screens that show one (the trophy popup, the calendar).
  static inline std::vector<std::string> TrophyGloablImages;
  // The trophy of `step` (from 1): the published sprite, else the art's own name.
  static std::string TrophySprite(int step);

  virtual const ScorePanelTraits& Traits() const;

  void Init();
  void Apply();
  void DisApply();
  void RefreshScore(bool isInit);
  void StartTutorial();
  void StopTutorial();
  int ShownScore() const { return incScore.Value(); }
  int ShownBest() const { return incBestScore.Value(); }

  // A star from the board has landed on the bar.
  void PlayHitStarAnim();
  // A tap on the star bar at `screenX` shows or hides the count bubble there.
  void OnClickProgressBubble(float screenX);

  // The star bar: its value (1 is full; more shows full), and whether the gift box is opening.
  float StarBar() const { return _starValue; }
  bool IsTrophyPlaying() const { return isTrophyPlaying; }
  // Where the stars from the board fly to.
  scene::Node* StarTarget() const;

  static constexpr float STAR_RISE_TIME = 0.4f;
  static constexpr double BOX_OPEN_TIME = 4.0;
  static constexpr double BOX_CLOSE_TIME = 2.0;
  static constexpr float BUBBLE_HALF_RANGE = 300;
  static constexpr float DC_FILL_TIME = 2.0f;
  static constexpr const char* DC_DATE_FORMAT = "MM-dd";

  BoardScoreUI() = default;
  BoardScoreUI(const BoardScoreUI& o)
      : ComponentOf(o), trophyGlobalImages(o.trophyGlobalImages), _rtlBest(o._rtlBest), _rtlTarget(o._rtlTarget) {}
  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void Update(float dt) override;

 private:
  void FindWidgets();
  void ProcessRTL();
  void ShowScore();
  void SetBestTexts(int value);
  void ShowDcTarget(int score);
  void InitStarState();
  void StarHandler();
  void UpdateStar();
  void SetStarBar(float value);
  void StartStarGift();
  Task PlayStarGift();
  void OnNewGameEnd();
  void ShowStarText();

  // The layout's widgets. BestScoreObj holds the best-score row and its alternative look;
  // TargetScoreObj and DateTimeObj stand in its place in the Daily Challenge.
  scene::Ref<scene::Node> bestScoreBar, bestScoreLevelTestBar, bestScoreBg, bestScoreBgInLevelTest;
  scene::Ref<widgets::Text> bestScore, bestScoreInLevelTest, dcTargetScore, dcDateTimeText, currentScore;
  scene::Ref<widgets::Slider> bestScoreProgress, currentScoreProgress;
  scene::Ref<anim::ClipComponent> _trophyKeyFallAnim, _newGameAnimation;
  std::vector<std::string> trophyGlobalImages;
  scene::Ref<widgets::Image> progressImage;
  scene::Ref<scene::Node> BestScoreObj, TargetScoreObj, DateTimeObj, _newGamePs, _progressSplitBar;
  scene::Ref<StarItemUI> _starItemUi;
  scene::Ref<UIButton> _progressBubbleClick;
  scene::Ref<UIStarProgressBubble> _progressBubble;
  scene::Ref<widgets::Text> _starLabel;
  std::vector<float> _rtlBest, _rtlTarget;

  IncrementInteger incScore, incBestScore;
  int _shown = 0, _shownBest = 0;
  bool _anyShown = false;
  float _starValue = 0;
  float _starRiseTarget = 0;  // where the running rise of the star bar ends
  anim::TweenPtr _playStarEffect, _dcFill;
  std::vector<sigc::connection> _connections;
  sigc::connection _newGame;
  bool _initDone = false;
  bool _widgetsFound = false;
  bool _isUiActive = false;
  bool isTrophyPlaying = false;
  // Last: a box opening cut off with the panel still clears the flag above.
  TaskGroup _giftTask;
};

// The IQ board's panel: the star bar and the best score, no running score (the screen shows the
// rating), never the Daily Challenge; it sets itself up when created.
class BoardScoreIqUI final : public scene::ComponentOf<BoardScoreIqUI, BoardScoreUI> {
 public:
  const ScorePanelTraits& Traits() const override;
  void OnCreated() override;
};

// The Jigsaw Challenge board's panel: the running score and the star bar only.
class BoardScoreChallengeUI final : public scene::ComponentOf<BoardScoreChallengeUI, BoardScoreUI> {
 public:
  const ScorePanelTraits& Traits() const override;
};

}  // namespace tessgrid
