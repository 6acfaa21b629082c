/*
 * Keeps the lasting record of finished pictures across activities and finds the art for showing
 * them again. Create loads the main file and the earlier challenge's record, merges the second
 * into the first, and starts listening for downloads. Players then report finished pictures
 * through RecordActivityWithFinishedLevel, and GetFinishedActivityInfos turns the record into
 * titles, dates and sprites. A sprite found nowhere on the device is requested from the server,
 * and an event tells listeners when it has arrived.
 */
#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "analytics/analytics_senders.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/util/prefs_tool.h"
#include "data/downloads/file_downloader.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/i18n/localization.h"
#include "engine/log.h"
#include "engine/render/sprite_library.h"
#include "modes/activity/activity_helper.h"
#include "modes/activity/activity_switch_filter.h"
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_player.h"

namespace tessgrid {

namespace fs = std::filesystem;

namespace {
// The earlier challenge's activities are numbered from 1; the server names them from 10001.
constexpr int LEGACY_ID_BASE = 10000;
constexpr int LEGACY_GUIDE_ACTIVITY = 12;
}  // namespace

// Keys are the decimal text of the activity id. The pointer leads into the stored entry, so a
// caller changes the record in place; null means the activity has no entry.
FinishedActivityInfo* JigsawChallengeMainStorage::Find(int activityId) {
  std::string key = std::to_string(activityId);
  for (auto& [id, info] : FinishedActivityInfoDic)
    if (id == key) return &info;
  return nullptr;
}

void JigsawChallengeMainStorage::Fields(Archive& a) {
  JsonView root = a.Root();
  if (a.Reading()) {
    JsonView dic = root.Get("FinishedActivityInfoDic");
    // Without a usable object the entries already held stay as they are; they are cleared only
    // once there is something to replace them.
    if (!dic.IsObject()) return;
    FinishedActivityInfoDic.clear();
    for (const std::string& key : dic.Keys()) {
      FinishedActivityInfo info;
      Archive::ReadValue(dic.Get(key), info);
      FinishedActivityInfoDic.emplace_back(key, std::move(info));
    }
  } else {
    JsonView dic = root.Set("FinishedActivityInfoDic");
    dic.MakeObject();
    for (const auto& [key, info] : FinishedActivityInfoDic) Archive::WriteValue(dic.Set(key), info);
  }
}

JigsawChallengeManager& JigsawChallengeManager::Instance() {
  if (!_instance) Create();
  return *_instance;
}

JigsawChallengeManager& JigsawChallengeManager::Create() {
  _instance = std::make_unique<JigsawChallengeManager>();
  JigsawChallengeManager& m = *_instance;
  m.LoadStorage();
  // The merge can throw on a short earlier record. It is caught here so that the manager still
  // exists and serves what it has loaded.
  try {
    m.SynchronizeMainStorage();
  } catch (const std::exception& e) {
    log::Error("[JigsawChallenge] {}", e.what());
  }
  EventBus::Register(&m, GameEventDef::ResDownloadFinished, [&m](const std::any& data) { m.OnResDownloaded(data); });
  return m;
}

void JigsawChallengeManager::Destroy() {
  // The handler holds a reference to the manager, so it must be unregistered before the object
  // goes.
  if (_instance) EventBus::Unregister(_instance.get());
  _instance.reset();
}

// Both records are read under one try: a main file that does not read ends the load before the
// earlier record is looked at. _storage then stays empty, and SynchronizeMainStorage returns
// without writing over that file.
void JigsawChallengeManager::LoadStorage() {
  try {
    std::error_code ec;
    if (fs::exists(JigsawChallengeDefine::MainStoragePath(), ec)) {
      std::optional<std::string> text = files::Read(JigsawChallengeDefine::MainStoragePath());
      std::optional<Json> j = text ? Json::Parse(*text) : std::nullopt;
      if (!j || !j->IsObject()) throw std::runtime_error("the collection room does not read");
      FromJson(j->View(), _jigsawChallengeMainStorage);
    }
    if (PrefsTool::HaveKey(JigsawChallengeDefine::StorageKey)) {
      std::string text = PrefsTool::GetKey(JigsawChallengeDefine::StorageKey, "");
      std::optional<Json> j = Json::Parse(text);
      if (!j || !j->IsObject()) throw std::runtime_error("the earlier challenge's record does not read");
      _storage.emplace();
      FromJson(j->View(), *_storage);
    }
  } catch (const std::exception& e) {
    log::Error("[JigsawChallenge] Load storage error:{}", e.what());
  }
}

// Copies each finished activity of the earlier record into the main one, with its pictures' dates.
// An exception leaves the synchronized flag unset and the earlier record in place, so the next
// start tries again.
void JigsawChallengeManager::SynchronizeMainStorage() {
  if (!_storage) return;
  const JigsawChallengeStorage& legacy = *_storage;
  for (int n : legacy.FinishedActivitiesID) {
    int id = LEGACY_ID_BASE + n;
    // The earlier record can outlive this merge, which then runs again at the next start; entries
    // already carried over are not added twice.
    if (_jigsawChallengeMainStorage.Find(id)) continue;
    FinishedActivityInfo info;
    info.TitleLanguageKey = "puzzle_challenge_" + std::to_string(n);
    for (int k = 1; k <= JigsawChallengeDefine::DefaultLevelCountPerActivity; ++k) {
      // The earlier record holds all pictures in one list, three to an activity. Activity 2 (id
      // 10002) takes indexes 3 to 5, activity 12 takes 33 to 35.
      long index = 3L * (n - 1) + k - 1;
      if (n < 1 || index >= static_cast<long>(legacy.LevelStorages.size()))
        throw std::runtime_error(fmt::format("the earlier record has no pictures for activity {}", n));
      std::optional<std::int64_t> ticks =
          TicksOfIso(legacy.LevelStorages[static_cast<std::size_t>(index)].FinishedDate);
      // A date of 0001-01-01 comes out as 0 ticks and stands for a picture without a finish date,
      // so it gets no entry.
      if (ticks && *ticks > TicksOfIso("0001-01-01T00:00:00").value_or(0))
        info.FinishedBoardInfoDic[std::to_string(k)] = FinishedBoardInfo{*ticks};
    }
    _jigsawChallengeMainStorage.FinishedActivityInfoDic.emplace_back(std::to_string(id), std::move(info));
  }
  // Both merges read the earlier record, so each sets its own flag and the key is deleted only
  // when the other flag is set too.
  _isMainStorageSynchronized = true;
  if (_isPartStorageSynchronized) PrefsTool::DeleteKey(JigsawChallengeDefine::StorageKey);
  SaveStorage();
}

// Carries progress into a new part record, for activity 10012 alone, and only if the earlier guide
// was last shown for activity 12. In other cases partStorage is left untouched.
void JigsawChallengeManager::SynchronizePartStorage(int activityId, JigsawChallengePartStorage& partStorage) {
  if (activityId != LEGACY_ID_BASE + LEGACY_GUIDE_ACTIVITY || partStorage.IsGuideShowed || !_storage) return;
  const JigsawChallengeStorage& legacy = *_storage;
  if (legacy.LastShowGuideActivityID != LEGACY_GUIDE_ACTIVITY ||
      legacy.ActivityStorages.size() < static_cast<std::size_t>(LEGACY_GUIDE_ACTIVITY))
    return;
  // Twelve activities of three pictures make 36 entries. Checking before the first assignment
  // means a throw leaves the caller's record unchanged.
  if (legacy.LevelStorages.size() < 36) throw std::runtime_error("the earlier record lacks activity 12's pictures");
  partStorage.IsGuideShowed = true;
  partStorage.CurrentLevelIndex = legacy.ActivityStorages[11].CurrentLevelIndex;
  partStorage.CurrentUnlockedPieceIndexList.resize(3, 0);
  for (int i = 0; i < 3; ++i)
    partStorage.CurrentUnlockedPieceIndexList[static_cast<std::size_t>(i)] =
        legacy.LevelStorages[static_cast<std::size_t>(33 + i)].CurrentUnlockedPieceIndex;
  _isPartStorageSynchronized = true;
  if (_isMainStorageSynchronized) PrefsTool::DeleteKey(JigsawChallengeDefine::StorageKey);
}

void JigsawChallengeManager::SaveStorage() {
  std::string error;
  if (!files::WriteAtomic(JigsawChallengeDefine::MainStoragePath(), ToJson(_jigsawChallengeMainStorage).Dump(), &error))
    log::Error("[JigsawChallenge] Save storage error:{}", error);
}

// The rank counts pictures from 1. For a rank already recorded emplace does nothing, so the first
// finish time stays.
void JigsawChallengeManager::RecordActivityWithFinishedLevel(int activityId, int rank, const std::string& termKey,
                                                             std::int64_t finishedTime) {
  std::string key = std::to_string(rank);
  if (FinishedActivityInfo* info = _jigsawChallengeMainStorage.Find(activityId)) {
    info->FinishedBoardInfoDic.emplace(key, FinishedBoardInfo{finishedTime});
  } else {
    FinishedActivityInfo fresh;
    fresh.TitleLanguageKey = termKey;
    // The translated title is stored beside its key, so that GetTitleByActivityId has a text to
    // fall back on once the key is no longer among the translations.
    fresh.TitleString = i18n::Localization::Get().Translate(termKey);
    fresh.FinishedBoardInfoDic.emplace(key, FinishedBoardInfo{finishedTime});
    _jigsawChallengeMainStorage.FinishedActivityInfoDic.emplace_back(std::to_string(activityId), std::move(fresh));
  }
  SaveStorage();
}

// Builds the list anew from the record. A key that is not a number is skipped, and a rank that is
// not one becomes 0 in atoi and fails the range check.
std::vector<FinishedJigsawChallengeActivityInfo> JigsawChallengeManager::GetFinishedActivityInfos() {
  std::vector<FinishedJigsawChallengeActivityInfo> out;
  for (const auto& [key, info] : _jigsawChallengeMainStorage.FinishedActivityInfoDic) {
    int id = 0;
    try {
      id = std::stoi(key);
    } catch (const std::exception&) {
      continue;
    }
    FinishedJigsawChallengeActivityInfo activity;
    activity.ActivityId = id;
    activity.Title = GetTitleByActivityId(id);
    for (const auto& [rankText, board] : info.FinishedBoardInfoDic) {
      int rank = std::atoi(rankText.c_str());
      if (rank < 1 || rank > JigsawChallengeDefine::DefaultLevelCountPerActivity) continue;
      // The sprite may be null here: LoadSprite has then asked for a download, and
      // JigsawChallengeActivityResReady tells when it is worth asking again.
      activity.FinishedJigsawChallengeLevelInfos.push_back(
          {rank, LoadSprite(id, rank), DateOfTicks(board.FinishedTime)});
    }
    out.push_back(std::move(activity));
  }
  return out;
}

std::string JigsawChallengeManager::GetTitleByActivityId(int activityId) const {
  // Find is not const because it hands out a changeable entry; the cast is sound as long as this
  // method only reads through it.
  auto& storage = const_cast<JigsawChallengeMainStorage&>(_jigsawChallengeMainStorage);
  const FinishedActivityInfo* info = storage.Find(activityId);
  if (!info) return {};
  i18n::Localization& texts = i18n::Localization::Get();
  if (texts.Has(info->TitleLanguageKey)) return texts.Translate(info->TitleLanguageKey);
  return info->TitleString.value_or("");
}

bool JigsawChallengeManager::HasRes(const std::string& path, const std::string& prefix) {
  // The bundle is named as the loader names it: the asset path's folder in lower case.
  std::error_code ec;
  return fs::is_regular_file(prefix + ActivityHelper::Address(path).first, ec);
}

// Looks in the resources shipped with the game, then in the activity's downloaded pack, then in
// the copy kept under TexturesPath. When none yields a sprite it starts a download and returns
// null at once.
std::shared_ptr<render::SpriteAsset> JigsawChallengeManager::LoadSprite(int activityId, int rank) {
  ActivityManager* activities = ActivityManager::Instance();
  if (activities && activities->HasLocalRes(activityId))
    if (auto sprite = ActivityHelper::LoadSprite(
            fmt::format("{}Texture/{}", ActivityResPath::GetStreamingResRoot(activityId), rank), std::nullopt))
      return sprite;
  std::string root = ActivityResPath::PersistentActivityRoot();
  std::string packPath = fmt::format("{}Texture/{}", ActivityResPath::GetPersistentBundleRoot(activityId), rank);
  if (HasRes(packPath, root))
    if (auto sprite = ActivityHelper::LoadSprite(packPath, root)) return sprite;
  std::string keptPath = fmt::format("{}/{}", activityId, rank);
  if (HasRes(keptPath, JigsawChallengeDefine::TexturesPath()))
    if (auto sprite = ActivityHelper::LoadSprite(keptPath, JigsawChallengeDefine::TexturesPath())) return sprite;
  DownloadSprite(activityId);
  return nullptr;
}

void JigsawChallengeManager::DownloadSprite(int activityId) {
  // One file holds all pictures of an activity, so its three ranks asking in turn lead to a single
  // request.
  if (_downloading2.count(activityId)) return;
  ResServer* server = ResServer::Instance();
  if (!server) return;
  std::string path = fmt::format("jigsawchallenge/{}.ab", activityId);
  std::string to =
      fs::relative(JigsawChallengeDefine::TexturesPath() + fmt::format("{}.ab", activityId), Context::Get().dataDir)
          .string();
  // The maps are filled before Request, so OnResDownloaded finds the entry however soon the answer
  // comes.
  _downloading1[path] = activityId;
  _downloading2[activityId] = path;
  _downloadStartTimeDic[path] =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  ActivityHelper::Report([&] { AnalyticsActivity::SendMatchEvent(activityId, "collect_pic"); });
  server->Request(path, to, FileDownloader::MAX_FILE_BYTES);
}

// The event reports other downloads too; a path that was not requested here is ignored.
void JigsawChallengeManager::OnResDownloaded(const std::any& data) {
  const auto* result = std::any_cast<ResServer::ResRequestResult>(&data);
  if (!result) return;
  auto pending = _downloading1.find(result->Path);
  if (pending == _downloading1.end()) return;
  int id = pending->second;
  std::int64_t started = _downloadStartTimeDic[result->Path];
  // The entries go on failure as well as success, so a later LoadSprite can request the file
  // again. The id and start time are copied out first because the report below needs them.
  _downloading1.erase(pending);
  _downloading2.erase(id);
  _downloadStartTimeDic.erase(result->Path);
  int cost = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count() -
      started);
  if (result->Success) {
    ActivityHelper::Report([&] { AnalyticsActivity::SendDownloadSuccess(id, "collect_pic", cost); });
    EventBus::Call(GameEventDef::JigsawChallengeActivityResReady, id);
  } else {
    ActivityHelper::Report(
        [&] { AnalyticsActivity::SendDownloadFailed(id, "collect_pic", result->FailureReason, cost); });
  }
}

}  // namespace tessgrid
