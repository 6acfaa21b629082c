/*
 * Runs the leaderboard dialog with its world and friends tabs. An answer from `RankLogicHandler`
 * passes through `OnFetchDataListener` into one row list per tab, and `FreshFuncAndBoard` then
 * sets buttons, panels and lists from the shared state: the current tab, the Facebook login, the
 * failure flag and the loading type. `RankBoardWidget` feeds a list to a table view of
 * `RankPlayer` rows and pins a separate copy of the player's row while the real one is out of
 * view. Both tabs share that pinned row, so the board being left is cleared before the other is
 * shown. `AddEvents` connects the buttons that `Init` binds, so `Init` has to come first.
 */
#include "online/rank/screens/rank_board_logic.h"

#include "analytics/analytics_senders.h"
#include "board/rules/block_manager.h"
#include "core/lifecycle/player_life_cycle.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "engine/i18n/localization.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "online/auth2_manager.h"
#include "online/firebase_auth2_handler.h"
#include "online/login_dialogs.h"
#include "online/rank/rank_logic_handler.h"
#include "online/rank/rank_manager.h"
#include "online/rank/screens/leaderboard_widget.h"
#include "online/rank/screens/rank_avatar_view.h"
#include "online/service_manager.h"
#include "platform/dialog_manager.h"
#include "platform/platform_tools.h"

namespace tessgrid {

namespace {

// Stored beside each listener id, because an id can be removed only from the signal that gave it
// out.
enum ListenerKind { FETCH, FACEBOOK, FRIENDS, FB_INFO };

std::string Term(std::string_view key) {
  return i18n::Localization::Get().Translate(key);
}

// The leaderboard's one-line tip dialog.
void ShowTip(const std::string& tips, std::function<void()> onOk = nullptr, std::function<void()> onClose = nullptr) {
  UIManager* ui = UIManager::Instance();
  // Without a UI manager no tip appears and neither callback runs, so nothing essential may depend
  // on them.
  if (!ui) return;
  FaceBookTipArg arg;
  arg.Tips = tips;
  arg.Callback = std::move(onOk);
  arg.CancelCallback = std::move(onClose);
  ui->Show(UIType::FacebookTip, arg, true);
}

// Stays silent about a missing part; `RankPlayer::OnCreated` reports once for the whole row
// instead.
template <class T>
scene::Ref<T> Part(const scene::Node& root, std::string_view path) {
  scene::Node* n = root.Find(path);
  return scene::Ref<T>(n ? n->Get<T>() : nullptr);
}

}  // namespace

// ---- RankPlayer

void RankPlayer::OnCreated() {
  scene::Node& n = *GetNode();
  _name = Part<widgets::Text>(n, "Name");
  _rank = Part<widgets::Text>(n, "RankLabel/Rank");
  _score = Part<widgets::Text>(n, "Score");
  _selfBg = Part<widgets::Image>(n, "SelfBg");
  _rankLabel = Part<widgets::Image>(n, "RankLabel");
  _avatar = Part<widgets::Image>(n, "AvatarFrame/Disc/Avatar");
  if (!_name || !_rank || !_score || !_selfBg || !_rankLabel || !_avatar)
    log::Error("leaderboard row {}: a part is missing", n.Path());
  // The template's own colours are kept because `SetBackground` paints over them and needs them
  // back when the row is used at an odd index.
  if (_name) _nameColor = _name->GetColor();
  if (_score) _scoreColor = _score->GetColor();
}

// Closing first gives back the remote picture of the previous player and reports that row as gone
// before the new data appears. On a row that shows nothing `Close` has no effect.
void RankPlayer::UpdateView() {
  Close();
  Show(_data);
}

// A cached row must not keep a picture or count as visible, so it is closed before it is hidden.
void RankPlayer::DoWhenIntoCache() {
  Close();
  GetNode()->SetActive(false);
}

// `Listen` offers a listener to every row each time the items change. Only the first is kept, so
// the callbacks do not pile up or get replaced.
void RankPlayer::AddStateListener(std::function<void(bool, bool)> listener) {
  if (_hasStateListener) return;
  _hasStateListener = true;
  OnItemStateChange = std::move(listener);
}

void RankPlayer::Show(const RankPlayerData& data) {
  if (OnItemStateChange) OnItemStateChange(data.IsSelf, true);
  _shown = data;
  // The dialog's rows take names up to 20 characters, against the default limit of 16.
  if (_name) _name->SetText(PlainPlayerName(data.Name, 20));
  if (_rank) _rank->SetText(std::to_string(data.Rank));
  if (_score) _score->SetText(std::to_string(data.Score));
  SetBackground();
  SetRankLabel();
  SetAvatar();
}

// The player's row has its own colour whatever its index; the others alternate. Index 3 is
// transparent with the template's ink, index 4 has the even colour with `TAN_ROW_INK`, and the
// player's row at index 3 has the self colour with `TAN_ROW_INK`.
void RankPlayer::SetBackground() {
  if (!_selfBg || !_shown) return;
  const bool odd = GetIndex() % 2 != 0;
  _selfBg->SetColor(_shown->IsSelf ? _selfBgColor : odd ? _transparentColor : _evenColor);
  const bool tan = _shown->IsSelf || !odd;
  if (_name) _name->SetColor(tan ? TAN_ROW_INK : _nameColor);
  if (_score) _score->SetColor(tan ? TAN_ROW_INK : _scoreColor);
}

void RankPlayer::SetRankLabel() {
  // A rank of zero or less leaves the label as it is, which also keeps a negative rank from
  // becoming an array index.
  if (!_rankLabel || !_shown || _shown->Rank <= 0) return;
  // Ranks 1 to 3 have labels of their own at the same index, and all others share entry 0: rank 2
  // takes entry 2, rank 7 entry 0.
  _rankLabel->SetSprite(RankLabels[_shown->Rank <= 3 ? _shown->Rank : 0]);
}

void RankPlayer::SetAvatar() {
  if (!_shown) return;
  if (RankManager::IsRemoteAvatar(_shown->Avatar))
    SetRemoteAvatar();
  else
    SetLocalAvatar();
}

// Reads `_shown` without a test, so it may be called only while the row shows data; `SetAvatar`
// checks that first.
void RankPlayer::SetLocalAvatar() {
  RankManager* m = RankManager::Instance();
  if (_avatar)
    _avatar->SetSprite(
        AvatarSpriteName(m && !_shown->Avatar.empty() ? m->GetAvatarPath(_shown->Avatar) : std::string()));
}

void RankPlayer::SetRemoteAvatar() {
  // The built-in face stands in until the picture comes.
  if (_avatar) _avatar->SetSprite(AvatarSpriteName(""));
  // Noted before the request, because `OnAvatarLoaded` compares against it and would drop a
  // picture delivered inside the call. `Close` also needs it to unload the right picture.
  _remoteUrl = _shown->Avatar;
  RankRemoteAvatarManager::Instance().LoadRemoteAvatar(_remoteUrl, this, _shown->IsSelf);
}

void RankPlayer::OnAvatarLoaded(const std::string& url, const render::Sprite& sprite) {
  // A row may show another player by the time a picture arrives. The address tells a late picture
  // from the one now wanted.
  if (url != _remoteUrl || !_avatar) return;
  _avatar->SetSprite(sprite);
}

void RankPlayer::Close() {
  if (!_shown) return;
  if (!_remoteUrl.empty()) RankRemoteAvatarManager::Instance().Unload(_remoteUrl, this);
  _remoteUrl.clear();
  if (_avatar) _avatar->SetSprite(AvatarSpriteName(""));
  // Saved before the reset, as the listener still has to learn whose row left. It is told only
  // after `_shown` is empty, so a `RefreshPin` called from it no longer counts this row as in
  // view.
  const bool isSelf = _shown->IsSelf;
  _shown.reset();
  if (OnItemStateChange) OnItemStateChange(isSelf, false);
}

// Unloading matters here because the avatar manager was given this row as the receiver. `Close` is
// not used, so no listener hears from a row that is being destroyed.
void RankPlayer::OnDestroyed() {
  if (!_remoteUrl.empty()) RankRemoteAvatarManager::Instance().Unload(_remoteUrl, this);
  _remoteUrl.clear();
  OnItemStateChange = nullptr;
}

// ---- RankBoardWidget

RankBoardWidget::RankBoardWidget(scene::Node* scroll, scene::Node* content, const scene::Node* rowTemplate,
                                 RankPlayer* self)
    : _scroll(scroll), playerSelf(self) {
  thisView = std::make_unique<ExLimitTableView<RankPlayerData, RankPlayer>>(content, rowTemplate);
  // Rows can appear after the data was set, so each change of items runs `Listen` again to reach
  // the new ones and to check the pin.
  thisView->ItemShowChangeCallback = [this] { Listen(); };
}

void RankBoardWidget::Listen() {
  // Every row reports when it comes into view and leaves it; only the player's row matters.
  thisView->ForEachItems([this](RankPlayer& row) {
    row.AddStateListener([this](bool isSelf, bool active) { OnPlayerStateChanged(isSelf, active); });
  });
  RefreshPin();
}

void RankBoardWidget::Show(const std::vector<RankPlayerData>& data) {
  SetData(data);
  // A scroll still waiting from an earlier `Show` would act on the new list.
  _scrollTask.CancelAll();
  // The widget is passed as a parameter and not captured: the coroutine keeps copies of its
  // parameters, while the captures would die with this lambda when `Show` returns.
  auto scroll = [](RankBoardWidget* self) -> Task {
    // Scrolling waits for the end of the frame, so that it follows the work which the new rows
    // cause in this one.
    co_await EndOfFrame();
    self->ScrollToSelf();
  };
  _scrollTask.Start(scroll(this));
}

void RankBoardWidget::ScrollToSelf() {
  // The list may have been cleared or replaced since the index was stored, so the range is checked
  // again.
  if (_selfRowIndex >= 0 && _selfRowIndex < static_cast<int>(_data.size()))
    thisView->ScrollIndexToCenter(_selfRowIndex);
}

void RankBoardWidget::SetData(const std::vector<RankPlayerData>& data) {
  // The table view gets the address of `_data`, so the rows are copied into the widget and do not
  // depend on the caller's list.
  _data = data;
  // If several rows are marked as the player's, the last one wins. If none is, the old index
  // stays, which is why `RefreshPin` looks through the rows for itself.
  for (std::size_t i = 0; i < _data.size(); ++i)
    if (_data[i].IsSelf) {
      _selfRowIndex = static_cast<int>(i);
      _playerSelfData = _data[i];
      _playerSelfData.IsSelf = true;
    }
  thisView->SetDatas(&_data);
  Listen();
}

// Also closes the pinned row, which the other board uses as well, so this must not run after that
// board has been shown.
void RankBoardWidget::Clear() {
  _scrollTask.CancelAll();
  _data.clear();
  thisView->SetDatas(&_data);
  if (RankPlayer* self = playerSelf.Get()) {
    self->Close();
    self->GetNode()->SetActive(false);
  }
}

// Whether the row came or went is ignored, as `RefreshPin` works out the right state for both.
void RankBoardWidget::OnPlayerStateChanged(bool isSelf, bool) {
  if (isSelf) RefreshPin();
}

void RankBoardWidget::RefreshPin() {
  RankPlayer* self = playerSelf.Get();
  if (!self) return;
  // Pinned while the board shows the player's row somewhere out of view.
  bool hasSelf = false;
  for (const RankPlayerData& row : _data) hasSelf = hasSelf || row.IsSelf;
  // There may be no item for a row outside the view, and an old index may point at somebody else's
  // row. So the item must exist, show data and be the player's own.
  RankPlayer* row = thisView->GetItem(_selfRowIndex);
  const bool inView = row && row->Shown() && row->Shown()->IsSelf;
  // The test on the scroll node keeps the board of a hidden tab from pinning its row over the
  // visible one.
  const bool pin = hasSelf && !inView && _scroll && _scroll->ActiveInHierarchy();
  // The pinned row is only hidden here and keeps its data; the activity test below makes sure it
  // is drawn again when it returns.
  if (!pin) {
    self->GetNode()->SetActive(false);
    return;
  }
  // Already pinned at this rank. Drawing it again on every change of items would unload and reload
  // its picture each time.
  if (self->GetNode()->ActiveSelf() && self->Shown() && self->Shown()->Rank == _playerSelfData.Rank) return;
  self->GetNode()->SetActive(true);
  self->Close();
  self->Show(_playerSelfData);
}

// ---- RankBoardLogic

void RankBoardLogic::OnCreate() {
  Init();
}

void RankBoardLogic::Init() {
  _worldRankData.reserve(16);
  _friendRankData.reserve(16);
  scene::Node& root = *GetNode();
  _ui.closeButton = scene::Ref<UIButton>(Bind<UIButton>("Dialog/Panel/Close"));
  _ui.worldTap = scene::Ref<UIButton>(Bind<UIButton>("Dialog/Panel/Body/Tabs/World"));
  _ui.friendTap = scene::Ref<UIButton>(Bind<UIButton>("Dialog/Panel/Body/Tabs/Friends"));
  _ui.WorldTapText = scene::Ref<widgets::Text>(Bind<widgets::Text>("Dialog/Panel/Body/Tabs/World/Label"));
  _ui.FriendTapText = scene::Ref<widgets::Text>(Bind<widgets::Text>("Dialog/Panel/Body/Tabs/Friends/Label"));
  _ui.loading = scene::Ref<scene::Node>(BindNode("Dialog/Panel/Body/Loading"));
  _ui.failure = scene::Ref<scene::Node>(BindNode("Dialog/Panel/Body/Failure"));
  _ui.retryButton = scene::Ref<UIButton>(Bind<UIButton>("Dialog/Panel/Body/Failure/Retry"));
  _ui.noLoginBoard = scene::Ref<scene::Node>(BindNode("Dialog/Panel/Body/NoLogin"));
  _ui.fbLoginButton = scene::Ref<UIButton>(Bind<UIButton>("Dialog/Panel/Body/NoLogin/FbLogin"));
  _ui.rankBoard = scene::Ref<scene::Node>(BindNode("Dialog/Panel/Body/Boards"));
  _ui.functionBtns = scene::Ref<scene::Node>(BindNode("Dialog/Panel/Body/Functions"));
  _ui.gameCenter = scene::Ref<UIButton>(Bind<UIButton>("Dialog/Panel/Body/Functions/GameCenter"));
  _ui.facebookInvite = scene::Ref<UIButton>(Bind<UIButton>("Dialog/Panel/Body/Functions/Invite"));
  _ui.AlternativeTip = scene::Ref<scene::Node>(root.Find("AlternativeTip"));
  _ui.PlayerSelf = scene::Ref<RankPlayer>(Bind<RankPlayer>("Dialog/Panel/Body/Boards/PlayerSelf"));
  // The row templates leave the layout; the boards copy them.
  for (auto [path, out] : {std::pair{"WorldRow", &_ui.worldPlayerTemp}, std::pair{"FriendRow", &_ui.friendPlayerTemp}})
    if (scene::Node* t = root.Find(path)) {
      // Switched off before it is cloned, so that the kept copy starts inactive too.
      t->SetActive(false);
      *out = t->Clone();
      t->Destroy();
    }
  scene::Node* worldScroll = BindNode("Dialog/Panel/Body/Boards/World");
  scene::Node* friendScroll = BindNode("Dialog/Panel/Body/Boards/Friends");
  scene::Node* worldContent = BindNode("Dialog/Panel/Body/Boards/World/Content");
  scene::Node* friendContent = BindNode("Dialog/Panel/Body/Boards/Friends/Content");
  // A board exists only if both its content node and its row template were found, so the later
  // code tests these pointers before use. Both boards receive the same `PlayerSelf`.
  if (worldContent && _ui.worldPlayerTemp)
    _ui.worldBoard = std::make_unique<WorldRankBoardWidget>(worldScroll, worldContent, _ui.worldPlayerTemp.get(),
                                                            _ui.PlayerSelf.Get());
  if (friendContent && _ui.friendPlayerTemp)
    _ui.friendBoard = std::make_unique<FriendRankBoardWidget>(friendScroll, friendContent, _ui.friendPlayerTemp.get(),
                                                              _ui.PlayerSelf.Get());
  if (_ui.PlayerSelf) _ui.PlayerSelf->GetNode()->SetActive(false);
  if (_ui.AlternativeTip) _ui.AlternativeTip->SetActive(false);
}

void RankBoardLogic::AddEvents() {
  OnClick(_ui.closeButton, [this] { OnCloseClicked(); });
  OnClick(_ui.fbLoginButton, [this] { OnFBLoginClicked(); });
  OnClick(_ui.facebookInvite, [this] { OnFbInviteClicked(); });
  OnClick(_ui.gameCenter, [this] { OnGameCenterClicked(); });
  OnClick(_ui.worldTap, [this] { OnTapValueChanged(false); });
  OnClick(_ui.friendTap, [this] { OnTapValueChanged(true); });
  OnClick(_ui.retryButton, [this] { Retry(); });
  // The signals are static and the callbacks may arrive after the dialog is gone, so the handlers
  // hold a `Ref` and look the dialog up each time.
  scene::Ref<RankBoardLogic> self(this);
  _listeners.emplace_back(FETCH, RankLogicHandler::FetchDataListener.Add([self](RankBoardPtr w, RankBoardPtr f) {
    if (RankBoardLogic* s = self.Get()) s->OnFetchDataListener(std::move(w), std::move(f));
  }));
  _listeners.emplace_back(FACEBOOK, RankLogicHandler::FacebookLoginListener.Add([self](bool ok) {
    if (RankBoardLogic* s = self.Get()) s->OnFbLoginCallback(ok);
  }));
  _listeners.emplace_back(FRIENDS, RankLogicHandler::UpdateFriendsListener.Add([self](std::string m, bool ok) {
    if (RankBoardLogic* s = self.Get()) s->OnUpdateFriendsListener(m, ok);
  }));
  _listeners.emplace_back(FB_INFO, RankLogicHandler::ApplyFbUserInfoListener.Add([self](std::string m, bool ok) {
    if (RankBoardLogic* s = self.Get()) s->OnApplyFbUserInfoListener(m, ok);
  }));
  // Pausing and resuming both take away the loading sign, whichever kind is showing. The wait in
  // `Loading` is not cancelled, so a missing board still ends in the failure tip.
  auto closeAll = [self] {
    if (RankBoardLogic* s = self.Get()) s->CloseLoadingAni(ELoadingType::All);
  };
  _pause = PlayerLifeCycle::OnPause(closeAll);
  _resume = PlayerLifeCycle::OnResume(closeAll);
}

// Takes back each listener from the signal its kind names. The list is emptied afterwards, so a
// second call finds nothing to remove and a new `AddEvents` starts afresh.
void RankBoardLogic::RemoveEvents() {
  for (auto [kind, id] : _listeners) {
    switch (kind) {
      case FETCH: RankLogicHandler::FetchDataListener.Remove(id); break;
      case FACEBOOK: RankLogicHandler::FacebookLoginListener.Remove(id); break;
      case FRIENDS: RankLogicHandler::UpdateFriendsListener.Remove(id); break;
      default: RankLogicHandler::ApplyFbUserInfoListener.Remove(id); break;
    }
  }
  _listeners.clear();
  _pause.disconnect();
  _resume.disconnect();
}

void RankBoardLogic::OnShow(bool) {
  _closing = false;
  PlayInAnimation();
  ShowFailure(false);
  if (RankManager* m = RankManager::Instance()) m->CheckDirtyState();
  _loadingTask.CancelAll();
  // Started before the fetch below, so that an answer can cancel the wait even if it comes inside
  // the call.
  _loadingTask.Start(Loading());
  _isFbMode = RankManager::hooks.isFacebookMode && RankManager::hooks.isFacebookMode();
  SetTab(false);
  // Until a board comes, the player's own row stands in.
  if (_worldRankData.empty()) UpdateWorldRankBoardData(nullptr);
  if (_friendRankData.empty()) UpdateFriendRankBoardData(nullptr);
  FreshFuncAndBoard();
  RankLogicHandler::FetchRankData(true);
  if (_isFbMode) {
    _isFBLogin = RankManager::hooks.signedInUserName && RankManager::hooks.signedInUserName().has_value();
    RankLogicHandler::UpdateFriends(true);
    if (_ui.PlayerSelf) _ui.PlayerSelf->GetNode()->SetActive(false);
  }
}

// Reaches its end only when no usable board came within `LOADING_TIMEOUT`: `UpdateRankBoardData`
// cancels the task as soon as one does, and `OnClose` cancels it as well.
Task RankBoardLogic::Loading() {
  PlayLoadingAni(ELoadingType::RankLoading);
  co_await Seconds(LOADING_TIMEOUT);
  CloseLoadingAni(ELoadingType::RankLoading);
  // The tip says what went wrong; the board keeps a way to try again under it.
  ShowFailure(true);
  ShowTip(Term("ad_load_fail_desc"));
}

void RankBoardLogic::ShowFailure(bool shown) {
  // The failure is remembered apart from the panel's visibility, so `FreshFuncAndBoard` can work
  // the panel out again after a change of tab or login.
  _failed = shown;
  // The friends tab without Facebook has its own panel in that place.
  if (_ui.failure) _ui.failure->SetActive(shown && (_worldOn || _isFBLogin));
}

void RankBoardLogic::Retry() {
  // Clears the failure and begins a new full wait before asking again; the old wait is cancelled
  // so it cannot end the new one early.
  ShowFailure(false);
  _loadingTask.CancelAll();
  _loadingTask.Start(Loading());
  RankLogicHandler::FetchRankData(false);
}

bool RankBoardLogic::LoadingShown() const {
  return _ui.loading && _ui.loading->ActiveSelf();
}

bool RankBoardLogic::FailureShown() const {
  return _ui.failure && _ui.failure->ActiveSelf();
}

void RankBoardLogic::OnFetchDataListener(RankBoardPtr world, RankBoardPtr friends) {
  // Boards made up on this device for a result are not the server's: they neither show here
  // nor take the place of the rows already shown.
  if ((world && world->simulated) || (friends && friends->simulated)) return;
  UpdateRankBoardData(world, _worldRankData);
  UpdateRankBoardData(friends, _friendRankData);
  FreshFuncAndBoard();
}

// Rebuilds one tab's list. A usable board of either kind, world or friends, ends the loading wait
// and clears the failure.
void RankBoardLogic::UpdateRankBoardData(const RankBoardPtr& board, std::vector<RankPlayerData>& list) {
  list.clear();
  if (board && board->HasRowsAndSelf()) {
    // Null rows are skipped. The player's row is the one whose stored rank equals that of `Self`,
    // while the number on screen comes from `ShownRank`.
    for (const auto& row : board->Rank)
      if (row)
        list.push_back(
            {row->user_name, ShownRank(*board, *row), row->highest_score, row->avatar, row->rank == board->Self->rank});
    CloseLoadingAni(ELoadingType::RankLoading);
    _loadingTask.CancelAll();
    ShowFailure(false);
    return;
  }
  // Without a usable board the list becomes a single row: the player at rank 1 with the best score
  // known here, or 0 before `BlockManager` is initialised. The loading wait goes on, so the
  // failure panel can still follow.
  RankManager* m = RankManager::Instance();
  const int best = BlockManager::Instance().Initialised() ? BlockManager::Instance().BestScore() : 0;
  list.push_back({m ? m->UserName() : Term("ui_leaderboard_you"), 1, best, m ? m->AvatarUrl : std::string(), true});
}

void RankBoardLogic::SetTab(bool friends) {
  _worldOn = !friends;
}

void RankBoardLogic::OnTapValueChanged(bool friends) {
  // Pressing the tab already open does nothing, so its list is not rebuilt or scrolled back to the
  // player.
  if (_worldOn == !friends) return;
  SetTab(friends);
  FreshFuncAndBoard();
}

// Works out the whole view from the current state, so it can be called after any change of tab,
// login or data.
void RankBoardLogic::FreshFuncAndBoard() {
  const bool friendsOn = !_worldOn;
  if (_ui.WorldTapText) _ui.WorldTapText->SetColor(_worldOn ? _selectedColor : _unSelectedColor);
  if (_ui.FriendTapText) _ui.FriendTapText->SetColor(friendsOn ? _selectedColor : _unSelectedColor);
  auto tabLook = [](UIButton* tab, bool on) {
    if (!tab) return;
    if (scene::Node* bg = tab->GetNode()->Find("Bg"))
      if (auto* image = bg->Get<widgets::Image>()) image->SetSprite(on ? "ui/button_purple" : "ui/tab");
  };
  tabLook(_ui.worldTap.Get(), _worldOn);
  tabLook(_ui.friendTap.Get(), friendsOn);
  ShowFuncButtons();
  ShowFailure(_failed);
  ShowLoading();
  // The tab being left goes first: its `Clear` hides the shared pinned row, and
  // `ShowWorldRank(false)` switches off the boards' common parent. In the opposite order both
  // would undo what the new tab had just shown.
  if (_worldOn) {
    ShowFriendRank(false);
    ShowWorldRank(true);
  } else {
    ShowWorldRank(false);
    ShowFriendRank(friendsOn);
  }
}

// The world tab offers Game Center only; the friends tab offers the invitation when logged in to
// Facebook and the login button when not.
void RankBoardLogic::ShowFuncButtons() {
  const bool friendsOn = !_worldOn;
  if (_ui.facebookInvite) _ui.facebookInvite->GetNode()->SetActive(friendsOn && _isFBLogin);
  if (_ui.fbLoginButton) _ui.fbLoginButton->GetNode()->SetActive(friendsOn && !_isFBLogin);
  if (_ui.gameCenter) _ui.gameCenter->GetNode()->SetActive(_worldOn);
  if (_ui.AlternativeTip) _ui.AlternativeTip->SetActive(false);
}

void RankBoardLogic::ShowWorldRank(bool show) {
  if (_ui.noLoginBoard) _ui.noLoginBoard->SetActive(false);
  // Both the common parent and the scroll node are switched on before the rows are set, because
  // `RefreshPin` pins nothing while the scroll node is inactive.
  if (_ui.rankBoard) _ui.rankBoard->SetActive(show);
  if (scene::Node* n = GetNode()->Find("Dialog/Panel/Body/Boards/World")) n->SetActive(show);
  if (!_ui.worldBoard) return;
  if (show)
    ShowBoard(_ui.worldBoard.get(), _worldRankData);
  else
    _ui.worldBoard->Clear();
}

void RankBoardLogic::ShowFriendRank(bool show) {
  const bool friendsOn = !_worldOn;
  // Without a Facebook login the friends tab shows the login panel in place of the list; on the
  // world tab this also hides the panel.
  if (_ui.noLoginBoard) _ui.noLoginBoard->SetActive(friendsOn && !_isFBLogin);
  if (scene::Node* n = GetNode()->Find("Dialog/Panel/Body/Boards/Friends")) n->SetActive(show && _isFBLogin);
  if (!_ui.friendBoard) return;
  if (!show) {
    _ui.friendBoard->Clear();
    return;
  }
  // The parent was switched off by `ShowWorldRank(false)` just before, so it has to come back on
  // before the board is filled.
  if (_ui.rankBoard) _ui.rankBoard->SetActive(_isFBLogin);
  if (_isFBLogin) ShowBoard(_ui.friendBoard.get(), _friendRankData);
}

void RankBoardLogic::ShowBoard(RankBoardWidget* widget, const std::vector<RankPlayerData>& data) {
  if (widget) widget->Show(data);
}

// Only one loading type is held at a time: opening Game Center while a board loads replaces the
// board's loading state.
void RankBoardLogic::PlayLoadingAni(ELoadingType type) {
  _curLoadingType = static_cast<int>(type);
  ShowLoading();
}

void RankBoardLogic::CloseLoadingAni(ELoadingType type) {
  // The type is tested as a mask, so `All` ends either kind, while a timeout for one kind leaves
  // the other kind's sign alone. A late Game Center timeout therefore does not hide the sign of a
  // board still loading.
  if ((_curLoadingType & static_cast<int>(type)) == 0) return;
  _curLoadingType = 0;
  ShowLoading();
}

void RankBoardLogic::ShowLoading() {
  // The friends tab without Facebook shows only its way to connect: what loads there is the
  // world board, which that tab does not show.
  const bool connectPrompt = !_worldOn && !_isFBLogin;
  if (_ui.loading) _ui.loading->SetActive(_curLoadingType != 0 && !connectPrompt);
}

void RankBoardLogic::OnFBLoginClicked() {
  // The login goes through the sign-in handler, which links the network's account to the
  // player's and remembers it for the next launch.
  Auth2Manager* auth = Auth2Manager::Instance();
  // The login works only with the Firebase handler; with another handler, or none, the press has
  // no effect.
  auto* firebase = auth ? dynamic_cast<FirebaseAuth2Handler*>(auth->CurrentHandlerObj()) : nullptr;
  if (!firebase) return;
  scene::Ref<RankBoardLogic> self(this);
  firebase->LoginWithFaceBookUI(
      [self](const AuthUserPtr&) {
        if (RankBoardLogic* s = self.Get()) s->OnFbLoginCallback(true);
      },
      [self](const FailedReason& reason) {
        log::Warn("leaderboard: the Facebook login failed: {}", reason.ToString());
        if (RankBoardLogic* s = self.Get()) s->OnFbLoginCallback(false);
      });
}

// Reached both from the login started here and from `FacebookLoginListener`, so it has to cope
// with being told of a login it already knows.
void RankBoardLogic::OnFbLoginCallback(bool ok) {
  CloseLoadingAni(ELoadingType::All);
  _isFBLogin = ok;
  // A failure also clears `_isFBLogin`, so the friends tab is redrawn with its login panel and
  // button.
  if (!ok) {
    AnalyticsLeaderboard::ClickLeaderboardFbBtn("fail");
    ShowTip(Term("ad_load_fail_desc"));
    FreshFuncAndBoard();
    return;
  }
  AnalyticsLeaderboard::ClickLeaderboardFbBtn("success");
  // Asked only on the way into Facebook mode. The flag is set below without waiting for the
  // answer, so a second report of the login does not ask again.
  if (!_isFbMode) {
    // The player chooses: the Facebook name and picture become the leaderboard identity, or the
    // local ones are posted again beside the Facebook id.
    const std::string token = RankManager::hooks.socialToken ? RankManager::hooks.socialToken() : std::string();
    ShowTip(
        Term("ui_leaderboard_replacename"), [token] { RankLogicHandler::ApplyFacebookInfo(token); },
        [token] {
          RankLogicHandler::UploadFacebookId(token);
          RankLogicHandler::ApplyLocalInfo();
        });
    _isFbMode = true;
  }
  ShowFuncButtons();
  // Both requests run after the login state is set; the rows already held are drawn meanwhile, and
  // the answer of the fetch redraws them.
  RankLogicHandler::FetchRankData(false);
  RankLogicHandler::UpdateFriends(false);
  FreshFuncAndBoard();
}

// The new name and picture live on the server's board, so it is fetched again; after a failure the
// old rows stay.
void RankBoardLogic::OnApplyFbUserInfoListener(const std::string& message, bool success) {
  if (success)
    RankLogicHandler::FetchRankData(false);
  else
    log::Warn("Apply Facebook User info fail:{}", message);
}

void RankBoardLogic::OnUpdateFriendsListener(const std::string& message, bool success) {
  if (!success) log::Warn("update friend fail:{}", message);
}

void RankBoardLogic::OnFbInviteClicked() {
  AnalyticsBtnClick::ClickBtn("fb_invite_btn", "leaderboard_scr");
  LocalService::ShareWithText("");
}

void RankBoardLogic::OnGameCenterClicked() {
  // A timer left from an earlier press would otherwise end this new wait too soon.
  _gameCenterTask.CancelAll();
  PlayLoadingAni(ELoadingType::GameCenterLoading);
  _gameCenterTask.Start(CloseGameCenterLoadingForTimeout());
  ServiceManager* services = ServiceManager::Instance();
  // With no service there will be no callback, so the sign is taken down at once and not after the
  // timeout.
  if (!services) {
    CloseLoadingAni(ELoadingType::GameCenterLoading);
    return;
  }
  scene::Ref<RankBoardLogic> self(this);
  services->ShowLeaderBoardUi(
      [self] {
        if (RankBoardLogic* s = self.Get()) s->CloseLoadingAni(ELoadingType::GameCenterLoading);
      },
      [self] {
        // The second callback covers a player who is not signed in to Game Center: the sign goes
        // first, then a dialog explains. The labels are set before it is shown.
        if (RankBoardLogic* s = self.Get()) s->CloseLoadingAni(ELoadingType::GameCenterLoading);
        const std::string ok = Term("ui_rateus_button_confirm");
        DialogManager::SetLabel(ok, Term("cancel"), ok);
        DialogManager::ShowSubmitDialog(Term("gamecenter_not_signed_title"), Term("gamecenter_not_signed_txt"),
                                        [](bool) {});
      });
}

// Covers a service that never answers. After a normal answer this still runs, but by then
// `CloseLoadingAni` finds no Game Center sign to close.
Task RankBoardLogic::CloseGameCenterLoadingForTimeout() {
  co_await Seconds(GAME_CENTER_TIMEOUT);
  CloseLoadingAni(ELoadingType::GameCenterLoading);
}

void RankBoardLogic::OnCloseClicked() {
  // The closing animation must not start twice, whether from the button or the back key; `OnShow`
  // lifts the block.
  if (_closing) return;
  _closing = true;
  PlayOutAnimation();
}

// Treats the back key as the close button and reports it as handled, even while the dialog is
// already closing.
bool RankBoardLogic::OnBackClicked() {
  OnCloseClicked();
  return true;
}

// The dialog is closed only here, after its animation, and `OnClose` then does the cleaning up.
void RankBoardLogic::OnOutAnimationFinished() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::RankBoard);
}

void RankBoardLogic::OnClose() {
  // Closing stops the pending failure tip and the waits with it.
  _loadingTask.CancelAll();
  // Both waits are stopped before the state is reset, so neither can bring up a tip or change the
  // loading sign on a closed dialog.
  _gameCenterTask.CancelAll();
  CloseLoadingAni(ELoadingType::All);
  ShowFailure(false);
  if (_ui.PlayerSelf) _ui.PlayerSelf->GetNode()->SetActive(false);
  // The rows let go of their pictures before the avatar manager releases everything, so no row on
  // either board still shows a picture when it goes.
  if (_ui.worldBoard) _ui.worldBoard->Clear();
  if (_ui.friendBoard) _ui.friendBoard->Clear();
  RankRemoteAvatarManager::Instance().ReleaseAll();
}

}  // namespace tessgrid
