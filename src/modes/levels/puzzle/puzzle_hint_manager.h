// The hint of a Puzzle level: after a level has been started often enough it is offered once for a
// rewarded ad, then kept as a button; once paid it is free for that level. Using it restarts the
// level and walks the player through the answer piece by piece.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <sigc++/signal.h>
#include <glm/vec2.hpp>

#include "board/rules/int_vector2.h"
#include "data/config/puzzle_config.h"
#include "engine/task.h"

namespace tessgrid {

namespace scene {
class Node;
}

class PuzzleData;

// The walk through a level's answer.
class PuzzleHintGuide {
 public:
  // The finger that shows the move; set by the tutorial, which owns it.
  struct Hooks {
    std::function<void(scene::Node* parent, glm::vec2 from, glm::vec2 to, float seconds)> showFinger;
    std::function<void()> hideFinger;
  };
  static inline Hooks hooks;
  static constexpr float FINGER_SPEED = 300;  // layout units a second

  static PuzzleHintGuide& Create();
  static PuzzleHintGuide* Instance() { return instance_.get(); }
  static void Destroy();
  ~PuzzleHintGuide();

  void Init() {}
  void Run(const std::shared_ptr<PuzzleData>& level, std::function<void()> onExit, std::function<void()> onFinish);
  void Stop(bool notify) { Close(notify); }
  bool Running() const { return _running; }
  int Step() const { return _step; }
  int From() const { return _from; }
  IntVector2 To() const { return _to; }

 private:
  void NextStep();
  void Redraw();
  void OnDragChanged(bool begin, int slotIndex);
  void OnFill(int slotIndex, IntVector2 cell, int result);
  void Close(bool notify);
  void Success();
  void EndSubscriptions();
  void HideMarks();

  static inline std::unique_ptr<PuzzleHintGuide> instance_;
  bool _running = false;
  std::vector<sigc::connection> _disposable;
  std::vector<PuzzleConfig::Answer> _answers;
  std::vector<std::pair<int, int>> _idAndIndex;
  std::function<void()> _onExit, _onFinish;
  int _step = -1;
  int _from = 0;
  IntVector2 _to;
  bool _holding = false;
  int _holdingIndex = -1;
  unsigned _serial = 0;
};

class PuzzleHintManager {
 public:
  static constexpr const char* PLACEMENT = "freeRotateVideo_new";
  static constexpr const char* POSITION = "puzzle_tips_rv";
  static constexpr double CHECK_SECONDS = 60;

  static PuzzleHintManager& Create();
  static PuzzleHintManager* Instance() { return instance_.get(); }
  void Destroy();
  ~PuzzleHintManager();

  void Init();
  void CheckRewardVideo();
  // The level whose hint button shows; empty for none. Raised also when unchanged.
  const std::shared_ptr<PuzzleData>& UIData() const { return _uiData; }
  sigc::signal<void(const std::shared_ptr<PuzzleData>&)> UIDataChanged;
  bool RewardVideo() const { return _rewardVideo; }
  sigc::signal<void(bool)> RewardVideoChanged;
  const std::shared_ptr<PuzzleData>& CurrentData() const { return _currentData; }

  void RefreshHintButton();
  void OnRewardReceived();
  void StartTutorial();
  void StopTutorial();
  // A video became ready; nothing raises it, the minute's check asks instead.
  void OnAdsLoaded(const std::string& placementId);
  // The walk of the level in play, from its starting board, for trying out levels.
  void StartTutorialForDebug();
  void SetAdShowId(const std::string& id) {
    _adShowId = id;
    _hasCreatedAdShowId = true;
  }
  const std::string& GetAdShowId() const { return _adShowId; }
  bool HasCreatedAdShowId() const { return _hasCreatedAdShowId; }
  void ShowGuideDialog();

 private:
  PuzzleHintManager() = default;
  void SetUIData(std::shared_ptr<PuzzleData> data);
  void SetRewardVideo(bool ready);
  void OnPuzzleStateChanged(const std::shared_ptr<PuzzleData>& level);
  void OnWelcomePageExited();
  void OnHintGuidePageExited();
  void OnPuzzleSuccess();
  Task CheckEveryMinute();

  static inline std::unique_ptr<PuzzleHintManager> instance_;
  std::vector<sigc::connection> _disposable;
  std::shared_ptr<PuzzleData> _currentData;
  std::shared_ptr<PuzzleData> _uiData;
  bool _rewardVideo = false;
  std::string _adShowId;
  bool _hasCreatedAdShowId = false;
  TaskGroup _tasks;
};

}  // namespace tessgrid
