// The game loop: one fixed step of FrameClock::STEP seconds, always in this order:
//   1. input           pointer, keys and the back key reach the scene
//   2. updates         every enabled component's Update (OnStart first, once)
//   3. the scheduler   tasks waiting on time or frames resume
//   4. the event queue the game's event bus delivers what was raised
//   5. tweens and clips
//   6. late updates
//   7. layout          rows, columns, grids and size fitters, when sizes changed
//   8. drawing         into the draw list, only when something changed
//   9. end of frame    tasks waiting for the end of the frame resume
//  10. destruction     nodes and components destroyed during the frame are freed
// The same loop runs windowed (Runner) and headless with a virtual clock (the driver).
#pragma once
#include <functional>

#include "engine/render/draw_list.h"

namespace tessgrid::scene {
class Scene;
}

namespace tessgrid::app {

struct LoopHooks {
  std::function<void()> input;       // phase 1, after the window's own events
  std::function<void()> events;      // phase 4: the game's event bus pumps its queue
  std::function<void()> back;        // the back key went down (delivered in phase 1)
  std::function<void(bool)> paused;  // the app was paused (true) or resumed
  std::function<void()> quit;        // the app is about to quit: save
};

class GameLoop {
 public:
  explicit GameLoop(scene::Scene& scene) : scene_(scene) {}

  // Points the scene at the engine's sprite library and text engine.
  static void UseEngineServices();

  LoopHooks hooks;

  // Runs one frame. `realSeconds` is how much real time the frame stands for; game time
  // advances by one step unless paused. Answers whether the draw list changed.
  bool Step(double realSeconds);
  // Runs `frames` frames of virtual time, as the driver does.
  void Run(int frames);

  // While paused game time stops (timers, tweens on game time) but frames still run.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  // Queues the back key for the next input phase.
  void Back() { backPending_ = true; }
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Calls the quit hook once.
  void Quit();

  // Off, frames skip drawing (phase 8): headless play that nobody looks at. A screenshot still
  // draws the whole scene through DrawNow.
  void SetDrawing(bool on) { drawing_ = on; }

  scene::Scene& Scene() { return scene_; }
  const render::DrawList& List() const { return list_; }
  // Draws the whole scene now, changed or not (a screenshot).
  const render::DrawList& DrawNow();

 private:
  scene::Scene& scene_;
  render::DrawList list_;
  bool drawing_ = true, paused_ = false, backPending_ = false, quitRequested_ = false, quitDone_ = false;
};

}  // namespace tessgrid::app
