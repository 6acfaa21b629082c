// Where a Jigsaw Challenge level stood on the leaderboard before and after its last game. The
// level record holds it, and the invented leaderboard moves it.
#pragma once

namespace tessgrid {

struct ChallengeRankRecord {
  int PreRank = 0;
  int CurRank = 0;
};

}  // namespace tessgrid
