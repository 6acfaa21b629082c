// What every end-of-game result shares. From the moment it opens its shade takes every press (the
// board below is over); after a pause it eases in, fills itself and may show a strip first (a
// leaderboard) before its main panel. Continue and the back key start exactly one next game;
// holding the review button shows the finished board, once the "in" tweens have played.
//
// A mode's result derives from it and overrides what it shows and how the next game starts:
//
//   class IqResultLogic final : public scene::ComponentOf<IqResultLogic, ResultBase> {
//     void FillResult() override;               // the IQ, the medal bar
//     void OnMainShown() override;              // the reward chest
//     void StartNextGame(bool fromButton) override;
//   };
//
// Layout: "Dialog/Shade" and "Dialog/Panel" (the dialog template, whose "in" tweens arm the
// review), a "Continue" button, optionally "Review" (hold) and a "Strip" node shown first.
#pragma once
#include "core/ui/base_ui.h"
#include "engine/task.h"

namespace tessgrid {

class UIButton;

class ResultBase : public BaseUI {
 public:
  static constexpr double BEFORE_IN_TIME = 3.0;

  ResultBase() = default;
  ResultBase(const ResultBase& o) : BaseUI(o) {}

  bool InAnimFinished() const { return _isMainInAnimFinished; }
  bool InAnimStarted() const { return _isMainInAnimStarted; }
  bool Exiting() const { return _isExiting; }
  bool MainShown() const { return _isNoMoreMoveEnd; }
  bool StripShowing() const { return _isStripShowing; }
  bool Reviewing() const { return _reviewing; }

 protected:
  // ---- What a mode's result may change ----
  virtual void OnCreateResult() {}
  virtual void AddResultEvents() {}
  // How long the greyed board shows before the result eases in.
  virtual double BeforeInTime(bool fromRevival) const { return fromRevival ? 0.0 : BEFORE_IN_TIME; }
  // Writes the texts and rows, just before the "in" tweens play.
  virtual void FillResult() {}
  // True to show the strip before the main panel.
  virtual bool ShowStripFirst() const { return false; }
  // The main panel is showing (at once, or after the strip): play what it holds.
  virtual void OnMainShown() {}
  // Begin the next game; `fromButton` is false for the back key.
  virtual void StartNextGame(bool fromButton) = 0;
  virtual void OnReviewPressed() {}
  virtual void OnReviewReleased() {}
  // False while the player must stay (a chest still to open): continue and the back key wait.
  virtual bool CanLeave() const { return true; }

  // ---- Shared steps ----
  void CloseStrip();
  scene::Node* MainPanel() const { return _mainBoard.Get(); }
  scene::Node* Shade() const { return _closeBack.Get(); }
  scene::Node* Strip() const { return _strip.Get(); }
  TaskGroup& Tasks() { return _tasks; }

  void OnCreate() final;
  void OnShow(bool reshow) final;
  bool OnBackClicked() final;
  void AddEvents() final;
  void OnInAnimationFinished() final;
  void OnOutAnimationFinished() final;
  void OnClose() override;

 private:
  Task PlayBeforeNoMoreMoves(bool fromRevival);
  void ShowMain();
  void OnClickContinueButton();
  void Exit();
  void OnReviewClick();
  void OnReviewEnd();

  scene::Ref<scene::Node> _closeBack, _mainBoard, _strip;
  scene::Ref<UIButton> _continueBtn, _reviewBtn;
  TaskGroup _tasks;
  bool _isNoMoreMoveEnd = false;
  bool _isExiting = false;
  bool _isMainInAnimStarted = false;
  bool _isMainInAnimFinished = false;
  bool _isStripShowing = false;
  bool _reviewing = false;
};

}  // namespace tessgrid
