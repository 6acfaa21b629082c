/*
 * Carries out the home page's actions for whichever page form calls them. Starts that leave the
 * page go through HomeTransition::Run, which admits one at a time and runs the real work in the
 * middle of the transition; other actions happen at once. Since that work runs later, each step
 * holds copies of what it needs and fetches the UI manager again.
 */
#include "screens/home/home_actions.h"

#include "analytics/analytics_senders.h"
#include "core/events/message_broker.h"
#include "core/ui/ui_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "screens/home/home_page_hooks.h"
#include "screens/screens_hooks.h"

namespace tessgrid {

// The caller's object must outlive the transition unless it goes together with `owner`, because
// the callback uses `this`.
bool HomeTransition::Run(const scene::Component& owner, std::function<void()> step) {
  UIManager* ui = UIManager::Instance();
  if (!ui || _playingStarGameTransition) return false;
  _playingStarGameTransition = true;
  ui->DoPlayTransitions(Guard(owner, [this, step = std::move(step)] {
    // Cleared before the step, so the step may itself begin another transition. If the owner is
    // gone this line is dropped along with the step, and the flag then stays set until Clear.
    _playingStarGameTransition = false;
    step();
  }));
  return true;
}

namespace HomeActions {

void OpenCardQuietly(HomeTransition& transition, const scene::Component& owner, const ModeCard& card,
                     ModeBtnPosEnum pos) {
  if (!card.open) return;
  if (!card.leavesHome) {
    card.open(pos);
    return;
  }
  // The mode is copied because `card` is a reference that may no longer hold when the step runs.
  const EGameMode mode = card.mode;
  // The card is looked up again at the middle: a mode may have replaced it meanwhile.
  transition.Run(owner, [mode, pos] {
    if (const ModeCard* c = ModeCards::Find(mode); c && c->open) c->open(pos);
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::HomePage);
  });
}

void OpenCard(HomeTransition& transition, const scene::Component& owner, const ModeCard& card, ModeBtnPosEnum pos) {
  // The card's tap is reported even if the start is then ignored because a transition is under
  // way.
  if (card.onTap) card.onTap(pos);
  OpenCardQuietly(transition, owner, card, pos);
}

void PreviewCard(const ModeCard& card, ModeBtnPosEnum pos) {
  if (card.onPreview) {
    card.onPreview(pos);
    return;
  }
  if (UIManager* ui = UIManager::Instance(); ui && card.lockedText) ui->Toast(card.lockedText());
}

void StartClassic(HomeTransition& transition, const scene::Component& owner, bool fromSplash,
                  const char* analyticsSource) {
  // Copied into a string of its own, since the step reads it after this call has returned.
  const std::string source = analyticsSource;
  transition.Run(owner, [fromSplash, source] {
    AnalyticsScrShow::ShowScr("main_scr", source);
    if (ScreensHooks::startTraditional)
      ScreensHooks::startTraditional(fromSplash ? StartGameSource::SplashScr : StartGameSource::HomeScr);
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::HomePage);
    MessageBroker::Publish(StartGameClickEvent{});
  });
}

void ShowMenu(const char* analyticsSource) {
  AnalyticsBtnClick::ClickBtn("menu_btn", analyticsSource);
  AnalyticsDlgShow::ShowDlg("menu_dlg", analyticsSource, "click");
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::Menu, {}, false, UISourceType::HomeScr);
}

void RunPopupChain(UISourceType pushSource) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->RunPopups(UIType::HomePage, [pushSource] {
    // An unset hook counts as a no, so the chain goes on to the next step. The `||` chain stops at
    // the first yes, which makes the order of the calls their priority.
    auto step = [](const std::function<bool()>& fn) { return fn && fn(); };
    UIManager* screens = UIManager::Instance();
    return step(HomePageHooks::openedThroughCollectionLink) || step(HomePageHooks::weeklyPuzzlePopup) ||
           step(HomePageHooks::jigsawGuide) || step(HomePageHooks::iqGuide) || step(HomePageHooks::friendGuide) ||
           (screens && screens->ShowPushPopups(static_cast<int>(pushSource))) || step(HomePageHooks::dailyWheelPopup) ||
           step(HomePageHooks::jigsawChallengePush) || step(HomePageHooks::collectionPush);
  });
}

void AskToQuit() {
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::ExitConfirm);
}

}  // namespace HomeActions
}  // namespace tessgrid
