// The privacy notice that a new player accepts before start-up goes on. The acceptance is
// kept in the preferences; until then the notice shows at every launch. Its links open the
// terms and the privacy policy, and neither accepts.
#pragma once
#include <optional>
#include <string>

#include "engine/task.h"

namespace tessgrid {

namespace scene {
class Node;
}

class PrivacyPolicyManager {
 public:
  static constexpr const char* CCPA_KEY = "PrivacyPolicy_CCPA_Accepted";
  enum class Page { Terms, Privacy };

  static bool IsAgreed(const std::string& key);
  static void Agree(const std::string& key);
  // The launch step: shows the notice when it was not accepted and waits for the acceptance.
  // The notice goes under `parent` (the loading screen's container), or the screen root.
  static Task LaunchStep(scene::Node* parent = nullptr);
  static Task CheckPolicy(std::string key, scene::Node* parent = nullptr);
  static void ShowPrivacyDialog(scene::Node* parent);

  // The notice, for the screen that draws it and for the driver's overlay.
  static bool DialogShowing() { return showing_; }
  static void AcceptFromDialog();
  static void Open(Page page);
  // The address a link opens: the website's page, or the page that ships with the game.
  static std::string PageUrl(Page page);
  static std::string PageHtml(Page page, const std::string& language);
  static void Reset();

 private:
  static inline std::optional<bool> isAcceptCcpa;
  static inline bool showing_ = false;
};

}  // namespace tessgrid
