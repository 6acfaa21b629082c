// The dialogs around the ads: the no-reward-ad dialog, the rewarded-ad-failed view and the
// privacy notice. Their layouts hold only widgets; the texts come from the services' terms.
#pragma once
#include <functional>
#include <vector>

#include <sigc++/connection.h>

#include "core/ui/base_ui.h"
#include "core/ui/ui_manager.h"
#include "engine/scene/component.h"

namespace tessgrid {

namespace widgets {
class Button;
class Text;
}  // namespace widgets
namespace scene {
class ComponentRegistry;
}

// UIType 68: shown when the rotate shop asks for a video too soon after the last one.
class NoRewardAdLogic final : public scene::ComponentOf<NoRewardAdLogic, BaseUI> {
 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  void OnOutAnimationFinished() override;
  bool OnBackClicked() override;

 private:
  struct NoRewardAdUI {
    widgets::Button* confirmBtn = nullptr;
    widgets::Button* closeBtn = nullptr;
  } _ui;
};

struct RewardADFailUIArgs {
  std::function<void()> Action;
};

// UIType 17: a view the screen manager keeps and reuses; its button closes it.
class RewardADFailUI final : public scene::ComponentOf<RewardADFailUI>, public CompatOverlay {
 public:
  bool ShowWith(const std::any& arg) override;
  void Show(std::function<void()> onClose);
  void Close();
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  std::function<void()> onClose;
  sigc::connection _click;
};

// The privacy notice under the loading screen; it is destroyed once accepted.
class PrivacyDialogLogic final : public scene::ComponentOf<PrivacyDialogLogic> {
 public:
  static constexpr const char* PATH = "Prefab/Dialog/PrivacyDialog/PrivacyDialog";
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  std::vector<sigc::connection> _clicks;
};

// Registers the logic classes and components of these screens by name.
void RegisterServicesScreens(scene::ComponentRegistry& registry);

}  // namespace tessgrid
