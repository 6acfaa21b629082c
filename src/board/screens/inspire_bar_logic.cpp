/*
 * Runs the offer bar as a small state machine over the game record, which holds the count, the
 * time left and the ended flag. Init must come first, because Update does nothing before it.
 * ResumeBar then shows a running offer at once, while OfferAfterClear asks for a video and reaches
 * StartBar through OnShowInspireAD. Update polls the record: it redraws a live offer and starts
 * EndAni when a shown one stops. _isOnChange keeps Update out while either animation runs, and
 * _showNow says there is a bar to take away.
 */
#include "board/screens/inspire_bar_logic.h"

#include <fmt/format.h>

#include "analytics/analytics_senders.h"
#include "board/rules/board_context.h"
#include "board/view/board_game_services.h"
#include "core/audio/audio_system.h"
#include "core/ui/ui_manager.h"
#include "core/util/number_utils.h"
#include "core/widgets/ui_button.h"
#include "data/save/game_data.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/tween_component.h"
#include "engine/log.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"
#include "progression/rotate_manager.h"
#include "services/ads/game_ad_manager.h"
#include "services/ads/game_ads_define.h"

namespace tessgrid {
namespace {

// What the offer's analytics call its video: the second rotate placement, a reward, shown at the
// offer bar.
constexpr const char* PlacementFreeRotateVideoNew = GameAdsDefine::PlacementId::OtherVideo;
constexpr const char* PlacementTypeReward = "reward";
constexpr const char* PositionRvRewardRv = GameAdsDefine::Position::RV_INSPIRE;

ProtoGameData* Offer() {
  IBoardGameServices* game = IBoardGameServices::Get();
  return game ? game->OfferRecord() : nullptr;
}

// A missing record counts as ended, so without a game service no bar is shown and no tap is paid.
bool OfferEnded() {
  ProtoGameData* d = Offer();
  return !d || d->InspireEnd;
}

bool ModeShowsOffers() {
  IBoardGameServices* game = IBoardGameServices::Get();
  return game && game->ShouldModeShowInspire();
}

// The show and click events both take their ad fields from here, so the two report the same
// placement and position.
AdContext OfferAd() {
  IBoardGameServices* game = IBoardGameServices::Get();
  return AdContext{game ? game->InspireAdShowId() : std::string(), PlacementFreeRotateVideoNew, PlacementTypeReward,
                   PositionRvRewardRv};
}

// A part that the layout lacks is skipped, so callers need not test their refs.
void Show(const scene::Ref<scene::Node>& node, bool shown) {
  if (scene::Node* n = node.Get()) n->SetActive(shown);
}

}  // namespace

void InspireBarLogic::Configure(const scene::Markup& m) {
  _barHideDistance = m.attributes.Float("hide-distance", _barHideDistance);
}

// A path that is not found leaves its ref empty, and later steps skip that part. "Bar" and
// "Bag/Icon" are each kept twice, once as a look to move and once as the button that Init
// connects.
void InspireBarLogic::OnCreated() {
  scene::Node* root = GetNode();
  auto at = [root](const char* path) { return scene::Ref<scene::Node>(root->Find(path)); };
  _inspireBarMask = at("Mask");
  _inspireBarGO = at("Bar");
  _inspireBarBtn = at("Bar");
  auto text = [root](const char* path) {
    scene::Node* n = root->Find(path);
    return scene::Ref<widgets::Text>(n ? n->Get<widgets::Text>() : nullptr);
  };
  _inspireCountText = text("Bar/Face/Count");
  _timeText = text("Bar/Face/Time");
  _originCoinTrs = at("Bar/CoinStart");
  _inspireBagGO = at("Bag");
  _inspireIconGO = at("Bag/Icon");
  _inspireBtn = at("Bag/Icon");
  _inspireIconStableAni = at("Bag/Rest");
  _coinGO = at("Coin");
  HideAll();
}

// The click handlers hold a bare this pointer, so they must be cut before the component goes.
void InspireBarLogic::OnDestroyed() {
  for (auto& c : _clicks) c.disconnect();
  _clicks.clear();
  _tasks.CancelAll();
}

// Runs again on each show of the host, so it first drops what the last show left behind: running
// tasks, flags and click connections. Without the disconnect, a second show would make one tap
// call OnCollectBtnClick twice.
void InspireBarLogic::Init(scene::Node* originIconTrs, scene::Node* stableCoinTrs) {
  HideAll();
  _adSuccessCallback = nullptr;
  _isOnChange = _shouldShow = _showNow = _statusShow = _isAdOnHandle = false;
  _tasks.CancelAll();
  for (auto& c : _clicks) c.disconnect();
  _clicks.clear();
  for (const auto& ref : {_inspireBarBtn, _inspireBtn})
    if (scene::Node* n = ref.Get())
      if (auto* b = n->Get<UIButton>())
        _clicks.push_back(b->OnClickAsObservable().connect([this] { OnCollectBtnClick(); }));
  _originIconTrs = scene::Ref<scene::Node>(originIconTrs);
  _stableCoinTrs = scene::Ref<scene::Node>(stableCoinTrs);
  _isInitialized = true;
}

// The callback is stored even when no offer is running, because OnShowInspireAD later hands the
// stored one to StartBar.
void InspireBarLogic::ResumeBar(std::function<void()> adSuccessCallback) {
  _adSuccessCallback = std::move(adSuccessCallback);
  if (OfferEnded()) {
    _shouldShow = false;
    return;
  }
  _shouldShow = ModeShowsOffers();
  if (_shouldShow) {
    ShowBar();
    RefreshBar();
  }
}

void InspireBarLogic::OfferAfterClear(int starCount, int comboCount, int streakCount) {
  IBoardGameServices* game = IBoardGameServices::Get();
  GameAdManager* ads = GameAdManager::Instance();
  if (!game || !ads || !game->CanShowInspire(starCount, comboCount, streakCount)) return;
  // The answer may come after this component has gone, so the callback keeps a Ref and tests it
  // instead of holding this.
  ads->IsRewardAdValid(PlacementFreeRotateVideoNew, PositionRvRewardRv,
                       [ref = scene::Ref<InspireBarLogic>(this)](bool valid) {
                         if (InspireBarLogic* self = ref.Get()) self->OnShowInspireAD(valid);
                       });
}

void InspireBarLogic::OnShowInspireAD(bool valid) {
  log::Info("rotate offer: a video is {}", valid ? "ready" : "not ready");
  // StartBar takes its argument by value, so this passes a copy and the stored callback can be
  // assigned again inside.
  if (valid) StartBar(_adSuccessCallback);
}

void InspireBarLogic::StartBar(std::function<void()> adSuccessCallback) {
  IBoardGameServices* game = IBoardGameServices::Get();
  if (!game) return;
  _showNow = true;
  _statusShow = false;
  // Set before the record is started, so that Update cannot pin or end the bar during the opening
  // animation.
  _isOnChange = true;
  game->StartInspire();
  SendShowEvent();
  AudioPlayer::PlayAudio(GameAudioType::OfferShow);
  _adSuccessCallback = std::move(adSuccessCallback);
  // Cancels an EndAni that may still be running; its last line would otherwise clear the flags of
  // the new offer.
  _tasks.CancelAll();
  _tasks.Start(StartAni());
}

// Timeline: the gift shows at 0 s while the bar slides in, leaves for its resting place at 2.5 s,
// the "Scale" group starts at 3 s, halfway through the one-second flight, and the countdown starts
// at 3.5 s. The player therefore loses no offer time to the opening.
Task InspireBarLogic::StartAni() {
  _statusShow = false;
  if (scene::Node* icon = _inspireIconGO.Get()) {
    if (scene::Node* origin = _originIconTrs.Get()) icon->SetWorldPosition(origin->WorldPosition());
    icon->SetScale(1);
  }
  Show(_inspireBagGO, true);
  PlayGroup(_inspireIconGO.Get(), "GiftAnimation");
  // ShowBar puts the bar at its resting place, so ShowBarAni has to come after it to move the bar
  // out and slide it back in.
  ShowBar();
  RefreshBar();
  ShowBarAni();
  co_await Seconds(GIFT_SHOW_TIME);
  if (scene::Node* icon = _inspireIconGO.Get())
    if (scene::Node* rest = _inspireIconStableAni.Get()) FlyTo(*icon, rest->WorldPosition(), ICON_MOVE_TIME);
  co_await Seconds(SHORT_WAIT);
  PlayGroup(_inspireIconStableAni.Get(), "Scale");
  co_await Seconds(SHORT_WAIT);
  if (IBoardGameServices* game = IBoardGameServices::Get()) game->InspireTimeStart();
  _statusShow = true;
  _isOnChange = false;
}

// An ended offer, or a mode that no longer shows offers, falls through to the closing part. A
// video watched during the opening is also noticed only here, once StartAni has cleared
// _isOnChange.
void InspireBarLogic::Update(float) {
  if (_isOnChange || !_isInitialized) return;
  if (!OfferEnded()) {
    _shouldShow = ModeShowsOffers();
    if (_shouldShow) {
      if (_statusShow) {
        ShowBar();
        RefreshBar();
      }
      return;
    }
  } else {
    _shouldShow = false;
  }
  if (_showNow) {
    _statusShow = false;
    // Raised before the task starts, so the next frame returns early and does not start a second
    // EndAni.
    _isOnChange = true;
    ProtoGameData* d = Offer();
    _tasks.Start(EndAni(d && d->HasInspireCollected));
  }
}

// Without a reward the bar slides for 0.8 s and the flags clear after 1 s. With one, the coin
// rises for 0.5 s, the bar starts to leave, the coin waits 0.5 s and then flies for 0.5 s. The
// callback runs at about 1.5 s, when the coin has landed; the bar, gone by 1.3 s, is already
// hidden.
Task InspireBarLogic::EndAni(bool success) {
  _statusShow = false;
  co_await NextFrame();
  if (!success) {
    HideBarAni();
    co_await Seconds(1);
    _showNow = _isOnChange = false;
    co_return;
  }
  if (scene::Node* coin = _coinGO.Get()) {
    if (scene::Node* start = _originCoinTrs.Get()) coin->SetWorldPosition(start->WorldPosition());
    coin->SetActive(true);
    coin->SetScale(1);
    anim::ScaleTo(*coin, {1.4f, 1.4f}, SHORT_WAIT);
    FlyTo(*coin, coin->WorldPosition() + glm::vec2{0, COIN_RISE}, SHORT_WAIT);
  }
  co_await Seconds(SHORT_WAIT);
  HideBarAni();
  co_await Seconds(SHORT_WAIT);
  if (scene::Node* coin = _coinGO.Get()) {
    anim::ScaleTo(*coin, {0.8f, 0.8f}, SHORT_WAIT);
    if (scene::Node* target = _stableCoinTrs.Get()) {
      FlyTo(*coin, target->WorldPosition(), SHORT_WAIT);
    }
  }
  co_await Seconds(SHORT_WAIT);
  HideFlyCoin();
  if (_adSuccessCallback) _adSuccessCallback();
  _showNow = _isOnChange = false;
}

void InspireBarLogic::ShowEndAni(bool success) {
  _tasks.Start(EndAni(success));
}

// ---- looks

glm::vec2 InspireBarLogic::GetBarShowPosition() const {
  scene::Node* mask = _inspireBarMask.Get();
  return mask ? mask->WorldPosition() + glm::vec2{-2.0f / 25.0f, 0} : glm::vec2{0, 0};
}

// Also called by Update on each frame of a live offer, which holds the bar at its resting place
// and keeps the count current. An ended offer leaves everything as it is.
void InspireBarLogic::ShowBar() {
  ProtoGameData* d = Offer();
  if (!d || d->InspireEnd) return;
  if (scene::Node* bar = _inspireBarGO.Get()) {
    bar->SetWorldPosition(GetBarShowPosition());
    bar->SetActive(true);
  }
  if (widgets::Text* t = _inspireCountText.Get()) t->SetText(fmt::format("x{}", d->InspireCount));
  _showNow = true;
  _statusShow = true;
}

void InspireBarLogic::RefreshBar() {
  if (widgets::Text* t = _timeText.Get()) t->SetText(GetTimeStr());
}

// The record counts in milliseconds: 7500 becomes 7.5 and reads "7.5S". A time below zero is shown
// as zero.
std::string InspireBarLogic::GetTimeStr() const {
  ProtoGameData* d = Offer();
  float left = d ? std::max(0.0f, d->InspireLeftTime) : 0;
  return NumberUtils::FormatDecimal(TIME_FORMAT, left / 1000) + "S";
}

void InspireBarLogic::HideAll() {
  HideBar();
  HideIcon();
  HideFlyCoin();
  _shouldShow = false;
}

void InspireBarLogic::HideBar() {
  Show(_inspireBarGO, false);
}

void InspireBarLogic::HideFlyCoin() {
  Show(_coinGO, false);
}

void InspireBarLogic::HideIcon() {
  Show(_inspireBagGO, false);
}

void InspireBarLogic::ShowBarAni() {
  scene::Node* bar = _inspireBarGO.Get();
  if (!bar) return;
  glm::vec2 to = GetBarShowPosition();
  bar->SetWorldPosition(to - glm::vec2{_barHideDistance, 0});
  FlyTo(*bar, to, BAR_MOVE_TIME);
}

void InspireBarLogic::HideBarAni() {
  scene::Node* bar = _inspireBarGO.Get();
  scene::Node* mask = _inspireBarMask.Get();
  if (!bar || !mask) return;
  if (bar->Parent()) {
    // Measured from the mask itself, so with the mask at x = 10 the bar ends at -20. It is
    // switched off only when the tween completes, or it would vanish before sliding.
    glm::vec2 world = mask->WorldPosition() - glm::vec2{_barHideDistance, 0};
    auto t = anim::MoveTo(*bar, bar->Parent()->WorldToLocal(world), BAR_MOVE_TIME);
    t->onComplete.connect([ref = scene::Ref<scene::Node>(bar)] {
      if (scene::Node* n = ref.Get()) n->SetActive(false);
    });
  }
  HideIcon();
}

// Tweens run in the parent's space, so the world point is converted once, at the start; a parent
// that moves during the flight carries the target along. A node without a parent stays put.
void InspireBarLogic::FlyTo(scene::Node& node, glm::vec2 world, float seconds) {
  if (scene::Node* parent = node.Parent()) anim::MoveTo(node, parent->WorldToLocal(world), seconds);
}

void InspireBarLogic::PlayGroup(scene::Node* node, const char* id) {
  if (!node) return;
  std::vector<anim::TweenComponent*> tweens;
  node->GetInSubtree(tweens);
  for (anim::TweenComponent* t : tweens)
    if (t->Id() == id && t->Get()) t->Get()->Restart(true);
}

// ---- collecting

std::string InspireBarLogic::Source() const {
  // The Dc test comes first, so a board with playingDc set reports SOURCE_DC even when its mode is
  // Iq.
  const BoardContext& board = BoardContext::Get();
  if (board.currentMode == EGameMode::Dc || board.playingDc) return SOURCE_DC;
  if (board.currentMode == EGameMode::Iq) return SOURCE_IQ;
  return SOURCE_CLASSIC;
}

void InspireBarLogic::SendShowEvent() {
  AnalyticsInspire::SendBtnShow(Source(), OfferAd());
}

void InspireBarLogic::SendClickEvent() {
  AnalyticsBtnClick::ClickBtn(BUTTON_NAME, Source(), OfferAd());
}

void InspireBarLogic::OnCollectBtnClick() {
  // An offer that has ended is never paid, however its bar is still sliding away.
  if (_isAdOnHandle || OfferEnded()) return;
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) return;
  SendClickEvent();
  // Set before the call, because an answer given inside ShowRewardAd would clear the flag first
  // and a later set would block every further tap.
  _isAdOnHandle = true;
  auto self = scene::Ref<InspireBarLogic>(this);
  IBoardGameServices* game = IBoardGameServices::Get();
  ads->ShowRewardAd(
      game ? game->InspireAdShowId() : std::string(), false, PositionRvRewardRv, PositionRvRewardRv,
      [self](bool valid) {
        if (InspireBarLogic* bar = self.Get()) bar->OnAdInvalid(valid);
      },
      [self](const std::string& placement) {
        if (InspireBarLogic* bar = self.Get()) bar->OnAdSuccessShowEnd(placement);
      },
      [self](const std::string& placement) {
        if (InspireBarLogic* bar = self.Get()) bar->OnAdFailedShowEnd(placement);
      });
}

// True means that a video is coming, so the pending flag stays up until one of the two end
// callbacks clears it.
void InspireBarLogic::OnAdInvalid(bool valid) {
  if (valid) return;
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::NoRewardAdPopup);
  _isAdOnHandle = false;
}

void InspireBarLogic::OnAdSuccessShowEnd(const std::string&) {
  // Cleared ahead of the early return below, so that an unpaid video does not leave the bar
  // refusing taps.
  _isAdOnHandle = false;
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(UIType::NoRewardAdPopup))
    ui->Close(UIType::NoRewardAdPopup);
  ProtoGameData* d = Offer();
  // The video may end after the offer ran out: an ended offer pays nothing.
  if (!d || d->InspireEnd) return;
  // The items are added here, not when the coin lands; the coin is only for show. The count is
  // read before EndInspire closes the offer.
  if (RotateManager* rotate = RotateManager::Instance()) rotate->AddFromInspire(d->InspireCount, false);
  if (IBoardGameServices* game = IBoardGameServices::Get()) game->EndInspire(true);
}

void InspireBarLogic::OnAdFailedShowEnd(const std::string&) {
  _isAdOnHandle = false;
}

}  // namespace tessgrid
