// What the platform's ad half is putting on screen, for the view that draws the desktop's
// house cards and for the driver. A phone's ad half draws its own ads and leaves these unset.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace tessgrid {

struct AdOnScreen {
  std::string placement;
  bool rewarded = false;
  double startedAt = 0, endsAt = 0;  // real seconds
  std::string tipKey;                // the term of the card's game tip
};

struct AdPresentation {
  static inline std::function<std::optional<AdOnScreen>()> showing;
  // The player closes the ad; false when none shows.
  static inline std::function<bool()> close;
  static inline std::function<bool()> bannerShowing;
};

}  // namespace tessgrid
