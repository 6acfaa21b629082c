// One popup at a time: the home page's chain and a board's start-of-game guides both run at
// launch, and each used to put up its own dialog over the other's. Whoever comes first shows;
// the other chain waits its turn, and a screen that goes away takes its popups with it.
#include <algorithm>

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

}  // namespace tessgrid
