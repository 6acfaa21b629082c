// What every form of the home page does the same way: starting a mode behind the screen
// transition (one start at a time), a card's preview toast, the classic start, the menu and the
// chain of popups at each show.
#pragma once
#include <functional>

#include "core/ui/ui_type.h"
#include "screens/home/mode_cards.h"

namespace tessgrid {

namespace scene {
class Component;
}

// The guard of the starts that play the screen transition: while one is under way, further
// starts are ignored.
class HomeTransition {
 public:
  bool Playing() const { return _playingStarGameTransition; }
  void Clear() { _playingStarGameTransition = false; }
  // Runs `step` at the middle of the transition, unless one is under way (then false). The step
  // is dropped if `owner` is gone by then.
  bool Run(const scene::Component& owner, std::function<void()> step);

 private:
  bool _playingStarGameTransition = false;
};

namespace HomeActions {

// A tap on the open face of a mode's card: the card's own tap, then its mode, behind the
// transition when it leaves the home page (which then closes).
void OpenCard(HomeTransition& transition, const scene::Component& owner, const ModeCard& card, ModeBtnPosEnum pos);
// Opens the mode of `card` without the card's own tap analytics.
void OpenCardQuietly(HomeTransition& transition, const scene::Component& owner, const ModeCard& card,
                     ModeBtnPosEnum pos);
// A tap on the preview face: the card's own preview, or a toast of what opens the mode.
void PreviewCard(const ModeCard& card, ModeBtnPosEnum pos);
// The classic game behind the transition, counted as started from the splash screen when the
// page was the first screen.
void StartClassic(HomeTransition& transition, const scene::Component& owner, bool fromSplash,
                  const char* analyticsSource);
// The home page's menu, with its click analytics.
void ShowMenu(const char* analyticsSource);
// The start-up popups: the first step that answers ends the chain, so at most one opens. While
// another screen's popup stands, the chain waits its turn (UIManager::RunPopups).
void RunPopupChain(UISourceType pushSource);
// The exit confirmation.
void AskToQuit();

}  // namespace HomeActions
}  // namespace tessgrid
