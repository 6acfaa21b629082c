// The root of the running game: the main save record, the table of mode entries and the
// current mode, the per-frame timers, the free-rotate offer and the first-rotate hint, and the
// saving in one fixed order when the app is paused or quits.
#pragma once
#include <sigc++/connection.h>

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "board/rules/game_mode.h"
#include "data/save/game_data.h"
#include "engine/hook.h"
#include "engine/task.h"

namespace tessgrid {

class GameModuleBase;
struct RoundInfo;
class BlockSlot;

// The steps of SaveData, in the order they run. A feature registers its step when it exists.
enum class SaveStep {
  Statistics,
  Round,
  GameInfo,
  Puzzle,
  ItemRewards,
  Jigsaw,
  Iq,
  Classic,
  DailyChallenge,
  Challenge,
  ScreenData,
  Friends,
  DailyReward,
  Behavior,
  NoRotateReward,
  ModeDisplay,
  Achievements,
  Analytics,
  Activities,
  Count
};

// What the game manager needs from features above the board; each is set by its owner.
struct GameManagerHooks {
  Hook<bool()> tutorialExists{"GameManagerHooks.tutorialExists"};
  Hook<bool()> checkStartTutorial{"GameManagerHooks.checkStartTutorial"};
  Hook<bool()> tutorialCompleted{"GameManagerHooks.tutorialCompleted"};
  Hook<void()> stopFirstPhaseGuide{"GameManagerHooks.stopFirstPhaseGuide"};
  // Starts the first-phase stage on the classic board, marked as coming from the main tutorial.
  Hook<void()> startFirstPhaseGuide{"GameManagerHooks.startFirstPhaseGuide"};
  Hook<bool()> resumeLastPuzzle{"GameManagerHooks.resumeLastPuzzle"};  // true when an unfinished level resumed
  Hook<bool()> collectionDeepLinkEntry{"GameManagerHooks.collectionDeepLinkEntry"};
  Hook<void()> recordCollectionDeepLinkEntry{"GameManagerHooks.recordCollectionDeepLinkEntry"};
  Hook<std::any()> collectionPlayer{"GameManagerHooks.collectionPlayer"};
  Hook<void(std::int64_t)> reportScore{"GameManagerHooks.reportScore"};
  Hook<void(bool)> setVibration{"GameManagerHooks.setVibration"};
  Hook<int()> rotateStarCount{"GameManagerHooks.rotateStarCount"};
  Hook<bool()> allowFirstRotateTutorial{"GameManagerHooks.allowFirstRotateTutorial"};
  Hook<BlockSlot*()> firstRotatableSlot{"GameManagerHooks.firstRotatableSlot"};
  Hook<void()> showRotateButtonStateOff{"GameManagerHooks.showRotateButtonStateOff"};
  Hook<void(bool)> onApplicationPause{"GameManagerHooks.onApplicationPause"};  // ads, notifications, jigsaw, challenge
  Hook<void()> onResume{"GameManagerHooks.onResume"};
  Hook<void()> dragManagerPause{"GameManagerHooks.dragManagerPause"};
  Hook<void()> activitiesFrame{"GameManagerHooks.activitiesFrame"};  // the timed activities' schedule and packs
  Hook<void()> loadAdsAfterTutorial{"GameManagerHooks.loadAdsAfterTutorial"};
  Hook<void(EGameMode)> recordLastMode{"GameManagerHooks.recordLastMode"};
  // False, before the current mode is left, when the jigsaw level cannot be played now.
  Hook<bool(int jigsawId)> canStartJigsaw{"GameManagerHooks.canStartJigsaw"};
  std::map<EGameMode, std::function<RoundInfo*()>> modeRounds;
  // Work a mode does every frame while it is the current one.
  std::map<EGameMode, std::function<void(float)>> modeFrames;
};

class GameManager {
 public:
  static constexpr int INSPIRE_DAY_LIMIT = 7;
  static constexpr std::int64_t INSPIRE_CD_MS = 180000;
  static constexpr std::int64_t INSPIRE_TIME_LIMIT = 20000;
  static constexpr std::array<EGameMode, 5> MODE_CHAIN = {EGameMode::Dc, EGameMode::Jigsaw, EGameMode::Puzzle,
                                                          EGameMode::Iq, EGameMode::JigsawChallenge};
  static constexpr double FIRST_PHASE_PAUSE = 2.0;  // seconds on the empty board
  static constexpr const char* BestScoreKey = "best_score_key";
  static constexpr const char* CurrentScoreKey = "current_score_key";
  static constexpr const char* HasCheckInitUnlockStatesKey = "HasCheckInitUnlockStatesKey";

  // Creation: loads the record, reconciles the score backups, and on the first launch sets up
  // the offer fields.
  static GameManager& Create();
  static GameManager* Instance() { return instance_.get(); }
  static void Destroy();
  ~GameManager();

  GameManagerHooks hooks;

  // Record.
  ProtoGameData& CurGameData();
  bool AudioState() const { return !_gameData || _gameData->AudioState; }
  bool VibrationState() const { return !_gameData || _gameData->VibrationState; }
  EGameMode CurMode() const { return _currentMode; }
  RoundInfo& GetRoundInfo();
  void SetAudio(bool flag);
  void SetVibration(bool flag);
  void SaveBackupBestScore();
  void SaveBackupCurScore();
  void ReportScoreToLeaderBoard(std::int64_t score);
  void ShowInterAd(bool isNewGame);
  bool HasCheckUnlockBefore182() const;
  void SetHasCheckUnlockBefore182();
  bool IsUnlockedBefore182(EGameMode mode) const;
  void RecordDate(const std::string& key);
  int GetDaysSinceLastRecord(const std::string& key) const;

  // Modes.
  void RegisterModule(EGameMode mode, std::unique_ptr<GameModuleBase> module);
  void StartModule(EGameMode mode, std::any argument = {});
  void StartTraditional(ModuleTraditionalArgs args);
  void StartDc(ModuleDcArgs args);
  void StartTutorial(std::function<void()> callback);
  // How to play, asked for from the settings: the lessons again, then a new classic game with the
  // home page over it. Skipping ends the lessons the same way.
  void ReplayTutorial();
  void StartPuzzle(int puzzleId, int source);
  void StartJigsaw(int jigsawId);
  void StartIq(ModuleIqArgs args);
  void StartJigsawChallenge(ModuleJigsawChallengeArgs args);
  void StartCollectionChallenge(std::any arg);
  void RestartGame(StartGameSource source);
  void StopFirstPhaseGuide(bool fromNewGuide);
  // The guided first game after the main tutorial: an empty board, a short pause, a new classic
  // game, then the first-phase stage. Nothing calls it in this version.
  void StartFirstPhaseGuideAfterNew();

  // Start-up entries and the frame.
  void FirstFrame();
  void Init();
  void InitGameMode();
  // Once per install, under the new-player control switch: opens Puzzle and IQ for a player whose
  // classic best already earns them.
  void CheckInitUnlockStates();
  void Update(float frameSeconds);
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

  // Saving.
  void RegisterSave(SaveStep step, std::function<void()> save);
  void SaveData();
  // A game was won or lost: its records (a best, points, a passed level) are saved on the next
  // frame, once the end's bookkeeping is done, with the preferences, so that a crash on the
  // result loses none of them. Several ends in one frame save once.
  void SaveAtGameEnd();

  // The free-rotate offer.
  bool CanShowInspire(int starCount, int comboCount, int streakCount);
  bool ShouldModeShowInspire() const;
  bool IsInspireEnd() { return CurGameData().InspireEnd; }
  void StartInspire();
  void InspireTimeStart() { CurGameData().ShouldInspireStart = true; }
  void CheckInspireStart();
  void EndInspire(bool hasCollect);
  void InspireTimeAdd(float deltaTime);
  void StopInspireTime() { _isInspireTimeStopped = true; }
  void ContinueInspireTime() { _isInspireTimeStopped = false; }
  const std::string& GetInspireAdShowId() const { return _adShowId; }
  Hook<std::string()> createAdShowId{"GameManager.createAdShowId"};

  // The first-rotate hint.
  void CheckPlayFirstRotateTutorial();
  void CancelFirstRotateTutorial();
  void StopFirstRotateTutorial();
  bool IsShowingFirstRotateTutorial() const { return _showingFirstRotateTutorial; }

 private:
  GameManager();
  void LoadRecord();
  void InitModules();
  void CheckAlreadyUnlockedBefore182();
  Task RunLater(std::function<void()> fn);
  Task FirstPhaseGuideAfterNew();

  static inline std::unique_ptr<GameManager> instance_;
  std::unique_ptr<ProtoGameData> _gameData;
  EGameMode _currentMode = EGameMode::None;
  GameModuleBase* _currentModule = nullptr;
  std::map<EGameMode, std::unique_ptr<GameModuleBase>> _modules;
  std::array<std::function<void()>, static_cast<std::size_t>(SaveStep::Count)> _saves;
  bool _isInspireTimeStopped = false;
  bool _started = false;  // the first mode was chosen: every store has been read
  bool _endSaveQueued = false;
  sigc::connection _gameEnded;
  bool _showingFirstRotateTutorial = false;
  std::string _adShowId;
  TaskGroup _tasks;
};

}  // namespace tessgrid
