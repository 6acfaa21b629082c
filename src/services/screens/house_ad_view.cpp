/*
 * The view asks AdPresentation for its state on every update instead of receiving events, and
 * shows the card, the notice or the banner to match. The last tip and the last second shown are
 * remembered, so texts and pictures are rewritten only when they change. The banner background
 * works the other way round: it moves its node when the ad manager signals a new banner height.
 */
#include "services/screens/house_ad_view.h"

#include <algorithm>
#include <cmath>

#include "core/ui/ui_manager.h"
#include "engine/context.h"
#include "engine/i18n/localization.h"
#include "engine/log.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "platform/ad_presentation.h"
#include "services/ads/game_ad_manager.h"
#include "services/screen_helper.h"

namespace tessgrid {

namespace {
// Accepts a null root, and gives null both for a missing node and for a node without a text
// widget, so the callers need a single check.
widgets::Text* TextOf(scene::Node* root, std::string_view path) {
  scene::Node* n = root ? root->Find(path) : nullptr;
  return n ? n->Get<widgets::Text>() : nullptr;
}

void SetTerm(scene::Node* root, std::string_view path, std::string_view key) {
  if (auto* t = TextOf(root, path)) t->SetText(i18n::Localization::Get().Translate(key));
}

void SetSprite(scene::Node* root, std::string_view path, std::string_view sprite) {
  scene::Node* n = root ? root->Find(path) : nullptr;
  if (auto* image = n ? n->Get<widgets::Image>() : nullptr) image->SetSprite(sprite);
}

// Each tip's picture: "house_ad_tip_boxes" shows "housead/tip_boxes".
std::string TipPicture(std::string_view tipKey) {
  constexpr std::string_view PREFIX = "house_ad_tip_";
  // "house_ad_tip_daily" becomes "housead/tip_daily"; a key without the prefix falls back to the
  // picture "housead/tip_boxes".
  std::string_view name = tipKey.starts_with(PREFIX) ? tipKey.substr(PREFIX.size()) : "boxes";
  return "housead/tip_" + std::string(name);
}
}  // namespace

scene::Node* HouseAdView::Attach(scene::Node* parent) {
  UIManager* ui = UIManager::Instance();
  // A null parent puts the view on the UI canvas instead. Without a UI manager the result is null
  // too, and the same error is logged.
  scene::Node* view = ui ? ui->LoadView(PATH, parent ? parent : ui->UICanvasNode()) : nullptr;
  if (!view) log::Error("the house ads have no view: {} did not load", PATH);
  return view;
}

void HouseAdView::OnCreated() {
  scene::Node* root = GetNode();
  _card = root->Find("Card");
  _preAd = root->Find("PreAd");
  _banner = root->Find("Banner");
  if (!_card || !_preAd || !_banner) {
    log::Error("layout {}: missing Card, PreAd or Banner", PATH);
    return;
  }
  SetTerm(_card, "Panel/Label/Text", "house_ad_label");
  SetTerm(_card, "Panel/Heading", "house_ad_tip_heading");
  SetTerm(_preAd, "Panel/Label", "pre_ad_title");
  SetTerm(_preAd, "Panel/Note", "pre_ad_note");
  SetTerm(_banner, "Label", "house_ad_label");
  SetTerm(_banner, "Tip", "house_ad_tip_daily");
  if (scene::Node* close = _card->Find("Panel/Close"))
    if (auto* b = close->Get<widgets::Button>())
      _close = b->onClick.connect([] {
        // The hook is looked up at the click, so it may be set after the view is made. The card is
        // not hidden here: Refresh does that once `showing` reports no ad.
        if (AdPresentation::close) AdPresentation::close();
      });
  // Sets the visible parts right away instead of leaving the layout's own state until the first
  // Update.
  Refresh();
}

void HouseAdView::OnDestroyed() {
  _close.disconnect();
}

void HouseAdView::Update(float) {
  Refresh();
}

void HouseAdView::Refresh() {
  if (!_card) return;
  // An unset hook counts as no ad. While there is an ad, the notice and the banner both stay
  // hidden.
  auto ad = AdPresentation::showing ? AdPresentation::showing() : std::nullopt;
  _card->SetActive(ad.has_value());
  _preAd->SetActive(!ad && PreAdLoadDialog::IsShowing());
  _banner->SetActive(!ad && AdPresentation::bannerShowing && AdPresentation::bannerShowing());
  if (!ad) {
    // Forgetting the last tip and second makes the next ad fill in its card again, even when it
    // brings the same tip.
    _shownTip.clear();
    _shownSeconds = -1;
    return;
  }
  if (ad->tipKey != _shownTip) {
    _shownTip = ad->tipKey;
    SetTerm(_card, "Panel/Tip", ad->tipKey);
    SetSprite(_card, "Panel/Picture", TipPicture(ad->tipKey));
    // A rewarded video is the green card; an interstitial is a plain card.
    SetSprite(_card, "Panel", ad->rewarded ? "ui/card_green" : "ui/card");
  }
  const double now = Context::Get().clock.realTime;
  if (scene::Node* bar = _card->Find("Panel/Progress"))
    if (auto* slider = bar->Get<widgets::Slider>()) {
      // For an ad from 100 to 130, at 107.5 the bar stands at 7.5 / 30 = 0.25. A length of zero or
      // less shows a full bar and avoids the division.
      const double length = ad->endsAt - ad->startedAt;
      slider->SetValue(length > 0 ? static_cast<float>(std::clamp((now - ad->startedAt) / length, 0.0, 1.0)) : 1.0f,
                       false);
    }
  // Rounding up keeps the count at 1 through the last second: 22.5 seconds left reads 23, and 0
  // appears only once the end is reached.
  int left = static_cast<int>(std::ceil(ad->endsAt - now));
  // Update may run many times a second, but the text is translated and formatted only when the
  // whole number changes.
  if (left != _shownSeconds) {
    _shownSeconds = left;
    if (auto* t = TextOf(_card, "Panel/Countdown"))
      t->SetText(i18n::Localization::Get().Format(ad->rewarded ? "house_ad_reward_wait" : "house_ad_close_wait",
                                                  {std::to_string(left)}));
  }
}

void AdBannerBackground::Configure(const scene::Markup& m) {
  imageOffset = m.attributes.Float("imageOffset", imageOffset);
}

void AdBannerBackground::OnCreated() {
  _update = GameAdManager::OnBannerHeightUpdate.connect([this] { OnBannerHeightUpdate(); });
  // Places the widget at once for the height already known, since the signal only tells of later
  // updates.
  OnBannerHeightUpdate();
}

void AdBannerBackground::OnDestroyed() {
  _update.disconnect();
}

void AdBannerBackground::OnBannerHeightUpdate() {
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) return;
  // Screen pixels to render pixels, then to layout units (the canvas is 1080 units wide).
  float render = ScreenHelper::ConvertScreenToGame(static_cast<float>(ads->GetBannerInteractiveHeight()));
  // With a render width of 720, a banner of 144 render pixels becomes 144 * 1080 / 720 = 216
  // units; an offset of 10 then puts the node at y = 226.
  float units = render * 1080.0f / static_cast<float>(ScreenHelper::RenderWidth);
  GetNode()->SetPosition({0, units + imageOffset});
}

}  // namespace tessgrid
