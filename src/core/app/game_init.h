// The start-up of the game in its fixed order: the loading screen over the splash, the
// privacy consent, the experiments, the records and the managers, the game manager once the
// slogan has been up for its time, the tables and the second set-up, and the first mode.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/widgets/slogan_info.h"
#include "engine/hook.h"
#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid::app {
class GameLoop;
}
namespace tessgrid::scene {
class Scene;
}

namespace tessgrid {

// The loading screen's logic: its slogan, and the game's name over the mark.
class LoadingUI : public scene::ComponentOf<LoadingUI, SloganInfo> {
 public:
  void ShowTip();
};

class GameInit : public scene::ComponentOf<GameInit> {
 public:
  static constexpr const char* LOADING_PATH = "Prefab/Loading/LoadingUI";
  static constexpr double JIGSAW_CHECK_DELAY = 30;

  GameInit() = default;
  // A copy starts its own start-up.
  GameInit(const GameInit&) : ComponentOf() {}  // NOLINT(bugprone-copy-constructor-init)

  void OnCreated() override;
  void OnStart() override;
  void Update(float dt) override;
  void OnDestroyed() override;

  // The start-up has reached its end.
  static bool Ready() { return ready_; }
  // A step of the start-up failed: the game did not start, and saves nothing.
  static bool Failed() { return failed_; }
  static int State() { return state_; }

  // Steps the features add to the start-up, run in their places.
  static inline Hook<void()> checkJigsawResources{"GameInit.checkJigsawResources"};
  // Ends the launch after a failed start-up; the game's loop connects it.
  static inline Hook<void()> endLaunch{"GameInit.endLaunch"};

 private:
  Task Run();
  Task Steps();
  void ShowLoading();
  void HideLoading();
  scene::Ref<scene::Node> _loading;
  scene::Ref<scene::Node> _loadingContainer;
  TaskGroup _tasks;
  static inline bool ready_ = false;
  static inline bool failed_ = false;
  static inline int state_ = -1;
};

// Attaches the game to a scene and its loop: the start-up object, and the loop's hooks for
// the event queue, the back key, pause and quit.
namespace GameAppLaunch {
// The app link the game was opened with, if any.
inline std::string link;
}  // namespace GameAppLaunch

namespace GameApp {
void Start(scene::Scene& scene, app::GameLoop& loop);
// The layouts, theme and templates, read from the built bundles.
void InstallLayoutSource();
}  // namespace GameApp

}  // namespace tessgrid
