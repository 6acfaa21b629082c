// What the Puzzle result screens are shown with.
#pragma once
#include <memory>

namespace tessgrid {

class PuzzleData;

struct PuzzleResultSucceedArgs {
  std::shared_ptr<PuzzleData> Data;
  bool PlayAnimation = true;  // false when the screen only offers a stored level's chests
};

}  // namespace tessgrid
