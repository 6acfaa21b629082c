// What every end-of-game result shares. From the moment it opens its shade takes every press (the
// board below is over); after a pause it eases in, fills itself and may show the leaderboard strip
// first before its main panel. Continue and the back key start exactly one next game; holding the
// review button shows the finished board, once the "in" tweens have played.
//
// A mode's result derives from it and overrides what it shows and how the next game starts:
//
//   class IqResultLogic final : public scene::ComponentOf<IqResultLogic, ResultBase> {
//     void FillResult() override;               // the IQ, the medal bar
//     void OnAnimEnd() override;                // the reward chest
//     void StartNextGame(bool fromButton) override;
//   };
//
// Layout: "Dialog/Shade" and "Dialog/Panel" (the dialog template, whose "in" tweens arm the
// review), a "Continue" button, optionally "Review" (hold), "Rank", "Share", "RateUs", the record
// marks, "EffectPos" and a "Strip" node shown first.
#pragma once
#include <functional>
#include <vector>

#include "core/ui/base_ui.h"
#include "engine/task.h"

namespace tessgrid {

class UIButton;
class ResultUIComboElement;
namespace widgets {
class Slider;
class Text;
}  // namespace widgets
namespace anim {
class ClipComponent;
}

// The widgets of a result, by the parts its layout gives; anything but the panel, its shade and
// Continue may be left out. They live and die with the screen.
struct ResultUI {
  // Panels: the shade behind the main panel, the main panel, the leaderboard strip, the first
  // game's overlay.
  scene::Node *closeBack = nullptr, *MainBoard = nullptr, *LeaderBoard = nullptr, *NoMoreMoves = nullptr;
  scene::Node* tutorialObj = nullptr;
  widgets::Text *newScore = nullptr, *bestScore = nullptr, *newScoreLbl = nullptr, *title = nullptr;
  widgets::Text *nextGiftScore = nullptr, *todayScore = nullptr;
  scene::Node *processPanel = nullptr, *reachTopTips = nullptr, *progressSplitBar = nullptr;
  scene::Node *titleBar = nullptr, *levelTitleBar = nullptr;
  widgets::Slider* nextGiftScoreSlider = nullptr;
  anim::ClipComponent* nextGiftScoreAnim = nullptr;
  std::vector<scene::Node*> _normalGroup, _starGroup;
  // The new best: a mark over the title and its glow behind, the clip that brings them in, and
  // the effects spawned at EffectPos.
  scene::Node *NewRecordTitleBehind = nullptr, *NewRecordTitle = nullptr;
  anim::ClipComponent* NewRecordAnimation = nullptr;
  scene::Node *newRecordEffect = nullptr, *newRecordEffectImmediately = nullptr, *EffectPos = nullptr;
  ResultUIComboElement *combo3Element = nullptr, *combo4Element = nullptr, *combo5Element = nullptr,
                       *combo6Element = nullptr;
  scene::Node* noComboObj = nullptr;
  UIButton *continueBtn = nullptr, *tutorialContinueBtn = nullptr, *rankBoardBtn = nullptr;
  UIButton *reviewBtnReal = nullptr, *shareBtn = nullptr, *rateUsBtn = nullptr;
  // What holding and letting go of the review button do.
  std::function<void()> OnPresseReviewEvent, OnReleaseReviewEvent;

  void OnPresseReview() const {
    if (OnPresseReviewEvent) OnPresseReviewEvent();
  }
  void OnReleaseReview() const {
    if (OnReleaseReviewEvent) OnReleaseReviewEvent();
  }
};

class ResultBase : public BaseUI {
 public:
  static constexpr double BEFORE_IN_TIME = 3.0;
  static constexpr std::int64_t NO_MORE_MOVING_END_DELAY_MS = 2600;

  // Fills the strip for this result and calls `closed` when the player has left it; false when
  // there is nothing to show. Set by the feature that owns the leaderboard.
  static inline std::function<bool(scene::Node& strip, std::function<void()> closed)> leaderboardStrip;

  ResultBase() = default;
  ResultBase(const ResultBase& o) : BaseUI(o) {}

  bool InAnimFinished() const { return _isMainInAnimFinished; }
  bool InAnimStarted() const { return _isMainInAnimStarted; }
  bool Exiting() const { return isExiting; }
  bool MainShown() const { return isNoMoreMoveEnd && !_isLeaderBoardShowing; }
  bool StripShowing() const { return _isLeaderBoardShowing; }
  bool Reviewing() const { return _reviewing; }
  const ResultUI& UI() const { return *_ui; }

  // The app went to the background or came back: a held review ends, as the finger is gone.
  static void ApplicationPause(bool paused);

  // Rate-us and share, for the layout's buttons: the store's review page once the player has
  // rated, else the rate dialog; the platform's share of the game's link.
  static void OnRateUsClick();
  static void OnShareClick();

 protected:
  // A result with a larger holder hands it over from its constructors.
  void SetUI(ResultUI& ui) { _ui = &ui; }

  // ---- What a mode's result may change ----
  virtual void OnCreateResult() {}
  virtual void AddResultEvents() {}
  virtual void RemoveResultEvents() {}
  // How long the greyed board shows before the result eases in.
  virtual double BeforeInTime(bool fromRevival) const { return fromRevival ? 0.0 : BEFORE_IN_TIME; }
  // Writes the texts and rows, as the "in" tweens start.
  virtual void FillResult() {}
  // True to show the leaderboard strip before the main panel.
  virtual bool IsShowLeaderBoard() const { return false; }
  // The main panel shows (at once, or once the strip has closed), before the end step.
  virtual void OnMainShown() {}
  // The end step: what the main panel plays once it shows.
  virtual void OnAnimEnd() {}
  // Begin the next game; `fromButton` is false for the back key.
  virtual void StartNextGame(bool fromButton) = 0;
  virtual void OnReviewPressed() {}
  virtual void OnReviewReleased() {}
  // False while the player must stay (a chest still to open): continue and the back key wait.
  virtual bool CanLeave() const { return true; }
  // False where the back key is taken and does nothing at all.
  virtual bool BackKeyLeaves() const { return true; }
  // Leaderboard button.
  virtual void OnClickRankBoardButton() {}

  // ---- Shared steps ----
  // The strip's own continue: the result eases in again and the main panel takes over.
  void OnLeaderBoardClosed();
  // Shows or hides the record marks.
  void SetRecordEnable(bool enable);
  // Spawns an effect template at EffectPos, drawn above the screen.
  void SpawnEffect(scene::Node* effect);
  // Posts "NoMoreMovingEnd" a little after the end step.
  void PostNoMoreMovingEnd();
  // The first game's overlay in place of the review button.
  void ShowTutorial();
  TaskGroup& Tasks() { return _tasks; }
  ResultUI& Widgets() { return *_ui; }

  void OnCreate() final;
  void OnShow(bool reshow) final;
  bool OnBackClicked() final;
  void AddEvents() final;
  void RemoveEvents() final;
  void OnInAnimationFinished() final;
  void OnOutAnimationFinished() final;
  void OnClose() override;

  bool isNoMoreMoveEnd = false;
  bool isExiting = false;

 private:
  Task PlayBeforeNoMoreMoves(bool fromRevival);
  void ShowMain();
  void OnClickContinueButton();
  bool Exit();
  void OnReviewClick();
  void OnReviewEnd();

  ResultUI _ownUi;
  ResultUI* _ui = &_ownUi;
  TaskGroup _tasks;
  bool _isMainInAnimStarted = false;
  bool _isMainInAnimFinished = false;
  bool _isLeaderBoardShowing = false;
  bool _reviewing = false;
};

}  // namespace tessgrid
