/*
 * Two timed coroutines repaint the row opacities of a board copy, and isGray decides which may
 * start: ShowEffect needs it false, ShowRevivalEffect needs it true. Both go through CopyBoard,
 * which shows the copy with every row transparent, and SetGray then sets the rows at each step.
 * OnCreated has to run first, since it looks up the nodes the other methods use; a node it doesn't
 * find is skipped.
 */
#include "board/view/game_end_gray_effect.h"

#include "board/view/board_image.h"
#include "engine/anim/tween.h"
#include "engine/anim/tween_component.h"
#include "engine/scene/node.h"

namespace tessgrid {

void GameEndGrayEffect::OnCreated() {
  scene::Node* node = GetNode();
  grayAnimMask = scene::Ref<scene::Node>(node->Find("Mask"));
  if (scene::Node* grey = node->Find("Mask/Grey")) grayAnimImage = scene::Ref<BoardImage>(grey->Get<BoardImage>());
  hotAreaGo = scene::Ref<scene::Node>(node->Find("HotArea"));
  noMoreMovesGo = scene::Ref<scene::Node>(node->Find("NoMoreMoves"));
  if (scene::Node* banner = noMoreMovesGo.Get()) {
    std::vector<anim::TweenComponent*> tweens;
    banner->GetInSubtree(tweens, true);
    for (anim::TweenComponent* t : tweens)
      if (t->Id() == "in") noMoreMovesAnim.emplace_back(t);
  }
  HideEffect();
}

void GameEndGrayEffect::HideEffect() {
  isGray = false;
  for (scene::Node* n : {grayAnimMask.Get(), noMoreMovesGo.Get(), hotAreaGo.Get()})
    if (n) n->SetActive(false);
}

// At step 5, rows 0 to 2 get 1.0, row 3 gets 0.8, row 4 0.6, row 5 0.4 and the rest 0.2. At step
// 0, row 0 gets 0.4 and the others 0.2.
float GameEndGrayEffect::RowAlpha(int row, int step) {
  if (row < step - 2) return 1.0f;
  if (row == step - 2) return 0.8f;
  if (row == step - 1) return 0.6f;
  if (row == step) return 0.4f;
  return 0.2f;
}

// Writes the opacities only; both sweeps mark the image dirty afterwards.
void GameEndGrayEffect::SetGray(int step) {
  BoardImage* image = grayAnimImage.Get();
  if (!image) return;
  for (int r = 0; r < image->rowCount && r < BOARD_LINE; ++r) image->alphaData[r].fill(RowAlpha(r, step));
}

bool GameEndGrayEffect::CopyBoard(const BoardImage& currentImage) {
  BoardImage* image = grayAnimImage.Get();
  scene::Node* mask = grayAnimMask.Get();
  if (!image || !mask) return false;
  mask->SetActive(true);
  currentImage.CopyTo(*image);
  // Zeroed after the copy, so the veil stays invisible through the grey sweep's opening delay.
  for (auto& row : image->alphaData) row.fill(0);
  image->SetAsDirty();
  mask->SetHeight(MASK_HEIGHT);
  return true;
}

void GameEndGrayEffect::PlayBannerIn() {
  scene::Node* banner = noMoreMovesGo.Get();
  if (!banner) return;
  banner->SetActive(true);
  for (auto& t : noMoreMovesAnim)
    if (anim::TweenComponent* tween = t.Get(); tween && tween->Get()) tween->Get()->Restart(true);
}

void GameEndGrayEffect::ShowEffect(const BoardImage& currentImage) {
  if (isGray) return;
  isGray = true;
  if (grayAnimMask) {
    // A sweep left over from an earlier game would write into this one's copy.
    _sweeps.CancelAll();
    if (hotAreaGo) hotAreaGo->SetActive(true);
    if (CopyBoard(currentImage)) _sweeps.Start(GraySweep());
  }
  PlayBannerIn();
}

void GameEndGrayEffect::ShowRevivalEffect(const BoardImage& currentImage) {
  if (!isGray) return;
  isGray = false;
  if (noMoreMovesGo) noMoreMovesGo->SetActive(false);
  if (hotAreaGo) hotAreaGo->SetActive(false);
  // A grey sweep still running goes on beside this one: the later write to a row wins.
  if (CopyBoard(currentImage)) _sweeps.Start(RevivalSweep());
}

void GameEndGrayEffect::ShowNoMoreMovesGo() {
  if (noMoreMovesGo) noMoreMovesGo->SetActive(true);
}

void GameEndGrayEffect::HideNoMoreMovesGo() {
  if (noMoreMovesGo) noMoreMovesGo->SetActive(false);
}

// The last step is painted about 1.0 + 12 * 0.15 = 2.8 seconds after the start.
Task GameEndGrayEffect::GraySweep() {
  co_await Seconds(SWEEP_DELAY);
  for (int step = 0; step <= LAST_STEP; ++step) {
    SetGray(step);
    if (BoardImage* image = grayAnimImage.Get()) image->SetAsDirty();
    co_await Seconds(SWEEP_STEP);
  }
}

Task GameEndGrayEffect::RevivalSweep() {
  for (int step = LAST_STEP; step >= 0; --step) {
    SetGray(step);
    if (BoardImage* image = grayAnimImage.Get()) image->SetAsDirty();
    co_await Seconds(REVIVAL_STEP);
  }
  // Step 0 still leaves 0.4 on row 0 and 0.2 below it, so hiding the mask removes the rest. A
  // sweep cancelled by ShowEffect doesn't get here, which keeps the new grey on screen.
  HideEffect();
}

}  // namespace tessgrid
