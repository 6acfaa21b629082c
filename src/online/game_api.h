// The endpoints of the game's API and the records they speak.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "online/http_client.h"

namespace tessgrid {

// What the screens can show of a server's texts: a name as long as the login board lets a player
// type one, and an avatar that is a built-in name or a picture's address. An address too long
// to be one is dropped, not cut, so the built-in avatar stands in.
inline constexpr std::size_t MAX_NAME_CHARS = 16;
inline constexpr std::size_t MAX_AVATAR_TEXT_BYTES = 2048;
inline constexpr std::size_t MAX_EMAIL_CHARS = 254;
// The rows a leaderboard answer may hold; the board shows far fewer.
inline constexpr std::size_t MAX_RANK_ROWS = 500;
std::string BoundAvatar(std::string avatar);
// A served name as the game keeps it: plain (PlainName), and no longer than a typed one, cut
// between words where it can be and never inside a letter.
std::string BoundName(std::string_view name);

struct RequestSignIn {
  std::string login_type;
  std::string id_token;
  void Fields(Archive& a) { a("login_type", login_type)("id_token", id_token); }
};

struct RequestWEXU {
  std::string wexu;
  void Fields(Archive& a) { a("wexu", wexu); }
};

struct RequestFacebook {
  std::string access_token;
  void Fields(Archive& a) { a("access_token", access_token); }
};

struct User {
  std::string user_name;
  std::string avatar;
  std::string email;
  std::int32_t highest_score = 0;
  void Fields(Archive& a) {
    a("user_name", user_name)("avatar", avatar)("email", email)("highest_score", highest_score);
  }
  void Bound() {
    user_name = BoundName(user_name);
    avatar = BoundAvatar(std::move(avatar));
    email = BoundText(std::move(email), MAX_EMAIL_CHARS);
  }
};

struct RequestUpload {
  std::int32_t highest_score = 0;
  void Fields(Archive& a) { a("highest_score", highest_score); }
};

struct ResponseAuth {
  std::optional<User> user;
  void Fields(Archive& a) { a("user", user); }
  void Bound() {
    if (user) user->Bound();
  }
};

struct RankUser {
  std::string user_name;
  std::string avatar;
  std::int32_t highest_score = 0;
  std::int32_t rank = 0;
  void Fields(Archive& a) { a("user_name", user_name)("avatar", avatar)("highest_score", highest_score)("rank", rank); }
  void Bound() {
    user_name = BoundName(user_name);
    avatar = BoundAvatar(std::move(avatar));
  }
};

struct ResponseRank {
  std::int32_t my_global_index = -1;
  std::int32_t my_friends_index = -1;
  std::vector<RankUser> friends_list;
  std::vector<RankUser> global_list;
  void Fields(Archive& a) {
    a("my_global_index", my_global_index)("my_friends_index", my_friends_index)("friends_list", friends_list)(
        "global_list", global_list);
  }
  void Bound() {
    for (std::vector<RankUser>* list : {&friends_list, &global_list}) {
      if (list->size() > MAX_RANK_ROWS) list->resize(MAX_RANK_ROWS);
      for (RankUser& row : *list) row.Bound();
    }
  }
};

class AuthService : public HttpClient {
 public:
  static AuthService& Default();

  void SignIn(const std::string& idToken, const std::string& loginType, Callback<ResponseAuth> callback);
  void SignInWEXU(const std::string& wexu, Callback<ResponseAuth> callback);
  // After the caller's callback, a success also refreshes the signed-in user's name and avatar.
  void PostUserInfo(const std::string& name, const std::string& avatar, std::int32_t highest, Callback<User> callback);
  void UpdateFriends(const std::string& token, Callback<ResponseEmpty> callback);
};

class RankService : public HttpClient {
 public:
  static RankService& Default();

  void UpdateScore(std::int32_t score, Callback<ResponseEmpty> callback);
  void GetRank(Callback<ResponseRank> callback);
};

}  // namespace tessgrid
