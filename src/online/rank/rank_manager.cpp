/*
 * Fetches the leaderboards, uploads the classic best score and the player's name and avatar, and
 * repeats uploads that were lost. Server requests wait for sign-in through `WithAuth` and answer
 * later on a callback. Boards from `SaveRankData` and boards from `BuildSimulated` live in
 * separate members, so neither overwrites the other. The rest of the game is reached through
 * `hooks`, where an unset hook skips its step or gives 0. `Init` must run before the stored
 * profile and flags are read, and `Create` sees to that.
 */
#include "online/rank/rank_manager.h"

#include <algorithm>
#include <random>

#include "analytics/game_analytics.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "core/env/env.h"
#include "core/util/prefs_tool.h"
#include "engine/context.h"
#include "engine/i18n/localization.h"
#include "engine/json.h"
#include "engine/log.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "online/game_api.h"
#include "online/rank/dummy_leaderboard_manager.h"
#include "platform/social_service.h"

namespace tessgrid {

RankManager::Hooks RankManager::hooks;

namespace {

constexpr const char* ACCOUNT_KEY = "server_account_created";
constexpr const char* NAME_KEY = "rank_user_name";
constexpr const char* AVATAR_KEY = "rank_user_avatar";
constexpr const char* FB_SYNC_KEY = "fb_info_synced";
constexpr const char* FRIENDS_DAY_KEY = "fb_update_friends";
constexpr const char* USER_INFO_KEY = "user_info_update";
constexpr const char* DEFAULT_AVATAR = "Avatar1";

// With no `withAuth` hook neither handler runs, so the request ends here without an answer.
void WithAuth(RankAuthPurpose purpose, std::function<void()> onSuccess, std::function<void()> onFailed = {}) {
  if (RankManager::hooks.withAuth) RankManager::hooks.withAuth(purpose, std::move(onSuccess), std::move(onFailed));
}

int ClassicBest() {
  return RankManager::hooks.classicBest ? RankManager::hooks.classicBest() : 0;
}

int ClassicPrevBest() {
  return RankManager::hooks.classicPrevBest ? RankManager::hooks.classicPrevBest() : 0;
}

// `Self` shares its row with `Rank` and is no copy, so a change to one shows in the other. An
// index that matches no row, such as -1, leaves `Self` empty. Ranks are kept as sent, counted from
// 0, and `simulated` stays false so that `ShownRank` adds the 1.
RankBoardPtr BoardFrom(const std::vector<RankUser>& list, int selfIndex) {
  auto board = std::make_shared<RankData::RankBoardData>();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const RankUser& u = list[i];
    auto row = std::make_shared<RankData::ResponseRankData>(
        RankData::ResponseRankData{u.user_name, u.avatar, u.highest_score, u.rank});
    board->Rank.push_back(row);
    if (static_cast<int>(i) == selfIndex) board->Self = row;
  }
  return board;
}

// The server's world rows, best first, with the player, who has no row of their own there, put
// in by their best score after the players who score more. Ranks count places from 0, as the
// server's do, so the player's is never above the number of players shown plus one.
std::pair<RankBoardPtr, RankBoardPtr> PlacedAmong(const std::vector<RankUser>& list, const std::string& name,
                                                  const std::string& avatar, int best) {
  auto world = std::make_shared<RankData::RankBoardData>();
  // The strict comparison puts the player ahead of those with an equal score. For scores 900, 700,
  // 700 and a best of 700 the place is 1, the ranks become 0, 1, 2, 3, and the player reads 2.
  std::size_t place = 0;
  while (place < list.size() && list[place].highest_score > best) ++place;
  int rank = 0;
  // Runs one step past the last row so that a player who scores less than everyone, or meets an
  // empty list, is still put in at the end. The rows' own ranks are dropped and counted anew,
  // since the inserted row pushes later ones down.
  for (std::size_t i = 0; i <= list.size(); ++i) {
    if (i == place) {
      world->Self =
          std::make_shared<RankData::ResponseRankData>(RankData::ResponseRankData{name, avatar, best, rank++});
      world->Rank.push_back(world->Self);
    }
    if (i < list.size())
      world->Rank.push_back(std::make_shared<RankData::ResponseRankData>(
          RankData::ResponseRankData{list[i].user_name, list[i].avatar, list[i].highest_score, rank++}));
  }
  // The friends board holds the player alone, through the same row object as the world board.
  auto friends = std::make_shared<RankData::RankBoardData>();
  friends->Rank.push_back(world->Self);
  friends->Self = world->Self;
  return {world, friends};
}

std::string TermText(std::string_view key) {
  return i18n::Localization::Get().Translate(key);
}

}  // namespace

// The constructor does not load the stored values, so a manager made without this call lacks the
// player's name and flags. A second call replaces the manager, which is why late answers look up
// `Instance()` again.
RankManager& RankManager::Create() {
  instance_ = std::make_unique<RankManager>();
  instance_->Init();
  return *instance_;
}

RankManager::RankManager() {
  for (std::string_view id : RankData::AvatarConst::IDS) avatarResDic.emplace(std::string(id), std::string(id));
  // Starts as failed so that the first `ProcessDirtyData` uploads the best score once, which
  // covers an upload lost in an earlier run.
  _scoreUpdateFail = true;
  _shouldShowNewBag = true;
}

double RankManager::Now() {
  return Context::Get().clock.realTime;
}

void RankManager::Init() {
  _shouldShowNewBag = !Env::Flag(FlagNewRank);
  // Only an empty field is loaded, so a name or avatar set before this call wins over the stored
  // one.
  if (_userName.empty()) _userName = PrefsTool::GetKey(NAME_KEY, "");
  if (AvatarUrl.empty()) AvatarUrl = PrefsTool::GetKey(AVATAR_KEY, "");
  // A name stored whole from a server before names were bounded and cleaned is mended and stored
  // again.
  std::string name = BoundName(_userName);
  std::string avatar = BoundAvatar(AvatarUrl);
  if (name != _userName || avatar != AvatarUrl) {
    log::Warn("the stored leaderboard name or avatar was too long or held control marks; it is mended");
    _userName = std::move(name);
    // An avatar that comes out empty is replaced, because `AccountCreated` needs a non-empty one
    // beside the name.
    AvatarUrl = avatar.empty() ? std::string(DEFAULT_AVATAR) : std::move(avatar);
    SaveUserInfo();
  }
  _accountCreated = PrefsTool::GetKey(ACCOUNT_KEY, 0);
  _fbInfoSync = PrefsTool::GetKey(FB_SYNC_KEY, 0);
  _updateFriendsDay = PrefsTool::GetKey(FRIENDS_DAY_KEY, 0);
  _userInfoUpdated = PrefsTool::GetKey(USER_INFO_KEY, USER_INFO_NO_SET);
  // Both ends of the range can be drawn. The number is a countdown for `UpdateBestScoreRandom`.
  _updateScoreSeed = std::uniform_int_distribution<int>(SEED_MIN, SEED_MAX)(Context::Get().random);
}

// The stored flag alone is not enough here: a name and an avatar must be held as well.
bool RankManager::AccountCreated() const {
  return !_userName.empty() && !AvatarUrl.empty() && _accountCreated == AccountCreatedValue;
}

void RankManager::SetAccountCreated(bool created) {
  _accountCreated = created ? AccountCreatedValue : 0;
  PrefsTool::SetKey(ACCOUNT_KEY, _accountCreated);
}

void RankManager::SetFbInfoSync(bool synced) {
  _fbInfoSync = synced ? FbInfoSyncValue : 0;
  PrefsTool::SetKey(FB_SYNC_KEY, _fbInfoSync);
}

// The translated word is for showing only. `_userName` itself stays empty, and the checks for a
// missing name rely on that.
std::string RankManager::UserName() const {
  return _userName.empty() ? TermText("ui_leaderboard_you") : _userName;
}

// ---- Best score

void RankManager::UpdateBestScore() {
  // Leaves `_scoreUpdateFail` as it was, so an upload that is due stays due until a game manager
  // exists.
  if (!hooks.gameManagerExists || !hooks.gameManagerExists()) return;
  // Of the overloads only this one records its outcome in `_scoreUpdateFail`. An upload started
  // with the caller's own callback neither sets nor clears the retry.
  UpdateBestScore(ClassicBest(), [](const std::string&, bool success) {
    if (RankManager* m = Instance()) m->_scoreUpdateFail = !success;
  });
}

void RankManager::UpdateBestScore(MessageCallback callback) {
  UpdateBestScore(ClassicBest(), std::move(callback));
}

void RankManager::UpdateBestScore(int best, MessageCallback callback) {
  // A sign-in that fails is an upload that failed: the caller hears of it as of any other.
  WithAuth(
      RankAuthPurpose::BestScore,
      [best, callback] {
        RankService::Default().UpdateScore(
            best, [callback](EState state, const std::string& message, const std::optional<ResponseEmpty>&) {
              if (callback) callback(message, state == EState::Success);
            });
      },
      [callback] {
        if (callback) callback("no sign-in", false);
      });
}

// Spreads uploads out by sending on one call in several. With a countdown of 3 the first two calls
// lower it to 2 and 1 and return, and the third reaches 0, draws a new number and uploads.
void RankManager::UpdateBestScoreRandom() {
  if (--_updateScoreSeed > 0) return;
  _updateScoreSeed = std::uniform_int_distribution<int>(SEED_MIN, SEED_MAX)(Context::Get().random);
  UpdateBestScore();
}

// ---- Repairs of lost uploads

void RankManager::CheckDirtyState() {
  // At most once in 30 s, the first call included.
  const double now = Now();
  // The flag lets the first call through whatever the clock reads. A call at 12 s blocks others
  // until 42 s, and one at exactly 42 s passes.
  if (_dirtyStamped && now < _checkDirtyStateCd) return;
  _dirtyStamped = true;
  _checkDirtyStateCd = now + DIRTY_CD_SECONDS;
  ProcessDirtyData();
}

void RankManager::ProcessDirtyData() {
  const int best = ClassicBest();
  auto repost = [this, best] {
    UpdateUserInfo(_userName, AvatarUrl, "", best, [](const std::string&, bool success) {
      if (RankManager* m = Instance()) m->OnUpdateUserInfo(success, m->_userName, m->AvatarUrl);
    });
  };
  // This state means a post was marked as begun and never marked as completed, for instance
  // because the game was closed in between. Without a name there is nothing to repeat.
  if (_userInfoUpdated == USER_INFO_UPLOADING && !_userName.empty()) {
    repost();
  } else if (hooks.signedInUserName && !_userName.empty()) {
    // An empty name here is a signed-in account that lacks the name held on this device, so the
    // local one is sent. No value at all is a different case and sends nothing.
    std::optional<std::string> signedIn = hooks.signedInUserName();
    if (signedIn && signedIn->empty()) repost();
  }
  if (_scoreUpdateFail) UpdateBestScore();
}

// ---- Boards

void RankManager::SaveRankData(const ResponseRank& answer) {
  // New boards are built and the pointers swapped, so a screen still holding an earlier board
  // keeps its rows unchanged.
  _worldRankData = BoardFrom(answer.global_list, answer.my_global_index);
  _friendRankData = BoardFrom(answer.friends_list, answer.my_friends_index);
}

// Once signed in, a failed request still answers, with the boards kept from before. A caller
// therefore cannot tell old boards from new ones by the callback alone.
void RankManager::SendRankRequest(BoardsCallback callback) {
  WithAuth(RankAuthPurpose::RankBoard, [callback] {
    RankService::Default().GetRank(
        [callback](EState state, const std::string& message, const std::optional<ResponseRank>& data) {
          RankManager* m = Instance();
          if (!m) return;
          if (state == EState::Success && data)
            m->SaveRankData(*data);
          else
            log::Warn("leaderboard: the boards did not come ({}: {})", StateName(state), message);
          if (callback) callback(m->_worldRankData, m->_friendRankData);
        });
  });
}

void RankManager::FetchRankData(BoardsCallback callback) {
  SendRankRequest(std::move(callback));
}

void RankManager::FetchRankDataWithCd(BoardsCallback callback) {
  // One request in 30 s, the first one included; the boards it brought answer the others.
  const double now = Now();
  if (_fetchStamped && now < _fetchRankCd) {
    // Answers before the call returns, so the caller must be ready for its callback by then.
    if (callback) callback(_worldRankData, _friendRankData);
    return;
  }
  // Stamped when the request is sent and not when it succeeds, so a failed request also uses up
  // the 30 s.
  _fetchStamped = true;
  _fetchRankCd = now + FETCH_CD_SECONDS;
  SendRankRequest(std::move(callback));
}

void RankManager::FetchRankDataInResult(BoardsCallback callback) {
  if (_accountCreated != AccountCreatedValue) {
    // With a server to ask, a player without a profile is placed among its real players: the
    // invented board would claim a rank of hundreds on a server that holds a handful. Without
    // one, or when it does not answer, the invented board stands.
    if (HttpClient::SERVER_URL().empty()) {
      FetchOldRankData(std::move(callback));
      return;
    }
    PlaceAmongServerPlayers(std::move(callback));
    return;
  }
  // The score goes up first so that the board fetched next can already count the new best. If the
  // upload fails both boards are null, and listeners have to check for that.
  UpdateBestScore([this, callback](const std::string&, bool success) {
    if (!success) {
      if (callback) callback(nullptr, nullptr);
      return;
    }
    SendRankRequest(callback);
  });
}

// Falls back to the invented board in three cases: sign-in fails, the request fails, or the
// server's list is empty. The placed boards go straight to the callback and are not stored, so
// `_worldRankData` keeps what the server last sent.
void RankManager::PlaceAmongServerPlayers(BoardsCallback callback) {
  auto simulated = [callback] {
    if (RankManager* m = Instance()) m->FetchOldRankData(callback);
  };
  WithAuth(
      RankAuthPurpose::RankBoard,
      [callback, simulated] {
        RankService::Default().GetRank(
            [callback, simulated](EState state, const std::string& message, const std::optional<ResponseRank>& data) {
              RankManager* m = Instance();
              if (!m) return;
              if (state != EState::Success || !data || data->global_list.empty()) {
                log::Warn("leaderboard: no server board for the result ({}: {})", StateName(state), message);
                simulated();
                return;
              }
              // The name, avatar and best are read when the answer arrives, not when the request
              // was made.
              auto [world, friends] = PlacedAmong(data->global_list, m->UserName(), m->AvatarUrl, ClassicBest());
              if (callback) callback(world, friends);
            });
      },
      simulated);
}

// `world` and `friends` are the caller's own slots and are replaced by new boards even when there
// is no callback. Ranks here count from 1, and `simulated` tells `ShownRank` not to add another 1.
void RankManager::BuildSimulated(int newBest, const DummyResult& result, RankBoardPtr& world, RankBoardPtr& friends,
                                 const BoardsCallback& callback) {
  const std::string player = TermText("ui_leaderboard_player");
  world = std::make_shared<RankData::RankBoardData>();
  world->simulated = true;
  const int m = static_cast<int>(result.FrontPlayers.size());
  for (int i = 0; i < m; ++i) {
    // The players in front end just above the player. With `CurrentRank` 12 and three in front,
    // they get 9, 10 and 11.
    const int rank = result.CurrentRank - m + i;
    // Near the top there may be more front players than places. At rank 2 with three in front the
    // ranks come out as -1, 0 and 1, so only the last and closest player is kept.
    if (rank < 1) continue;
    world->Rank.push_back(std::make_shared<RankData::ResponseRankData>(
        RankData::ResponseRankData{player, "", result.FrontPlayers[i], rank}));
  }
  auto self = std::make_shared<RankData::ResponseRankData>(
      RankData::ResponseRankData{TermText("ui_leaderboard_you"), "", newBest, result.CurrentRank});
  world->Rank.push_back(self);
  world->Self = self;
  int next = result.CurrentRank;
  // `BackPlayers` is lowest first, so it is read backwards to go down the board. With the player
  // at 12, {900, 910, 920} gives 920 rank 13, 910 rank 14 and 900 rank 15.
  for (auto it = result.BackPlayers.rbegin(); it != result.BackPlayers.rend(); ++it)
    world->Rank.push_back(
        std::make_shared<RankData::ResponseRankData>(RankData::ResponseRankData{player, "", *it, ++next}));
  friends = std::make_shared<RankData::RankBoardData>();
  friends->simulated = true;
  friends->Rank.push_back(self);
  friends->Self = self;
  std::stable_sort(world->Rank.begin(), world->Rank.end(),
                   [](const auto& a, const auto& b) { return a->rank < b->rank; });
  if (callback) callback(world, friends);
}

// Without a `DummyLeaderBoardManager` no board is built and the callback is not called. The same
// holds for the two modes below.
void RankManager::FetchOldRankData(BoardsCallback callback) {
  DummyLeaderBoardManager* dummy = DummyLeaderBoardManager::Instance();
  if (!dummy) return;
  const int best = ClassicBest();
  BuildSimulated(best, dummy->GetResult(best, ClassicPrevBest()), _worldRankDataLocal, _friendRankDataLocal, callback);
}

void RankManager::FetchOldRankDataIq(BoardsCallback callback) {
  DummyLeaderBoardManager* dummy = DummyLeaderBoardManager::Instance();
  if (!dummy) return;
  IqGameManager* iq = IqGameManager::Instance();
  const int best = iq ? iq->Storage.BestIqScore : 0;
  const int pre = iq ? iq->Storage.PreBestInLeaderBoard : 0;
  BuildSimulated(best, dummy->GetResultIq(best, pre), _worldRankDataIq, _friendRankDataIq, callback);
}

void RankManager::FetchOldRankDataChallenge(BoardsCallback callback) {
  DummyLeaderBoardManager* dummy = DummyLeaderBoardManager::Instance();
  if (!dummy) return;
  auto [best, pre] = hooks.challengeBests ? hooks.challengeBests() : std::pair<int, int>{0, 0};
  BuildSimulated(best, dummy->GetResultChallenge(best, pre), _worldRankDataChallenge, _friendRankDataChallenge,
                 callback);
}

// ---- The player's name and avatar

void RankManager::UpdateUserInfo(const std::string& givenName, const std::string& avatar, const std::string& email,
                                 int highest, MessageCallback callback) {
  (void)email;  // the server takes no e-mail
  // Cleaning comes before the empty check, because a name that was given can have nothing left
  // afterwards.
  const std::string name = PlainName(givenName);
  const std::string shown = avatar.empty() ? DEFAULT_AVATAR : avatar;
  if (name.empty()) {
    if (callback) callback(std::string(RankData::Error::USER_INFO_ERROR), false);
    _userName = name;
    AvatarUrl = shown;
    // With an empty name `SaveUserInfo` returns early, so the stored name and avatar survive
    // although the ones in memory have changed.
    SaveUserInfo();
    return;
  }
  // The profile dialogs wait for this answer, so a sign-in that fails answers too.
  WithAuth(
      RankAuthPurpose::UserInfo,
      [name, shown, highest, callback] {
        AuthService::Default().PostUserInfo(
            name, shown, highest,
            [callback](EState state, const std::string& message, const std::optional<User>& user) {
              const bool ok = state == EState::Success;
              // The manager takes over the answer before the caller hears of it, so a dialog that
              // reads the name in its callback sees the new one. A success without a user record
              // keeps the current name and avatar but still marks the post as completed.
              if (RankManager* m = Instance())
                m->OnUpdateUserInfo(ok, user ? std::optional(user->user_name) : std::nullopt,
                                    user ? std::optional(user->avatar) : std::nullopt);
              // A failure without a message reports the state's name, so the caller has some text
              // to show. A success may carry an empty message.
              if (callback) callback(message.empty() && !ok ? StateName(state) : message, ok);
            });
      },
      [callback] {
        if (callback) callback("no sign-in", false);
      });
}

void RankManager::OnUpdateUserInfo(bool success, const std::optional<std::string>& name,
                                   const std::optional<std::string>& avatar) {
  // A failed post changes nothing: the name and avatar the player had stay theirs.
  if (!success) return;
  // The server's version replaces the local one and is bounded again before it is stored, whatever
  // was posted.
  if (name) _userName = BoundName(*name);
  if (avatar) AvatarUrl = BoundAvatar(*avatar);
  SaveUserInfo();
  _userInfoUpdated = USER_INFO_COMPLETED;
  PrefsTool::SetKey(USER_INFO_KEY, _userInfoUpdated);
}

void RankManager::SaveUserInfo() {
  // Name and avatar are stored as a pair or not at all, so an empty name never overwrites a stored
  // one.
  if (_userName.empty()) return;
  PrefsTool::SetKey(NAME_KEY, _userName);
  PrefsTool::SetKey(AVATAR_KEY, AvatarUrl);
}

// Reads the stored name first and uses the one in memory only when none is stored, so the two can
// differ after a rejected name.
std::string RankManager::GetUserInfoName() const {
  return PrefsTool::GetKey(NAME_KEY, _userName);
}

std::string RankManager::GetUserInfoAvatar() const {
  return PrefsTool::GetKey(AVATAR_KEY, AvatarUrl);
}

// Memory and storage change together, so a post marked `USER_INFO_UPLOADING` here is still found
// by `ProcessDirtyData` after a restart.
void RankManager::UpdateUserInfoFlag(int flag) {
  _userInfoUpdated = flag;
  PrefsTool::SetKey(USER_INFO_KEY, flag);
}

// ---- The social profile and friends

std::optional<RankData::FbResponseUserInfo> RankManager::ParseFbUser(const std::string& raw) {
  std::optional<Json> parsed = Json::Parse(raw);
  if (!parsed || !parsed->View().IsObject()) {
    log::Warn("parse fb user info fail:{0}", "not a profile");
    return std::nullopt;
  }
  JsonView v = parsed->View();
  RankData::FbResponseUserInfo info;
  info.id = v["id"].String();
  info.name = v["name"].String();
  info.email = v["email"].String();
  info.picture_url = v["picture"]["data"]["url"].String();
  return info;
}

namespace {
// The profile as the social service hands it: its fields, the picture as an address or as
// the graph's own {"data": {"url": ...}}.
std::optional<RankData::FbResponseUserInfo> ProfileOf(const SocialResult& result) {
  // A field the service left out becomes an empty string, so `ProfileOf` itself does not fail on a
  // partial profile.
  auto field = [&](const char* key) {
    auto it = result.profile.find(key);
    return it == result.profile.end() ? std::string() : it->second;
  };
  RankData::FbResponseUserInfo info{field("id"), field("name"), field("picture"), field("email")};
  // The first character decides the form: a brace means the graph's object, anything else is taken
  // as the address itself. An object that cannot be parsed gives an empty address, for which
  // `UpdateUserInfo` later puts in `DEFAULT_AVATAR`.
  if (!info.picture_url.empty() && info.picture_url.front() == '{') {
    std::optional<Json> picture = Json::Parse(info.picture_url);
    info.picture_url = picture ? picture->View()["data"]["url"].String() : std::string();
  }
  return info;
}
}  // namespace

// The checks for the token and for the service answer at once, before anything is sent. After that
// the profile passes through `UpdateUserInfo`, which gives the final answer.
void RankManager::ApplyFbUserInfo(const std::string& token, int highest, MessageCallback callback) {
  if (token.empty()) {
    if (callback) callback(std::string(RankData::Error::TOKEN_IS_NULL), false);
    return;
  }
  if (!hooks.socialReady || !hooks.socialReady() || !hooks.socialGraph) {
    if (callback) callback(std::string(RankData::Error::FB_NOT_READY_ERROR), false);
    return;
  }
  hooks.socialGraph(std::string(RankData::ApiUrl::FB_INFO) + token, [highest, callback](const SocialResult& r) {
    if (r.cancelled || !r.error.empty() || r.profile.empty()) {
      // A cancelled request or an empty profile may carry no error text, so a fixed message stands
      // in.
      if (callback) callback(r.error.empty() ? std::string(RankData::Error::USER_INFO_ERROR) : r.error, false);
      return;
    }
    std::optional<RankData::FbResponseUserInfo> info = ProfileOf(r);
    if (!info) {
      if (callback) callback(std::string(RankData::Error::USER_INFO_ERROR), false);
      return;
    }
    if (hooks.setUserProperty) hooks.setUserProperty("facebook_id", info->id);
    if (RankManager* m = Instance()) m->UpdateUserInfo(info->name, info->picture_url, info->email, highest, callback);
  });
}

// Sets the same user property as `ApplyFbUserInfo` but leaves the name and avatar alone, and gives
// up silently since it has no callback.
void RankManager::UploadFacebookId(const std::string& token) {
  if (token.empty() || !hooks.socialReady || !hooks.socialReady() || !hooks.socialGraph) return;
  hooks.socialGraph(std::string(RankData::ApiUrl::FB_INFO) + token, [](const SocialResult& r) {
    if (r.cancelled || !r.error.empty() || r.profile.empty()) return;
    if (std::optional<RankData::FbResponseUserInfo> info = ProfileOf(r); info && hooks.setUserProperty)
      hooks.setUserProperty("facebook_id", info->id);
  });
}

void RankManager::UpdateFbFriendDaily(MessageCallback callback) {
  const std::int64_t today = Env::DaysSinceFirstLaunch();
  // A repeated call on the same day returns without calling the callback.
  if (_updateFriendsDay == today) return;
  UpdateFbFriends(std::move(callback));
  // The day is noted once the request has been started, whatever its answer, so a failed update is
  // not tried again that day through this method.
  _updateFriendsDay = today;
  PrefsTool::SetKey(FRIENDS_DAY_KEY, static_cast<int>(today));
}

void RankManager::UpdateFbFriends(MessageCallback callback) {
  WithAuth(RankAuthPurpose::FriendsBoard, [callback] {
    // The token is fetched after sign-in has finished, so it is the one valid at that moment and
    // not at the time of the call. An empty one is answered as an error by the overload below.
    std::string token = hooks.socialToken ? hooks.socialToken() : std::string();
    if (RankManager* m = Instance()) m->UpdateFbFriends(token, callback);
  });
}

void RankManager::UpdateFbFriends(const std::string& token, MessageCallback callback) {
  if (token.empty()) {
    if (callback) callback(std::string(RankData::Error::TOKEN_IS_NULL), false);
    return;
  }
  AuthService::Default().UpdateFriends(
      token, [callback](EState state, const std::string& message, const std::optional<ResponseEmpty>&) {
        if (callback) callback(message, state == EState::Success);
      });
}

// ---- Avatars and the badge

std::string RankManager::GetAvatarPath(std::string_view id) const {
  auto it = avatarResDic.find(id);
  // An unknown id, a picture address included, gets the default avatar's sprite. `at` throws if
  // the default is missing, so the entry put in by the constructor must stay.
  const std::string& sprite = it == avatarResDic.end() ? avatarResDic.at(DEFAULT_AVATAR) : it->second;
  return std::string(AtlasPath) + "/" + sprite;
}

bool RankManager::IsRemoteAvatar(std::string_view url) {
  // `substr` stops at the end of a shorter string, so short ids compare unequal without a length
  // check. The comparison is case-sensitive.
  return !url.empty() && url.substr(0, HttpPrefix.size()) == HttpPrefix;
}

// The mark is what `Init` reads back, inverted, at the next start. Without it the badge would
// return.
void RankManager::TakeNewRankTask() {
  _shouldShowNewBag = false;
  Env::Mark(FlagNewRank);
}

}  // namespace tessgrid
