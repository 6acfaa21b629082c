// The board turning to stone when no piece fits: a grey copy of the board veils it and then
// darkens row by row from the top, under a "no more moves" banner; a revival lifts the grey again
// from the bottom row up.
//
//   <node name="GrayEffect" anchor="stretch">
//     <GameEndGrayEffect/>
//     <node name="Mask" size="948 948"><RectClip/><node name="Grey"><BoardImage .../></node></node>
//     <node name="HotArea" .../>
//     <node name="NoMoreMoves"><Tween id="in" .../> ...</node>
//   </node>
#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/task.h"

namespace tessgrid {

class BoardImage;
namespace anim {
class TweenComponent;
}

class GameEndGrayEffect final : public scene::ComponentOf<GameEndGrayEffect> {
 public:
  // The sweep waits this long after the game ends, then darkens a row a step.
  static constexpr double SWEEP_DELAY = 1.0;
  static constexpr double SWEEP_STEP = 0.15;
  static constexpr double REVIVAL_STEP = 0.1;
  // Steps 0 to 12: by step 11 every row is fully grey.
  static constexpr int LAST_STEP = 12;
  static constexpr float MASK_HEIGHT = 948;

  GameEndGrayEffect() = default;
  GameEndGrayEffect(const GameEndGrayEffect& o) : ComponentOf(o) {}

  // Starts the grey over a copy of `currentImage`; nothing while the grey is already on.
  void ShowEffect(const BoardImage& currentImage);
  // Lifts the grey from a fresh copy of `currentImage`; nothing while the grey is off.
  void ShowRevivalEffect(const BoardImage& currentImage);
  void HideEffect();
  void ShowNoMoreMovesGo();
  void HideNoMoreMovesGo();
  // The opacity of every row of the copy at one step of a sweep: a band of rising grey at row
  // `step`, full grey above it, a light veil below.
  void SetGray(int step);
  static float RowAlpha(int row, int step);

  bool IsGray() const { return isGray; }
  BoardImage* GrayImage() const { return grayAnimImage.Get(); }
  scene::Node* Banner() const { return noMoreMovesGo.Get(); }

  void OnCreated() override;
  void OnDestroyed() override { _sweeps.CancelAll(); }

 private:
  bool CopyBoard(const BoardImage& currentImage);
  void PlayBannerIn();
  Task GraySweep();
  Task RevivalSweep();

  scene::Ref<BoardImage> grayAnimImage;
  scene::Ref<scene::Node> grayAnimMask, noMoreMovesGo, hotAreaGo;
  std::vector<scene::Ref<anim::TweenComponent>> noMoreMovesAnim;
  bool isGray = false;
  TaskGroup _sweeps;
};

}  // namespace tessgrid
