// The leaderboard records: one board as received from the game's server or as made up by the
// local simulation, and the row as a screen shows it.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessgrid {

namespace RankData {

struct ResponseRankData {
  std::string user_name;
  std::string avatar;  // a built-in avatar id ("Avatar3") or a picture address
  int highest_score = 0;
  int rank = 0;
};

struct RankBoardData {
  std::vector<std::shared_ptr<ResponseRankData>> Rank;
  std::shared_ptr<ResponseRankData> Self;  // one of the rows of Rank, or none
  // Made up on this device. Such a board is never shown as the server's, and never replaces it.
  bool simulated = false;

  bool HasRowsAndSelf() const { return Self && !Rank.empty(); }
};

struct FbResponseUserInfo {
  std::string id, name, picture_url, email;
};

namespace Error {
inline constexpr std::string_view TOKEN_IS_NULL = "token is null!";
inline constexpr std::string_view USER_INFO_ERROR = "info is not correct!";
inline constexpr std::string_view FB_NOT_READY_ERROR = "facebook is not ready";
}  // namespace Error

namespace ApiUrl {
inline constexpr std::string_view FB_INFO = "me?fields=id,name,email,picture&access_token=";
}

namespace StructData {
inline constexpr std::string_view ID = "id", NAME = "name", PICTURE = "picture", DATA = "data", URL = "url",
                                  EMAIL = "email";
}

namespace AvatarConst {
inline constexpr std::array<std::string_view, 8> IDS = {"Avatar1", "Avatar2", "Avatar3", "Avatar4",
                                                        "Avatar5", "Avatar6", "Avatar7", "Avatar8"};
}

}  // namespace RankData

using RankBoardPtr = std::shared_ptr<RankData::RankBoardData>;

// One row as the screens show it; `Rank` is the number the player reads (1 is the best).
struct RankPlayerData {
  std::string Name;
  int Rank = 0;
  int Score = 0;
  std::string Avatar;
  bool IsSelf = false;
};

// The number a player reads for a row of a board: the server counts from 0, the simulation
// from 1. The strip and the leaderboard screen both go through here, so they agree.
inline int ShownRank(const RankData::RankBoardData& board, const RankData::ResponseRankData& row) {
  return board.simulated ? row.rank : row.rank + 1;
}

}  // namespace tessgrid
