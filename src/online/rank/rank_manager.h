// The client side of the classic leaderboards on the game's server: uploads the best score,
// fetches the world and friends boards, keeps the player's leaderboard name and avatar, and
// builds the local boards of players without an account (see dummy_leaderboard_manager.h).
//
// Every request waits for sign-in through `hooks.withAuth`. While no sign-in is connected
// nothing is sent and no callback runs, so whoever waits keeps a time-out of its own.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/hook.h"
#include "online/rank/rank_data.h"

namespace tessgrid {

struct SocialResult;
struct ResponseRank;
struct DummyResult;

enum class RankAuthPurpose { BestScore, RankBoard, UserInfo, FriendsBoard };

class RankManager {
 public:
  using BoardsCallback = std::function<void(RankBoardPtr world, RankBoardPtr friends)>;
  using MessageCallback = std::function<void(const std::string& message, bool success)>;

  static constexpr int AccountCreatedValue = 1, FbInfoSyncValue = 1;
  static constexpr int USER_INFO_NO_SET = 0, USER_INFO_UPLOADING = -1, USER_INFO_COMPLETED = 1;
  static constexpr std::string_view AtlasPath = "RankBoardAtlas/PlayerAvatar";
  static constexpr std::string_view HttpPrefix = "http";
  static constexpr std::string_view FlagNewRank = "flag-new-rank";
  static constexpr double FETCH_CD_SECONDS = 30, DIRTY_CD_SECONDS = 30;
  static constexpr int SEED_MIN = 3, SEED_MAX = 7;

  // What the leaderboard asks of sign-in, the board and the social network. Set at start-up.
  struct Hooks {
    // Runs `onSuccess` once a signed-in user exists; `onFailed` (may be empty) otherwise.
    Hook<void(RankAuthPurpose, std::function<void()> onSuccess, std::function<void()> onFailed)> withAuth{
        "RankManager.Hooks.withAuth"};
    // The signed-in user's leaderboard name; none without a signed-in user.
    Hook<std::optional<std::string>()> signedInUserName{"RankManager.Hooks.signedInUserName"};
    Hook<bool()> gameManagerExists{"RankManager.Hooks.gameManagerExists"};
    // The sign-in is through the social network.
    Hook<bool()> isFacebookMode{"RankManager.Hooks.isFacebookMode"};
    Hook<int()> classicBest{"RankManager.Hooks.classicBest"};
    Hook<int()> classicPrevBest{"RankManager.Hooks.classicPrevBest"};
    // The current Jigsaw Challenge level's best and previous best.
    Hook<std::pair<int, int>()> challengeBests{"RankManager.Hooks.challengeBests"};
    // The social network: ready, the current access token (empty for none), the profile.
    Hook<bool()> socialReady{"RankManager.Hooks.socialReady"};
    Hook<std::string()> socialToken{"RankManager.Hooks.socialToken"};
    Hook<void(const std::string& request, std::function<void(const SocialResult&)>)> socialGraph{
        "RankManager.Hooks.socialGraph"};
    Hook<void(const std::string& name, const std::string& value)> setUserProperty{"RankManager.Hooks.setUserProperty"};
  };
  static Hooks hooks;

  static RankManager& Create();
  static RankManager* Instance() { return instance_.get(); }
  static void Destroy() { instance_.reset(); }

  RankManager();
  void Init();

  bool AccountCreated() const;
  void SetAccountCreated(bool created);
  bool FbInfoSync() const { return _fbInfoSync == FbInfoSyncValue; }
  void SetFbInfoSync(bool synced);
  std::string UserName() const;
  std::string AvatarUrl;

  void UpdateBestScore();
  void UpdateBestScore(MessageCallback callback);
  void UpdateBestScore(int best, MessageCallback callback);
  void UpdateBestScoreRandom();
  void CheckDirtyState();

  void FetchRankData(BoardsCallback callback);
  void FetchRankDataWithCd(BoardsCallback callback);
  void FetchRankDataInResult(BoardsCallback callback);
  void FetchRankDataInResultIq(BoardsCallback callback) { FetchOldRankDataIq(std::move(callback)); }
  void FetchRankDataInResultChallenge(BoardsCallback callback) { FetchOldRankDataChallenge(std::move(callback)); }
  void FetchOldRankData(BoardsCallback callback);
  void FetchOldRankDataIq(BoardsCallback callback);
  void FetchOldRankDataChallenge(BoardsCallback callback);

  // The answer's rows are kept as the server's classic boards.
  void SaveRankData(const ResponseRank& answer);

  void UpdateUserInfo(const std::string& name, const std::string& avatar, const std::string& email, int highest,
                      MessageCallback callback);
  void OnUpdateUserInfo(bool success, const std::optional<std::string>& name, const std::optional<std::string>& avatar);
  void SaveUserInfo();
  std::string GetUserInfoName() const;
  std::string GetUserInfoAvatar() const;

  void ApplyFbUserInfo(const std::string& token, int highest, MessageCallback callback);
  void UploadFacebookId(const std::string& token);
  static std::optional<RankData::FbResponseUserInfo> ParseFbUser(const std::string& raw);
  void UpdateFbFriends(MessageCallback callback);
  void UpdateFbFriends(const std::string& token, MessageCallback callback);
  void UpdateFbFriendDaily(MessageCallback callback);

  std::string GetAvatarPath(std::string_view id) const;
  static bool IsRemoteAvatar(std::string_view url);

  bool HasNewRankFlag() const { return _shouldShowNewBag; }
  void TakeNewRankTask();
  void UpdateUserInfoFlag(int flag);

  // ---- Read by screens and tests ----
  const RankBoardPtr& WorldRankData() const { return _worldRankData; }
  const RankBoardPtr& FriendRankData() const { return _friendRankData; }
  const RankBoardPtr& SimulatedWorld() const { return _worldRankDataLocal; }
  const RankBoardPtr& WorldRankDataIq() const { return _worldRankDataIq; }
  const RankBoardPtr& WorldRankDataChallenge() const { return _worldRankDataChallenge; }
  bool ScoreUpdateFailed() const { return _scoreUpdateFail; }
  int UpdateScoreSeed() const { return _updateScoreSeed; }
  void SetUpdateScoreSeed(int seed) { _updateScoreSeed = seed; }
  int UserInfoUpdated() const { return _userInfoUpdated; }

 private:
  static double Now();
  void SendRankRequest(BoardsCallback callback);
  // A result's boards for a player without a profile, from the server's world rows.
  void PlaceAmongServerPlayers(BoardsCallback callback);
  void ProcessDirtyData();
  void BuildSimulated(int newBest, const DummyResult& result, RankBoardPtr& world, RankBoardPtr& friends,
                      const BoardsCallback& callback);

  int _accountCreated = 0;
  std::string _userName;
  int _fbInfoSync = 0;
  std::int64_t _updateFriendsDay = 0;
  int _userInfoUpdated = USER_INFO_NO_SET;
  bool _scoreUpdateFail = true;
  int _updateScoreSeed = SEED_MIN;
  double _fetchRankCd = 0;
  bool _fetchStamped = false;
  double _checkDirtyStateCd = 0;
  bool _dirtyStamped = false;
  bool _shouldShowNewBag = true;
  // The server's boards, and apart from them the boards made up on this device.
  RankBoardPtr _worldRankData, _friendRankData;
  RankBoardPtr _worldRankDataLocal, _friendRankDataLocal;
  RankBoardPtr _worldRankDataIq, _friendRankDataIq;
  RankBoardPtr _worldRankDataChallenge, _friendRankDataChallenge;
  std::map<std::string, std::string, std::less<>> avatarResDic;

  static inline std::unique_ptr<RankManager> instance_;
};

}  // namespace tessgrid
