/*
 * Plugs the Jigsaw Challenge into the rest of the game by filling registries and hooks with
 * callbacks. The callbacks keep no manager pointer: each looks its manager or the current player
 * up when it runs, so a missing manager or a changed activity gives a null or neutral answer. The
 * leaderboard, round, save and pause hooks all go through ChallengeGameManager, and the first two
 * share its Storage.CurrentLevelInfo. The card and the home page step go through the current
 * activity's player instead.
 */
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_wiring.h"

#include <fmt/format.h>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/dealing/block_item_reward_manager.h"
#include "board/dealing/jigsaw_challenge_reward_handler.h"
#include "board/rules/block_manager.h"
#include "board/rules/jigsaw_challenge_block_module.h"
#include "core/app/game_manager.h"
#include "core/ui/ui_manager.h"
#include "engine/i18n/localization.h"
#include "engine/render/sprite_library.h"
#include "experiments/game_ab_test.h"
#include "modes/activity/jigsaw_challenge/challenge_game_manager.h"
#include "modes/activity/jigsaw_challenge/game_module_jigsaw_challenge.h"
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_player.h"
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_screens.h"
#include "online/rank/dummy_leaderboard_manager.h"
#include "online/rank/rank_manager.h"
#include "screens/home/home_page_hooks.h"
#include "screens/home/mode_cards.h"

namespace tessgrid::JigsawChallengeWiring {

namespace {

// Null both when there is no activity manager and when no activity runs, so callers need a single
// test. Ask again each time rather than keeping the result, because the current activity can
// change.
JigsawChallengeActivityPlayer* Player() {
  ActivityManager* m = ActivityManager::Instance();
  return m ? m->GetCurrentJigsawChallengePlayer() : nullptr;
}

// The card opens the page even when no activity runs: the collection room stays reachable.
void RegisterModeCard() {
  ModeCard card(EGameMode::JigsawChallenge, "jigsaw_challenge_btn", "ui_mode_jigsaw_challenge", "mode/jigsaw_challenge",
                "ui/card_teal");
  card.enabled = [] { return GameABTest::IsJigsawChallengeTest(); };
  // State is Unlocked even with no activity, while the unlocked callback below reports whether one
  // runs. Tying both to the player would take away the way into the empty page.
  card.state = [] { return ModeBtnState::Unlocked; };
  card.unlocked = [] { return Player() != nullptr; };
  // A running activity shows its first picture; without one the card keeps its own art.
  card.livePicture = []() -> std::shared_ptr<render::SpriteAsset> {
    JigsawChallengeActivityPlayer* p = Player();
    // JigsawChallengeManager::Instance() is used without a null test, so the manager must exist
    // before a card is drawn. CreateManagers creates it before registering the card.
    return p ? JigsawChallengeManager::Instance().LoadSprite(p->ActivityId, 1) : nullptr;
  };
  // Gives one of three texts. The finished case is tested before the level index is asked for, so
  // the fraction is only built while a level is still open. With 4 as the unlocked index and 9
  // pieces in the level, the card reads "4/9".
  card.progress = [] {
    JigsawChallengeActivityPlayer* p = Player();
    if (!p) return i18n::Localization::Get().Translate("ui_jc_card_gallery");
    if (p->IsAllFinished()) return i18n::Localization::Get().Translate("ui_jc_card_done");
    int index = p->GetCurrentLevelIndex();
    return fmt::format("{}/{}", p->GetUnlockedPieceIndexByLevelId(index), p->GetLevelPieceCount(index));
  };
  // The home page sends the card's click for every place it stands in.
  card.open = [](ModeBtnPosEnum pos) {
    if (GameAnalytics::Initialized())
      AnalyticsScrShow::ShowScr("jigsaw_challenge_scr", IsHomePagePos(pos) ? "home_scr" : "more_scr");
    // The page is told HomePage as its opener wherever the card stands; only the analytics event
    // tells home_scr from more_scr.
    ShowJigsawChallengePage(UIType::HomePage);
  };
  ModeCards::Register(std::move(card));
}

// The home page's step: a running activity invites the player once.
bool PushStep() {
  JigsawChallengeActivityPlayer* p = Player();
  UIManager* ui = UIManager::Instance();
  if (!p || !ui || !p->CanShowGuide()) return false;
  if (GameAnalytics::Initialized()) AnalyticsDlgShow::ShowDlg("jigsaw_challenge_dlg", "home_scr", "auto");
  ui->Show(UIType::JigsawChallengePush, p);
  return true;
}

}  // namespace

void CreateManagers() {
  ChallengeGameManager::Create();
  JigsawChallengeManager::Create();
  ActivityManager::RegisterPlayerType(EActivityType::JigsawChallenge,
                                      [] { return std::make_unique<JigsawChallengeActivityPlayer>(); });
  RegisterModeCard();
  HomePageHooks::jigsawChallengePush = PushStep;
  // The leaderboard places the current level among invented players by its best scores, and
  // keeps the level's ranks in its record.
  RankManager::hooks.challengeBests = [] {
    // Returns the current best first and the previous best second, so bests of 1200 and 900 give
    // {1200, 900}. Swapping them would still compile, as both are ints. Without a manager the pair
    // is {0, 0}.
    ChallengeGameManager* c = ChallengeGameManager::Instance();
    if (!c) return std::pair<int, int>{0, 0};
    return std::pair<int, int>{c->Storage.CurrentLevelInfo.CurBestScore, c->Storage.CurrentLevelInfo.PreBestScore};
  };
  // Hands out the address of the live record, not a copy, so ranks written through it land in the
  // manager's storage. Null means there is no level to place.
  DummyLeaderBoardManager::currentChallengeLevel = []() -> ChallengeRankRecord* {
    ChallengeGameManager* c = ChallengeGameManager::Instance();
    return c ? &c->Storage.CurrentLevelInfo : nullptr;
  };
}

void ConnectGameManager(GameManager& gm) {
  BlockManager::Instance().RegisterMode(EGameMode::JigsawChallenge, std::make_unique<JigsawChallengeBlockModule>());
  BlockItemRewardManager::Instance().Register(EGameMode::JigsawChallenge,
                                              std::make_unique<JigsawChallengeRewardHandler>());
  gm.RegisterModule(EGameMode::JigsawChallenge, std::make_unique<GameModuleJigsawChallenge>());
  gm.RegisterSave(SaveStep::Challenge, [] {
    if (ChallengeGameManager* m = ChallengeGameManager::Instance()) m->SaveGame();
  });
  // Also a pointer into the storage: changes to the round are changes to the current level's
  // record.
  gm.hooks.modeRounds[EGameMode::JigsawChallenge] = []() -> RoundInfo* {
    ChallengeGameManager* m = ChallengeGameManager::Instance();
    return m ? &m->Storage.CurrentLevelInfo.Round : nullptr;
  };
  // Assigning the hook replaces its handler, so the earlier one is captured first and called from
  // the new one, before this mode's own. Without that, the other pause handlers would go silent.
  // Each call of ConnectGameManager adds another layer, so calling it twice would pass each pause
  // to the manager twice.
  auto previous = gm.hooks.onApplicationPause.Get();
  gm.hooks.onApplicationPause = [previous](bool paused) {
    if (previous) previous(paused);
    if (ChallengeGameManager* m = ChallengeGameManager::Instance()) m->OnApplicationPause(paused);
  };
}

void RegisterComponents(scene::ComponentRegistry& registry) {
  RegisterJigsawChallengeScreens(registry);
}

}  // namespace tessgrid::JigsawChallengeWiring
