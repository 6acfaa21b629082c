// The board of the classic tests with the IQ mode and the Daily Challenge added, their managers
// made fresh in the test's own folder.
#pragma once
#include "board/board_fixture.h"
#include "board/dealing/iq_reward_handler.h"
#include "board/dealing/level_reward_handlers.h"
#include "board/rules/dc_block_module.h"
#include "board/rules/iq_block_module.h"
#include "core/env/env.h"
#include "modes/levels/dc/dc_manager.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "modes/levels/level_modules.h"

namespace tessgrid::testing {

class LevelModesTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Env::SetFirstLaunchVersion("1.9.5");
    auto& mgr = BlockManager::Instance();
    if (!mgr.GetCurMode(EGameMode::Iq)) mgr.RegisterMode(EGameMode::Iq, std::make_unique<IqBlockModule>());
    if (!mgr.GetCurMode(EGameMode::Dc)) mgr.RegisterMode(EGameMode::Dc, std::make_unique<DcBlockModule>());
    auto& items = BlockItemRewardManager::Instance();
    if (!items.HandlerOf(EGameMode::Iq)) items.Register(EGameMode::Iq, std::make_unique<IqRewardHandler>());
    if (!items.HandlerOf(EGameMode::Dc)) items.Register(EGameMode::Dc, std::make_unique<DcRewardHandler>());
    IqGameManager::Create();
    DcManager::SetDataBytes({});  // the shipped table
    DcManager::Create();
  }

  void TearDown() override {
    const EGameMode mode = BoardContext::Get().currentMode;
    if (mode == EGameMode::Iq) iq.ExitMode();
    if (mode == EGameMode::Dc) dc.ExitMode();
    // The board's rules leave the mode too, or the classic tear-down would exit it a second time
    // and save its record, through a manager made again on demand, into the next test's folder.
    if (mode == EGameMode::Iq || mode == EGameMode::Dc)
      ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::ChangeMode);
    IqGameManager::Destroy();
    DcManager::Destroy();
    BoardContext::Get().currentMode = EGameMode::Tradition;
    BoardTest::TearDown();
  }

  void EnterIq() { iq.EnterMode(ModuleIqArgs{StartGameSource::HomeScr}); }
  void EnterDc(int y, int m, int d) {
    dc.EnterMode(ModuleDcArgs{DateExtension::TimestampMs(DateExtension::MakeLocal(y, m, d)), StartGameSource::DcScr});
  }
  IqGameStorage& Iq() { return IqGameManager::Instance()->Storage; }

  GameModuleIq iq;
  GameModuleDc dc;
};

}  // namespace tessgrid::testing
