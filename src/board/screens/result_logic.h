// The classic result: after a lost game the board greys, and three seconds later this panel
// eases in with the final and the best score and the way to the next game.
#pragma once
#include "board/screens/result_base.h"

namespace tessgrid {

namespace widgets {
class Text;
}

class ResultLogic final : public scene::ComponentOf<ResultLogic, ResultBase> {
 public:
  ResultLogic() = default;
  ResultLogic(const ResultLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreateResult() override;
  void FillResult() override;
  void StartNextGame(bool fromButton) override;

 private:
  scene::Ref<widgets::Text> _newScore, _bestScore;
};

}  // namespace tessgrid
