/*
 * Turns a schedule text into activity players. At start-up the stored schedule, or else the
 * built-in one, goes through ApplyManifest and CheckElement, which filter the entries and put a
 * checker into _checkingRes for those worth fetching. Update then drives the rest: it applies an
 * arrived answer, sends a request when its time has come, and lets UpdateResChecker retry packs or
 * hand complete ones to TryToSetActivityPlayer. InitAfterAbTest has to run before a schedule is
 * applied, since it creates _filter.
 */
#include "modes/activity/activity_manager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "analytics/analytics_senders.h"
#include "data/resources/resource_manager.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/json.h"
#include "experiments/game_ab_test.h"
#include "modes/activity/activity_helper.h"

namespace tessgrid {

namespace fs = std::filesystem;

namespace {

double EngineTime() {
  return Context::Get().clock.realTime;
}

// The map is made at the first call, so a kind may register while static objects are still being
// set up, whatever the order of the source files.
std::map<EActivityType, ActivityManager::PlayerMaker>& Makers() {
  static std::map<EActivityType, ActivityManager::PlayerMaker> makers;
  return makers;
}

// Every key is read as text; a number gives its decimal text.
std::string Text(JsonView element, std::string_view key, bool required) {
  JsonView v = element[key];
  if (!v.Valid() || v.IsNull()) {
    if (required) throw std::invalid_argument("missing \"" + std::string(key) + "\"");
    return {};
  }
  if (v.IsString()) return v.String();
  if (v.Type() == JsonType::Int) return std::to_string(v.Int());
  if (v.IsNumber()) return fmt::format("{}", v.Number());
  if (required) throw std::invalid_argument("\"" + std::string(key) + "\" is not text");
  return {};
}

// stoll stops at the first character that does not fit, so used is compared with the whole length:
// "12" passes, while "12a" stops at 2 of 3 and is refused. Empty text makes stoll throw, which
// ends in the same error.
int ParseInt(const std::string& text, std::string_view what) {
  std::size_t used = 0;
  long long n = 0;
  try {
    n = std::stoll(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size() || n < std::numeric_limits<std::int32_t>::min() ||
      n > std::numeric_limits<std::int32_t>::max())
    throw std::invalid_argument("bad " + std::string(what) + ": " + text);
  return static_cast<int>(n);
}

// A plain number is taken as it is, even one that no kind has; TryToSetActivityPlayer finds no
// slot for such a type.
int ParseType(const std::string& text) {
  if (text == "JigsawChallenge") return static_cast<int>(EActivityType::JigsawChallenge);
  if (text == "Collection") return static_cast<int>(EActivityType::Collection);
  return ParseInt(text, "type");
}

std::int64_t ParseMs(const std::string& text) {
  std::optional<std::int64_t> ms = ActivitySwitchFilter::ParseTime(text);
  if (!ms) throw std::invalid_argument("bad date: " + text);
  return *ms;
}

}  // namespace

std::string ActivityManager::RemoteCachePath() {
  return Context::Get().dataDir.string() + "/Activity/ActivityManifest.json";
}

void ActivityManager::RegisterPlayerType(EActivityType type, PlayerMaker maker) {
  Makers()[type] = std::move(maker);
}

ActivityManager& ActivityManager::Create() {
  instance_ = std::make_unique<ActivityManager>();
  return *instance_;
}

// The order matters: the list of shipped packs and _filter must be there before a schedule is
// applied, as CheckElement uses both. If a step throws on a new manager, _manifestRetryTime still
// holds NoRequest, so Update sends no request and no answer meets an empty _filter.
void ActivityManager::InitAfterAbTest() {
  try {
    ActivityHelper::DeleteDirectory(ActivityResPath::PersistentActivityCache(), true);
    _storage = ActivityHelper::LoadStorageFromPath<ActivityStorage>(ActivityResPath::StoragePath());
    if (ResourceManager* rm = ResourceManager::Instance())
      if (std::optional<std::string> text = rm->LoadTextAsset(LocalResActivityInfo))
        if (std::optional<Json> j = Json::Parse(*text); j && j->IsObject()) FromJson(j->View(), _localResActivity);
    _filter.emplace(false);
    std::optional<std::string> stored = ActivityHelper::LoadTextFromFile(RemoteCachePath());
    // A stored schedule with an empty list still counts as applied; the built-in one is used when
    // the stored text is absent, empty or not a schedule.
    bool applied = stored && !stored->empty() && ApplyManifest(*stored);
    if (!applied) {
      std::optional<std::string> builtIn =
          ResourceManager::Instance() ? ResourceManager::Instance()->LoadTextAsset(LocalPath) : std::nullopt;
      if (builtIn) ApplyManifest(*builtIn);
    }
    // Packs already on the device were completed inside Begin, so their players can be made now,
    // before the first Update.
    UpdateResChecker();
    // The request goes out with the first frame step.
    _manifestRetryTime = -1;
  } catch (const std::exception& e) {
    ActivityHelper::Error(e.what());
  }
}

void ActivityManager::RequestManifest() {
  // Parks the timer while a request is out, so Update does not send another each frame. A usable
  // answer leaves it parked; a bad one sets a new time in OnManifestAnswer.
  _manifestRetryTime = NoRequest;
  const std::string& base = Context::Get().serverUrl;
  if (base.empty()) {
    _manifestRetryTime = static_cast<float>(EngineTime() + RetrySeconds);
    return;
  }
  std::string url = fmt::format("{}/tessgrid/v1/activity?{}{}", base, PlatformAndroid, RequestNotAll);
  // The answer is applied in the next frame step, outside the network's own callback, since
  // applying it starts downloads.
  HttpHelper::RequestText(url, [](std::optional<std::string> text) {
    if (ActivityManager* m = Instance()) m->_answer = text.value_or("");
  });
}

void ActivityManager::OnManifestAnswer(const std::string& text) {
  // Only an answer that reads as a schedule is kept; anything else counts as no answer, so
  // the stored or built-in schedule stays in force and the request is made again later.
  if (text.empty() || !ApplyManifest(text)) {
    _manifestRetryTime = static_cast<float>(EngineTime() + RetrySeconds);
    return;
  }
  // The whole text is stored, skipped entries included, so the next launch can judge them by its
  // own time, version and test group.
  files::WriteAtomic(RemoteCachePath(), text);
}

bool ActivityManager::ApplyManifest(std::string_view text) {
  std::string error;
  std::optional<Json> j = Json::Parse(text, &error);
  JsonView list = j ? j->View()["data"]["list"] : JsonView();
  if (!list.IsArray()) {
    ActivityHelper::Error("the schedule does not read: " + (error.empty() ? std::string("no data.list") : error));
    return false;
  }
  // Each entry has its own try, so a bad one costs only itself, and the result is true even if
  // none is used.
  for (std::size_t i = 0; i < list.Size(); ++i) {
    try {
      CheckElement(list.At(i));
    } catch (const std::exception& e) {
      ActivityHelper::Error(std::string("schedule entry skipped: ") + e.what());
    }
  }
  return true;
}

void ActivityManager::CheckElement(JsonView element) {
  if (!element.IsObject()) throw std::invalid_argument("not an object");
  int id = ParseInt(Text(element, "id", true), "id");
  // The first entry with an id wins while its checker is in the list; a second checker would make
  // the lookup by id ambiguous for download answers.
  if (FindChecker(id)) return;
  if (!_filter->IsVersionValid(Text(element, "min_version", false), Text(element, "max_version", false))) return;
  if (!_filter->IsABTestParamValid(Text(element, "abtest", false))) return;
  std::string start = Text(element, "start_time", true), end = Text(element, "end_time", true);
  ActivitySwitch s;
  s.Id = id;
  s.StartTime = ParseMs(start);
  s.EndTime = ParseMs(end);
  ETimeTag tag = _filter->GetTimeTag(s.StartTime, s.EndTime);
  if (tag == ETimeTag::Running || tag == ETimeTag::LaunchIn7Day) {
    s.Name = Text(element, "name", true);
    s.Type = ParseType(Text(element, "type", true));
    s.ZipPath = Text(element, "resource_zip", true);
    // A shipped pack needs no usable address, because Begin finishes before the download for it.
    if (!HasLocalRes(id) && !HttpHelper::IsWebAddress(s.ZipPath))
      throw std::invalid_argument("pack address is not http or https: " + s.ZipPath);
    // The checker joins the list before Begin, since a download that fails at once looks it up
    // there by id.
    _checkingRes.push_back(std::make_unique<ActivityResChecker>(std::move(s)));
    _checkingRes.back()->Begin();
  } else if (tag == ETimeTag::Expired) {
    bool current = (_jigsawChallengeActivityPlayer && _jigsawChallengeActivityPlayer->ActivityId == id) ||
                   (_collectionActivityPlayer && _collectionActivityPlayer->ActivityId == id);
    if (!current) ActivityHelper::DeleteDirectory(ActivityResPath::GetPersistentStorageRoot(id), true);
  }
}

void ActivityManager::Update() {
  if (_answer) {
    std::string text = std::move(*_answer);
    _answer.reset();
    OnManifestAnswer(text);
  }
  if (EngineTime() > _manifestRetryTime) RequestManifest();
  UpdateResChecker();
}

void ActivityManager::UpdateResChecker() {
  // Walking from the back keeps the indices still to come valid after an erase. When two complete
  // packs of one kind meet in one pass, the later in the list is offered the slot first.
  for (std::size_t i = _checkingRes.size(); i-- > 0;) {
    if (i >= _checkingRes.size()) continue;
    ActivityResChecker& checker = *_checkingRes[i];
    if (checker.Complete) {
      // Copied, because the erase destroys the checker that holds it.
      ActivitySwitch s = checker.Switch;
      _checkingRes.erase(_checkingRes.begin() + static_cast<std::ptrdiff_t>(i));
      TryToSetActivityPlayer(s);
    } else if (!checker.Loading && EngineTime() > checker.NextTryTime) {
      checker.Begin();
    }
  }
}

void ActivityManager::TryToSetActivityPlayer(const ActivitySwitch& activitySwitch) {
  // A pack fetched ahead of its start ends here without a player, as the filter judges by the
  // launch time.
  if (_filter->GetTimeTag(activitySwitch.StartTime, activitySwitch.EndTime) != ETimeTag::Running) return;
  std::unique_ptr<ActivityPlayer>* slot = nullptr;
  if (activitySwitch.Type == static_cast<int>(EActivityType::Collection)) slot = &_collectionActivityPlayer;
  if (activitySwitch.Type == static_cast<int>(EActivityType::JigsawChallenge)) slot = &_jigsawChallengeActivityPlayer;
  if (!slot || *slot) return;
  auto maker = Makers().find(activitySwitch.TypeEnum());
  if (maker == Makers().end() || !maker->second) return;
  std::unique_ptr<ActivityPlayer> player = maker->second();
  if (!player) return;
  // The slot is filled after Init returns, so a throw drops the unfinished player and leaves the
  // slot free for another activity of the kind.
  try {
    player->Init(activitySwitch);
  } catch (const std::exception& e) {
    // A pack whose tables do not make a playable activity gets no player.
    ActivityHelper::Error(fmt::format("activity {} cannot start: {}", activitySwitch.Id, e.what()));
    return;
  }
  *slot = std::move(player);
}

void ActivityManager::TryToSendMatchEvent(int activityId, int activityType) {
  int* last = nullptr;
  if (activityType == static_cast<int>(EActivityType::Collection)) last = &_storage.LastRunningCollectionActivityId;
  if (activityType == static_cast<int>(EActivityType::JigsawChallenge))
    last = &_storage.LastRunningJigsawChallengeActivityId;
  // One event goes out per change of id within a kind: with 5 stored, calls for 7, 7 and 5 send
  // two. Download retries therefore send no repeats.
  if (!last || *last == activityId) return;
  *last = activityId;
  ActivityHelper::Report([&] { AnalyticsActivity::SendMatchEvent(activityId, ActivityTypeText(activityType)); });
}

void ActivityManager::SaveStorage() {
  files::WriteAtomic(ActivityResPath::StoragePath(), ToJson(_storage).Dump());
  if (_jigsawChallengeActivityPlayer) _jigsawChallengeActivityPlayer->SaveStorage();
  if (_collectionActivityPlayer) _collectionActivityPlayer->SaveStorage();
}

void ActivityManager::CheckActivityTimeForCheat() {
  const std::string& base = Context::Get().serverUrl;
  if (base.empty()) return;
  std::string url = fmt::format("{}/tessgrid/v1/activity?{}{}", base, PlatformAndroid, RequestAll);
  HttpHelper::RequestText(url, [](std::optional<std::string> text) {
    std::optional<Json> j = text ? Json::Parse(*text) : std::nullopt;
    JsonView list = j ? j->View()["data"]["list"] : JsonView();
    if (!list.IsArray() || list.Size() == 0) return;
    try {
      JsonView last = list.At(list.Size() - 1);
      std::int64_t start = ParseMs(Text(last, "start_time", true)), end = ParseMs(Text(last, "end_time", true));
      std::int64_t now = ActivitySwitchFilter::LocalNowMs();
      // An end within the last 12 hours is not logged: with an end at 08:00, a check at 19:00
      // stays quiet and one at 20:00 logs.
      constexpr std::int64_t HALF_DAY_MS = 12ll * 3600 * 1000;
      if (now < start)
        ActivityHelper::Error("the last activity has not started (more than 20 may be listed)");
      else if (now < end)
        ActivityHelper::Error("the last activity has not ended (more than 20 may be listed)");
      else if (end <= now - HALF_DAY_MS)
        ActivityHelper::Error("the last activity ended over 12 hours ago (more than 20 may be listed)");
    } catch (const std::exception& e) {
      ActivityHelper::Error(e.what());
    }
  });
}

ActivityPlayer* ActivityManager::GetPlayer(EActivityType type) const {
  if (type == EActivityType::Collection) return _collectionActivityPlayer.get();
  // The test is asked at each call, so a Jigsaw Challenge player may exist and be saved while this
  // returns null.
  if (!GameABTest::IsJigsawChallengeTest()) return nullptr;
  return _jigsawChallengeActivityPlayer.get();
}

bool ActivityManager::HasLocalRes(int activityId) const {
  const auto& ids = _localResActivity.LocalActivities;
  return std::find(ids.begin(), ids.end(), activityId) != ids.end();
}

bool ActivityManager::IsActivityUseful(int activityId) const {
  return (_jigsawChallengeActivityPlayer && _jigsawChallengeActivityPlayer->ActivityId == activityId) ||
         (_collectionActivityPlayer && _collectionActivityPlayer->ActivityId == activityId);
}

// Gives null also once UpdateResChecker has taken a complete checker out, so a callback looks the
// id up again instead of keeping the pointer.
ActivityResChecker* ActivityManager::FindChecker(int activityId) const {
  for (const auto& c : _checkingRes)
    if (c->Switch.Id == activityId) return c.get();
  return nullptr;
}

}  // namespace tessgrid
