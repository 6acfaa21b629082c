// Sets up what the game runs on, for the windowed game and the driver alike: the injected
// context (folders, clocks, server, language, preferences), the built sprites and fonts, the
// scene and its loop. The game's own start-up attaches to it afterwards.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/desktop/launch_options.h"

namespace tessgrid::scene {
class Scene;
}
namespace tessgrid::app {
class GameLoop;
class Runner;
}  // namespace tessgrid::app

namespace tessgrid::desktop {

class Host {
 public:
  Host(LaunchOptions options, bool headless);
  ~Host();

  // False with one line in `error` when there is no display or the built data is missing.
  bool Open(std::string* error);
  int Run();

  const LaunchOptions& Options() const { return options_; }
  scene::Scene& Scene() { return *scene_; }
  app::GameLoop& Loop() { return *loop_; }
  app::Runner& Runner() { return *runner_; }

  // The driver's virtual wall clock: it advances with the frames that run.
  void SetVirtualClock(std::int64_t unixMs);

  // As a phone's intent package does, tells the app's intent receiver when the app goes to the
  // background and comes back, after the game has heard of the pause itself. Call once the
  // game has started.
  void ConnectLifecycle();

 private:
  LaunchOptions options_;
  bool headless_;
  std::unique_ptr<scene::Scene> scene_;
  std::unique_ptr<app::GameLoop> loop_;
  std::unique_ptr<app::Runner> runner_;
  std::int64_t clockBaseMs_ = 0;
  double clockBaseReal_ = 0;
};

// "ar" when the system locale is Arabic, else "en".
std::string SystemLanguage();

}  // namespace tessgrid::desktop
