#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "data/save/game_info.h"
#include "screens/screens_hooks.h"
#include "screens/settings/setting_logic.h"

namespace tessgrid {
namespace {

class SettingRestartTest : public testing::BoardTest {
 protected:
  void TearDown() override {
    ScreensHooks::currentMode = nullptr;
    ScreensHooks::restartGame = nullptr;
    testing::BoardTest::TearDown();
  }
};

// The settings' restart ends the classic record only from the classic game: a restart in
// another board mode leaves the suspended classic game and its history alone.
TEST_F(SettingRestartTest, OnlyAClassicRestartEndsTheClassicRecord) {
  struct Case {
    EGameMode mode;
    bool endsClassicGame;
  };
  const Case cases[] = {{EGameMode::Tradition, true},
                        {EGameMode::JigsawChallenge, false},
                        {EGameMode::Collection, false},
                        {EGameMode::Puzzle, false},
                        {EGameMode::Jigsaw, false}};
  for (const Case& c : cases) {
    GameInfo::Instance().score = -1;
    BlockManager::Instance().CurScore = 1234;
    int restarts = 0;
    ScreensHooks::currentMode = [&c] { return c.mode; };
    ScreensHooks::restartGame = [&restarts](StartGameSource source) {
      EXPECT_EQ(source, StartGameSource::RestartBtn);
      ++restarts;
    };
    SettingLogic::RestartCurrentGame();
    EXPECT_EQ(restarts, 1) << static_cast<int>(c.mode);
    EXPECT_EQ(GameInfo::Instance().score == 1234, c.endsClassicGame) << static_cast<int>(c.mode);
  }
}

}  // namespace
}  // namespace tessgrid
