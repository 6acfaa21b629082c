/*
 * Makes the single manager on first use and lists stages by state; the returned pointers are
 * borrowed from the map that owns the stages.
 */
#include "tutorial/tutorial_manager.h"

namespace tessgrid {

TutorialManager& TutorialManager::Create() {
  if (!instance_) instance_.reset(new TutorialManager());
  return *instance_;
}

std::vector<TutorialStage*> TutorialManager::GetByState(TutorialStage::State state) const {
  std::vector<TutorialStage*> out;
  out.reserve(STAGE_CAPACITY);
  for (const auto& [type, stage] : _stages)
    if (stage->GetState() == state) out.push_back(stage.get());
  return out;
}

}  // namespace tessgrid
