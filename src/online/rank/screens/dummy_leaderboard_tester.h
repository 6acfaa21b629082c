// A developer's widget for trying the local leaderboard by hand: it starts a fresh local board
// when it is made, and `Calc` places `score` after a previous best of `oldScore` and writes the
// new rank, the invented scores above and those below into its label. No screen of the game
// uses it.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tessgrid {

namespace widgets {
class Text;
}

class DummyLeaderBoardTester final : public scene::ComponentOf<DummyLeaderBoardTester> {
 public:
  DummyLeaderBoardTester() = default;
  DummyLeaderBoardTester(const DummyLeaderBoardTester& o) : ComponentOf(o), score(o.score), oldScore(o.oldScore) {}

  void OnCreated() override;
  // Returns the text it wrote.
  std::string Calc();

  int score = 0;
  int oldScore = 0;

 private:
  scene::Ref<widgets::Text> _text;
};

}  // namespace tessgrid
