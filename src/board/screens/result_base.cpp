#include "board/screens/result_base.h"

#include "core/audio/audio_system.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "engine/scene/node.h"

namespace tessgrid {

void ResultBase::OnCreate() {
  _closeBack = scene::Ref<scene::Node>(BindNode("Dialog/Shade"));
  _mainBoard = scene::Ref<scene::Node>(BindNode("Dialog/Panel"));
  _continueBtn = scene::Ref<UIButton>(Bind<UIButton>("Continue"));
  // The review button and the strip are optional parts of a result.
  if (scene::Node* review = GetNode()->Find("Review")) _reviewBtn = scene::Ref<UIButton>(review->Get<UIButton>());
  _strip = scene::Ref<scene::Node>(GetNode()->Find("Strip"));
  if (_strip) _strip->SetActive(false);
  // The way out is Continue; the panel's close button would only say the same.
  if (scene::Node* close = GetNode()->Find("Dialog/Panel/Close")) close->SetActive(false);
  OnCreateResult();
}

void ResultBase::AddEvents() {
  OnClick(_continueBtn, [this] { OnClickContinueButton(); });
  if (UIButton* review = _reviewBtn.Get()) {
    review->actionPress = [this] { OnReviewClick(); };
    review->actionRelease = [this] { OnReviewEnd(); };
  }
  AddResultEvents();
}

void ResultBase::OnShow(bool) {
  _isMainInAnimFinished = _isMainInAnimStarted = false;
  _isNoMoreMoveEnd = _isExiting = _isStripShowing = _reviewing = false;
  // Nothing shows yet, but the shade already takes every press: the board below is over.
  if (_closeBack) _closeBack->SetAlpha(0);
  if (_mainBoard) _mainBoard->SetAlpha(0);
  if (_reviewBtn) _reviewBtn->GetNode()->SetActive(false);
  const bool* fromRevival = std::any_cast<bool>(&_arg);
  _tasks.Start(PlayBeforeNoMoreMoves(fromRevival && *fromRevival));
}

Task ResultBase::PlayBeforeNoMoreMoves(bool fromRevival) {
  if (double wait = BeforeInTime(fromRevival); wait > 0) co_await Seconds(wait);
  FillResult();
  // Started before playing: an empty group finishes inside the call, and must still arm.
  _isMainInAnimStarted = true;
  PlayInAnimation();
  if (_reviewBtn) _reviewBtn->GetNode()->SetActive(true);
  if (ShowStripFirst() && _strip) {
    if (_mainBoard) _mainBoard->SetActive(false);
    _strip->SetActive(true);
    _isStripShowing = true;
    // The back key may already take the player on from the strip.
    _isNoMoreMoveEnd = true;
    co_return;
  }
  ShowMain();
}

void ResultBase::ShowMain() {
  if (_strip) _strip->SetActive(false);
  if (_mainBoard) _mainBoard->SetActive(true);
  _isStripShowing = false;
  _isNoMoreMoveEnd = true;
  OnMainShown();
}

void ResultBase::CloseStrip() {
  if (!_isStripShowing) return;
  PlayInAnimation();
  ShowMain();
}

void ResultBase::OnInAnimationFinished() {
  if (_isMainInAnimStarted) _isMainInAnimFinished = true;
}

void ResultBase::OnClickContinueButton() {
  if (_isExiting || !_isMainInAnimStarted || !CanLeave()) return;
  _isExiting = true;
  OnReviewEnd();
  StartNextGame(true);
  PlayOutAnimation();
}

bool ResultBase::OnBackClicked() {
  Exit();
  return true;
}

void ResultBase::Exit() {
  if (_isExiting || !_isNoMoreMoveEnd || !CanLeave()) return;
  if (_isStripShowing) {
    CloseStrip();
    return;
  }
  _isExiting = true;
  OnReviewEnd();
  StartNextGame(false);
  PlayOutAnimation();
}

void ResultBase::OnReviewClick() {
  if (!_isMainInAnimFinished || _isStripShowing || _isExiting || _reviewing) return;
  _reviewing = true;
  // The panel steps aside to show the finished board while the button is held.
  if (_closeBack) _closeBack->SetAlpha(0);
  if (_mainBoard) _mainBoard->SetAlpha(0);
  AudioPlayer::PlayAudio(GameAudioType::BtnClick);
  OnReviewPressed();
}

void ResultBase::OnReviewEnd() {
  if (!_reviewing) return;
  _reviewing = false;
  if (_closeBack) _closeBack->SetAlpha(1);
  if (_mainBoard) _mainBoard->SetAlpha(1);
  OnReviewReleased();
}

void ResultBase::OnClose() {
  if (UIButton* review = _reviewBtn.Get()) review->actionPress = review->actionRelease = nullptr;
  _tasks.CancelAll();
}

void ResultBase::OnOutAnimationFinished() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(Type());
}

}  // namespace tessgrid
