// The game API: sign-in, the player's leaderboard profile, friends and the classic leaderboard,
// under "/tessgrid/v1". A sign-in answers with a session cookie that names the player on the
// requests after it; players are kept in "rank/players.json" under the data folder, sessions
// only in memory, so a restarted server asks every game to sign in again.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <vector>

#include <fmt/core.h>

#include "engine/files.h"
#include "engine/json.h"
#include "service.h"

namespace tessgrid::server {

namespace {

constexpr const char* BASE = "/tessgrid/v1";
constexpr const char* COOKIE = "tg_session";
constexpr std::size_t MAX_NAME_BYTES = 64;
constexpr std::size_t MAX_AVATAR_BYTES = 512;
constexpr std::size_t MAX_BOARD_ROWS = 100;
// What a sign-in may carry: a device id, a provider's name and its token (a cloud ID token is
// about a kilobyte), each well within these.
constexpr std::size_t MAX_DEVICE_ID_BYTES = 128;
constexpr std::size_t MAX_LOGIN_TYPE_BYTES = 32;
constexpr std::size_t MAX_TOKEN_BYTES = 4096;

struct Player {
  std::string key;  // how the player signs in: "wexu:<id>" or "<login type>:<token>"
  std::string name;
  std::string avatar;
  std::int64_t best = 0;
  bool facebook = false;  // linked a Facebook account; every such player counts as a friend
};

class RankStore {
 public:
  explicit RankStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

  std::mutex lock;

  // The player of `key`, added when new; null when a new player could not be stored.
  Player* SignIn(const std::string& key) {
    for (Player& p : players_)
      if (p.key == key) return &p;
    players_.push_back(Player{key, "", "", 0, false});
    if (!Save()) {
      players_.pop_back();
      return nullptr;
    }
    return &players_.back();
  }
  // Changes a player and stores it; when the store cannot be written the player is left as it
  // was, so that what is answered is what is kept.
  template <class Change>
  bool Update(Player& p, Change change) {
    Player before = p;
    change(p);
    if (Save()) return true;
    p = std::move(before);
    return false;
  }
  std::string NewSession(const std::string& key) {
    static std::random_device device;
    std::string token = fmt::format("{:08x}{:08x}{:08x}{:08x}", device(), device(), device(), device());
    sessions_[token] = key;
    return token;
  }
  Player* BySession(const std::string& token) {
    auto it = sessions_.find(token);
    if (it == sessions_.end()) return nullptr;
    for (Player& p : players_)
      if (p.key == it->second) return &p;
    return nullptr;
  }
  const std::vector<Player>& Players() const { return players_; }
  bool Save() {
    Json root = Json::Array();
    for (const Player& p : players_) {
      JsonView row = root.View().Append();
      row.MakeObject();
      row.Set("key").SetString(p.key);
      row.Set("user_name").SetString(p.name);
      row.Set("avatar").SetString(p.avatar);
      row.Set("highest_score").SetInt(p.best);
      row.Set("facebook").SetBool(p.facebook);
    }
    return files::WriteAtomic(file_, root.Dump(1));
  }

 private:
  void Load() {
    std::optional<std::string> text = ReadFile(file_);
    if (!text) return;
    std::optional<Json> root = Json::Parse(*text);
    if (!root || !root->View().IsArray()) return;
    for (std::size_t i = 0; i < root->View().Size(); ++i) {
      JsonView row = root->View().At(i);
      Player p{row["key"].String(), row["user_name"].String(), row["avatar"].String(), row["highest_score"].Int(),
               row["facebook"].Bool()};
      if (!p.key.empty()) players_.push_back(std::move(p));
    }
  }

  std::filesystem::path file_;
  std::vector<Player> players_;
  std::map<std::string, std::string> sessions_;
};

void Answer(httplib::Response& res, int code, const std::string& message, const Json* data) {
  Json body = Json::Object();
  JsonView status = body.View().Set("status");
  status.MakeObject();
  status.Set("code").SetInt(code);
  status.Set("message").SetString(message);
  if (data) body.View().Set("data").Assign(data->View());
  res.status = 200;
  res.set_content(body.Dump(), "application/json");
}

void Refuse(httplib::Response& res, int status, const char* message) {
  res.status = status;
  res.set_content(message, "text/plain");
}

// A store that could not be written is a failure, never a success that keeps nothing.
void NotStored(httplib::Response& res) {
  Refuse(res, 503, "the player could not be stored");
}

Json UserJson(const Player& p) {
  Json user = Json::Object();
  user.View().Set("user_name").SetString(p.name);
  user.View().Set("avatar").SetString(p.avatar);
  user.View().Set("email").SetString("");
  user.View().Set("highest_score").SetInt(p.best);
  return user;
}

std::optional<Json> Body(const httplib::Request& req) {
  std::optional<Json> body = Json::Parse(req.body);
  if (!body || !body->View().IsObject()) return std::nullopt;
  return body;
}

// The best rows of the given players, best first, ranked from 0; `mine` becomes the caller's
// position. A caller below the cut still gets a row of their own, last, with their true rank.
Json Board(std::vector<const Player*> rows, const Player& self, std::int64_t& mine) {
  rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Player* p) { return p->name.empty(); }), rows.end());
  std::stable_sort(rows.begin(), rows.end(), [](const Player* a, const Player* b) { return a->best > b->best; });
  Json list = Json::Array();
  mine = -1;
  auto add = [&](std::size_t i) {
    JsonView row = list.View().Append();
    row.MakeObject();
    row.Set("user_name").SetString(rows[i]->name);
    row.Set("avatar").SetString(rows[i]->avatar);
    row.Set("highest_score").SetInt(rows[i]->best);
    row.Set("rank").SetInt(static_cast<std::int64_t>(i));
    if (rows[i] == &self) mine = static_cast<std::int64_t>(list.View().Size() - 1);
  };
  for (std::size_t i = 0; i < rows.size() && i < MAX_BOARD_ROWS; ++i) add(i);
  for (std::size_t i = MAX_BOARD_ROWS; mine < 0 && i < rows.size(); ++i)
    if (rows[i] == &self) add(i);
  return list;
}

}  // namespace

void RegisterRankService(httplib::Server& server, const ServerContext& context) {
  auto store = std::make_shared<RankStore>(context.dataDir / "rank" / "players.json");
  const std::string base = BASE;

  auto signIn = [store](httplib::Response& res, const std::string& key) {
    std::lock_guard guard(store->lock);
    Player* found = store->SignIn(key);
    if (!found) return NotStored(res);
    Player& p = *found;
    res.set_header("Set-Cookie", fmt::format("{}={}; Path=/; HttpOnly", COOKIE, store->NewSession(key)));
    Json data = Json::Object();
    data.View().Set("user").Assign(UserJson(p).View());
    Answer(res, 0, "", &data);
  };
  server.Post(base + "/wexu_sign_in", [signIn](const httplib::Request& req, httplib::Response& res) {
    std::optional<Json> body = Body(req);
    std::string wexu = body ? body->View()["wexu"].String() : "";
    if (wexu.empty()) return Refuse(res, 400, "no device id");
    if (wexu.size() > MAX_DEVICE_ID_BYTES) return Refuse(res, 413, "the device id is too long");
    signIn(res, "wexu:" + wexu);
  });
  server.Post(base + "/sign_in", [signIn](const httplib::Request& req, httplib::Response& res) {
    std::optional<Json> body = Body(req);
    std::string type = body ? body->View()["login_type"].String() : "";
    std::string token = body ? body->View()["id_token"].String() : "";
    if (type.empty() || token.empty()) return Refuse(res, 400, "no token");
    if (type.size() > MAX_LOGIN_TYPE_BYTES || token.size() > MAX_TOKEN_BYTES)
      return Refuse(res, 413, "the login type or token is too long");
    // The desktop cloud stand-in's ID tokens read "local.<account>.<nonce>": the account is the
    // player, the nonce changes with every token. This stand-in takes the account on trust; a
    // server behind a real cloud platform checks the token with it instead.
    if (token.starts_with("local.")) {
      std::string account = token.substr(6);
      account = account.substr(0, account.find('.'));
      if (account.empty()) return Refuse(res, 400, "no account in the token");
      return signIn(res, type + ":" + account);
    }
    signIn(res, type + ":" + token);
  });

  // Runs `handle` for the player of the request's session, or answers 401.
  auto signedIn = [store](auto handle) {
    return [store, handle](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard guard(store->lock);
      std::string cookies = req.get_header_value("Cookie");
      std::string token;
      std::string prefix = std::string(COOKIE) + "=";
      if (std::size_t at = cookies.find(prefix); at != std::string::npos) {
        token = cookies.substr(at + prefix.size());
        token = token.substr(0, token.find(';'));
      }
      Player* player = store->BySession(token);
      if (!player) return Refuse(res, 401, "sign in first");
      handle(*store, *player, req, res);
    };
  };

  server.Post(base + "/user_info",
              signedIn([](RankStore& s, Player& p, const httplib::Request& req, httplib::Response& res) {
                std::optional<Json> body = Body(req);
                if (!body) return Refuse(res, 400, "not a profile");
                std::string name = body->View()["user_name"].String();
                std::string avatar = body->View()["avatar"].String();
                if (name.empty() || name.size() > MAX_NAME_BYTES)
                  return Answer(res, 2, "the name is empty or too long", nullptr);
                if (avatar.empty() || avatar.size() > MAX_AVATAR_BYTES) return Answer(res, 3, "no avatar", nullptr);
                const std::int64_t best = body->View()["highest_score"].Int();
                if (!s.Update(p, [&](Player& q) {
                      q.name = name;
                      q.avatar = avatar;
                      q.best = std::max(q.best, best);
                    }))
                  return NotStored(res);
                Json data = UserJson(p);
                Answer(res, 0, "", &data);
              }));
  server.Post(base + "/update_friends",
              signedIn([](RankStore& s, Player& p, const httplib::Request& req, httplib::Response& res) {
                std::optional<Json> body = Body(req);
                const std::string token = body ? body->View()["access_token"].String() : "";
                if (token.empty()) return Answer(res, 4, "no access token", nullptr);
                if (token.size() > MAX_TOKEN_BYTES) return Refuse(res, 413, "the access token is too long");
                if (!s.Update(p, [](Player& q) { q.facebook = true; })) return NotStored(res);
                Answer(res, 0, "", nullptr);
              }));
  server.Post(base + "/rank",
              signedIn([](RankStore& s, Player& p, const httplib::Request& req, httplib::Response& res) {
                std::optional<Json> body = Body(req);
                if (!body) return Refuse(res, 400, "not a score");
                std::int64_t score = body->View()["highest_score"].Int(-1);
                if (score < 0) return Answer(res, 5, "no score", nullptr);
                if (!s.Update(p, [score](Player& q) { q.best = std::max(q.best, score); })) return NotStored(res);
                Answer(res, 0, "", nullptr);
              }));
  server.Get(base + "/rank", signedIn([](RankStore& s, Player& p, const httplib::Request&, httplib::Response& res) {
               std::vector<const Player*> everyone;
               std::vector<const Player*> friends;
               for (const Player& other : s.Players()) {
                 everyone.push_back(&other);
                 if (&other == &p || (p.facebook && other.facebook)) friends.push_back(&other);
               }
               std::int64_t globalIndex = -1;
               std::int64_t friendsIndex = -1;
               Json data = Json::Object();
               data.View().Set("global_list").Assign(Board(everyone, p, globalIndex).View());
               data.View().Set("friends_list").Assign(Board(friends, p, friendsIndex).View());
               data.View().Set("my_global_index").SetInt(globalIndex);
               data.View().Set("my_friends_index").SetInt(friendsIndex);
               Answer(res, 0, "", &data);
             }));
}

}  // namespace tessgrid::server
