/*
 * Runs the popup that offers a video for extra rotate items, and two small dialogs for the star
 * rules and the top score. OnShow copies the popup's argument, and Update reveals the collect
 * button after a delay. Collecting, the back key and the end of a video all meet in
 * PlayCloseEffect, which flies the coin to the opener's counter. When it lands, the opener's hook
 * takes over, or the popup closes itself if none is set. Items are granted only on the path of a
 * completed video.
 */
#include "progression/rewards/extra_reward_popup.h"

#include "analytics/analytics_senders.h"
#include "core/audio/audio_system.h"
#include "core/ui/ui_manager.h"
#include "core/util/const.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/node_tweens.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"
#include "experiments/game_ab_test.h"
#include "progression/rotate_manager.h"
#include "services/ads/game_ad_manager.h"
#include "services/ads/game_ads_define.h"

namespace tessgrid {

namespace {
constexpr const char* REWARD = "reward";
constexpr const char* COIN_SOUND = "Audio/coin_land";

void SetShown(scene::Node* node, bool on) {
  if (node) node->SetActive(on);
}
}  // namespace

// ---- The extra reward popup

ExtraRewardPopupLogic::Names ExtraRewardPopupLogic::NamesFor(std::optional<EGameMode> mode) {
  // An empty optional equals no mode, so a popup without data gets the puzzle names, as does any
  // mode not tested here.
  if (mode == EGameMode::Jigsaw) return {"jigsaw_reward_dlg", "jigsaw_bonus_rv"};
  if (mode == EGameMode::Iq) return {"iq_reward_dlg", "IQ_bonus_rv"};
  return {"puzzle_reward_dlg", GameAdsDefine::Position::RV_PUZZLE_BONUS};
}

ExtraRewardPopupLogic::Names ExtraRewardPopupLogic::CurrentNames() const {
  return NamesFor(_flyCoinAnimData ? std::optional<EGameMode>(_flyCoinAnimData->GameMode) : std::nullopt);
}

void ExtraRewardPopupLogic::OnCreate() {
  _ui.extraRewardBtn = Bind<UIButton>("ExtraRewardBtn");
  _ui.extraRewardBtnText = Bind<widgets::Text>("Dialog/Panel/Body/ExtraRewardBtn/Face/Content/Count");
  _ui.normalRewardBtn = Bind<UIButton>("NormalRewardBtn");
  _ui.normalRewardBtnText = Bind<widgets::Text>("Dialog/Panel/Body/NormalRewardBtn/Face/Content/Count");
  _ui.normalRewardBtnCanvasGroup = BindNode("NormalRewardBtn");
  _ui.boxOpenAnim = BindNode("BoxOpen");
  _ui.flyCoin = BindNode("FlyCoin");
  _ui.coinFromBox = BindNode("Dialog/Panel/Body/BoxOpen/CoinFrom");
  SetShown(_ui.flyCoin, false);
  // The way out is the collect button, which comes after a second, and the back key.
  SetShown(BindNode("Dialog/Panel/Close"), false);
}

void ExtraRewardPopupLogic::OnShow(bool) {
  PlayInAnimation();
  _isBtnClicked = false;
  // Cleared first, so that a missing argument or one of another type cannot leave the previous
  // reward in place. The pointer form of any_cast returns null on a mismatch instead of throwing.
  _flyCoinAnimData.reset();
  if (const auto* data = std::any_cast<FlyCoinAnimData>(&_arg)) _flyCoinAnimData = *data;
  SetShown(_ui.boxOpenAnim, true);
  SetShown(_ui.flyCoin, false);
  // For a base of 3, the normal button reads "+3" and the extra one "+" followed by 3 plus
  // EXTRA_REWARD_COUNT. Without data both read just "+".
  const std::string extra =
      _flyCoinAnimData ? std::to_string(_flyCoinAnimData->RotateCountAdded + Const::EXTRA_REWARD_COUNT) : "";
  const std::string normal = _flyCoinAnimData ? std::to_string(_flyCoinAnimData->RotateCountAdded) : "";
  if (_ui.extraRewardBtnText) _ui.extraRewardBtnText->SetText("+" + extra);
  if (_ui.normalRewardBtnText) _ui.normalRewardBtnText->SetText("+" + normal);
  SetShown(_ui.normalRewardBtnCanvasGroup, false);
  // Starts the wait that Update counts down; the button was hidden just above and the timer begins
  // again at each show.
  _isShowingNormalRewardBtn = true;
  _delayTime = 0;
  const Names names = CurrentNames();
  const std::string source = GameABTest::IsMultiColumnHomepageTest() ? "modes_scr" : "home_scr";
  AnalyticsDlgShow::ShowDlg(names.dialog, source, "auto",
                            {_flyCoinAnimData ? _flyCoinAnimData->AdShowId : std::string(),
                             GameAdsDefine::PlacementId::OtherVideo, REWARD, names.position});
}

void ExtraRewardPopupLogic::AddEvents() {
  OnClick(_ui.extraRewardBtn, [this] { OnExtraRewardClicked(); });
  OnClick(_ui.normalRewardBtn, [this] { OnNormalRewardClicked(); });
}

void ExtraRewardPopupLogic::Update(float dt) {
  if (!_isShowingNormalRewardBtn) return;
  _delayTime += dt;
  // With frames of 0.25 s the button appears on the fourth, when the sum reaches 1.0. The flag is
  // dropped next, so the fade starts once per show.
  if (_delayTime < NORMAL_DELAY) return;
  _isShowingNormalRewardBtn = false;
  if (scene::Node* n = _ui.normalRewardBtnCanvasGroup) {
    n->SetActive(true);
    n->SetAlpha(0);
    anim::FadeTo(*n, 1, NORMAL_FADE);
  }
}

bool ExtraRewardPopupLogic::OnBackClicked() {
  // Back counts as collecting the base reward, even while the collect button is still hidden.
  // Returning true reports the key as handled.
  OnNormalRewardClicked();
  return true;
}

void ExtraRewardPopupLogic::OnExtraRewardClicked() {
  // The flag is set once closing begins, so taps during the coin's flight do nothing.
  if (_isBtnClicked) return;
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) return;
  const Names names = CurrentNames();
  const std::string adShowId = _flyCoinAnimData ? _flyCoinAnimData->AdShowId : std::string();
  // The callbacks run after this method has returned, when the popup may be gone or hold another
  // reward, so they work on copies and a checked reference instead of members.
  const std::optional<FlyCoinAnimData> data = _flyCoinAnimData;
  scene::Ref<ExtraRewardPopupLogic> self(this);
  ads->ShowRewardAd(
      adShowId, false, names.position, names.position,
      [self, names, adShowId](bool) {
        AnalyticsBtnClick::ClickBtn("collect_2", names.dialog,
                                    {adShowId, GameAdsDefine::PlacementId::OtherVideo, REWARD, names.position});
      },
      [self, data](const std::string& placement) {
        // An active popup grants the items and plays its closing; otherwise the captured data is
        // used for the grant alone, with no animation.
        if (ExtraRewardPopupLogic* me = self.Get(); me && me->IsActive()) {
          me->OnAdSuccessShowEnd(placement);
          return;
        }
        // A watched video is paid even when the popup has gone.
        if (data) RotateManager::Instance()->AddFromExtraReward(Const::EXTRA_REWARD_COUNT, data->GameMode);
      },
      [self](const std::string& placement) {
        if (ExtraRewardPopupLogic* me = self.Get()) me->OnAdFailedShowEnd(placement);
      });
}

void ExtraRewardPopupLogic::OnAdValid(bool) {}

void ExtraRewardPopupLogic::OnAdSuccessShowEnd(const std::string&) {
  if (_flyCoinAnimData) {
    // The grant comes before the hook and the flight, so the opener reads a total that already
    // includes the extra items when the coin lands.
    RotateManager::Instance()->AddFromExtraReward(Const::EXTRA_REWARD_COUNT, _flyCoinAnimData->GameMode);
    if (OnAdShowSuccess) {
      // Runs a copy, because the hook may clear or replace the static member, which would destroy
      // the function while it is executing.
      auto hook = OnAdShowSuccess;
      hook();
    }
  }
  PlayCloseEffect();
}

void ExtraRewardPopupLogic::OnAdFailedShowEnd(const std::string&) {
  // A failed video ends like a plain collect: the coin flies and nothing extra is granted.
  if (IsActive()) PlayCloseEffect();
}

void ExtraRewardPopupLogic::OnNormalRewardClicked() {
  if (_isBtnClicked) return;
  _isBtnClicked = true;
  AnalyticsBtnClick::ClickBtn("collect", CurrentNames().dialog);
  PlayCloseEffect();
}

void ExtraRewardPopupLogic::PlayCloseEffect() {
  // Blocks both buttons for the rest of this show; the video path arrives here without having set
  // the flag.
  _isBtnClicked = true;
  PlayFlyCoinAnim();
  PlayOutAnimation();
}

void ExtraRewardPopupLogic::PlayFlyCoinAnim() {
  // With no data or no coin to move, the popup closes at once and the landing hook is not called.
  if (!_flyCoinAnimData || !_ui.flyCoin || !_ui.coinFromBox) {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::ExtraRewardPopup);
    return;
  }
  scene::Node* coin = _ui.flyCoin;
  coin->SetActive(true);
  coin->SetWorldPosition(_ui.coinFromBox->WorldPosition());
  SetShown(_ui.boxOpenAnim, false);
  scene::Node* parent = coin->Parent();
  // The opener gave a world position, while the tween moves the coin within its parent. A coin
  // without a parent can use the world position as it is.
  glm::vec2 to = parent ? parent->WorldToLocal(_flyCoinAnimData->TargetPosition) : _flyCoinAnimData->TargetPosition;
  auto flight = anim::MoveTo(*coin, to, COIN_FLIGHT);
  flight->SetEase(anim::Ease::InQuad);
  flight->onComplete.connect(Guard(*this, [this] {
    if (_ui.flyCoin) _ui.flyCoin->SetActive(false);
    if (AudioSystem* audio = AudioSystem::Instance()) audio->Play(COIN_SOUND);
    if (OnFlyCoinAnimComplete) {
      // Copied for the same reason as the other hook: closing the popup from inside it may lead
      // the opener to clear the member.
      auto hook = OnFlyCoinAnimComplete;
      hook();
    } else if (UIManager* ui = UIManager::Instance()) {
      ui->Close(UIType::ExtraRewardPopup);
    }
  }));
}

// ---- The reward rules dialog

void RewardRulesLogic::OnCreateDialog() {
  // The dimmed background closes the dialog too.
  if (scene::Node* shade = BindNode("Dialog/Shade")) _ui.closeBg = shade->GetOrAdd<UIButton>();
  _ui.conversionText = Bind<widgets::Text>("ConversionText");
  _ui.starsForOneRotate = Bind<widgets::Text>("StarCount");
  // The raw format is kept and filled in anew at each show, so its placeholder must survive.
  _conversionFormat = i18n::Localization::Get().Translate("ui_reward_rules_conversion");
  // Stars lead to the item the way the line reads: right to left in Arabic.
  if (scene::Node* rule = BindNode("Rule"); rule && i18n::Localization::Get().IsRightToLeft()) {
    // Moving each later child to the front reverses the row: A B C becomes B A C, then C B A. The
    // arrow is mirrored as well, so it still points from the stars to the item.
    for (std::size_t i = 1; i < rule->ChildCount(); ++i) rule->Child(i)->SetSiblingIndex(0);
    if (scene::Node* arrow = rule->Find("Arrow")) arrow->SetScale({-1, 1});
  }
}

void RewardRulesLogic::OnShown() {
  const std::string stars = std::to_string(Const::PROGRESS_STAR_COUNT_TEST());
  if (_ui.conversionText) {
    std::string text = _conversionFormat;
    // Works on a copy and replaces the first "{0}", three characters long. A translation without
    // the placeholder is shown unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, stars);
    _ui.conversionText->SetText(text);
  }
  if (_ui.starsForOneRotate) _ui.starsForOneRotate->SetText("x" + stars);
}

void RewardRulesLogic::AddDialogEvents() {
  OnClick(_ui.closeBg, [this] { Dismiss(); });
}

// ---- The top-score dialog

void ReachTopScoreLogic::OnShown() {
  if (AudioSystem* audio = AudioSystem::Instance()) audio->Play("Audio/trophy_unlock");
}

}  // namespace tessgrid
