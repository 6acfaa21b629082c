/*
 * Runs one activity of three pictures, whose pieces are won one by one by beating levels. OnInit
 * loads the saved progress and then the pack's tables, and throws if the pack cannot be played.
 * The queries derive the current level, target and finished state from two stored values: the
 * current picture's index and the pieces won per picture. AdvanceActivityProgress moves these on
 * and, when a picture is complete, pays its reward, records it with the manager and keeps its art.
 * Changes only mark the progress dirty; SaveStorage writes it. The date helpers at the top convert
 * between ticks, days and calendar dates for both classes.
 */
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>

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
#include "progression/rotate_manager.h"

namespace tessgrid {

namespace fs = std::filesystem;

namespace {

// One tick is 100 nanoseconds.
constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
// Seconds from 0001-01-01 to 1970-01-01.
constexpr std::int64_t EPOCH_SECONDS = 62'135'596'800;

// Days since 1970-01-01 of a civil date, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at the end and lets one formula give
  // every month's start. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4
  // * 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

LocalDate CivilFromDays(std::int64_t z) {
  // Moves day 0 to 0000-03-01, the start of a 400-year era of 146097 days. The era is rounded
  // down, also for negative days, so doe stays within 0 to 146096.
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March as 0. Day 306 gives mp 10, so d is 1 and m is 1: January, which
  // belongs to the next calendar year, hence the added 1 below.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Reads a JSON array from the activity's pack. Missing text and anything but an array throw with
// the table's path; an empty array passes, so callers check the row count themselves.
template <class T>
std::vector<T> LoadTable(const ActivitySwitch& s, const char* path) {
  std::string text = ActivityHelper::LoadTextFromBundle(s.ResRoot() + path, s.Variant());
  std::vector<T> rows;
  if (text.empty()) throw std::runtime_error(std::string("the pack lacks ") + path);
  std::string error;
  std::optional<Json> j = Json::Parse(text, &error);
  if (!j || !j->View().IsArray()) throw std::runtime_error(std::string(path) + " does not read: " + error);
  Archive::ReadValue(j->View(), rows);
  return rows;
}

}  // namespace

// ---- Dates

std::int64_t TicksOfLocalSeconds(std::int64_t localSeconds) {
  return (localSeconds + EPOCH_SECONDS) * TICKS_PER_SECOND;
}

LocalDate DateOfTicks(std::int64_t ticks) {
  std::int64_t seconds = ticks / TICKS_PER_SECOND - EPOCH_SECONDS;
  // Rounds down for times before 1970, where plain division would round towards zero: -1 second
  // becomes day -1, 1969-12-31.
  std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  return CivilFromDays(days);
}

std::optional<std::int64_t> TicksOfIso(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // A date alone is enough, with the time taken as midnight. Reading stops after the seconds, so a
  // fraction or zone suffix has no effect.
  if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &s) < 3) return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
  std::int64_t seconds =
      DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + s;
  return TicksOfLocalSeconds(seconds);
}

std::int64_t NowTicks() {
  // Local wall time in whole seconds. DateOfTicks applies no time zone, so the date shown is the
  // player's own.
  return TicksOfLocalSeconds(ActivitySwitchFilter::LocalNowMs() / 1000);
}

std::string JigsawChallengeDefine::JigsawChallengePersistent() {
  return Context::Get().dataDir.string() + "/JigsawChallenge";
}
std::string JigsawChallengeDefine::MainStoragePath() {
  return JigsawChallengePersistent() + "/MainStorage.json";
}
std::string JigsawChallengeDefine::TexturesPath() {
  return JigsawChallengePersistent() + "/Texture/";
}

// ---- The running player

JigsawChallengeActivityPlayer* ActivityManager::GetCurrentJigsawChallengePlayer() const {
  // The cast is unchecked: it relies on the player of this activity type being of this class. Null
  // stays null.
  return static_cast<JigsawChallengeActivityPlayer*>(GetPlayer(EActivityType::JigsawChallenge));
}

void JigsawChallengeActivityPlayer::OnInit() {
  _partStoragePath = ActivityResPath::GetPersistentStorageRoot(ActivityId) + ActivityResPath::ProgressFileName;
  LoadStorage();
  LoadConfig();
}

// A file that does not read is reported and then treated like a missing one: a new record is made,
// which may take over the earlier challenge's progress. Each path leaves the data dirty, so the
// next SaveStorage writes.
void JigsawChallengeActivityPlayer::LoadStorage() {
  std::optional<JigsawChallengePartStorage> record;
  std::error_code ec;
  if (fs::exists(_partStoragePath, ec)) {
    std::optional<std::string> text = files::Read(_partStoragePath);
    std::optional<Json> j = text ? Json::Parse(*text) : std::nullopt;
    if (j && j->IsObject()) {
      record.emplace();
      FromJson(j->View(), *record);
    } else {
      ActivityHelper::Error("the progress of activity " + std::to_string(ActivityId) + " does not read");
    }
    _isDataDirty = true;
  }
  if (!record) {
    record.emplace();
    try {
      JigsawChallengeManager::Instance().SynchronizePartStorage(ActivityId, *record);
    } catch (const std::exception& e) {
      ActivityHelper::Error(e.what());
    }
    _isDataDirty = true;
  }
  _partStorage = std::move(*record);
  // Progress that does not fit three pictures is brought back into range.
  _partStorage.CurrentUnlockedPieceIndexList.resize(JigsawChallengeDefine::DefaultLevelCountPerActivity, 0);
  _partStorage.CurrentLevelIndex =
      std::clamp(_partStorage.CurrentLevelIndex, 0, JigsawChallengeDefine::DefaultLevelCountPerActivity - 1);
}

// Loads and cross-checks the tables, throwing at the first thing missing. The boards and levels
// are handed to ChallengeGameManager last, so it gets them only after all checks have passed.
void JigsawChallengeActivityPlayer::LoadConfig() {
  std::string info = ActivityHelper::LoadTextFromBundle(Switch.ResRoot() + LanguageConfigPath, Switch.Variant());
  std::optional<Json> j = info.empty() ? std::nullopt : Json::Parse(info);
  if (!j || !j->IsObject()) throw std::runtime_error("the pack has no readable activity_info");
  JigsawChallengeLanguageConfig language;
  FromJson(j->View(), language);
  _titleLanguageKey = language.TitleLanguageKey;
  _boardConfigList = LoadTable<JigsawChallengeBoardConfig>(Switch, BoardConfigPath);
  _challengeLevelConfigList = LoadTable<ChallengeLevelConfig>(Switch, LevelConfigPath);
  std::vector<ChallengeBoardConfig> boards = LoadTable<ChallengeBoardConfig>(Switch, LevelMapConfigPath);

  // The tables must agree: three pictures whose pieces each have a level with a board of 81
  // digits, and the pictures' art in the pack.
  if (static_cast<int>(_boardConfigList.size()) != JigsawChallengeDefine::DefaultLevelCountPerActivity)
    throw std::runtime_error("the pack does not hold three pictures");
  // Both maps point into the vectors, which must not grow or move while the checks run. Where an
  // id occurs twice, the first row counts, as it does in GetTargetScore.
  std::map<int, const ChallengeBoardConfig*> boardById;
  for (const auto& b : boards) boardById.emplace(b.id, &b);
  std::map<int, const ChallengeLevelConfig*> levelById;
  for (const auto& l : _challengeLevelConfigList) levelById.emplace(l.id, &l);
  for (const auto& picture : _boardConfigList) {
    if (picture.Row <= 0 || picture.Column <= 0 || picture.PieceCount() > 64 || picture.RewardCount < 0)
      throw std::runtime_error(fmt::format("picture {} has no usable size", picture.id));
    // A picture's levels have consecutive ids. With FirstChallengeID 101 and 9 pieces, levels 101
    // to 109 must all exist.
    for (int k = 0; k < picture.PieceCount(); ++k) {
      auto level = levelById.find(picture.FirstChallengeID + k);
      if (level == levelById.end())
        throw std::runtime_error(fmt::format("level {} is missing", picture.FirstChallengeID + k));
      auto board = boardById.find(level->second->boardID);
      if (board == boardById.end() || board->second->boardData.size() != 81 ||
          !std::all_of(board->second->boardData.begin(), board->second->boardData.end(),
                       [](char c) { return c >= '0' && c <= '9'; }))
        throw std::runtime_error(fmt::format("level {} has no usable board", level->first));
      if (level->second->endScore <= 0) throw std::runtime_error(fmt::format("level {} has no target", level->first));
    }
  }
  // The picture's number is searched between a slash and a closing quote, so that an entry ending
  // in /11 does not pass for picture 1.
  std::string atlas = ActivityHelper::LoadTextFromBundle(Switch.ResRoot() + "Texture/atlas", Switch.Variant());
  for (int rank = 1; rank <= JigsawChallengeDefine::DefaultLevelCountPerActivity; ++rank)
    if (atlas.find(fmt::format("/{}\"", rank)) == std::string::npos)
      throw std::runtime_error(fmt::format("the pack lacks picture {}", rank));
  if (ChallengeGameManager* m = ChallengeGameManager::Instance())
    m->AddChallengeConfigs(boards, _challengeLevelConfigList);
}

void JigsawChallengeActivityPlayer::SaveStorage() {
  // The flag is cleared only after a successful write, so a failed save is tried again at the next
  // call.
  if (!_isDataDirty) return;
  std::string error;
  if (files::WriteAtomic(_partStoragePath, ToJson(_partStorage).Dump(), &error))
    _isDataDirty = false;
  else
    ActivityHelper::Error("the progress was not saved: " + error);
}

std::string JigsawChallengeActivityPlayer::GetTitle() const {
  return i18n::Localization::Get().Translate(_titleLanguageKey);
}

const JigsawChallengeBoardConfig& JigsawChallengeActivityPlayer::GetCurrentBoardConfig() const {
  // The index is clamped to 0 to 2 on loading and LoadConfig insists on three pictures, so it fits
  // once OnInit has succeeded; before that, at() throws.
  return _boardConfigList.at(static_cast<std::size_t>(_partStorage.CurrentLevelIndex));
}

// The level here is a picture's index from 0, not a challenge id. An index outside the list counts
// as nothing won.
int JigsawChallengeActivityPlayer::GetUnlockedPieceIndexByLevelId(int level) const {
  const auto& list = _partStorage.CurrentUnlockedPieceIndexList;
  return level >= 0 && level < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(level)] : 0;
}

int JigsawChallengeActivityPlayer::GetLevelPieceCount(int level) const {
  return level >= 0 && level < static_cast<int>(_boardConfigList.size())
             ? _boardConfigList[static_cast<std::size_t>(level)].PieceCount()
             : 0;
}

int JigsawChallengeActivityPlayer::GetCurrentChallengeID() const {
  const JigsawChallengeBoardConfig& picture = GetCurrentBoardConfig();
  // After the last piece of the last picture the id would name no level: stay on the last one.
  int won = std::min(GetUnlockedPieceIndexByLevelId(_partStorage.CurrentLevelIndex), picture.PieceCount() - 1);
  // With first id 101 and 9 pieces, 4 won pieces give level 105, and 9 won give 109, the last.
  return won + picture.FirstChallengeID;
}

int JigsawChallengeActivityPlayer::GetTargetScore() const {
  int id = GetCurrentChallengeID();
  for (const auto& level : _challengeLevelConfigList)
    if (level.id == id) return level.endScore;
  // After a successful LoadConfig the current id has a level with a target above 0, so 0 means
  // that no table matched.
  return 0;
}

std::int64_t JigsawChallengeActivityPlayer::GetCurrentActivityLeftTime() const {
  // Both times are in milliseconds. Part seconds are dropped, so 5999 gives 5, and an activity
  // past its end gives 0.
  return std::max<std::int64_t>(0, (Switch.EndTime - ActivitySwitchFilter::LocalNowMs()) / 1000);
}

bool JigsawChallengeActivityPlayer::PreChallengeIsTheLastOfBoard() const {
  int index = _partStorage.CurrentLevelIndex;
  int won = GetUnlockedPieceIndexByLevelId(index);
  // Finishing a picture moves the index on to one with nothing won, so 0 marks a picture just
  // completed. The last picture has no successor and shows it by its full count. Before the
  // activity's first win the count is 0 too, and the answer is also true.
  return won == 0 ||
         (index + 1 == JigsawChallengeDefine::DefaultLevelCountPerActivity && won >= GetLevelPieceCount(index));
}

bool JigsawChallengeActivityPlayer::IsAllFinished() const {
  for (int i = 0; i < static_cast<int>(_boardConfigList.size()); ++i)
    if (GetUnlockedPieceIndexByLevelId(i) < GetLevelPieceCount(i)) return false;
  return true;
}

// Call once for each level won, then SaveStorage, as nothing is written to the progress file here.
// With 9 pieces, the step from 8 to 9 completes the picture.
void JigsawChallengeActivityPlayer::AdvanceActivityProgress() {
  int index = _partStorage.CurrentLevelIndex;
  const JigsawChallengeBoardConfig& picture = GetCurrentBoardConfig();
  // A reference into the stored list, so raising it changes the progress itself.
  int& won = _partStorage.CurrentUnlockedPieceIndexList[static_cast<std::size_t>(index)];
  // A finished picture pays once: a replay of its last level wins nothing more.
  if (won >= picture.PieceCount()) return;
  won += 1;
  if (won >= picture.PieceCount()) {
    _lastReceivedRotateCount = picture.RewardCount;
    if (RotateManager* rotate = RotateManager::Instance()) rotate->AddFromJigsawChallenge(picture.RewardCount);
    // The rank is index + 1, taken from the index read at the start, before the current picture
    // moves on.
    JigsawChallengeManager::Instance().RecordActivityWithFinishedLevel(ActivityId, index + 1, _titleLanguageKey,
                                                                       NowTicks());
    BackupsTextures();
    if (HasNextLevelInCurrentActivity()) _partStorage.CurrentLevelIndex += 1;
  }
  _isDataDirty = true;
}

void JigsawChallengeActivityPlayer::RecordShowGuideForCurrentActivity() {
  _partStorage.IsGuideShowed = true;
  _isDataDirty = true;
}

// Keeps the art under the file name DownloadSprite also uses, so that LoadSprite can find it
// without the activity's pack. A copy already there is left alone.
void JigsawChallengeActivityPlayer::BackupsTextures() {
  try {
    fs::path target = JigsawChallengeDefine::TexturesPath() + std::to_string(ActivityId) + ".ab";
    std::error_code ec;
    if (fs::exists(target, ec)) return;
    fs::create_directories(target.parent_path(), ec);
    if (Switch.LocalRes) {
      ActivityHelper::CopyFileToPersistentFromStreamingAssets(
          fmt::format("gameresources/activity/{}/texture.ab", ActivityId), target);
    } else {
      // With an error code the copy does not throw, and a failure passes silently, like those
      // caught below.
      fs::copy_file(ActivityResPath::GetPersistentStorageRoot(ActivityId) + "texture.ab", target, ec);
    }
  } catch (const std::exception&) {
    // A picture that could not be kept is fetched again when the collection room needs it.
  }
}

}  // namespace tessgrid
