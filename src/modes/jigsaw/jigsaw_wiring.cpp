/*
 * Plugs the Jigsaw mode into the rest of the game by handing callbacks to the mode cards, the home
 * page, start-up, push queries and the game manager. Callbacks that need the Jigsaw manager look
 * it up through Instance() when they run instead of keeping a pointer, and fall back to a quiet
 * answer such as 0, false or Locked when there is none. CreateManager has to run before
 * ConnectGameManager, because the stored level link is checked once, at connection, and is passed
 * over if no manager exists yet.
 */
#include "modes/jigsaw/jigsaw_wiring.h"

#include <memory>

#include "analytics/analytics_senders.h"
#include "core/app/game_init.h"
#include "core/app/game_manager.h"
#include "core/env/env.h"
#include "core/ui/ui_data_storage.h"
#include "core/ui/ui_manager.h"
#include "data/save/game_info.h"
#include "engine/i18n/localization.h"
#include "engine/scene/component_registry.h"
#include "experiments/game_ab_test.h"
#include "modes/jigsaw/game_module_jigsaw.h"
#include "modes/jigsaw/jigsaw_block_board.h"
#include "modes/jigsaw/jigsaw_board_view.h"
#include "modes/jigsaw/jigsaw_dialogs.h"
#include "modes/jigsaw/jigsaw_list.h"
#include "modes/jigsaw/jigsaw_manager.h"
#include "screens/home/home_page_hooks.h"
#include "screens/home/mode_cards.h"

namespace tessgrid::JigsawWiring {

void RegisterComponents(scene::ComponentRegistry& registry) {
  registry.Register<JigsawBlock>("JigsawBlock");
  registry.Register<JigsawBoardImage>("JigsawBoardImage");
  registry.Register<JigsawBlockBoardLogic>("JigsawBlockBoardLogic");
  registry.Register<JigsawListLogic>("JigsawListLogic");
  registry.Register<JigsawListItem>("JigsawListItem");
  registry.Register<JigsawListPage>("JigsawListPage");
  registry.Register<HomepageJigsawListLogic>("HomepageJigsawListLogic");
  RegisterJigsawDialogs(registry);
}

namespace {

// The mode's card on the home page and the more-modes page: it opens the list of pictures.
void RegisterModeCard() {
  ModeCard card(EGameMode::Jigsaw, "jigsaw_btn", "ui_jigsaw", "mode/jigsaw", "ui/card_purple");
  card.enabled = [] { return GameABTest::IsJigsaw(); };
  // The order decides the result: a player who meets both the unlock and the preview condition
  // gets Unlocked.
  card.state = [] {
    JigsawManager* m = JigsawManager::Instance();
    if (m && m->IsJigsawUnlocked()) return ModeBtnState::Unlocked;
    if (m && m->IsJigsawPreview()) return ModeBtnState::Preview;
    return ModeBtnState::Locked;
  };
  card.progress = [] {
    JigsawManager* m = JigsawManager::Instance();
    if (!m) return std::string();
    return i18n::Localization::Get().Format(
        "ui_jigsaw_progress", {std::to_string(m->GetFinishCount()), std::to_string(m->GetAllLevelCount())});
  };
  // The badge number is the count of playable levels, the same figure the push query reports.
  card.redPoint = [] {
    JigsawManager* m = JigsawManager::Instance();
    return m ? m->GetPlayableCount() : 0;
  };
  // Pairs the player's best score with the score needed, so a best of 1200 against a threshold of
  // 4000 passes "1200" and "4000" to the text.
  card.lockedText = [] {
    JigsawManager* m = JigsawManager::Instance();
    return i18n::Localization::Get().Format(
        "ui_jigsaw_unlock2", {std::to_string(Env::GetBestScore()), std::to_string(m ? m->GetUnlockedScore() : 0)});
  };
  // "1" marks a tap on an open card; onPreview sends "0" through the same two events.
  card.onTap = [](ModeBtnPosEnum pos) {
    if (IsHomePagePos(pos))
      AnalyticsJigsaw::ClickJigsawBtn("1", "home_scr");
    else
      AnalyticsJigsaw::ClickJigsawBtnMore("1", "more_scr");
  };
  card.open = [](ModeBtnPosEnum pos) {
    JigsawManager* m = JigsawManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (!m || !ui) return;
    ui->Show(UIType::JigsawList);
    AnalyticsJigsaw::ShowJigsawListScr(IsHomePagePos(pos) ? "home_scr" : "more_scr", m->GetUnlockCount(),
                                       m->GetFinishCount());
  };
  card.onPreview = [](ModeBtnPosEnum pos) {
    if (IsHomePagePos(pos))
      AnalyticsJigsaw::ClickJigsawBtn("0", "home_scr");
    else
      AnalyticsJigsaw::ClickJigsawBtnMore("0", "more_scr");
    // Finds the card again in the registry because the local one is moved away below and is gone
    // by the time a tap arrives.
    const ModeCard* self = ModeCards::Find(EGameMode::Jigsaw);
    if (UIManager* ui = UIManager::Instance(); ui && self) ui->Toast(self->lockedText());
  };
  ModeCards::Register(std::move(card));
}

// The home page's jigsaw step: a new player hears once that the mode is open. The step ends the
// popup chain whenever its conditions hold, whether or not the guide then opens.
bool JigsawGuideStep() {
  // A NewGameCount of 0 or 1 still passes; from 2 on the player no longer counts as new and the
  // popup chain goes on.
  JigsawManager* m = JigsawManager::Instance();
  if (!m || !GameABTest::IsNewJigsawThresholdTest() || GameInfo::Instance().NewGameCount > 1 || m->IsJigsawGuideShown())
    return false;
  m->ShowGuide("home_scr");
  return true;
}

}  // namespace

void CreateManager() {
  JigsawManager::Create();
  RegisterModeCard();
  HomePageHooks::jigsawGuide = JigsawGuideStep;
  GameInit::checkJigsawResources = [] {
    if (JigsawManager* m = JigsawManager::Instance()) m->CheckJigsawResToUnlockedLevel();
  };
  PushModeQueries::JigsawPlayableCount = [] {
    JigsawManager* m = JigsawManager::Instance();
    return m ? m->GetPlayableCount() : 0;
  };
}

void ConnectGameManager(GameManager& gm) {
  gm.RegisterModule(EGameMode::Jigsaw, std::make_unique<GameModuleJigsaw>());
  gm.RegisterSave(SaveStep::Jigsaw, [] {
    if (JigsawManager* m = JigsawManager::Instance()) m->SaveData();
  });
  // The earlier pause handler is kept and called first, since plain assignment would drop it.
  // Connecting twice would nest the wrappers and notify the manager twice per pause.
  auto previous = gm.hooks.onApplicationPause.Get();
  gm.hooks.onApplicationPause = [previous](bool paused) {
    if (previous) previous(paused);
    if (JigsawManager* m = JigsawManager::Instance()) m->OnApplicationPause(paused);
  };
  // A level link stored before the game manager existed is applied now, quietly while the
  // first-run tutorial is still to come.
  if (JigsawManager* m = JigsawManager::Instance())
    m->CheckPreparedDeepLink(!gm.hooks.tutorialCompleted || gm.hooks.tutorialCompleted());
  // Not a pure query: a refusal by CanStartLevel also asks for the level's folder and shows the
  // list, so call it only when a start is really wanted.
  gm.hooks.canStartJigsaw = [](int id) {
    JigsawManager* m = JigsawManager::Instance();
    return m && m->CanStartLevel(id);
  };
}

}  // namespace tessgrid::JigsawWiring
