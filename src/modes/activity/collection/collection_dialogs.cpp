/*
 * Drives the activity's dialogs: the invitation, the closing notice, and the win and fail results.
 * Each one that shows activity data takes its player from the dialog argument when shown, and its
 * handlers use that player afterwards. Leaving usually goes through one shared step that plays the
 * out animation and then runs a stored continuation, which closes the dialog and may open the next
 * screen. The two result dialogs share their counters and the way back to the activity board, and
 * run their timed parts as tasks that are cancelled on close.
 */
#include "modes/activity/collection/collection_dialogs.h"

#include <algorithm>
#include <random>

#include "core/app/game_manager.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/await.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/path_tween.h"
#include "engine/context.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/activity/activity_helper.h"
#include "modes/activity/collection/collection_activity_player.h"
#include "modes/activity/collection/collection_analytics.h"
#include "screens/home/home_page_args.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace D = CollectionActivityDefine;
namespace CA = CollectionAnalytics;
using CollectionUi::CloseIfOpen;
using CollectionUi::ItemSprite;
using CollectionUi::OpenBoard;
using CollectionUi::PlayerOf;
using CollectionUi::SetText;

CollectionActivityPlayer* CollectionDialogBase::ArgPlayer() const {
  return PlayerOf(_arg);
}

// The first request wins: while one is under way, later ones are dropped together with their
// continuation. If no out animation is playing after the call, nothing would report its end, so
// the finish is run by hand.
void CollectionDialogBase::LeaveThen(std::function<void()> then) {
  if (_leaving) return;
  _leaving = true;
  _afterOut = std::move(then);
  PlayOutAnimation();
  if (!IsPlayingOutAnimation()) OnOutAnimationFinished();
}

// Does nothing unless LeaveThen is waiting, so a second finish is harmless. The continuation is
// moved out and the state reset before it runs, because it usually closes this very dialog.
void CollectionDialogBase::OnOutAnimationFinished() {
  if (!_leaving) return;
  _leaving = false;
  auto then = std::move(_afterOut);
  _afterOut = nullptr;
  if (then) then();
}

void CollectionActivityPushLogic::OnCreate() {
  _ui.remainingTimeText = Bind<widgets::Text>("Dialog/Panel/Body/Time/Text");
  _ui.tipTex = Bind<widgets::Text>("Dialog/Panel/Body/Tip");
  _ui.titleTex = Bind<widgets::Text>("Dialog/Panel/Ribbon/Title");
  _ui.confirmButton = Bind<UIButton>("Dialog/Panel/Body/Main");
  _ui.closeButton = Bind<UIButton>("Dialog/Panel/Close");
  _ui.activityImage = Bind<widgets::Image>("Dialog/Panel/Body/Picture");
}

void CollectionActivityPushLogic::OnShow(bool) {
  _player = ArgPlayer();
  PlayInAnimation();
  if (!_player) return;
  // Reported before BeginActivity, so the report is made from the player as it stood before the
  // activity began. The open event follows the beginning, so its listeners find the activity
  // begun.
  CA::SendActivityStart(*_player);
  ActivityHelper::LoadSpriteAndSetToImage(_player->Switch.ResRoot() + D::PushSpritePath, _player->Switch.Variant(),
                                          _ui.activityImage);
  _player->BeginActivity();
  EventBus::Call(GameEventDef::CollectionActivityOpen);
  SetText(_ui.titleTex, _player->GetNameLanguage());
  SetText(_ui.tipTex, _player->GetPushTipLanguage());
  // A fresh writer carries nothing over from an earlier showing, and the immediate update fills
  // the text before the first frame update.
  _time = RemainingTimeWriter{};
  _time.Update(_ui.remainingTimeText, _player->GetRemainingTime());
}

void CollectionActivityPushLogic::Update(float) {
  if (_player && IsActive()) _time.Update(_ui.remainingTimeText, _player->GetRemainingTime());
}

void CollectionActivityPushLogic::AddEvents() {
  OnClick(_ui.closeButton, [this] { CloseDialog(); });
  OnClick(_ui.confirmButton, [this] {
    if (Leaving()) return;
    CA::Click("yes_btn", "activity_unlock_dlg");
    CA::Screen("activity_scr", "activity_guide_dlg");
    // The player is copied first because the dialog is closed before the board opens; no member is
    // touched after that. This way out skips the out animation, unlike the close button.
    CollectionActivityPlayer* p = _player;
    CloseIfOpen(UIType::HomePage);
    CloseIfOpen(UIType::CollectionActivityPush);
    OpenBoard(p);
  });
}

void CollectionActivityPushLogic::CloseDialog() {
  if (Leaving()) return;
  CA::Click("close_btn", "activity_unlock_dlg");
  LeaveThen([] { CloseIfOpen(UIType::CollectionActivityPush); });
}

bool CollectionActivityPushLogic::OnBackClicked() {
  CloseDialog();
  return true;
}

void CollectionActivityEndTipsLogic::OnCreate() {
  _ui.confirmButton = Bind<UIButton>("Dialog/Panel/Body/Main");
  _ui.closeButton = Bind<UIButton>("Dialog/Panel/Close");
}

void CollectionActivityEndTipsLogic::OnShow(bool) {
  PlayInAnimation();
}

void CollectionActivityEndTipsLogic::AddEvents() {
  OnClick(_ui.confirmButton, [this] {
    CA::Click("yes_btn", "activity_over_dlg");
    LeaveThen([] { CloseIfOpen(UIType::CollectionActivityEndTips); });
  });
  OnClick(_ui.closeButton, [this] {
    CA::Click("close_btn", "activity_over_dlg");
    LeaveThen([] { CloseIfOpen(UIType::CollectionActivityEndTips); });
  });
}

// The event is raised here and not in the button handlers, so both buttons and the back key lead
// to it through the close.
void CollectionActivityEndTipsLogic::OnClose() {
  EventBus::Call(GameEventDef::CollectionActivityClose);
}

bool CollectionActivityEndTipsLogic::OnBackClicked() {
  LeaveThen([] { CloseIfOpen(UIType::CollectionActivityEndTips); });
  return true;
}

void CollectionChallengeEndLogic::OnCreate() {
  _end.closeButton = Bind<UIButton>("Dialog/Panel/Close");
  _end.progressText = Bind<widgets::Text>("Dialog/Panel/Body/Collected/Value");
  _end.itemImage = Bind<widgets::Image>("Dialog/Panel/Body/Collected/Icon");
  _end.allItemCountText = Bind<widgets::Text>("Dialog/Panel/Body/Stock/Value");
  _end.itemCountImage = Bind<widgets::Image>("Dialog/Panel/Body/Stock/Icon");
}

void CollectionChallengeEndLogic::AddEvents() {
  OnClick(_end.closeButton, [this] { BackToBoard(); });
}

// Reads _player, so it must follow the assignment in OnShow or the delayed reveal.
void CollectionChallengeEndLogic::ShowItemPictures() {
  ItemSprite(_player, _end.itemImage);
  ItemSprite(_player, _end.itemCountImage);
}

void CollectionChallengeEndLogic::BackToBoard() {
  if (Leaving()) return;
  CA::Click("back_btn", ScreenName());
  CollectionActivityPlayer* p = _player;
  // The continuation holds copies of the player, type and screen name, not the dialog itself,
  // since it closes the dialog halfway through. The finished game's board is closed too before the
  // activity board opens.
  LeaveThen([p, self = Type(), screen = ScreenName()] {
    CA::Screen("activity_scr", screen);
    CloseIfOpen(self);
    CloseIfOpen(UIType::CollectionBlockBoard);
    OpenBoard(p);
  });
}

// The running tasks write to this dialog's widgets, so they must not go on after it closes.
void CollectionChallengeEndLogic::OnClose() {
  _tasks.CancelAll();
}

bool CollectionChallengeEndLogic::OnBackClicked() {
  BackToBoard();
  return true;
}

void CollectionChallengeWinLogic::OnCreate() {
  CollectionChallengeEndLogic::OnCreate();
  _ui.nextLevelButton = Bind<UIButton>("Dialog/Panel/Body/Next");
  // The same two icons are bound as images in the base; here their nodes serve as start and end
  // points of the flights.
  _ui.progressIconTransform = BindNode("Dialog/Panel/Body/Collected/Icon");
  _ui.itemCountIconTransform = BindNode("Dialog/Panel/Body/Stock/Icon");
  _ui.itemAddedText = Bind<widgets::Text>("Dialog/Panel/Body/Stock/Added");
  _ui.flyTemplate = BindNode("Dialog/Panel/Body/FlyItem");
  _ui.flyParent = BindNode("Dialog/Panel/Body");
  // The template stays hidden, and each copy is switched on by itself.
  if (_ui.flyTemplate) _ui.flyTemplate->SetActive(false);
}

void CollectionChallengeWinLogic::OnShow(bool) {
  _player = ArgPlayer();
  _flown = 0;
  _counted = false;
  PlayInAnimation();
  if (!_player) return;
  ShowItemPictures();
  int collected = _player->GetItemCollectedInCurrentChallenge();
  // The target comes from the last finished challenge, because after a win the current one may
  // already be the next.
  int target = _player->GetChallengeLevelConfigByID(_player->GetLastFinishedChallenge()).TargetCount;
  SetText(_end.progressText, std::to_string(collected) + "/" + std::to_string(target));
  int after = _player->GetItemCount();
  // The stock already includes this win, so the text starts from the earlier amount. With 12
  // collected and 42 in stock it shows 30, then +12 beside it, and 42 at the end.
  SetText(_end.allItemCountText, std::to_string(after - collected));
  SetText(_ui.itemAddedText, "");
  _tasks.Start(FlyItems(collected, after));
}

Task CollectionChallengeWinLogic::FlyItems(int collected, int after) {
  // The limit bounds just the number of flying pictures; the texts still show the full count. With
  // nothing collected the loop is skipped and the wait below ends at once.
  int n = std::min(collected, FlyingItemsLimit);
  // The count is shared with the path callbacks, which may still fire after this task has been
  // cancelled.
  auto arrived = std::make_shared<int>(0);
  for (int i = 0; i < n; ++i) {
    if (!_ui.flyTemplate || !_ui.flyParent || !_ui.progressIconTransform || !_ui.itemCountIconTransform) break;
    scene::Node* item = _ui.flyTemplate->Instantiate(_ui.flyParent);
    item->SetActive(true);
    ItemSprite(_player, item->Get<widgets::Image>());
    glm::vec2 start = _ui.flyParent->WorldToLocal(_ui.progressIconTransform->WorldPosition());
    glm::vec2 end = _ui.flyParent->WorldToLocal(_ui.itemCountIconTransform->WorldPosition());
    auto& random = Context::Get().random;
    glm::vec2 jitter{std::uniform_real_distribution<float>(-9, 9)(random),
                     std::uniform_real_distribution<float>(-3, 3)(random)};
    // The middle point is the start moved by up to 9 sideways and 3 up or down in world space, so
    // the copies fan out instead of following one line.
    glm::vec2 mid = _ui.flyParent->WorldToLocal(_ui.progressIconTransform->WorldPosition() + jitter);
    item->SetPosition(start);
    item->SetScale({0, 0});
    anim::ScaleTo(*item, {1, 1}, 0.6f);
    auto path = anim::PathTo(*item, {start, mid, end}, anim::PathKind::Smooth, 1.8f);
    path->SetEase(anim::Ease::InQuad);
    scene::Ref<scene::Node> flying(item);
    // The copy may already be gone when its path ends, so it is held by a checked reference. The
    // arrival is counted either way, or the wait below could not finish.
    path->onComplete.connect([flying, arrived] {
      if (scene::Node* node = flying.Get()) node->Destroy();
      ++*arrived;
    });
    ++_flown;
    // Launches are staggered: of ten copies the last leaves 0.45 s after the first and lands about
    // 2.25 s after it, with the flight taking 1.8 s.
    co_await Seconds(0.05);
  }
  auto landed = [arrived, n] { return *arrived >= n; };
  co_await Until(landed);
  SetText(_ui.itemAddedText, "+" + std::to_string(collected));
  if (_ui.itemAddedText) {
    scene::Node* added = _ui.itemAddedText->GetNode();
    auto fade = anim::FadeTo(*added, 0, 0.5f);
    fade->SetDelay(0.5f);
    co_await anim::Finished(fade);
    // Tested again because the text may have gone during the fade. It is emptied before its alpha
    // returns to 1, so the old number does not flash up and the next showing starts visible.
    if (_ui.itemAddedText) {
      _ui.itemAddedText->SetText("");
      _ui.itemAddedText->GetNode()->SetAlpha(1);
    }
  }
  SetText(_end.allItemCountText, std::to_string(after));
  _counted = true;
}

void CollectionChallengeWinLogic::AddEvents() {
  CollectionChallengeEndLogic::AddEvents();
  OnClick(_ui.nextLevelButton, [this] { NextLevel(); });
}

void CollectionChallengeWinLogic::NextLevel() {
  if (Leaving()) return;
  CA::Click("continue_btn", "activity_win_scr");
  // Copied before the dialog closes, since the new challenge is started after that.
  CollectionActivityPlayer* p = _player;
  CloseIfOpen(UIType::CollectionChallengeWin);
  if (GameManager* gm = GameManager::Instance())
    gm->StartCollectionChallenge(StartCollectionArg{p, static_cast<int>(StartGameSource::CollectionWinScr)});
}

void CollectionChallengeFailLogic::OnCreate() {
  CollectionChallengeEndLogic::OnCreate();
  _ui.restartButton = Bind<UIButton>("Dialog/Panel/Body/Retry");
  _ui.closeBgGO = BindNode("Dialog/Shade");
  _ui.topGO = BindNode("Dialog/Panel/Ribbon");
  _ui.contentGO = BindNode("Dialog/Panel");
}

void CollectionChallengeFailLogic::OnShow(bool) {
  _player = ArgPlayer();
  // All three parts are hidden at once, and Reveal brings them back, so the dialog is open but
  // unseen during the delay.
  for (scene::Node* n : {_ui.closeBgGO, _ui.topGO, _ui.contentGO})
    if (n) n->SetActive(false);
  _tasks.Start(Reveal());
}

Task CollectionChallengeFailLogic::Reveal() {
  // The board shows its grey end of game first.
  co_await Seconds(RevealDelay);
  for (scene::Node* n : {_ui.closeBgGO, _ui.topGO, _ui.contentGO})
    if (n) n->SetActive(true);
  // Without a player the dialog still appears and can be left; its texts and pictures just stay as
  // they were. A loss does not move the challenge on, so the current configuration still gives the
  // right target.
  if (_player) {
    SetText(_end.progressText, std::to_string(_player->GetItemCollectedInCurrentChallenge()) + "/" +
                                   std::to_string(_player->GetCurrentChallengeLevelConfig().TargetCount));
    SetText(_end.allItemCountText, std::to_string(_player->GetItemCount()));
    ShowItemPictures();
  }
  PlayInAnimation();
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowCollectionInterAd("end_activity_inter", "end_activity_inter", "end_activity_inter");
}

void CollectionChallengeFailLogic::AddEvents() {
  CollectionChallengeEndLogic::AddEvents();
  OnClick(_ui.restartButton, [this] { Restart(); });
}

// Closes at once, without the out animation, so that the dialog is gone before the new game is
// laid out.
void CollectionChallengeFailLogic::Restart() {
  if (Leaving()) return;
  CA::Click("retry_btn", "activity_fail_scr");
  CloseIfOpen(UIType::CollectionChallengeFail);
  if (GameManager* gm = GameManager::Instance()) gm->RestartGame(StartGameSource::CollectionFailScr);
}

}  // namespace tessgrid
