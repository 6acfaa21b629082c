// One popup at a time: the home page's chain and a board's start-of-game guides both run at
// launch, and each used to put up its own dialog over the other's. Whoever comes first shows;
// the other chain waits its turn, and a screen that goes away takes its popups with it.
#include <algorithm>

#include "core/ui/base_ui.h"
#include "core/ui/ui_manager.h"

namespace tessgrid {

bool UIManager::RunPopups(UIType owner, std::function<bool()> chain) {
  if (!chain) return false;
  if (!PopupRoomFor(owner)) {
    // The latest wish of a screen replaces the one it kept back before.
    std::erase_if(_keptChains, [owner](const KeptChain& k) { return k.Owner == owner; });
    _keptChains.push_back({owner, std::move(chain)});
    return false;
  }
  const std::optional<UIType> outer = _chainOwner;
  _chainOwner = owner;
  const bool opened = chain();
  _chainOwner = outer;
  return opened;
}

bool UIManager::PopupRoomFor(UIType owner) const {
  return std::none_of(_popups.begin(), _popups.end(),
                      [&](const Popup& p) { return p.Owner != owner && PopupStanding(p); });
}

std::optional<UIType> UIManager::PopupOwner(UIType type) const {
  for (const Popup& p : _popups)
    if (p.Type == type && PopupStanding(p)) return p.Owner;
  return std::nullopt;
}

bool UIManager::TakeCancelledShow(UIType type) {
  auto it = std::find(_cancelledShows.begin(), _cancelledShows.end(), type);
  if (it == _cancelledShows.end()) return false;
  _cancelledShows.erase(it);
  return true;
}

bool UIManager::PopupStanding(const Popup& p) const {
  return IsUiOpened(p.Type) || std::find(_showsUnderWay.begin(), _showsUnderWay.end(), p.Type) != _showsUnderWay.end();
}

bool UIManager::AnyPopupStanding() const {
  return std::any_of(_popups.begin(), _popups.end(), [this](const Popup& p) { return PopupStanding(p); });
}

void UIManager::NotePopupShow(UIType type, const UIAttribute& row) {
  // Only dialogs are popups; a toast is a line of text that covers nothing.
  if (!_chainOwner || *_chainOwner == type || row.LayerId != UILayer::Dialog || type == UIType::Toast) return;
  std::erase_if(_popups, [this](const Popup& p) { return !PopupStanding(p); });
  if (std::none_of(_popups.begin(), _popups.end(), [type](const Popup& p) { return p.Type == type; }))
    _popups.push_back({type, *_chainOwner});
}

void UIManager::NotePopupClose(UIType type) {
  if (std::erase_if(_popups, [type](const Popup& p) { return p.Type == type; }) > 0)
    _keptChainWait = KEPT_CHAIN_WAIT_FRAMES;
  // The screen left: what it kept back is moot, and what it opened no longer belongs there.
  std::erase_if(_keptChains, [type](const KeptChain& k) { return k.Owner == type; });
  std::erase_if(_waitingPopups, [type](const WaitingPopup& w) { return w.Owner == type && w.Showing != 0; });
  std::vector<UIType> orphans;
  for (const Popup& p : _popups)
    if (p.Owner == type) orphans.push_back(p.Type);
  std::erase_if(_popups, [type](const Popup& p) { return p.Owner == type; });
  for (UIType orphan : orphans) {
    if (std::find(_showsUnderWay.begin(), _showsUnderWay.end(), orphan) != _showsUnderWay.end())
      _cancelledShows.push_back(orphan);
    Close(orphan);
  }
}

void UIManager::Update(float) {
  if (!_waitingPopups.empty()) RunWaitingPopups(true);
  if (_keptChains.empty()) return;
  if (_keptChainWait > 0) {
    --_keptChainWait;
    return;
  }
  RunKeptChain();
}

bool UIManager::InFront(UIType type) const {
  const UIAttribute* row = GetAttribute(type);
  return !row || !row->Fullscreen || (!_fullscreenUiStack.empty() && _fullscreenUiStack.back() == type);
}

void UIManager::RunKeptChain() {
  std::erase_if(_keptChains, [this](const KeptChain& k) { return !IsUiOpened(k.Owner); });
  if (_keptChains.empty() || _playingTransitions || !_showsUnderWay.empty() || AnyPopupStanding()) return;
  // A page that the player has since covered (a mode's page opened from the popup) waits until it
  // is in front again, or goes with its chain when it closes.
  auto next =
      std::find_if(_keptChains.begin(), _keptChains.end(), [this](const KeptChain& k) { return InFront(k.Owner); });
  if (next == _keptChains.end()) return;
  KeptChain chain = std::move(*next);
  _keptChains.erase(next);
  RunPopups(chain.Owner, std::move(chain.Chain));
}

// ---- Dialogs asked for later ----

void UIManager::ShowPopup(UIType owner, UIType type, std::any arg, bool needAnimation, std::function<void()> opened) {
  QueuePopup({owner, type, std::move(arg), needAnimation, std::move(opened), ShowingNumber(owner)});
}

void UIManager::ShowPopupAfter(double seconds, UIType owner, UIType type, std::any arg, std::function<void()> opened) {
  WaitingPopup popup{owner, type, std::move(arg), false, std::move(opened), ShowingNumber(owner)};
  popup.Due = false;
  popup.Id = ++_popupIds;
  _tasks.Start(PopupAfter(seconds, popup.Id));
  QueuePopup(std::move(popup));
}

Task UIManager::PopupAfter(double seconds, int id) {
  co_await Seconds(seconds);
  auto it =
      std::find_if(_waitingPopups.begin(), _waitingPopups.end(), [id](const WaitingPopup& w) { return w.Id == id; });
  if (it == _waitingPopups.end()) co_return;
  it->Due = true;
  RunWaitingPopups(false);
}

bool UIManager::PopupWaiting(UIType owner, UIType type) const {
  return std::any_of(_waitingPopups.begin(), _waitingPopups.end(),
                     [&](const WaitingPopup& w) { return w.Owner == owner && w.Type == type; });
}

void UIManager::QueuePopup(WaitingPopup popup) {
  std::erase_if(_waitingPopups, [&](const WaitingPopup& w) { return w.Type == popup.Type; });
  _waitingPopups.push_back(std::move(popup));
  RunWaitingPopups(false);
}

void UIManager::RunWaitingPopups(bool newFrame) {
  std::erase_if(_waitingPopups, [&](WaitingPopup& w) {
    const int showing = ShowingNumber(w.Owner);
    if (w.Showing == 0 && showing != 0) w.Showing = showing;
    if (w.Showing != 0) return showing != w.Showing;
    return w.Due && newFrame && ++w.UnboundFrames > KEPT_CHAIN_WAIT_FRAMES;
  });
  auto next = std::find_if(_waitingPopups.begin(), _waitingPopups.end(),
                           [this](const WaitingPopup& w) { return w.Due && w.Showing != 0 && RoomOver(w.Owner); });
  if (next == _waitingPopups.end()) return;
  WaitingPopup popup = std::move(*next);
  _waitingPopups.erase(next);
  // The player opened it meanwhile: the wish is met.
  if (IsUiOpened(popup.Type)) return;
  const std::optional<UIType> outer = _chainOwner;
  _chainOwner = popup.Owner;
  Show(popup.Type, std::move(popup.Arg), popup.NeedAnimation);
  _chainOwner = outer;
  if (popup.Opened) popup.Opened();
}

bool UIManager::RoomOver(UIType owner) const {
  // A transition may still be fading: the dialog opens under it, as a show asked for then does.
  if (!IsUiOpened(owner) || !InFront(owner) || !_showsUnderWay.empty() || OverlayStanding()) return false;
  if (const BaseUI* screen = GetShowingUILogic(owner); screen && screen->HoldsInput()) return false;
  return std::none_of(_showOrder.begin(), _showOrder.end(), [&](UIType t) {
    const UIAttribute* row = GetAttribute(t);
    return t != owner && t != UIType::Toast && row && row->LayerId == UILayer::Dialog && !row->Fullscreen;
  });
}

bool UIManager::OverlayStanding() const {
  for (const scene::Ref<scene::Node>* overlay : {&_confirmUI, &_rewardAdFailUI, &_firstGiftUI, &_promptUi, &_maskUI})
    if (*overlay && (*overlay)->ActiveInHierarchy()) return true;
  return false;
}

std::optional<UIManager::FrontPage> UIManager::PageInFront() const {
  if (_fullscreenUiStack.empty()) return std::nullopt;
  const UIType front = _fullscreenUiStack.back();
  return FrontPage{front, ShowingNumber(front)};
}

int UIManager::ShowingNumber(UIType type) const {
  auto it = _showings.find(type);
  return it == _showings.end() ? 0 : it->second;
}

}  // namespace tessgrid
