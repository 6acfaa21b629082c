/*
 * Runs a frame's phases in order and keeps the pause, back and quit flags around them. Step fixes
 * its game delta at the start, so a pause set by a hook or an update during the frame changes the
 * delta only from the next step on.
 */
#include "engine/app/game_loop.h"

#include "engine/anim/animations.h"
#include "engine/context.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/task.h"
#include "engine/text/text_layout.h"

namespace tessgrid::app {

void GameLoop::UseEngineServices() {
  scene::GetServices() = {&render::SpriteLibrary::Get(), &text::TextEngine::Get()};
}

bool GameLoop::Step(double realSeconds) {
  FrameClock& clock = Context::Get().clock;
  const auto step = static_cast<float>(FrameClock::STEP);
  float gameDt = paused_ ? 0.0f : step;
  clock.frame += 1;
  // Real time runs on while paused, and so do tweens on real time.
  clock.realTime += realSeconds;
  if (!paused_) clock.gameTime += FrameClock::STEP;

  // 1. Input.
  if (backPending_) {
    // Cleared before the hook, so a Back call made inside it waits for the next frame.
    backPending_ = false;
    if (hooks.back) hooks.back();
  }
  if (hooks.input) hooks.input();
  // 2. Updates.
  scene_.Update(gameDt);
  // 3. The scheduler.
  TaskScheduler::Get().Tick(TaskScheduler::Phase::Update);
  // 4. The event queue.
  if (hooks.events) hooks.events();
  // 5. Tweens and clips.
  anim::Animations::Get().Tick(gameDt, static_cast<float>(realSeconds));
  // 6. Late updates.
  scene_.LateUpdate(gameDt);
  // 7. Layout.
  scene_.Layout();
  // 8. Drawing.
  bool drew = drawing_ && scene_.Draw(list_);
  // 9. End of frame.
  TaskScheduler::Get().Tick(TaskScheduler::Phase::EndOfFrame);
  // 10. Destruction.
  scene_.EndFrame();
  return drew;
}

void GameLoop::Run(int frames) {
  // A quit request ends the run between frames; the step under way still finishes its phases.
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(FrameClock::STEP);
}

void GameLoop::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (hooks.paused) hooks.paused(paused);
}

void GameLoop::Quit() {
  quitRequested_ = true;
  if (quitDone_) return;
  // Set before the hook, so a hook that calls Quit again does not run twice.
  quitDone_ = true;
  if (hooks.quit) hooks.quit();
}

const render::DrawList& GameLoop::DrawNow() {
  scene_.Layout();
  scene_.Draw(list_, true);
  return list_;
}

}  // namespace tessgrid::app
