// The classic result: after a lost game the board greys, and three seconds later this panel
// eases in with the final score, the star bar towards the next rotate item and the clears of
// three to six groups at once that the game made. After a new best, or in the first game, a
// strip (the leaderboard, where the online features give one) comes first.
#pragma once
#include <functional>
#include <vector>

#include "board/screens/result_base.h"

namespace tessgrid {

namespace widgets {
class Slider;
class Text;
}  // namespace widgets
class ResultUIComboElement;

class ResultLogic final : public scene::ComponentOf<ResultLogic, ResultBase> {
 public:
  static constexpr int FIRST_COMBO = 3, LAST_COMBO = 6;
  static constexpr double COMBO_FIRST_WAIT = 0.3, COMBO_REVEAL_STEP = 0.12, COMBO_JUMP_STEP = 0.06;
  static constexpr double COMBO_PAUSE = 1.0;
  static constexpr float FLOWLIGHT_MIX = 0.5f, FLOWLIGHT_SPEED = 1.0f;
  static constexpr std::int64_t NO_MORE_MOVING_END_DELAY_MS = 2600;

  // Fills the strip for this result and calls `closed` when the player has left it; false when
  // there is nothing to show. Set by the feature that owns the leaderboard.
  static inline std::function<bool(scene::Node& strip, std::function<void()> closed)> leaderboardStrip;

  ResultLogic() = default;
  ResultLogic(const ResultLogic& o) : ComponentOf(o) {}

  int ComboRows() const { return static_cast<int>(_comboElements.size()); }

 protected:
  void OnCreateResult() override;
  void AddResultEvents() override;
  void FillResult() override;
  bool ShowStripFirst() const override;
  void OnMainShown() override;
  void StartNextGame(bool fromButton) override;
  void OnReviewPressed() override;
  void OnClose() override;

 private:
  void OnAnimEnd();
  Task PlayStarEffect();
  Task ShowComboEffect();
  bool NewBest() const;
  bool FirstGame() const;

  scene::Ref<widgets::Text> _newScore, _bestScore, _nextGiftScore;
  scene::Ref<widgets::Slider> _nextGiftScoreSlider;
  scene::Ref<scene::Node> _processPanel, _reachTopTips, _noComboObj, _tutorialObj, _newRecordTitle, _review;
  std::array<scene::Ref<ResultUIComboElement>, LAST_COMBO - FIRST_COMBO + 1> _combos;
  std::vector<ResultUIComboElement*> _comboElements;
  TaskGroup _runningComboEffect, _starEffect;
};

}  // namespace tessgrid
