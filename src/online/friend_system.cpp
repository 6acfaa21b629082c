/*
 * Keeps the friend records, the gifts between player and bots, and the daily changes that make the
 * bots seem alive. FriendSystemHandler is the single entry: it loads and saves the storage, and
 * passes changes to FriendSystemManager, which edits the records, marks them dirty and raises the
 * events the screens redraw from. BotDataManager supplies bot numbers, names, avatars and scores.
 * Most operations need a player record; without one the queries answer false, zero or null. Create
 * must run to load saved data, since Instance alone starts from an empty storage.
 */
#include "online/friend_system.h"

#include <algorithm>
#include <exception>
#include <random>

#include "analytics/game_analytics.h"
#include "board/rules/block_manager.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/time/date_extension.h"
#include "core/util/prefs_tool.h"
#include "data/config/config_manager.h"
#include "engine/context.h"
#include "engine/json.h"
#include "engine/log.h"
#include "experiments/game_ab_test.h"
#include "online/auth2_manager.h"
#include "online/login_profile.h"
#include "progression/rotate_manager.h"

namespace tessgrid {

namespace {

// A uniform whole number from lo to hi, both included.
int Draw(int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(Context::Get().random);
}

void AddOnce(std::vector<std::string>& list, const std::string& id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// The bots' new best score after a day, from their current one.
int NextBotScore(int current) {
  if (current == 0) return Draw(0, 299);
  return std::min(20000 / current, 6) * 300 + Draw(-300, 299);
}

}  // namespace

// ---- bots ----

void BotDataManager::Init(std::vector<BotDataConfig> rows) {
  _botDataConfigList = std::move(rows);
  _selectRange = static_cast<int>(_botDataConfigList.size());
  // Bot numbers count from 1, so slot 0 stays unused and slot i starts out holding number i.
  _botIDs.assign(_botDataConfigList.size() + 1, 0);
  for (std::size_t i = 1; i < _botIDs.size(); ++i) _botIDs[i] = static_cast<int>(i);
}

// Draws bot numbers without repeats until the table is used up, then starts a new round; 0 means
// the table is empty. With three bots, slots 1, 2, 3 hold 1, 2, 3. Drawing slot 1 returns 1 and
// leaves 3, 2, 1 with a range of 2, so bot 1 is out of reach for the rest of the round.
int BotDataManager::CreateRandomID() {
  if (_botDataConfigList.empty()) return 0;
  if (_selectRange <= 0) _selectRange = static_cast<int>(_botDataConfigList.size());
  // The undrawn bots sit at 1.._selectRange; the drawn one moves to the end of that part.
  int a = _selectRange == 1 ? 1 : Draw(1, _selectRange - 1);
  int id = _botIDs[a];
  std::swap(_botIDs[a], _botIDs[_selectRange]);
  --_selectRange;
  return id;
}

// Takes 0.7 to 1.5 times the player's best, so recommended bots are of similar strength. Over 1000
// it adds some spread: 2000 at factor 1.0 ends between 1500 and 2799. The threshold keeps the
// subtraction from going below 501.
int BotDataManager::CreateRandomBestScore() const {
  double r = std::uniform_real_distribution<double>(0.7, 1.5)(Context::Get().random);
  int s = static_cast<int>(r * BlockManager::Instance().BestScore());
  if (s > 1000) s += Draw(-500, 799);
  return s;
}

std::string BotDataManager::GetBotName(int n) const {
  // Numbers outside the table, such as the 0 drawn from an empty one, give an empty name; row n -
  // 1 belongs to bot n.
  if (n < 1 || n > static_cast<int>(_botDataConfigList.size())) return {};
  return _botDataConfigList[n - 1].botName;
}

std::string BotDataManager::GetBotAvatar(int n) const {
  if (n < 1 || n > static_cast<int>(_botDataConfigList.size())) return {};
  return "Avatar" + _botDataConfigList[n - 1].avatarID;
}

// ---- the model ----

FriendSystemManager::FriendSystemManager(FriendSystemStorage storage) : _friendSystemStorage(std::move(storage)) {
  _friendDataList.reserve(FriendSystemDefine::FriendCountLimit);
}

UserData* FriendSystemManager::Find(const std::string& id) {
  auto it = _friendSystemStorage.AllUserData.find(id);
  return it == _friendSystemStorage.AllUserData.end() ? nullptr : &it->second;
}

// Sets whose storage this is. The player may have no record yet, and then _playerData stays null
// until CreateUserData makes one. The storage's owner is written only if empty; LoadStorage
// compares it on the next start.
void FriendSystemManager::InitPlayerData(const std::string& playerId) {
  _playerID = playerId;
  _playerData = Find(playerId);
  GatherFriends();
  if (_friendSystemStorage.PlayerID.empty()) _friendSystemStorage.PlayerID = playerId;
}

// Rebuilds the cached pointers from the player's id list, and must run after a change to that list
// or to the records. Ids without a record are left out, so this list can be shorter than the
// friend count.
void FriendSystemManager::GatherFriends() {
  _friendDataList.clear();
  if (!_playerData) return;
  for (const std::string& id : _playerData->FriendList)
    if (UserData* u = Find(id)) _friendDataList.push_back(u);
}

// Makes a record, or returns the existing one unchanged: for a known id the given name, avatar and
// score are ignored.
UserData& FriendSystemManager::CreateUserData(const std::string& id, const std::string& name, const std::string& avatar,
                                              int best) {
  auto [it, added] = _friendSystemStorage.AllUserData.try_emplace(id);
  if (added) {
    UserData& u = it->second;
    u.ID = id;
    u.Name = name;
    u.Avatar = avatar;
    u.BestTraditionScore = best;
    u.FriendList.reserve(FriendSystemDefine::FriendCountLimit);
    // A record lists its own id first. That puts the player in the ranking and makes the friend
    // count start at 1.
    u.FriendList.push_back(id);
  }
  MarkDirty();
  // A new record may be the player's own, or move the others in memory.
  _playerData = Find(_playerID);
  GatherFriends();
  return it->second;
}

// Enters the friendship on both sides. The friend's record should exist beforehand, as
// AddBotFriend arranges, or only the player's side is written.
void FriendSystemManager::AddFriend(const std::string& id) {
  if (!_playerData) return;
  _playerData->FriendList.push_back(id);
  if (UserData* f = Find(id)) f->FriendList.push_back(_playerID);
  GatherFriends();
  MarkDirty();
  // Raised last, because listeners read the friend list and the sorted records at once.
  EventBus::Call(GameEventDef::OnFriendDataAdded, id);
}

// Notes the gift as sent on the player's side and as waiting on the friend's. AddOnce makes a
// repeated call harmless to the records.
void FriendSystemManager::SendGift(const std::string& id) {
  if (!_playerData) return;
  AddOnce(_playerData->SendGiftRecord, id);
  if (UserData* f = Find(id)) AddOnce(f->CanReceiveGiftRecord, _playerID);
  MarkDirty();
  EventBus::Call(GameEventDef::OnGiftSent, id);
}

// Removes the waiting gift and credits the rotates. Returns whether there was one.
bool FriendSystemManager::ReceiveGift(const std::string& id) {
  bool had = false;
  if (_playerData) {
    auto& list = _playerData->CanReceiveGiftRecord;
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) {
      // The entry goes together with the credit, so the same gift cannot be claimed a second time.
      list.erase(it);
      had = true;
      if (RotateManager* rotate = RotateManager::Instance())
        rotate->AddFromFriendGift(FriendSystemDefine::RotateGiftCount);
    }
  }
  if (!had) log::Error("[ReceiveGift] FriendID does not exist in player's receive list, id: {}", id);
  MarkDirty();
  // Goes out even if no gift was found, so the row that locked itself on the click is released.
  // The credit above comes first, so listeners see the new rotate count.
  EventBus::Call(GameEventDef::OnGiftReceived, id);
  return had;
}

std::vector<const UserData*> FriendSystemManager::GetSortedFriendDataList() const {
  std::vector<const UserData*> list(_friendDataList.begin(), _friendDataList.end());
  // Insertion sort, highest first: a record passes an earlier one only with a strictly higher
  // score, so equal scores keep the list's order.
  for (std::size_t i = 1; i < list.size(); ++i) {
    const UserData* u = list[i];
    std::size_t j = i;
    // For scores 100, 300, 300 the first 300 passes 100, and the second stops behind the first,
    // giving the order 2nd, 3rd, 1st.
    while (j > 0 && list[j - 1]->BestTraditionScore < u->BestTraditionScore) {
      list[j] = list[j - 1];
      --j;
    }
    list[j] = u;
  }
  return list;
}

// Plays one day: gifts can be sent again, some bots give the player a gift, and some get a new
// score. UpdateDailyData runs it once for each day to catch up.
void FriendSystemManager::DailyStep() {
  if (!_playerData) return;
  const std::vector<std::string> ids = _playerData->FriendList;
  for (const std::string& id : ids) {
    UserData* u = Find(id);
    if (!u) continue;
    // Comes before the check for the player on purpose of order: the player's own id is in the
    // list, and clearing that record is what lets the player send again.
    u->SendGiftRecord.clear();
    if (id == _playerID) continue;
    // True for 51 to 99, so 49 of 99 draws bring a gift. A gift still unclaimed from an earlier
    // day stays, and AddOnce keeps it single.
    if (Draw(1, 99) > 50) {
      AddOnce(u->SendGiftRecord, _playerID);
      AddOnce(_playerData->CanReceiveGiftRecord, id);
    }
  }
  for (const std::string& id : ids) {
    if (id == _playerID) continue;
    UserData* u = Find(id);
    // True for 41 to 99, so 59 of 99 draws give the bot a new score. The player's own score is
    // left alone.
    if (u && Draw(1, 99) > 40) {
      // The draw is the bot's new best, as the bots' scores stay near the player's.
      u->BestTraditionScore = NextBotScore(u->BestTraditionScore);
    }
  }
  MarkDirty();
}

// ---- the facade ----

FriendSystemHandler& FriendSystemHandler::Instance() {
  if (!_instance) _instance.reset(new FriendSystemHandler());
  // Before Create has run there are no managers, so empty ones are made and callers can always
  // reach through them.
  if (!_instance->_friendSystemManager) {
    _instance->_friendSystemManager = std::make_unique<FriendSystemManager>(FriendSystemStorage{});
    _instance->_botDataManager = std::make_unique<BotDataManager>();
  }
  return *_instance;
}

void FriendSystemHandler::Destroy() {
  // Unregisters while the object still exists, as its address is the key for the subscription made
  // in Create.
  EventBus::Unregister(_instance.get());
  _instance.reset();
}

std::string FriendSystemHandler::PlayerId() {
  return GameAnalytics::GetUUID();
}

// Returns the saved storage, or an empty one for a new user, absent or unreadable text, or another
// player's data.
FriendSystemStorage FriendSystemHandler::LoadStorage() {
  FriendSystemStorage storage;
  if (Env::IsNewUser()) return storage;
  std::string text = PrefsTool::GetKey(FriendSystemDefine::StorageKey, "");
  if (text.empty()) return storage;
  std::string error;
  std::optional<Json> root = Json::Parse(text, &error);
  if (!root || !root->View().IsObject()) {
    log::Error("[FriendSystem] Load storage error:{}", error.empty() ? "not an object" : error);
    return {};
  }
  try {
    Archive::ReadValue(root->View(), storage);
  } catch (const std::exception& e) {
    log::Error("[FriendSystem] Load storage error:{}", e.what());
    // Returns a fresh storage, since the one being read may be half filled when the exception
    // comes.
    return {};
  }
  // Another player's friends are not this player's.
  if (!storage.PlayerID.empty() && storage.PlayerID != PlayerId()) return {};
  return storage;
}

// Replaces the instance with one loaded from the saved data. The daily update comes last, because
// it needs the player record that InitPlayerData finds.
void FriendSystemHandler::Create() {
  Destroy();
  _instance.reset(new FriendSystemHandler());
  FriendSystemHandler& h = *_instance;
  EventBus::Register(&h, GameEventDef::HourChanged, [](const std::any&) {
    // Looks up the current instance at the time of the event instead of holding a pointer to this
    // one.
    if (_instance) _instance->UpdateDailyData();
  });
  h._friendSystemManager = std::make_unique<FriendSystemManager>(LoadStorage());
  // Goes by the saved flag, not by the unlock test, so a system once unlocked stays so on later
  // starts.
  if (h._friendSystemManager->Storage().IsFriendSystemUnlocked) h._friendSystemManager->InitPlayerData(PlayerId());
  h._botDataManager = std::make_unique<BotDataManager>();
  h.UpdateDailyData();
}

bool FriendSystemHandler::IsFriendSystemUnlocked() const {
  return GameABTest::IsFriendTest() && Env::GetLivingDays() >= FriendSystemDefine::UnlockDayLimit;
}

void FriendSystemHandler::CheckFriendSystemState() {
  if (!IsFriendSystemUnlocked()) return;
  _friendSystemManager->Storage().IsFriendSystemUnlocked = true;
  _friendSystemManager->MarkDirty();
  _friendSystemManager->InitPlayerData(PlayerId());
}

bool FriendSystemHandler::IsGuideShown() const {
  return _friendSystemManager->Storage().IsGuideShown;
}

void FriendSystemHandler::SetGuideShown() {
  _friendSystemManager->Storage().IsGuideShown = true;
  _friendSystemManager->MarkDirty();
  EventBus::Call(GameEventDef::OnFriendGuideShown);
}

bool FriendSystemHandler::HasPlayerData() const {
  return _friendSystemManager->PlayerData() != nullptr;
}

const UserData* FriendSystemHandler::GetPlayerData() const {
  return _friendSystemManager->PlayerData();
}

void FriendSystemHandler::CreatePlayerDataByRankData() {
  // The leaderboard profile: as the server holds it, else as the player has just made it.
  std::string name = LoginInfo::PlayerName, avatar = LoginInfo::PlayerAvatarId;
  if (Auth2Manager* auth = Auth2Manager::Instance())
    if (AuthUserPtr user = auth->User(); user && !user->UserName.empty()) {
      name = user->UserName;
      avatar = user->Avatar;
    }
  // The id must be set first: CreateUserData finds the player's record by it, and would otherwise
  // leave the player without data.
  if (_friendSystemManager->PlayerID().empty()) _friendSystemManager->InitPlayerData(PlayerId());
  _friendSystemManager->CreateUserData(PlayerId(), name, avatar, BlockManager::Instance().BestScore());
  // From the day the record is made, the daily update counts the days that follow.
  PrefsTool::SetKey(FriendSystemDefine::LastUpdateDayKey, DateExtension::GetJulianDay());
}

void FriendSystemHandler::CreatePlayerDataInEditorMode() {
  if (_friendSystemManager->PlayerID().empty()) _friendSystemManager->InitPlayerData(PlayerId());
  _friendSystemManager->CreateUserData(PlayerId(), "Player", LoginInfo::DEFAULT_AVATAR,
                                       BlockManager::Instance().BestScore());
  PrefsTool::SetKey(FriendSystemDefine::LastUpdateDayKey, DateExtension::GetJulianDay());
}

std::vector<const UserData*> FriendSystemHandler::GetSortedFriendDataList() const {
  return _friendSystemManager->GetSortedFriendDataList();
}

bool FriendSystemHandler::CanReceiveGift(const std::string& id) const {
  const UserData* me = GetPlayerData();
  return me && Contains(me->CanReceiveGiftRecord, id);
}

int FriendSystemHandler::CountGiftCanReceive() const {
  const UserData* me = GetPlayerData();
  return me ? static_cast<int>(me->CanReceiveGiftRecord.size()) : 0;
}

void FriendSystemHandler::ReceiveGift(const std::string& id) {
  _friendSystemManager->ReceiveGift(id);
}

bool FriendSystemHandler::CanSendGift(const std::string& id) const {
  const UserData* me = GetPlayerData();
  return me && !Contains(me->SendGiftRecord, id);
}

void FriendSystemHandler::SendGift(const std::string& id) {
  _friendSystemManager->SendGift(id);
}

bool FriendSystemHandler::IsFriend(const std::string& id) const {
  const UserData* me = GetPlayerData();
  return me && Contains(me->FriendList, id);
}

int FriendSystemHandler::GetFriendCount() const {
  const UserData* me = GetPlayerData();
  return me ? static_cast<int>(me->FriendList.size()) : 0;
}

void FriendSystemHandler::CreateBotUserData(const BotData& botData) {
  _friendSystemManager->CreateUserData(botData.ID, botData.Name, botData.Avatar, botData.BestScore);
}

void FriendSystemHandler::AddBotFriend(const BotData& botData) {
  CreateBotUserData(botData);
  _friendSystemManager->AddFriend(botData.ID);
}

// Copies the current best into the record, as the ranking sorts by stored scores. The list calls
// this before it is drawn.
void FriendSystemHandler::UpdatePlayerBestScore() {
  if (UserData* me = _friendSystemManager->PlayerData()) {
    me->BestTraditionScore = BlockManager::Instance().BestScore();
    _friendSystemManager->MarkDirty();
  }
}

// Needs a player record. With day 100 stored and today 103 it runs three steps, or fewer if the
// cap is lower; a second call that day finds a difference of 0.
void FriendSystemHandler::UpdateDailyData() {
  if (!HasPlayerData()) return;
  // Once for every game day since the last update, however often the hour turns.
  const int today = DateExtension::GetJulianDay();
  const int stored = PrefsTool::GetKey(FriendSystemDefine::LastUpdateDayKey, -1);
  // Without a day of its own yet, the days since the last launch are the ones gone by.
  const int last = stored >= 0 ? stored : today - std::max(Env::DaysSinceLastLaunch(), 0);
  const int days = std::min(today - last, FriendSystemDefine::MaxDaysCaughtUp);
  // If the day has gone back, the difference is negative and no step runs; the earlier day is
  // still stored below.
  for (int i = 0; i < days; ++i) _friendSystemManager->DailyStep();
  if (stored != today) PrefsTool::SetKey(FriendSystemDefine::LastUpdateDayKey, today);
}

// Does nothing when there are no changes. The dirty mark goes only after the write, so after an
// exception the next call tries again.
void FriendSystemHandler::SaveStorage() {
  if (!_friendSystemManager->IsDirty()) return;
  try {
    Json root = ToJson(_friendSystemManager->Storage());
    PrefsTool::SetKey(FriendSystemDefine::StorageKey, root.Dump());
    _friendSystemManager->MarkClean();
  } catch (const std::exception& e) {
    log::Error("[FriendSystem] Save storage error:{}", e.what());
  }
}

namespace {
BotDataManager& Bots(std::unique_ptr<BotDataManager>& bots) {
  // The table loads after the managers are made: the bots read it on first use.
  if (bots->Count() == 0) bots->Init(Config<BotDataConfig>::Instance().GetDataList());
  return *bots;
}
}  // namespace

int FriendSystemHandler::CreateRandomID() {
  return Bots(_botDataManager).CreateRandomID();
}

int FriendSystemHandler::CreateRandomBestScore() const {
  // Works from the player's best score alone, so it does not need the bot table loaded.
  return _botDataManager->CreateRandomBestScore();
}

std::string FriendSystemHandler::GetBotName(int n) const {
  // The cast only fits the helper's parameter, which may fill the bots on first use; the pointer
  // itself is not replaced.
  return Bots(const_cast<std::unique_ptr<BotDataManager>&>(_botDataManager)).GetBotName(n);
}

std::string FriendSystemHandler::GetBotAvatar(int n) const {
  return Bots(const_cast<std::unique_ptr<BotDataManager>&>(_botDataManager)).GetBotAvatar(n);
}

}  // namespace tessgrid
