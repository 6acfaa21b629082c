/*
 * Keeps the jigsaw mode's levels, progress and downloads. Init loads the saved progress first,
 * then merges the built-in level list with the stored served one, derives each level's unlock
 * score, and asks the server for a version file that decides whether a fresh manifest is needed.
 * Downloads land beside their cache file under an incoming suffix and replace it only after a
 * check; every answer returns through one event handler, which updates the shared manifest and
 * folder states and tells listeners. Level records and pictures are read from folder bundles, and
 * a downloaded bundle that fails to read is deleted and requested again. Starting, finishing, the
 * guide and deep links all work on the same storage record, which reaches disk only through
 * SaveData.
 */
#include "modes/jigsaw/jigsaw_manager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "core/app/game_manager.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/lifecycle/player_life_cycle.h"
#include "core/ui/ui_manager.h"
#include "core/util/const.h"
#include "core/util/prefs_tool.h"
#include "data/downloads/file_downloader.h"
#include "data/game_snapshot.h"
#include "data/resources/resource_manager.h"
#include "data/text_string.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_manager.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/i18n/localization.h"
#include "engine/log.h"
#include "engine/render/sprite_library.h"
#include "engine/widgets/image.h"
#include "experiments/game_ab_test.h"
#include "modes/jigsaw/jigsaw_game_controller.h"
#include "progression/achievements/achievement_system_handler.h"
#include "progression/rotate_manager.h"
#include "screens/home/home_page_args.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace fs = std::filesystem;

namespace {

constexpr const char* POSITION_START_INTER = "start_jigsaw_inter";
constexpr const char* TYPE_JIGSAW = "jigsaw";
constexpr const char* TYPE_JIGSAW_CONFIG = "jigsaw_config";
// These ids tell the two config files apart in the analytics. A level folder sends its own folder
// number instead, under TYPE_JIGSAW.
constexpr int VERSION_ID = 0;
constexpr int MANIFEST_ID = 1;
// The version file holds one number.
constexpr std::int64_t MAX_VERSION_BYTES = 4 << 10;

// An empty result means Confine gave no location under the data folder, so callers that write or
// delete test for empty first.
fs::path DataPath(const std::string& relative) {
  auto p = files::Confine(Context::Get().dataDir, relative);
  return p ? *p : fs::path();
}

// Refuses a name that could step out of its folder: "a/b", "a\b", "." and ".." fail, while "a.png"
// or "a..b" pass.
bool PlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// Gives nothing when the text is missing or is not JSON, so an absent cache file and a garbled one
// look the same to the caller.
template <class T>
std::optional<T> ParseRecord(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  auto json = Json::Parse(*text);
  if (!json) return std::nullopt;
  T value{};
  Archive::ReadValue(json->View(), value);
  return value;
}

// Unlike ParseRecord, this also insists on an array at the top. Callers turn a missing result into
// an empty list, so a bad manifest adds no levels.
std::optional<std::vector<JigsawConfig>> ParseManifest(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  auto json = Json::Parse(*text);
  if (!json || !json->View().IsArray()) return std::nullopt;
  std::vector<JigsawConfig> list;
  Archive::ReadValue(json->View(), list);
  return list;
}

// A served version file is an object whose level count is a count.
bool HasVersionShape(const std::optional<std::string>& text) {
  auto json = text ? Json::Parse(*text) : std::nullopt;
  // The count must be present, not merely default to zero, or an unrelated object would replace
  // the stored version file.
  if (!json || !json->View().IsObject() || !json->View()["LevelCount"].Valid()) return false;
  JigsawVersionData version;
  return FromJson(json->View(), version) && version.LevelCount >= 0;
}

// A served manifest is a list of level records, each with its members of the right types.
bool HasManifestShape(const std::optional<std::string>& text) {
  auto json = text ? Json::Parse(*text) : std::nullopt;
  if (!json || !json->View().IsArray()) return false;
  JsonView list = json->View();
  for (std::size_t i = 0; i < list.Size(); ++i) {
    JigsawConfig c;
    // One bad entry refuses the whole list. Soundness is not tested here; AddRemoteEntries leaves
    // out unsound levels one by one.
    if (!list.At(i).IsObject() || !FromJson(list.At(i), c)) return false;
  }
  return true;
}

std::optional<std::string> ReadData(const std::string& relative) {
  fs::path p = DataPath(relative);
  if (p.empty()) return std::nullopt;
  return files::Read(p);
}

// A downloaded copy replaces its cache file only once it has the file's shape.
bool AcceptIncoming(const std::string& cache, bool (*check)(const std::optional<std::string>&)) {
  fs::path incoming = DataPath(cache + JigsawManager::INCOMING_SUFFIX);
  fs::path target = DataPath(cache);
  std::error_code ec;
  if (incoming.empty() || target.empty() || !fs::exists(incoming, ec)) return false;
  bool good = check(files::Read(incoming));
  // The rename happens inside the data folder and only after the check, so until then readers keep
  // seeing the previous copy. If the check or the rename fails, the incoming file is removed and
  // the stored one stays.
  if (good) fs::rename(incoming, target, ec);
  if (!good || ec) {
    log::Warn("jigsaw: the downloaded {} is not of its kind; the stored copy stays", cache);
    fs::remove(incoming, ec);
    return false;
  }
  return true;
}

}  // namespace

// Ids start at 1, while folder 0 and a reward of 0 are allowed. The three names must be plain
// because they are used as entry names inside the folder's bundle.
bool JigsawConfig::Sound() const {
  return ID > 0 && Folder >= 0 && PlainName(MapName) && PlainName(FinishTexName) && PlainName(MaskTexName) &&
         Reward >= 0;
}

// ---- Life

JigsawManager& JigsawManager::Create() {
  // Any earlier manager goes first, so its event registration cannot outlive it. The instance is
  // stored before Init runs, because callbacks set up there find the manager through Instance().
  Destroy();
  instance_.reset(new JigsawManager());
  instance_->Init();
  return *instance_;
}

void JigsawManager::Destroy() {
  // The registered handler captures the raw pointer, so it has to be taken off the bus before the
  // object is freed.
  if (instance_) EventBus::Unregister(instance_.get());
  instance_.reset();
}

JigsawManager::JigsawManager() = default;
JigsawManager::~JigsawManager() = default;

std::string JigsawManager::PersistentRoot() {
  return fmt::format("jigsaw/{}", Version);
}
std::string JigsawManager::RemoteJigsawManifestCachePath() {
  return PersistentRoot() + "/jigsaw_manifest.json";
}
std::string JigsawManager::RemoteJigsawVersionCachePath() {
  return PersistentRoot() + "/jigsaw_version.json";
}
std::string JigsawManager::PersistentJigsawFolderFormat(int folderNum) {
  return PersistentRoot() + fmt::format("/{}.ab", folderNum);
}

// The order matters: the unlock scores chosen in InitJigsawManifest depend on the stored deep
// link, and ResetMaxUpdateScore needs both the stored total and the finished manifest. The bus
// handler is registered before the manifest step, which sends the first requests.
void JigsawManager::Init() {
  _controller = std::make_unique<JigsawGameController>();
  // The listener looks the manager up on each call rather than capturing it, so a link that
  // arrives after Destroy is ignored.
  DeeplinkManager::AddListener("jigsaw_entry", [](const DeeplinkManager::Query& query) {
    if (JigsawManager* m = Instance()) m->OnDeepLink(query);
  });
  BlockManager::Instance().OnScoreAdded.connect(sigc::mem_fun(*this, &JigsawManager::OnScoreAdded));
  EventBus::Register(this, GameEventDef::ResDownloadFinished,
                     [this](const std::any& p) { OnResServerFileDownloaded(p); });
  LoadStorage();
  InitJigsawManifest();
  ResetMaxUpdateScore();
}

void JigsawManager::LoadStorage() {
  // Starts from a fresh record, so nothing from an earlier load remains in memory when the file is
  // absent.
  _jigsawStorage = JigsawStorage{};
  files::LoadRecord(DataPath(JigsawDefine::SaveFile), _jigsawStorage);
}

void JigsawManager::SaveData() {
  fs::path p = DataPath(JigsawDefine::SaveFile);
  if (p.empty() || !files::SaveRecord(p, _jigsawStorage)) log::Warn("jigsaw: the progress was not saved");
}

void JigsawManager::OnApplicationPause(bool pauseStatus) {
  GameManager* gm = GameManager::Instance();
  // Only going into the background while a jigsaw is being played reaches the controller; coming
  // back does nothing here.
  if (pauseStatus && gm && gm->CurMode() == EGameMode::Jigsaw) _controller->OnApplicationPause();
}

// ---- Manifest

void JigsawManager::InitJigsawManifest() {
  std::optional<std::string> local;
  if (ResourceManager* rm = ResourceManager::Instance()) local = rm->LoadTextAsset(LocalJigsawManifestPath);
  std::vector<JigsawConfig> builtIn = ParseManifest(local).value_or(std::vector<JigsawConfig>{});
  std::vector<JigsawConfig> remote =
      ParseManifest(ReadData(RemoteJigsawManifestCachePath())).value_or(std::vector<JigsawConfig>{});
  _jigsawManifest.clear();
  _manifestOrder.clear();
  _jigsawList.clear();
  _jigsawFolderReStates.clear();
  for (JigsawConfig c : builtIn) {
    // Built-in levels go in before served ones, and AddRemoteEntries skips known ids, so the
    // built-in record wins a clash.
    if (!c.Sound()) {
      log::Warn("jigsaw: built-in level {} is unsound and left out", c.ID);
      continue;
    }
    c.IsLocal = true;
    // A repeated built-in id keeps its first place in the order but takes the later record, so
    // _manifestOrder holds each id once.
    if (!_jigsawManifest.count(c.ID)) _manifestOrder.push_back(c.ID);
    _jigsawManifest[c.ID] = c;
  }
  AddRemoteEntries(remote);
  ResetJigsawConfigState();
  // Passes the size of the stored served list, including unreleased and unsound entries, because
  // it is compared with the server's LevelCount, not with the number of playable levels.
  RequestRemoteVersion(static_cast<int>(remote.size()));
  // An unreleased entry in the stored copy may have been released since without the count
  // changing, so the manifest is fetched without waiting for the version answer.
  if (std::any_of(remote.begin(), remote.end(), [](const JigsawConfig& c) { return !c.IsReleased; }))
    RequestRemoteManifest();
}

// Only adds levels, never changes one already known, so it can run again after each manifest
// download. A changed record for a known served id takes effect when the manifest is next built
// from scratch.
void JigsawManager::AddRemoteEntries(const std::vector<JigsawConfig>& remote) {
  for (JigsawConfig c : remote) {
    if (!c.IsReleased || _jigsawManifest.count(c.ID)) continue;
    if (!c.Sound()) {
      log::Warn("jigsaw: served level {} is unsound and left out", c.ID);
      continue;
    }
    c.IsLocal = false;
    _manifestOrder.push_back(c.ID);
    _jigsawManifest[c.ID] = c;
  }
}

void JigsawManager::ResetJigsawConfigState() {
  for (auto& [id, c] : _jigsawManifest) {
    // Picks which threshold each level uses at run time. A stored deep link takes precedence over
    // the experiment, and the experiment over the default score. It must run again whenever the
    // link or the manifest changes, since GetLevelUnlockedScore, IsLevelUnlocked and the counts
    // read only UnlockScoreRuntime.
    if (_jigsawStorage.deepLinkJigsaw >= 0)
      c.UnlockScoreRuntime = c.UnlockScore2;
    else if (GameABTest::IsAlgorithmTest190())
      c.UnlockScoreRuntime = c.UnlockScore184;
    else
      c.UnlockScoreRuntime = c.UnlockScore;
  }
  _jigsawList.clear();
  for (const auto& [id, c] : _jigsawManifest) _jigsawList.push_back(c);  // the map keeps ids ascending
  for (const JigsawConfig& c : _jigsawList) {
    // A folder holds several levels but is looked up on disk once. States already known are kept,
    // so a refresh after a new manifest does not undo what a download or a broken bundle has set.
    if (_jigsawFolderReStates.count(c.Folder)) continue;
    _jigsawFolderReStates[c.Folder] = c.IsLocal || IsPersistentResFolderReady(c.Folder);
  }
}

// The highest threshold of any level, used as the ceiling for unlock progress; -1 when there are
// no levels.
int JigsawManager::GetUnlockMaxScore() const {
  int best = -1;
  for (const auto& [id, c] : _jigsawManifest) best = std::max(best, c.UnlockScoreRuntime);
  return best;
}

void JigsawManager::ResetMaxUpdateScore() {
  // -1 means unlock progress has not been set yet. It then starts from the total score, capped at
  // the highest threshold: with a total of 7000 and a top threshold of 5000 it becomes 5000. An
  // empty manifest leaves it at -1, so a later call can still set it.
  if (_jigsawStorage.unlockMaxScore == -1 && !_jigsawManifest.empty())
    _jigsawStorage.unlockMaxScore = std::min(GetUnlockMaxScore(), _jigsawStorage.totalScore);
}

void JigsawManager::OnScoreAdded(int score) {
  if (BoardContext::Get().playingTutorial) return;
  // Asked before the score is tested because the call has an effect of its own: it records the
  // unlock date the first time it finds the mode open.
  bool unlocked = IsJigsawUnlocked();
  if (score <= 0 || !unlocked) return;
  _jigsawStorage.totalScore = AddScore(_jigsawStorage.totalScore, score);
  // Progress that is still -1 counts from 0, so a first 300 points give 300, not 299. With a top
  // threshold of 5000, 4900 plus 300 stops at 5000, and if higher levels are added later, progress
  // goes on from that cap. The change is in memory until the next SaveData.
  int from = std::max(0, _jigsawStorage.unlockMaxScore);
  _jigsawStorage.unlockMaxScore = std::min(GetUnlockMaxScore(), AddScore(from, score));
}

// ---- Downloads

void JigsawManager::RequestRemoteVersion(int count) {
  _curManifestDataCount = count;
  ResServer* server = ResServer::Instance();
  if (!server) return;
  // The start time is kept under the request's own path, the key by which the answer is recognised
  // and its duration worked out.
  _downloadStartTimeDic[RemoteJigsawVersionUrl] = Context::Get().NowMs();
  AnalyticsActivity::SendMatchEvent(VERSION_ID, TYPE_JIGSAW_CONFIG);
  server->Request(RemoteJigsawVersionUrl, RemoteJigsawVersionCachePath() + INCOMING_SUFFIX, MAX_VERSION_BYTES);
}

void JigsawManager::RequestRemoteManifest() {
  ResServer* server = ResServer::Instance();
  if (!server) return;
  _downloadStartTimeDic[RemoteManifestUrl] = Context::Get().NowMs();
  AnalyticsActivity::SendMatchEvent(MANIFEST_ID, TYPE_JIGSAW_CONFIG);
  server->Request(RemoteManifestUrl, RemoteJigsawManifestCachePath() + INCOMING_SUFFIX,
                  FileDownloader::MAX_RECORD_BYTES);
}

void JigsawManager::RequestJigsawRes(int folderNum) {
  // A folder already on its way is not asked for again, so every slot or level that needs it may
  // call this freely.
  if (_downloadingJigsawRes2.count(folderNum)) return;
  ResServer* server = ResServer::Instance();
  if (!server) return;
  std::string path = fmt::format(RemoteJigsawFolderFormat, folderNum);
  // Both directions are entered before the request goes out: the path lets the answer find its
  // folder, and the folder number stops a second request. OnFolderDownloaded must clear both, or
  // the folder could never be fetched again.
  _downloadingJigsawRes[path] = folderNum;
  _downloadingJigsawRes2[folderNum] = path;
  _downloadStartTimeDic[path] = Context::Get().NowMs();
  AnalyticsActivity::SendMatchEvent(folderNum, TYPE_JIGSAW);
  server->Request(path, PersistentJigsawFolderFormat(folderNum) + INCOMING_SUFFIX, FileDownloader::MAX_FILE_BYTES);
}

void JigsawManager::RequestJigsawLevelRes(int jigsawId) {
  if (const JigsawConfig* c = GetLevelConfig(jigsawId)) RequestJigsawRes(c->Folder);
}

// Goes through the levels in manifest order. Levels that share a folder lead to one request, since
// RequestJigsawRes drops repeats while the first is under way.
void JigsawManager::CheckJigsawResToUnlockedLevel() {
  for (int id : _manifestOrder)
    if (IsLevelUnlocked(id) && !IsJigsawLevelResReady(id)) RequestJigsawLevelRes(id);
}

void JigsawManager::SendDownloadAnalytics(const std::string& path, int id, const std::string& type, bool success,
                                          const std::string& reason) {
  // Without a recorded start the download is reported as taking no time, rather than the whole
  // time since the clock's origin.
  std::int64_t start = _downloadStartTimeDic.count(path) ? _downloadStartTimeDic[path] : Context::Get().NowMs();
  int elapsed = static_cast<int>(Context::Get().NowMs() - start);
  if (success)
    AnalyticsActivity::SendDownloadSuccess(id, type, elapsed);
  else
    AnalyticsActivity::SendDownloadFailed(id, type, reason, elapsed);
}

void JigsawManager::OnResServerFileDownloaded(const std::any& payload) {
  const auto* result = PayloadAs<ResServer::ResRequestResult>(payload);
  if (!result) return;
  if (result->Path == RemoteJigsawVersionUrl) {
    SendDownloadAnalytics(result->Path, VERSION_ID, TYPE_JIGSAW_CONFIG, result->Success, result->FailureReason);
    AcceptIncoming(RemoteJigsawVersionCachePath(), HasVersionShape);
    // Reads the stored file whatever became of this download, so a failed or refused answer falls
    // back on the last accepted version.
    auto version = ParseRecord<JigsawVersionData>(ReadData(RemoteJigsawVersionCachePath()));
    int count = version ? version->LevelCount : 0;
    // With 40 stored entries, a LevelCount of 44 fetches the manifest and 40 does not. A missing
    // or zero count says nothing about the stored list, so the manifest is fetched then too.
    if (count <= 0 || _curManifestDataCount < count) RequestRemoteManifest();
  } else if (result->Path == RemoteManifestUrl) {
    SendDownloadAnalytics(result->Path, MANIFEST_ID, TYPE_JIGSAW_CONFIG, result->Success, result->FailureReason);
    AcceptIncoming(RemoteJigsawManifestCachePath(), HasManifestShape);
    AddRemoteEntries(ParseManifest(ReadData(RemoteJigsawManifestCachePath())).value_or(std::vector<JigsawConfig>{}));
    ResetJigsawConfigState();
    // If no level was known at start, unlock progress is still -1, and this is the first moment it
    // can be set. Otherwise the call changes nothing.
    ResetMaxUpdateScore();
    EventBus::Call(GameEventDef::JigsawLevelUpdate);
  } else if (_downloadingJigsawRes.count(result->Path)) {
    OnFolderDownloaded(result->Path, result->Success, result->FailureReason);
  }
}

void JigsawManager::OnFolderDownloaded(const std::string& path, bool success, const std::string& reason) {
  int folder = _downloadingJigsawRes[path];
  // The pending entries go first, whatever the outcome, so that a failed folder can be requested
  // again.
  _downloadingJigsawRes.erase(path);
  _downloadingJigsawRes2.erase(folder);
  std::string incomingRel = PersistentJigsawFolderFormat(folder) + INCOMING_SUFFIX;
  fs::path incoming = DataPath(incomingRel);
  fs::path target = DataPath(PersistentJigsawFolderFormat(folder));
  std::error_code ec;
  std::string why = reason;
  bool good = success && !incoming.empty() && fs::exists(incoming, ec);
  if (good) {
    // A folder counts as ready only when its bundle opens and every level record in it reads.
    std::string error;
    auto bundle = assets::AssetBundle::Open(incoming, &error);
    good = bundle != nullptr;
    for (const JigsawConfig& c : _jigsawList) {
      if (!good) break;
      // Only served levels of this folder are checked, since built-in ones are read from the app's
      // own bundle. The first unreadable record or reported problem refuses the whole folder.
      if (c.Folder != folder || c.IsLocal) continue;
      auto record = ParseRecord<ConfJigsawLevel>(bundle->Read(c.MapName));
      good = record && !record->Problem();
    }
    if (!good) why = error.empty() ? "the folder does not read" : error;
    // Let go before the rename, because some systems refuse to move a file that is still held
    // open.
    bundle.reset();
    if (good) {
      // A bundle cached from the previous file would otherwise go on being served by FolderBundle
      // after the new one is in place.
      _bundles.erase({folder, false});
      fs::rename(incoming, target, ec);
      good = !ec;
    }
  }
  // After a successful rename there is nothing left to remove; in the other cases this clears the
  // rejected or partial file.
  fs::remove(incoming, ec);
  SendDownloadAnalytics(path, folder, TYPE_JIGSAW, good, why);
  if (!good) {
    if (success) log::Warn("jigsaw: folder {} came damaged ({}); it will be asked for again", folder, why);
    return;
  }
  _jigsawFolderReStates[folder] = true;
  EventBus::Call(GameEventDef::JigsawFolderDownloaded, folder);
}

// Tests only that the file is there. Its contents were checked when it was downloaded, and damage
// since then shows when FolderBundle or LoadLevelRecord reads it.
bool JigsawManager::IsPersistentResFolderReady(int folderNum) const {
  std::error_code ec;
  fs::path p = DataPath(PersistentJigsawFolderFormat(folderNum));
  return !p.empty() && fs::is_regular_file(p, ec);
}

bool JigsawManager::IsJigsawLevelResReady(int jigsawId) const {
  const JigsawConfig* c = GetLevelConfig(jigsawId);
  if (!c) return false;
  if (c->IsLocal) return true;
  auto it = _jigsawFolderReStates.find(c->Folder);
  return it != _jigsawFolderReStates.end() && it->second;
}

std::shared_ptr<assets::AssetBundle> JigsawManager::FolderBundle(int folderNum, bool isLocal) {
  // The key includes where the folder comes from, so built-in folder 3 and downloaded folder 3 are
  // cached as separate bundles.
  auto key = std::make_pair(folderNum, isLocal);
  if (auto it = _bundles.find(key); it != _bundles.end()) return it->second;
  fs::path file;
  if (isLocal) {
    file = assets::Bundle::PlatformDistPath(Context::Get().assetDir) /
           fmt::format("jigsaw/{}{}", folderNum, assets::Bundle::BUNDLE_SUFFIX);
  } else {
    file = DataPath(PersistentJigsawFolderFormat(folderNum));
  }
  std::string error;
  auto bundle = file.empty() ? nullptr : assets::AssetBundle::Open(file, &error);
  if (!bundle) {
    log::Warn("jigsaw: folder {} does not open: {}", folderNum, error);
    // Only a downloaded folder can be fetched again; a built-in one that does not open just yields
    // null.
    if (!isLocal) ForgetBrokenFolder(folderNum);
    return nullptr;
  }
  _bundles[key] = bundle;
  return bundle;
}

void JigsawManager::ForgetBrokenFolder(int folderNum) {
  // A damaged download is deleted, so that it is fetched again rather than trusted for ever.
  std::error_code ec;
  fs::path p = DataPath(PersistentJigsawFolderFormat(folderNum));
  if (!p.empty()) fs::remove(p, ec);
  _bundles.erase({folderNum, false});
  // Marks the folder as not ready before the new request, so its served levels cannot start until
  // OnFolderDownloaded sets the state back to true.
  _jigsawFolderReStates[folderNum] = false;
  RequestJigsawRes(folderNum);
}

std::optional<ConfJigsawLevel> JigsawManager::LoadLevelRecord(int jigsawId) {
  const JigsawConfig* c = GetLevelConfig(jigsawId);
  if (!c || !IsJigsawLevelResReady(jigsawId)) return std::nullopt;
  int folder = c->Folder;
  bool local = c->IsLocal;
  auto bundle = FolderBundle(folder, local);
  auto record = bundle ? ParseRecord<ConfJigsawLevel>(bundle->Read(c->MapName)) : std::nullopt;
  if (record) {
    if (auto problem = record->Problem()) {
      log::Warn("jigsaw: level {} cannot be played: {}", jigsawId, *problem);
      record.reset();
    }
  }
  // The bundle test keeps this from running twice: when the folder did not open at all,
  // FolderBundle has already deleted and requested it. Here it opened, but this level's record was
  // missing, unreadable or unplayable.
  if (!record && !local && bundle) ForgetBrokenFolder(folder);
  return record;
}

std::shared_ptr<render::SpriteAsset> JigsawManager::LoadSprite(int levelId, bool finished) {
  if (!IsJigsawLevelResReady(levelId)) return nullptr;
  // Needs no null test, because a ready level always has a config.
  const JigsawConfig* c = GetLevelConfig(levelId);
  const std::string& name = finished ? c->FinishTexName : c->MaskTexName;
  std::string key = fmt::format("{}:{}:{}", c->Folder, c->IsLocal, name);
  // The cache holds weak references, so a picture lives only while something shows it;
  // SetPicture's holder provides that. A key looks like "3:false:name", and an expired entry is
  // loaded again and overwritten.
  if (auto it = _sprites.find(key); it != _sprites.end())
    if (auto alive = it->second.lock()) return alive;
  auto bundle = FolderBundle(c->Folder, c->IsLocal);
  if (!bundle) return nullptr;
  std::shared_ptr<render::SpriteAsset> sprite = render::SpriteAsset::Load(*bundle, name);
  if (sprite) _sprites[key] = sprite;
  return sprite;
}

std::shared_ptr<render::SpriteAsset> JigsawManager::LoadJigsawSprite(int levelId) {
  return LoadSprite(levelId, true);
}
std::shared_ptr<render::SpriteAsset> JigsawManager::LoadJigsawMaskSprite(int levelId) {
  return LoadSprite(levelId, false);
}

// ---- Levels

const JigsawConfig* JigsawManager::GetLevelConfig(int jigsawId) const {
  auto it = _jigsawManifest.find(jigsawId);
  return it == _jigsawManifest.end() ? nullptr : &it->second;
}

std::string JigsawManager::GetJigsawTitle(int jigsawId) const {
  const JigsawConfig* c = GetLevelConfig(jigsawId);
  return i18n::Localization::Get().Format(TextKey::ui_jigsaw_level, {std::to_string(c ? c->ID : jigsawId)});
}

int JigsawManager::GetUnlockedScore() const {
  if (GameABTest::IsNewJigsawThresholdTest()) return JigsawDefine::UnlockBestScore3;
  if (GameABTest::IsHolderAndAlgorithmTest()) return JigsawDefine::UnlockBestScore2;
  return JigsawDefine::UnlockBestScore;
}

int JigsawManager::GetPreviewBestScore() const {
  if (GameABTest::IsNewJigsawThresholdTest()) return JigsawDefine::PreviewBestScore3;
  if (GameABTest::IsHolderAndAlgorithmTest()) return JigsawDefine::PreviewBestScore2;
  return JigsawDefine::PreviewBestScore;
}

// More than a query: the first time the mode is found open and a game manager exists, it records
// the unlock date. Once the guide has been shown, the best score is no longer compared, so raising
// the threshold does not lock such a player out again.
bool JigsawManager::IsJigsawUnlocked() {
  if (!GameABTest::IsJigsaw()) return false;
  if (GameABTest::IsJigsawDeepLink() && _jigsawStorage.deepLinkJigsaw > 0) return true;
  GameManager* gm = GameManager::Instance();
  if (!_jigsawStorage.guideShown) {
    if (!gm) return false;
    if (Env::GetBestScore() < GetUnlockedScore()) return false;
  }
  if (gm && gm->GetDaysSinceLastRecord(std::string(Const::JigsawUnlockDateKey)) == -1)
    gm->RecordDate(std::string(Const::JigsawUnlockDateKey));
  return true;
}

bool JigsawManager::IsJigsawPreview() const {
  if (GameABTest::IsJigsaw() && GameABTest::IsJigsawDeepLink() && _jigsawStorage.deepLinkJigsaw > 0) return true;
  return GameABTest::IsJigsaw() && Env::GetBestScore() >= GetPreviewBestScore();
}

// A level that reaches its threshold is added to unlockedLevels and stays open even if a deep link
// or experiment later switches to higher scores. Reaching the score exactly is enough. The linked
// level is open without being added, and the new entry is not saved here.
bool JigsawManager::IsLevelUnlocked(int jigsawId) {
  auto& unlocked = _jigsawStorage.unlockedLevels;
  if (std::find(unlocked.begin(), unlocked.end(), jigsawId) != unlocked.end()) return true;
  if (jigsawId == _jigsawStorage.deepLinkJigsaw) return true;
  const JigsawConfig* c = GetLevelConfig(jigsawId);
  if (!c || _jigsawStorage.unlockMaxScore < c->UnlockScoreRuntime) return false;
  unlocked.push_back(jigsawId);
  return true;
}

bool JigsawManager::IsLevelFinished(int jigsawId) const {
  return _jigsawStorage.finishedTime.count(std::to_string(jigsawId)) != 0;
}

int JigsawManager::GetLevelUnlockedScore(int jigsawId) const {
  const JigsawConfig* c = GetLevelConfig(jigsawId);
  return c ? c->UnlockScoreRuntime : 0;
}

int JigsawManager::GetLevelUnlockedRemainScore(int jigsawId) const {
  return GetLevelUnlockedScore(jigsawId) - _jigsawStorage.unlockMaxScore;
}

// Counts by score alone, so a level open through a deep link, or remembered in unlockedLevels, is
// not included while its threshold is above the progress.
int JigsawManager::GetUnlockCount() const {
  int n = 0;
  for (const auto& [id, c] : _jigsawManifest) n += c.UnlockScoreRuntime <= _jigsawStorage.unlockMaxScore;
  return n;
}

int JigsawManager::GetPlayableCount() const {
  int n = 0;
  for (const auto& [id, c] : _jigsawManifest)
    n += c.UnlockScoreRuntime <= _jigsawStorage.unlockMaxScore && !IsLevelFinished(id);
  return n;
}

int JigsawManager::GetFinishCount() const {
  int n = 0;
  for (const JigsawConfig& c : _jigsawList) n += IsLevelFinished(c.ID);
  return n;
}

int JigsawManager::GetFirstUnlockedJigsaw() {
  // Follows manifest order, not id order, so the built-in levels are offered before the served
  // ones.
  for (int id : _manifestOrder)
    if (IsLevelUnlocked(id) && !IsLevelFinished(id)) return id;
  return 1;
}

std::int64_t JigsawManager::GetLevelFinishedTime(int jigsawId) const {
  auto it = _jigsawStorage.finishedTime.find(std::to_string(jigsawId));
  return it == _jigsawStorage.finishedTime.end() ? -1 : it->second;
}

// The count lives in the preferences, apart from the finish times in the storage record, so one
// can exist without the other; RecordFinishLevel deals with that.
int JigsawManager::GetLevelFinishedCount(int jigsawId) const {
  return PrefsTool::GetKey(JigsawIdKey + std::to_string(jigsawId), 0);
}

void JigsawManager::AddLevelFinishedCount(int jigsawId) {
  PrefsTool::SetKey(JigsawIdKey + std::to_string(jigsawId), GetLevelFinishedCount(jigsawId) + 1);
}

int JigsawManager::GetRotateRewardCount(int jigsawId) const {
  const JigsawConfig* c = GetLevelConfig(jigsawId);
  return c ? c->Reward : 0;
}

void JigsawManager::RecordUnlockedCountWhenTraditionGameStart() {
  _jigsawStorage.unlockedLevelCountWhenTraditionStart = GetUnlockCount();
}

// ---- Playing

bool JigsawManager::CanStartLevel(int jigsawId) {
  if (GetLevelConfig(jigsawId) && IsLevelUnlocked(jigsawId) && IsJigsawLevelResReady(jigsawId) &&
      LoadLevelRecord(jigsawId))
    return true;
  // Not on this device yet (or damaged): fetch it and let the player pick again from the list.
  log::Info("jigsaw: level {} cannot start yet", jigsawId);
  RequestJigsawLevelRes(jigsawId);
  if (UIManager* ui = UIManager::Instance(); ui && !ui->IsUiOpened(UIType::JigsawList)) ui->Show(UIType::JigsawList);
  return false;
}

void JigsawManager::StartGame(int jigsawId) {
  _lastOpenedId = jigsawId;
  UIManager* ui = UIManager::Instance();
  // A board still open from the previous level is closed first, so that the Show below opens it on
  // the newly loaded level.
  if (ui && ui->IsUiOpened(UIType::JigsawBlockBoard)) ui->Close(UIType::JigsawBlockBoard);
  if (ui) ui->Close(UIType::HomePage);
  const JigsawConfig* cfg = GetLevelConfig(jigsawId);
  std::optional<ConfJigsawLevel> record = LoadLevelRecord(jigsawId);
  if (!cfg || !record) {
    // Refused before any board shows: nothing loads empty, and nothing can complete or pay.
    RequestJigsawLevelRes(jigsawId);
    if (ui) ui->Show(UIType::JigsawList);
    return;
  }
  // The controller gets its level before the board is shown, so the board never opens on the
  // previous one.
  _controller->Load(*cfg, *record);
  if (ui) ui->Show(UIType::JigsawBlockBoard);
  RecordStatisticsPlay(jigsawId);
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowJigsawInterAd(POSITION_START_INTER, POSITION_START_INTER, POSITION_START_INTER);
  // Starting a level counts as having seen the guide, which also keeps the mode unlocked from now
  // on.
  ClearGuide();
  if (GameManager* gm = GameManager::Instance()) gm->RecordDate(std::string(Const::JigsawLastPlayDateKey));
}

void JigsawManager::EndGame() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->Close(UIType::JigsawBlockBoard);
  if (_isStartFromJigsawColumn) {
    // The flag serves one return only; left set, the next game would also end on the home page
    // instead of the list.
    _isStartFromJigsawColumn = false;
    AnalyticsJigsaw::ShowJigsawListScr("jigsaw_scr", GetUnlockCount(), GetFinishCount());
    // Back to the page's collection column, where the level was picked.
    ui->Show(UIType::HomePage, HomePageArgs{false, ColumnType::CollectionColumn});
    return;
  }
  ui->Show(UIType::JigsawList);
}

void JigsawManager::RecordFinishLevel(const JigsawLevelData& levelData) {
  int id = levelData.LevelId;
  std::string key = std::to_string(id);
  // The time is written on the first finish only, so replays keep the original date.
  if (!_jigsawStorage.finishedTime.count(key)) {
    _jigsawStorage.finishedTime[key] = Context::Get().NowMs();
    AchievementSystemHandler::Instance().CheckNewFinishedAchievement(AchievementType::JigsawFinishCount);
  } else if (GetLevelFinishedCount(id) == 0) {
    // A stored time with a count of 0 means the level was finished but its count is missing. The
    // extra step takes the count from 0 to 1, and the one below to 2, so the reward is not paid a
    // second time.
    AddLevelFinishedCount(id);
  }
  AddLevelFinishedCount(id);
  // The reward is paid when the count has just become 1: a first finish goes 0 to 1 and pays, a
  // replay goes 1 to 2 and does not. A level no longer in the manifest is recorded but pays
  // nothing.
  if (GetLevelConfig(id) && GetLevelFinishedCount(id) == 1) {
    if (RotateManager* rotate = RotateManager::Instance()) rotate->AddFromJigsaw(GetRotateRewardCount(id));
  }
  // The progress is written before the signal goes out, so whatever listeners do next starts from
  // a recorded finish.
  SaveData();
  BoardContext::Get().GameEnded.emit(EGameMode::Jigsaw);
}

// ---- Guide and tutorial

bool JigsawManager::ShowGuide(const std::string& source) {
  if (_jigsawStorage.guideShown) return false;
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::JigsawUnlockGuide);
  SetJigsawGuideShown();
  ClearGuide();
  AnalyticsDlgShow::ShowDlg("jigsaw_dlg", source, "auto");
  return true;
}

// This preference is set by ShowGuide alone, while the storage's guideShown is also set when a
// level starts. The two therefore differ for a player who began a level without seeing the guide.
bool JigsawManager::IsJigsawGuideShown() const {
  return PrefsTool::GetKey(JigsawDefine::JigsawGuideShownKey, 0) == 1;
}

void JigsawManager::SetJigsawGuideShown() {
  PrefsTool::SetKey(JigsawDefine::JigsawGuideShownKey, 1);
}

void JigsawManager::ClearGuide() {
  if (_jigsawStorage.guideShown) return;
  _jigsawStorage.guideShown = true;
  SaveData();
}

bool JigsawManager::IsJigsawFirstTutorialFinished() const {
  return Env::Flag(Const::FlagJigsawFirstTutorial);
}

void JigsawManager::FinishJigsawFirstTutorial() {
  if (!IsJigsawFirstTutorialFinished()) Env::Mark(Const::FlagJigsawFirstTutorial);
}

// ---- Links to a level

void JigsawManager::OnDeepLink(const std::multimap<std::string, std::string>& query) {
  auto it = query.find("jigsawId");
  if (it == query.end()) return;
  int id = 0;
  auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), id);
  // The whole value must be a number: "12" is taken, while "12a", an empty value or one too large
  // for an int is ignored.
  if (ec != std::errc() || end != it->second.data() + it->second.size() || !GameABTest::IsJigsawDeepLink()) return;
  if (!GameManager::Instance()) {
    // The link can arrive before the game is up. Its id is saved on disk and waits for
    // CheckPreparedDeepLink.
    _jigsawStorage.preparedDeepLinkJigsaw = id;
    SaveData();
    return;
  }
  ApplyDeepLink(id, true);
}

void JigsawManager::CheckPreparedDeepLink(bool showDialog) {
  // The prepared id is not cleared after use; the check that no link has been applied yet is what
  // keeps it from being applied twice.
  if (_jigsawStorage.preparedDeepLinkJigsaw != -1 && _jigsawStorage.deepLinkJigsaw == -1)
    ApplyDeepLink(_jigsawStorage.preparedDeepLinkJigsaw, showDialog);
}

void JigsawManager::ApplyDeepLink(int jigsawId, bool showDialog) {
  // A player who already has the mode keeps the current thresholds, because applying a link would
  // switch every level to another set of scores.
  if (IsJigsawUnlocked()) return;
  SetupDeepLinkJigsaw(jigsawId);
  if (showDialog && GameManager::Instance() && !BoardContext::Get().playingTutorial) ShowGuide("main_scr");
}

void JigsawManager::SetupDeepLinkJigsaw(int jigsawId) {
  _jigsawStorage.deepLinkJigsaw = jigsawId;
  // Storing the link changes which threshold applies, so the run-time scores are worked out again
  // at once.
  ResetJigsawConfigState();
  SaveData();
}

void JigsawManager::StartDeepLinkJigsaw() {
  if (_jigsawStorage.deepLinkJigsaw < 0) return;
  if (GameManager* gm = GameManager::Instance()) gm->StartJigsaw(_jigsawStorage.deepLinkJigsaw);
}

// ---- Pictures on widgets

namespace {

// Keeps a level's picture alive as long as the image that shows it.
class JigsawPictureHolder final : public scene::ComponentOf<JigsawPictureHolder> {
 public:
  // The manager caches pictures only weakly, so this reference is what keeps the asset loaded; it
  // goes when the node does.
  std::shared_ptr<render::SpriteAsset> picture;
};

void SetPicture(widgets::SpriteGraphic* image, std::shared_ptr<render::SpriteAsset> picture) {
  if (!image) return;
  scene::Node* node = image->GetNode();
  if (!node) return;
  auto* holder = node->Get<JigsawPictureHolder>();
  // One holder is kept per node and reused, so setting another picture lets go of the previous one
  // instead of piling up components.
  if (!holder) holder = static_cast<JigsawPictureHolder*>(node->AddComponent(std::make_unique<JigsawPictureHolder>()));
  holder->picture = std::move(picture);
  if (holder->picture)
    image->SetSprite(holder->picture->sprite);
  else
    image->SetSprite(render::Sprite{});
}

}  // namespace

namespace JigsawHelper {
// Without a manager, or while the level's folder is not ready, the image is cleared rather than
// left showing an earlier level's picture.
void SetJigsawSprite(widgets::SpriteGraphic* image, int levelId) {
  JigsawManager* m = JigsawManager::Instance();
  SetPicture(image, m ? m->LoadJigsawSprite(levelId) : nullptr);
}
void SetJigsawMask(widgets::SpriteGraphic* image, int levelId) {
  JigsawManager* m = JigsawManager::Instance();
  SetPicture(image, m ? m->LoadJigsawMaskSprite(levelId) : nullptr);
}
}  // namespace JigsawHelper

}  // namespace tessgrid
