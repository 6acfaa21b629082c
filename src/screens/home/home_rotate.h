// The rotate items as the home page's counter sees them.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <sigc++/connection.h>

namespace tessgrid {

namespace scene {
class Component;
}

namespace HomeRotate {
int ItemCount();
// When the shop's free offer is due again, Unix milliseconds.
std::int64_t NextFreeAdTimeStamp();
// Calls `countChanged` on every change of the count and `adShown` after a rotate ad; the
// connections go into `into`, which the caller ends.
void Listen(scene::Component& owner, std::function<void()> countChanged, std::function<void()> adShown,
            std::vector<sigc::connection>& into);
}  // namespace HomeRotate

}  // namespace tessgrid
