#include "services/services_hooks.h"

#include "engine/context.h"

namespace tessgrid {

ServicesHooks& ServicesHooks::Get() {
  static ServicesHooks hooks;
  return hooks;
}

std::int64_t ServicesHooks::FirstLaunchMs() const {
  return firstLaunchMs ? firstLaunchMs() : Context::Get().NowMs();
}

}  // namespace tessgrid
