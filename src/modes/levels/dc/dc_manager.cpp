/*
 * Keeps the state of the daily boards: flags, best or current score and start count for each day,
 * plus the saved board of an unfinished attempt. One year is in memory at a time, and ChangeYear
 * writes it out before loading another, so even a query can touch the files. StartGameByDate takes
 * a board from the save file or the built-in table and remembers the attempt; Save, RefreshScore
 * and Finish then work on it. The files are tables of fixed-size records found by the day's number
 * in the year.
 */
#include "modes/levels/dc/dc_manager.h"

#include <algorithm>
#include <cstring>

#include <fmt/core.h>
#include <iterator>

#include "analytics/analytics_ses.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/play_core.h"
#include "core/env/env.h"
#include "core/env/version_tools.h"
#include "core/util/prefs_tool.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "data/game_snapshot.h"
#include "data/save/game_info.h"
#include "engine/archive.h"
#include "engine/assets/asset_bundle.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "modes/levels/mode_analytics.h"
#include "progression/achievements/achievement_system_handler.h"

namespace tessgrid {

namespace {

// Reads four bytes, lowest first: 2C 01 00 00 gives 300. Past the end it gives 0, which is how
// short files read as unplayed days. The unsigned cast stops bytes above 127 from spreading their
// sign.
std::int32_t ReadInt(const std::string& bytes, std::size_t at) {
  if (at + 4 > bytes.size()) return 0;
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<std::int32_t>(v);
}

// The holder's id: three bytes, little-endian.
int ReadHolder(const std::string& record) {
  // Expects a whole record; unlike ReadInt it does not test the length.
  int v = 0;
  for (int i = DcManager::HolderSectSize - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(record[DcManager::HolderSectOffset + i]);
  return v;
}

void WriteInt(std::string& bytes, std::size_t at, std::int32_t value) {
  // The four bytes must already exist in the string; it is not made longer here.
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

bool KnownPiece(int id) {
  return Config<BlockConfig>::Instance().GetData(id) != nullptr;
}

// One day of the readable table.
struct DayRecord {
  std::string pattern;
  std::vector<std::string> rows;
  std::vector<int> pieces;
  int target = 0;
  void Fields(Archive& a) { a("pattern", pattern)("rows", rows)("pieces", pieces)("target", target); }
};
struct DayTable {
  std::vector<DayRecord> days;
  void Fields(Archive& a) { a("days", days); }
};

// One shared copy, filled by DataBytes on first need or set from outside by SetDataBytes.
std::string& TableBytes() {
  static std::string bytes;
  return bytes;
}

std::string LoadBuiltTable() {
  auto bundle = assets::AssetBundle::Open(Context::Get().assetDir / "gameresources" / "levels" / "daily.ab");
  std::optional<std::string> text = bundle ? bundle->Read("DailyChallenge.json") : std::nullopt;
  if (!text) {
    log::Warn("the table of day boards is missing; every day plays an empty board");
    return {};
  }
  return DcManager::BuildTable(*text);
}

LocalDateTime& FirstUse() {
  // The clock is read once and that moment is kept for the whole run, so the last month listed and
  // the current date agree even if the game stays open past midnight.
  static LocalDateTime now = DateExtension::Now();
  return now;
}

}  // namespace

int DcDefine::CurrentYear = 0;

LocalDateTime DcDefine::StartDcTime() {
  return DateExtension::MakeLocal(StartYear, StartMonth, 1);
}
LocalDateTime DcDefine::EndDcTime() {
  return FirstUse();
}
namespace {
std::filesystem::path DataFile(const char* format, int year) {
  const std::string folder = Context::Get().dataDir.string();
  const char separator = std::filesystem::path::preferred_separator;
  // A folder given with its trailing separator keeps just the one.
  if (!folder.empty() && folder.back() == separator)
    return fmt::format(fmt::runtime(format), folder.substr(0, folder.size() - 1), separator, year);
  // The format arrives as a parameter, so fmt has to check it at run time.
  return fmt::format(fmt::runtime(format), folder, separator, year);
}
}  // namespace

std::filesystem::path DcDefine::GetSavePath(int year) {
  return DataFile("{0}{1}Dc_{2}.bytes", year);
}
std::filesystem::path DcDefine::GetDcStatusPath(int year) {
  return DataFile("{0}{1}DcStatus_{2}.bytes", year);
}

LocalDateTime DcManager::CurrentDcDate() {
  return FirstUse();
}

const std::string& DcManager::DataBytes() {
  // Empty means not loaded, so a failed load is tried again on the next call.
  if (TableBytes().empty()) TableBytes() = LoadBuiltTable();
  return TableBytes();
}

void DcManager::SetDataBytes(std::string bytes) {
  // Target scores are copied out of the table when a year is read, so those in memory stay as they
  // were until the next ReadDcStatus.
  TableBytes() = std::move(bytes);
}

// Packs the readable table into fixed blocks. Block 0 stays zero and the first day goes to block
// 1. Text that cannot be parsed leaves just the zero block, and missing rows, cells or pieces stay
// 0.
std::string DcManager::BuildTable(const std::string& json) {
  auto parsed = Json::Parse(json);
  DayTable table;
  if (parsed) Archive::ReadValue(parsed->View(), table);
  std::string bytes(static_cast<std::size_t>(DataBlockSize) * (table.days.size() + 1), '\0');
  for (std::size_t n = 0; n < table.days.size(); ++n) {
    const DayRecord& day = table.days[n];
    std::size_t base = (n + 1) * DataBlockSize;
    for (int r = 0; r < CubeSize && r < static_cast<int>(day.rows.size()); ++r)
      for (int c = 0; c < CubeSize && c < static_cast<int>(day.rows[r].size()); ++c) {
        char ch = day.rows[r][c];
        // '.' empty, '#' filled, '1'..'3' filled with that many layers of ice.
        int v = ch == '#' ? 1 : (ch >= '1' && ch <= '3') ? ch - '0' + 1 : 0;
        // A cell holds 0 for empty, else 1 plus its layers: '#' gives 1 and '2' gives 3.
        bytes[base + r * CubeSize + c] = static_cast<char>(v);
      }
    const int slots[] = {S1SectOffset, S2SectOffset, S3SectOffset};
    for (std::size_t i = 0; i < 3 && i < day.pieces.size(); ++i) WriteInt(bytes, base + slots[i], day.pieces[i]);
    WriteInt(bytes, base + TargetSectOffset, day.target);
  }
  return bytes;
}

// Counts from 1: 1 March is day 61 in a leap year (31 + 29 + 1) and day 60 in others.
int DcManager::DayOfYear(const LocalDateTime& date) {
  return static_cast<int>(DateExtension::DaysFromCivil(date.year, date.month, date.day) -
                          DateExtension::DaysFromCivil(date.year, 1, 1)) +
         1;
}

DcManager& DcManager::Create() {
  // Replaces and destroys an earlier instance, so pointers to that one must not be kept.
  instance_ = std::make_unique<DcManager>();
  instance_->Init();
  return *instance_;
}

// The order matters: the year names the file to read, and wrong days are cleared before finished
// ones are counted.
void DcManager::Init() {
  DcDefine::CurrentYear = FirstUse().year;
  ReadDcStatus();
  TryToClearErrorStorage();
  InitAllFinishCount();
}

void DcManager::ReadDcStatus() {
  // Resets before reading, so days that are refused or absent do not keep the values of the year
  // held before. Targets have one entry fewer because they are indexed by day - 1.
  _dcStatus.assign(StatusDataSize, 0);
  _dcScores.assign(StatusDataSize, 0);
  _dcCount.assign(StatusDataSize, 0);
  _dcTargetScores.assign(StatusDataSize - 1, 0);
  auto path = DcDefine::GetDcStatusPath(DcDefine::CurrentYear);
  std::optional<std::string> file = files::Read(path);
  if (!file) {
    files::WriteAtomic(path, std::string());
  } else {
    // A short file keeps the days it holds; the bytes past its end read as zero.
    if (file->size() != static_cast<std::size_t>(StatusDataSize) * StatusDataBlockSize && !file->empty())
      log::Warn("{} has {} bytes; the days past its end count as unplayed", path.filename().string(), file->size());
    int refused = 0;
    // Days count from 1, so record 0 is not read.
    for (int d = 1; d < StatusDataSize; ++d) {
      std::size_t at = static_cast<std::size_t>(d) * StatusDataBlockSize;
      int flags = ReadInt(*file, at + StatusFlagsOffset);
      int score = ReadInt(*file, at + StatusScoreOffset);
      int count = ReadInt(*file, at + StatusCountOffset);
      // A record with impossible values is a day never played.
      if (flags < 0 || flags > (StatusFlagsPlayed | StatusFlagsPlaying | StatusFlagsFinished) || score < 0 ||
          count < 0) {
        ++refused;
        // The zeros set above remain for this day.
        continue;
      }
      _dcStatus[d] = flags;
      _dcScores[d] = score;
      _dcCount[d] = count;
    }
    if (refused > 0)
      log::Warn("{} holds {} impossible days; they count as unplayed", path.filename().string(), refused);
  }
  const std::string& table = DataBytes();
  for (int day = 1; day < StatusDataSize; ++day) {
    std::size_t base = static_cast<std::size_t>(RecordOfDay(day)) * DataBlockSize;
    // A day beyond the table gets 0, which GetTargetScore turns into the default.
    _dcTargetScores[day - 1] = base + DataBlockSize <= table.size() ? ReadInt(table, base + TargetSectOffset) : 0;
  }
}

// Rewrites the whole file of the current year from the arrays, so CurrentYear must still be the
// year they were read for.
void DcManager::WriteDataStatus() {
  std::string bytes(static_cast<std::size_t>(StatusDataSize) * StatusDataBlockSize, '\0');
  for (int d = 0; d < StatusDataSize; ++d) {
    std::size_t at = static_cast<std::size_t>(d) * StatusDataBlockSize;
    WriteInt(bytes, at + StatusFlagsOffset, _dcStatus[d]);
    WriteInt(bytes, at + StatusScoreOffset, _dcScores[d]);
    WriteInt(bytes, at + StatusCountOffset, _dcCount[d]);
  }
  files::WriteAtomic(DcDefine::GetDcStatusPath(DcDefine::CurrentYear), bytes);
}

void DcManager::ChangeYear(int year) {
  if (year == DcDefine::CurrentYear) return;
  // Written before CurrentYear changes; the other way round, the old year's days would land in the
  // new year's file.
  WriteDataStatus();
  DcDefine::CurrentYear = year;
  ReadDcStatus();
}

// Returns a record only if it can be played: whole, with cell values in range and pieces that the
// configuration knows. Otherwise the caller starts from the day's table board.
std::optional<std::string> DcManager::ReadSavedDay(int day) const {
  std::optional<std::string> file = files::Read(DcDefine::GetSavePath(DcDefine::CurrentYear));
  std::size_t at = static_cast<std::size_t>(day) * DataBlockSize;
  if (!file || at + DataBlockSize > file->size()) return std::nullopt;
  std::string record = file->substr(at, DataBlockSize);
  bool any = false;
  for (int i = 0; i < NumSectSize; ++i) {
    int v = static_cast<unsigned char>(record[i]);
    if (v > MaxCellValue) return std::nullopt;
    // Notes whether anything but zero was found, for the test at the end.
    any = any || v != 0;
  }
  const int slots[] = {S1SectOffset, S2SectOffset, S3SectOffset};
  for (int offset : slots) {
    int id = ReadInt(record, offset);
    if (id != 0 && !KnownPiece(id)) return std::nullopt;
    any = any || id != 0;
  }
  int holder = ReadHolder(record);
  if (holder != 0 && !KnownPiece(holder)) return std::nullopt;
  // Zeros are a day that was never written, not an empty board.
  if (!any && holder == 0) return std::nullopt;
  return record;
}

// Resumes the saved board or sets up a new one, then makes it the current attempt. The changed
// flags, score and count stay in memory until the next status write, by Save, Finish or a change
// of year.
void DcManager::StartGameByDate(const LocalDateTime& date, StartGameSource source, bool restart) {
  ChangeYear(date.year);
  auto boardPath = DcDefine::GetSavePath(DcDefine::CurrentYear);
  if (std::error_code ec; !std::filesystem::exists(boardPath, ec)) files::WriteAtomic(boardPath, std::string());
  int d = DayOfYear(date);
  _dcStatus[d] |= StatusFlagsPlayed;
  DcGameData game;
  game.Date = date;
  std::string record(DataBlockSize, '\0');
  std::optional<std::string> saved;
  // Finish drops the Playing flag, so a board left in the file after an ended attempt is not taken
  // up again.
  if ((_dcStatus[d] & StatusFlagsPlaying) && !restart) saved = ReadSavedDay(d);
  if (saved) {
    record = *saved;
    game.CurrentScore = _dcScores[d];
    _isNewGame = false;
  } else {
    // A fresh day, a restart, or an attempt whose board was never saved: the day's table board.
    const std::string& table = DataBytes();
    std::size_t base = static_cast<std::size_t>(RecordOfDay(d)) * DataBlockSize;
    // If the table is too short the record stays zero, which gives an empty board.
    if (base + DataBlockSize <= table.size()) record = table.substr(base, DataBlockSize);
    // A new attempt starts with an empty holder, whatever the table has in those bytes.
    std::memset(record.data() + HolderSectOffset, 0, HolderSectSize);
    // A slot of 0 means no piece; each such slot gets the default one, so that a board has three
    // pieces to begin with.
    for (int offset : {S1SectOffset, S2SectOffset, S3SectOffset})
      if (ReadInt(record, offset) == 0) WriteInt(record, offset, DefaultSlotId);
    _dcScores[d] = 0;
    _dcStatus[d] |= StatusFlagsPlaying;
    _isNewGame = true;
  }
  std::string gameId = NewGuid();
  Env::SetDcGameId(gameId);
  // Counts each start, resumed ones included.
  _dcCount[d] += 1;
  for (int r = 0; r < CubeSize; ++r)
    for (int c = 0; c < CubeSize; ++c) {
      // Undoes the table's coding: 0 is empty, 1 is filled with number 0, and 3 is filled with
      // number 2.
      int cell = static_cast<unsigned char>(record[r * CubeSize + c]);
      game.Data[r][c] = cell > 0;
      game.Number[r][c] = std::max(cell - 1, 0);
    }
  game.Blocks = {ReadInt(record, S1SectOffset), ReadInt(record, S2SectOffset), ReadInt(record, S3SectOffset)};
  game.Holder = ReadHolder(record);
  game.TargetScore = GetTargetScore(date);
  // From here on Save, RefreshScore and Finish act on this copy; without it they do nothing.
  _playing = game;
  if (_isNewGame) ModeAnalytics::SendNewGameStart(source, "dc", gameId, std::to_string(d));
}

// Writes the board into the day's record and the score into the status file. Both are needed to
// resume, since StartGameByDate takes the board from one and the score from the other.
void DcManager::Save(const GameSnapshot& snapshot) {
  if (!_playing) return;
  ChangeYear(_playing->Date.year);
  int d = DayOfYear(_playing->Date);
  _dcScores[d] = snapshot.Score;
  std::string record(DataBlockSize, '\0');
  auto data = GameDataExtensions::ReadData(snapshot);
  auto numbers = GameDataExtensions::ReadExtraNumbers(snapshot);
  for (int r = 0; r < CubeSize; ++r)
    for (int c = 0; c < CubeSize; ++c)
      record[r * CubeSize + c] = static_cast<char>((numbers[r][c] + (data[r][c] ? 1 : 0)) & 0xff);
  std::vector<int> slots = GameDataExtensions::ReadSlot(snapshot);
  const int offsets[] = {S1SectOffset, S2SectOffset, S3SectOffset};
  // A snapshot with fewer than three slots is filled up with 0.
  for (std::size_t i = 0; i < 3; ++i) WriteInt(record, offsets[i], i < slots.size() ? slots[i] : 0);
  // The record has three bytes for the holder, so only the low 24 bits are kept, lowest byte
  // first.
  int holder = snapshot.Holder & 0xffffff;
  for (int i = 0; i < HolderSectSize; ++i) record[HolderSectOffset + i] = static_cast<char>((holder >> (8 * i)) & 0xff);
  auto path = DcDefine::GetSavePath(DcDefine::CurrentYear);
  std::string file = files::Read(path).value_or(std::string());
  std::size_t at = static_cast<std::size_t>(d) * DataBlockSize;
  // The file grows only as far as the day needs. The gap is filled with zeros, which ReadSavedDay
  // takes as days never written.
  if (file.size() < at + DataBlockSize) file.resize(at + DataBlockSize, '\0');
  file.replace(at, DataBlockSize, record);
  files::WriteAtomic(path, file);
  WriteDataStatus();
}

// Changes memory only; the score reaches the disk with the next status write.
void DcManager::RefreshScore(int score) {
  if (!_playing) return;
  ChangeYear(_playing->Date.year);
  _dcScores[DayOfYear(_playing->Date)] = score;
  _playing->CurrentScore = score;
}

int DcManager::GetTargetScore() const {
  return _playing ? _playing->TargetScore : DcDefine::DefaultTargetScore;
}

// Reads the targets of the year in memory, so that year must be switched to beforehand, as
// StartGameByDate, Finish and GetProcess do.
int DcManager::GetTargetScore(const LocalDateTime& date) {
  int target = _dcTargetScores[DayOfYear(date) - 1];
  return target > 0 ? target : DcDefine::DefaultTargetScore;
}

// Ends the attempt and reports through the output values. Below the target it returns false with
// the share reached, so 150 of 300 gives 0.5. At or above it returns true with 1, and only the
// first win of a day raises the total count or can bring a trophy.
bool DcManager::Finish(int score, float& process, bool& newFinished, bool& newTrophy) {
  newFinished = newTrophy = false;
  process = 0;
  if (!_playing) return false;
  ChangeYear(_playing->Date.year);
  int d = DayOfYear(_playing->Date);
  int target = GetTargetScore(_playing->Date);
  _dcStatus[d] &= ~StatusFlagsPlaying;
  if (score < target) {
    // Keeps the higher of this score and the stored one.
    _dcScores[d] = std::max(score, _dcScores[d]);
    process = static_cast<float>(score) / static_cast<float>(target);
    WriteDataStatus();
    return false;
  }
  _dcScores[d] = 0;
  // Must be read before the flag is set on the next line, or no win would count as new.
  newFinished = (_dcStatus[d] & StatusFlagsFinished) == 0;
  _dcStatus[d] |= StatusFlagsFinished;
  process = 1;
  if (newFinished) {
    // Comes after the flag is set, because the month's count has to include this day.
    newTrophy = TrophyCheck(_playing->Date.year, _playing->Date.month);
    // Raised before the achievement check below, so that the total already contains this win.
    IncrementFinishCount();
    AchievementSystemHandler::Instance().CheckNewFinishedAchievement(AchievementType::DCFinishCount);
  }
  WriteDataStatus();
  return true;
}

bool DcManager::TrophyCheck(int year, int month) {
  // Each day of the month must be finished: 29 of 30 gives no trophy.
  if (GetFinishCountOfMonth(year, month) != GetAllCountOfMonth(year, month)) return false;
  GameInfo::Instance().GetTrophy(month);
  return true;
}

bool DcManager::IsPlayed(const LocalDateTime& date) {
  ChangeYear(date.year);
  return (_dcStatus[DayOfYear(date)] & StatusFlagsPlayed) != 0;
}

bool DcManager::CheckCompletedDc(const LocalDateTime& date) {
  ChangeYear(date.year);
  return (_dcStatus[DayOfYear(date)] & StatusFlagsFinished) != 0;
}

float DcManager::GetProcess(const LocalDateTime& date) {
  ChangeYear(date.year);
  int d = DayOfYear(date);
  // Only an attempt under way has progress; after Finish the flag is gone and the answer is 0,
  // whatever score is stored. While playing, 120 of 400 gives 0.3.
  if ((_dcStatus[d] & StatusFlagsPlaying) == 0) return 0;
  return static_cast<float>(_dcScores[d]) / static_cast<float>(GetTargetScore(date));
}

int DcManager::GetFinishCountOfMonth(int year, int month) {
  ChangeYear(year);
  int first = DayOfYear(DateExtension::MakeLocal(year, month, 1));
  int n = TimeUtils::GetDaysOfMonth(year, month);
  int count = 0;
  // The days of a month lie next to each other in the array, from the number of its 1st onwards.
  for (int d = first; d < first + n; ++d) count += (_dcStatus[d] & StatusFlagsFinished) ? 1 : 0;
  return count;
}

int DcManager::GetAllCountOfMonth(int year, int month) {
  ChangeYear(year);
  return TimeUtils::GetDaysOfMonth(year, month);
}

int DcManager::GetAllFinishCount() const {
  // A negative stored value counts as 0.
  return std::max(0, PrefsTool::GetKey(DcDefine::AllFinishDCCountKey, 0));
}

void DcManager::IncrementFinishCount() {
  PrefsTool::SetKey(DcDefine::AllFinishDCCountKey, GetAllFinishCount() + 1);
}

void DcManager::InitAllFinishCount() {
  // The default of -1 tells a missing key from a stored 0, so the walk through the years runs only
  // while no total has been stored.
  if (PrefsTool::GetKey(DcDefine::AllFinishDCCountKey, -1) != -1) return;
  int sum = 0;
  LocalDateTime end = DcDefine::EndDcTime();
  for (int year = DcDefine::StartYear; year <= end.year; ++year) {
    // The first year starts at StartMonth and the last stops at the present month; years between
    // run from 1 to 12.
    int from = year == DcDefine::StartYear ? DcDefine::StartMonth : 1;
    int to = year == end.year ? end.month : 12;
    for (int month = from; month <= to; ++month) sum += GetFinishCountOfMonth(year, month);
  }
  // The walk swaps years in and out of memory; this makes sure the present one is held afterwards.
  ChangeYear(end.year);
  PrefsTool::SetKey(DcDefine::AllFinishDCCountKey, sum);
}

void DcManager::TryToClearErrorStorage() {
  // Nothing is cleared for players whose first version is FixVersion or later, nor once the tag is
  // stored.
  if (VersionTools::IsSameOrLater(Env::FirstLaunchVersion(), FixVersion) ||
      PrefsTool::GetKey(ForceClearErrorStorageTag, 0) > 0)
    return;
  ClearErrorDcStorage();
  PrefsTool::SetKey(ForceClearErrorStorageTag, 1);
}

void DcManager::ClearErrorDcStorage() {
  LocalDateTime now = DateExtension::Now();
  // The day number below is only valid for the year in memory; with another year loaded it would
  // clear the wrong days.
  if (now.year != DcDefine::CurrentYear) {
    log::Warn("Clear Dc Error Storage failed, because not the same year ! now:{0} -- system:{1}", now.year,
              DcDefine::CurrentYear);
    return;
  }
  // Clears the flags from today to the end of the year, today included. Scores and start counts
  // stay.
  for (int d = DayOfYear(now); d < StatusDataSize; ++d)
    _dcStatus[d] &= ~(StatusFlagsFinished | StatusFlagsPlayed | StatusFlagsPlaying);
  WriteDataStatus();
}

void DcManager::StartGameByDebug(const DcGameData& data) {
  // Sets the attempt directly, without touching flags, scores or counts; Save and Finish then use
  // the date in the data.
  _playing = data;
}

void DcManager::FinishThisYearExceptFirstDay(int year, int month) {
  ChangeYear(year);
  int first = DayOfYear(DateExtension::MakeLocal(year, month, 1));
  int n = TimeUtils::GetDaysOfMonth(year, month);
  // Marks the given month from its 2nd day on. It neither raises the total nor checks for a
  // trophy, so winning the 1st through Finish can still bring one.
  for (int d = first + 1; d < first + n; ++d) _dcStatus[d] |= StatusFlagsFinished;
  WriteDataStatus();
}

int DcManager::GetPlayCount(const LocalDateTime& date) {
  ChangeYear(date.year);
  return _dcCount[DayOfYear(date)];
}

// ---- DCHandler

namespace DCHandler {

bool IsDcEnable() {
  return true;
}

void StartDc(const LocalDateTime& date, StartGameSource source, bool restart) {
  // Without a manager the request is dropped silently.
  if (DcManager* m = DcManager::Instance()) m->StartGameByDate(date, source, restart);
}

bool IsPlayingDc() {
  return BoardContext::Get().currentMode == EGameMode::Dc;
}

void SaveGame() {
  DcManager* m = DcManager::Instance();
  BlockManager& board = BlockManager::Instance();
  // The attempt stays set after Finish, so without the mode test the board of another mode could
  // be written over the day's record.
  if (!m || !IsPlayingDc() || !board.Core()) return;
  m->Save(board.Core()->Snapshot());
}

}  // namespace DCHandler

}  // namespace tessgrid
