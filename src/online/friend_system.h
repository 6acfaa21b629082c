// Friends played against bots: the player keeps up to nine friends picked from recommended bots
// whose scores follow the player's own, and exchanges a daily gift of one rotate item with each.
// Everything stays on this device. Behind the friends switch, and only after a week of play.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <memory>

#include "data/config/config_records.h"
#include "engine/archive.h"

namespace tessgrid {

namespace FriendSystemDefine {
inline constexpr const char* StorageKey = "StorageKey";
inline constexpr int FriendCountLimit = 10;  // the player included
inline constexpr int RotateGiftCount = 1;
inline constexpr int UnlockDayLimit = 7;
// The game day (Julian, turning at local noon) of the last daily update.
inline constexpr const char* LastUpdateDayKey = "FriendSystemLastUpdateDay";
// More days than this away change nothing more: gifts are kept once, scores are redrawn.
inline constexpr int MaxDaysCaughtUp = 30;
}  // namespace FriendSystemDefine

struct UserData {
  std::string Avatar;
  std::string Name;
  int BestTraditionScore = 0;
  std::string ID;
  std::vector<std::string> FriendList;
  std::vector<std::string> SendGiftRecord;
  std::vector<std::string> CanReceiveGiftRecord;
  void Fields(Archive& a) {
    a("Avatar", Avatar)("Name", Name)("BestTraditionScore", BestTraditionScore)("ID", ID)("FriendList", FriendList)(
        "SendGiftRecord", SendGiftRecord)("CanReceiveGiftRecord", CanReceiveGiftRecord);
  }
};

struct FriendSystemStorage {
  bool IsFriendSystemUnlocked = false;
  bool IsGuideShown = false;
  std::string PlayerID;
  std::map<std::string, UserData> AllUserData;
  void Fields(Archive& a) {
    a("IsFriendSystemUnlocked", IsFriendSystemUnlocked)("IsGuideShown", IsGuideShown)("PlayerID", PlayerID)(
        "AllUserData", AllUserData);
  }
};

struct BotData {
  std::string ID;
  std::string Name;
  std::string Avatar;
  int BestScore = 0;
};

// Recommends bots so that a cycle of draws shows every bot once.
class BotDataManager {
 public:
  void Init(std::vector<BotDataConfig> rows);
  int CreateRandomID();
  int CreateRandomBestScore() const;
  std::string GetBotName(int n) const;
  std::string GetBotAvatar(int n) const;
  std::size_t Count() const { return _botDataConfigList.size(); }

 private:
  std::vector<BotDataConfig> _botDataConfigList;
  std::vector<int> _botIDs;
  int _selectRange = 0;
};

class FriendSystemManager {
 public:
  explicit FriendSystemManager(FriendSystemStorage storage);

  FriendSystemStorage& Storage() { return _friendSystemStorage; }
  bool IsDirty() const { return _isDataDirty; }
  void MarkDirty() { _isDataDirty = true; }
  void MarkClean() { _isDataDirty = false; }

  void InitPlayerData(const std::string& playerId);
  UserData* PlayerData() { return _playerData; }
  UserData* Find(const std::string& id);
  const std::string& PlayerID() const { return _playerID; }

  UserData& CreateUserData(const std::string& id, const std::string& name, const std::string& avatar, int best);
  void AddFriend(const std::string& id);
  void SendGift(const std::string& id);
  // True when the gift was there to collect.
  bool ReceiveGift(const std::string& id);
  std::vector<const UserData*> GetSortedFriendDataList() const;
  // One day of the bots' life: gifts from some, new best scores for others.
  void DailyStep();

 private:
  void GatherFriends();

  FriendSystemStorage _friendSystemStorage;
  bool _isDataDirty = false;
  std::string _playerID;
  UserData* _playerData = nullptr;
  std::vector<UserData*> _friendDataList;
};

class FriendSystemHandler {
 public:
  static FriendSystemHandler& Instance();
  // Made once by start-up: loads the storage and runs the daily update.
  static void Create();
  static void Destroy();

  bool IsFriendSystemUnlocked() const;
  void CheckFriendSystemState();
  bool IsGuideShown() const;
  void SetGuideShown();
  bool HasPlayerData() const;
  const UserData* GetPlayerData() const;
  void CreatePlayerDataByRankData();
  void CreatePlayerDataInEditorMode();
  std::vector<const UserData*> GetSortedFriendDataList() const;
  bool CanReceiveGift(const std::string& id) const;
  int CountGiftCanReceive() const;
  void ReceiveGift(const std::string& id);
  bool CanSendGift(const std::string& id) const;
  void SendGift(const std::string& id);
  bool IsFriend(const std::string& id) const;
  int GetFriendCount() const;
  void AddBotFriend(const BotData& botData);
  void UpdatePlayerBestScore();
  void UpdateDailyData();
  void SaveStorage();

  int CreateRandomID();
  int CreateRandomBestScore() const;
  std::string GetBotName(int n) const;
  std::string GetBotAvatar(int n) const;

  // The id that names the player everywhere in the storage.
  static std::string PlayerId();
  FriendSystemManager* Manager() { return _friendSystemManager.get(); }

 private:
  static FriendSystemStorage LoadStorage();
  void CreateBotUserData(const BotData& botData);

  std::unique_ptr<FriendSystemManager> _friendSystemManager;
  std::unique_ptr<BotDataManager> _botDataManager;
  static inline std::unique_ptr<FriendSystemHandler> _instance;
};

}  // namespace tessgrid
