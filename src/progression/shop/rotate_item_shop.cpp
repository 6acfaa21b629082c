/*
 * Runs the rotate item shop dialog in one of two variants, chosen by IsRotateFreeAdTest: a ladder
 * with a free item, videos and progress points, or a single video button with a cool-down. Clicks
 * ask RotateManager or the ad manager for a grant and do not touch the count themselves. The
 * manager's signals come back through the listeners set in AddEvents, and those redraw the button
 * and start the icon effects. The shown count may therefore trail the real one until an effect
 * ends and ShowCount reads it again.
 */
#include "progression/shop/rotate_item_shop.h"

#include <random>

#include "analytics/analytics_senders.h"
#include "core/audio/audio_system.h"
#include "core/time/date_extension.h"
#include "core/ui/ui_manager.h"
#include "core/util/const.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/tween_component.h"
#include "engine/context.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"
#include "experiments/game_ab_test.h"
#include "progression/rotate_manager.h"
#include "services/ads/game_ad_manager.h"
#include "services/ads/game_ads_define.h"
#include "tutorial/tutorial_ui.h"

namespace tessgrid {

namespace {
constexpr const char* SHOP_SCR = "shop_scr";
const std::string BODY = "Dialog/Panel/Body/";
constexpr const char* SHOP_SOUND_LAND = "Audio/coin_land";
// An icon of the get effect waits, flies to the count, then fades where it landed.
constexpr float GET_WAIT = 0.5f, GET_MOVE = 0.8f, GET_FADE = 0.5f;
constexpr float PROGRESS_ICON_WAIT = 0.5f, PROGRESS_ICON_MOVE = 0.3f;
constexpr float ADDED_DELAY = 0.3f, ADDED_FADE = 0.5f;
// The finger that points at the video button, in the button's own units.
constexpr glm::vec2 FINGER_FROM{160, -50}, FINGER_TO{160, 0};
constexpr float FINGER_SPEED = 50;
constexpr int FINGER_SORTING_ORDER = 215;

float Jitter() {
  return std::uniform_real_distribution<float>(-RotateItemShopLogic::EFFECT_JITTER,
                                               RotateItemShopLogic::EFFECT_JITTER)(Context::Get().random);
}

// Only the first "{0}" is replaced, and the 3 is the length of that mark. A translation without
// the mark comes back unchanged, so the value is then not shown.
std::string Format(std::string_view key, const std::string& value) {
  std::string text = i18n::Localization::Get().Translate(key);
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// Plays a node's tweens of one id from the start, or puts them at their end.
void PlayTweens(scene::Node* node, std::string_view id, bool toEnd) {
  if (!node) return;
  // The search does not stop at the first match: every tween component on the node that carries
  // the id is completed or restarted.
  for (std::size_t i = 0; i < node->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<anim::TweenComponent*>(node->ComponentAt(i)); c && c->Id() == id && c->Get()) {
      if (toEnd)
        c->Get()->Complete();
      else
        c->Get()->Restart();
    }
}

// A copy of the icon template at a world point, flying to another after a wait.
anim::ValueTweenPtr LaunchIcon(scene::Node& templ, scene::Node& root, glm::vec2 fromWorld, glm::vec2 toWorld,
                               float wait, float move, scene::Ref<scene::Node>& icon) {
  // The template is kept inactive, so the copy has to be switched on. The target is converted to
  // the root's local space because the copy is the root's child. The icon is not removed here:
  // each caller destroys it through the reference handed back.
  scene::Node* copy = templ.Instantiate(&root);
  copy->SetActive(true);
  copy->SetWorldPosition(fromWorld);
  icon = scene::Ref<scene::Node>(copy);
  auto tween = anim::MoveTo(*copy, root.WorldToLocal(toWorld), move);
  tween->SetDelay(wait).SetEase(anim::Ease::InOutSine);
  return tween;
}
}  // namespace

// The row starts over after each full round. With a length of 6, five openings light five points,
// the sixth gives 6 % 6 = 0 and clears the row, and the eighth lights two.
int RotateItemShopLogic::LitPoints(int freeRewardOpenCount) {
  return freeRewardOpenCount % Const::RotateFreeRewardProgressLength;
}

void RotateItemShopLogic::OnCreate() {
  _ui.closeBtn = Bind<UIButton>("Dialog/Panel/Close");
  _ui.freeAdBtn = Bind<UIButton>("FreeAdBtn");
  _ui.rotateCountText = Bind<widgets::Text>(BODY + "RotateCount/Value");
  _ui.rotateCountTextAdded = Bind<widgets::Text>("RotateCountAdded");
  _ui.rotateCountIconTrs = BindNode(BODY + "RotateCount/Icon");
  _ui.rewardRotateCountText = Bind<widgets::Text>("RewardRotateCount");
  _ui.expGroupObj = BindNode("ExpGroup");
  _ui.expProgressObj = BindNode("ExpProgress");
  // Node names count from 1 and the vectors from 0, so Step1 sits at index 0. A step whose node is
  // not found still takes its slot, which keeps the later points at the right index;
  // SetProgressPoints skips the null.
  for (int i = 1; i <= Const::RotateFreeRewardProgressLength; ++i) {
    _ui.progressPoints.push_back(BindNode(BODY + "ExpProgress/Step" + std::to_string(i) + "/Lit"));
    _ui.progressPointAnims.push_back(_ui.progressPoints.back());
  }
  _ui.expFreeRewardObj = BindNode(BODY + "FreeAdBtn/Face/Free");
  _ui.expFreeAdObj = BindNode(BODY + "FreeAdBtn/Face/Ad");
  _ui.expCdTimeText = Bind<widgets::Text>("CdTime");
  _ui.expCoinEffTemplate = BindNode("CoinEffTemplate");
  _ui.expCoinEffRoot = BindNode("CoinEffRoot");
  _ui.expCoinEffStart = BindNode("CoinEffStart");
  // The sixth step is the target of PlayProgressEffect and also the place from which PlayGetEffect
  // sends its icons to the count.
  _ui.expCoinEffEnd = BindNode(BODY + "ExpProgress/Step6");
  _ui.expCoinEffEndAnim = BindNode(BODY + "ExpProgress/Step6/Glow");
  _ui.controlGroupObj = BindNode("ControlGroup");
  _ui.controlFreeObj = BindNode("ControlFree");
  _ui.adFreeImage = BindNode(BODY + "FreeAdBtn/Face/Ad/Content/Icon");
  _ui.adCdTimeObj = BindNode(BODY + "FreeAdBtn/Face/Ad/Content/AdCdTime");
  _ui.adCdTimeText = _ui.adCdTimeObj ? _ui.adCdTimeObj->Get<widgets::Text>() : nullptr;
  if (_ui.expCoinEffTemplate) _ui.expCoinEffTemplate->SetActive(false);
  // With the shop's placement loaded at every showing, nothing is loaded here.
  if (!GameABTest::IsShopLoadFreeRotateVideo())
    if (GameAdManager* ads = GameAdManager::Instance()) ads->LoadRewardAds();
}

void RotateItemShopLogic::OnShow(bool) {
  if (GameABTest::IsShopLoadFreeRotateVideo())
    if (GameAdManager* ads = GameAdManager::Instance()) ads->LoadRotateRewardAds();
  // The dialog is made anew for every opening, so its in-animation plays every time.
  PlayInAnimation();
  _opened = true;
  // Cleared at every opening so that UpdateFreeRotateState reports the video face and makes a new
  // show id once per opening.
  _isRvBtnShown = false;
  _nextUpdateTime = 0;
  const bool ladder = GameABTest::IsRotateFreeAdTest();
  for (scene::Node* n : {_ui.expGroupObj, _ui.expProgressObj,
                         _ui.rewardRotateCountText ? _ui.rewardRotateCountText->GetNode() : nullptr})
    if (n) n->SetActive(ladder);
  for (scene::Node* n : {_ui.controlGroupObj, _ui.controlFreeObj})
    if (n) n->SetActive(!ladder);
  ShowCount();
  if (!ladder) {
    // This variant has no free item, so the video face stays on and only its inner icon and
    // countdown change places.
    if (_ui.expFreeRewardObj) _ui.expFreeRewardObj->SetActive(false);
    if (_ui.expFreeAdObj) _ui.expFreeAdObj->SetActive(true);
    if (_ui.expCdTimeText) _ui.expCdTimeText->GetNode()->SetActive(false);
    RefreshAdCountdown();
    // RefreshAdCountdown has just set the flag but skips the nodes when the flag did not change.
    // Forcing it here brings both nodes in line with the flag, whatever state the dialog was built
    // in. PointAtVideo reads the same flag and so has to come after.
    UpdateAdActiveState(_adInCD, true);
    PointAtVideo();
    if (_ui.expCoinEffEndAnim) _ui.expCoinEffEndAnim->SetActive(false);
    if (_ui.rotateCountTextAdded) _ui.rotateCountTextAdded->SetText("");
    return;
  }
  UpdateFreeRotateState();
  SetProgressPoints(true);
  if (_ui.rewardRotateCountText)
    _ui.rewardRotateCountText->SetText(
        Format("ui_shop_next_reward", std::to_string(RotateManager::Instance()->GetNextFreeRotateRewardCount())));
  RefreshCountdown();
  PointAtVideo();
  if (_ui.expCoinEffEndAnim) _ui.expCoinEffEndAnim->SetActive(false);
  if (_ui.rotateCountTextAdded) _ui.rotateCountTextAdded->SetText("");
}

void RotateItemShopLogic::PointAtVideo() {
  // The pointer form of any_cast gives null for an empty or different argument instead of
  // throwing, so a shop opened without RotateShopArgs simply shows no finger.
  const auto* args = std::any_cast<RotateShopArgs>(&_arg);
  if (!args || !args->ShowFinger || _adInCD) return;
  if (GameAdManager* ads = GameAdManager::Instance()) ads->LoadRotateRewardAds();
  if (_ui.freeAdBtn)
    _finger = scene::Ref<scene::Node>(TutorialUI::Instance().ShowFinger(
        _ui.freeAdBtn->GetNode(), FINGER_FROM, FINGER_TO, FINGER_SPEED, false, FINGER_SORTING_ORDER));
}

void RotateItemShopLogic::HideFinger() {
  // The overlay's one finger may be pointing for someone else by now: take away only ours.
  if (_finger && TutorialUI::Instance().Finger() == _finger.Get()) TutorialUI::Instance().HideFinger();
  _finger.Reset();
}

void RotateItemShopLogic::AddEvents() {
  OnClick(_ui.freeAdBtn, [this] { OnAdBtnClick(); });
  OnClick(_ui.closeBtn, [this] { OnCloseBtnClick(); });
  RotateManager& rm = *RotateManager::Instance();
  Subscribe(rm.AddRotateAdListener([this] { OnAdShow(); }));
  Subscribe(rm.AddRotateCountListener([this](RotateSourceType s, int n) { UpdateRotateItemCount(s, n); }));
  Subscribe(rm.AddRotateCountUniformityListener([this] { RotateCountUniformity(); }));
  Subscribe(rm.AddRotateFreeRewardListener([this] { OnFreeRotateRewarded(); }));
}

void RotateItemShopLogic::RemoveEvents() {}

void RotateItemShopLogic::OnClose() {
  HideFinger();
  _opened = false;
  _effects.CancelAll();
}

// Back only starts the closing animation, as the close button does; the dialog is really closed in
// OnOutAnimationFinished.
bool RotateItemShopLogic::OnBackClicked() {
  PlayOutAnimation();
  return true;
}

void RotateItemShopLogic::OnOutAnimationFinished() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::RotateItemShop);
}

void RotateItemShopLogic::OnCloseBtnClick() {
  AnalyticsScrShow::ShowScr("home_scr", SHOP_SCR);
  AnalyticsBtnClick::ClickBtn("close_btn", SHOP_SCR);
  PlayOutAnimation();
}

void RotateItemShopLogic::Update(float) {
  if (!_opened) return;
  double now = Context::Get().clock.realTime;
  if (now < _nextUpdateTime) return;
  _nextUpdateTime += 1.0;
  if (!GameABTest::IsRotateFreeAdTest()) {
    if (_adInCD) RefreshAdCountdown();
    return;
  }
  RefreshCountdown();
}

void RotateItemShopLogic::ShowCount() {
  if (_ui.rotateCountText) _ui.rotateCountText->SetText(std::to_string(RotateManager::Instance()->ItemCount()));
}

// Shows the wait only while time is left; at zero or below the text is hidden. The button state is
// worked out again on each call, so the free face appears when the wait runs out while the shop is
// open.
void RotateItemShopLogic::RefreshCountdown() {
  std::int64_t left = RotateManager::Instance()->GetNextFreeRewardTime() - DateExtension::TimestampMs();
  if (scene::Node* node = _ui.expCdTimeText ? _ui.expCdTimeText->GetNode() : nullptr) {
    node->SetActive(left > 0);
    if (left > 0) _ui.expCdTimeText->SetText(Format("ui_shop_next_free", TimeUtils::MillisecondsToString(left)));
  }
  UpdateFreeRotateState();
}

void RotateItemShopLogic::UpdateFreeRotateState() {
  const bool free = RotateManager::Instance()->IsFreeRewardValid();
  if (_ui.expFreeRewardObj) _ui.expFreeRewardObj->SetActive(free);
  if (_ui.expFreeAdObj) _ui.expFreeAdObj->SetActive(!free);
  // This runs at every refresh, so the flag limits the report to the first time the video face is
  // seen. If the shop opens on the free face, the flag stays clear and the report waits until the
  // video face takes over. The id made here is the one later passed to ShowRewardAd.
  if (free || _isRvBtnShown) return;
  _isRvBtnShown = true;
  _adShowId = GameAdManager::CreateAdShowId();
  AnalyticsAd::RewardAdShowTiming(_adShowId, GameAdsDefine::PlacementId::RotateVideo,
                                  GameAdsDefine::Position::RV_ITEM_SHOP);
}

void RotateItemShopLogic::SetProgressPoints(bool settle) {
  const int lit = LitPoints(RotateManager::Instance()->FreeRewardOpenCount());
  for (std::size_t i = 0; i < _ui.progressPoints.size(); ++i) {
    scene::Node* point = _ui.progressPoints[i];
    if (!point) continue;
    // Index i stands for step i + 1: with three lit, indexes 0 to 2 are on and 3 upwards are off.
    const bool on = lit >= static_cast<int>(i) + 1;
    // Read before SetActive, which would otherwise make every lit point look as if it had been lit
    // before. A newly lit point then has its pop tween left alone, while the others are put at its
    // end.
    const bool was = point->ActiveSelf();
    point->SetActive(on);
    // A point that lights now pops in; on opening they stand as they are.
    if (on && (settle || was)) PlayTweens(_ui.progressPointAnims[i], "pop", true);
  }
}

void RotateItemShopLogic::OnAdBtnClick() {
  RotateManager& rm = *RotateManager::Instance();
  if (!GameABTest::IsRotateFreeAdTest()) {
    // The cool-down variant: one button, a video whenever the cool-down has passed.
    _isFreeTipOn = false;
    HideFinger();
    if (_adInCD || !rm.IsAdValid()) return;
  } else if (rm.IsFreeRewardValid()) {
    // A waiting free item goes before a video. Nothing is redrawn here; OnFreeRotateRewarded does
    // that when the manager's signal arrives.
    rm.RequestFreeRotate();
    return;
  }
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) {
    // Having no ad manager is treated like having no video: the click is reported with "0" and the
    // popup is shown.
    OnAdsValid(false);
    return;
  }
  // The callbacks can arrive after the dialog is gone, so they hold a reference they test each
  // time instead of the bare pointer. The show id is copied for the same reason, as the member
  // cannot be read by then.
  scene::Ref<RotateItemShopLogic> self(this);
  const std::string adShowId = _adShowId;
  ads->ShowRewardAd(
      adShowId, true, GameAdsDefine::Position::RV_ITEM_SHOP, GameAdsDefine::Position::RV_ITEM_SHOP,
      [self, adShowId](bool valid) {
        // With the shop gone, a valid video is still reported, but an invalid one is dropped
        // without a report or popup.
        if (RotateItemShopLogic* shop = self.Get())
          shop->OnAdsValid(valid);
        else if (valid)
          AnalyticsAd::ClickShopRvBtn(
              "rv_rotate_btn", "1",
              {adShowId, GameAdsDefine::PlacementId::RotateVideo, "reward", GameAdsDefine::Position::RV_ITEM_SHOP});
      },
      [self](const std::string& adPlatform) {
        if (RotateItemShopLogic* shop = self.Get())
          shop->OnAdsSuccess(adPlatform);
        else  // a watched video is paid even when the shop has been closed meanwhile
          RotateManager::Instance()->ReceiveRotateFromShopRv();
      },
      [self](const std::string& adPlatform) {
        if (RotateItemShopLogic* shop = self.Get()) shop->OnAdsFailure(adPlatform);
      });
}

void RotateItemShopLogic::OnAdsSuccess(const std::string&) {
  RotateManager::Instance()->ReceiveRotateFromShopRv();
}

void RotateItemShopLogic::OnAdsFailure(const std::string&) {}

void RotateItemShopLogic::UpdateAdActiveState(bool inCd, bool force) {
  // Leaves the nodes alone when nothing changed, unless the caller forces a redraw.
  if (inCd == _adInCD && !force) return;
  _adInCD = inCd;
  if (_ui.adFreeImage) _ui.adFreeImage->SetActive(!inCd);
  if (_ui.adCdTimeObj) _ui.adCdTimeObj->SetActive(inCd);
}

// Update calls this only while the cool-down flag is on. The call that finds no time left clears
// the flag, brings the video icon back and so ends the refreshes, until OnAdShow finds a new time
// stamp.
void RotateItemShopLogic::RefreshAdCountdown() {
  std::int64_t left = RotateManager::Instance()->NextFreeAdTimeStamp() - DateExtension::TimestampMs();
  UpdateAdActiveState(left > 0, false);
  if (left > 0 && _ui.adCdTimeText) _ui.adCdTimeText->SetText(TimeUtils::MillisecondsToString(left));
}

void RotateItemShopLogic::OnAdsValid(bool valid) {
  if (valid) {
    AnalyticsAd::ClickShopRvBtn(
        "rv_rotate_btn", "1",
        {_adShowId, GameAdsDefine::PlacementId::RotateVideo, "reward", GameAdsDefine::Position::RV_ITEM_SHOP});
    return;
  }
  AnalyticsAd::ClickShopRvBtn("rv_rotate_btn", "0");
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::NoRewardAdPopup);
}

void RotateItemShopLogic::UpdateRotateItemCount(RotateSourceType source, int n) {
  // A change of zero or less is shown at once. A positive one from the shop's own two sources, say
  // 3 from a video, sends three icons, and the number changes only when they have landed. Other
  // positive grants leave the text alone until a uniformity signal or a later ShowCount.
  if (n <= 0) {
    ShowCount();
    return;
  }
  if (source == RotateSourceType::Ad || source == RotateSourceType::RotateShopFree) _effects.Start(PlayGetEffect(n));
}

void RotateItemShopLogic::RotateCountUniformity() {
  ShowCount();
}

void RotateItemShopLogic::OnAdShow() {
  if (!GameABTest::IsRotateFreeAdTest()) {
    // Reads the next video time again, which turns the button to its countdown if that time lies
    // ahead.
    RefreshAdCountdown();
    return;
  }
  AfterLadderGrant();
}

void RotateItemShopLogic::OnFreeRotateRewarded() {
  UpdateFreeRotateState();
  RefreshCountdown();
  AfterLadderGrant();
}

void RotateItemShopLogic::AfterLadderGrant() {
  SetProgressPoints(false);
  const int k = RotateManager::Instance()->GetNextFreeRotateRewardCount();
  // With a multiple of 3, a next reward of 1 is written at once. A next reward of 3 starts the
  // icon effect instead, and the text changes when its last icon lands.
  if (k < Const::RotateFreeRewardMultipleNum - 1) {
    if (_ui.rewardRotateCountText) _ui.rewardRotateCountText->SetText(Format("ui_shop_next_reward", std::to_string(k)));
  } else if (k == Const::RotateFreeRewardMultipleNum) {
    _effects.Start(PlayProgressEffect(k));
  }
}

Task RotateItemShopLogic::PlayGetEffect(int n) {
  // A fresh object marks this run as the current one. Icons still flying from an earlier run hold
  // the old object, so they no longer match and cannot lower the new run's count. Their copy also
  // keeps the old object alive, so its address cannot be given to the new one.
  _rotateEffectLockObj = std::make_shared<int>(0);
  std::shared_ptr<int> lock = _rotateEffectLockObj;
  _rotateEffectCount = 0;
  scene::Node *templ = _ui.expCoinEffTemplate, *root = _ui.expCoinEffRoot, *from = _ui.expCoinEffEnd,
              *to = _ui.rotateCountIconTrs;
  if (!templ || !root || !from || !to) co_return;
  for (int i = 0; i < n; ++i) {
    if (i > 0) co_await Seconds(EFFECT_GAP);
    // Checked after each wait, because the shop may have closed in the meantime and the nodes
    // below must not be used then.
    if (EffectsStopped()) co_return;
    glm::vec2 start = from->WorldPosition();
    // A single icon leaves from the exact point; several are scattered so that they do not lie on
    // top of each other.
    if (n > 1) start += glm::vec2(Jitter(), Jitter());
    // Counts icons in the air, raised at launch and lowered at landing. An icon needs 0.5 + 0.8 =
    // 1.3 seconds, so EFFECT_GAP has to stay below that; with a longer gap the count would reach
    // zero between two icons and ShowAdded would run early.
    ++_rotateEffectCount;
    scene::Ref<scene::Node> icon;
    auto fly = LaunchIcon(*templ, *root, start, to->WorldPosition(), GET_WAIT, GET_MOVE, icon);
    fly->onComplete.connect(Guard(*this, [this, lock, n, icon] {
      // The icon fades where it landed, then goes.
      if (scene::Node* landed = icon.Get())
        anim::FadeTo(*landed, 0, GET_FADE)->onComplete.connect([icon] {
          if (scene::Node* gone = icon.Get()) gone->Destroy();
        });
      // Placed after the fade is set up, so icons of an earlier run still fade and are destroyed
      // but make no sound and do not count.
      if (lock != _rotateEffectLockObj) return;
      if (AudioSystem* audio = AudioSystem::Instance()) audio->Play(SHOP_SOUND_LAND);
      if (--_rotateEffectCount > 0) return;
      ShowAdded(n);
    }));
  }
}

// Ends a get effect. For one icon the number changes about 0.5 + 0.8 + 0.3 + 0.5 = 2.1 seconds
// after the grant. It is read from the manager at that moment, so grants made in between are
// included.
void RotateItemShopLogic::ShowAdded(int n) {
  if (!_ui.rotateCountTextAdded) {
    ShowCount();
    return;
  }
  scene::Node* added = _ui.rotateCountTextAdded->GetNode();
  // A fade left from an earlier grant would go on lowering the alpha of the new text, so it is
  // stopped first, and the alpha it had reached is set back to full.
  anim::KillTweens(*added);
  added->SetAlpha(1);
  // The count reads the old number while "+n" fades, and the real one after.
  _ui.rotateCountTextAdded->SetText("+" + std::to_string(n));
  auto fade = anim::FadeTo(*added, 0, ADDED_FADE);
  fade->SetDelay(ADDED_DELAY);
  fade->onComplete.connect(Guard(*this, [this] {
    // The text is emptied before its alpha is restored, which leaves the label ready for the next
    // grant without showing the old "+n" again.
    _ui.rotateCountTextAdded->SetText("");
    _ui.rotateCountTextAdded->GetNode()->SetAlpha(1);
    ShowCount();
  }));
}

Task RotateItemShopLogic::PlayProgressEffect(int k) {
  co_await Seconds(PROGRESS_WAIT);
  if (EffectsStopped()) co_return;
  // The glow is switched off first, so that it comes on with the first icon to land.
  if (_ui.expCoinEffEndAnim) _ui.expCoinEffEndAnim->SetActive(false);
  scene::Node *templ = _ui.expCoinEffTemplate, *root = _ui.expCoinEffRoot, *from = _ui.expCoinEffStart,
              *to = _ui.expCoinEffEnd;
  if (!templ || !root || !from || !to) co_return;
  // This effect counts its own icons down: nothing else raises the shop's effect count.
  auto pending = std::make_shared<int>(k);
  // The pending number starts at the full k, so it cannot reach zero before the last icon has been
  // launched, however long the gap between launches is.
  for (int i = 0; i < k; ++i) {
    if (i > 0) co_await Seconds(EFFECT_GAP);
    if (EffectsStopped()) co_return;
    glm::vec2 start = from->WorldPosition() + glm::vec2(Jitter(), Jitter());
    scene::Ref<scene::Node> icon;
    auto fly = LaunchIcon(*templ, *root, start, to->WorldPosition(), PROGRESS_ICON_WAIT, PROGRESS_ICON_MOVE, icon);
    fly->onComplete.connect(Guard(*this, [this, pending, icon, k] {
      if (scene::Node* ic = icon.Get()) ic->Destroy();
      if (_ui.expCoinEffEndAnim) {
        _ui.expCoinEffEndAnim->SetActive(true);
        // Restarted at each landing, so with k = 3 the step pulses three times, while the reward
        // text below is written once, when the pending number goes from 1 to 0.
        PlayTweens(_ui.expCoinEffEndAnim, "pulse", false);
      }
      if (--*pending == 0 && _ui.rewardRotateCountText)
        _ui.rewardRotateCountText->SetText(Format("ui_shop_next_reward", std::to_string(k)));
    }));
  }
}

}  // namespace tessgrid
