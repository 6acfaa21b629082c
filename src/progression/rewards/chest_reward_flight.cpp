/*
 * Shows a chest's rotate items arriving at a counter, along one of two routes that both end in
 * ShowAdded. Offer asks the ad manager for a video and either shows the extra-reward popup or
 * calls the given openChest. The popup answers through static hooks set by Listen, while PlayChest
 * waits for the clip's own event and flies the coin itself. Bind has to come first, since the
 * other steps give up without an owner, and Stop takes the hooks down again. No items are granted
 * here; the final number is read from RotateManager.
 */
#include "progression/rewards/chest_reward_flight.h"

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "core/audio/audio_system.h"
#include "core/ui/ui_manager.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"
#include "experiments/game_ab_test.h"
#include "progression/rewards/extra_reward_popup.h"
#include "progression/rotate_manager.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
int RotateItems() {
  return RotateManager::Instance() ? RotateManager::Instance()->ItemCount() : 0;
}
}  // namespace

void ChestRewardFlight::Bind(BaseUI& owner, Parts parts) {
  _owner = &owner;
  _parts = std::move(parts);
}

void ChestRewardFlight::Listen(std::function<void()> landed) {
  if (!_owner) return;
  // The hooks are static members of the popup, so they serve one listener at a time and a second
  // Listen replaces the first. Scene::Guard ties them to the owner.
  ExtraRewardPopupLogic::OnAdShowSuccess = scene::Guard(*_owner, [this] { IncreaseRotateCountTextAdded(); });
  ExtraRewardPopupLogic::OnFlyCoinAnimComplete = scene::Guard(*_owner, [this, landed] {
    PlayAddRotateAnim();
    if (landed) landed();
  });
}

void ChestRewardFlight::PlayAddRotateAnim() {
  // A chest of 3 items shows "+3", or "+5" when the video was watched. The flag is then cleared so
  // that the next offer starts without the extra.
  ShowAdded(_count + (_hasGotExtraReward ? EXTRA_ITEMS : 0));
  _hasGotExtraReward = false;
  // With a landing hook set, the popup leaves its own closing to that hook, so it has to be closed
  // here.
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::ExtraRewardPopup);
}

void ChestRewardFlight::Stop() {
  _flyEvent.disconnect();
  if (scene::Node* coin = _parts.coin.Get()) coin->SetActive(false);
  ExtraRewardPopupLogic::OnAdShowSuccess = nullptr;
  ExtraRewardPopupLogic::OnFlyCoinAnimComplete = nullptr;
  _hasGotExtraReward = false;
}

void ChestRewardFlight::Offer(int count, EGameMode mode, const std::string& timingPosition,
                              std::function<void()> openChest) {
  // Kept before any branch, because PlayAddRotateAnim reads it later, when the popup's coin lands.
  _count = count;
  GameAdManager* ads = GameAdManager::Instance();
  // When no offer can be made the chest opens at once, so the player still sees the reward.
  if (!GameABTest::IsExtraRewardTest() || !ads || !_owner) {
    if (openChest) openChest();
    return;
  }
  std::string adShowId = GameAdManager::CreateAdShowId();
  if (GameAnalytics::Initialized()) AnalyticsAd::RewardAdShowTiming(adShowId, "freeRotateVideo_new", timingPosition);
  ads->IsRewardAdValid("freeRotateVideo_new", "puzzle_tips_rv",
                       scene::Guard(*_owner, [this, adShowId, count, mode, openChest](bool valid) {
                         // The answer may come after the owner was hidden; then neither the popup
                         // nor the chest opens.
                         if (!_owner->IsActive()) return;
                         if (!valid) {
                           if (openChest) openChest();
                           return;
                         }
                         FlyCoinAnimData data;
                         // The coin heads for flyTarget, then for the counter, and with neither
                         // the target stays at its default of (0, 0).
                         if (scene::Node* to = _parts.flyTarget.Get())
                           data.TargetPosition = to->WorldPosition();
                         else if (_parts.counter)
                           data.TargetPosition = _parts.counter->GetNode()->WorldPosition();
                         data.RotateCountAdded = count;
                         data.GameMode = mode;
                         data.AdShowId = adShowId;
                         if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::ExtraRewardPopup, data);
                       }));
}

void ChestRewardFlight::PlayChest(int count, std::function<void()> onFly, std::function<void()> onLanded) {
  _count = count;
  anim::ClipComponent* chest = _parts.chest.Get();
  if (!chest || !_owner) return;
  // Drops a handler left by an earlier play that never reached its event; otherwise onFly would
  // run twice.
  _flyEvent.disconnect();
  // Connected before Play below, so the event cannot fire unheard. The handler disconnects itself
  // first, which keeps a repeated event from launching a second coin.
  _flyEvent = chest->GetAnimator().OnEvent(FlyEvent, scene::Guard(*_owner, [this, onFly, onLanded] {
                                             _flyEvent.disconnect();
                                             if (onFly) onFly();
                                             scene::Node* coin = _parts.coin.Get();
                                             // With nothing to fly, the landing steps run at once
                                             // and in the same order as after a flight.
                                             if (!coin || !_parts.counter) {
                                               if (onLanded) onLanded();
                                               ShowAdded(_count);
                                               return;
                                             }
                                             // The resting place is kept so that landing can put
                                             // the hidden coin back for the next flight.
                                             glm::vec2 home = coin->Position();
                                             coin->SetActive(true);
                                             coin->SetScale(1.0f);
                                             scene::Node* to =
                                                 _parts.target ? _parts.target.Get() : _parts.counter->GetNode();
                                             // The destination may hang under another parent, so
                                             // its world position is converted into the space of
                                             // the coin's parent.
                                             glm::vec2 target = coin->Parent()->WorldToLocal(to->WorldPosition());
                                             auto flight = anim::MoveTo(*coin, target, COIN_TIME);
                                             flight->SetEase(anim::Ease::InOutQuad);
                                             flight->onComplete.connect(scene::Guard(*_owner, [this, home, onLanded] {
                                               if (scene::Node* c = _parts.coin.Get()) {
                                                 c->SetActive(false);
                                                 c->SetPosition(home);
                                               }
                                               if (onLanded) onLanded();
                                               ShowAdded(_count);
                                             }));
                                           }));
  AudioPlayer::PlayAudio(GameAudioType::BoxOpen);
  chest->GetAnimator().Play(OpenState);
}

void ChestRewardFlight::ShowAdded(int count) {
  widgets::Text* added = _parts.added.Get();
  if (!added || !_owner) return;
  scene::Node& node = *added->GetNode();
  added->SetText(fmt::format("+{}", count));
  // A fade still running or just ended may have left the label transparent.
  node.SetAlpha(1);
  auto fade = anim::FadeTo(node, 0, FADE_TIME);
  fade->SetDelay(FADE_DELAY);
  fade->onComplete.connect(scene::Guard(*_owner, [this] {
    if (widgets::Text* a = _parts.added.Get()) {
      // The label is hidden by being empty, with its alpha restored for the next use.
      a->SetText("");
      a->GetNode()->SetAlpha(1);
    }
    // The counter takes the manager's current total instead of adding the shown amount, so it
    // stays right if the total changed during the fade.
    if (_parts.counter) _parts.counter->SetText(std::to_string(RotateItems()));
  }));
}

}  // namespace tessgrid
