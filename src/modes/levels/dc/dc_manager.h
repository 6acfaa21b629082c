// The Daily Challenge: every calendar day from 1 March 2020 has a fixed board, three first pieces
// and a target, from a built-in table of 61 day boards. Each year keeps two binary files of
// 100-byte day records: the status of every day (flags, score, load count) and the unfinished
// game of every day that was saved.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/rules/game_mode.h"
#include "core/time/date_extension.h"

namespace tessgrid {

struct GameSnapshot;

struct DcDefine {
  static constexpr int DefaultTargetScore = 500;
  static constexpr const char* DataPath = "Levels/Daily/DailyChallenge";
  static constexpr const char* AllFinishDCCountKey = "AllFinishDCCountKey";
  static constexpr int StartYear = 2020, StartMonth = 3;
  // The year whose status is in memory.
  static int CurrentYear;
  // The first day of the calendar, and the local date when the calendar was first asked for.
  static LocalDateTime StartDcTime();
  static LocalDateTime EndDcTime();
  static std::filesystem::path GetSavePath(int year);
  static std::filesystem::path GetDcStatusPath(int year);
};

// The day loaded for play.
struct DcGameData {
  LocalDateTime Date;
  std::array<std::array<bool, 9>, 9> Data{};
  std::array<std::array<int, 9>, 9> Number{};
  std::array<int, 3> Blocks{};
  int Holder = 0;
  int CurrentScore = 0;
  int TargetScore = DcDefine::DefaultTargetScore;
};

// One month of the calendar page.
struct DcCalendarDto {
  LocalDateTime DateTime;  // the first day of the month
  std::string Year, Month;
};

class DcManager {
 public:
  static constexpr int DataBlockSize = 100, CubeSize = 9;
  static constexpr int NumSectOffset = 0, NumSectSize = 81;
  static constexpr int S1SectOffset = 81, S1SectSize = 4, S2SectOffset = 85, S2SectSize = 4;
  static constexpr int S3SectOffset = 89, S3SectSize = 4, TargetSectOffset = 93, TargetSectSize = 4;
  static constexpr int HolderSectOffset = 97, HolderSectSize = 3;
  static constexpr int BufferSize = 100;
  static constexpr int DefaultSlotId = 101;
  static constexpr int StatusDataBlockSize = 100;
  static constexpr int StatusFlagsOffset = 0, StatusFlagsSize = 4, StatusScoreOffset = 4, StatusScoreSize = 4;
  static constexpr int StatusCountOffset = 8, StatusCountSize = 4;
  static constexpr int StatusFlagsPlayed = 1, StatusFlagsPlaying = 2, StatusFlagsFinished = 4;
  static constexpr int StatusDataSize = 367;
  static constexpr int TableDays = 61;
  // A cell byte is the cell's layers plus one; no board carries more layers than this.
  static constexpr int MaxCellValue = 4;
  static constexpr const char* ForceClearErrorStorageTag = "force_clear_error_dc_storage";
  static constexpr const char* FixVersion = "1.8.13";

  static DcManager& Create();
  static DcManager* Instance() { return instance_.get(); }
  static void Destroy() { instance_.reset(); }
  // The local date and time when the class was first used.
  static LocalDateTime CurrentDcDate();
  // The built-in table as raw bytes, record n at n * 100; built from its readable source.
  static const std::string& DataBytes();
  // For tests and tools: replaces the table.
  static void SetDataBytes(std::string bytes);
  // The readable table (a JSON object with "days") turned into records of bytes.
  static std::string BuildTable(const std::string& json);
  static int DayOfYear(const LocalDateTime& date);
  static int RecordOfDay(int dayOfYear) { return (dayOfYear - 1) % TableDays + 1; }
  static int GetDay(int dayOfYear) { return RecordOfDay(dayOfYear); }

  void Init();
  void StartGameByDate(const LocalDateTime& date, StartGameSource source, bool restart);
  void Save(const GameSnapshot& snapshot);
  void RefreshScore(int score);
  int GetTargetScore() const;
  int GetTargetScore(const LocalDateTime& date);
  // Ends the attempt with `score`; true when the target was reached.
  bool Finish(int score, float& process, bool& newFinished, bool& newTrophy);
  bool IsPlayed(const LocalDateTime& date);
  bool CheckCompletedDc(const LocalDateTime& date);
  float GetProcess(const LocalDateTime& date);
  int GetFinishCountOfMonth(int year, int month);
  int GetAllCountOfMonth(int year, int month);
  void ChangeYear(int year);
  int GetAllFinishCount() const;
  void IncrementFinishCount();
  bool TrophyCheck(int year, int month);

  // ---- For a developer's hands: no screen calls these.
  // Makes `data` the day loaded for play.
  void StartGameByDebug(const DcGameData& data);
  // Marks the 2nd to the last day of `month` finished and writes the status.
  void FinishThisYearExceptFirstDay(int year, int month);
  int GetPlayCount(const LocalDateTime& date);

  const DcGameData* GetPlaying() const { return _playing ? &*_playing : nullptr; }
  bool IsNewGame() const { return _isNewGame; }
  int StatusOf(int dayOfYear) const { return _dcStatus[dayOfYear]; }
  int ScoreOf(int dayOfYear) const { return _dcScores[dayOfYear]; }
  int CountOf(int dayOfYear) const { return _dcCount[dayOfYear]; }

 private:
  void ReadDcStatus();
  void WriteDataStatus();
  void InitAllFinishCount();
  void TryToClearErrorStorage();
  void ClearErrorDcStorage();
  // The 100 bytes of a day's unfinished game, or nothing when none was saved or it is unusable.
  std::optional<std::string> ReadSavedDay(int dayOfYear) const;

  std::vector<int> _dcTargetScores, _dcScores, _dcStatus, _dcCount;
  std::optional<DcGameData> _playing;
  bool _isNewGame = false;
  static inline std::unique_ptr<DcManager> instance_;
};

namespace DCHandler {
bool IsDcEnable();
void StartDc(const LocalDateTime& date, StartGameSource source, bool restart);
bool IsPlayingDc();
void SaveGame();
}  // namespace DCHandler

}  // namespace tessgrid
