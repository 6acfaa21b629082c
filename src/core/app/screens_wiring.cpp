/*
 * Fills the static callbacks of the confirmation dialog, the screens and the revival offer with
 * lambdas that reach the game. Those that need the game manager look it up on each call instead of
 * holding gm, so after it is destroyed they do nothing or return a default. In the other
 * direction, gm itself receives a pause handler, a last-mode recorder and a save step.
 */
#include "core/app/screens_wiring.h"

#include "board/rules/block_manager.h"
#include "board/rules/tradition_block_module.h"
#include "board/screens/result_base.h"
#include "core/app/game_manager.h"
#include "core/ui/legacy_overlays.h"
#include "core/ui/ui_manager.h"
#include "screens/dialogs/common_dialogs.h"
#include "screens/home/mode_display_manager.h"
#include "screens/screens_hooks.h"
#include "screens/screens_registry.h"

namespace tessgrid {

void ConnectScreensToGame(GameManager& gm) {
  // The restart confirmation: yes restarts, no clears the best score first.
  ConfirmUI::RestartGame = [] {
    if (GameManager* m = GameManager::Instance()) m->RestartGame(StartGameSource::Unknown);
  };
  ConfirmUI::ClearBest = [] { BlockManager::Instance().ClearBest(); };
  // A result's held review ends when the app leaves the foreground.
  auto previousPause = gm.hooks.onApplicationPause.Get();
  // The handler found on the hook is copied and runs first, so one set before this call is kept.
  // Calling the function twice on one manager would chain the result's handler twice.
  gm.hooks.onApplicationPause = [previousPause](bool paused) {
    if (previousPause) previousPause(paused);
    ResultBase::ApplicationPause(paused);
  };
  ScreensHooks::currentMode = [] {
    GameManager* g = GameManager::Instance();
    return g ? g->CurMode() : EGameMode::None;
  };
  ScreensHooks::startTraditional = [](StartGameSource source) {
    if (GameManager* g = GameManager::Instance()) g->StartTraditional(ModuleTraditionalArgs{source});
  };
  ScreensHooks::restartGame = [](StartGameSource source) {
    if (GameManager* g = GameManager::Instance()) g->RestartGame(source);
  };
  ScreensHooks::startTutorial = [](std::function<void()> done) {
    if (GameManager* g = GameManager::Instance()) g->StartTutorial(std::move(done));
  };
  // The hook is tested before it is called, as its owner may not have set it; replay is then
  // unavailable.
  ScreensHooks::canReplayTutorial = [] {
    GameManager* g = GameManager::Instance();
    return g && g->hooks.tutorialExists && g->hooks.tutorialExists();
  };
  // Without a manager the sound counts as on, the same answer AudioState gives without a record.
  ScreensHooks::audioState = [] {
    GameManager* g = GameManager::Instance();
    return !g || g->AudioState();
  };
  ScreensHooks::vibrationState = [] {
    GameManager* g = GameManager::Instance();
    return !g || g->VibrationState();
  };
  ScreensHooks::setAudio = [](bool on) {
    if (GameManager* g = GameManager::Instance()) g->SetAudio(on);
  };
  ScreensHooks::setVibration = [](bool on) {
    if (GameManager* g = GameManager::Instance()) g->SetVibration(on);
  };
  gm.hooks.recordLastMode = [](EGameMode mode) { ModeDisplayHandler::Instance().RecordLastMode(mode); };
  // The new player's second chance: closing or going back lets the game end, the button revives it.
  TraditionBlockModule::ShowRevivalOffer = [](std::function<void()> decline, std::function<void()> revive) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    auto close = [] {
      if (UIManager* u = UIManager::Instance()) u->Close(UIType::NewUserRevivalUI);
    };
    SimpleDialogArgs args;
    // The dialog is closed before the game is told, and going back shares this action, so both
    // ways out decline.
    args.CloseAction = [close, decline] {
      close();
      decline();
    };
    args.BackAction = args.CloseAction;
    args.ButtonAction = [close, revive](int) {
      close();
      revive();
    };
    ui->Show(UIType::NewUserRevivalUI, args);
  };
  gm.RegisterSave(SaveStep::ModeDisplay, [] { HomeScreens::SaveModeDisplay(); });
}

}  // namespace tessgrid
