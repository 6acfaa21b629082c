// Target tasks: one challenge of the classic game at a time (a big clear or a long streak).
// Finishing it and collecting pays stars to the star meter and deals the next task, a little
// harder with some chance; an unfinished task may be replaced for free once a day, and again
// after a video. The feature is not started in this version: the manager is made, stays
// unavailable and deals no task.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <sigc++/connection.h>

#include "engine/archive.h"

namespace tessgrid {

struct ClearEvent;

struct GameTaskObj {
  int CurrentState = 0;
  int Level = 0;
  bool HasReceived = false;
  int TypeId = 0;
  int DayId = 0;
  int Data = 0;

  void Fields(Archive& a) {
    a("CurrentState", CurrentState)("Level", Level)("HasReceived", HasReceived)("TypeId", TypeId)("DayId", DayId)(
        "Data", Data);
  }
};

class GameTask {
 public:
  enum State { Available = 0, Completed = 1 };

  GameTask(int typeId, int level, int threshold);
  virtual ~GameTask();

  void Init(const GameTaskObj& obj);
  // Listens to the board's clears; `onComplete` runs when one reaches the threshold.
  void Enable(std::function<void(GameTask&)> onComplete);
  void Disable();
  void Complete();
  bool IsCompleted() const { return _currentState == Completed; }
  bool HasReceived() const { return _hasReceived; }
  void SetHasReceived() { _hasReceived = true; }
  int TypeId() const { return _typeId; }
  int Level() const { return _level; }
  int Threshold() const { return _threshold; }
  GameTaskObj AsData() const;

 protected:
  // The count of a clear that this kind of task measures.
  virtual int Measure(const ClearEvent& e) const = 0;

 private:
  void OnClear(const ClearEvent& e);

  int _currentState = Available;
  int _level;
  bool _hasReceived = false;
  int _typeId;
  int _dayId = 0;
  int _data = 0;
  int _threshold;
  std::function<void(GameTask&)> _onComplete;
  sigc::connection _subscription;
};

// Rows, columns and boxes cleared by one placement.
class ComboTask : public GameTask {
 public:
  using GameTask::GameTask;

 protected:
  int Measure(const ClearEvent& e) const override;
};

// The streak after a placement.
class StreakTask : public GameTask {
 public:
  using GameTask::GameTask;

 protected:
  int Measure(const ClearEvent& e) const override;
};

class GameTaskFactory {
 public:
  // Files the ids of the task table under their level.
  void Create();
  static std::unique_ptr<GameTask> CreateById(int id);
  static std::unique_ptr<GameTask> CreateByObj(const GameTaskObj& obj);
  std::unique_ptr<GameTask> CreateByHardLevel(int level, int excluded) const;

 private:
  std::map<int, std::vector<int>> _levels;
};

// The task file and the day's refresh counter.
class GameTaskData {
 public:
  void Create() { RefreshDayCount(); }
  int RefreshTimes() const { return _refreshTimes; }
  void SetRefreshTimes(int times);
  void RefreshDayCount();
  std::optional<GameTaskObj> Read() const;
  void Save(const GameTaskObj& obj) const;

  static constexpr const char* FileName = "taskInfo";
  static constexpr const char* RefreshKey = "sp-refresh-times";

 private:
  std::int64_t _day = -1;
  int _refreshTimes = 0;
};

struct GameTaskEvent {
  enum class EventType { SysInit = 0, Refresh = 1, Complete = 2, GetReward = 3, Noti = 4 };
  EventType Type = EventType::SysInit;
  GameTask* Task = nullptr;
  int Data = 0;
};

class GameTaskManager {
 public:
  static constexpr int InitLevel = 2, EasiestLevelLimit = 1, HardestLevelLimit = 5, BestScoreThreshold = 2000;
  static constexpr int RefreshTypeInit = 0, RefreshTypeComplete = 1, RefreshTypeDaily = 2, RefreshTypeFree = 3,
                       RefreshTypeRv = 4;

  static GameTaskManager& Create();
  static GameTaskManager* Instance();
  static void Destroy();

  // Left empty in this version: nothing starts the feature.
  void Init() {}
  // Starts the feature: the factory, the task file and the day's counter, and the stored task.
  void Start();
  bool Available() const { return _factory != nullptr; }
  GameTask* CurrentTask() const { return _current.get(); }
  bool IsCompleted() const { return _current && _current->IsCompleted(); }
  bool RewardAvailable() const { return _current && !_current->HasReceived(); }
  bool FreeToRefreshTask() const { return _dataEngine && _dataEngine->RefreshTimes() <= 0; }
  void GetReward();
  void RefreshTask(int refreshType);
  std::unique_ptr<GameTask> NextTask(const GameTask* current, int refreshType) const;
  void OnComplete(GameTask& task);
  void TryToShowNewTask() {}
  void OnDcStatusChange() {}
  void OnUIEvent() {}

  GameTaskData* DataEngine() const { return _dataEngine.get(); }

 private:
  std::unique_ptr<GameTaskFactory> _factory;
  std::unique_ptr<GameTaskData> _dataEngine;
  std::unique_ptr<GameTask> _current;
};

}  // namespace tessgrid
