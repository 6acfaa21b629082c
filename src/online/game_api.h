// The endpoints of the game's API and the records they speak.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "online/http_client.h"

namespace tessgrid {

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
};

struct RequestUpload {
  std::int32_t highest_score = 0;
  void Fields(Archive& a) { a("highest_score", highest_score); }
};

struct ResponseAuth {
  std::optional<User> user;
  void Fields(Archive& a) { a("user", user); }
};

struct RankUser {
  std::string user_name;
  std::string avatar;
  std::int32_t highest_score = 0;
  std::int32_t rank = 0;
  void Fields(Archive& a) { a("user_name", user_name)("avatar", avatar)("highest_score", highest_score)("rank", rank); }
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
