/*
 * Makes up the player's place on a leaderboard and the scores around it, and keeps copies of the
 * real boards. A low classic or IQ best is looked up in a falling table of invented scores; a
 * higher one moves the saved rank by a formula of the new and previous best. Challenge results
 * always use a formula, on the current level's own record. Real boards come in through the
 * SetLeaderBoardData methods, which store them with shown ranks, and WebResult cuts the player's
 * neighbourhood out of such a board. Init must run before any of this, since it loads the ranks
 * and sets the loading callbacks.
 */
#include "online/rank/dummy_leaderboard_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "core/util/prefs_tool.h"
#include "engine/context.h"

namespace tessgrid {

namespace {

// Saved ranks live under these keys; after renaming one, the player's rank reads as RankUndefined
// again.
constexpr const char* RANK_KEY = "dummy-leaderboard-rank";
constexpr const char* RANK_IQ_KEY = "dummy-leaderboard-rank-iq";
constexpr const char* RANK_CHALLENGE_KEY = "dummy-leaderboard-rank-challenge";
// The entry the search probes first in a table of 500: (0 + 499) / 2 = 249. TablePlacement treats
// a tie with it differently from other ties.
constexpr int MIDDLE_ENTRY = 249;
constexpr int NEIGHBOURS_BEHIND = 3, MOST_IN_FRONT = 5;
// Only a reservation to spare reallocations; FillWorld keeps longer boards whole.
constexpr std::size_t BOARD_CAPACITY = 32;

// The invented players. Both fall strictly; the classic table has exactly 20 entries of 5000
// or more and the IQ table 45 of 10000 or more, so a score below the threshold always finds
// six higher entries to show.
const std::array<int, DUMMY_TABLE_SIZE> DUMMY_SCORES_CLASSIC = {
    53622, 30879, 22491, 17962, 13872, 10878, 10245, 9534, 8934, 8309, 7923, 7555, 7205, 6870, 6551, 6247, 5957, 5636,
    5420,  5000,  4977,  4956,  4940,  4920,  4901,  4881, 4860, 4840, 4819, 4799, 4778, 4758, 4738, 4718, 4698, 4678,
    4658,  4638,  4618,  4599,  4579,  4560,  4540,  4521, 4502, 4480, 4459, 4437, 4416, 4395, 4374, 4352, 4330, 4308,
    4286,  4264,  4243,  4221,  4200,  4178,  4157,  4136, 4115, 4094, 4073, 4053, 4032, 4012, 3991, 3971, 3951, 3931,
    3911,  3891,  3871,  3852,  3832,  3813,  3794,  3774, 3755, 3736, 3717, 3698, 3680, 3661, 3642, 3624, 3605, 3587,
    3569,  3551,  3533,  3515,  3497,  3479,  3462,  3444, 3427, 3409, 3392, 3375, 3359, 3342, 3325, 3309, 3293, 3276,
    3260,  3244,  3228,  3212,  3196,  3180,  3164,  3149, 3133, 3118, 3102, 3087, 3072, 3056, 3041, 3026, 3011, 2996,
    2982,  2967,  2952,  2938,  2923,  2909,  2894,  2880, 2866, 2851, 2837, 2823, 2809, 2795, 2782, 2768, 2754, 2741,
    2727,  2713,  2700,  2687,  2673,  2660,  2647,  2631, 2615, 2599, 2583, 2567, 2551, 2535, 2520, 2504, 2489, 2474,
    2459,  2444,  2429,  2414,  2399,  2384,  2369,  2355, 2341, 2326, 2312, 2298, 2284, 2270, 2256, 2242, 2228, 2214,
    2201,  2187,  2174,  2161,  2147,  2134,  2121,  2108, 2095, 2082, 2069, 2057, 2044, 2032, 2019, 2007, 1994, 1982,
    1970,  1958,  1946,  1933,  1921,  1908,  1895,  1883, 1871, 1858, 1846, 1834, 1822, 1810, 1798, 1786, 1775, 1763,
    1751,  1740,  1728,  1717,  1706,  1695,  1683,  1672, 1661, 1650, 1640, 1629, 1618, 1607, 1597, 1586, 1576, 1566,
    1555,  1545,  1535,  1525,  1515,  1505,  1495,  1485, 1476, 1466, 1456, 1447, 1437, 1428, 1418, 1409, 1399, 1389,
    1380,  1371,  1361,  1352,  1343,  1334,  1325,  1316, 1307, 1298, 1289, 1280, 1271, 1263, 1254, 1246, 1237, 1229,
    1220,  1212,  1204,  1195,  1187,  1179,  1171,  1163, 1155, 1147, 1140, 1132, 1124, 1116, 1109, 1101, 1094, 1086,
    1079,  1072,  1064,  1057,  1050,  1043,  1036,  1029, 1022, 1015, 1008, 1001, 994,  983,  972,  961,  951,  940,
    930,   919,   909,   899,   889,   879,   869,   860,  850,  841,  831,  822,  813,  804,  795,  786,  778,  769,
    760,   752,   744,   735,   727,   719,   711,   703,  696,  688,  680,  673,  665,  658,  651,  643,  636,  629,
    622,   615,   608,   602,   595,   588,   582,   575,  569,  560,  551,  542,  533,  524,  516,  508,  499,  491,
    483,   476,   468,   460,   453,   446,   438,   431,  424,  418,  411,  404,  398,  391,  385,  379,  373,  367,
    361,   355,   349,   343,   338,   332,   327,   322,  317,  311,  306,  301,  297,  292,  287,  282,  278,  273,
    269,   265,   260,   256,   252,   247,   242,   238,  233,  229,  224,  220,  216,  211,  207,  203,  199,  196,
    192,   188,   184,   181,   177,   174,   171,   167,  164,  161,  158,  155,  152,  149,  146,  143,  140,  138,
    135,   132,   130,   127,   125,   122,   120,   118,  115,  113,  111,  109,  107,  105,  103,  101,  99,   97,
    95,    93,    90,    88,    85,    83,    80,    78,   75,   73,   71,   68,   66,   63,   61,   58,   56,   54,
    51,    49,    46,    44,    41,    39,    36,    34,   33,   32,   31,   30,   29,   28,   27,   26,   25,   24,
    23,    22,    21,    20,    19,    18,    17,    16,   15,   14,   13,   12,   11,   10,
};

// Ends in 0, so a best of 0 still matches the last entry and gets rank 500. The classic table ends
// in 10, so a best below 10 lands one past its end, at rank 501.
const std::array<int, DUMMY_TABLE_SIZE> DUMMY_SCORES_IQ = {
    34116, 32103, 31040, 28956, 26403, 24455, 23787, 22873, 22242, 21551, 20599, 19690, 18821, 17990, 17195, 16436,
    15710, 15017, 14354, 13720, 13131, 13011, 12892, 12774, 12657, 12541, 12401, 12263, 12126, 11991, 11857, 11725,
    11594, 11465, 11337, 11211, 11086, 10962, 10840, 10719, 10600, 10482, 10365, 10249, 10135, 9989,  9849,  9711,
    9575,  9440,  9308,  9279,  9249,  9220,  9191,  9162,  9133,  9104,  9075,  9046,  9018,  8989,  8961,  8933,
    8904,  8876,  8848,  8820,  8792,  8764,  8737,  8709,  8682,  8654,  8627,  8600,  8572,  8545,  8518,  8491,
    8464,  8438,  8411,  8384,  8358,  8331,  8305,  8279,  8253,  8227,  8201,  8175,  8149,  8123,  8097,  8072,
    8046,  8021,  7995,  7970,  7945,  7917,  7890,  7862,  7835,  7807,  7780,  7753,  7726,  7699,  7672,  7645,
    7619,  7592,  7566,  7539,  7513,  7487,  7461,  7434,  7409,  7383,  7357,  7331,  7306,  7280,  7255,  7229,
    7204,  7179,  7154,  7129,  7104,  7079,  7055,  7030,  7006,  6981,  6957,  6932,  6908,  6884,  6860,  6836,
    6812,  6789,  6765,  6741,  6718,  6694,  6671,  6644,  6617,  6590,  6563,  6537,  6510,  6484,  6457,  6431,
    6405,  6379,  6353,  6327,  6302,  6276,  6251,  6225,  6200,  6175,  6150,  6125,  6100,  6075,  6050,  6026,
    6001,  5977,  5953,  5929,  5904,  5880,  5857,  5833,  5809,  5786,  5762,  5739,  5715,  5692,  5669,  5646,
    5623,  5600,  5578,  5555,  5532,  5510,  5487,  5465,  5443,  5415,  5386,  5358,  5331,  5303,  5275,  5248,
    5220,  5193,  5166,  5139,  5113,  5086,  5060,  5033,  5007,  4981,  4955,  4929,  4904,  4878,  4853,  4827,
    4802,  4777,  4752,  4728,  4703,  4679,  4654,  4630,  4606,  4582,  4558,  4534,  4511,  4487,  4464,  4441,
    4418,  4395,  4372,  4349,  4326,  4304,  4282,  4259,  4237,  4215,  4188,  4158,  4129,  4099,  4070,  4041,
    4012,  3984,  3956,  3927,  3899,  3872,  3844,  3817,  3790,  3763,  3736,  3709,  3683,  3657,  3631,  3605,
    3579,  3554,  3529,  3504,  3479,  3454,  3429,  3405,  3381,  3357,  3333,  3309,  3286,  3262,  3239,  3216,
    3193,  3170,  3148,  3125,  3103,  3081,  3059,  3037,  3016,  2994,  2973,  2952,  2931,  2897,  2864,  2831,
    2799,  2767,  2735,  2703,  2672,  2642,  2611,  2581,  2552,  2522,  2493,  2465,  2436,  2408,  2381,  2353,
    2326,  2300,  2273,  2247,  2221,  2196,  2171,  2146,  2121,  2097,  2073,  2049,  2025,  2002,  1979,  1956,
    1934,  1912,  1890,  1868,  1846,  1825,  1804,  1784,  1763,  1743,  1723,  1703,  1683,  1664,  1645,  1623,
    1602,  1581,  1561,  1540,  1520,  1500,  1480,  1461,  1442,  1423,  1404,  1386,  1368,  1350,  1332,  1315,
    1298,  1281,  1264,  1247,  1231,  1215,  1199,  1183,  1168,  1152,  1137,  1122,  1108,  1093,  1079,  1065,
    1051,  1037,  1023,  1010,  997,   984,   971,   958,   946,   933,   921,   909,   897,   885,   874,   862,
    851,   838,   824,   811,   799,   786,   773,   761,   749,   737,   726,   714,   703,   692,   681,   670,
    660,   649,   639,   629,   619,   609,   600,   590,   581,   572,   563,   554,   545,   536,   528,   520,
    511,   503,   495,   488,   480,   472,   465,   457,   450,   443,   436,   429,   422,   416,   409,   403,
    396,   390,   384,   377,   371,   365,   359,   352,   346,   341,   335,   329,   323,   318,   313,   307,
    302,   297,   292,   287,   282,   277,   272,   268,   263,   259,   254,   250,   240,   229,   219,   208,
    198,   188,   177,   167,   156,   146,   135,   125,   115,   104,   94,    83,    73,    62,    52,    42,
    31,    21,    10,    0,
};

// Both ends can be drawn, and lo must not exceed hi. The generator is shared through the context,
// so adding or reordering draws changes the values that later draws get.
int RandomRange(int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(Context::Get().random);
}

int Clamp64(std::int64_t v) {
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Moves `from` by -v places, at most `cap` places up per result.
int MoveRank(int from, int v, int cap) {
  // Worked in 64 bits, since negating the lowest int or adding to a large rank could overflow.
  // From rank 20 with a cap of 10, v = 35 gives 10 and v = -11 gives 31: the drop has no cap. The
  // result never goes above first place.
  std::int64_t move = v >= cap ? -cap : -static_cast<std::int64_t>(v);
  return Clamp64(std::max<std::int64_t>(static_cast<std::int64_t>(from) + move, 1));
}

std::vector<int> Scaled(int best, std::initializer_list<double> factors, int lo, int hi, bool add) {
  std::vector<int> out;
  for (double f : factors) {
    // Each factor gets its own draw, so the scores do not sit at fixed ratios to the best.
    const int r = RandomRange(lo, hi);
    // A low best would put players behind it below zero: nobody scores less than nothing.
    out.push_back(std::max(0, TruncateToInt(add ? best * f + r : best * f - r)));
  }
  return out;
}

// The IQ and Jigsaw Challenge neighbours above the threshold.
void LevelNeighbours(DummyResult& result, int newBest) {
  const int r1 = RandomRange(100, 499), r2 = RandomRange(100, 299);
  result.FrontPlayers = {TruncateToInt(newBest * 1.05 + r1), TruncateToInt(newBest * 1.02 + r2)};
  result.BackPlayers = Scaled(newBest, {0.88, 0.9, 0.95, 0.98}, 0, 99, false);
}

}  // namespace

// Drops the fraction towards zero, so -0.99 becomes 0. Casting NaN or an out-of-range double to
// int is undefined, hence the checks first: NaN gives 0 and infinities give the int limits, which
// the rank formulas rely on when they divide by zero.
int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

DummyLeaderBoardManager::DummyLeaderBoardManager()
    : dummyScores(DUMMY_SCORES_CLASSIC), dummyScoresIq(DUMMY_SCORES_IQ), dummyScoresChallenge(DUMMY_SCORES_IQ) {}

// A second call replaces the earlier manager, so references obtained before it must not be used
// afterwards.
DummyLeaderBoardManager& DummyLeaderBoardManager::Create() {
  instance_ = std::make_unique<DummyLeaderBoardManager>();
  instance_->Init();
  return *instance_;
}

// A rank that was never saved reads as RankUndefined, which the result methods take as a first
// placement.
void DummyLeaderBoardManager::Init() {
  _rank = PrefsTool::GetKey(RANK_KEY, RankUndefined);
  _rankIq = PrefsTool::GetKey(RANK_IQ_KEY, RankUndefined);
  _rankChallenge = PrefsTool::GetKey(RANK_CHALLENGE_KEY, RankUndefined);
  for (RankData::RankBoardData* board : {&_worldRankData, &_worldRankDataIq, &_worldRankDataChallenge}) {
    board->Rank.clear();
    board->Rank.reserve(BOARD_CAPACITY);
    // A blank Self stands in until a real board arrives, so the stored boards have one from the
    // start.
    board->Self = std::make_shared<RankData::ResponseRankData>();
  }
  // These capture this, so the manager must stay at the same address after Init.
  _loadingAction = [this](bool b) { SetLoading(b); };
  _loadingActionIq = [this](bool b) { SetLoadingIq(b); };
  _loadingActionChallenge = [this](bool b) { SetLoadingChallenge(b); };
}

// The field and the saved value change together; setting _rank directly would lose the new rank at
// the next start.
void DummyLeaderBoardManager::SetRank(int rank) {
  _rank = rank;
  PrefsTool::SetKey(RANK_KEY, rank);
}
void DummyLeaderBoardManager::SetRankIq(int rank) {
  _rankIq = rank;
  PrefsTool::SetKey(RANK_IQ_KEY, rank);
}
void DummyLeaderBoardManager::SetRankChallenge(int rank) {
  _rankChallenge = rank;
  PrefsTool::SetKey(RANK_CHALLENGE_KEY, rank);
}

// Finds the first entry not above target in a falling table, or length if all are above it. With
// {50, 40, 30}, 45 gives 1 and 10 gives 3, so callers must not index the table with the result
// unchecked.
int DummyLeaderBoardManager::BinarySearchIndex(const int* table, int length, int target) {
  if (length <= 0) return 0;
  int lo = 0, hi = length - 1;
  for (;;) {
    const int mid = (lo + hi) / 2;
    if (table[mid] == target) return mid;
    if (table[mid] < target) {
      // Entries before lo are all larger than target and those after hi all smaller. With lo at
      // mid, this is therefore the place to insert; lowering hi further would cross the bounds.
      if (lo >= mid) return mid;
      hi = mid - 1;
    } else {
      // The mirror case: the last candidate is still larger than target, so the place is just
      // after it.
      if (mid >= hi) return hi + 1;
      lo = mid + 1;
    }
  }
}

DummyResult DummyLeaderBoardManager::TablePlacement(const std::array<int, DUMMY_TABLE_SIZE>& table, int newBest,
                                                    int& rank, const std::function<void(int)>& store) {
  // Must be read before store runs: rank refers to the very field that store overwrites, and
  // RankChange would otherwise come out as 0. An undefined rank counts as the end of the table.
  const int old = rank == RankUndefined ? DUMMY_TABLE_SIZE : rank;
  const int idx = BinarySearchIndex(table, newBest);
  store(idx + 1);
  DummyResult result;
  result.CurrentRank = idx + 1;
  // Negative when the player climbs: from rank 30 to 24 it is -6.
  result.RankChange = idx + 1 - old;
  // For a tie with the middle entry the start moves one on, which keeps the equal score out of the
  // players behind. For other ties the equal entry is the first one behind.
  const int start = newBest == table[MIDDLE_ENTRY] ? idx + 1 : idx;
  const int last = std::min(start + NEIGHBOURS_BEHIND, DUMMY_TABLE_SIZE - 1);
  // last is exclusive and capped, so the loop stays inside the table even when idx is one past its
  // end. A classic best of 4930 has idx 23 and rank 24, and gets 4881, 4901 and 4920: farthest
  // first, nearest last.
  for (int k = last - 1; k >= start; --k) result.BackPlayers.push_back(table[k]);
  // The players behind take their places in the queue first; those in front share what remains, up
  // to five.
  const int n = std::min(MOST_IN_FRONT, MaxDummyInQueue - std::max(0, last - start));
  for (int k = start - 1 - n; k <= start - 2; ++k)
    if (k >= 0) result.FrontPlayers.push_back(table[k]);
  return result;
}

// Below the threshold the rank comes from the table whatever it was before; from the threshold on
// it moves relative to the saved one.
DummyResult DummyLeaderBoardManager::GetResult(int newBest, int preBest) {
  if (newBest < CLASSIC_THRESHOLD) return TablePlacement(dummyScores, newBest, _rank, [this](int r) { SetRank(r); });
  const int old = _rank == RankUndefined ? DUMMY_TABLE_SIZE : _rank;
  // The formula needs a starting rank, but old was taken before this, so the change shown still
  // counts from the end of the table.
  if (_rank == RankUndefined) SetRank(FIRST_FORMULA_RANK);
  // The quotients are single precision and the sum double, which puts a result equal to a
  // best of exactly 5000 just short of -1.
  const float q = static_cast<float>(newBest) / static_cast<float>(std::max(CLASSIC_THRESHOLD, preBest));
  const float t = 10000.0f / static_cast<float>(newBest);
  // A best of 8000 after 5000 gives (1.6 - 1.15) * 20 + 10000 / 8000 = 10.25, so v is 10 and the
  // rank climbs ten places, the most allowed. Raising preBest to the threshold keeps a first high
  // score from giving a huge quotient and rules out division by zero.
  const int v = TruncateToInt((static_cast<double>(q) - 1.15) * 20 + static_cast<double>(t));
  SetRank(MoveRank(_rank, v, 10));
  DummyResult result;
  result.CurrentRank = _rank;
  result.RankChange = _rank - old;
  const int r1 = RandomRange(500, 999), r2 = RandomRange(100, 499);
  result.FrontPlayers = {TruncateToInt(newBest * 1.1 + r1), TruncateToInt(newBest * 1.05 + r2)};
  // Listed from the lowest up, as in TablePlacement. At a best of 5000 the closest factors, 0.03
  // apart, differ by 150 points, more than the random 0 to 99, so the order holds.
  result.BackPlayers = Scaled(newBest, {0.85, 0.88, 0.92, 0.95}, 0, 99, false);
  return result;
}

DummyResult DummyLeaderBoardManager::GetResultIq(int newBest, int preBest) {
  if (newBest < IQ_THRESHOLD) return TablePlacement(dummyScoresIq, newBest, _rankIq, [this](int r) { SetRankIq(r); });
  const int old = _rankIq == RankUndefined ? DUMMY_TABLE_SIZE : _rankIq;
  if (_rankIq == RankUndefined) SetRankIq(FIRST_FORMULA_RANK);
  const float nb = static_cast<float>(newBest);
  // A best of 10000 after 8000 gives 5 + (1.25 - 1.1) * 30 = 9.5, so nine places up. preBest is
  // not raised here: at 0 the quotient is infinite, TruncateToInt turns it into the largest int,
  // and MoveRank cuts that to 20.
  const float v = 50000.0f / nb + (nb / static_cast<float>(preBest) - 1.1f) * 30.0f;
  SetRankIq(MoveRank(_rankIq, TruncateToInt(v), 20));
  DummyResult result;
  result.CurrentRank = _rankIq;
  result.RankChange = _rankIq - old;
  LevelNeighbours(result, newBest);
  return result;
}

// Works on the level's record and leaves _rankChallenge alone. With no current level a local
// record takes its place, so the caller still gets a result but nothing is kept.
DummyResult DummyLeaderBoardManager::GetResultChallenge(int newBest, int preBest) {
  ChallengeRankRecord* level = currentChallengeLevel ? currentChallengeLevel() : nullptr;
  ChallengeRankRecord none;
  if (!level) level = &none;
  const int pre = level->PreRank <= 0 ? FIRST_CHALLENGE_RANK : level->PreRank;
  const float nb = static_cast<float>(newBest);
  // A best of 3000 after 2000 gives 3.33 + (1.5 - 1.2) * 60 = 21.33, so 21 places up. If both are
  // 0 the sum is NaN, which truncates to 0 and leaves the rank where it was.
  const float v = 10000.0f / nb + (nb / static_cast<float>(preBest) - 1.2f) * 60.0f;
  const int next = std::min(MoveRank(pre, TruncateToInt(v), 30), LAST_CHALLENGE_RANK);
  // PreRank keeps the rank this result started from, not the new one, so another call starts from
  // the same place unless PreRank is changed elsewhere in between.
  level->PreRank = pre;
  level->CurRank = next;
  DummyResult result;
  result.CurrentRank = next;
  result.RankChange = next - pre;
  LevelNeighbours(result, newBest);
  return result;
}

// Replaces the stored rows with copies. A null world empties the rows but leaves Self as it was; a
// world without Self also keeps the old one.
void DummyLeaderBoardManager::FillWorld(RankData::RankBoardData& stored, const RankBoardPtr& world) {
  stored.Rank.clear();
  if (!stored.Self) stored.Self = std::make_shared<RankData::ResponseRankData>();
  if (!world) return;
  // Ranks are kept as the player reads them, so the strip and the leaderboard screen agree.
  if (world->Self) {
    *stored.Self = *world->Self;
    // The shown rank is worked out from the incoming board and written only to the copy, so the
    // caller's board stays unchanged.
    stored.Self->rank = ShownRank(*world, *world->Self);
  }
  for (const auto& row : world->Rank) {
    // Null rows are dropped here, so a stored board can be shorter than the one received.
    if (!row) continue;
    auto copy = std::make_shared<RankData::ResponseRankData>(*row);
    copy->rank = ShownRank(*world, *row);
    stored.Rank.push_back(std::move(copy));
  }
}

void DummyLeaderBoardManager::SetLeaderBoardData(const RankBoardPtr& world) {
  FillWorld(_worldRankData, world);
  // Loading ends only when rows have arrived; a null or empty board leaves the loading state as it
  // is.
  if (world && !world->Rank.empty()) _loadingAction(false);
}
void DummyLeaderBoardManager::SetLeaderBoardDataIq(const RankBoardPtr& world) {
  FillWorld(_worldRankDataIq, world);
  if (world && !world->Rank.empty()) _loadingActionIq(false);
}
void DummyLeaderBoardManager::SetLeaderBoardDataChallenge(const RankBoardPtr& world) {
  FillWorld(_worldRankDataChallenge, world);
  if (world && !world->Rank.empty()) _loadingActionChallenge(false);
}

// Builds the player's strip from a board: up to three rows in front and three behind. Gives
// nothing when the board has no Self.
std::optional<TrueResult> DummyLeaderBoardManager::WebResult(const RankData::RankBoardData& board) {
  if (!board.Self) return std::nullopt;
  const RankData::ResponseRankData& self = *board.Self;
  const int count = static_cast<int>(board.Rank.size());
  // Rank and name must both match, which works on stored boards because FillWorld gives Self and
  // the rows their ranks by the same rule. Without a match i stays 0, so nobody is in front and
  // rows 1 to 3 are behind.
  int i = 0;
  for (int k = 0; k < count; ++k)
    if (board.Rank[k] && board.Rank[k]->rank == self.rank && board.Rank[k]->user_name == self.user_name) {
      i = k;
      break;
    }
  auto player = [](const RankData::ResponseRankData& row, bool isSelf) {
    return RankPlayerData{row.user_name, row.rank, row.highest_score, row.avatar, isSelf};
  };
  TrueResult result;
  result.Self = player(self, true);
  // For i = 5 this takes rows 2, 3 and 4, and for i = 1 only row 0. Board order is kept on both
  // sides, so Back starts with the nearest row, unlike BackPlayers, which ends with it.
  for (int k = std::max(0, i - 3); k < i; ++k)
    if (board.Rank[k]) result.Front.push_back(player(*board.Rank[k], false));
  for (int k = i + 1; k <= i + 3 && k < count; ++k)
    if (board.Rank[k]) result.Back.push_back(player(*board.Rank[k], false));
  return result;
}

}  // namespace tessgrid
