// The Puzzle mode: its unlock, the period in which two new levels are handed out, expiry, the
// weekly win count and its rewards, starting and leaving a level, resuming a level cut off by the
// end of the app, and the save file.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sigc++/connection.h>

#include "board/rules/int_vector2.h"
#include "engine/hook.h"
#include "modes/levels/puzzle/puzzle_storage.h"

namespace tessgrid {

struct PuzzleDifficultConfig;

// Published when a level starts, and with no level when the mode is left.
struct PuzzleLevelMessage {
  std::shared_ptr<PuzzleData> level;
};
struct PuzzleEvent {};
struct PuzzleEventSuccess : PuzzleEvent {};

// What the mode needs of features that sit beside it; each is set by its owner at start-up.
struct PuzzleManagerHooks {
  Hook<void(int count)> addRotateFromPuzzleWeek{"PuzzleManagerHooks.addRotateFromPuzzleWeek"};
  Hook<void(int count, bool fromAd)> addRotateFromPuzzle{"PuzzleManagerHooks.addRotateFromPuzzle"};
};

class PuzzleManager {
 public:
  static constexpr const char* PUZZLE_TOTAL_PLAY_COUNT = "puzzle_total_play_count";
  static constexpr const char* PUZZLE_TOTAL_WIN_COUNT = "puzzle_total_win_count";

  static PuzzleManager& Create();
  static PuzzleManager* Instance() { return instance_.get(); }
  static void Destroy();
  ~PuzzleManager();

  static inline PuzzleManagerHooks hooks;

  void Init();
  void SaveData();
  void LoadData();

  bool IsPuzzleUnlocked();
  bool IsPuzzlePreview() const;
  int GetUnlockedScore() const;
  int GetUnCompletePuzzleCount() const;
  int GetFirstPlayablePuzzle() const;
  const std::vector<std::shared_ptr<PuzzleData>>& GetAllPuzzles() const { return _puzzleStorage.puzzle_list; }
  std::shared_ptr<PuzzleData> GetActivePuzzle() const;
  std::shared_ptr<PuzzleData> GetPuzzle(int id) const;
  std::int64_t GetPuzzleLeftSeconds() const;
  int GetWeekChallengeCount() const { return _puzzleStorage.week_challenge_count; }
  bool GetNewPuzzleDoneFlag() const { return _isNewPuzzleDone; }
  void ResetNewPuzzleDoneFlag() { _isNewPuzzleDone = false; }
  void SetShowPopupOnHomepage() { _shouldShowPopupOnHomepage = true; }
  void SetHasShownPopup() { _shouldShowPopupOnHomepage = false; }
  bool ShouldShowPopupOnHomepage() const { return _shouldShowPopupOnHomepage; }
  void CheckRemoveExpiredPuzzle();
  bool ShowGuideInEnding();
  bool StartPuzzle(int id, EPuzzleSource source);
  void NewGame(EPuzzleSource source);
  void SoftRestart();
  void OnPuzzleModuleExit();
  bool CheckLastPuzzle();
  void Update(float frameSeconds);
  void ReadRewardItem(std::map<IntVector2, int>& map) const;
  void CollectRewardItem(int x, int y, bool needUpdate);
  void AddWeekChallengeCount();
  void OnScoreAdded(int points);
  void UpdateToday(bool force);
  EPuzzleSource PuzzleSource() const { return _puzzleSource; }
  int TodayPlayCount() const { return _puzzleStorage.today_play_count; }
  int TodayWinCount() const { return _puzzleStorage.today_win_count; }
  void SetTodayWinCount(int count) { _puzzleStorage.today_win_count = count; }
  void AddTodayWin() { ++_puzzleStorage.today_win_count; }
  bool IsGuided() const { return _puzzleStorage.is_guided; }
  bool IsDailyFirstGuided() const { return _puzzleStorage.is_daily_first_guided; }
  void GuideShowed();
  void FirstGuideShowed();
  bool PuzzleIsActived();
  void SetPuzzleAsUnlocked() { _puzzleStorage.IsPuzzleUnlocked = true; }
  bool IsPuzzleValid(int cfgId) const;
  void FreshPuzzleButtonAniCd();
  bool IsInButtonAniCd() const;
  bool RemoveExpiredScore();
  void OnScoreUpdate();
  void CleanPuzzle();
  void DebugForceUnlock() { _puzzleStorage.IsPuzzleUnlocked = true; }
  void RemoveEvent();
  void EnterPuzzleForCheat(int cfgId);
  void TestPuzzleAddLogic(int times);
  int RandomPuzzleTest(int add) { return RandomPuzzleByTimes(add); }
  void TestDailyGuide() { _puzzleStorage.is_daily_first_guided = false; }
  void AddBoardFillListener();
  void RemoveBoardFillListener();
  void OnBoardFilled(bool gameOver);

  // ---- Extra levels for points or a video, from the earlier level list ----
  // The thresholds of points in use this period.
  const std::vector<int>& Thresholds() const;
  std::shared_ptr<PuzzleData> UnlockNextPuzzle();
  int GetTodayUnlockedCount() const;
  int CheckNewPuzzle();
  int GetNextScore(int index) const;
  std::optional<std::string> GetPushDesc(int type, int difficulty) const;
  int GetOpenTimes(int points) const;
  int GetOpenTimesInScoreProcess(int points) const { return GetOpenTimes(points + _puzzleStorage.score); }
  int RandomPuzzle(int add, int* difficultyRowId, bool test);
  int RandomPuzzleNew(int add, int* difficultyRowId, bool test) { return RandomPuzzle(add, difficultyRowId, test); }
  bool HasPuzzleUnlocked(int cur, int add) const;
  void GetUnlockPuzzleCount(int before, int after, std::vector<int>& list) const;
  void SplitAddForScore(int points, std::vector<int>& parts) const;
  static bool IsInProcess(int target, int cur, int add) { return target - cur > 0 && add >= target - cur; }

  // The level pick (its tables are read-only data).
  int RandomPuzzleByTimes(int times, int* difficultyRowId = nullptr);
  const PuzzleDifficultConfig* GetDifficultConfig(int times, bool isFirst);
  bool PuzzleInPlaying(int cfgId) const;
  bool PuzzleUnlocked(int cfgId) const;
  std::shared_ptr<PuzzleData> AddPuzzle(int cfgId);
  void AddDailyPuzzle();
  bool RemoveExpiredPuzzle();

  // The puzzle day of a local time: its OLE date rounded up.
  static int DayNumber(const struct LocalDateTime& local);
  int Today() const { return _today; }
  PuzzleStorage& Storage() { return _puzzleStorage; }

 private:
  PuzzleManager() = default;
  void UpdateFreshTime();
  void ConnectWeeklyPopup();
  void UpdateWeekTime();
  bool Gate(int score) const;
  static int ClassicBest();
  bool PlayingTutorial() const;

  static inline std::unique_ptr<PuzzleManager> instance_;
  PuzzleStorage _puzzleStorage;
  std::shared_ptr<PuzzleData> _puzzleData;
  int _activePuzzle = -1;
  int _newPuzzleId = -1;
  bool _isBestScoreReachUnlock = false;
  int _today = 0;
  std::int64_t _tomorrowTimeStampMs = 0;
  bool _isNewPuzzleDone = false;
  bool _shouldShowPopupOnHomepage = false;
  EPuzzleSource _puzzleSource = EPuzzleSource::Unknown;
  std::vector<sigc::connection> _connections;
  sigc::connection _boardFilled;
  bool _hourListener = false;
};

}  // namespace tessgrid
