// The desktop's house ads on screen: the card of an interstitial or a rewarded video, with its
// game tip, the time left and a way out; the short notice before every ad; and the banner.
// It lives above every screen and only watches what the ad half reports.
#pragma once
#include <sigc++/connection.h>

#include "engine/scene/component.h"

namespace tessgrid {

namespace scene {
class Node;
struct Markup;
}  // namespace scene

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

// Keeps its widget just above the bottom banner: the banner's height with its margin, in
// layout units, plus `imageOffset` from the layout.
class AdBannerBackground final : public scene::ComponentOf<AdBannerBackground> {
 public:
  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void OnDestroyed() override;
  void OnBannerHeightUpdate();
  float imageOffset = 0;

 private:
  sigc::connection _update;
};

}  // namespace tessgrid
