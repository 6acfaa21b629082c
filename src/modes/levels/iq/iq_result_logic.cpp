#include "modes/levels/iq/iq_result_logic.h"

#include <algorithm>
#include <string>

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/rules/block_manager.h"
#include "board/view/medal_exp_progress.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "data/save/game_info.h"
#include "engine/anim/await.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "experiments/game_ab_test.h"
#include "modes/levels/mode_analytics.h"
#include "progression/rewards/extra_reward_popup.h"
#include "progression/rotate_manager.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
constexpr std::int64_t NO_MORE_MOVING_END_MS = 2600;

IqGameStorage* Store() {
  return IqGameManager::Instance() ? &IqGameManager::Instance()->Storage : nullptr;
}
int RotateItems() {
  return RotateManager::Instance() ? RotateManager::Instance()->ItemCount() : 0;
}
}  // namespace

void IqResultLogic::OnCreateResult() {
  auto text = [this](const char* path) { return scene::Ref<widgets::Text>(Bind<widgets::Text>(path)); };
  auto image = [this](const char* path) { return scene::Ref<widgets::Image>(Bind<widgets::Image>(path)); };
  auto node = [this](const char* path) { return scene::Ref<scene::Node>(BindNode(path)); };
  _newScore = text("NewScore");
  _nextGift = text("NextGift");
  _lower = text("Dialog/Panel/Body/RewardContent/Slider/Lower");
  _upper = text("Dialog/Panel/Body/RewardContent/Slider/Upper");
  _reward = text("Dialog/Panel/Body/RewardContent/Chest/Reward");
  _rotateCount = text("Dialog/Panel/Body/RotateCount/Value");
  _rotateAdded = text("RotateAdded");
  _medalBar = scene::Ref<MedalExpProgress>(Bind<MedalExpProgress>("Dialog/Panel/Body/MedalBar"));
  _nextMedalIcon = image("Dialog/Panel/Body/MedalBar/NextMedal");
  _sliderFill = image("Dialog/Panel/Body/RewardContent/Slider/Fill");
  _cupImg = image("Dialog/Panel/Body/RewardContent/Slider/Cup/Img");
  _picture = image("Dialog/Panel/Picture");
  _medalMax = node("MedalMax");
  _rewardContent = node("RewardContent");
  _slider = node("Dialog/Panel/Body/RewardContent/Slider");
  _cup = node("Dialog/Panel/Body/RewardContent/Slider/Cup");
  _lock = node("Dialog/Panel/Body/RewardContent/Chest/Lock");
  _unlock = node("Dialog/Panel/Body/RewardContent/Chest/Unlock");
  _coin = node("Dialog/Panel/Body/RewardContent/Coin");
  _tutorial = node("Tutorial");
  _chest = scene::Ref<anim::ClipComponent>(Bind<anim::ClipComponent>("Dialog/Panel/Body/RewardContent/Chest"));
  _rankBtn = scene::Ref<UIButton>(Bind<UIButton>("Rank"));
  SetTerm(BindNode("Dialog/Panel/Ribbon/Title"), "ui_result_title_2");
  _flight.Bind(*this, {_chest, _coin, _rotateCount, _rotateAdded});
}

void IqResultLogic::AddResultEvents() {
  OnClick(_rankBtn, [] {
    if (UIManager* ui = UIManager::Instance()) ui->Toast(i18n::Localization::Get().Translate("ui_iqmode_toast"));
  });
  _flight.Listen();
}

void IqResultLogic::OnClose() {
  _flight.Stop();
  ResultBase::OnClose();
}

void IqResultLogic::FillResult() {
  IqGameStorage* s = Store();
  if (!s) return;
  if (_newScore) _newScore->SetText(std::to_string(s->IqScore));
  int medal = IqGameManager::GetMedalFromScore(s->IqScore);
  if (_picture) _picture->SetSprite(IqGameManager::GetMedalSprite(medal));
  int next = IqGameManager::GetMedalMaxScore(medal);
  bool top = next <= 0;
  if (_medalMax) _medalMax->SetActive(top);
  if (_nextGift) {
    _nextGift->GetNode()->SetActive(!top);
    if (!top)
      _nextGift->SetText(i18n::Localization::Get().Format("ui_iqmode_finaldes2", {std::to_string(next - s->IqScore)}));
  }
  if (_nextMedalIcon) _nextMedalIcon->SetSprite(IqGameManager::GetMedalSprite(top ? medal : medal + 1));
  // The bar starts where this game began; it rises once the screen is in.
  if (_medalBar) _medalBar->Init(s->IqStartScore);
  bool firstGame = s->NewGameCount < 2;
  if (_tutorial) _tutorial->SetActive(firstGame);
  if (_rewardContent) _rewardContent->SetActive(false);
}

void IqResultLogic::OnMainShown() {
  if (IqGameStorage* s = Store(); s && _medalBar) _medalBar->Play(s->IqScore);
  ShowReward();
  EventBus::CallDelayed("NoMoreMovingEnd", NO_MORE_MOVING_END_MS);
  AudioPlayer::PlayAudio(GameAudioType::ScrEndingLastscore);
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowIqInterAd("end_iqmode_inter", "end_iqmode_inter", "end_iqmode_inter");
}

void IqResultLogic::ShowReward() {
  IqGameStorage* s = Store();
  IqGameManager* iq = IqGameManager::Instance();
  if (!s || !iq) return;
  _content = iq->GetReward(s->IqScore);
  _received = s->RewardReceivedCount;
  _paid = 0;
  if (_rotateCount) _rotateCount->SetText(std::to_string(RotateItems()));
  if (_rotateAdded) _rotateAdded->SetText("");
  if (_lower) _lower->SetText(std::to_string(_content.lowerBoard));
  if (_upper) _upper->SetText(std::to_string(_content.upperBoard));
  if (_reward) _reward->SetText(fmt::format("x{}", _content.nextLevelReward));
  if (_cupImg) _cupImg->SetSprite(IqGameManager::GetMedalSprite(iq->GetMedalLevel()));
  bool owed = _received < _content.rewardAll;
  if (_lock) _lock->SetActive(owed);
  if (_unlock) _unlock->SetActive(!owed);
  if (_chest) _chest->GetAnimator().Play(owed ? "Closed" : "Opened");
  if (int owedCount = _content.rewardAll - _received; owedCount > 0) {
    _paid = std::min(owedCount, IqGameDefine::MAX_REWARD_ONCE);
    if (RotateManager* rotate = RotateManager::Instance()) rotate->AddFromIq(_paid, true);
    s->RewardReceivedCount = _content.rewardAll;
    iq->SaveStorage();
  }
  if (_rewardContent) _rewardContent->SetActive(true);
  // The rating's place in its band; the cup rides at the end of the fill.
  int span = std::max(1, _content.upperBoard - _content.lowerBoard);
  float share = std::clamp(static_cast<float>(_content.score - _content.lowerBoard) / span, 0.0f, 1.0f);
  if (widgets::Image* fill = _sliderFill.Get()) {
    fill->SetFillAmount(0);
    anim::FillTo(*fill->GetNode(), share, SLIDER_TIME);
  }
  if (scene::Node* cup = _cup.Get(); cup && _slider) {
    if (!_cupHome) _cupHome = cup->Position();
    cup->SetPosition(*_cupHome);
    float width = _slider->Size().x;
    anim::MoveTo(*cup, {_cupHome->x + width * share, _cupHome->y}, SLIDER_TIME);
  }
  if (owed) {
    if (scene::Node* lock = _lock.Get()) {
      auto punch = anim::PunchScale(*lock, {0.4f, 0.4f}, SLIDER_TIME, 1, 1);
      punch->onComplete.connect([lock = scene::Ref<scene::Node>(lock)] {
        if (lock) lock->SetActive(false);
      });
    }
    _flight.Offer(_paid, EGameMode::Iq, "IQ_bonus_rv", [this] { PlayChestAnimation(); });
  }
}

void IqResultLogic::PlayChestAnimation() {
  _flight.PlayChest(_paid,
                    [this] {
                      if (_unlock) _unlock->SetActive(true);
                    },
                    {});
}

void IqResultLogic::StartNextGame(bool) {
  if (IqGameStorage* s = Store(); s && s->RoundInGame >= 0) {
    ModeAnalytics::SendGameEnd("main_scr", s->IqScore, s->BestIqScore, s->GameId);
    s->RoundInGame = -1;
  }
  BlockManager::Instance().RestartGame(StartGameSource::IqEndingScr);
  if (GameAnalytics::Initialized()) AnalyticsScrShow::ShowScr("iq_main_scr", "iq_ending_scr");
}

}  // namespace tessgrid
