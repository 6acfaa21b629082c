/*
 * Asks the experiment on the first call only; later calls reuse the answer.
 */
#include "core/util/const.h"

#include "experiments/game_ab_test.h"

namespace tessgrid::Const {

int PROGRESS_STAR_COUNT_TEST() {
  static const int count = GameABTest::IsHolderAndAlgorithmTest() ? 25 : 10;
  return count;
}

}  // namespace tessgrid::Const
