/*
 * Turns an activity pack's JSON tables into a playable collection event and keeps the player's
 * progress in step with them. OnInit fixes the save path, then InitData parses the tables, hands
 * them to ApplyTables and probes the pack for its screens; missing or inconsistent tables throw.
 * ApplyTables has to run before the chapter and challenge getters, which index both the tables and
 * the loaded progress. Methods that change progress mark it dirty, and SaveStorage writes it out
 * later. A won challenge adds its items to the stock, and chapter steps spend that stock.
 */
#include "modes/activity/collection/collection_activity_player.h"

#include "modes/activity/activity_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <limits>
#include <random>
#include <stdexcept>

#include "analytics/analytics_ses.h"
#include "core/env/env.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/i18n/localization.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "experiments/game_ab_test.h"
#include "modes/activity/activity_helper.h"
#include "modes/activity/activity_switch_filter.h"
#include "modes/activity/collection/collection_analytics.h"

namespace tessgrid {

namespace D = CollectionActivityDefine;

namespace {

bool SameText(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal reads b for the whole length of
  // a. The characters arrive as unsigned because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// A copy of an object whose keys take the record's own spelling where they match it
// whatever the case.
template <Record T>
void ReadRecordAnyCase(JsonView from, T& record) {
  // A default record is serialised just to learn its field names, so a field added to the record
  // is matched here with no list to maintain.
  Json canon = ToJson(T{});
  std::vector<std::string> names = canon.View().Keys();
  Json row = Json::Object();
  from.ForEach([&](std::string_view key, JsonView value) {
    // A key that matches no field keeps its own spelling and is passed on as it is.
    std::string name(key);
    for (const std::string& n : names)
      if (SameText(n, key)) name = n;
    row.View().Set(name).Assign(value);
  });
  FromJson(row.View(), record);
}

// Parses a JSON array into records, one per element; the path serves only to name the table in the
// error.
template <Record T>
std::vector<T> ParseTable(const std::string& text, const std::string& path) {
  std::string error;
  std::optional<Json> j = Json::Parse(text, &error);
  if (!j || !j->View().IsArray())
    throw std::runtime_error(path + " is not a table" + (error.empty() ? "" : ": " + error));
  std::vector<T> rows;
  for (std::size_t i = 0; i < j->View().Size(); ++i) {
    T row{};
    // An element that is not an object still yields a default row. Dropping it would shift the
    // rows behind it, and challenges and boards are looked up by position.
    if (j->View().At(i).IsObject()) ReadRecordAnyCase(j->View().At(i), row);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Reads one text of the pack for the switch's variant. Empty text counts as missing, so a blank
// file throws just as an absent one does.
std::string LoadPackText(const ActivitySwitch& s, const char* path) {
  std::string text = ActivityHelper::LoadTextFromBundle(s.ResRoot() + path, s.Variant());
  if (text.empty()) throw std::runtime_error(std::string("the pack lacks ") + path);
  return text;
}

// The local time with its zone offset, as the saved start time is written.
std::string LocalTimeText() {
  std::int64_t localMs = ActivitySwitchFilter::LocalNowMs();
  std::int64_t offset = (localMs - Context::Get().NowMs()) / 1000;
  std::time_t t = static_cast<std::time_t>(localMs / 1000);
  std::tm tm{};
  // The time has already been shifted to local, so it is split with gmtime_r; localtime_r would
  // apply the zone a second time.
  gmtime_r(&t, &tm);
  int off = static_cast<int>(offset / 60);
  // The sign is taken before abs, so that it survives for offsets under an hour. An offset of
  // -12600 seconds is -210 minutes, which prints as -03:30; -30 minutes prints as -00:30.
  char sign = off < 0 ? '-' : '+';
  off = std::abs(off);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                     tm.tm_hour, tm.tm_min, tm.tm_sec, sign, off / 60, off % 60);
}

// An empty key stands for a text the pack does not give and yields an empty string without a
// lookup.
std::string Translate(const std::string& key) {
  return key.empty() ? std::string() : i18n::Localization::Get().Translate(key);
}

}  // namespace

// Picks the sprite name for element kinds 5, 6 and 7; another kind gives an empty name. The result
// is a reference, so the fallback is static, and it is const like the members here so that the
// conditional yields the string itself and not a temporary copy.
const std::string& ElementSprite::CanPut(int kind) const {
  static const std::string none;
  return kind == 5   ? CanPutElementaryItemSprite
         : kind == 6 ? CanPutIntermediateItemSprite
         : kind == 7 ? CanPutAdvancedItemSprite
                     : none;
}

// Follows the same kind mapping and lifetime rule as CanPut, for the sprites shown when the piece
// cannot be placed.
const std::string& ElementSprite::CantPut(int kind) const {
  static const std::string none;
  return kind == 5   ? CantPutElementaryItemSprite
         : kind == 6 ? CantPutIntermediateItemSprite
         : kind == 7 ? CantPutAdvancedItemSprite
                     : none;
}

// The cast is unchecked: it relies on the manager keeping a CollectionActivityPlayer under the
// Collection type. A null player stays null.
CollectionActivityPlayer* ActivityManager::GetCurrentCollectionActivityPlayer() const {
  return static_cast<CollectionActivityPlayer*>(GetPlayer(EActivityType::Collection));
}

// ---- loading and saving

void CollectionActivityPlayer::OnInit() {
  // The path carries the activity's id, so progress of one activity does not overwrite that of
  // another. It is set before InitData because loading the tables also reads this file.
  _storagePath = Context::Get().dataDir.string() + fmt::format(D::StoragePathFormat, ActivityId);
  InitData();
}

// Tests the tables for everything the getters later index without checking, and stops at the first
// fault. The reason goes to `why`, which may be null.
bool CollectionActivityPlayer::CheckTables(const std::vector<CollectionActivityChapterConfig>& chapters,
                                           const std::vector<CollectionChallengeLevelConfig>& levels,
                                           const std::vector<CollectionBoardConfig>& boards, std::string* why) {
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  // The upper bound matters to LoadStorage, which guarantees progress slots for MaxChapterCount
  // chapters and then walks all chapters of the table.
  if (chapters.empty() || chapters.size() > static_cast<std::size_t>(D::MaxChapterCount))
    return fail(fmt::format("{} chapters, where 1 to {} can be kept", chapters.size(), D::MaxChapterCount));
  for (const auto& c : chapters) {
    // Steps lie between process values, so n values need at least n - 1 costs. Four values with
    // three costs pass (3 + 1 is not below 4), and with two costs they fail. Extra costs are
    // accepted.
    if (c.ProcessValue.size() < 2 || c.NeedItemCountOfClickOnce.size() + 1 < c.ProcessValue.size())
      return fail(fmt::format("chapter {} has steps without a cost", c.Id));
    if (c.ResourceFolder.empty()) return fail(fmt::format("chapter {} names no picture", c.Id));
  }
  if (levels.size() < static_cast<std::size_t>(D::MinChallengeRows))
    return fail(fmt::format("{} challenges, fewer than {}", levels.size(), D::MinChallengeRows));
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto& l = levels[i];
    // Ids must run 1, 2, 3 and so on, because GetChallengeLevelConfigByID turns an id straight
    // into a row position.
    if (l.id != static_cast<int>(i) + 1) return fail(fmt::format("challenge row {} has the id {}", i + 1, l.id));
    // BoardID is a 1-based position in the board table, not a match against the board's own id;
    // GetCurrentChallengeBoardConfig subtracts one and indexes.
    if (l.BoardID < 1 || l.BoardID > static_cast<int>(boards.size()))
      return fail(fmt::format("challenge {} names the missing board {}", l.id, l.BoardID));
    if (l.InitScissors.size() != 3 || l.ScissorLimits.size() != 3 || l.ScissorSpawnProbabilities.size() != 3 ||
        l.ScissorSpawnInterval.size() != 2)
      return fail(fmt::format("challenge {} has short element arrays", l.id));
    if (l.TargetCount <= 0) return fail(fmt::format("challenge {} has no target", l.id));
  }
  for (const auto& b : boards) {
    // A board is 9 by 9 cells, one digit each. GetSnapshotOfCurrentChallenge subtracts '0' from
    // each character, so anything but a digit would give a meaningless cell value.
    if (b.boardData.size() != 81 ||
        !std::all_of(b.boardData.begin(), b.boardData.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return fail(fmt::format("board {} is not 81 digits", b.id));
  }
  return true;
}

// Loads the whole pack, throwing at the first table or view that is missing.
void CollectionActivityPlayer::InitData() {
  auto chapters =
      ParseTable<CollectionActivityChapterConfig>(LoadPackText(Switch, D::ChapterConfigPath), D::ChapterConfigPath);
  auto levels = ParseTable<CollectionChallengeLevelConfig>(LoadPackText(Switch, D::ChallengeLevelConfigPath),
                                                           D::ChallengeLevelConfigPath);
  auto boards = ParseTable<CollectionBoardConfig>(LoadPackText(Switch, D::BoardConfigPath), D::BoardConfigPath);
  std::optional<Json> info = Json::Parse(LoadPackText(Switch, D::LanguageConfigPath));
  CollectionLanguageConfig texts;
  // The language file has to exist, but if it does not parse to an object the keys stay empty and
  // the texts come out empty; the activity still runs.
  if (info && info->View().IsObject()) ReadRecordAnyCase(info->View(), texts);
  ApplyTables(std::move(chapters), std::move(levels), std::move(boards), texts);
  // The screens are made from the pack too: a pack without them is not an activity.
  std::vector<std::string> views{D::BoardContentPath, D::EntrancePath};
  for (const auto& c : _chapterConfigs)
    for (std::size_t step = 0; step < c.ProcessValue.size(); ++step)
      views.push_back(std::string(D::ChapterPrefabFolder) + c.ResourceFolder + "/" + std::to_string(step));
  // The loaded text is thrown away: the call is made for its exception when a view is missing. A
  // chapter with four process values needs the layouts 0 to 3 in its folder, matching the paths
  // CreateActivityMainView builds.
  for (const std::string& view : views) LoadPackText(Switch, view.c_str());
  LoadElementSprite();
}

void CollectionActivityPlayer::ApplyTables(std::vector<CollectionActivityChapterConfig> chapters,
                                           std::vector<CollectionChallengeLevelConfig> levels,
                                           std::vector<CollectionBoardConfig> boards,
                                           const CollectionLanguageConfig& texts) {
  std::string why;
  // The check comes before any member is touched, so a throw leaves the tables held so far as they
  // were.
  if (!CheckTables(chapters, levels, boards, &why)) throw std::runtime_error("inconsistent tables: " + why);
  _chapterConfigs = std::move(chapters);
  _challengeLevelConfigs = std::move(levels);
  _boardConfigs = std::move(boards);
  _nameLanguageKey = texts.Name;
  _pushTipLanguageKey = texts.PushTip;
  _pruneLanguageKey = texts.Prune;
  _ruleGuide1LanguageKey = texts.RuleGuide1;
  _ruleGuide2LanguageKey = texts.RuleGuide2;
  _ruleGuide3LanguageKey = texts.RuleGuide3;
  _notEnoughTipLanguageKey = texts.NotEnoughTip;
  // The path is still empty when this is called without OnInit, and LoadStorage needs it.
  if (_storagePath.empty())
    _storagePath = Context::Get().dataDir.string() + fmt::format(D::StoragePathFormat, ActivityId);
  // Runs after the tables are in place, because saved progress is limited by the number of steps
  // and challenges they hold.
  LoadStorage();
  _roundInfo = RoundInfo{};
}

// Starts from a default record and overlays the file. A missing or unparsable file leaves the
// defaults and marks them dirty, so the next save creates a proper file.
void CollectionActivityPlayer::LoadStorage() {
  _storage = CollectionActivityStorage{};
  std::optional<std::string> text = files::Read(_storagePath);
  std::optional<Json> j;
  if (text) {
    std::string error;
    j = Json::Parse(*text, &error);
    if (!j) log::Error("[Activity]:{}: {}", _storagePath, error);
  }
  if (j && j->View().IsObject()) {
    FromJson(j->View(), _storage);
  } else {
    SetDirty();
  }
  // Progress of chapters the file lacks reads as the first step; ids from the file are
  // checked here, where they enter.
  _storage.ProgressIndexOfChapters.resize(
      std::max<std::size_t>(_storage.ProgressIndexOfChapters.size(), D::MaxChapterCount), 0);
  for (std::size_t i = 0; i < _chapterConfigs.size(); ++i) {
    int last = static_cast<int>(_chapterConfigs[i].ProcessValue.size()) - 1;
    // A pack may have fewer steps than the one the file was saved with. With four process values
    // the last step is 3, so a saved 9 becomes 3 and a negative value becomes 0.
    _storage.ProgressIndexOfChapters[i] = std::clamp(_storage.ProgressIndexOfChapters[i], 0, last);
  }
  if (_storage.CurrentChallengeID < 1 || _storage.CurrentChallengeID > GetChallengeCount()) {
    _storage.CurrentChallengeID = 1;
    SetDirty();
  }
}

// Resolves the six element sprites for the switch's variant: for each of the three tiers one for a
// piece that fits and a grey one for a piece that does not.
void CollectionActivityPlayer::LoadElementSprite() {
  auto name = [this](const char* path) {
    return ActivityHelper::LoadSpriteName(Switch.ResRoot() + path, Switch.Variant());
  };
  _elementSprite.CanPutElementaryItemSprite = name(D::ItemBlock1SpriteName);
  _elementSprite.CantPutElementaryItemSprite = name(D::GrayItemBlock1SpriteName);
  _elementSprite.CanPutIntermediateItemSprite = name(D::ItemBlock2SpriteName);
  _elementSprite.CantPutIntermediateItemSprite = name(D::GrayItemBlock2SpriteName);
  _elementSprite.CanPutAdvancedItemSprite = name(D::ItemBlock3SpriteName);
  _elementSprite.CantPutAdvancedItemSprite = name(D::GrayItemBlock3SpriteName);
}

void CollectionActivityPlayer::SaveStorage() {
  // Makes repeated calls cheap: nothing is written unless something changed.
  if (!_isDataDirty) return;
  try {
    Json doc = ToJson(_storage);
    if (!files::WriteAtomic(_storagePath, doc.Dump(2))) throw std::runtime_error("cannot write " + _storagePath);
    // Cleared only after the write succeeded. A failure is logged and leaves the flag set, so the
    // next call tries again; standard exceptions do not reach the caller.
    _isDataDirty = false;
  } catch (const std::exception& e) {
    log::Error("[Activity]:{}", e.what());
  }
}

// ---- the activity's state

bool CollectionActivityPlayer::IsActivityBegin() const {
  // MinDateTime is the stored mark for not yet begun. A start time that cannot be parsed counts as
  // not begun too.
  return _storage.StartTime != D::MinDateTime && ActivitySwitchFilter::ParseTime(_storage.StartTime).has_value();
}

std::int64_t CollectionActivityPlayer::GetRemainingTime() const {
  std::int64_t leftMs = Switch.EndTime - ActivitySwitchFilter::LocalNowMs();
  // Rounds up, so that 1 ms left reads as 1 second and 1001 ms as 2. Zero therefore appears only
  // once the end is reached, which is what IsActivityEnd tests.
  return leftMs > 0 ? (leftMs + 999) / 1000 : 0;
}

void CollectionActivityPlayer::BeginActivity() {
  _storage.StartTime = LocalTimeText();
  SetDirty();
}

void CollectionActivityPlayer::SetRuleHasShowed() {
  _storage.HasShowedRule = true;
  SetDirty();
}

void CollectionActivityPlayer::SetHasSentPropGetEventForInitItems() {
  _storage.HasSentPropGetEventForInitItems = true;
  SetDirty();
}

// ---- chapters

int CollectionActivityPlayer::GetProgressIndexByChapterIndex(int i) const {
  if (i < 0 || i >= GetChapterCount()) return 0;
  return _storage.ProgressIndexOfChapters[static_cast<std::size_t>(i)];
}

int CollectionActivityPlayer::GetProgressValueByChapterIndex(int i) const {
  if (i < 0 || i >= GetChapterCount()) return 0;
  const auto& values = _chapterConfigs[i].ProcessValue;
  return values[static_cast<std::size_t>(GetProgressIndexByChapterIndex(i))];
}

// The value one step back. At step 0 there is none, so the call logs an error and returns 0;
// callers should ask only after a step has been made.
int CollectionActivityPlayer::GetPreProgressValueByChapterIndex(int i) const {
  int p = GetProgressIndexByChapterIndex(i);
  if (i < 0 || i >= GetChapterCount() || p == 0) {
    log::Error("[Activity]:chapter {} has no step before step {}", i, p);
    return 0;
  }
  return _chapterConfigs[i].ProcessValue[static_cast<std::size_t>(p - 1)];
}

int CollectionActivityPlayer::GetRewardByChapterIndex(int i) const {
  return i >= 0 && i < GetChapterCount() ? _chapterConfigs[i].RewardCount : 0;
}

// The price of the next step. Where the table has no cost for the step, the largest int is
// returned, so that no ordinary stock looks sufficient. A table may list more costs than steps, so
// use IsChapterFinished, not this price, to tell whether a chapter is done.
int CollectionActivityPlayer::GetCostCountByChapterIndex(int i) const {
  if (i < 0 || i >= GetChapterCount()) return std::numeric_limits<std::int32_t>::max();
  const auto& costs = _chapterConfigs[i].NeedItemCountOfClickOnce;
  std::size_t p = static_cast<std::size_t>(GetProgressIndexByChapterIndex(i));
  return p >= costs.size() ? std::numeric_limits<std::int32_t>::max() : costs[p];
}

// Finished means standing on the last process value: with four values, index 3. Out of range
// counts as finished, so no items are spent on a chapter that does not exist.
bool CollectionActivityPlayer::IsChapterFinished(int i) const {
  if (i < 0 || i >= GetChapterCount()) return true;
  return GetProgressIndexByChapterIndex(i) >= static_cast<int>(_chapterConfigs[i].ProcessValue.size()) - 1;
}

// Chapters are played in table order, so the first unfinished one is current. When all are
// finished the last stays current, which keeps the index valid for the getters.
int CollectionActivityPlayer::GetCurrentChapterIndex() const {
  for (int i = 0; i < GetChapterCount(); ++i)
    if (!IsChapterFinished(i)) return i;
  return GetChapterCount() - 1;
}

// Pays for one step and takes it, leaving payment and progress to be saved together. The cost is
// subtracted as given, without a look at the stock, so the caller must settle first that it can be
// afforded. A finished or unknown chapter costs nothing.
void CollectionActivityPlayer::CostCountToIncreaseProgress(int costCount, int i) {
  if (i < 0 || i >= GetChapterCount() || IsChapterFinished(i)) return;
  _storage.ItemCount -= costCount;
  _storage.ProgressIndexOfChapters[static_cast<std::size_t>(i)] += 1;
  SetDirty();
}

scene::Node* CollectionActivityPlayer::CreateActivityMainView(int i, scene::Node* parent) const {
  if (i < 0 || i >= GetChapterCount() || !parent) return nullptr;
  const std::string& folder = _chapterConfigs[i].ResourceFolder;
  // The chapter's pictures come first, so that its layout finds them by name.
  ActivityHelper::LoadSpriteName(Switch.ResRoot() + D::ChapterTextureFolder + folder + "_0", Switch.Variant());
  // The step number is the layout's file name: folder "x" at step 2 loads "x/2" under the chapter
  // layout path.
  std::string path = GetChapterLayoutPath() + folder + "/" + std::to_string(GetProgressIndexByChapterIndex(i));
  return ActivityHelper::LoadViewAndCreate(path, Switch.Variant(), parent);
}

// ---- items

void CollectionActivityPlayer::AddItemCount(int count) {
  _storage.ItemCount += count;
  SetDirty();
  CollectionAnalytics::SendPropGet("1", count, _storage.ItemCount);
}

// ---- challenges

const CollectionChallengeLevelConfig& CollectionActivityPlayer::GetChallengeLevelConfigByID(int id) const {
  // An id below 1 gives the first row and one past the end gives the last. The level table must be
  // filled by then, because clamp needs a lower bound no greater than the upper one.
  int at = std::clamp(id, 1, GetChallengeCount()) - 1;
  return _challengeLevelConfigs[static_cast<std::size_t>(at)];
}

const CollectionChallengeLevelConfig& CollectionActivityPlayer::GetCurrentChallengeLevelConfig() const {
  return GetChallengeLevelConfigByID(_storage.CurrentChallengeID);
}

const CollectionBoardConfig& CollectionActivityPlayer::GetCurrentChallengeBoardConfig() const {
  return _boardConfigs[static_cast<std::size_t>(GetCurrentChallengeLevelConfig().BoardID - 1)];
}

// Builds a 9 by 9 game from the board's digits, row data and layer data side by side. The
// character '3' at position 10 puts 3 into both codes[10] and extra[10]; '0' leaves both at 0.
GameSnapshot CollectionActivityPlayer::GetSnapshotOfCurrentChallenge() const {
  GameSnapshot s = GameDataExtensions::NewGame9();
  const std::string& data = GetCurrentChallengeBoardConfig().boardData;
  std::vector<int> codes(81, 0), extra(81, 0);
  for (std::size_t i = 0; i < data.size() && i < 81; ++i) {
    int d = data[i] - '0';
    codes[i] = d;
    // A digit is a filled cell's layers, as in the Jigsaw Challenge's boards.
    extra[i] = d;
  }
  GameDataExtensions::WriteData(codes, s);
  GameDataExtensions::WriteExtraNumbers(extra, s);
  return s;
}

void CollectionActivityPlayer::SetCurrentChallengeID(int id) {
  if (id < 1 || id > GetChallengeCount()) return;
  _storage.CurrentChallengeID = id;
  SetDirty();
}

// Stays on the last challenge once it is reached.
void CollectionActivityPlayer::AdvanceChallengeSequentially() {
  if (_storage.CurrentChallengeID < GetChallengeCount()) _storage.CurrentChallengeID += 1;
  SetDirty();
}

void CollectionActivityPlayer::AdvanceChallengeRandomly() {
  // Both ends can be drawn. With 100 challenges the upper end is 95. A short table can put that
  // end at or below the lower one, a range the distribution does not accept when reversed, so the
  // lower id is then used directly.
  int low = D::MaxSequentialChallengeID, high = GetChallengeCount() - 5;
  _storage.CurrentChallengeID =
      high <= low ? low : std::uniform_int_distribution<int>(low, high)(Context::Get().random);
  SetDirty();
}

// Banks the items gathered in the round that was won. The round's counter is not cleared here but
// by OnActivityGameStart, so a second call for the same win would add the items again.
void CollectionActivityPlayer::OnCollectionChallengeSuccess() {
  AddItemCount(itemCollectedInCurrentChallenge);
  // Recorded before the id moves on below, so GetLastFinishedChallenge names the challenge just
  // won and not the next.
  _lastChallengeID = _storage.CurrentChallengeID;
  int id = GetCurrentChallengeLevelConfig().id;
  if (id < D::MaxSequentialChallengeID)
    AdvanceChallengeSequentially();
  else if (id == D::MaxSequentialChallengeID)
    AdvanceChallengeRandomly();
}

// Gives the round a fresh counter, round record and game id, so events of two rounds can be told
// apart. The play time is separate and is zeroed through ResetChallengeCostTime.
void CollectionActivityPlayer::OnActivityGameStart() {
  itemCollectedInCurrentChallenge = 0;
  _roundInfo.ResetRoundInfo();
  _gameID = NewGuid();
}

// ---- texts and paths

std::string CollectionActivityPlayer::GetNameLanguage() const {
  return Translate(_nameLanguageKey);
}
std::string CollectionActivityPlayer::GetPushTipLanguage() const {
  return Translate(_pushTipLanguageKey);
}
std::string CollectionActivityPlayer::GetPruneLanguage() const {
  return Translate(_pruneLanguageKey);
}
std::string CollectionActivityPlayer::GetRuleGuide1Language() const {
  return Translate(_ruleGuide1LanguageKey);
}
std::string CollectionActivityPlayer::GetRuleGuide2Language() const {
  return Translate(_ruleGuide2LanguageKey);
}
std::string CollectionActivityPlayer::GetRuleGuide3Language() const {
  return Translate(_ruleGuide3LanguageKey);
}
std::string CollectionActivityPlayer::GetNotEnoughTipLanguage() const {
  return Translate(_notEnoughTipLanguageKey);
}

// No separator is added between the pieces of a path, here or where a folder name is appended, so
// the constants have to bring their own slashes.
std::string CollectionActivityPlayer::GetChapterLayoutPath() const {
  return Switch.ResRoot() + D::ChapterPrefabFolder;
}
std::string CollectionActivityPlayer::GetBoardContentLayoutPath() const {
  return Switch.ResRoot() + D::BoardContentPath;
}
std::string CollectionActivityPlayer::GetEntranceLayoutPath() const {
  return Switch.ResRoot() + D::EntrancePath;
}

// ---- the manager

CollectionActivityManager& CollectionActivityManager::Instance() {
  // Created on first use and shared from then on, which is how the link flag outlives any one
  // activity player.
  static CollectionActivityManager instance;
  return instance;
}

// Looks the player up afresh on each call, so the result follows the manager; it is null without a
// manager.
CollectionActivityPlayer* CollectionActivityManager::Player() {
  ActivityManager* m = ActivityManager::Instance();
  return m ? static_cast<CollectionActivityPlayer*>(m->GetPlayer(EActivityType::Collection)) : nullptr;
}

bool CollectionActivityManager::IsActivityUnlocked() const {
  // More than 2 living days means from day 3 on, and the player must be in the experiment as well.
  return Env::GetLivingDays() > 2 && GameABTest::IsCollectionActivityTest();
}

// A link that arrives while the activity is locked, not begun or over is dropped, not kept for
// later. The flag stays set until RecordEnterActivityBoardThroughDeeplink clears it.
void CollectionActivityManager::OnDeepLink() {
  CollectionActivityPlayer* p = Player();
  if (p && IsActivityUnlocked() && p->IsActivityBegin() && !p->IsActivityEnd()) _canEnterActivityThroughDeeplink = true;
}

}  // namespace tessgrid
