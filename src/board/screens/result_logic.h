// The classic result: after a lost game the board greys, and three seconds later this panel
// eases in with the final score, the star bar towards the next rotate item and the clears of
// three to six groups at once that the game made. After a new best, or in the first game, the
// leaderboard strip comes first.
#pragma once
#include <vector>

#include "board/screens/result_base.h"

namespace tessgrid {

class ResultLogic final : public scene::ComponentOf<ResultLogic, ResultBase> {
 public:
  static constexpr int FIRST_COMBO = 3, LAST_COMBO = 6;
  static constexpr double COMBO_FIRST_WAIT = 0.3, COMBO_REVEAL_STEP = 0.12, COMBO_JUMP_STEP = 0.06;
  static constexpr double COMBO_PAUSE = 1.0;
  static constexpr float FLOWLIGHT_MIX = 0.5f, FLOWLIGHT_SPEED = 1.0f;
  static constexpr const char* SOURCE = "ending_scr";

  ResultLogic() = default;
  ResultLogic(const ResultLogic& o) : ComponentOf(o) {}

  int ComboRows() const { return static_cast<int>(comboElements.size()); }
  // Frames the star bar takes for one star: the whole bar fills in about a second at 60 frames
  // a second, whatever the goal.
  static int FramesPerStar(int goal, int frameRate = 60);

 protected:
  void FillResult() override;
  bool IsShowLeaderBoard() const override;
  void OnAnimEnd() override;
  void StartNextGame(bool fromButton) override;
  void OnReviewPressed() override;
  void OnClickRankBoardButton() override;
  void OnClose() override;

 private:
  void ShowNewRecordEffect();
  void AskEndInterAd();
  Task PlayStarEffect();
  Task PlayTodayScoreFill();
  Task ShowComboEffect();
  bool NewBest() const;
  bool FirstGame() const;

  // The combo rows of this game, in the order 3, 4, 5, 6.
  std::vector<ResultUIComboElement*> comboElements;
  TaskGroup runningComboEffect, _starEffect;
};

}  // namespace tessgrid
