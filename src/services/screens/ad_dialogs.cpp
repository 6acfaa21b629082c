/*
 * Runs three dialogs that differ in how they end. The no-reward-ad dialog plays an out animation
 * and is then closed through the UI manager; the ad-failed view only hides itself, so it can be
 * shown again with a new action; the privacy notice destroys its node once accepted. Their texts
 * are looked up by key when the dialog is created.
 */
#include "services/screens/ad_dialogs.h"

#include "analytics/analytics_senders.h"
#include "engine/i18n/localization.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "services/privacy_policy_manager.h"
#include "services/screens/att_dialogs.h"
#include "services/screens/debug_controls.h"
#include "services/screens/house_ad_view.h"

namespace tessgrid {

namespace {
std::string Term(std::string_view key) {
  return i18n::Localization::Get().Translate(key);
}

// A missing root, node or text component is logged and skipped, so one wrong path in a layout
// costs a single label and not the whole dialog.
void SetText(scene::Node* root, std::string_view path, std::string_view key) {
  scene::Node* node = root ? root->Find(path) : nullptr;
  widgets::Text* text = node ? node->Get<widgets::Text>() : nullptr;
  if (text)
    text->SetText(Term(key));
  else
    log::Error("services dialog: missing text '{}'", path);
}
}  // namespace

// The no-reward-ad dialog.

void NoRewardAdLogic::OnCreate() {
  _ui.confirmBtn = Bind<widgets::Button>("Panel/Body/Confirm");
  _ui.closeBtn = Bind<widgets::Button>("Panel/Close");
  // The screen's node is the dialog itself.
  SetText(GetNode(), "Panel/Ribbon/Title", "no_reward_ad_title");
  SetText(GetNode(), "Panel/Body/Message", "no_reward_ad_txt");
  SetText(GetNode(), "Panel/Body/Confirm/Face/Label", "no_reward_ad_confirm");
}

// The reshow flag is ignored, so the event is sent on every call.
void NoRewardAdLogic::OnShow(bool) {
  AnalyticsAd::ClickShopRvBtn("rv_rotate_btn", "2");
  PlayInAnimation();
}

// Confirm and close do the same thing: they only start the out animation, and the dialog is closed
// in OnOutAnimationFinished. A button absent from the layout is skipped.
void NoRewardAdLogic::AddEvents() {
  for (widgets::Button* b : {_ui.confirmBtn, _ui.closeBtn})
    if (b) Subscribe(b->onClick.connect([this] { PlayOutAnimation(); }));
}

void NoRewardAdLogic::OnOutAnimationFinished() {
  if (auto* ui = UIManager::Instance()) ui->Close(UIType::NoRewardAdPopup);
}

// The back key leaves by the same animated way as the buttons, and true reports it as handled.
bool NoRewardAdLogic::OnBackClicked() {
  PlayOutAnimation();
  return true;
}

// The rewarded-ad-failed view.

void RewardADFailUI::OnCreated() {
  scene::Node* button = GetNode()->FindDeep("Button");
  // The handler captures this, so the connection is kept for OnDestroyed to cut.
  if (auto* b = button ? button->Get<widgets::Button>() : nullptr) _click = b->onClick.connect([this] { Close(); });
  SetText(GetNode(), "Dialog/Panel/Ribbon/Title", "reward_ad_fail_title");
  SetText(GetNode(), "Dialog/Panel/Body/Message", "reward_ad_fail_txt");
  SetText(GetNode(), "Dialog/Panel/Body/Button/Face/Label", "reward_ad_fail_btn");
  // With the corner button hidden, the bound button is the one that runs Close and its action.
  if (scene::Node* close = GetNode()->Find("Dialog/Panel/Close")) close->SetActive(false);
}

void RewardADFailUI::OnDestroyed() {
  _click.disconnect();
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing. The argument
// must therefore hold exactly RewardADFailUIArgs, or be empty for a view without an action;
// anything else returns false and leaves the view as it was.
bool RewardADFailUI::ShowWith(const std::any& arg) {
  if (auto* args = std::any_cast<RewardADFailUIArgs>(&arg)) {
    Show(args->Action);
    return true;
  }
  if (!arg.has_value()) {
    Show(nullptr);
    return true;
  }
  return false;
}

// Replaces an action still waiting from an earlier Show without running it.
void RewardADFailUI::Show(std::function<void()> action) {
  onClose = std::move(action);
  GetNode()->SetActive(true);
}

void RewardADFailUI::Close() {
  // The action may open this view again: take it first.
  auto action = std::exchange(onClose, nullptr);
  // Hiding comes before the action; the other way round, a view reopened by the action would be
  // hidden again at once. The exchange above also means that a second Close runs nothing.
  GetNode()->SetActive(false);
  if (action) action();
}

// The privacy notice.

void PrivacyDialogLogic::OnCreated() {
  scene::Node* root = GetNode();
  SetText(root, "Dialog/Panel/Ribbon/Title", "privacy_dlg_title");
  SetText(root, "Dialog/Panel/Body/Content", "ccpa_des");
  SetText(root, "Dialog/Panel/Body/Privacy/Label", "pp_link");
  SetText(root, "Dialog/Panel/Body/Service/Label", "tos_link");
  SetText(root, "Dialog/Panel/Body/Agree/Face/Label", "understand");
  if (scene::Node* close = root->Find("Dialog/Panel/Close")) close->SetActive(false);  // no way out but accepting
  auto button = [&](std::string_view path) {
    scene::Node* n = root->Find(path);
    return n ? n->Get<widgets::Button>() : nullptr;
  };
  // The two links only open a page. The notice stays up, and the launch step keeps waiting.
  if (auto* b = button("Dialog/Panel/Body/Privacy"))
    _clicks.push_back(b->onClick.connect([] { PrivacyPolicyManager::Open(PrivacyPolicyManager::Page::Privacy); }));
  if (auto* b = button("Dialog/Panel/Body/Service"))
    _clicks.push_back(b->onClick.connect([] { PrivacyPolicyManager::Open(PrivacyPolicyManager::Page::Terms); }));
  if (auto* b = button("Dialog/Panel/Body/Agree"))
    _clicks.push_back(b->onClick.connect([this] {
      // Accepting sets and saves the agreement that CheckPolicy waits for, and marks the notice as
      // no longer showing. The node goes after that.
      PrivacyPolicyManager::AcceptFromDialog();
      GetNode()->Destroy();
    }));
}

void PrivacyDialogLogic::OnDestroyed() {
  for (auto& c : _clicks) c.disconnect();
}

// Also registers the tracking dialogs, so one call covers both groups.
void RegisterServicesScreens(scene::ComponentRegistry& registry) {
  registry.Register<NoRewardAdLogic>("NoRewardAdLogic");
  registry.Register<RewardADFailUI>("RewardADFailUI");
  registry.Register<PrivacyDialogLogic>("PrivacyDialogLogic");
  registry.Register<HouseAdView>("HouseAdView");
  registry.Register<AdBannerBackground>("AdBannerBackground");
  registry.Register<DebugButton>("DebugButton");
  registry.Register<VibrationTest>("VibrationTest");
  RegisterTrackingScreens(registry);
}

}  // namespace tessgrid
