#include "board/screens/result_logic.h"

#include <string>

#include "board/rules/block_manager.h"
#include "board/rules/game_mode.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"

namespace tessgrid {

void ResultLogic::OnCreate() {
  _closeBack = scene::Ref<scene::Node>(BindNode("Dialog/Shade"));
  _mainBoard = scene::Ref<scene::Node>(BindNode("Dialog/Panel"));
  _newScore = scene::Ref<widgets::Text>(Bind<widgets::Text>("NewScore"));
  _bestScore = scene::Ref<widgets::Text>(Bind<widgets::Text>("BestScore"));
  _continueBtn = scene::Ref<UIButton>(Bind<UIButton>("Continue"));
  SetTerm(BindNode("Dialog/Panel/Ribbon/Title"), "ui_result_title_2");
  // The way out is Continue; the panel's close button would only say the same.
  if (scene::Node* close = BindNode("Dialog/Panel/Close")) close->SetActive(false);
}

void ResultLogic::AddEvents() {
  OnClick(_continueBtn, [this] { OnClickContinueButton(); });
}

void ResultLogic::OnShow(bool) {
  _isMainInAnimFinished = _isMainInAnimStarted = false;
  _isNoMoreMoveEnd = _isExiting = false;
  // Nothing shows yet, but the shade already takes every press: the board below is over.
  if (_closeBack) _closeBack->SetAlpha(0);
  if (_mainBoard) _mainBoard->SetAlpha(0);
  const bool* fromRevival = std::any_cast<bool>(&_arg);
  _tasks.Start(PlayBeforeNoMoreMoves(fromRevival && *fromRevival));
}

Task ResultLogic::PlayBeforeNoMoreMoves(bool fromRevival) {
  if (!fromRevival) co_await Seconds(BEFORE_IN_TIME);
  BlockManager& mgr = BlockManager::Instance();
  if (_newScore) _newScore->SetText(std::to_string(mgr.CurScore));
  if (_bestScore) _bestScore->SetText(std::to_string(mgr.BestScore()));
  _isMainInAnimStarted = true;
  PlayInAnimation();
  _isNoMoreMoveEnd = true;
}

void ResultLogic::OnInAnimationFinished() {
  if (_isMainInAnimStarted) _isMainInAnimFinished = true;
}

void ResultLogic::OnClickContinueButton() {
  if (_isExiting || !_isMainInAnimStarted) return;
  _isExiting = true;
  BlockManager::Instance().RestartGame(StartGameSource::EndingScr);
  PlayOutAnimation();
}

bool ResultLogic::OnBackClicked() {
  Exit();
  return true;
}

void ResultLogic::Exit() {
  if (_isExiting || !_isNoMoreMoveEnd) return;
  _isExiting = true;
  BlockManager::Instance().RestartGame(StartGameSource::EndingScr);
  PlayOutAnimation();
}

void ResultLogic::OnOutAnimationFinished() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::Result);
}

}  // namespace tessgrid
