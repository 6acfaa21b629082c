// What the rest of the game asks of the tutorial: whether one is playing (the rules, screens,
// rewards, statistics and analytics switch their normal behaviour off while it does), whether the
// main tutorial is complete, and the start of the main tutorial, for a first run or a replay.
#pragma once
#include <any>
#include <functional>

#include "engine/scene/component.h"

namespace tessgrid {

class GameTutorial final : public scene::ComponentOf<GameTutorial> {
 public:
  static constexpr const char* MainTutorial = "main-tutorial";
  // Older versions left this key at 100 once their tutorial was done.
  static constexpr const char* MainTutorialOlder = "tutorial_main";
  static constexpr int OLDER_DONE = 100;
  static constexpr const char* FirstPhaseTutorial = "first_phase_tutorial";

  static GameTutorial* Instance() { return _instance; }

  // While set, no stage counts as a tutorial being played.
  bool ForceFinished = false;
  // While set, the classic rules keep records and score listeners during a running stage.
  bool FreedomTutorial = false;
  static inline bool IsReplay = false;

  static bool IsPlayingTutorial();
  static bool IsFreedomTutorial() { return _instance && _instance->FreedomTutorial; }
  // Reads the preferences only, so it answers before any stage exists.
  static bool IsCompleted();
  // True when the main tutorial has yet to be played through; makes its stage on first call.
  static bool CheckStartTutorial();
  // Runs the main tutorial from its first node; `callback` runs once it finishes or is skipped.
  static void StartTutorial(std::function<void()> callback);
  static bool ProcessBackClicked();
  static void StopTutorial();
  static std::any GetCurrentNodeId();

  // A stage changed state: the board's shared flag and the screens' presentation follow.
  static void StagesChanged();

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  static inline GameTutorial* _instance = nullptr;
  static inline bool _wasPlaying = false;
};

}  // namespace tessgrid
