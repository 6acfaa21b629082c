/*
 * Turns clicks in the friend dialogs into calls on FriendSystemHandler and redraws from the events
 * that come back. A row locks its buttons on a click, and the event carrying its id unlocks it
 * again. The list redraws itself when a friend is added and flies a coin when a gift is received.
 * OpenWithProfile makes sure a player record exists before a dialog opens, going through the login
 * tip if needed. In the list and the search, a closing click sets a flag and plays the out
 * animation, and the end of that animation closes the popup.
 */
#include "online/friend_screens.h"

#include <cmath>
#include <random>

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/await.h"
#include "engine/anim/node_tweens.h"
#include "engine/context.h"
#include "engine/i18n/localization.h"
#include "engine/scene/component_registry.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "online/avatars.h"
#include "online/friend_system.h"
#include "online/login_profile.h"
#include "progression/rotate_manager.h"

namespace tessgrid {

namespace {

// These three names go only into the analytics calls; opening and closing a dialog goes by UIType.
constexpr const char* GUIDE_DLG = "friend_guide_dlg";
constexpr const char* LIST_DLG = "friend_list_dlg";
constexpr const char* SEARCH_DLG = "friend_search_dlg";
constexpr double COIN_FLIGHT = 1.0;
constexpr float GIFT_FADE_DELAY = 0.3f, GIFT_FADE = 0.5f;

// A node that is gone, or one without a Text, is skipped silently, so a row can lack a part and
// still fill in the rest.
void SetText(const scene::Ref<scene::Node>& node, const std::string& text) {
  if (scene::Node* n = node.Get())
    if (auto* t = n->Get<widgets::Text>()) t->SetText(text);
}

void SetSprite(const scene::Ref<scene::Node>& node, const std::string& sprite) {
  if (scene::Node* n = node.Get())
    if (auto* img = n->Get<widgets::Image>()) img->SetSprite(sprite);
}

void SetActive(const scene::Ref<scene::Node>& node, bool on) {
  if (scene::Node* n = node.Get()) n->SetActive(on);
}

// Gives an empty ref when the path or the component is not there, so callers test Get() at the
// time of use and not at binding.
template <class T>
scene::Ref<T> Child(scene::Node& root, std::string_view path) {
  scene::Node* n = root.Find(path);
  return scene::Ref<T>(n ? n->Get<T>() : nullptr);
}

scene::Ref<scene::Node> ChildNode(scene::Node& root, std::string_view path) {
  return scene::Ref<scene::Node>(root.Find(path));
}

// Counts 0 when there is no RotateManager, so the header can always print a number.
int RotateItems() {
  RotateManager* rotate = RotateManager::Instance();
  return rotate ? rotate->ItemCount() : 0;
}

void Show(UIType type) {
  if (UIManager* ui = UIManager::Instance()) ui->Show(type);
}

}  // namespace

// ---- a friend's row ----

void FriendDataView::OnCreated() {
  scene::Node& n = *GetNode();
  _background = ChildNode(n, "Background");
  _rankBg = ChildNode(n, "Rank");
  _rankText = ChildNode(n, "Rank/Number");
  _avatar = ChildNode(n, "Avatar");
  _name = ChildNode(n, "Name");
  _score = ChildNode(n, "Score");
  _sentLabel = ChildNode(n, "Sent");
  _coin = ChildNode(n, "Receive/Face/Icon");
  _receiveBtn = Child<UIButton>(n, "Receive");
  _sendBtn = Child<UIButton>(n, "Send");
  // The buttons are wired once here and read _id at click time, so the same row can later be given
  // to another friend.
  if (UIButton* b = _receiveBtn.Get())
    b->OnClickAsObservable().connect(Guard(*this, [this] {
      // Both gift buttons share this flag. It is released by the gift event in OnEnabled or by the
      // next DisplayFriendData, so a double tap cannot claim or send twice.
      if (_isBtnClicked) return;
      _isBtnClicked = true;
      AnalyticsBtnClick::ClickBtn("receive_btn", LIST_DLG);
      // The coin's start must be announced before ReceiveGift: that call raises OnGiftReceived, on
      // which the list starts the flight from the last position it was told. The refresh after it
      // also hides the button that holds the icon.
      EventBus::Call(GameEventDef::OnGiftBtnClicked, CoinWorldPosition());
      FriendSystemHandler::Instance().ReceiveGift(_id);
    }));
  if (UIButton* b = _sendBtn.Get())
    b->OnClickAsObservable().connect(Guard(*this, [this] {
      if (_isBtnClicked) return;
      _isBtnClicked = true;
      AnalyticsBtnClick::ClickBtn("send_btn", LIST_DLG);
      FriendSystemHandler::Instance().SendGift(_id);
    }));
}

void FriendDataView::OnEnabled() {
  // The gift events go out once with the friend's id as payload, so a row has to pick out its own
  // and ignore the rest.
  auto mine = [this](const std::any& p) {
    const std::string* id = PayloadAs<std::string>(p);
    if (!id || *id != _id) return;
    // Unlock before the redraw: after a received gift the send button may appear next, and it has
    // to accept a click.
    _isBtnClicked = false;
    Refresh();
  };
  EventBus::Register(this, GameEventDef::OnGiftSent, mine);
  EventBus::Register(this, GameEventDef::OnGiftReceived, mine);
}

void FriendDataView::OnDisabled() {
  // A hidden row stops listening; DisplayFriendData brings it up to date when it is used again.
  EventBus::Unregister(this);
}

// Falls back to the row's own position when the icon is not there, so the flight still has a
// starting point.
glm::vec2 FriendDataView::CoinWorldPosition() const {
  if (scene::Node* c = _coin.Get()) return c->WorldPosition();
  return GetNode()->WorldPosition();
}

// Rows are reused whenever the list redraws, so this overwrites what the former friend left
// behind, the click lock included. The rank is counted from 1.
void FriendDataView::DisplayFriendData(const UserData& data, int rank, const std::string& rankSprite, bool isPlayer) {
  _id = data.ID;
  _isPlayer = isPlayer;
  _isBtnClicked = false;
  SetActive(_background, isPlayer);
  SetSprite(_rankBg, rankSprite);
  SetText(_rankText, std::to_string(rank));
  SetSprite(_avatar, Avatars::SpriteOf(data.Avatar));
  SetText(_name, data.Name);
  SetText(_score, std::to_string(data.BestTraditionScore));
  Refresh();
}

// Shows at most one of the two buttons and the label. Claiming goes before sending: with a gift
// waiting and none sent yet, the row shows receive, after the claim send, and after sending the
// label. The player's own row shows none of the three.
void FriendDataView::Refresh() {
  FriendSystemHandler& friends = FriendSystemHandler::Instance();
  const bool receive = !_isPlayer && friends.CanReceiveGift(_id);
  const bool send = !_isPlayer && !receive && friends.CanSendGift(_id);
  if (UIButton* b = _receiveBtn.Get()) b->GetNode()->SetActive(receive);
  if (UIButton* b = _sendBtn.Get()) b->GetNode()->SetActive(send);
  SetActive(_sentLabel, !_isPlayer && !receive && !send);
}

// ---- a recommended bot ----

void RecommendedFriendDataView::OnCreated() {
  scene::Node& n = *GetNode();
  _avatar = ChildNode(n, "Avatar");
  _name = ChildNode(n, "Name");
  _score = ChildNode(n, "Score");
  _addedLabel = ChildNode(n, "Added");
  _addBtn = Child<UIButton>(n, "Add");
  if (UIButton* b = _addBtn.Get())
    b->OnClickAsObservable().connect(Guard(*this, [this] {
      if (_isBtnClicked) return;
      _isBtnClicked = true;
      FriendSystemHandler& friends = FriendSystemHandler::Instance();
      // The count includes the player, whose own id is the first entry of the friend list, so the
      // limit covers the player too.
      if (friends.GetFriendCount() < FriendSystemDefine::FriendCountLimit) {
        // Hands over the name, avatar and score the row is showing, so a newly made friend record
        // has the score the player saw.
        friends.AddBotFriend(BotData{_id, _name_, _avatar_, _bestScore});
      } else {
        if (UIManager* ui = UIManager::Instance()) ui->Toast(i18n::Localization::Get().Translate("ui_friends_des2"));
        // No event follows a refusal, so the lock has to be released here; after a successful add
        // the OnFriendDataAdded handler does it.
        _isBtnClicked = false;
      }
      AnalyticsBtnClick::ClickBtn("add_btn", SEARCH_DLG);
    }));
}

void RecommendedFriendDataView::OnEnabled() {
  EventBus::Register(this, GameEventDef::OnFriendDataAdded, [this](const std::any& p) {
    const std::string* id = PayloadAs<std::string>(p);
    if (!id || *id != _id) return;
    // Asks the model instead of assuming success, so the label follows the stored friend list.
    ShowAdded(FriendSystemHandler::Instance().IsFriend(_id));
    _isBtnClicked = false;
  });
}

void RecommendedFriendDataView::OnDisabled() {
  EventBus::Unregister(this);
}

// Gives the row a new bot. The number in decimal becomes the user id, so bot 12 is stored under
// "12". The score is drawn anew for each display, while name and avatar come from the bot table.
void RecommendedFriendDataView::Display(int botNumber) {
  FriendSystemHandler& friends = FriendSystemHandler::Instance();
  _id = std::to_string(botNumber);
  _name_ = friends.GetBotName(botNumber);
  _avatar_ = friends.GetBotAvatar(botNumber);
  _bestScore = friends.CreateRandomBestScore();
  _isBtnClicked = false;
  SetSprite(_avatar, Avatars::SpriteOf(_avatar_));
  SetText(_name, _name_);
  SetText(_score, std::to_string(_bestScore));
  ShowAdded(false);
}

void RecommendedFriendDataView::ShowAdded(bool added) {
  if (UIButton* b = _addBtn.Get()) b->GetNode()->SetActive(!added);
  SetActive(_addedLabel, added);
}

// ---- the guide ----

void FriendSystemGuideLogic::OpenWithProfile(UIType next) {
  FriendSystemHandler& friends = FriendSystemHandler::Instance();
  // accountCreated is a hook that may be unset, so it is tested before it is called; unset counts
  // as no account.
  if (!friends.HasPlayerData() && !(LoginProfile::accountCreated && LoginProfile::accountCreated())) {
    LoginCallback cb;
    // Only the dialog type is captured, by value: the guide closes itself right after this call,
    // so the callback must not depend on it.
    cb.SuccessCallback = [next] {
      // The record comes first, as the dialog shown next reads the player's data.
      FriendSystemHandler::Instance().CreatePlayerDataByRankData();
      Show(next);
      AnalyticsLeaderboard::ClickLeaderboardLoginBtn("success", GUIDE_DLG);
    };
    cb.FailureCallback = [] {
      Show(UIType::LoginNetworkFailure);
      AnalyticsLeaderboard::ClickLeaderboardLoginBtn("fail", GUIDE_DLG);
    };
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::LoginTip, cb);
    AnalyticsDlgShow::ShowDlg("leaderboard_login_dlg", GUIDE_DLG, "click");
    return;
  }
  if (!friends.HasPlayerData()) friends.CreatePlayerDataByRankData();
  Show(next);
}

void FriendSystemGuideLogic::OnCreate() {
  _closeBtn = Bind<UIButton>("Dialog/Panel/Close");
  _addBtn = Bind<UIButton>("Add");
}

void FriendSystemGuideLogic::OnShow(bool) {
  _isBtnClicked = false;
  // Recorded on showing, not on a choice, so the guide counts as seen even if the player closes
  // it.
  FriendSystemHandler::Instance().SetGuideShown();
  PlayInAnimation();
}

void FriendSystemGuideLogic::AddEvents() {
  OnClick(_closeBtn, [this] {
    AnalyticsBtnClick::ClickBtn("no_btn", GUIDE_DLG);
    PlayOutAnimation();
  });
  OnClick(_addBtn, [this] {
    AnalyticsBtnClick::ClickBtn("yes_btn", GUIDE_DLG);
    if (_isBtnClicked) return;
    _isBtnClicked = true;
    // Leads to the search or to the login tip; the guide closes in both cases, without its out
    // animation.
    OpenWithProfile(UIType::FriendSearchPopup);
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::FriendSystemGuide);
  });
}

bool FriendSystemGuideLogic::OnBackClicked() {
  AnalyticsBtnClick::ClickBtn("no_btn", GUIDE_DLG);
  PlayOutAnimation();
  return true;
}

void FriendSystemGuideLogic::OnOutAnimationFinished() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::FriendSystemGuide);
}

// ---- the list ----

void FriendListPopupLogic::OnCreate() {
  _closeBtn = Bind<UIButton>("Dialog/Panel/Close");
  _searchBtn = Bind<UIButton>("Search");
  _friendCount = Bind<widgets::Text>("Dialog/Panel/Body/Header/Count");
  _rotateCount = Bind<widgets::Text>("Dialog/Panel/Body/Header/Rotate/Value");
  _giftText = Bind<widgets::Text>("Dialog/Panel/Body/Header/Rotate/Gift");
  _coin = BindNode("Coin");
  _coinTarget = BindNode("Dialog/Panel/Body/Header/Rotate/Icon");
  _light = BindNode("Light");
  _finger = BindNode("Finger");
  // The first three images belong to ranks 1 to 3; the fourth serves all lower ranks.
  rankImgs = {"friend/rank_1", "friend/rank_2", "friend/rank_3", "friend/rank_n"};
  // The rows are a fixed set taken from the scene. Display fills them in order and creates none.
  if (scene::Node* rows = BindNode("Dialog/Panel/Body/List/Content"))
    for (std::size_t i = 0; i < rows->ChildCount(); ++i)
      if (auto* view = rows->Child(i)->Get<FriendDataView>()) friendDataViews.emplace_back(view);
  // The coin is only a template: it stays hidden, and GiftAnimation flies a copy of it.
  if (scene::Node* c = _coin.Get()) c->SetActive(false);
}

void FriendListPopupLogic::OnShow(bool) {
  _isBtnClicked = false;
  // Must precede Display, which sorts by the stored scores; otherwise the player could stand at an
  // old rank.
  FriendSystemHandler::Instance().UpdatePlayerBestScore();
  Display();
  SetActive(_light, false);
  SetActive(_finger, false);
  PlayInAnimation();
}

void FriendListPopupLogic::OnClose() {
  // Drops the subscriptions made in AddEvents, so a closed list no longer redraws or starts coin
  // flights.
  EventBus::Unregister(this);
  _tasks.CancelAll();
}

// Rewrites the header and the rows from the model, and can be repeated at any time. The records
// are borrowed pointers, used within this call and not kept.
void FriendListPopupLogic::Display() {
  FriendSystemHandler& friends = FriendSystemHandler::Instance();
  if (widgets::Text* t = _rotateCount.Get()) t->SetText(std::to_string(RotateItems()));
  const std::vector<const UserData*> list = friends.GetSortedFriendDataList();
  if (widgets::Text* t = _friendCount.Get())
    t->SetText(i18n::Localization::Get().Translate("ui_leaderboard_friends") +
               fmt::format(": {0}/{1}", friends.GetFriendCount(), FriendSystemDefine::FriendCountLimit));
  const UserData* me = friends.GetPlayerData();
  for (std::size_t i = 0; i < friendDataViews.size(); ++i) {
    FriendDataView* view = friendDataViews[i].Get();
    if (!view) continue;
    // Surplus rows are hidden: with 3 records and 10 rows, rows 3 to 9 go dark and are skipped
    // below.
    view->GetNode()->SetActive(i < list.size());
    if (i >= list.size()) continue;
    // The index is capped at 3, the shared image: i = 1 gives rank 2 and its own image, i = 7
    // gives rank 8 and the shared one.
    view->DisplayFriendData(*list[i], static_cast<int>(i) + 1, rankImgs[std::min<std::size_t>(i, 3)],
                            me && list[i]->ID == me->ID);
  }
}

void FriendListPopupLogic::AddEvents() {
  OnClick(_searchBtn, [this] {
    if (_isBtnClicked) return;
    _isBtnClicked = true;
    AnalyticsBtnClick::ClickBtn("search_btn", LIST_DLG);
    AnalyticsScrShow::ShowScr(SEARCH_DLG, LIST_DLG);
    Show(UIType::FriendSearchPopup);
    // Released at once, as the list is not closed here and its search button must work again
    // later.
    _isBtnClicked = false;
  });
  OnClick(_closeBtn, [this] {
    if (_isBtnClicked) return;
    _isBtnClicked = true;
    PlayOutAnimation();
  });
  // A friend added in the search popup changes count, order and ranks at once, so the whole list
  // is redrawn.
  EventBus::Register(this, GameEventDef::OnFriendDataAdded, [this](const std::any&) { Display(); });
  EventBus::Register(this, GameEventDef::OnGiftBtnClicked, [this](const std::any& p) {
    if (const auto* at = PayloadAs<glm::vec2>(p)) _coinFrom = *at;
  });
  EventBus::Register(this, GameEventDef::OnGiftReceived, [this](const std::any&) { _tasks.Start(GiftAnimation()); });
}

void FriendListPopupLogic::OnInAnimationFinished() {
  // Alone on the list: the search button is where friends come from.
  if (FriendSystemHandler::Instance().GetFriendCount() <= 1) {
    SetActive(_light, true);
    SetActive(_finger, true);
  }
}

// Flies a copy of the coin to the header, fades the gift label, then updates the rotate count.
// Nodes are held as refs and fetched again after a wait, because they may be gone by then. Without
// coin or target the flight is skipped, and the label and count still follow.
Task FriendListPopupLogic::GiftAnimation() {
  scene::Node* coin = _coin.Get();
  scene::Node* target = _coinTarget.Get();
  if (coin && target) {
    scene::Node* flying = coin->Instantiate(coin->Parent());
    flying->SetActive(true);
    scene::Ref<scene::Node> ref(flying);
    // Taken into a local, so a claim on another row during the flight does not move this coin's
    // start.
    const glm::vec2 from = _coinFrom;
    const glm::vec2 to = target->WorldPosition();
    flying->SetWorldPosition(from);
    for (double t = 0; t < COIN_FLIGHT;) {
      co_await NextFrame();
      t += FrameClock::STEP;
      scene::Node* f = ref.Get();
      if (!f) break;
      float k = static_cast<float>(std::min(t / COIN_FLIGHT, 1.0));
      // Eases out: the coin starts fast and slows at the target. Halfway through the time, k = 0.5
      // becomes 1 - 0.25 = 0.75 of the way.
      k = 1 - (1 - k) * (1 - k);
      f->SetWorldPosition(from + (to - from) * k);
    }
    if (scene::Node* f = ref.Get()) f->Destroy();
  }
  widgets::Text* gift = _giftText.Get();
  if (gift) {
    gift->SetText("+" + std::to_string(FriendSystemDefine::RotateGiftCount));
    // The last fade may have been cut short, so the label is made opaque before it fades again.
    gift->GetNode()->SetAlpha(1);
    auto fade = anim::FadeTo(*gift->GetNode(), 0, GIFT_FADE);
    fade->SetDelay(GIFT_FADE_DELAY);
    co_await anim::Finished(fade);
  }
  // The label is emptied before its alpha returns to 1, so the old text does not flash up again.
  if (widgets::Text* g = _giftText.Get()) {
    g->SetText("");
    g->GetNode()->SetAlpha(1);
  }
  // The gift was already credited before OnGiftReceived went out; the number is read here so that
  // it rises after the coin has landed.
  if (widgets::Text* t = _rotateCount.Get()) t->SetText(std::to_string(RotateItems()));
}

bool FriendListPopupLogic::OnBackClicked() {
  if (!_isBtnClicked) {
    _isBtnClicked = true;
    PlayOutAnimation();
  }
  return true;
}

void FriendListPopupLogic::OnOutAnimationFinished() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::FriendListPopup);
}

// ---- the search ----

void FriendSearchPopupLogic::OnCreate() {
  _closeBtn = Bind<UIButton>("Dialog/Panel/Close");
  _refreshBtn = Bind<UIButton>("Refresh");
  _loading = BindNode("Searching");
  _list = BindNode("Rows");
  if (scene::Node* rows = _list.Get())
    for (std::size_t i = 0; i < rows->ChildCount(); ++i)
      if (auto* view = rows->Child(i)->Get<RecommendedFriendDataView>()) recommendedFriendDataViews.emplace_back(view);
}

void FriendSearchPopupLogic::OnShow(bool) {
  // Starts locked: refresh, close and back do nothing until Loading has shown the rows and clears
  // the flag.
  _isBtnClicked = true;
  _refresh = false;
  _tasks.Start(Loading());
  FillRows();
}

void FriendSearchPopupLogic::OnClose() {
  // A wait still running must not show rows and play the in animation on a closed popup.
  _tasks.CancelAll();
}

Task FriendSearchPopupLogic::Loading() {
  SetActive(_loading, true);
  SetActive(_list, false);
  std::uniform_real_distribution<double> wait(MIN_LOADING, MAX_LOADING);
  // Rounds the drawn wait to a tenth: 3.14 becomes 31.4, then 31, then 3.1.
  const double seconds = std::round(wait(Context::Get().random) * 10) / 10;
  co_await Seconds(seconds);
  SetActive(_loading, false);
  SetActive(_list, true);
  PlayInAnimation();
  // Unlocks last, once the rows are visible.
  _isBtnClicked = false;
}

void FriendSearchPopupLogic::FillRows() {
  FriendSystemHandler& friends = FriendSystemHandler::Instance();
  for (auto& ref : recommendedFriendDataViews)
    if (RecommendedFriendDataView* view = ref.Get()) view->Display(friends.CreateRandomID());
}

void FriendSearchPopupLogic::AddEvents() {
  OnClick(_refreshBtn, [this] {
    if (_isBtnClicked) return;
    _isBtnClicked = true;
    // Must be set before the out animation, whose end would otherwise close the popup instead of
    // keeping it for the new rows.
    _refresh = true;
    PlayOutAnimation();
    // Cancels before starting, so that no more than one Loading runs and only one unlocks the
    // buttons.
    _tasks.CancelAll();
    _tasks.Start(Loading());
    FillRows();
    AnalyticsBtnClick::ClickBtn("refresh_btn", SEARCH_DLG);
  });
  OnClick(_closeBtn, [this] {
    if (_isBtnClicked) return;
    _isBtnClicked = true;
    // The flag stays set from here until the popup is shown again, so further clicks during the
    // out animation have no effect.
    _tasks.CancelAll();
    PlayOutAnimation();
  });
}

bool FriendSearchPopupLogic::OnBackClicked() {
  if (!_isBtnClicked) {
    _isBtnClicked = true;
    _tasks.CancelAll();
    PlayOutAnimation();
  }
  return true;
}

// The same animation serves refreshing and closing. After a refresh the flag is used up and the
// popup stays; without it the popup closes.
void FriendSearchPopupLogic::OnOutAnimationFinished() {
  if (_refresh) {
    _refresh = false;
    return;
  }
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::FriendSearchPopup);
}

void RegisterFriendScreens(scene::ComponentRegistry& registry) {
  registry.Register<FriendDataView>("FriendDataView");
  registry.Register<RecommendedFriendDataView>("RecommendedFriendDataView");
  registry.Register<FriendSystemGuideLogic>("FriendSystemGuideLogic");
  registry.Register<FriendListPopupLogic>("FriendListPopupLogic");
  registry.Register<FriendSearchPopupLogic>("FriendSearchPopupLogic");
}

}  // namespace tessgrid
