// Waiting for animation inside a task:
//   co_await anim::Finished(_lid);
#pragma once
#include "engine/anim/tween.h"
#include "engine/task.h"

namespace tessgrid::anim {

// Resumes once the tween has stopped playing: completed, paused or killed.
inline WaitAwaiter Finished(TweenPtr tween) {
  return Until([tween = std::move(tween)] { return !tween || !tween->IsPlaying(); });
}

}  // namespace tessgrid::anim
