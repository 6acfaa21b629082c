#include "services/services_hooks.h"

#include "engine/context.h"
#include "engine/i18n/localization.h"

namespace tessgrid {

ServicesHooks& ServicesHooks::Get() {
  static ServicesHooks hooks;
  return hooks;
}

std::int64_t ServicesHooks::FirstLaunchMs() const {
  return firstLaunchMs ? firstLaunchMs() : Context::Get().NowMs();
}

std::string ServicesHooks::Term(const std::string& key) const {
  return term ? term(key) : i18n::Localization::Get().Translate(key);
}

}  // namespace tessgrid
