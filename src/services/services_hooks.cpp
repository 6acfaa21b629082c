/*
 * Holds the answers that need more than a hook call: they read the clock, the translations, the
 * saved game info or the UI manager directly.
 */
#include "services/services_hooks.h"

#include "core/ui/ui_manager.h"
#include "data/save/game_info.h"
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
  return i18n::Localization::Get().Translate(key);
}

int ServicesHooks::NewGameCount() const {
  return GameInfo::GetTraditionNewGameCount();
}

bool ServicesHooks::HomePageOpen() const {
  // Without a UI manager the home page counts as closed.
  UIManager* ui = UIManager::Instance();
  return ui && ui->IsUiOpened(UIType::HomePage);
}

}  // namespace tessgrid
