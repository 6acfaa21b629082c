/*
 * Hands out puzzle levels by calendar period, tracks the one being played and keeps it all in one
 * stored record. Init loads that record first, then UpdateToday drops expired levels and adds new
 * ones through AddDailyPuzzle, RandomPuzzleByTimes and AddPuzzle. The hour event runs UpdateToday
 * again, and OnScoreAdded makes its own hand-out when the classic best score reaches the unlock
 * score. StartPuzzle marks a level active by id and OnPuzzleModuleExit clears the mark; while it
 * is set, expiry leaves that level alone. AddPuzzle and RemoveExpiredPuzzle change the record
 * without saving it, so callers that need it on disk must call SaveData.
 */
#include "modes/levels/puzzle/puzzle_manager.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "analytics/analytics_senders.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "core/app/game_manager.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/events/message_broker.h"
#include "core/time/date_extension.h"
#include "core/ui/ui_manager.h"
#include "core/util/prefs_tool.h"
#include "data/config/config_manager.h"
#include "data/game_snapshot.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/log.h"
#include "modes/levels/puzzle/puzzle_analytics.h"
#include "modes/levels/puzzle/puzzle_hint_manager.h"
#include "modes/levels/puzzle/puzzle_screen_args.h"
#include "modes/levels/weekly/puzzle_week_rewards.h"
#include "platform/platform_tools.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
constexpr std::int64_t DAY_MS = 24LL * 3600 * 1000;
constexpr int MONDAY = 1;

std::filesystem::path SaveFile() {
  const std::filesystem::path& dir = Context::Get().dataDir;
  std::string folder = dir.empty() ? std::string() : dir.string();
  // An empty folder, or one that already ends in a separator, gets none added, so the path neither
  // starts at the root by accident nor holds a doubled separator.
  std::string separator = folder.empty() || folder.back() == std::filesystem::path::preferred_separator
                              ? std::string()
                              : std::string(1, std::filesystem::path::preferred_separator);
  return fmt::format(fmt::runtime(PuzzleDefine::SavePathFormat), folder, separator);
}
}  // namespace

PuzzleManager& PuzzleManager::Create() {
  Destroy();
  instance_.reset(new PuzzleManager());
  PuzzleHintManager::Create();
  return *instance_;
}

// The listeners hold a raw pointer to this object, so they are disconnected before the instance is
// released. Calling this with no instance is harmless, and Create relies on that.
void PuzzleManager::Destroy() {
  if (PuzzleHintManager* h = PuzzleHintManager::Instance()) h->Destroy();
  if (instance_) {
    instance_->RemoveEvent();
    instance_->RemoveBoardFillListener();
  }
  instance_.reset();
}

// What it listens to may already be gone at exit; Destroy lets go of it in a running game.
PuzzleManager::~PuzzleManager() = default;

int PuzzleManager::ClassicBest() {
  return BlockManager::Instance().BestScore();
}

bool PuzzleManager::PlayingTutorial() const {
  return BoardContext::Get().playingTutorial;
}

// Any time within a day gives the same whole number: 45000.25 and 45000.75 both become 45001.
// Expiry and period checks compare these numbers, not clock times.
int PuzzleManager::DayNumber(const LocalDateTime& local) {
  return static_cast<int>(std::ceil(DateExtension::OleDate(local)));
}

// ---- start-up and saving

void PuzzleManager::Init() {
  LoadData();
  const PuzzleCommonConfig& common = PuzzleCommonConfig::Instance();
  // Set before the score listener is connected, so a player who already has the score does not go
  // through the first-unlock branch of OnScoreAdded.
  _isBestScoreReachUnlock = ClassicBest() >= common.bestscore_unclock;
  // Runs once per player, since the second key records that it was done. Players who already have
  // the preview score at that moment get the protect flag, which lets Gate skip the wait in days.
  if (PrefsTool::GetKey(PuzzleDefine::HasCheckPuzzleUnlockProtectStateKey, 0) != 1) {
    if (ClassicBest() >= common.bestscore_preview) PrefsTool::SetKey(PuzzleDefine::IsPuzzleUnlockProtectKey, 1);
    PrefsTool::SetKey(PuzzleDefine::HasCheckPuzzleUnlockProtectStateKey, 1);
  }
  // Needs the loaded record, because it compares process_day with the current day. It also gives
  // _today its first real value, which AddPuzzle and RemoveExpiredPuzzle depend on.
  UpdateToday(true);
  _connections.push_back(BlockManager::Instance().OnScoreAdded.connect([this](int points) { OnScoreAdded(points); }));
  EventBus::Register(this, GameEventDef::HourChanged, [this](const std::any&) { UpdateToday(false); });
  _hourListener = true;
  PuzzleConfig::FilterPuzzle([this](int id) { return PuzzleUnlocked(id); });
  ConnectWeeklyPopup();
}

// The weekly popup reads the week through these; it knows no manager.
void PuzzleManager::ConnectWeeklyPopup() {
  // Each hook looks up the instance when it is called instead of capturing this, so a hook that
  // fires after Destroy does nothing or returns a neutral value.
  PuzzlePopUpHooks::removeExpired = [] {
    if (PuzzleManager* m = Instance()) m->CheckRemoveExpiredPuzzle();
  };
  PuzzlePopUpHooks::clearShowRequest = [] {
    if (PuzzleManager* m = Instance()) m->SetHasShownPopup();
  };
  // Reads the flag and clears it in one go, so a win is reported to the popup once.
  PuzzlePopUpHooks::takeNewWin = [] {
    PuzzleManager* m = Instance();
    if (!m) return false;
    bool won = m->GetNewPuzzleDoneFlag();
    m->ResetNewPuzzleDoneFlag();
    return won;
  };
  PuzzlePopUpHooks::weekWinCount = [] { return Instance() ? Instance()->GetWeekChallengeCount() : 0; };
  PuzzlePopUpHooks::unwonPuzzleCount = [] { return Instance() ? Instance()->GetUnCompletePuzzleCount() : 0; };
  PuzzlePopUpHooks::startFirstUnwon = [] {
    PuzzleManager* m = Instance();
    GameManager* gm = GameManager::Instance();
    if (m && gm) gm->StartPuzzle(m->GetFirstPlayablePuzzle(), static_cast<int>(EPuzzleSource::PuzzleWeekReward));
  };
}

void PuzzleManager::LoadData() {
  PuzzleStorage fresh;
  _puzzleStorage = fresh;
  auto result = files::LoadRecord(SaveFile(), _puzzleStorage);
  // A missing file is the normal first start and is not logged. Any other failure puts the blank
  // record back, so nothing from a half-finished read is kept.
  if (result != files::LoadResult::Loaded && result != files::LoadResult::Missing) {
    log::Error("puzzle.bat could not be read; the Puzzle mode starts afresh");
    _puzzleStorage = fresh;
  }
  auto& list = _puzzleStorage.puzzle_list;
  // Walks backwards so that erasing an entry does not shift those still to be visited. Null
  // entries and levels whose OnCreate fails are dropped here, which is why the later loops use the
  // pointers without a null check.
  for (std::size_t i = list.size(); i-- > 0;)
    if (!list[i] || !list[i]->OnCreate()) list.erase(list.begin() + static_cast<long>(i));
  // PuzzleUnlocked searches this list by halves and AddPuzzle inserts by lower bound; both give
  // wrong answers on unsorted data.
  std::sort(_puzzleStorage.unlocked_puzzle.begin(), _puzzleStorage.unlocked_puzzle.end());
}

void PuzzleManager::SaveData() {
  if (!files::SaveRecord(SaveFile(), _puzzleStorage)) log::Error("puzzle.bat could not be written");
}

// ---- the gates

bool PuzzleManager::Gate(int score) const {
  // The score alone is not enough: the player must also have the protect flag or be past the day
  // limit since first launch.
  bool time = PrefsTool::GetKey(PuzzleDefine::IsPuzzleUnlockProtectKey, 0) == 1 ||
              Env::DaysSinceFirstLaunch() > PuzzleDefine::UnlockTimeLimit;
  return time && ClassicBest() >= score;
}

bool PuzzleManager::IsPuzzlePreview() const {
  return Gate(PuzzleCommonConfig::Instance().bestscore_preview);
}

// Once true, the answer is kept in the record, so later changes to the configured score or the
// time gate cannot lock the mode again. Despite its name it can change state, and it does not
// save.
bool PuzzleManager::IsPuzzleUnlocked() {
  if (_puzzleStorage.IsPuzzleUnlocked) return true;
  if (!Gate(PuzzleCommonConfig::Instance().bestscore_unclock)) return false;
  if (GameManager* gm = GameManager::Instance()) {
    if (gm->HasCheckUnlockBefore182() && !gm->IsUnlockedBefore182(EGameMode::Puzzle) &&
        gm->GetDaysSinceLastRecord(PuzzleDefine::PuzzleUnlockDateKey) == -1)
      gm->RecordDate(PuzzleDefine::PuzzleUnlockDateKey);
  }
  _puzzleStorage.IsPuzzleUnlocked = true;
  return true;
}

int PuzzleManager::GetUnlockedScore() const {
  return PuzzleCommonConfig::Instance().bestscore_unclock;
}

// is_actived is set by a hand-out and by an expiry, so the mode still counts as active after its
// list has run empty.
bool PuzzleManager::PuzzleIsActived() {
  return IsPuzzleUnlocked() && (!_puzzleStorage.puzzle_list.empty() || _puzzleStorage.is_actived);
}

// ---- queries

int PuzzleManager::GetUnCompletePuzzleCount() const {
  return static_cast<int>(std::count_if(_puzzleStorage.puzzle_list.begin(), _puzzleStorage.puzzle_list.end(),
                                        [](const auto& p) { return p->win_count <= 0; }));
}

int PuzzleManager::GetFirstPlayablePuzzle() const {
  for (const auto& p : _puzzleStorage.puzzle_list)
    if (p->win_count == 0) return p->id;
  return -1;
}

std::shared_ptr<PuzzleData> PuzzleManager::GetPuzzle(int id) const {
  for (const auto& p : _puzzleStorage.puzzle_list)
    if (p->id == id) return p;
  return nullptr;
}

std::shared_ptr<PuzzleData> PuzzleManager::GetActivePuzzle() const {
  // A negative id means that no level is being played; AddPuzzle numbers levels from 0 up.
  return _activePuzzle < 0 ? nullptr : GetPuzzle(_activePuzzle);
}

std::int64_t PuzzleManager::GetPuzzleLeftSeconds() const {
  // Part seconds are dropped, so 1999 ms gives 1, and a period that has already ended gives 0
  // instead of a negative number.
  return std::max<std::int64_t>(0, (_tomorrowTimeStampMs - DateExtension::TimestampMs()) / 1000);
}

bool PuzzleManager::IsPuzzleValid(int cfgId) const {
  return !PuzzleInPlaying(cfgId);
}

void PuzzleManager::GuideShowed() {
  _puzzleStorage.is_guided = true;
  SaveData();
}

void PuzzleManager::FirstGuideShowed() {
  _puzzleStorage.is_daily_first_guided = true;
  SaveData();
}

void PuzzleManager::FreshPuzzleButtonAniCd() {
  // Stores the moment at which the 300-second wait ends, not when it began; IsInButtonAniCd
  // compares the clock with it directly.
  _puzzleStorage.guide_button_cd = DateExtension::TimestampSecond() + 300;
  SaveData();
}

bool PuzzleManager::IsInButtonAniCd() const {
  return _puzzleStorage.guide_button_cd >= DateExtension::TimestampSecond();
}

// ---- days, periods and weeks

void PuzzleManager::UpdateToday(bool force) {
  int day = DayNumber(DateExtension::Now());
  if (day != _today || force) {
    _today = day;
    PuzzleStorage& s = _puzzleStorage;
    // process_day is the last day of the current period, so a new period starts only when today is
    // past it. Otherwise only levels that have run out are replaced, and the day's counters stay.
    if (s.process_day < _today) {
      s.process_count = 0;
      s.today_win_count = 0;
      s.today_play_count = 0;
      s.is_first_unlock_puzzle = false;
      s.score = 0;
      // With refresh_time 3 on day 100 this gives 102, so the next period starts on day 103. It
      // must be set before AddDailyPuzzle, because AddPuzzle copies it into each new level as its
      // expiry day.
      s.process_day = _today + PuzzleCommonConfig::Instance().refresh_time - 1;
      // Expired levels go first, so their configurations are free to be picked again by the
      // hand-out that follows.
      RemoveExpiredPuzzle();
      AddDailyPuzzle();
      s.is_guided = PlayingTutorial();
      SaveData();
    } else if (RemoveExpiredPuzzle()) {
      AddDailyPuzzle();
      s.is_guided = PlayingTutorial();
      SaveData();
    }
  }
  UpdateFreshTime();
  UpdateWeekTime();
}

void PuzzleManager::UpdateFreshTime() {
  LocalDateTime now = DateExtension::Now();
  LocalDateTime midnight = DateExtension::MakeLocal(now.year, now.month, now.day);
  // Counts from today's midnight to the end of the period's last day: with process_day 102 and
  // today 100 it adds 3 days.
  LocalDateTime end = DateExtension::AddDays(midnight, _puzzleStorage.process_day + 1 - _today);
  _tomorrowTimeStampMs = DateExtension::TimestampMs(end);
}

void PuzzleManager::UpdateWeekTime() {
  std::int64_t now = DateExtension::TimestampMs();
  // Zero means that no week has been set yet, so a fresh record falls through and gets its first
  // one.
  if (_puzzleStorage.next_week_time > 0 && now < _puzzleStorage.next_week_time) return;
  // Going seven days ahead first lands in the following week, so the Monday asked for is the next
  // one and not the one that began the current week.
  LocalDateTime inAWeek = DateExtension::ConvertToDateTime(now + 7 * DAY_MS);
  _puzzleStorage.next_week_time = DateExtension::TimestampMs(DateExtension::SetDayOfWeekCN(inAWeek, MONDAY));
  _puzzleStorage.is_weekly_first_guided = false;
  _puzzleStorage.week_challenge_count = 0;
  SaveData();
}

void PuzzleManager::AddWeekChallengeCount() {
  _isNewPuzzleDone = true;
  int count = ++_puzzleStorage.week_challenge_count;
  // Looks for the exact count, so a reward is given on the win that reaches its number and not
  // again for later wins that week.
  auto it = PuzzleDefine::WeekRotateRewards.find(count);
  if (it != PuzzleDefine::WeekRotateRewards.end() && hooks.addRotateFromPuzzleWeek)
    hooks.addRotateFromPuzzleWeek(it->second);
  SaveData();
}

bool PuzzleManager::ShowGuideInEnding() {
  if (_puzzleStorage.is_weekly_first_guided) return false;
  GameManager* gm = GameManager::Instance();
  bool iq = gm && gm->CurMode() == EGameMode::Iq;
  // The label depends on whether the dialog was ever shown before, so this has to be sent before
  // the flag is set below. UpdateWeekTime clears the weekly flag but leaves the lifetime one.
  AnalyticsPuzzle::ShowWeekRewardDlg(_puzzleStorage.is_first_weekly_first_guided ? "week" : "first",
                                     iq ? "iq_main_scr" : "main_scr", _puzzleStorage.week_challenge_count);
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::Puzzle_PopUp, {}, true);
  _puzzleStorage.is_weekly_first_guided = true;
  _puzzleStorage.is_first_weekly_first_guided = true;
  SaveData();
  return true;
}

void PuzzleManager::OnScoreAdded(int points) {
  if (points <= 0 || PlayingTutorial()) return;
  const PuzzleCommonConfig& common = PuzzleCommonConfig::Instance();
  if (!_isBestScoreReachUnlock) {
    int best = ClassicBest();
    if (best < common.bestscore_unclock) return;
    _isBestScoreReachUnlock = true;
    // Set before the hand-out because RandomPuzzleByTimes reads it to use the newcomer weights for
    // the first level.
    _puzzleStorage.is_first_unlock_puzzle = true;
    // Only the part above the unlock score counts: with a threshold of 1000 and a new best of
    // 1030, 30 points go on.
    points = best - common.bestscore_unclock;
    AddDailyPuzzle();
  }
  // Points stop adding up while the list is full. The size is read after the hand-out above, so
  // levels just added count towards the limit.
  if (static_cast<int>(_puzzleStorage.puzzle_list.size()) < common.challeng_limit)
    _puzzleStorage.score = AddScore(_puzzleStorage.score, points);
}

// ---- handing out and expiry

const PuzzleDifficultConfig* PuzzleManager::GetDifficultConfig(int times, bool isFirst) {
  const auto& rows = Config<PuzzleDifficultConfig>::Instance().GetDataList();
  if (rows.empty()) return nullptr;
  int limit = std::max(1, PuzzleCommonConfig::Instance().challeng_limit);
  // Turns a place counted from 1 into an index that wraps within the limit, also for zero or
  // negative input. With a limit of 5, places 1 and 6 give 0, and place 0 gives 4.
  int i = ((times - 1) % limit + limit) % limit;
  auto weight = [&](const PuzzleDifficultConfig& r) {
    if (isFirst && i == 0) return r.new_user_d1;
    return i < static_cast<int>(r.daily_percent.size()) ? r.daily_percent[static_cast<std::size_t>(i)] : 0;
  };
  int sum = 0;
  for (const auto& r : rows) sum += weight(r);
  // Weighted draw: with weights 20, 30 and 50 and a roll of 45, the first row leaves 25 and the
  // second leaves -5, so the second is chosen. The roll starts at 1, so a row of weight 0 is
  // passed over. If all weights are 0, the loop ends without a choice and the first row is
  // returned.
  int roll = sum > 0 ? std::uniform_int_distribution<int>(1, sum)(Context::Get().random) : 1;
  for (const auto& r : rows) {
    roll -= weight(r);
    if (roll <= 0) return &r;
  }
  return &rows.front();
}

int PuzzleManager::RandomPuzzleByTimes(int times, int* difficultyRowId) {
  const PuzzleDifficultConfig* row = GetDifficultConfig(times, _puzzleStorage.is_first_unlock_puzzle);
  // The row id is reported even when no level fits that row, so a valid row id does not mean that
  // a level was found.
  if (difficultyRowId) *difficultyRowId = row ? row->id : -1;
  if (!row) return -1;
  // The callback tells the picker which configurations are already in the list.
  const PuzzleConfig* level = PuzzleConfig::GetPuzzleByDiffConf(*row, [this](int id) { return PuzzleInPlaying(id); });
  return level ? level->id : -1;
}

bool PuzzleManager::PuzzleInPlaying(int cfgId) const {
  return std::any_of(_puzzleStorage.puzzle_list.begin(), _puzzleStorage.puzzle_list.end(),
                     [cfgId](const auto& p) { return p->cfg_id == cfgId; });
}

bool PuzzleManager::PuzzleUnlocked(int cfgId) const {
  return std::binary_search(_puzzleStorage.unlocked_puzzle.begin(), _puzzleStorage.unlocked_puzzle.end(), cfgId);
}

std::shared_ptr<PuzzleData> PuzzleManager::AddPuzzle(int cfgId) {
  auto& list = _puzzleStorage.puzzle_list;
  // Levels made earlier today are counted before the new one joins the list, so the first of the
  // day gets index 1.
  int index = 1 + static_cast<int>(std::count_if(list.begin(), list.end(),
                                                 [this](const auto& p) { return p->create_day == _today; }));
  const PuzzleConfig* row = PuzzleConfig::Get(cfgId);
  if (!row) {
    log::Error("can't find puzzle data for:{}", cfgId);
    return nullptr;
  }
  auto data = std::make_shared<PuzzleData>();
  // Takes the lowest free id, so ids are used again after a level is removed. An id identifies a
  // level only while that level is in the list.
  int id = 0;
  while (GetPuzzle(id)) ++id;
  data->id = id;
  data->cfg_id = cfgId;
  data->puzzle_type = row->type;
  data->difficulty = row->difficulty;
  data->create_day = _today;
  data->create_index = index;
  data->cfg_file_name = row->board_file;
  data->collect_total = row->board_data->targets ? static_cast<int>(row->board_data->targets->size()) : 0;
  data->OnCreate();
  data->expired_day = _puzzleStorage.process_day;
  list.push_back(data);
  _newPuzzleId = id;
  auto& unlocked = _puzzleStorage.unlocked_puzzle;
  // Inserts at the sorted position and skips duplicates, keeping the order that the binary search
  // in PuzzleUnlocked needs.
  auto at = std::lower_bound(unlocked.begin(), unlocked.end(), cfgId);
  if (at == unlocked.end() || *at != cfgId) unlocked.insert(at, cfgId);
  EventBus::Call(GameEventDef::PUZZLE_UPDATE);
  return data;
}

void PuzzleManager::AddDailyPuzzle() {
  if (!IsPuzzleUnlocked()) return;
  auto first = AddPuzzle(RandomPuzzleByTimes(1));
  // The first level is already in the list by now, so PuzzleInPlaying reports it as taken during
  // the second pick.
  AddPuzzle(RandomPuzzleByTimes(2));
  // AddPuzzle has just noted the new id; clearing it keeps CheckNewPuzzle from reporting a daily
  // hand-out.
  _newPuzzleId = -1;
  if (first) {
    _puzzleStorage.is_actived = true;
    _puzzleStorage.is_daily_first_guided = PlayingTutorial();
    AddBoardFillListener();
  }
}

bool PuzzleManager::RemoveExpiredPuzzle() {
  auto& list = _puzzleStorage.puzzle_list;
  bool removed = false;
  for (std::size_t i = list.size(); i-- > 0;) {
    const auto& p = list[i];
    if (p->id == _activePuzzle) continue;
    // An expiry day of 0 means none was stored, and the creation day stands in for it. The expiry
    // day itself still counts: a level with 102 stays through day 102 and can go on day 103.
    int expiry = p->expired_day != 0 ? p->expired_day : p->create_day;
    if (expiry >= _today || p->running_state == PuzzleDefine::PUZZLE_STATE_RUNNING) continue;
    // Must come before the erase, since p refers to the list slot that the erase overwrites or
    // destroys.
    PuzzleConfig::RemoveFromUsingBucket(p->cfg_id);
    list.erase(list.begin() + static_cast<long>(i));
    _puzzleStorage.is_actived = true;
    removed = true;
  }
  // The events go out once, after the loop, so listeners see the finished list and cannot change
  // it while it is being walked.
  if (removed) {
    EventBus::Call(GameEventDef::PUZZLE_UPDATE);
    EventBus::Call(GameEventDef::PUZZLE_EXPIRED);
  }
  return removed;
}

void PuzzleManager::CheckRemoveExpiredPuzzle() {
  if (RemoveExpiredPuzzle()) SaveData();
}

// ---- playing

bool PuzzleManager::StartPuzzle(int id, EPuzzleSource source) {
  auto data = GetPuzzle(id);
  if (!data) {
    log::Error("can't find puzzle data for:{}", id);
    return false;
  }
  _puzzleData = data;
  _puzzleSource = source;
  _activePuzzle = id;
  _puzzleStorage.last_puzzle = id;
  _puzzleStorage.is_guided = true;
  _puzzleStorage.is_daily_first_guided = true;
  _puzzleStorage.is_weekly_first_guided = true;
  // A start from the splash screen resumes a level that was cut off, so it is not counted as
  // another play, sends no start event and shows no ad.
  if (source != EPuzzleSource::Splash) {
    PrefsTool::SetKey(PUZZLE_TOTAL_PLAY_COUNT, PrefsTool::GetKey(PUZZLE_TOTAL_PLAY_COUNT, 0) + 1);
    _puzzleStorage.today_play_count += 1;
    PuzzleAnalytics::SendStart(*data, source);
    if (GameAdManager* ads = GameAdManager::Instance())
      ads->ShowPuzzleInterAd("start_puzzle_inter", "start_puzzle_inter", "start_puzzle_inter");
  }
  // The level's goal card belongs to its board, which the mode opens next.
  if (UIManager* ui = UIManager::Instance())
    ui->ShowPopup(UIType::PuzzleBlockBoard, UIType::Puzzle_TaskGuide, data, true);
  MessageBroker::Publish(PuzzleLevelMessage{data});
  if (GameManager* gm = GameManager::Instance()) gm->RecordDate(PuzzleDefine::PuzzleLastPlayDateKey);
  return true;
}

void PuzzleManager::NewGame(EPuzzleSource source) {
  if (GameManager* gm = GameManager::Instance()) gm->StartPuzzle(_activePuzzle, static_cast<int>(source));
}

void PuzzleManager::SoftRestart() {
  if (GameManager* gm = GameManager::Instance()) gm->RestartGame(StartGameSource::PuzzleSoft);
}

void PuzzleManager::OnPuzzleModuleExit() {
  // Clearing last_puzzle marks a proper exit, so CheckLastPuzzle finds nothing to resume. NewGame
  // reads _activePuzzle and therefore has to be called before this.
  _activePuzzle = -1;
  _puzzleStorage.last_puzzle = -1;
  MessageBroker::Publish(PuzzleLevelMessage{});
}

bool PuzzleManager::CheckLastPuzzle() {
  auto data = GetPuzzle(_puzzleStorage.last_puzzle);
  if (!data) return false;
  if (data->running_state == PuzzleDefine::PUZZLE_STATE_RUNNING) {
    AnalyticsScrShow::ShowScr("puzzle_scr", "loading_scr");
    if (GameManager* gm = GameManager::Instance()) gm->StartPuzzle(data->id, static_cast<int>(EPuzzleSource::Splash));
    return true;
  }
  // The level was finished but its free box was not opened, so the result screen is shown again.
  // The method still returns false, because true is kept for the case where a level was restarted.
  if (data->HasFreeBoxToOpen()) {
    AnalyticsScrShow::ShowScr("puzzle_ending_scr", "puzzle_scr");
    if (UIManager* ui = UIManager::Instance())
      ui->Show(UIType::Puzzle_ResultSucceed, PuzzleResultSucceedArgs{data, false});
  }
  return false;
}

void PuzzleManager::Update(float frameSeconds) {
  GameManager* gm = GameManager::Instance();
  // _puzzleData stays set after the mode is left, so the check of the current mode is what stops
  // the play time from running on.
  if (!_puzzleData || !gm || gm->CurMode() != EGameMode::Puzzle) return;
  _puzzleData->AddPlayTime(static_cast<int>(frameSeconds * 1000.0f));
}

void PuzzleManager::ReadRewardItem(std::map<IntVector2, int>& map) const {
  auto data = GetActivePuzzle();
  if (!data) {
    log::Warn("can't not find active puzzle for collect info...");
    return;
  }
  data->ReadCollectInfo(map);
}

void PuzzleManager::CollectRewardItem(int x, int y, bool needUpdate) {
  auto data = GetActivePuzzle();
  if (!data) {
    log::Warn("can't not find active puzzle for collect info...");
    return;
  }
  data->CollectItem(x, y);
  if (needUpdate) EventBus::Call(GameEventDef::PUZZLE_COLLECT_ITEM);
}

// ---- kept for the earlier forms of the mode and for testing; nothing in play calls them

bool PuzzleManager::RemoveExpiredScore() {
  if (_puzzleStorage.process_day >= _today) return false;
  _puzzleStorage.score = 0;
  return true;
}

void PuzzleManager::OnScoreUpdate() {
  // Shares its flag with OnScoreAdded, so whichever notices the unlock score first makes the
  // hand-out and the other does not repeat it.
  if (_isBestScoreReachUnlock || ClassicBest() < PuzzleCommonConfig::Instance().bestscore_unclock) return;
  _isBestScoreReachUnlock = true;
  _puzzleStorage.is_first_unlock_puzzle = true;
  AddDailyPuzzle();
  _puzzleStorage.is_guided = PlayingTutorial();
}

void PuzzleManager::CleanPuzzle() {
  _puzzleStorage.puzzle_list.clear();
  EventBus::Call(GameEventDef::PUZZLE_UPDATE);
}

void PuzzleManager::RemoveEvent() {
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
  // The flag limits unregistering to an object that did register, and makes a second call
  // harmless.
  if (_hourListener) EventBus::Unregister(this);
  _hourListener = false;
}

void PuzzleManager::AddBoardFillListener() {
  // Every daily hand-out comes through here; dropping the old connection first keeps it to one
  // listener.
  _boardFilled.disconnect();
  _boardFilled = BlockManager::Instance().OnFillSuccess.connect([this](bool over) { OnBoardFilled(over); });
}

void PuzzleManager::RemoveBoardFillListener() {
  _boardFilled.disconnect();
}

// Listened to after a hand-out, for a guide that no longer exists.
void PuzzleManager::OnBoardFilled(bool) {}

void PuzzleManager::EnterPuzzleForCheat(int cfgId) {
  // -1 asks for a random level. A level with the same configuration that is already in the list is
  // reused below instead of being added twice.
  if (cfgId == -1) cfgId = RandomPuzzleByTimes(GetOpenTimes(1));
  std::shared_ptr<PuzzleData> level;
  for (const auto& p : _puzzleStorage.puzzle_list)
    if (p->cfg_id == cfgId) level = p;
  if (!level) level = AddPuzzle(cfgId);
  if (level)
    if (GameManager* gm = GameManager::Instance()) gm->StartPuzzle(level->id, -1);
}

// Picks levels as the hand-outs would, three places at a time, and writes what was picked
// among the game's pages, the one folder of files that the browser is handed.
void PuzzleManager::TestPuzzleAddLogic(int times) {
  std::filesystem::path file = std::filesystem::absolute(Context::Get().dataDir / "pages" / "puzzleTest.txt");
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file);
  int added = 0;
  for (int i = 0; i < times; ++i) {
    int rowId = -1;
    int cfgId = RandomPuzzleByTimes(i % 3 + 1, &rowId);
    AddPuzzle(cfgId);
    out << cfgId << "," << rowId << (i % 3 == 2 ? "\n" : ",");
    // Emptying the list after each group of three lets the next group choose from all
    // configurations again. It is the live list, so the player's current levels are removed from
    // it too.
    if (++added % 3 == 0) _puzzleStorage.puzzle_list.clear();
  }
  out.close();
  AndroidNativeBridge::OpenUrl(files::FileUrl(file));
}

const std::vector<int>& PuzzleManager::Thresholds() const {
  const PuzzleCommonConfig& common = PuzzleCommonConfig::Instance();
  return _puzzleStorage.is_first_unlock_puzzle ? common.challenge_trigger2_new : common.challenge_trigger2;
}

std::shared_ptr<PuzzleData> PuzzleManager::UnlockNextPuzzle() {
  if (static_cast<int>(_puzzleStorage.puzzle_list.size()) >= PuzzleCommonConfig::Instance().challeng_limit)
    return nullptr;
  // The place continues from what was created today: after two levels it asks for place 3.
  return AddPuzzle(RandomPuzzleByTimes(GetTodayUnlockedCount() + 1));
}

int PuzzleManager::GetTodayUnlockedCount() const {
  const auto& list = _puzzleStorage.puzzle_list;
  return static_cast<int>(
      std::count_if(list.begin(), list.end(), [this](const auto& p) { return p->create_day >= _today; }));
}

int PuzzleManager::CheckNewPuzzle() {
  int id = _newPuzzleId;
  _newPuzzleId = -1;
  return id;
}

int PuzzleManager::GetNextScore(int index) const {
  // With a threshold of 200 and a score of 150 the result is 50; it turns negative once the
  // threshold has been passed.
  const auto& t = Thresholds();
  if (index < 0 || index >= static_cast<int>(t.size())) return -1;
  return t[static_cast<std::size_t>(index)] - _puzzleStorage.score;
}

std::optional<std::string> PuzzleManager::GetPushDesc(int type, int difficulty) const {
  for (const auto& row : Config<PuzzleDifficultConfig>::Instance().GetDataList()) {
    if (row.type != type || row.difficulty != difficulty) continue;
    // Must come before the range below, because size() - 1 on an empty list would wrap round to a
    // huge unsigned number.
    if (row.push_des.empty()) return std::nullopt;
    std::uniform_int_distribution<std::size_t> pick(0, row.push_des.size() - 1);
    return row.push_des[pick(Context::Get().random)];
  }
  return std::nullopt;
}

int PuzzleManager::GetOpenTimes(int points) const {
  const auto& t = Thresholds();
  if (t.empty()) return 1;
  int limit = std::max(1, PuzzleCommonConfig::Instance().challeng_limit);
  std::size_t i = 0;
  while (i < t.size() && t[i] < points + _puzzleStorage.process_count) ++i;
  // Totals beyond the last threshold stay at the last place. With thresholds 100, 200 and 300, a
  // limit of 5 and a total of 150, the index is 1 and the place is 2.
  if (i == t.size()) i = t.size() - 1;
  return static_cast<int>(i) % limit + 1;
}

int PuzzleManager::RandomPuzzle(int add, int* difficultyRowId, bool test) {
  // Outside a test, add is a number of points and is turned into a place; in a test it is already
  // the place.
  if (!test) add = GetOpenTimes(add);
  return RandomPuzzleByTimes(add, difficultyRowId);
}

bool PuzzleManager::HasPuzzleUnlocked(int cur, int add) const {
  // The first threshold above cur decides alone: with 100 and 200, cur 150 and add 60 reach 200
  // and give true. It relies on thresholds in ascending order.
  for (int t : Thresholds())
    if (t > cur) return cur + add >= t;
  return false;
}

// Appends the place of each threshold above before and up to after, without clearing the list
// first. Going from 90 to 210 over 100, 200 and 300 adds 1 and 2.
void PuzzleManager::GetUnlockPuzzleCount(int before, int after, std::vector<int>& list) const {
  const auto& t = Thresholds();
  int limit = std::max(1, PuzzleCommonConfig::Instance().challeng_limit);
  for (std::size_t i = 0; i < t.size(); ++i)
    if (before < t[i] && t[i] <= after) list.push_back(static_cast<int>(i) % limit + 1);
}

// Cuts a gain at each threshold it crosses, and the parts add up to the whole gain. A score of 80
// plus 150 points over thresholds 100 and 200 gives 20, 100 and 30. As at rises, points falls by
// the same amount, so their sum, the final score, stays 230 throughout.
void PuzzleManager::SplitAddForScore(int points, std::vector<int>& parts) const {
  int at = _puzzleStorage.score;
  for (int t : Thresholds()) {
    if (t <= at || t > at + points) continue;
    parts.push_back(t - at);
    points -= t - at;
    at = t;
  }
  if (points > 0) parts.push_back(points);
}

}  // namespace tessgrid
