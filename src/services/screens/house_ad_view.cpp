#include "services/screens/house_ad_view.h"

#include <cmath>

#include "core/ui/ui_manager.h"
#include "engine/context.h"
#include "engine/i18n/localization.h"
#include "engine/log.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "platform/ad_presentation.h"
#include "services/ads/game_ad_manager.h"
#include "services/screen_helper.h"

namespace tessgrid {

namespace {
widgets::Text* TextOf(scene::Node* root, std::string_view path) {
  scene::Node* n = root ? root->Find(path) : nullptr;
  return n ? n->Get<widgets::Text>() : nullptr;
}

void SetTerm(scene::Node* root, std::string_view path, std::string_view key) {
  if (auto* t = TextOf(root, path)) t->SetText(i18n::Localization::Get().Translate(key));
}
}  // namespace

scene::Node* HouseAdView::Attach(scene::Node* parent) {
  UIManager* ui = UIManager::Instance();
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
  SetTerm(_card, "Panel/Label", "house_ad_label");
  SetTerm(_preAd, "Label", "pre_ad_title");
  SetTerm(_banner, "Label", "house_ad_label");
  SetTerm(_banner, "Tip", "house_ad_tip_daily");
  if (scene::Node* close = _card->Find("Panel/Close"))
    if (auto* b = close->Get<widgets::Button>())
      _close = b->onClick.connect([] {
        if (AdPresentation::close) AdPresentation::close();
      });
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
  auto ad = AdPresentation::showing ? AdPresentation::showing() : std::nullopt;
  _card->SetActive(ad.has_value());
  _preAd->SetActive(!ad && PreAdLoadDialog::IsShowing());
  _banner->SetActive(!ad && AdPresentation::bannerShowing && AdPresentation::bannerShowing());
  if (!ad) {
    _shownTip.clear();
    _shownSeconds = -1;
    return;
  }
  if (ad->tipKey != _shownTip) {
    _shownTip = ad->tipKey;
    SetTerm(_card, "Panel/Tip", ad->tipKey);
  }
  int left = static_cast<int>(std::ceil(ad->endsAt - Context::Get().clock.realTime));
  if (left != _shownSeconds) {
    _shownSeconds = left;
    if (auto* t = TextOf(_card, "Panel/Countdown"))
      t->SetText(ad->rewarded ? i18n::Localization::Get().Format("house_ad_reward_wait", {std::to_string(left)})
                              : std::string());
  }
}

void AdBannerBackground::Configure(const scene::Markup& m) {
  imageOffset = m.attributes.Float("imageOffset", imageOffset);
}

void AdBannerBackground::OnCreated() {
  _update = GameAdManager::OnBannerHeightUpdate.connect([this] { OnBannerHeightUpdate(); });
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
  float units = render * 1080.0f / static_cast<float>(ScreenHelper::RenderWidth);
  GetNode()->SetPosition({0, units + imageOffset});
}

}  // namespace tessgrid
