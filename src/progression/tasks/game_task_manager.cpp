/*
 * Keeps one target task alive from dealing to reward. A board clear reaches the enabled task,
 * which measures it and calls back into the manager; the manager saves the record and publishes an
 * event. Collecting the reward pays the stars, publishes again and deals a successor through the
 * same refresh path that replaces an unwanted task. The factory turns table ids into task objects,
 * while the data class keeps the task in a file and the refresh count in a preference per day.
 * Until Start has built both helpers, refreshing does nothing.
 */
#include "progression/tasks/game_task_manager.h"

#include <algorithm>
#include <random>
#include <string>

#include <fmt/format.h>

#include "analytics/analyze.h"
#include "board/view/board_action_temp.h"
#include "core/events/message_broker.h"
#include "core/time/date_extension.h"
#include "core/util/prefs_tool.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/log.h"
#include "modes/levels/dc/dc_manager.h"
#include "progression/rotate_manager.h"

namespace tessgrid {

namespace {
// Empty before Create and after Destroy, so Instance can return null and callers have to check it.
std::unique_ptr<GameTaskManager>& Slot() {
  static std::unique_ptr<GameTaskManager> instance;
  return instance;
}

std::filesystem::path TaskFile() {
  return Context::Get().dataDir / GameTaskData::FileName;
}

// The day number is part of the key, so a new day finds no stored value and the count starts from
// 0. Day 20000 gives "sp-refresh-times_20000".
std::string RefreshKeyOf(std::int64_t day) {
  return fmt::format("{}_{}", GameTaskData::RefreshKey, day);
}

double Uniform() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(Context::Get().random);
}
}  // namespace

// ---- GameTask

GameTask::GameTask(int typeId, int level, int threshold)
    : _level(level), _typeId(typeId), _dayId(static_cast<int>(DateExtension::LocalDayCount())), _threshold(threshold) {}

// The board's signal holds a lambda with this task's pointer, so the connection must end before
// the task does.
GameTask::~GameTask() {
  _subscription.disconnect();
}

// The threshold is not part of the record. It stays as the constructor set it, which is why
// CreateByObj builds the task from its id first.
void GameTask::Init(const GameTaskObj& obj) {
  _currentState = obj.CurrentState;
  _level = obj.Level;
  _hasReceived = obj.HasReceived;
  _typeId = obj.TypeId;
  _dayId = obj.DayId;
  _data = obj.Data;
}

void GameTask::Enable(std::function<void(GameTask&)> onComplete) {
  _onComplete = std::move(onComplete);
  // Dropping the former connection first keeps a repeated Enable from measuring the same clear
  // twice.
  _subscription.disconnect();
  _subscription = BoardActionTemp::ActionClearEvent.connect([this](const ClearEvent& e) { OnClear(e); });
}

void GameTask::Disable() {
  _onComplete = nullptr;
  _subscription.disconnect();
}

void GameTask::OnClear(const ClearEvent& e) {
  // Reaching the threshold exactly is enough: with a threshold of 3, a count of 3 completes and 2
  // does not. Clears made while IsPlayingDc holds do not count.
  if (Measure(e) < _threshold || DCHandler::IsPlayingDc()) return;
  Complete();
}

void GameTask::Complete() {
  if (_currentState == Available) _currentState = Completed;
  if (_onComplete) _onComplete(*this);
}

GameTaskObj GameTask::AsData() const {
  return {_currentState, _level, _hasReceived, _typeId, _dayId, _data};
}

int ComboTask::Measure(const ClearEvent& e) const {
  return e.ComboCount;
}

int StreakTask::Measure(const ClearEvent& e) const {
  return e.StreakCount;
}

// ---- GameTaskFactory

void GameTaskFactory::Create() {
  _levels.clear();
  for (const TargetTaskConfig& row : Config<TargetTaskConfig>::Instance().GetDataList())
    _levels[row.type].push_back(row.id);
}

// Odd ids are big clears and even ids streaks; each pair is one level harder, and the threshold
// rises with it.
std::unique_ptr<GameTask> GameTaskFactory::CreateById(int id) {
  // Id 5 gives level (5 + 1) / 2 = 3 and a ComboTask with threshold 4; id 6 gives level 7 / 2 = 3
  // and a StreakTask with threshold 4. Ids outside 1 to 10 give null.
  if (id < 1 || id > 10) return nullptr;
  int level = (id + 1) / 2;
  if (id % 2 == 1) return std::make_unique<ComboTask>(id, level, level + 1);
  return std::make_unique<StreakTask>(id, level, level + 1);
}

// A record whose id is out of range yields null, and the manager then starts without a current
// task.
std::unique_ptr<GameTask> GameTaskFactory::CreateByObj(const GameTaskObj& obj) {
  std::unique_ptr<GameTask> task = CreateById(obj.TypeId);
  if (task) task->Init(obj);
  return task;
}

std::unique_ptr<GameTask> GameTaskFactory::CreateByHardLevel(int level, int excluded) const {
  std::vector<int> ids;
  // The list is copied because the excluded id is erased from it; the table in _levels must stay
  // whole for later picks.
  if (auto it = _levels.find(level); it != _levels.end()) ids = it->second;
  std::erase(ids, excluded);
  if (ids.empty()) {
    log::Error("没有可用任务 (level {})", level);
    return nullptr;
  }
  // Both bounds are inclusive, hence size - 1. An empty list would wrap around here, so it has to
  // return earlier.
  std::uniform_int_distribution<std::size_t> pick(0, ids.size() - 1);
  return CreateById(ids[pick(Context::Get().random)]);
}

// ---- GameTaskData

void GameTaskData::SetRefreshTimes(int times) {
  // The count is stored under the day in _day, so RefreshDayCount must have run before; Create
  // sees to that.
  _refreshTimes = times;
  PrefsTool::SetKey(RefreshKeyOf(_day), times);
}

void GameTaskData::RefreshDayCount() {
  std::int64_t today = DateExtension::LocalDayCount();
  if (today == _day) return;
  _day = today;
  _refreshTimes = PrefsTool::GetKey(RefreshKeyOf(_day), 0);
}

// A missing file is an ordinary first start and passes silently, while a corrupt one is logged.
// Both come back as no task.
std::optional<GameTaskObj> GameTaskData::Read() const {
  GameTaskObj obj;
  switch (files::LoadRecord(TaskFile(), obj)) {
    case files::LoadResult::Loaded: return obj;
    case files::LoadResult::Corrupt:
      log::Error("load task info error: {}", "the file does not parse");
      return std::nullopt;
    case files::LoadResult::Missing: break;
  }
  return std::nullopt;
}

void GameTaskData::Save(const GameTaskObj& obj) const {
  std::string error;
  // A failed write is only logged; the task in memory carries on.
  if (!files::WriteAtomic(TaskFile(), ToJson(obj).Dump(), &error)) log::Error("save task info error: {}", error);
}

// ---- GameTaskManager

GameTaskManager& GameTaskManager::Create() {
  Slot() = std::make_unique<GameTaskManager>();
  return *Slot();
}

GameTaskManager* GameTaskManager::Instance() {
  return Slot().get();
}

void GameTaskManager::Destroy() {
  Slot().reset();
}

void GameTaskManager::Start() {
  _factory = std::make_unique<GameTaskFactory>();
  _factory->Create();
  _dataEngine = std::make_unique<GameTaskData>();
  _dataEngine->Create();
  if (std::optional<GameTaskObj> stored = _dataEngine->Read()) {
    _current = GameTaskFactory::CreateByObj(*stored);
    // The callback may hold the manager's pointer because the manager owns the task that stores
    // it.
    if (_current) _current->Enable([this](GameTask& t) { OnComplete(t); });
  }
  MessageBroker::Publish(GameTaskEvent{GameTaskEvent::EventType::SysInit, _current.get(), 0});
}

// Completing a task raises the level when r is above 0.4, about 60% of the time, up to level 5.
// Other replacements lower it when r is above 0.3, about 70%, down to level 1. From level 2 with r
// = 0.5, completion leads to level 3 and a replacement to level 1. The current id is excluded, so
// the same task is not dealt twice in a row.
std::unique_ptr<GameTask> GameTaskManager::NextTask(const GameTask* current, int refreshType) const {
  if (!_factory) return nullptr;
  if (!current || refreshType == RefreshTypeInit) return _factory->CreateByHardLevel(InitLevel, 0);
  int level = current->Level();
  double r = Uniform();
  if (refreshType == RefreshTypeComplete) {
    if (r > 0.4 && level < HardestLevelLimit) ++level;
  } else if (r > 0.3 && level >= EasiestLevelLimit + 1) {
    --level;
  }
  return _factory->CreateByHardLevel(level, current->TypeId());
}

void GameTaskManager::RefreshTask(int refreshType) {
  if (!_factory || !_dataEngine) return;
  if (_current) {
    _current->Disable();
    Analyze::Get<ActionTargetReplace>().Send(_current->TypeId(), refreshType);
  }
  // The successor is chosen while the old task still exists, since its level and id steer the
  // choice. The assignment below destroys the old task, so pointers to it must not be kept across
  // this call.
  std::unique_ptr<GameTask> next = NextTask(_current.get(), refreshType);
  _current = std::move(next);
  if (_current) _dataEngine->Save(_current->AsData());
  // Replacing a completed task leaves the count alone, so collecting a reward does not use up the
  // free refresh.
  if (refreshType == RefreshTypeFree || refreshType == RefreshTypeRv)
    _dataEngine->SetRefreshTimes(_dataEngine->RefreshTimes() + 1);
  if (_current) _current->Enable([this](GameTask& t) { OnComplete(t); });
  MessageBroker::Publish(GameTaskEvent{GameTaskEvent::EventType::Refresh, _current.get(), 0});
}

void GameTaskManager::OnComplete(GameTask& task) {
  // Saved at once so that the completed state survives a restart before the reward is collected.
  if (_dataEngine && _current) _dataEngine->Save(_current->AsData());
  MessageBroker::Publish(GameTaskEvent{GameTaskEvent::EventType::Complete, &task, 0});
}

void GameTaskManager::GetReward() {
  if (!_current || _current->HasReceived()) return;
  const TargetTaskConfig* row = Config<TargetTaskConfig>::Instance().GetData(_current->TypeId());
  if (!row) return;
  if (RotateManager* rotate = RotateManager::Instance()) rotate->AddStar(row->reward, false);
  // Marked before the event goes out, so a listener that calls GetReward again is turned away by
  // the check at the top.
  _current->SetHasReceived();
  Analyze::Get<ActionTargetComplete>().Send(_current->TypeId(), row->reward);
  // This event has to precede RefreshTask, because it carries the task that the refresh destroys.
  MessageBroker::Publish(GameTaskEvent{GameTaskEvent::EventType::GetReward, _current.get(), row->reward});
  RefreshTask(RefreshTypeComplete);
}

}  // namespace tessgrid
