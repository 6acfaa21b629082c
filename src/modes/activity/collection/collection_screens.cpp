/*
 * Runs the activity's board screen and the home entrance that opens it, and registers the
 * activity's components. The entrance passes the player to the board screen, which builds its
 * content once and then connects and refreshes it on each show. A spend books its cost and any
 * reward at once; what follows is display: the operate sequence, the count-up and, for a finished
 * chapter, the box and the coin. Clip events and tasks pass control between these steps. Input
 * stays blocked meanwhile, so a path through them has to end by lifting the block.
 */
#include "modes/activity/collection/collection_screens.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "core/app/game_manager.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/click_helper.h"
#include "core/widgets/show_hide_helper.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/widget_lookup.h"
#include "engine/anim/await.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/path_tween.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "modes/activity/activity_helper.h"
#include "modes/activity/collection/collection_activity_player.h"
#include "modes/activity/collection/collection_analytics.h"
#include "modes/activity/collection/collection_block_board.h"
#include "modes/activity/collection/collection_dialogs.h"
#include "progression/rotate_manager.h"
#include "screens/home/home_page_args.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace D = CollectionActivityDefine;
namespace CA = CollectionAnalytics;
using Variety = ShowHideHelper::VarietyType;
using CollectionUi::CloseIfOpen;
using CollectionUi::ItemSprite;
using CollectionUi::PlayerOf;
using CollectionUi::SetText;

namespace {

constexpr const char* BOARD_SCR = "activity_scr";
// Who a missing widget of the board's layout is reported against.
constexpr const char* CONTENT = "[Activity]:the board content";

// This overload and Active accept an empty reference and do nothing, so a layout that lacks a
// widget still runs.
void SetText(const scene::Ref<widgets::Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}
void Active(const scene::Ref<scene::Node>& n, bool on) {
  if (n) n->SetActive(on);
}
int RotateCount() {
  RotateManager* r = RotateManager::Instance();
  return r ? r->ItemCount() : 0;
}

}  // namespace

// ---- the board's content

void CollectionActivityBoardContent::InitData() {
  // Must run once, before AddEvents and OnShow. A second call would add the relays again, and each
  // clip event would then be handled twice.
  scene::Node* r = GetNode();
  _content = RequireNode(r, "Content", CONTENT);
  closeButton = RequireWidget<UIButton>(r, "Content/Top/Close", CONTENT);
  ruleButton = RequireWidget<UIButton>(r, "Content/Top/Rule", CONTENT);
  remainingTimeText = RequireWidget<widgets::Text>(r, "Content/Top/Time/Text", CONTENT);
  itemCountText = RequireWidget<widgets::Text>(r, "Content/Top/Items/Value", CONTENT);
  _itemCountAnim = RequireWidget<anim::ClipComponent>(r, "Content/Top/Items", CONTENT);
  rotateCountText = RequireWidget<widgets::Text>(r, "Content/Top/Rotates/Value", CONTENT);
  _chapterParent = RequireNode(r, "Content/Chapter/Art", CONTENT);
  leftButton = RequireWidget<UIButton>(r, "Content/Chapter/Left", CONTENT);
  rightButton = RequireWidget<UIButton>(r, "Content/Chapter/Right", CONTENT);
  _rightAnim = RequireWidget<anim::ClipComponent>(r, "Content/Chapter/Right", CONTENT);
  _progressBar = RequireWidget<widgets::Slider>(r, "Content/Progress", CONTENT);
  _progressBg = RequireNode(r, "Content/Progress/Track", CONTENT);
  _progressBgImage = RequireWidget<widgets::Image>(r, "Content/Progress/Track", CONTENT);
  progressText = RequireWidget<widgets::Text>(r, "Content/Progress/Label", CONTENT);
  _completeBadge = RequireNode(r, "Content/Progress/Complete", CONTENT);
  boxButton = RequireWidget<UIButton>(r, "Content/Reward/Box", CONTENT);
  _boxClosed = RequireNode(r, "Content/Reward/Box/Closed", CONTENT);
  _boxOpen = RequireNode(r, "Content/Reward/Box/Open", CONTENT);
  _boxAnim = RequireWidget<anim::ClipComponent>(r, "Content/Reward/Box", CONTENT);
  _bubble = RequireNode(r, "Content/Reward/Bubble", CONTENT);
  rewardText = RequireWidget<widgets::Text>(r, "Content/Reward/Bubble/Text", CONTENT);
  _coin = RequireNode(r, "Content/Coin", CONTENT);
  _coinStart = RequireNode(r, "Content/Reward/CoinStart", CONTENT);
  _coinTarget = RequireNode(r, "Content/Top/Rotates/Icon", CONTENT);
  _costGroup = RequireNode(r, "Content/Bottom/Spend", CONTENT);
  costItemButton = RequireWidget<UIButton>(r, "Content/Bottom/Spend/Button", CONTENT);
  _costAnim = RequireWidget<anim::ClipComponent>(r, "Content/Bottom/Spend/Button", CONTENT);
  costItemText = RequireWidget<widgets::Text>(r, "Content/Bottom/Spend/Button/Face/Cost/Value", CONTENT);
  pruneText = RequireWidget<widgets::Text>(r, "Content/Bottom/Spend/Button/Face/Label", CONTENT);
  _challengeGroup = RequireNode(r, "Content/Bottom/Challenge", CONTENT);
  challengeButton = RequireWidget<UIButton>(r, "Content/Bottom/Challenge/Button", CONTENT);
  _challengeAnim = RequireWidget<anim::ClipComponent>(r, "Content/Bottom/Challenge/Button", CONTENT);
  _midChallengeGroup = RequireNode(r, "Content/Bottom/MidChallenge", CONTENT);
  midChallengeButton = RequireWidget<UIButton>(r, "Content/Bottom/MidChallenge/Button", CONTENT);
  _notEnoughTip = RequireWidget<ShowHideHelper>(r, "Tips/NotEnough", CONTENT);
  notEnoughItemText = RequireWidget<widgets::Text>(r, "Tips/NotEnough/Text", CONTENT);
  _lockedTip = RequireWidget<ShowHideHelper>(r, "Tips/Locked", CONTENT);
  _rotateTip = RequireWidget<ShowHideHelper>(r, "Tips/Rotate", CONTENT);
  _rewardTip = RequireWidget<ShowHideHelper>(r, "Tips/Reward", CONTENT);
  // A press anywhere else puts the reward tip away, and still does what it pressed.
  if (scene::Ref<ClickHelper> outside = RequireWidget<ClickHelper>(r, "Tips/Reward", CONTENT))
    outside->Init([tip = _rewardTip] {
      // The lambda holds its own reference to the tip and not the content, and the check covers a
      // tip that is gone or already hidden.
      if (tip && tip->IsShowing()) tip->Hide(ShowHideHelper::VarietyType::Immediately);
    });
  _rulePanel = RequireNode(r, "Rule", CONTENT);
  _ruleAnim = RequireWidget<anim::ClipComponent>(r, "Rule", CONTENT);
  ruleCloseButton = RequireWidget<UIButton>(r, "Rule/Panel/Close", CONTENT);
  ruleGuide1Text = RequireWidget<widgets::Text>(r, "Rule/Panel/Guide1/Text", CONTENT);
  ruleGuide2Text = RequireWidget<widgets::Text>(r, "Rule/Panel/Guide2/Text", CONTENT);
  ruleGuide3Text = RequireWidget<widgets::Text>(r, "Rule/Panel/Guide3/Text", CONTENT);
  _guide = RequireNode(r, "Guide", CONTENT);
  _guideAnim = RequireWidget<anim::ClipComponent>(r, "Guide", CONTENT);
  _guideBlocker = RequireNode(r, "GuideBlocker", CONTENT);
  baffleObj = RequireNode(r, "Baffle", CONTENT);
  _fadeMask = RequireNode(r, "FadeMask", CONTENT);
  _operateAnim = RequireWidget<anim::ClipComponent>(r, "Operate", CONTENT);
  // The relays: the spend sequence's snips, its middle and its end, and the box's end.
  if (_operateAnim) {
    // OperateEnd can come several times in one spend, and OnOperateEnd counts them. Middle swaps
    // the chapter picture and End starts the count-up. These links last until OnDestroyed, unlike
    // the button links, which go at each close.
    _relays.push_back(_operateAnim->OnEvent("OperateEnd", [this] { OnOperateEnd(); }));
    _relays.push_back(_operateAnim->OnEvent("Middle", [this] { OnOperateMiddle(); }));
    _relays.push_back(_operateAnim->OnEvent("End", [this] { OnOperateFinished(); }));
  }
  if (_boxAnim) _relays.push_back(_boxAnim->OnEvent("BoxEnd", [this] { OnBoxOpened(); }));
  // The overlays start hidden whatever state the layout saved them in; each is shown later by the
  // step that needs it.
  Active(_rulePanel, false);
  Active(_guide, false);
  Active(_guideBlocker, false);
  Active(baffleObj, false);
  Active(_coin, false);
}

void CollectionActivityBoardContent::OnDestroyed() {
  // The button handlers, relays and running tasks all use this object, so all three must be
  // stopped before it goes.
  RemoveEvents();
  for (auto& c : _relays) c.disconnect();
  _relays.clear();
  _tasks.CancelAll();
}

void CollectionActivityBoardContent::AddEvents() {
  // Dropping the old links first makes a repeated call harmless; otherwise one press would run its
  // handler twice, and a spend could be asked for twice.
  RemoveEvents();
  auto on = [this](const scene::Ref<UIButton>& b, std::function<void()> f) {
    if (b) _events.push_back(b->OnClickAsObservable().connect(std::move(f)));
  };
  on(closeButton, [this] { Close(); });
  on(ruleButton, [this] { ShowRule(true); });
  on(ruleCloseButton, [this] { Active(_rulePanel, false); });
  on(costItemButton, [this] { Spend(); });
  on(challengeButton, [this] { StartChallenge(); });
  on(midChallengeButton, [this] { StartChallenge(); });
  on(leftButton, [this] { Left(); });
  on(rightButton, [this] { Right(); });
  on(boxButton, [this] { ShowRewardTip(); });
}

void CollectionActivityBoardContent::RemoveEvents() {
  for (auto& c : _events) c.disconnect();
  _events.clear();
}

void CollectionActivityBoardContent::OnShow(CollectionActivityPlayer* player) {
  _activityPlayer = player;
  if (!_activityPlayer) return;
  _nowChapterIndex = _activityPlayer->GetCurrentChapterIndex();
  _chapterCount = _activityPlayer->GetChapterCount();
  if (!_activityPlayer->IsActivityBegin()) _activityPlayer->BeginActivity();
  // The mask starts opaque and clears in 0.6 seconds. The content waits 1.4 seconds and then fades
  // in over 2, so it is fully visible 3.4 seconds after the show.
  if (scene::Node* mask = _fadeMask.Get()) {
    mask->SetActive(true);
    mask->SetAlpha(1);
    anim::FadeTo(*mask, 0, 0.6f);
  }
  UpdateInfo();
  if (scene::Node* content = _content.Get()) {
    content->SetAlpha(0);
    anim::FadeTo(*content, 1, 2.0f)->SetDelay(1.4f);
  }
  SetText(pruneText, _activityPlayer->GetPruneLanguage());
  SetText(ruleGuide1Text, _activityPlayer->GetRuleGuide1Language());
  SetText(ruleGuide2Text, _activityPlayer->GetRuleGuide2Language());
  SetText(ruleGuide3Text, _activityPlayer->GetRuleGuide3Language());
  SetText(notEnoughItemText, _activityPlayer->GetNotEnoughTipLanguage());
  if (_activityPlayer->ShouldShowRule()) {
    // Marked as shown before the player has done anything, so leaving the board early does not
    // depend on the guide being finished. The guide stays up until Spend removes it, and the rule
    // panel follows that spend's count-up.
    _activityPlayer->SetRuleHasShowed();
    Active(_guide, true);
    Active(_guideBlocker, true);
    if (_guideAnim) _guideAnim->Play("Point");
    CA::Dialog("activity_guide_dlg", "activity_unlock_dlg", "auto");
    _isGuideShowing = true;
  }
}

void CollectionActivityBoardContent::Update(float) {
  if (_activityPlayer) _time.Update(remainingTimeText.Get(), _activityPlayer->GetRemainingTime());
}

bool CollectionActivityBoardContent::InputBlocked() const {
  return _blockers > 0;
}

void CollectionActivityBoardContent::SetBlocked(bool blocked) {
  // This is a switch and not a counter: one call with false lifts the block however many calls
  // with true came before. CountUp relies on that when it unblocks and then blocks again for the
  // box.
  _blockers = blocked ? 1 : 0;
  Active(baffleObj, blocked);
}

void CollectionActivityBoardContent::SetProgress(float value) {
  // Progress is kept in percent and the bar runs from 0 to 1, so 35 becomes 0.35 and values
  // outside 0 to 100 stop at the ends.
  if (_progressBar) _progressBar->SetValue(std::clamp(value / 100.0f, 0.0f, 1.0f), false);
}

void CollectionActivityBoardContent::RefreshChapterArt() {
  // The old picture goes first, so two never overlap. If no new one can be made, the place stays
  // empty and the reference is null, which OnOperateMiddle allows for.
  if (scene::Node* old = _chapterArt.Get()) old->Destroy();
  _chapterArt.Reset();
  scene::Node* art =
      _activityPlayer ? _activityPlayer->CreateActivityMainView(_nowChapterIndex, _chapterParent.Get()) : nullptr;
  if (!art) return;
  art->SetPosition({0, -171});
  art->SetScale({0.5f, 0.5f});
  _chapterArt = scene::Ref<scene::Node>(art);
}

void CollectionActivityBoardContent::UpdateInfo() {
  CollectionActivityPlayer* p = _activityPlayer;
  if (!p) return;
  // Everything below follows from the chapter on view, which Left and Right may have moved away
  // from the player's current one. It shows the settled state; OnOperateFinished calls it and then
  // sets some widgets back for the count-up.
  int i = _nowChapterIndex;
  SetText(itemCountText, std::to_string(p->GetItemCount()));
  SetText(rotateCountText, std::to_string(RotateCount()));
  bool finished = p->IsChapterFinished(i);
  Active(_boxClosed, true);
  Active(_boxOpen, false);
  Active(_bubble, !finished);
  SetText(rewardText, std::to_string(p->GetRewardByChapterIndex(i)));
  RefreshChapterArt();
  _nowProgressValue = p->GetProgressValueByChapterIndex(i);
  SetProgress(static_cast<float>(_nowProgressValue));
  SetText(progressText, std::to_string(_nowProgressValue) + "%");
  if (progressText) progressText->GetNode()->SetActive(!finished);
  Active(_completeBadge, finished);
  if (widgets::Image* bg = _progressBgImage.Get())
    bg->SetColor(finished ? scene::Color::White() : scene::Color::Hex(0x93a7c7));
  // The right arrow's hint stops at each refresh; CoinFlight starts it once a finished chapter has
  // paid out.
  if (_rightAnim) _rightAnim->SetBool("IsPlay", false);
  // The arrows disappear at the ends: with 4 chapters, index 0 has no left arrow and index 3 no
  // right one.
  if (leftButton) leftButton->GetNode()->SetActive(i > 0);
  if (rightButton) rightButton->GetNode()->SetActive(i < _chapterCount - 1);
  if (finished) {
    Active(_costGroup, false);
    Active(_challengeGroup, false);
    Active(_midChallengeGroup, true);
  } else {
    int cost = p->GetCostCountByChapterIndex(i);
    SetText(costItemText, std::to_string(cost));
    Active(_costGroup, true);
    Active(_challengeGroup, true);
    Active(_midChallengeGroup, false);
    // The pulse points at the useful button. With a cost of 30, a stock of 30 or more moves the
    // spend button, and 29 moves the challenge button.
    bool enough = p->GetItemCount() >= cost;
    if (_costAnim) _costAnim->SetBool("IsBreath", enough);
    if (_challengeAnim) {
      _challengeAnim->SetBool("IsBreath", !enough);
      _challengeAnim->SetBool("IsScale", false);
    }
  }
  // A fresh writer keeps nothing from the last show, and the update right after it fills the text
  // without waiting for the next frame.
  _time = RemainingTimeWriter{};
  _time.Update(remainingTimeText.Get(), p->GetRemainingTime());
}

void CollectionActivityBoardContent::Tip(ShowHideHelper* tip) {
  if (tip) tip->ShowAndAutoHide(Variety::Immediately, Variety::GraduallyByAlpha, TipSeconds);
}

void CollectionActivityBoardContent::Close() {
  if (InputBlocked()) return;
  CA::Click("close_btn", BOARD_SCR);
  // The ad is requested before the screens change. The back key goes through OnBack, which
  // requests no ad and reports no click.
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowCollectionInterAd("activity_homepage_inter", "activity_homepage_inter", "activity_homepage_inter");
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->Close(UIType::CollectionActivityBoard);
  ui->Show(UIType::HomePage, HomePageArgs{false, ColumnType::MainColumn});
}

void CollectionActivityBoardContent::OnBack() {
  // A back press during the spend sequence is dropped here, since leaving then would cut off the
  // steps that lift the block.
  if (InputBlocked()) return;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->Show(UIType::HomePage, HomePageArgs{false, ColumnType::MainColumn});
  ui->Close(UIType::CollectionActivityBoard);
}

void CollectionActivityBoardContent::ShowRule(bool fromButton) {
  if (fromButton) {
    // Only a press is checked and reported. CountUp opens the panel with false, as the follow-up
    // to the guide, and has lifted the block by then.
    if (InputBlocked()) return;
    CA::Click("activity_guide_btn", BOARD_SCR);
    CA::Dialog("activity_guide_dlg", BOARD_SCR, "click");
  }
  Active(_rulePanel, true);
  if (_ruleAnim) _ruleAnim->SetTrigger("rule");
}

void CollectionActivityBoardContent::StartChallenge() {
  // Both challenge buttons come here, the one beside the spend button and the one that stands
  // alone on a finished chapter.
  if (InputBlocked()) return;
  CA::Click("challenge_btn", BOARD_SCR);
  CollectionActivityPlayer* p = _activityPlayer;
  if (GameManager* gm = GameManager::Instance())
    gm->StartCollectionChallenge(StartCollectionArg{p, static_cast<int>(StartGameSource::CollectionActivityScr)});
  CloseIfOpen(UIType::CollectionActivityBoard);
}

void CollectionActivityBoardContent::Left() {
  if (InputBlocked()) return;
  CA::Click("changing_btn", BOARD_SCR);
  // UpdateInfo hides the left button on the first chapter, so this guards the index against a
  // press that should not be possible.
  if (_nowChapterIndex <= 0) {
    log::Error("[Activity]:no chapter before the first");
    return;
  }
  --_nowChapterIndex;
  UpdateInfo();
}

void CollectionActivityBoardContent::Right() {
  if (InputBlocked() || !_activityPlayer) return;
  CA::Click("changing_btn", BOARD_SCR);
  if (_nowChapterIndex >= _chapterCount - 1) {
    log::Error("[Activity]:no chapter after the last");
    return;
  }
  // The arrow stays visible on an unfinished chapter, but pressing it only shows the locked tip;
  // the chapter on view must be finished before the next one opens.
  if (!_activityPlayer->IsChapterFinished(_nowChapterIndex)) {
    Tip(_lockedTip.Get());
    return;
  }
  ++_nowChapterIndex;
  UpdateInfo();
}

void CollectionActivityBoardContent::ShowRewardTip() {
  if (!_activityPlayer) return;
  // The text is written again for the chapter on view. This changes nothing in the player, and it
  // does not ask InputBlocked.
  SetText(rewardText, std::to_string(_activityPlayer->GetRewardByChapterIndex(_nowChapterIndex)));
  if (_rewardTip) _rewardTip->ShowAndAutoHide(Variety::GraduallyBySize, Variety::GraduallyByAlpha, TipSeconds);
}

void CollectionActivityBoardContent::Spend() {
  CollectionActivityPlayer* p = _activityPlayer;
  if (!p || InputBlocked()) return;
  CA::Click("prune_btn", BOARD_SCR);
  int i = _nowChapterIndex;
  if (p->IsChapterFinished(i)) {
    log::Error("[Activity]:chapter {} is finished already", i);
    return;
  }
  if (_costAnim) _costAnim->SetBool("IsBreath", false);
  int cost = p->GetCostCountByChapterIndex(i);
  // Too few items changes no stock or progress. The tip, the shaken item count and the scaled
  // challenge button point to where more come from, and input is not blocked.
  if (p->GetItemCount() < cost) {
    Tip(_notEnoughTip.Get());
    if (_itemCountAnim) _itemCountAnim->Play("Shake");
    if (_challengeAnim) _challengeAnim->SetBool("IsScale", true);
    return;
  }
  // Blocked before anything is booked, so a second press cannot spend again while the first is
  // being played. CountUp lifts it, or CoinFlight when the chapter was finished.
  SetBlocked(true);
  p->CostCountToIncreaseProgress(cost, i);
  _finishedWithSpend = p->IsChapterFinished(i);
  if (_finishedWithSpend) {
    // The count is read before the reward is added, so that the old number can stay on screen
    // until the coin lands. With 3 rotates and a reward of 2, the player owns 5 at once but sees 3
    // until then.
    _preRotateCount = RotateCount();
    if (RotateManager* r = RotateManager::Instance())
      r->AddFromCollectionActivityGarden(p->GetRewardByChapterIndex(i), true);
  }
  if (_isGuideShowing) {
    _isGuideShowing = false;
    // The first spend is what the guide was asking for, so it goes away here and leaves a note for
    // CountUp to open the rules.
    Active(_guide, false);
    Active(_guideBlocker, false);
    _isWaitingToShowRule = true;
  }
  // The count must start from zero for each spend, or OnOperateEnd would finish the sequence too
  // early.
  _operateAnimationPlayedCount = 0;
  if (_operateAnim) {
    _operateAnim->SetTrigger("StartOperate");
  } else {
    // A pack without the sequence still grows its picture.
    OnOperateMiddle();
    OnOperateFinished();
  }
  // Sent after the spend, so the second number is the stock that remains.
  CA::SendPropUse(cost, p->GetItemCount());
}

void CollectionActivityBoardContent::OnOperateEnd() {
  // The test is true on the event whose number equals the play count: if that were 3, the first
  // two would pass and the third would trigger the finish.
  if (++_operateAnimationPlayedCount > D::OperateAnimationPlayCount - 1) {
    _operateAnimationPlayedCount = 0;
    if (_operateAnim) _operateAnim->SetTrigger("FinishOperate");
  }
}

void CollectionActivityBoardContent::OnOperateMiddle() {
  // The new picture takes over the old one's position and scale, so a picture the sequence has
  // moved or resized does not jump when it is replaced. The values here are RefreshChapterArt's
  // own and serve when there was no old picture.
  glm::vec2 pos{0, -171}, scale{0.5f, 0.5f};
  if (scene::Node* old = _chapterArt.Get()) {
    pos = old->Position();
    scale = old->Scale();
  }
  RefreshChapterArt();
  if (scene::Node* art = _chapterArt.Get()) {
    art->SetPosition(pos);
    art->SetScale(scale);
  }
}

void CollectionActivityBoardContent::OnOperateFinished() {
  if (!_activityPlayer) return;
  int i = _nowChapterIndex;
  // This draws the result of the spend, and the lines after it put the rotate count, badge, label,
  // bubble and bar back to how they looked before. Without that, the count-up would start from a
  // board that already shows the end.
  UpdateInfo();
  SetText(rotateCountText, std::to_string(_finishedWithSpend ? _preRotateCount : RotateCount()));
  Active(_completeBadge, false);
  if (progressText) progressText->GetNode()->SetActive(true);
  Active(_bubble, true);
  // The start is the progress before the spend and the end is the progress now. Going from 40 to
  // 55, the label and bar return to 40 and then climb.
  int from = _activityPlayer->GetPreProgressValueByChapterIndex(i);
  int to = _activityPlayer->GetProgressValueByChapterIndex(i);
  SetText(progressText, std::to_string(from) + "%");
  SetProgress(static_cast<float>(from));
  _tasks.Start(CountUp(from, to));
}

Task CollectionActivityBoardContent::CountUp(int from, int to) {
  // The tween's callback keeps a share of this value, so it lives as long as the callback does.
  auto value = std::make_shared<float>(static_cast<float>(from));
  scene::Node* self = GetNode();
  auto write = [this, value](float v) {
    *value = v;
    // The fraction is cut off for the label, so 42.9 reads 42%, while the bar moves with the full
    // value.
    SetText(progressText, std::to_string(static_cast<int>(v)) + "%");
    SetProgress(v);
  };
  auto tween = anim::ValueOn<float>(*self, write, static_cast<float>(from), static_cast<float>(to), IncreaseDuring);
  co_await anim::Finished(tween);
  // This ends the block for an ordinary spend. When the chapter was finished, it is set again just
  // below, with no wait between the two.
  SetBlocked(false);
  // Both conditions are needed: a finished chapter alone is not enough, and the flag is cleared at
  // once so that the reward plays once for the spend that earned it.
  if (_activityPlayer && _activityPlayer->IsChapterFinished(_nowChapterIndex) && _finishedWithSpend) {
    _finishedWithSpend = false;
    SetBlocked(true);
    if (progressText) progressText->GetNode()->SetActive(false);
    if (scene::Node* badge = _completeBadge.Get()) {
      badge->SetActive(true);
      badge->SetScale({1, 1});
      auto grow = anim::ScaleTo(*badge, {1.5f, 1.5f}, 0.5f);
      co_await anim::Finished(grow);
      // The badge is looked up again after the wait, because the node may have been destroyed
      // while the tween ran.
      if ((badge = _completeBadge.Get())) {
        auto back = anim::ScaleTo(*badge, {1, 1}, 0.2f);
        co_await anim::Finished(back);
      }
    }
    if (widgets::Image* bg = _progressBgImage.Get()) bg->SetColor(scene::Color::White());
    Active(_bubble, true);
    // Both faces of the box are hidden while its clip plays. OnBoxOpened shows the open one,
    // called by the clip's BoxEnd event or directly when there is no clip.
    Active(_boxClosed, false);
    Active(_boxOpen, false);
    if (_boxAnim)
      _boxAnim->Play("Open");
    else
      OnBoxOpened();
  } else if (_isWaitingToShowRule) {
    _isWaitingToShowRule = false;
    ShowRule(false);
  }
}

void CollectionActivityBoardContent::OnBoxOpened() {
  Active(_boxOpen, true);
  Active(_boxClosed, false);
  if (_rotateTip) _rotateTip->Show(Variety::Immediately);
  // The flight is the last step of a finished chapter, and it is what lifts the block that CountUp
  // set.
  _tasks.Start(CoinFlight());
}

Task CollectionActivityBoardContent::CoinFlight() {
  scene::Node* coin = _coin.Get();
  scene::Node* from = _coinStart.Get();
  scene::Node* to = _coinTarget.Get();
  // Without all the nodes only the flight is left out; the count, the arrow and the unblocking
  // below still happen.
  if (coin && from && to && coin->Parent()) {
    coin->SetActive(true);
    // Start and target sit under other parents, so both points go through world space into the
    // coin's parent, where its position is measured.
    glm::vec2 a = coin->Parent()->WorldToLocal(from->WorldPosition());
    glm::vec2 b = coin->Parent()->WorldToLocal(to->WorldPosition());
    coin->SetPosition(a);
    auto move = anim::PathTo(*coin, {a, b}, anim::PathKind::Linear, 1.0f);
    co_await anim::Finished(move);
  }
  Active(_coin, false);
  // Now the real count is shown, with the reward that Spend had already added.
  SetText(rotateCountText, std::to_string(RotateCount()));
  if (_rightAnim) _rightAnim->SetBool("IsPlay", true);
  co_await Seconds(1.0);
  Active(_bubble, false);
  if (_rotateTip) _rotateTip->Hide(Variety::GraduallyByAlpha);
  // This must be reached on every path through the flight, or the board would ignore its buttons
  // and the back key from then on.
  SetBlocked(false);
}

// ---- the board screen

void CollectionActivityBoardLogic::OnShow(bool) {
  _player = PlayerOf(_arg);
  if (!_player) return;
  if (!_made) {
    // Set before the attempt, so a layout that fails to load is not tried again on later shows and
    // the screen stays without content.
    _made = true;
    // The pack's interface pictures first, so that the content finds them by name.
    ActivityHelper::LoadSpriteName(_player->Switch.ResRoot() + D::ItemSpriteName, _player->Switch.Variant());
    scene::Node* made =
        ActivityHelper::LoadViewAndCreate(_player->GetBoardContentLayoutPath(), _player->Switch.Variant(), GetNode());
    if (made) {
      made->Stretch();
      if (auto* content = made->Get<CollectionActivityBoardContent>()) {
        content->InitData();
        _content = scene::Ref<CollectionActivityBoardContent>(content);
      }
    }
  }
  if (CollectionActivityBoardContent* content = _content.Get()) {
    // The links are made at each show because OnClose removes them, while the content itself is
    // kept for the next time.
    content->AddEvents();
    content->OnShow(_player);
  }
}

void CollectionActivityBoardLogic::OnClose() {
  if (CollectionActivityBoardContent* content = _content.Get()) content->RemoveEvents();
}

bool CollectionActivityBoardLogic::OnBackClicked() {
  if (CollectionActivityBoardContent* content = _content.Get()) content->OnBack();
  // The key counts as handled even if the content is absent or ignores it because input is
  // blocked.
  return true;
}

// ---- the entrance

void CollectionActivityEntrance::OnCreated() {
  _player = CollectionActivityManager::Player();
  scene::Node* r = GetNode();
  _button = RequireWidget<UIButton>(r, "Button", CONTENT);
  remainingTimeText = RequireWidget<widgets::Text>(r, "Button/Time/Text", CONTENT);
  btnImage = RequireWidget<widgets::Image>(r, "Button/Face/Picture", CONTENT);
  btnShinnyImage = RequireWidget<widgets::Image>(r, "Button/Face/Shine", CONTENT);
}

void CollectionActivityEntrance::OnEnabled() {
  // The player may not have existed when the entrance was created, so it is asked for again each
  // time the entrance is enabled.
  if (!_player) _player = CollectionActivityManager::Player();
  if (_player) {
    ActivityHelper::LoadSpriteAndSetToImage(_player->Switch.ResRoot() + D::EntranceSpriteName,
                                            _player->Switch.Variant(), btnImage.Get());
    ActivityHelper::LoadSpriteAndSetToImage(_player->Switch.ResRoot() + D::EntranceShinnySpriteName,
                                            _player->Switch.Variant(), btnShinnyImage.Get());
  }
  // The old link goes first, so being enabled twice in a row still leaves one handler for a press.
  _click.disconnect();
  if (_button) _click = _button->OnClickAsObservable().connect([this] { OnClick(); });
}

void CollectionActivityEntrance::OnDisabled() {
  _click.disconnect();
}

void CollectionActivityEntrance::Update(float) {
  if (_player) _time.Update(remainingTimeText.Get(), _player->GetRemainingTime());
}

void CollectionActivityEntrance::OnClick() {
  CA::Click("activity_btn", "home_scr");
  UIManager* ui = UIManager::Instance();
  if (!ui || !_player) return;
  // An activity that ran out while the entrance was visible leads to the end tips, which take no
  // argument. Otherwise the player goes along as the argument that the board's OnShow reads back
  // with PlayerOf.
  if (_player->IsActivityEnd()) {
    CA::Dialog("activity_over_dlg", "home_scr", "click");
    ui->Show(UIType::CollectionActivityEndTips);
    return;
  }
  CA::Screen("activity_scr", "home_scr");
  ui->Show(UIType::CollectionActivityBoard, _player);
}

// ---- registration

void RegisterCollectionScreens(scene::ComponentRegistry& registry) {
  // The strings are the keys the registry stores, so renaming a class does not change its key, and
  // changing a key affects whatever looks it up by that name.
  registry.Register<CollectionBlockBoardUI>("CollectionBlockBoardUI");
  registry.Register<CollectionBlockBoardLogic>("CollectionBlockBoardLogic");
  registry.Register<CollectionActivityBoardLogic>("CollectionActivityBoardLogic");
  registry.Register<CollectionActivityBoardContent>("CollectionActivityBoardContent");
  registry.Register<CollectionActivityEntrance>("CollectionActivityEntrance");
  registry.Register<CollectionActivityPushLogic>("CollectionActivityPushLogic");
  registry.Register<CollectionActivityEndTipsLogic>("CollectionActivityEndTipsLogic");
  registry.Register<CollectionChallengeWinLogic>("CollectionChallengeWinLogic");
  registry.Register<CollectionChallengeFailLogic>("CollectionChallengeFailLogic");
  registry.Register<CollectionActivityRuleLogic>("CollectionActivityRuleLogic");
}

}  // namespace tessgrid
