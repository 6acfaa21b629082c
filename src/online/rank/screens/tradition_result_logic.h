// A second classic result, kept for an experiment that is off: the final score over a picture
// of the finished board with the pieces left in the slots, the leaderboard strip first after a
// new best or in the first game, and a jigsaw tip that opens the next picture or shows the
// classic points it still needs.
#pragma once
#include "board/screens/result_base.h"
#include "engine/anim/tween.h"

namespace tessgrid {

namespace widgets {
class Text;
class Slider;
class Image;
}  // namespace widgets
class BoardImage;
class LeaderboardWidget;
class UIButton;

class TraditionResultLogic final : public scene::ComponentOf<TraditionResultLogic, ResultBase> {
 public:
  static constexpr double TIP_FILL_SECONDS = 2.0, PULSE_SECONDS = 1.0, PULSE_DELAY = 0.2;
  static constexpr float PULSE_SCALE = 0.8f, PIECE_SCALE = 0.8f;
  static constexpr std::int64_t NO_MORE_MOVING_END_DELAY_MS = 2600;

  TraditionResultLogic() = default;
  TraditionResultLogic(const TraditionResultLogic& o) : ComponentOf(o) {}

  bool CanShowLeaderBoard() const { return _canShowLeaderBoard; }
  bool CanClickJigsawTip() const { return _canClickJigsawTip; }

 protected:
  void OnCreateResult() override;
  void AddResultEvents() override;
  void FillResult() override;
  bool IsShowLeaderBoard() const override;
  void OnMainShown() override;
  void StartNextGame(bool fromButton) override;
  void OnClose() override;
  // The back key is taken and does nothing here: only Continue and the tip start a game.
  bool BackKeyLeaves() const override { return false; }

 private:
  void UpdateBlocks();
  void UpdateJigsawTip();
  void StartTipPulse();
  void OnJigsawTipBtnClicked();
  void GetLastBoardImage(const std::any& data);

  scene::Ref<widgets::Text> currentScoreText, titleText, jigsawTipText;
  scene::Ref<widgets::Slider> jigsawTipSlider;
  scene::Ref<scene::Node> breakRecordEffectGO, lightGO, blocksRootTransform, jigsawTipGO;
  scene::Ref<UIButton> jigsawTipBtn;
  scene::Ref<widgets::Image> jigsawTipImg;
  scene::Ref<BoardImage> boardSnapshot;
  bool _canShowLeaderBoard = false;
  bool _canClickJigsawTip = false;
  anim::TweenPtr _tipFill, _tipPulse;
};

}  // namespace tessgrid
