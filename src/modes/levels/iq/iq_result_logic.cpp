/*
 * Runs the result screen after an IQ game. Creation binds the nodes, FillResult writes the rating
 * and medals, and ShowReward credits the rotate items owed before a coroutine animates the reward
 * band. FillRewardUI copies the reward figures into members first; payment and animation both work
 * from those copies, because the storage already counts the reward as received once it is paid.
 * OnAnimEnd then raises the medal bar and leads to the rating dialog or an advert, and
 * StartNextGame reports the finished game and begins another.
 */
#include "modes/levels/iq/iq_result_logic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "board/view/medal_exp_progress.h"
#include "core/audio/audio_system.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "experiments/game_ab_test.h"
#include "modes/levels/mode_analytics.h"
#include "progression/rotate_manager.h"
#include "screens/settings/rate_handler.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
constexpr float SLIDER_MAX = 100;

IqGameStorage* Store() {
  return IqGameManager::Instance() ? &IqGameManager::Instance()->Storage : nullptr;
}
int RotateItems() {
  return RotateManager::Instance() ? RotateManager::Instance()->ItemCount() : 0;
}
// Takes null, as SetActive below does, so a layout without one of the named nodes needs no test at
// each call.
void SetText(widgets::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}
void SetActive(scene::Node* node, bool on) {
  if (node) node->SetActive(on);
}
// A missing marker counts as 0. With both outer markers missing the band has no length, and
// SliderValue answers 0.
float X(const scene::Node* node) {
  return node ? node->WorldPosition().x : 0.0f;
}
}  // namespace

// Turns a share of the inner band into a value on the whole slider. With the outer edges at 0 and
// 200, the inner ones at 20 and 180 and a share of 0.5, it gives (20 + 80) / 200 * 100 = 50.
// Mirrored, both the distance and the length are negative and the result is again 50.
float IqResultLogic::SliderValue(float boardLeft, float boardRight, float innerLeft, float innerRight, float share) {
  // Measured along the band either way: a mirrored band runs from right to left.
  const float length = boardRight - boardLeft;
  // Guards the division when the markers coincide, as they may before a layout has placed them.
  if (std::abs(length) < 1e-3f) return 0;
  return ((innerLeft - boardLeft) + (innerRight - innerLeft) * share) / length * SLIDER_MAX;
}

void IqResultLogic::OnCreateResult() {
  const scene::Node& root = *GetNode();
  auto node = [&root](const char* name) { return root.FindDeep(name); };
  auto text = [&root](const char* name) {
    scene::Node* n = root.FindDeep(name);
    return n ? n->Get<widgets::Text>() : nullptr;
  };
  _ui.medalExpProgress = Bind<MedalExpProgress>("Dialog/Panel/Body/Process/MedalBar");
  _ui.nextMedalIcon = Bind<widgets::Image>("Dialog/Panel/Body/Process/MedalBar/NextMedal");
  _ui.picture = Bind<widgets::Image>("Dialog/Panel/Picture");
  _ui.medalMaxGo = node("MedalMax");
  _ui.medalNotMaxGo = node("MedalNotMax");
  _ui.RewardContent = BindNode("RewardContent");
  _ui.Slider = Bind<widgets::Slider>("Dialog/Panel/Body/RewardContent/Band/Slider");
  _ui.RewardChestFrontLock = node("RewardChestFrontLock");
  _ui.RewardChestFrontUnlock = node("RewardChestFrontUnlock");
  _ui.RewardChestCup = node("RewardChestCup");
  if (scene::Node* cup = node("RewardChestCupImg")) _ui.RewardChestCupImg = cup->Get<widgets::Image>();
  _ui.RewardChestFrontScoreText = text("RewardChestFrontScoreText");
  _ui.RewardChestEndScoreText = text("RewardChestEndScoreText");
  _ui.RewardChestCupScoreText = text("RewardChestCupScoreText");
  _ui.RewardChestEndNextText = text("RewardChestEndNextText");
  _ui.SliderInnerBoardLeft = node("SliderInnerBoardLeft");
  _ui.SliderInnerBoardRight = node("SliderInnerBoardRight");
  _ui.SliderBoardLeft = node("SliderBoardLeft");
  _ui.SliderBoardRight = node("SliderBoardRight");
  _ui.RewardBoardLeft = node("RewardBoardLeft");
  _ui.RewardBoardRight = node("RewardBoardRight");
  _ui.RewardOpenBox = node("RewardOpenBox");
  _ui.BoxItemAnim = Bind<anim::ClipComponent>("Dialog/Panel/Body/RewardOpenBox/BoxItemAnim");
  _ui.CoinTrs = node("CoinTrs");
  _ui.CoinTarget = node("CoinTarget");
  _ui.FlyCoinTarget = node("FlyCoinTarget");
  _ui.RotateCountText = Bind<widgets::Text>("Dialog/Panel/Body/RotateCount/Value");
  _ui.RotateCountTextAdded = text("RotateCountTextAdded");
  SetActive(_ui.RewardContent, false);
  SetActive(_ui.RewardOpenBox, false);
  // Must follow the lookups above, since the flight is given references made from the widgets
  // found there.
  _flight.Bind(*this,
               {scene::Ref<anim::ClipComponent>(_ui.BoxItemAnim), scene::Ref<scene::Node>(_ui.CoinTrs),
                scene::Ref<widgets::Text>(_ui.RotateCountText), scene::Ref<widgets::Text>(_ui.RotateCountTextAdded),
                scene::Ref<scene::Node>(_ui.CoinTarget), scene::Ref<scene::Node>(_ui.FlyCoinTarget)});
}

void IqResultLogic::AddResultEvents() {
  _flight.Listen();
}

void IqResultLogic::RemoveResultEvents() {
  _flight.Stop();
}

// The reward coroutine is cancelled before the base closes the screen, so it cannot resume on a
// closed one.
void IqResultLogic::OnClose() {
  _rewardAnim.CancelAll();
  ResultBase::OnClose();
}

// Needs both flags: the record was made, and the board has already celebrated it.
bool IqResultLogic::NewBest() const {
  const IqGameStorage* s = Store();
  return s && s->IsBreakRecord && s->IsBreakRecordShown;
}

void IqResultLogic::FillResult() {
  IqGameStorage* s = Store();
  SetActive(_ui.levelTitleBar, true);
  SetActive(_ui.RewardContent, false);
  if (!s) return;
  SetText(_ui.newScore, std::to_string(s->IqScore));
  SetText(_ui.newScoreLbl, i18n::Localization::Get().Translate("ui_result_score"));
  SetText(_ui.title, i18n::Localization::Get().Translate("ui_result_title_2"));
  const int medal = IqGameManager::GetMedalFromScore(s->IqScore);
  if (_ui.picture) _ui.picture->SetSprite(IqGameManager::GetMedalSprite(medal));
  // The top medal has no upper bound and gives -1, so its own icon stands in for the next one. A
  // rating of 700 holds medal 3 and shows medal 4 as next.
  const bool top = IqGameManager::GetMedalMaxScore(medal) <= 0;
  if (_ui.nextMedalIcon) _ui.nextMedalIcon->SetSprite(IqGameManager::GetMedalSprite(top ? medal : medal + 1));
  // The bar waits where this game began; it rises at the end step.
  if (_ui.medalExpProgress) _ui.medalExpProgress->Init(s->IqStartScore);
}

bool IqResultLogic::IsShowLeaderBoard() const {
  return GameABTest::IsLeaderBoardTest() && NewBest() && BoardContext::Get().currentMode == EGameMode::Iq;
}

void IqResultLogic::OnMainShown() {
  ShowReward();
}

// Settles the reward in full before any animation starts. The order matters: FillRewardUI must run
// first, because it sets the two figures subtracted here.
void IqResultLogic::ShowReward() {
  FillRewardUI();
  IqGameStorage* s = Store();
  if (!s) return;
  // Paid before anything moves, so leaving at any later moment keeps it; what is owed past the
  // cap of one result is let go.
  _paid = 0;
  // After a fall in rating the bands reached may sum to less than was already received; the
  // difference is then negative and nothing is paid. Climbing back through the same bands does not
  // pay for them again.
  if (const int owed = showRewardContent.rewardAll - receivedRewardCount; owed > 0) {
    _paid = std::min(owed, IqGameDefine::MAX_REWARD_ONCE);
    if (RotateManager* rotate = RotateManager::Instance()) rotate->AddFromIq(_paid, true);
    // Set to the whole sum, not to what was paid. With 14 reached and 2 received, 12 are owed and
    // 10 are paid, yet the count becomes 14, so the other 2 do not return at the next result.
    s->RewardReceivedCount = showRewardContent.rewardAll;
    if (IqGameManager* iq = IqGameManager::Instance()) iq->SaveStorage();
  }
  SetActive(_ui.RewardContent, true);
  // A run left from an earlier showing is stopped, so two do not move the same widgets.
  _rewardAnim.CancelAll();
  _rewardAnim.Start(PlayRewardAnim());
}

// How far the rating has come through its band: 750 in a band from 500 to 1000 gives 0.5. A band
// without width counts as full, which also avoids dividing by zero; the clamp holds ratings
// outside the band at its ends.
float IqResultLogic::BandShare() const {
  const IqGameManager::IqRewardContent& c = showRewardContent;
  const int span = c.upperBoard - c.lowerBoard;
  if (span <= 0) return 1;
  return std::clamp(static_cast<float>(c.score - c.lowerBoard) / static_cast<float>(span), 0.0f, 1.0f);
}

// Takes the figures as they stand before payment, so the rotate count on display is the old one
// and the lock still shows for a reward about to be paid.
void IqResultLogic::FillRewardUI() {
  IqGameStorage* s = Store();
  IqGameManager* iq = IqGameManager::Instance();
  if (!s || !iq) return;
  showRewardContent = iq->GetReward(s->IqScore);
  receivedRewardCount = s->RewardReceivedCount;
  const IqGameManager::IqRewardContent& c = showRewardContent;
  SetText(_ui.RotateCountText, std::to_string(RotateItems()));
  SetText(_ui.RotateCountTextAdded, "");
  SetText(_ui.RewardChestFrontScoreText, std::to_string(c.lowerBoard));
  SetText(_ui.RewardChestEndScoreText, std::to_string(c.upperBoard));
  SetText(_ui.RewardChestCupScoreText, std::to_string(c.score));
  SetText(_ui.RewardChestEndNextText, fmt::format("x{}", c.nextLevelReward));
  if (scene::Node* cup = _ui.RewardChestCup; cup && _ui.RewardBoardLeft && _ui.RewardBoardRight) {
    const float left = _ui.RewardBoardLeft->Position().x, right = _ui.RewardBoardRight->Position().x;
    // The cup slides between the two markers by the same share that the bar fills to, and keeps
    // its height.
    cup->SetPosition({left + (right - left) * BandShare(), cup->Position().y});
  }
  if (_ui.RewardChestCupImg) _ui.RewardChestCupImg->SetSprite(IqGameManager::GetMedalSprite(iq->GetMedalLevel()));
  const bool owed = receivedRewardCount < c.rewardAll;
  SetActive(_ui.RewardChestFrontLock, owed);
  SetActive(_ui.RewardChestFrontUnlock, !owed);
  if (_ui.Slider) {
    _ui.Slider->SetRange(0, SLIDER_MAX);
    // Both inner edges are the left marker and the share is 0, so the bar starts at the near end
    // of the inner band, from which PlayRewardAnim fills it.
    _ui.Slider->SetValue(SliderValue(X(_ui.SliderBoardLeft), X(_ui.SliderBoardRight), X(_ui.SliderInnerBoardLeft),
                                     X(_ui.SliderInnerBoardLeft), 0),
                         false);
  }
}

// Fills the bar and, for a paid reward, opens the lock and starts the chest. The tweens are
// started and not awaited, so these run side by side.
Task IqResultLogic::PlayRewardAnim() {
  // The markers are placed by the layout of this frame.
  co_await NextFrame();
  // Compares the copies taken before payment. The count in storage already equals the whole sum by
  // now and would make every reward look unpaid.
  const bool paid = receivedRewardCount < showRewardContent.rewardAll;
  if (widgets::Slider* slider = _ui.Slider) {
    const float from = slider->Value();
    const float to = SliderValue(X(_ui.SliderBoardLeft), X(_ui.SliderBoardRight), X(_ui.SliderInnerBoardLeft),
                                 X(_ui.SliderInnerBoardRight), BandShare());
    // The tween calls back over several frames, so it holds a reference that is checked on each
    // step instead of a bare pointer.
    scene::Ref<widgets::Slider> bar(slider);
    auto fill = anim::ValueOn<float>(
        *slider->GetNode(),
        [bar](float v) {
          if (widgets::Slider* s = bar.Get()) s->SetValue(v, false);
        },
        from, to, SLIDER_TIME);
    fill->SetEase(anim::Ease::OutCubic);
  }
  if (paid) {
    if (scene::Node* lock = _ui.RewardChestFrontLock) {
      // The punch lasts as long as the bar's fill, and the lock disappears when it completes.
      auto punch = anim::PunchScale(*lock, {LOCK_PUNCH, LOCK_PUNCH}, SLIDER_TIME, 1, 1);
      punch->onComplete.connect([ref = scene::Ref<scene::Node>(lock)] {
        if (scene::Node* l = ref.Get()) l->SetActive(false);
      });
    }
    PlayRewardEffect();
  } else {
    SetActive(_ui.RewardChestFrontLock, false);
    SetActive(_ui.RewardOpenBox, false);
  }
}

// Offers the capped amount that was credited, not the amount owed, so the figure agrees with what
// the player received.
void IqResultLogic::PlayRewardEffect() {
  _flight.Offer(_paid, EGameMode::Iq, "IQ_bonus_rv", [this] { PlayChestAnimation(); });
}

void IqResultLogic::PlayChestAnimation() {
  SetActive(_ui.RewardOpenBox, true);
  // The callbacks hold a pointer to a member of this object, so they are valid only while it
  // lives.
  IqResultUI* ui = &_ui;
  _flight.PlayChest(
      _paid, [ui] { SetActive(ui->RewardChestFrontUnlock, true); }, [ui] { SetActive(ui->RewardOpenBox, false); });
}

// The closing step, after the screen's own movement: the record words, the medal bar, the distance
// to the next medal, then the dialog or the advert.
void IqResultLogic::OnAnimEnd() {
  IqGameStorage* s = Store();
  PostNoMoreMovingEnd();
  // The words go with the rating shown: a game that raised the best and then lost rating ends
  // below it, and the board keeps the best it reached.
  if (NewBest() && s && s->IqScore >= s->BestIqScore && _ui.NewRecordAnimation)
    _ui.NewRecordAnimation->GetAnimator().Play("Show");
  SetActive(_ui.reachTopTips, false);
  SetActive(_ui.processPanel, true);
  if (s) {
    if (_ui.medalExpProgress) {
      // Put back to the starting rating first, so the rise covers this game's change from its
      // beginning.
      _ui.medalExpProgress->Init(s->IqStartScore);
      _ui.medalExpProgress->Play(s->IqScore);
    }
    const int medal = IqGameManager::GetMedalFromScore(s->IqScore);
    // Zero or less means the top medal, which shows its own panel and no distance. A rating of 700
    // has 1000 as its next floor, so the text says 300.
    const int next = IqGameManager::GetMedalMaxScore(medal);
    SetActive(_ui.medalMaxGo, next <= 0);
    SetActive(_ui.medalNotMaxGo, next > 0);
    if (next > 0)
      SetText(_ui.nextGiftScore,
              i18n::Localization::Get().Format("ui_iqmode_finaldes2", {std::to_string(next - s->IqScore)}));
  }
  // The short star step: the first IQ game shows its tip in place of the review.
  if (_ui.reviewBtnReal) _ui.reviewBtnReal->GetNode()->SetActive(true);
  // RestartGame has already counted the running game, so a first game reads as 1 here.
  if (s && s->NewGameCount < 2) ShowTutorial();
  if (_ui.nextGiftScore) _ui.nextGiftScore->GetNode()->SetActive(true);
  if (_ui.nextGiftScoreAnim) _ui.nextGiftScoreAnim->GetAnimator().Play("ScoreToNext", 1);
  AudioPlayer::PlayAudio(GameAudioType::ScrEndingLastscore);
  RateHandler& rate = RateHandler::Instance();
  rate.AddGameCount(1);
  // Kept as a callable because it has two uses: run at once when no rating dialog is due, or
  // handed to that dialog as its argument so the two are not started together.
  auto interAd = [] {
    if (GameAdManager* ads = GameAdManager::Instance())
      ads->ShowIqInterAd("end_iqmode_inter", "end_iqmode_inter", "end_iqmode_inter");
  };
  if (GameABTest::IsShowRateUsDlgNewTime() && rate.RateCanShowFirstDayTime() && rate.CanShowRateUsDlg()) {
    if (GameAnalytics::Initialized()) AnalyticsDlgShow::ShowDlg("rateus_dlg", "iq_main_scr", "auto");
    if (UIManager* u = UIManager::Instance()) u->Show(UIType::Rate, RateDialogArgs{interAd});
    rate.RateCompleteNewTime();
  } else {
    interAd();
  }
}

void IqResultLogic::StartNextGame(bool) {
  // The report goes out before the restart, while the record still holds the finished game's id,
  // which a new game replaces. Setting the round to -1 marks the end as reported, so a second call
  // for the same game does not send it again.
  if (IqGameStorage* s = Store(); s && s->RoundInGame >= 0) {
    ModeAnalytics::SendGameEnd("main_scr", s->IqScore, s->BestIqScore, s->GameId);
    s->RoundInGame = -1;
  }
  BlockManager::Instance().RestartGame(StartGameSource::IqEndingScr);
  if (GameAnalytics::Initialized()) AnalyticsScrShow::ShowScr("iq_main_scr", SOURCE);
}

void IqResultLogic::OnClickRankBoardButton() {
  // The IQ Test keeps no leaderboard of its own.
  if (UIManager* ui = UIManager::Instance()) ui->Toast(i18n::Localization::Get().Translate("ui_iqmode_toast"));
}

}  // namespace tessgrid
