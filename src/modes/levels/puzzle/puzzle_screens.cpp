/*
 * Connects the Puzzle mode to the rest of the game by registering its components, its mode card
 * and a home page hook. The card's callbacks ask for PuzzleManager on each call instead of keeping
 * it, so the card can exist before the manager does and then shows as locked with nothing left to
 * win. Opening the card and the home page hook both lead to the same popup.
 */
#include "modes/levels/puzzle/puzzle_screens.h"

#include "experiments/game_ab_test.h"

#include <fmt/format.h>

#include "analytics/analytics_senders.h"
#include "core/ui/ui_manager.h"
#include "engine/i18n/localization.h"
#include "engine/scene/component_registry.h"
#include "modes/levels/puzzle/puzzle_block_board.h"
#include "modes/levels/puzzle/puzzle_dialogs.h"
#include "modes/levels/puzzle/puzzle_manager.h"
#include "modes/levels/puzzle/puzzle_result.h"
#include "modes/levels/puzzle/puzzle_task_logic.h"
#include "screens/home/home_page_hooks.h"
#include "screens/home/mode_cards.h"

namespace tessgrid {

// Each string is the name a component is registered under, so it has to match the name used in the
// layouts.
void RegisterPuzzleScreens(scene::ComponentRegistry& registry) {
  registry.Register<PuzzleBlockBoard>("PuzzleBlockBoard");
  registry.Register<PuzzleBlockBoardLogic>("PuzzleBlockBoardLogic");
  registry.Register<PuzzleTaskGuideLogic>("PuzzleTaskGuideLogic");
  registry.Register<PuzzleExitConfirmLogic>("PuzzleExitConfirmLogic");
  registry.Register<PuzzlePushLogic>("PuzzlePushLogic");
  registry.Register<PuzzleHintGuideLogic>("PuzzleHintGuideLogic");
  registry.Register<PuzzleHintUI>("PuzzleHintUI");
  registry.Register<PuzzleResultSucceedLogic>("PuzzleResultSucceedLogic");
  registry.Register<PuzzleResultFailedLogic>("PuzzleResultFailedLogic");
  registry.Register<PuzzleResultChestItemUI>("PuzzleResultChestItemUI");
  registry.Register<PuzzleResultEventBridge>("PuzzleResultEventBridge");
  registry.Register<PuzzleTaskLogic>("PuzzleTaskLogic");
  registry.Register<PuzzleTaskItem>("PuzzleTaskItem");
  registry.Register<PuzzleGuideLogic>("PuzzleGuideLogic");
}

void RegisterPuzzleModeCard() {
  ModeCard card(EGameMode::Puzzle, "puzzle_btn", "ui_challenge_mode", "mode/puzzle", "ui/card_teal");
  // Unlocked is tested before preview, so a mode that is both counts as unlocked; without a
  // manager it is locked.
  card.state = [] {
    PuzzleManager* m = PuzzleManager::Instance();
    if (!m) return ModeBtnState::Locked;
    if (m->IsPuzzleUnlocked()) return ModeBtnState::Unlocked;
    return m->IsPuzzlePreview() ? ModeBtnState::Preview : ModeBtnState::Locked;
  };
  card.progress = [] {
    PuzzleManager* m = PuzzleManager::Instance();
    int left = m ? m->GetUnCompletePuzzleCount() : 0;
    return i18n::Localization::Get().Format("ui_challenge_left", {std::to_string(left)});
  };
  card.redPoint = [] {
    PuzzleManager* m = PuzzleManager::Instance();
    return m ? m->GetUnCompletePuzzleCount() : 0;
  };
  card.secondsLeft = [] {
    PuzzleManager* m = PuzzleManager::Instance();
    return m ? m->GetPuzzleLeftSeconds() : 0;
  };
  card.enabled = [] { return GameABTest::IsPuzzleReward(); };
  card.lockedText = [] {
    PuzzleManager* m = PuzzleManager::Instance();
    return i18n::Localization::Get().Format("ui_challenge_unlock1", {std::to_string(m ? m->GetUnlockedScore() : 0)});
  };
  // The click is reported with the card's face: "1" open, "0" preview.
  auto report = [](ModeBtnPosEnum pos, const char* clickType) {
    // The home page and the other place have separate events, so the position decides both the
    // event and the screen name sent.
    if (IsHomePagePos(pos))
      AnalyticsPuzzle::ClickWeekRewardBtn(clickType, "home_scr");
    else
      AnalyticsPuzzle::ClickWeekRewardBtnMore(clickType, "more_scr");
  };
  // report is copied into the handlers, because the card outlives this function's locals.
  card.onTap = [report](ModeBtnPosEnum pos) { report(pos, "1"); };
  card.onPreview = [report](ModeBtnPosEnum pos) {
    report(pos, "0");
    // The local card is moved into the registry below, so the handler looks up the registered one
    // when it is tapped and takes the locked text from there.
    const ModeCard* self = ModeCards::Find(EGameMode::Puzzle);
    if (UIManager* ui = UIManager::Instance(); ui && self) ui->Toast(self->lockedText());
  };
  // The way into the mode is the week's popup over the page, whose button plays.
  card.leavesHome = false;
  card.open = [](ModeBtnPosEnum) {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::Puzzle_PopUp);
  };
  ModeCards::Register(std::move(card));
}

// A level left for the home page asks the page for the week's popup.
void ConnectPuzzleHomePage() {
  // Returns true only when the popup was really shown; a missing manager, a missing UI or an unset
  // flag gives false.
  HomePageHooks::weeklyPuzzlePopup = [] {
    PuzzleManager* m = PuzzleManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (!m || !ui || !m->ShouldShowPopupOnHomepage()) return false;
    ui->Show(UIType::Puzzle_PopUp);
    return true;
  };
}

}  // namespace tessgrid
