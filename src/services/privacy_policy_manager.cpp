#include "services/privacy_policy_manager.h"

#include "analytics/analytics_senders.h"
#include "core/ui/ui_manager.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/log.h"
#include "platform/platform_tools.h"
#include "platform/service_settings.h"
#include "services/screens/ad_dialogs.h"

namespace tessgrid {

bool PrivacyPolicyManager::IsAgreed(const std::string& key) {
  if (!isAcceptCcpa) isAcceptCcpa = Context::Get().prefs.GetInt(key, 0) == 1;
  return *isAcceptCcpa;
}

void PrivacyPolicyManager::Agree(const std::string& key) {
  isAcceptCcpa = true;
  Context::Get().prefs.SetInt(key, 1);
  // Saved at once, so that a crash right after the tap does not ask again.
  Context::Get().prefs.Save();
}

Task PrivacyPolicyManager::LaunchStep(scene::Node* parent) {
  if (IsAgreed(CCPA_KEY)) co_return;
  AnalyticsDlgShow::ShowDlg("terms_policy_dlg", "loading_scr", "auto");
  Task check = CheckPolicy(CCPA_KEY, parent);
  co_await check;
  AnalyticsBtnClick::ClickBtn("yes_btn", "terms_policy_dlg");
}

void PrivacyPolicyManager::ShowPrivacyDialog(scene::Node* parent) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;  // no screens: the notice is answered through AcceptFromDialog
  ui->LoadView(PrivacyDialogLogic::PATH, parent ? parent : ui->UICanvasNode());
}

Task PrivacyPolicyManager::CheckPolicy(std::string key, scene::Node* parent) {
  if (IsAgreed(key)) co_return;
  showing_ = true;
  ShowPrivacyDialog(parent);
  // Named awaiters: the compiler mishandles temporaries that own memory in a co_await.
  WaitAwaiter accepted = Until([key] { return IsAgreed(key); });
  co_await accepted;
}

void PrivacyPolicyManager::AcceptFromDialog() {
  Agree(CCPA_KEY);
  showing_ = false;
}

void PrivacyPolicyManager::Reset() {
  isAcceptCcpa.reset();
  showing_ = false;
}

std::string PrivacyPolicyManager::PageUrl(Page page) {
  const std::string& host = ServiceSettings::Get().websiteHost;
  const char* name = page == Page::Terms ? "tos.html" : "pp.html";
  if (!host.empty()) return "https://" + host + "/" + name;
  auto path = std::filesystem::absolute(Context::Get().dataDir / "pages" / (Context::Get().language + "_" + name));
  return files::FileUrl(path);
}

void PrivacyPolicyManager::Open(Page page) {
  std::string url = PageUrl(page);
  if (ServiceSettings::Get().websiteHost.empty()) {
    // The pages that ship with the game are written out for the browser.
    std::string language = Context::Get().language;
    auto path = Context::Get().dataDir / "pages" / (language + (page == Page::Terms ? "_tos.html" : "_pp.html"));
    if (!files::WriteAtomic(path, PageHtml(page, language))) {
      log::Warn("could not write the {} page", page == Page::Terms ? "terms" : "privacy");
      return;
    }
  }
  AndroidNativeBridge::OpenUrl(url);
}

}  // namespace tessgrid
