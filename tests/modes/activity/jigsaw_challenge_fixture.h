// The Jigsaw Challenge on the real board rules: the built-in activity found offline in the
// built pack, its player, the challenge rules and items registered, and no screens.
#pragma once
#include <cstdlib>
#include <memory>

#include "board/board_fixture.h"
#include "board/dealing/jigsaw_challenge_reward_handler.h"
#include "board/rules/ai/ai_manager.h"
#include "board/rules/jigsaw_challenge_block_module.h"
#include "core/time/scheduler.h"
#include "data/resources/resource_manager.h"
#include "data/save/game_info.h"
#include "engine/scene/node.h"
#include "modes/activity/activity_manager.h"
#include "modes/activity/jigsaw_challenge/challenge_game_manager.h"
#include "modes/activity/jigsaw_challenge/game_module_jigsaw_challenge.h"
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_player.h"
#include "progression/rotate_manager.h"

namespace tessgrid::testing {

class JigsawChallengeTest : public BoardTest {
 protected:
  // Offline, the built-in schedule runs one challenge a fortnight from 2026-12-01; the fourth,
  // from 2027-01-12, holds the fixture's day.
  static constexpr int BUILT_IN_ID = 104;

  void SetUp() override {
    BoardTest::SetUp();
    SetLocal(2027, 1, 15, 12);
    GameInfo::LoadGame();
    ResourceManager::Create().Init(&persistent);
    rotate = &RotateManager::Create();
    rotate->InitAfterAbTest();
    auto& mgr = BlockManager::Instance();
    if (!mgr.GetCurMode(EGameMode::JigsawChallenge))
      mgr.RegisterMode(EGameMode::JigsawChallenge, std::make_unique<JigsawChallengeBlockModule>());
    auto& items = BlockItemRewardManager::Instance();
    if (!items.HandlerOf(EGameMode::JigsawChallenge))
      items.Register(EGameMode::JigsawChallenge, std::make_unique<JigsawChallengeRewardHandler>());
    ChallengeGameManager::Create();
    JigsawChallengeManager::Create();
    ActivityManager::RegisterPlayerType(EActivityType::JigsawChallenge,
                                        [] { return std::make_unique<JigsawChallengeActivityPlayer>(); });
    ActivityManager::Create().InitAfterAbTest();
  }
  void TearDown() override {
    if (BlockManager::Instance().Active() == Module()) entry.ExitMode();
    ActivityManager::Destroy();
    ActivityManager::RegisterPlayerType(EActivityType::JigsawChallenge, nullptr);
    JigsawChallengeManager::Destroy();
    ChallengeGameManager::Destroy();
    RotateManager::Destroy();
    ResourceManager::Destroy();
    BoardTest::TearDown();
  }

  static JigsawChallengeActivityPlayer* Player() {
    return ActivityManager::Instance() ? ActivityManager::Instance()->GetCurrentJigsawChallengePlayer() : nullptr;
  }
  static JigsawChallengeBlockModule* Module() {
    return static_cast<JigsawChallengeBlockModule*>(BlockManager::Instance().GetCurMode(EGameMode::JigsawChallenge));
  }
  static CurrentLevelInfo& Level() { return ChallengeGameManager::Instance()->Storage.CurrentLevelInfo; }
  void Enter() { entry.EnterMode(ModuleJigsawChallengeArgs{StartGameSource::JigsawChallengeScr}); }
  // Plays a level with the bot until it is won or lost, or for at most `moves`; true when won.
  bool BotPlays(AIAlpha& bot, int moves = 3000) {
    for (int guard = 0; guard < moves && !Module()->IsGameOver(); ++guard)
      if (!bot.Step()) {
        Scheduler::Update();
        Scheduler::Update();
      }
    return Level().IsPassed;
  }

  GameModuleJigsawChallenge entry;
  RotateManager* rotate = nullptr;
  scene::Node persistent{"Persistent"};
};

}  // namespace tessgrid::testing
