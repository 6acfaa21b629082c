// The desktop's house ads on screen: the card of an interstitial or a rewarded video, with its
// game tip, the time left and a way out; the short notice before every ad; and the banner.
// It lives above every screen and only watches what the ad half reports.
#pragma once
#include <sigc++/connection.h>

#include "engine/scene/component.h"

namespace tessgrid {

namespace scene {
class Node;
}

class HouseAdView final : public scene::ComponentOf<HouseAdView> {
 public:
  static constexpr const char* PATH = "Prefab/UI/HouseAd";
  // Loads the view under `parent` (the screen root); null without the screen framework.
  static scene::Node* Attach(scene::Node* parent);

  void OnCreated() override;
  void Update(float dt) override;
  void OnDestroyed() override;

 private:
  void Refresh();
  scene::Node *_card = nullptr, *_preAd = nullptr, *_banner = nullptr;
  std::string _shownTip;
  int _shownSeconds = -1;
  sigc::connection _close;
};

}  // namespace tessgrid
