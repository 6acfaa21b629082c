// The classic result: after a lost game the board greys, and three seconds later this panel
// eases in with the final and the best score and the way to the next game. It takes every
// press from the moment it opens, and Continue starts exactly one next game.
#pragma once
#include "core/ui/base_ui.h"
#include "engine/task.h"

namespace tessgrid {

namespace widgets {
class Text;
}
class UIButton;

class ResultLogic final : public scene::ComponentOf<ResultLogic, BaseUI> {
 public:
  static constexpr double BEFORE_IN_TIME = 3.0;

  ResultLogic() = default;
  ResultLogic(const ResultLogic& o) : ComponentOf(o) {}
  bool InAnimFinished() const { return _isMainInAnimFinished; }
  bool Exiting() const { return _isExiting; }

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  bool OnBackClicked() override;
  void AddEvents() override;
  void OnInAnimationFinished() override;
  void OnOutAnimationFinished() override;

 private:
  Task PlayBeforeNoMoreMoves(bool fromRevival);
  void OnClickContinueButton();
  void Exit();

  scene::Ref<scene::Node> _closeBack, _mainBoard;
  scene::Ref<widgets::Text> _newScore, _bestScore;
  scene::Ref<UIButton> _continueBtn;
  TaskGroup _tasks;
  bool _isNoMoreMoveEnd = false;
  bool _isExiting = false;
  bool _isMainInAnimStarted = false;
  bool _isMainInAnimFinished = false;
};

}  // namespace tessgrid
