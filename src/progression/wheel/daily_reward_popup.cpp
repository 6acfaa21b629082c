/*
 * Runs the prize wheel dialog from a button press to the payout and the next offer, and the home
 * button that opens it. A press draws the sector and turns the wheel; when the wheel stops, its
 * callbacks record the day and pay the prize. The handler's event then picks an animation sequence
 * by whether a video is ready, and the end of that sequence either brings back the buttons for a
 * video spin or closes the dialog. _isBtnClicked blocks further presses from one press to the next
 * offer, and _rewardSpinCount counts the video spins.
 */
#include "progression/wheel/daily_reward_popup.h"

#include "analytics/analytics_senders.h"
#include "core/audio/audio_system.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/particle_system.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"
#include "experiments/game_ab_test.h"
#include "progression/rotate_manager.h"
#include "progression/wheel/daily_reward_handler.h"
#include "progression/wheel/prize_wheel.h"
#include "services/ads/game_ad_manager.h"
#include "services/ads/game_ads_define.h"

namespace tessgrid {

namespace {
constexpr const char* FREE_SCR = "daily_free_spin_scr";
constexpr const char* LOADING_SCR = "loading_scr";
constexpr const char* REWARD = "reward";
constexpr const char* WIN_SOUND = "Audio/wheel_win";

AdContext VideoContext(const std::string& adShowId, const std::string& position) {
  return {adShowId, GameAdsDefine::PlacementId::OtherVideo, REWARD, position};
}

void Show(scene::Node* node, bool on) {
  if (node) node->SetActive(on);
}
}  // namespace

// ---- The sequencer's answers

int DailyRewardPopupLogic::DailyRewardAnimManager::GetCoinSpawnPointIndex() {
  // Reads the record that ReceivePrizeByIndex fills, so the prize has to be paid before a sequence
  // plays.
  return DailyRewardHandler::Instance().GetLastReceivedPrizeIndex();
}
int DailyRewardPopupLogic::DailyRewardAnimManager::GetSpawnCoinCount() {
  return DailyRewardHandler::Instance().GetLastReceivedRotateCount();
}
int DailyRewardPopupLogic::DailyRewardAnimManager::GetReceivedRotateCount() {
  return DailyRewardHandler::Instance().GetLastReceivedRotateCount();
}

// The argument is the number of video spins already begun: 0 names the first offer, 1 the second,
// 2 or more the third. RvPosition counts the same way.
std::string DailyRewardPopupLogic::RvScreen(int spins) {
  return spins <= 0 ? "daily_rv_spin_scr" : spins == 1 ? "daily_rv_spin_scr2" : "daily_rv_spin_scr3";
}
std::string DailyRewardPopupLogic::RvPosition(int spins) {
  return spins <= 0 ? GameAdsDefine::Position::RV_DAILY_SPIN : spins == 1 ? "daily_spin_rv2" : "daily_spin_rv3";
}

// ---- Lifecycle

void DailyRewardPopupLogic::OnCreate() {
  _ui.spinBtn = Bind<UIButton>("Buttons/SpinBtn");
  _ui.videoBtn = Bind<UIButton>("Buttons/VideoBtn");
  _ui.closeBtn = Bind<UIButton>("CloseBtn");
  _ui.btnCanvasGroup = BindNode("Buttons");
  _ui.closeBtnCanvasGroup = BindNode("CloseBtn");
  _ui.prizeWheel = Bind<PrizeWheel>("Content/Wheel");
  _ui.tipMask = BindNode("TipMask");
  _ui.newTipGO = BindNode("NewTip");
  _ui.rotateAddedText = Bind<widgets::Text>("RotateGroup/Added");
  _ui.rotateCountText = Bind<widgets::Text>("RotateGroup/Count/Value");
  _ui.tipRotateCountText = Bind<widgets::Text>("TipMask/Tip/Count");
  _ui.singleCoinIcon = BindNode("TipMask/Tip/Single");
  _ui.multipleCoinsIcon = BindNode("TipMask/Tip/Multiple");
  _ui.coinBagIcon = BindNode("TipMask/Tip/Bag");
  scene::Node* root = GetNode();
  _fadeInAndOutAnim = root->Get<FadeInAndOutAnim>();
  _flyMultipleCoinAnim = root->Get<FlyMultipleCoinAnim>();
  _addRotateTextAnim = root->Get<AddRotateTextAnim>();
  _animInterval = root->Get<AnimInterval>();
  _changePrizeWheelAnim = root->Get<ChangePrizeWheelAnim>();
  if (!_fadeInAndOutAnim || !_flyMultipleCoinAnim || !_addRotateTextAnim || !_animInterval || !_changePrizeWheelAnim)
    log::Error("layout {}: a prize animation step is missing", LayoutName());
  _dailyRewardAnimManager = std::make_unique<DailyRewardAnimManager>();
}

void DailyRewardPopupLogic::OnShow(bool) {
  AnalyticsScrShow::ShowScr(FREE_SCR, LOADING_SCR);
  PlayInAnimation();
  if (_ui.prizeWheel) _ui.prizeWheel->Init();
  // The same dialog object can be shown again, so the state of the last showing is reset here,
  // before _isRvPrizeWheel decides below which button appears.
  _isBtnClicked = false;
  _isRvPrizeWheel = false;
  _rewardSpinCount = 0;
  _isClosing = false;
  Show(_ui.tipMask, false);
  Show(_ui.newTipGO, false);
  if (_ui.rotateCountText) _ui.rotateCountText->SetText(std::to_string(RotateManager::Instance()->ItemCount()));
  if (_ui.rotateAddedText) _ui.rotateAddedText->SetText("");
  Show(_ui.spinBtn ? _ui.spinBtn->GetNode() : nullptr, !_isRvPrizeWheel);
  Show(_ui.videoBtn ? _ui.videoBtn->GetNode() : nullptr, _isRvPrizeWheel);
  Show(_ui.closeBtnCanvasGroup, false);
  // Starts the wait that Update counts; the close button comes in after CLOSE_DELAY.
  _isShowingCloseBtn = true;
  _delayTime = 0;
  if (_ui.prizeWheel) _ui.prizeWheel->PlayLightAllBulbAnim(PrizeWheel::ALL_BULBS_TIME);
}

void DailyRewardPopupLogic::AddEvents() {
  if (PrizeWheel* wheel = _ui.prizeWheel) {
    // The day is registered ahead of the payout, whose event leads on to the animations and the
    // next offer.
    wheel->SpinAnimCompleteCallback.push_back(Guard(*this, [this] { RecordPlayTime(); }));
    wheel->SpinAnimCompleteCallback.push_back(Guard(*this, [this] { ReceivePrize(); }));
  }
  OnClick(_ui.spinBtn, [this] { OnFreeBtnClicked(); });
  OnClick(_ui.videoBtn, [this] { OnRvBtnClicked(); });
  OnClick(_ui.closeBtn, [this] { OnCloseBtnClicked(); });
  EventBus::Register(this, DailyRewardHandler::OnPrizeReceived,
                     [this](const std::any&) { PlayAnimSequenceAfterSpin(); });
}

void DailyRewardPopupLogic::RemoveEvents() {
  EventBus::Unregister(this);
  if (_ui.prizeWheel) _ui.prizeWheel->Dispose();
}

void DailyRewardPopupLogic::OnClose() {
  _isShowingCloseBtn = false;
  _tasks.CancelAll();
}

void DailyRewardPopupLogic::OnOutAnimationFinished() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::DailyRewardPopup);
}

void DailyRewardPopupLogic::Update(float dt) {
  if (!_isShowingCloseBtn) return;
  _delayTime += dt;
  if (_delayTime < CLOSE_DELAY) return;
  // Cleared so that the fade starts once for each offer and not on every later frame.
  _isShowingCloseBtn = false;
  if (scene::Node* close = _ui.closeBtnCanvasGroup) {
    close->SetActive(true);
    close->SetAlpha(0);
    anim::FadeTo(*close, 1, CLOSE_FADE);
  }
}

// ---- Buttons

void DailyRewardPopupLogic::HideBtns() {
  // The close button stays away until the buttons come back: closing mid-spin would lose the
  // prize.
  _isShowingCloseBtn = false;
  Show(_ui.closeBtnCanvasGroup, false);
  scene::Node* group = _ui.btnCanvasGroup;
  if (!group) return;
  // Presses are refused at once, while the buttons themselves are hidden when the fade ends.
  group->SetHittable(false);
  scene::Ref<scene::Node> ref(group);
  scene::Ref<DailyRewardPopupLogic> self(this);
  anim::FadeTo(*group, 0, BUTTONS_FADE)->onComplete.connect([self] {
    DailyRewardPopupLogic* me = self.Get();
    if (!me || !me->_isBtnClicked) return;  // shown again meanwhile
    Show(me->_ui.spinBtn ? me->_ui.spinBtn->GetNode() : nullptr, false);
    Show(me->_ui.videoBtn ? me->_ui.videoBtn->GetNode() : nullptr, false);
  });
}

void DailyRewardPopupLogic::ShowBtns() {
  Show(_ui.spinBtn ? _ui.spinBtn->GetNode() : nullptr, !_isRvPrizeWheel);
  Show(_ui.videoBtn ? _ui.videoBtn->GetNode() : nullptr, _isRvPrizeWheel);
  if (scene::Node* group = _ui.btnCanvasGroup) {
    // A fade-out from HideBtns may still be running and would work against the fade-in.
    anim::KillTweens(*group);
    group->SetHittable(true);
    anim::FadeTo(*group, 1, BUTTONS_FADE);
  }
  Show(_ui.closeBtnCanvasGroup, false);
  _isShowingCloseBtn = true;
  _delayTime = 0;
}

void DailyRewardPopupLogic::StartSpin() {
  HideBtns();
  // The result is fixed before the wheel moves, and the animation is told where to stop. The
  // payment waits for the wheel's completion callbacks.
  _resultPrizeIndex = DailyRewardHandler::Instance().CalculateResultPrizeIndex();
  if (_ui.prizeWheel)
    _ui.prizeWheel->StartSpinAnim(_resultPrizeIndex, DailyRewardDefine::DefaultRotateTime,
                                  DailyRewardDefine::DefaultRotateRound, RotateDirection::Clockwise,
                                  anim::Ease::OutQuad);
}

void DailyRewardPopupLogic::OnFreeBtnClicked() {
  if (_isBtnClicked) return;
  _isBtnClicked = true;
  AnalyticsBtnClick::ClickBtn("spin_btn", FREE_SCR);
  StartSpin();
  // Has to come after StartSpin, or the free spin would be drawn with the video weights. The prize
  // is paid later, when the video list is already current; this works because both lists have the
  // same item counts, and _isRvPrizeWheel is still false, so it is paid as a free spin.
  DailyRewardHandler::Instance().ChangeToRvPrizeList();
}

void DailyRewardPopupLogic::OnRvBtnClicked() {
  if (_isBtnClicked) return;
  _isBtnClicked = true;
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) {
    IsAdValidCallback(false);
    return;
  }
  // Taken before IsAdValidCallback raises the count, so the ad carries the position of the offer
  // that was pressed.
  const std::string position = RvPosition(_rewardSpinCount);
  scene::Ref<DailyRewardPopupLogic> self(this);
  // The spin a watched video pays, should this dialog be gone by then.
  auto spinNumber = std::make_shared<int>(_rewardSpinCount + 1);
  // The three callbacks report whether an ad is available, that it was watched, and that it was
  // not. Each goes through the reference because the dialog may be gone by then.
  ads->ShowRewardAd(
      _adShowId, false, position, position,
      [self](bool valid) {
        if (DailyRewardPopupLogic* me = self.Get()) me->IsAdValidCallback(valid);
      },
      [self, spinNumber](const std::string& placement) {
        if (DailyRewardPopupLogic* me = self.Get(); me && me->IsActive()) {
          me->OnFinishAd(placement);
          return;
        }
        // A watched video is paid even when the dialog has gone: the spin's sector is drawn
        // and granted without the wheel.
        DailyRewardHandler& wheel = DailyRewardHandler::Instance();
        // The number passed was fixed at the press as the count plus one, for example 1 for the
        // first video. That equals what _rewardSpinCount holds in the normal course, once the ad
        // was found valid.
        wheel.ReceivePrizeByIndex(wheel.CalculateResultPrizeIndex(), true, *spinNumber);
        wheel.SetPlayTime(Env::GetLivingDays());
      },
      [self](const std::string& placement) {
        if (DailyRewardPopupLogic* me = self.Get()) me->OnNotFinishAd(placement);
      });
}

void DailyRewardPopupLogic::IsAdValidCallback(bool valid) {
  if (!valid) {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::NoRewardAdPopup);
    // Without this the video button would ignore the next press.
    _isBtnClicked = false;
    ShowBtns();
    return;
  }
  AnalyticsBtnClick::ClickBtn("spin_rv_btn", RvScreen(_rewardSpinCount),
                              VideoContext(_adShowId, RvPosition(_rewardSpinCount)));
  // Raised after the click is reported: the first press is sent as daily_rv_spin_scr with a count
  // of 0, and the spin it leads to is paid as number 1.
  ++_rewardSpinCount;
}

void DailyRewardPopupLogic::OnFinishAd(const std::string&) {
  if (!IsActive()) return;
  StartSpin();
}

void DailyRewardPopupLogic::OnNotFinishAd(const std::string&) {
  // No spin is paid for an unfinished video, and the dialog closes instead of offering another.
  PlayOutAnimation();
}

void DailyRewardPopupLogic::OnCloseBtnClicked() {
  if (_isClosing) return;
  // Stops a second press during the out animation from reporting and closing again.
  _isClosing = true;
  AnalyticsBtnClick::ClickBtn("no_btn", _isRvPrizeWheel ? RvScreen(_rewardSpinCount) : FREE_SCR);
  // Closing without a spin uses up the day as well: CanShowDailyRewardPopup then turns false until
  // the living day changes, unless the debug switch is on.
  RecordPlayTime();
  PlayOutAnimation();
}

// ---- After a spin

void DailyRewardPopupLogic::RecordPlayTime() {
  DailyRewardHandler::Instance().SetPlayTime(Env::GetLivingDays());
}

void DailyRewardPopupLogic::ReceivePrize() {
  // The event raised inside this call is what leads to PlayAnimSequenceAfterSpin. For a free spin
  // the count is 0 and the handler does not use it.
  DailyRewardHandler::Instance().ReceivePrizeByIndex(_resultPrizeIndex, _isRvPrizeWheel, _rewardSpinCount);
  if (AudioSystem* audio = AudioSystem::Instance()) audio->Play(WIN_SOUND);
  // Light and a little bounce on the won sector.
  if (scene::Node* burst = BindNode("Content/Wheel/WinBurst")) {
    std::vector<anim::ParticleSystem*> emitters;
    burst->GetInSubtree(emitters);
    for (auto* p : emitters) p->Play();
  }
  if (scene::Node* sector = _ui.prizeWheel ? _ui.prizeWheel->SectorNode(_resultPrizeIndex) : nullptr)
    anim::PunchScale(*sector, {0.35f, 0.35f}, 0.6f, 6);
}

void DailyRewardPopupLogic::UpdateTip() {
  DailyRewardHandler& h = DailyRewardHandler::Instance();
  int n = h.GetLastReceivedRotateCount();
  if (_ui.tipRotateCountText) _ui.tipRotateCountText->SetText("+" + std::to_string(n));
  // With the present counts 10 shows the bag, 1 the single coin and 2 to 5 the several coins. The
  // bag is tested first, so exactly one icon is shown even if the largest and smallest counts were
  // equal.
  const bool bag = n == h.GetMaxRotateCount(), single = !bag && n == h.GetMinRotateCount();
  Show(_ui.coinBagIcon, bag);
  Show(_ui.singleCoinIcon, single);
  Show(_ui.multipleCoinsIcon, !bag && !single);
}

void DailyRewardPopupLogic::PlayAnimSequenceAfterSpin() {
  const int total = DailyRewardDefine::TotalRewardSpinCount();
  // While another video spin can follow, its ad gets a new id here, which the later screen, click
  // and ad calls share.
  if (_rewardSpinCount != total) {
    _adShowId = GameAdManager::CreateAdShowId();
    AnalyticsAd::RewardAdShowTiming(_adShowId, GameAdsDefine::PlacementId::OtherVideo, RvPosition(_rewardSpinCount));
  }
  // Copied now because OnFreePrizeWheelFinished changes the flag, and the answer about the ad
  // comes through a callback.
  const bool afterFree = !_isRvPrizeWheel;
  if (afterFree) UpdateTip();
  GameAdManager* ads = GameAdManager::Instance();
  scene::Ref<DailyRewardPopupLogic> self(this);
  // Picks the sequence once it is known whether a video is ready. With a total of 1, the first
  // video spin brings the count to 1 and the dialog closes after it; with a total of 3, counts 1
  // and 2 lead to another offer and 3 closes. With no video ready the dialog closes after the
  // coins, whatever the count.
  auto choose = [self, afterFree, total](bool ready) {
    DailyRewardPopupLogic* me = self.Get();
    if (!me || !me->IsActive()) return;
    if (afterFree) {
      if (!ready)
        me->SetFreeAnimSequenceNoAd();
      else if (GameABTest::IsPrizeWheelOptimizationTestGroup1() || GameABTest::IsPrizeWheelOptimizationTestGroup3())
        me->SetChangePrizeWheelAnimSequence();
      else
        me->SetFreeAnimSequenceWithAd();
    } else if (!ready) {
      me->SetRvAnimSequenceNoAd();
    } else if (me->_rewardSpinCount < total) {
      me->SetRvAnimSequenceWithAd();
    } else {
      me->SetLastRvAnimSequence();
    }
    me->_dailyRewardAnimManager->PlayAnimSequence();
  };
  if (ads)
    ads->IsRewardAdValid(GameAdsDefine::PlacementId::OtherVideo, GameAdsDefine::Position::RV_DAILY_SPIN, choose);
  else
    choose(false);
}

void DailyRewardPopupLogic::OnFreePrizeWheelFinished() {
  AnalyticsScrShow::ShowScr("daily_rv_spin_scr", LOADING_SCR, VideoContext(_adShowId, RvPosition(0)));
  _isBtnClicked = false;
  // Set before ShowBtns, which uses it to swap the spin button for the video button.
  _isRvPrizeWheel = true;
  ShowBtns();
}

void DailyRewardPopupLogic::OnRvPrizeWheelFinished() {
  // The count is that of the spin just finished, so 1 announces the second offer and anything
  // higher the third.
  if (_rewardSpinCount <= 1)
    AnalyticsScrShow::ShowScr("daily_rv_spin_scr2", "daily_rv_spin_scr", VideoContext(_adShowId, RvPosition(1)));
  else
    AnalyticsScrShow::ShowScr("daily_rv_spin_scr3", "daily_rv_spin_scr2", VideoContext(_adShowId, RvPosition(2)));
  _isBtnClicked = false;
  ShowBtns();
}

// ---- The sequences

void DailyRewardPopupLogic::AppendCoinsAndCount(bool withPause) {
  // The coins fly first and the number is added after them. The pause, where asked for, leaves the
  // result in view before the next step or the closing.
  BaseAnimManager& m = *_dailyRewardAnimManager;
  m.AppendAnimToSequence(_flyMultipleCoinAnim);
  m.AppendAnimToSequence(_addRotateTextAnim);
  if (withPause) m.AppendAnimToSequence(_animInterval);
}

void DailyRewardPopupLogic::SetChangePrizeWheelAnimSequence() {
  // The sequencer is reused for every spin, so the steps of the last one have to go first.
  _dailyRewardAnimManager->ClearSequence();
  _dailyRewardAnimManager->AppendAnimToSequence(_changePrizeWheelAnim);
  _dailyRewardAnimManager->SetSequenceCompleteCallback(Guard(*this, [this] { OnFreePrizeWheelFinished(); }));
}

void DailyRewardPopupLogic::SetFreeAnimSequenceWithAd() {
  _dailyRewardAnimManager->ClearSequence();
  _dailyRewardAnimManager->AppendAnimToSequence(_fadeInAndOutAnim);
  AppendCoinsAndCount(false);
  _dailyRewardAnimManager->SetSequenceCompleteCallback(Guard(*this, [this] { OnFreePrizeWheelFinished(); }));
}

void DailyRewardPopupLogic::SetFreeAnimSequenceNoAd() {
  _dailyRewardAnimManager->ClearSequence();
  _dailyRewardAnimManager->AppendAnimToSequence(_fadeInAndOutAnim);
  // The pause is used here because the dialog closes next; the version with an ad goes straight on
  // to the video offer.
  AppendCoinsAndCount(true);
  _dailyRewardAnimManager->SetSequenceCompleteCallback(Guard(*this, [this] { PlayOutAnimation(); }));
}

void DailyRewardPopupLogic::SetRvAnimSequenceWithAd() {
  _dailyRewardAnimManager->ClearSequence();
  AppendCoinsAndCount(true);
  _dailyRewardAnimManager->SetSequenceCompleteCallback(Guard(*this, [this] { OnRvPrizeWheelFinished(); }));
}

void DailyRewardPopupLogic::SetLastRvAnimSequence() {
  _dailyRewardAnimManager->ClearSequence();
  AppendCoinsAndCount(true);
  _dailyRewardAnimManager->SetSequenceCompleteCallback(Guard(*this, [this] { PlayOutAnimation(); }));
}

void DailyRewardPopupLogic::SetRvAnimSequenceNoAd() {
  _dailyRewardAnimManager->ClearSequence();
  // The same steps as after the last video spin; the two differ in when they are chosen.
  AppendCoinsAndCount(true);
  _dailyRewardAnimManager->SetSequenceCompleteCallback(Guard(*this, [this] { PlayOutAnimation(); }));
}

// ---- Opening

bool ShowDailyRewardPopupIfDue() {
  // True means the dialog was opened by this call, false that it was already open, not due, or had
  // no UI manager.
  UIManager* ui = UIManager::Instance();
  if (!ui || ui->IsUiOpened(UIType::DailyRewardPopup) || !DailyRewardHandler::Instance().CanShowDailyRewardPopup())
    return false;
  ui->Show(UIType::DailyRewardPopup, {}, false, UISourceType::HomeScr, UIActiveType::Auto);
  return true;
}

void DailyWheelButton::OnCreated() {
  scene::Node* button = GetNode()->Find("Button");
  if (auto* b = button ? button->Get<UIButton>() : nullptr)
    _click = b->OnClickAsObservable().connect([] {
      UIManager* ui = UIManager::Instance();
      // Asked again at the press, since the state may have changed after the last Refresh.
      if (ui && DailyRewardHandler::Instance().CanShowDailyRewardPopup() && !ui->IsUiOpened(UIType::DailyRewardPopup))
        ui->Show(UIType::DailyRewardPopup, {}, false, UISourceType::HomeScr, UIActiveType::UserClick);
    });
  Refresh();
}

void DailyWheelButton::Update(float) {
  // Polled each frame, because the answer depends on the day, the test group and whether the
  // dialog is open.
  Refresh();
}

void DailyWheelButton::Refresh() {
  UIManager* ui = UIManager::Instance();
  const bool due =
      DailyRewardHandler::Instance().CanShowDailyRewardPopup() && !(ui && ui->IsUiOpened(UIType::DailyRewardPopup));
  // Most frames end here, so the children are touched when the answer changes.
  if (due == _shown) return;
  _shown = due;
  // Switches the children and not the node itself, which carries the component that does the
  // polling.
  for (std::size_t i = 0; i < GetNode()->ChildCount(); ++i) GetNode()->Child(i)->SetShown(due);
}

}  // namespace tessgrid
