// The desktop stand-ins for the phone's native halves. They are honest about what they are,
// send nothing off the machine, answer on the main-thread queue and write every call that
// reached them to native.jsonl. Ads are house cards with a game tip.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace tessgrid::desktop {

enum class AdFill { Fill, None, Error };
// "fill", "none" or "error"; anything else gives nothing.
std::optional<AdFill> ParseAdFill(const std::string& text);

// A question of the phone's own two-button dialog.
struct NativeQuestion {
  std::string title, message, confirm, cancel;
};

struct StandInOptions {
  AdFill ads = AdFill::Fill;
  std::function<void()> onQuit;                       // the native "quit" closes the window
  std::function<void(const std::string&)> onOpenUrl;  // opens a page in the browser
  // Puts a native question to the player; none, or no answer, takes the set answer.
  std::function<std::optional<bool>(const NativeQuestion&)> onAsk;
  std::string country;  // what the country lookup answers: two capitals, or empty for unknown
};

// Registers every stand-in on the native bridge. Call once the data folder is known.
void InstallStandIns(const StandInOptions& options);

// What the house ad stand-in is showing, for the screen that draws it and for the driver.
struct HouseAd {
  std::string placement, position;
  bool rewarded = false;
  double startedAt = 0, endsAt = 0;  // real seconds
  std::string tipKey;                // a term of a game tip
};

class AdStandIn;
// The ad stand-in, once installed.
AdStandIn* Ads();
void SetAdFill(AdFill fill);
std::optional<HouseAd> ShowingAd();
// The player closes the card; a rewarded video closed before its time pays nothing.
bool CloseShowingAd();
bool BannerShowing();

// How native questions are answered where nobody is asked (the driver, tests): confirm at first.
void SetDialogAnswer(bool confirm);

// The next launch comes from a tapped notification (tests and the driver).
void SetLaunchNotification(const std::string& txtKey, const std::string& id);

}  // namespace tessgrid::desktop
