/*
 * Forwards the home page's rotate counter to RotateManager and reads as zero while no manager
 * exists. Listen then adds nothing to the caller's list, so a page that listened too early hears
 * no change until it calls Listen again.
 */
#include "screens/home/home_rotate.h"

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "progression/rotate_manager.h"

namespace tessgrid::HomeRotate {

int ItemCount() {
  RotateManager* rotate = RotateManager::Instance();
  return rotate ? rotate->ItemCount() : 0;
}

std::int64_t NextFreeAdTimeStamp() {
  RotateManager* rotate = RotateManager::Instance();
  return rotate ? rotate->NextFreeAdTimeStamp() : 0;
}

void Listen(scene::Component& owner, std::function<void()> countChanged, std::function<void()> adShown,
            std::vector<sigc::connection>& into) {
  RotateManager* rotate = RotateManager::Instance();
  if (!rotate) return;
  // Both count listeners end in the same callback, so it must bear being run twice for one change.
  into.push_back(
      rotate->AddRotateCountListener(Guard(owner, [countChanged](RotateSourceType, int) { countChanged(); })));
  into.push_back(rotate->AddRotateCountUniformityListener(Guard(owner, countChanged)));
  into.push_back(rotate->AddRotateAdListener(Guard(owner, adShown)));
}

}  // namespace tessgrid::HomeRotate
