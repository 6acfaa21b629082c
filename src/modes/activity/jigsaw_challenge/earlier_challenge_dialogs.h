// The dialogs of the first challenge mode, where the player picked a level of the challenge
// table and replayed or climbed it: its guide, its result, the level picker and the picker's
// confirmation. The Jigsaw Challenge has its own dialogs now and nothing in the game opens these;
// they stay working for a build that brings that mode back (the driver's `show` opens them).
#pragma once
#include "engine/scene/color.h"
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_screens.h"

namespace tessgrid {

namespace widgets {
class Image;
class Text;
}  // namespace widgets
class UIManager;

// The guide and the confirmation: the close button or the back key closes them, the main button
// leaves through the screen transition.
class EarlierChallengeDialog : public JigsawChallengeDialogBase {
 public:
  EarlierChallengeDialog() = default;
  EarlierChallengeDialog(const EarlierChallengeDialog& o) : JigsawChallengeDialogBase(o) {}

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  bool OnBackClicked() override;
  void OnCloseClicked() override;
  // Closes the dialog behind the transition; none when it is already going.
  UIManager* Leave();
};

struct ChallengeGuideUI {
  UIButton *_closeBtn = nullptr, *_challengeBtn = nullptr;
};

class ChallengeGuideLogic final : public scene::ComponentOf<ChallengeGuideLogic, EarlierChallengeDialog> {
 protected:
  void OnCreate() override;
  void OnMainClicked() override;

 private:
  ChallengeGuideUI _ui;
};

// Confirms the level chosen on the picker; its argument is that level's id.
struct ChallengeLevelChangeConfirmUI {
  UIButton *_closeBtn = nullptr, *_confirmBtn = nullptr;
};

class ChallengeLevelChangeConfirmLogic final
    : public scene::ComponentOf<ChallengeLevelChangeConfirmLogic, EarlierChallengeDialog> {
 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnMainClicked() override;

 private:
  ChallengeLevelChangeConfirmUI _ui;
  int _levelId = 0;
};

// Steps through the challenge table: the level's number and its target score.
struct ChallengeLevelChangeUI {
  UIButton *_closeBtn = nullptr, *_decreaseLevelBtn = nullptr, *_increaseLevelBtn = nullptr;
  widgets::Text *_levelScoreText = nullptr, *_levelShowText = nullptr;
};

class ChallengeLevelChangeLogic final
    : public scene::ComponentOf<ChallengeLevelChangeLogic, JigsawChallengeDialogBase> {
 public:
  ChallengeLevelChangeLogic() = default;
  ChallengeLevelChangeLogic(const ChallengeLevelChangeLogic& o) : ComponentOf(o) {}

  int CurrentLevelId() const { return _currentLevelId; }
  bool IsDecreaseEnable() const { return _isDecreaseEnable; }
  bool IsIncreaseEnable() const { return _isIncreaseEnable; }
  void Decrease();
  void Increase();
  // Minutes of a time limit, two digits at least.
  static std::string GetTimeStr(int seconds);

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnCloseClicked() override;
  void OnOutAnimationFinished() override;

 private:
  void ShowLevel(int id);
  static void Tint(UIButton* button, scene::Color color);

  ChallengeLevelChangeUI _ui;
  scene::Color _originColor = scene::Color::White();
  scene::Color _disableColor{0.55f, 0.57f, 0.62f, 1.0f};
  bool _isDecreaseEnable = true, _isIncreaseEnable = true;
  int _currentLevelId = 0;
};

struct ChallengeResultUI {
  scene::Node *_resultSuccessBg = nullptr, *_resultFailedBg = nullptr, *_targetGO = nullptr, *_bestGO = nullptr,
              *_closeBg = nullptr, *_noMoreMoves = nullptr, *_mainBoard = nullptr, *_leaderBoard = nullptr,
              *EffectPos = nullptr, *newRecordEffect = nullptr, *newRecordEffectImmediately = nullptr;
  widgets::Text *_targetScore = nullptr, *_curScore = nullptr, *_bestScore = nullptr;
  UIButton *_changeLevelBtn = nullptr, *_restartBtn = nullptr, *_nextLevelBtn = nullptr;
  bool LeaderBoardWidget = false;  // the strip was set up in _leaderBoard
};

class ChallengeResultLogic final : public scene::ComponentOf<ChallengeResultLogic, JigsawChallengeDialogBase> {
 public:
  static constexpr float CONTENT_DELAY = 1.6f;

  ChallengeResultLogic() = default;
  ChallengeResultLogic(const ChallengeResultLogic& o) : ComponentOf(o) {}

  bool ContentShown() const { return _isMainInAnimStarted; }
  bool LeaderBoardShown() const { return _ui._leaderBoard && _ui._leaderBoard->ActiveSelf(); }

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnInAnimationFinished() override { _isMainInAnimFinished = true; }
  void OnOutAnimationFinished() override;

 private:
  Task ShowContent();
  void PlaceEffect(scene::Node* effect);
  void BackToMainBoard();
  void Replay(bool next);

  ChallengeResultUI _ui;
  scene::Node* _panel = nullptr;  // hidden until the content shows, and behind the strip
  bool isNoMoreMoveEnd = false, isExiting = false;
  bool _isMainInAnimStarted = false, _isMainInAnimFinished = false, _isIqRankBoardAvailable = false, _isSuccess = false;
  TaskGroup _tasks;
};

void RegisterEarlierChallengeDialogs(scene::ComponentRegistry& registry);

}  // namespace tessgrid
