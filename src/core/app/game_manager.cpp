/*
 * Holds the player's record and runs one game mode at a time, and ties both to saving, the frame
 * and the application's pause and quit. The record is loaded first, raised to the backups where
 * they are higher, and then lent to the board through a small adapter; Init adds the modules and
 * save steps that need the managers to exist. Each mode change goes through StartModule, which
 * leaves the old module before entering the new one. What differs by feature is reached through
 * hooks, and most of these may be unset. The free-rotate offer and the first-rotate hint keep
 * their state here too, the offer's inside the record.
 */
#include "core/app/game_manager.h"

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/dealing/behavior_score_manager.h"
#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/game_module.h"
#include "core/audio/audio_system.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/statistics/game_statistics.h"
#include "core/time/date_extension.h"
#include "core/ui/ui_manager.h"
#include "core/util/const.h"
#include "core/util/prefs_tool.h"
#include "data/downloads/file_downloader.h"
#include "data/resources/resource_manager.h"
#include "data/save/game_info.h"
#include "data/save/save_hooks.h"
#include "data/text_string.h"
#include "engine/assets/asset_manager.h"
#include "engine/log.h"
#include "experiments/game_ab_test.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "modes/levels/puzzle/puzzle_define.h"
#include "modes/levels/puzzle/puzzle_manager.h"
#include "services/ads/game_ad_manager.h"
#include "services/game_notification.h"
#include "services/vibration.h"

namespace tessgrid {
namespace {

// The classic game's part of the record, as the board sees it. Every save of the classic
// board also refreshes both score backups, so a later launch never restores an older score.
class RecordClassicSave : public IClassicSave {
 public:
  explicit RecordClassicSave(GameManager& gm) : gm_(gm) {}
  // The reference points into the record itself, so the board's changes need no copying back
  // before Save. A record without a snapshot gets a fresh one here, which keeps the dereference
  // valid.
  GameSnapshot& Snapshot() override {
    auto& d = gm_.CurGameData();
    if (!d.GameSnapShot) d.GameSnapShot = GameDataExtensions::NewGame9();
    return *d.GameSnapShot;
  }
  int& BestScore() override { return gm_.CurGameData().BestScore; }
  bool& AlreadyPlayBestEffect() override { return gm_.CurGameData().AlreadyPlayBestEffect; }
  bool& CreateBestRecord() override { return gm_.CurGameData().CreateBestRecord; }
  void Save() override {
    GamePersistence::SaveData(gm_.CurGameData());
    gm_.SaveBackupBestScore();
    gm_.SaveBackupCurScore();
  }

 private:
  GameManager& gm_;
};

// Owns the adapter while the board holds only a raw pointer to it. The board must be given another
// pointer, or null, before the slot is emptied.
std::unique_ptr<RecordClassicSave>& ClassicSaveSlot() {
  static std::unique_ptr<RecordClassicSave> save;
  return save;
}

// An unset hook counts as no, so a feature that is not connected leaves the ordinary path in
// force.
bool Answers(const std::function<bool()>& f) {
  return f && f();
}

// Modes missing from this list, such as the tutorial and the puzzles, are not offered the free
// rotate.
constexpr EGameMode OFFER_MODES[] = {EGameMode::Tradition, EGameMode::Dc, EGameMode::JigsawChallenge, EGameMode::Iq};
constexpr int INSPIRE_COUNT = 2;
constexpr int INSPIRE_COUNT_BIG = 3;

// Repairs of records written by older versions.
namespace UpgradeDataFix {
// Clearing the flag after the revert keeps the paused game from being brought back a second time
// over newer play.
void FixDcData(ProtoGameData& d) {
  if (!d.IsPlayingDc) return;
  GameDataExtensions::RevertFromPause(d);
  d.IsPlayingDc = false;
}
void FixData(ProtoGameData& d) {
  FixDcData(d);
  // Old saves with more than three slots are already replaced by a fresh game when loaded.
}
}  // namespace UpgradeDataFix

}  // namespace

// The record is loaded once the instance is in place, so code reached from LoadRecord can already
// find the manager.
GameManager& GameManager::Create() {
  instance_.reset(new GameManager());
  instance_->LoadRecord();
  return *instance_;
}

// The board lets go of the adapter first, then the adapter goes, and the manager it refers to goes
// last. Any other order leaves a pointer or reference to something destroyed.
void GameManager::Destroy() {
  if (BlockManager::Instance().Initialised() || ClassicSaveSlot()) BlockManager::Instance().SetClassicSave(nullptr);
  ClassicSaveSlot().reset();
  instance_.reset();
}

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::LoadRecord() {
  _gameData = std::make_unique<ProtoGameData>(GamePersistence::LoadData());
  ProtoGameData& d = *_gameData;
  if (!d.GameSnapShot) d.GameSnapShot = GameDataExtensions::NewGame9();
  // The backups are bounded as the record is.
  int best = std::min(PrefsTool::GetKey(BestScoreKey, -1), MAX_SCORE);
  // The higher score wins on either side. With 1200 in the record and 1500 in the backup, the
  // record becomes 1500 in memory; the other way round, the backup is rewritten to 1500. A missing
  // backup reads as -1 and so cannot lower a score.
  if (d.BestScore < best)
    d.BestScore = best;
  else if (best < d.BestScore)
    SaveBackupBestScore();
  // The running score follows the same rule, which makes a stale backup matter: one left at 300
  // would put 300 on a new game's 0. Whatever lowers the score has to refresh the backup as well,
  // as the classic save does.
  int current = std::min(PrefsTool::GetKey(CurrentScoreKey, -1), MAX_SCORE);
  if (d.GameSnapShot->Score < current)
    d.GameSnapShot->Score = current;
  else if (current < d.GameSnapShot->Score)
    SaveBackupCurScore();
  // Done until the mark is set, so later launches keep the offer's stored state instead of
  // starting it afresh.
  if (Env::IsFirstInspireInitEnd().empty()) {
    GameDataExtensions::InitInspireData(d);
    Env::SetIsFirstInspireInitEnd("true");
  }
}

// Callers may rely on getting a record. Before LoadRecord that is a default one held in memory
// only, and LoadRecord replaces it, so references taken earlier do not survive the load.
ProtoGameData& GameManager::CurGameData() {
  if (!_gameData) _gameData = std::make_unique<ProtoGameData>(GameDataExtensions::Default());
  return *_gameData;
}

// A mode may keep its own round; the shared one stands in when the mode has no provider or the
// provider returns null. The answer follows the current mode, so don't hold the reference across a
// mode change.
RoundInfo& GameManager::GetRoundInfo() {
  auto it = hooks.modeRounds.find(_currentMode);
  if (it != hooks.modeRounds.end() && it->second)
    if (RoundInfo* r = it->second()) return *r;
  return RoundInfo::Instance();
}

// Works on _gameData directly and not through CurGameData: a call before the record is loaded
// would otherwise create a default record and save it over the player's.
void GameManager::SetAudio(bool flag) {
  if (AudioSystem* a = AudioSystem::Instance()) a->SetAudioState(flag);
  if (_gameData) {
    _gameData->AudioState = flag;
    GamePersistence::SaveData(*_gameData);
  }
}

void GameManager::SetVibration(bool flag) {
  if (hooks.setVibration) hooks.setVibration(flag);
  if (_gameData) {
    _gameData->VibrationState = flag;
    GamePersistence::SaveData(*_gameData);
  }
}

void GameManager::SaveBackupBestScore() {
  PrefsTool::SetKey(BestScoreKey, CurGameData().BestScore);
}

void GameManager::SaveBackupCurScore() {
  auto& d = CurGameData();
  PrefsTool::SetKey(CurrentScoreKey, d.GameSnapShot ? d.GameSnapShot->Score : 0);
}

void GameManager::ReportScoreToLeaderBoard(std::int64_t score) {
  if (hooks.reportScore) hooks.reportScore(score);
}

void GameManager::ShowInterAd(bool isNewGame) {
  const char* position = isNewGame ? "start_game_inter" : "end_game_inter";
  if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowTraditionInterAd(position, position, position);
}

bool GameManager::HasCheckUnlockBefore182() const {
  return PrefsTool::GetKey(Const::HasCheckUnlockBefore182Key, 0) == 1;
}
void GameManager::SetHasCheckUnlockBefore182() {
  PrefsTool::SetKey(Const::HasCheckUnlockBefore182Key, 1);
}
// Reads the marks CheckAlreadyUnlockedBefore182 left. Only these two modes have one, so the rest
// answer false.
bool GameManager::IsUnlockedBefore182(EGameMode mode) const {
  if (mode == EGameMode::Iq) return PrefsTool::GetKey(Const::IQUnlockedBefore182Key, 0) == 1;
  if (mode == EGameMode::Puzzle) return PrefsTool::GetKey(Const::PuzzleUnlockedBefore182Key, 0) == 1;
  return false;
}

void GameManager::RecordDate(const std::string& key) {
  PrefsTool::SetKey(key, static_cast<int>(DateExtension::TimestampSecond()));
}

// Returns -1 when the key was never recorded, which callers must keep apart from a count of days.
// The stored value is in seconds, as RecordDate writes it.
int GameManager::GetDaysSinceLastRecord(const std::string& key) const {
  int recorded = PrefsTool::GetKey(key, -1);
  if (recorded == -1) return -1;
  return DateExtension::CalendarDaysBetween(DateExtension::ConvertToDateTimeSeconds(recorded), DateExtension::Now());
}

// ---- modes

void GameManager::RegisterModule(EGameMode mode, std::unique_ptr<GameModuleBase> module) {
  // A later registration replaces an earlier one for the same mode. The current module is a raw
  // pointer into this map, so the module of the running mode must not be replaced.
  if (mode == EGameMode::None || !module) return;
  _modules[mode] = std::move(module);
}

// Fills only the gaps, so a module registered before Init for either mode is kept.
void GameManager::InitModules() {
  if (!_modules.count(EGameMode::Tradition))
    RegisterModule(EGameMode::Tradition, std::make_unique<GameModuleTraditional>());
  if (!_modules.count(EGameMode::Tutorial)) RegisterModule(EGameMode::Tutorial, std::make_unique<GameModuleTutorial>());
}

// The running mode is left before the new one is looked up, so a request that may be refused has
// to be checked by the caller first, as StartPuzzle and StartJigsaw do. Starting the mode already
// running leaves it and enters it again.
void GameManager::StartModule(EGameMode mode, std::any argument) {
  if (_currentModule) _currentModule->ExitMode();
  // What nothing references any more can go.
  if (auto* assets = assets::AssetManager::Instance()) assets->UnloadUnusedBundles();
  auto it = _modules.find(mode);
  if (it == _modules.end()) {
    log::Error("GameManager.StartModule Error: Module not support ({})", static_cast<int>(mode));
    return;
  }
  // Mode and module are set before EnterMode, so code run while entering already gets the new
  // mode's round from GetRoundInfo.
  _currentMode = mode;
  _currentModule = it->second.get();
  if (hooks.recordLastMode) hooks.recordLastMode(mode);
  _currentModule->EnterMode(argument);
}

namespace {

// The lessons' clears earn no record, but a record the player already holds (the lessons can come
// back for a player who has played) must outlive them, finished or skipped.
int BestBeforeLessons() {
  BlockManager& board = BlockManager::Instance();
  return board.Initialised() ? board.BestScore() : 0;
}

void RestoreBestAfterLessons(int best) {
  BlockManager& board = BlockManager::Instance();
  if (board.Initialised()) board.SetBestScore(best);
}

// The lessons come back for a player whose preferences were lost, but the game the main save
// holds is still theirs: a board with a filled cell, a piece or a score is played on.
bool HoldsAGame(const ProtoGameData& data) {
  if (!data.GameSnapShot) return false;
  const GameSnapshot& s = *data.GameSnapShot;
  // Zero stands for empty in the holder and in the slots. A score of 0 on a bare grid with one
  // piece in a slot still counts as a game.
  if (s.Score > 0 || s.Holder != 0) return true;
  for (bool filled : s.GridData)
    if (filled) return true;
  for (int id : s.Slots)
    if (id != 0) return true;
  return false;
}

}  // namespace

// Runs in two passes when lessons are due: the first enters the tutorial, and its callback calls
// this method again to enter the board. By then checkStartTutorial has to answer no, or the player
// goes back into the lessons. The caller's arguments are not carried over; the second pass names
// the guide as its source.
void GameManager::StartTraditional(ModuleTraditionalArgs args) {
  if (!Answers(hooks.tutorialExists) || !Answers(hooks.checkStartTutorial)) {
    StartModule(EGameMode::Tradition, args);
    return;
  }
  GetRoundInfo().StartRound(-1);
  // Taken before the tutorial starts, as is the best score in the capture, because the lessons
  // play on the same board and would change the answers.
  const bool resume = HoldsAGame(CurGameData());
  StartModule(EGameMode::Tutorial, std::function<void()>([this, resume, best = BestBeforeLessons()] {
                RestoreBestAfterLessons(best);
                // Finished or skipped, the lessons hand the player to the board.
                if (GameAnalytics::Initialized()) AnalyticsScrShow::ShowScr("main_scr", "guide_scr");
                if (hooks.showRotateButtonStateOff) hooks.showRotateButtonStateOff();
                if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::Toast, TextString::ui_guide_endborad2());
                StartTraditional(ModuleTraditionalArgs{StartGameSource::GuideScr});
                // Only a player with no game of their own gets a new one. With a saved score of
                // 40, resume is true and the board that StartTraditional entered is played on.
                if (!resume) RestartGame(StartGameSource::GuideScr);
                if (hooks.loadAdsAfterTutorial) hooks.loadAdsAfterTutorial();
              }));
}

// The same two passes as StartTraditional, but the caller's arguments are kept for the second one
// and no restart follows. Ads are loaded afterwards only for the special-countries test, not for
// everyone.
void GameManager::StartDc(ModuleDcArgs args) {
  if (!Answers(hooks.tutorialExists) || !Answers(hooks.checkStartTutorial)) {
    StartModule(EGameMode::Dc, args);
    return;
  }
  GetRoundInfo().StartRound(-1);
  StartModule(EGameMode::Tutorial, std::function<void()>([this, args, best = BestBeforeLessons()] {
                RestoreBestAfterLessons(best);
                if (hooks.showRotateButtonStateOff) hooks.showRotateButtonStateOff();
                if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::Toast, TextString::ui_guide_endborad2());
                StartDc(args);
                if (GameABTest::IsAdSpecialCountriesTest() && hooks.loadAdsAfterTutorial) hooks.loadAdsAfterTutorial();
              }));
}

void GameManager::StartTutorial(std::function<void()> callback) {
  StartModule(EGameMode::Tutorial, std::move(callback));
}

// Enters the lessons without asking the tutorial hooks. The classic mode is started before the
// home page is shown, so a mode is already running behind the page.
void GameManager::ReplayTutorial() {
  StartTutorial([this] {
    if (GameAnalytics::Initialized()) AnalyticsScrShow::ShowScr("home_scr", "guide_scr");
    StartTraditional(ModuleTraditionalArgs{StartGameSource::RestartBtn});
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::HomePage, std::any(true));
  });
}

void GameManager::StartPuzzle(int puzzleId, int source) {
  // A level the player's list lacks is refused while the running mode still runs.
  PuzzleManager* puzzles = PuzzleManager::Instance();
  if (!puzzles || !puzzles->GetPuzzle(puzzleId)) {
    log::Error("can't find puzzle data for:{}", puzzleId);
    return;
  }
  StartModule(EGameMode::Puzzle, ModulePuzzleArgs{puzzleId, source});
}
void GameManager::StartJigsaw(int jigsawId) {
  // Unlike the hooks asked through Answers, an unset one here allows the start.
  if (hooks.canStartJigsaw && !hooks.canStartJigsaw(jigsawId)) return;
  StartModule(EGameMode::Jigsaw, jigsawId);
}
void GameManager::StartIq(ModuleIqArgs args) {
  StartModule(EGameMode::Iq, args);
}
void GameManager::StartJigsawChallenge(ModuleJigsawChallengeArgs args) {
  StartModule(EGameMode::JigsawChallenge, args);
}
void GameManager::StartCollectionChallenge(std::any arg) {
  StartModule(EGameMode::Collection, std::move(arg));
}
void GameManager::RestartGame(StartGameSource source) {
  BlockManager::Instance().RestartGame(source);
}

// The sequence runs as a task in _tasks, so the caller gets control back while the pause is still
// running.
void GameManager::StartFirstPhaseGuideAfterNew() {
  _tasks.Start(FirstPhaseGuideAfterNew());
}

Task GameManager::FirstPhaseGuideAfterNew() {
  // The guide's board stays up for the pause before the restart replaces it. Item rewards are
  // cleared after the restart and the hook comes last, so the guide begins on a new game with none
  // left over.
  BlockManager::Instance().MakeChessForGuide({0}, BoolGrid{}, true);
  co_await Seconds(FIRST_PHASE_PAUSE);
  RestartGame(StartGameSource::GuideScr);
  BlockItemRewardManager::Instance().Clear();
  if (hooks.startFirstPhaseGuide) hooks.startFirstPhaseGuide();
}

void GameManager::StopFirstPhaseGuide(bool fromNewGuide) {
  if (hooks.stopFirstPhaseGuide) hooks.stopFirstPhaseGuide();
  if (fromNewGuide && GameABTest::IsAdSpecialCountriesTest() && hooks.loadAdsAfterTutorial)
    hooks.loadAdsAfterTutorial();
}

// ---- start-up and the frame

void GameManager::FirstFrame() {
  // The default is installed only where no other was set, and it is what lets the next line call
  // the hook without a check. Both switches then take the values stored in the record.
  if (!hooks.setVibration) hooks.setVibration = [](bool on) { Vibration::Instance().SetVibrateState(on); };
  hooks.setVibration(CurGameData().VibrationState);
  if (AudioSystem* a = AudioSystem::Instance()) a->SetAudioState(CurGameData().AudioState);
  GameNotification::Create();
  if (GameNotification* n = GameNotification::Instance()) n->Init();
}

void GameManager::Init() {
  BlockManager& board = BlockManager::Instance();
  if (!board.Initialised()) board.Init();
  // Assigning the slot destroys any earlier adapter while the board may still point to it, so the
  // board must get the new pointer straight away.
  ClassicSaveSlot() = std::make_unique<RecordClassicSave>(*this);
  board.SetClassicSave(ClassicSaveSlot().get());
  GameStatistics::Instance().DataEvent.connect([](GameStatistics::DataKind kind, int) {
    if (kind == GameStatistics::DataKind::RECORD) Env::SetRateUsRequestCount(Env::RateUsRequestCount() + 1);
  });
  // Runs before MendPieces, so the pieces checked are those of the snapshot that is left after the
  // paused game is reverted.
  UpgradeDataFix::FixData(CurGameData());
  // The piece table is loaded now: a piece it lacks is lost alone, the board and score stay.
  ProtoGameData& d = CurGameData();
  if (d.GameSnapShot) GamePersistence::MendPieces(*d.GameSnapShot);
  InitModules();
  BehaviorScoreManager::Instance().OnGameInit();
  CheckInspireStart();
  CheckAlreadyUnlockedBefore182();
  if (GameAnalytics::Initialized()) {
    AnalyticsDeviceInfo::SendDeviceInfo();
    AnalyticsCore::RecordUserData();
  }

  RegisterSave(SaveStep::Statistics, [] { GameStatistics::Instance().Flush(); });
  RegisterSave(SaveStep::Round, [] { RoundInfo::SaveRound(); });
  RegisterSave(SaveStep::GameInfo, [] {
    if (GameInfo::Loaded) GameInfo::SaveGame();
  });
  RegisterSave(SaveStep::ItemRewards, [] { BlockItemRewardManager::Instance().SaveGame(); });
  // Until the first mode is entered the board holds no game of the player's: the record read at
  // start-up stays as it is.
  RegisterSave(SaveStep::Classic, [this] {
    // The step does nothing in the other modes too, so leaving the application from a puzzle does
    // not write the board over the classic game.
    if (_currentMode == EGameMode::Tradition) BlockManager::Instance().SaveTraditional();
  });
  RegisterSave(SaveStep::ScreenData, [] {
    if (UIManager* ui = UIManager::Instance()) ui->SaveData();
  });
  RegisterSave(SaveStep::Behavior, [] { BehaviorScoreManager::Instance().SaveBehaviorData(); });
}

void GameManager::CheckAlreadyUnlockedBefore182() {
  // Looks once only. The mark is set at the end even if neither mode was open, so a mode opened
  // later is not taken for an old one.
  if (HasCheckUnlockBefore182()) return;
  // A save from before the mode pushes keeps the modes it had already opened out of them.
  if (IqGameManager* iq = IqGameManager::Instance(); iq && iq->IsUnlocked())
    PrefsTool::SetKey(Const::IQUnlockedBefore182Key, 1);
  if (PuzzleManager* puzzle = PuzzleManager::Instance(); puzzle && puzzle->IsPuzzleUnlocked())
    PrefsTool::SetKey(Const::PuzzleUnlockedBefore182Key, 1);
  SetHasCheckUnlockBefore182();
}

void GameManager::CheckInitUnlockStates() {
  // The test is asked before the mark is set, so a player outside it is not used up and is still
  // checked if they join later.
  if (!GameABTest::IsNewUserControlTest() || PrefsTool::GetKey(HasCheckInitUnlockStatesKey, 0) == 1) return;
  PrefsTool::SetKey(HasCheckInitUnlockStatesKey, 1);
  int best = BlockManager::Instance().BestScore();
  bool protect = PrefsTool::GetKey(PuzzleDefine::IsPuzzleUnlockProtectKey, 0) == 1;
  if (PuzzleManager* puzzle = PuzzleManager::Instance();
      puzzle && best >= PuzzleDefine::ADJUSTED_UNLOCK_SCORE && (protect || Env::DaysSinceFirstLaunch() > 30))
    puzzle->SetPuzzleAsUnlocked();
  // A best score of 6000 opens this mode and 5999 does not. The puzzles above need their own score
  // and, besides, either the protect mark or more than 30 days since the first launch: day 31
  // passes, day 30 does not.
  if (IqGameManager* iq = IqGameManager::Instance(); iq && best > 5999) iq->SetIqAsUnlocked();
}

void GameManager::InitGameMode() {
  CheckInitUnlockStates();
  // Read before any mode starts, since StartTraditional below may lead into the lessons. A player
  // who has not completed them goes there without the home page.
  bool completed = Answers(hooks.tutorialCompleted);
  auto showHome = [this] {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Show(UIType::HomePage, std::any(true));
    if (Answers(hooks.collectionDeepLinkEntry)) {
      ui->Show(UIType::CollectionActivityBoard, hooks.collectionPlayer ? hooks.collectionPlayer() : std::any());
      if (hooks.recordCollectionDeepLinkEntry) hooks.recordCollectionDeepLinkEntry();
    }
  };
  // A deep link opens its page over the home page and starts no mode, so the classic save step
  // stays idle and the stored game is untouched. showHome asks the same hook again, so it must
  // still answer yes until the entry is recorded.
  if (completed && Answers(hooks.collectionDeepLinkEntry)) {
    showHome();
    return;
  }
  if (Answers(hooks.resumeLastPuzzle)) return;
  StartTraditional(ModuleTraditionalArgs{StartGameSource::SplashScr});
  if (!completed) return;
  if (GameAnalytics::Initialized()) AnalyticsScrShow::ShowScr("home_scr", "loading_scr");
  showHome();
}

// The offer's clock runs only while an offer is open and not stopped; time spent in the Iq mode is
// not passed to GameInfo.
void GameManager::Update(float frameSeconds) {
  GetRoundInfo().Update(frameSeconds);
  if (_currentMode != EGameMode::Iq) GameInfo::Instance().Update(frameSeconds, static_cast<int>(_currentMode));
  if (auto it = hooks.modeFrames.find(_currentMode); it != hooks.modeFrames.end() && it->second)
    it->second(frameSeconds);
  if (_gameData && !_gameData->InspireEnd && !_isInspireTimeStopped) InspireTimeAdd(frameSeconds);
  if (FileDownloader* d = FileDownloader::Instance()) d->Update();
  if (hooks.activitiesFrame) hooks.activitiesFrame();
}

void GameManager::OnApplicationPause(bool paused) {
  if (GameNotification* n = GameNotification::Instance()) n->OnApplicationPause(paused);
  if (hooks.onApplicationPause) hooks.onApplicationPause(paused);
  if (paused) {
    // The drag is dealt with before saving, so the save sees the board after the hook has acted on
    // any held piece.
    if (hooks.dragManagerPause) hooks.dragManagerPause();
    SaveData();
  } else if (hooks.onResume) {
    hooks.onResume();
  }
}

void GameManager::OnApplicationQuit() {
  SaveData();
}

// Each step has one place: registering it again replaces the function, and SaveData runs them by
// their order in SaveStep, not by the order of registration.
void GameManager::RegisterSave(SaveStep step, std::function<void()> save) {
  _saves[static_cast<std::size_t>(step)] = std::move(save);
}

void GameManager::SaveData() {
  // Steps are registered once their stores are loaded, so a quit during start-up saves
  // nothing that was never read.
  for (auto& save : _saves)
    if (save) save();
}

// ---- the free-rotate offer

bool GameManager::ShouldModeShowInspire() const {
  return std::find(std::begin(OFFER_MODES), std::end(OFFER_MODES), _currentMode) != std::end(OFFER_MODES);
}

// A yes has side effects: it makes a new ad show id and reports the offer's timing. Call it only
// when the offer will really be shown, not as a plain query.
bool GameManager::CanShowInspire(int starCount, int comboCount, int streakCount) {
  if (!GameABTest::IsInspireShow()) return false;
  // The comparison belongs to the second branch alone. In the new test, new users are turned away;
  // outside it, anyone with fewer living days than the limit is.
  if (GameABTest::IsNewInspireTest() ? Env::IsNewUser() : Env::GetLivingDays() < INSPIRE_DAY_LIMIT) return false;
  if (!ShouldModeShowInspire()) return false;
  ProtoGameData& d = CurGameData();
  // The wait is measured from the start of the last offer, not from its end, and the next check
  // also refuses while one is still open.
  if (DateExtension::TimestampMs() - d.InspireStartTime < INSPIRE_CD_MS) return false;
  if (!d.InspireEnd) return false;
  // One of the three is enough: a streak of 3, a combo of 3, or the star count at its threshold.
  if (!(streakCount > 2 || comboCount > 2 || starCount >= Const::PROGRESS_STAR_COUNT_TEST())) return false;
  _adShowId = createAdShowId ? createAdShowId() : std::string();
  AnalyticsAd::RewardAdShowTiming(_adShowId, "freeRotateVideo_new", "rv_reward_rv");
  return true;
}

// Opens the offer but leaves its clock standing: InspireTimeAdd counts nothing until
// CheckInspireStart sets ShouldInspireStart. Nothing is saved here, so the new state lasts only
// once the record is next written.
void GameManager::StartInspire() {
  ProtoGameData& d = CurGameData();
  d.InspireStartTime = DateExtension::TimestampMs();
  d.InspireTimeLimit = INSPIRE_TIME_LIMIT;
  d.InspireLeftTime = static_cast<float>(INSPIRE_TIME_LIMIT);
  d.InspireCollectTime = 0;
  d.HasInspireCollected = false;
  d.InspireEnd = false;
  d.InspireCount = GameABTest::IsInspire2() ? INSPIRE_COUNT_BIG : INSPIRE_COUNT;
  d.ShouldInspireStart = false;
}

// Starts the clock of an open offer; repeated calls change nothing. Init calls it so that an offer
// left open in the last session goes on with the time it had left.
void GameManager::CheckInspireStart() {
  ProtoGameData& d = CurGameData();
  if (!d.InspireEnd && !d.ShouldInspireStart) d.ShouldInspireStart = true;
}

// The start time is left alone, because CanShowInspire still measures the wait from it.
void GameManager::EndInspire(bool hasCollect) {
  ProtoGameData& d = CurGameData();
  d.HasInspireCollected = hasCollect;
  d.InspireEnd = true;
  d.ShouldInspireStart = false;
}

// Frame time comes in seconds and the time left is in milliseconds, so a frame of 0.02 takes off
// 20. Reaching zero ends the offer as not collected.
void GameManager::InspireTimeAdd(float deltaTime) {
  ProtoGameData& d = CurGameData();
  if (!d.ShouldInspireStart) return;
  d.InspireLeftTime -= deltaTime * 1000;
  if (d.InspireLeftTime <= 0) EndInspire(false);
}

// ---- the first-rotate hint

void GameManager::CheckPlayFirstRotateTutorial() {
  // With no slot to point at, nothing is marked, so a later call can still show the hint.
  if (!Answers(hooks.allowFirstRotateTutorial) || Env::Flag(Const::FirstRotateTutorial)) return;
  BlockSlot* target = hooks.firstRotatableSlot ? hooks.firstRotatableSlot() : nullptr;
  if (!target) return;
  _showingFirstRotateTutorial = true;
  EventBus::Call(GameEventDef::FirstRotateTutorialState, target);
}

// Sending the event without a slot takes the hint down. The lasting mark is not set, so the hint
// may come back.
void GameManager::CancelFirstRotateTutorial() {
  if (!_showingFirstRotateTutorial) return;
  _showingFirstRotateTutorial = false;
  EventBus::Call(GameEventDef::FirstRotateTutorialState);
}

// Ends the hint for good through the mark that CheckPlayFirstRotateTutorial reads. It acts only
// while the hint is showing; after a cancel it marks nothing.
void GameManager::StopFirstRotateTutorial() {
  if (!_showingFirstRotateTutorial) return;
  CancelFirstRotateTutorial();
  Env::Mark(Const::FirstRotateTutorial);
}

}  // namespace tessgrid
