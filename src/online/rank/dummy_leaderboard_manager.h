// The local leaderboard of the result screens. A player without a leaderboard account, and
// every IQ and Jigsaw Challenge player, is placed among invented players: by a built-in table
// of 500 descending scores below a threshold, and above it by moving a remembered rank.
//
// It also keeps, per mode, the world board that a result screen last handed in (made up here,
// or the server's) and cuts the player's row with up to three neighbours on each side out of it
// for the result strip. `Loading` and `HasUpdateData` tell the strip when there is a board it
// has not drawn yet.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "modes/activity/jigsaw_challenge/challenge_rank_record.h"
#include "online/rank/rank_data.h"

namespace tessgrid {

inline constexpr int DUMMY_TABLE_SIZE = 500;

struct DummyResult {
  int CurrentRank = 0;
  int RankChange = 0;             // new rank minus old: negative is a climb
  std::vector<int> FrontPlayers;  // best first
  std::vector<int> BackPlayers;   // lowest first
};

struct TrueResult {
  RankPlayerData Self;
  std::vector<RankPlayerData> Front, Back;  // in board order
};

class DummyLeaderBoardManager {
 public:
  static constexpr int RankUndefined = -1;
  static constexpr int MaxDummyInQueue = 6;
  static constexpr int CLASSIC_THRESHOLD = 5000, IQ_THRESHOLD = 10000;
  static constexpr int FIRST_FORMULA_RANK = 20, FIRST_CHALLENGE_RANK = 80, LAST_CHALLENGE_RANK = 97;

  static DummyLeaderBoardManager& Create();
  static DummyLeaderBoardManager* Instance() { return instance_.get(); }
  static void Destroy() { instance_.reset(); }

  // The current Jigsaw Challenge level's ranks; none while no level is on. Set by the activity.
  static inline std::function<ChallengeRankRecord*()> currentChallengeLevel;

  void Init();

  DummyResult GetResult(int newBest, int preBest);
  DummyResult GetResultIq(int newBest, int preBest);
  DummyResult GetResultChallenge(int newBest, int preBest);

  // Where `target` goes in a descending table: the number of entries above it.
  static int BinarySearchIndex(const int* table, int length, int target);
  template <std::size_t N>
  static int BinarySearchIndex(const std::array<int, N>& table, int target) {
    return BinarySearchIndex(table.data(), static_cast<int>(N), target);
  }

  void SetLeaderBoardData(const RankBoardPtr& world);
  void SetLeaderBoardDataIq(const RankBoardPtr& world);
  void SetLeaderBoardDataChallenge(const RankBoardPtr& world);

  std::optional<TrueResult> GetWebResult() const { return WebResult(_worldRankData); }
  std::optional<TrueResult> GetWebResultIq() const { return WebResult(_worldRankDataIq); }
  std::optional<TrueResult> GetWebResultChallenge() const { return WebResult(_worldRankDataChallenge); }

  void SetLoading(bool b) {
    Loading = b;
    HasUpdateData = false;
  }
  void SetLoadingIq(bool b) {
    LoadingIq = b;
    HasUpdateDataIq = false;
  }
  void SetLoadingChallenge(bool b) {
    LoadingChallenge = b;
    HasUpdateDataChallenge = false;
  }

  int Rank() const { return _rank; }
  void SetRank(int rank);
  int RankIq() const { return _rankIq; }
  void SetRankIq(int rank);
  int RankChallenge() const { return _rankChallenge; }
  void SetRankChallenge(int rank);

  const std::array<int, DUMMY_TABLE_SIZE>& dummyScores;
  const std::array<int, DUMMY_TABLE_SIZE>& dummyScoresIq;
  const std::array<int, DUMMY_TABLE_SIZE>& dummyScoresChallenge;  // kept beside the others; unread

  bool Loading = true, LoadingIq = true, LoadingChallenge = true;
  bool HasUpdateData = false, HasUpdateDataIq = false, HasUpdateDataChallenge = false;

  DummyLeaderBoardManager();

 private:
  struct Formula;
  DummyResult TablePlacement(const std::array<int, DUMMY_TABLE_SIZE>& table, int newBest, int& rank,
                             const std::function<void(int)>& store);
  static void FillWorld(RankData::RankBoardData& stored, const RankBoardPtr& world);
  static std::optional<TrueResult> WebResult(const RankData::RankBoardData& board);

  int _rank = RankUndefined, _rankIq = RankUndefined, _rankChallenge = RankUndefined;
  RankData::RankBoardData _worldRankData, _worldRankDataIq, _worldRankDataChallenge;
  std::function<void(bool)> _loadingAction, _loadingActionIq, _loadingActionChallenge;

  static inline std::unique_ptr<DummyLeaderBoardManager> instance_;
};

// A float result as a whole number: toward zero, saturating at the int range; not a number is 0.
int TruncateToInt(double value);

}  // namespace tessgrid
