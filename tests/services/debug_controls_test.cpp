/*
 * Checks the debug button: how its markup attribute selects a type, and what a click does for
 * three of the types. The click tests act on a real classic board through the shared BlockManager
 * and grid, and the end of the game is observed on the EventBus.
 */
#include "services/screens/debug_controls.h"

#include "board/board_fixture.h"
#include "board/rules/game_grid.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "engine/scene/markup.h"

namespace tessgrid::testing {
namespace {

class DebugButtonTest : public BoardTest {
 protected:
  void TearDown() override {
    // Handlers are registered under the fixture's address, so they must go before it does.
    EventBus::Unregister(this);
    BoardTest::TearDown();
  }
  DebugButton button;
};

TEST_F(DebugButtonTest, TheMarkupNamesTheTypeByNameOrNumber) {
  struct Case {
    const char* type;
    DebugButtonType expected;
  } cases[] = {{"Fail", DebugButtonType::Fail},
               {"Ice", DebugButtonType::Ice},
               {"3", DebugButtonType::NotificationOnce},
               {"99", DebugButtonType::Ice},  // neither a number nor a name it knows: the type stays
               {"Bogus", DebugButtonType::Ice}};
  for (const Case& c : cases) {
    scene::Markup m;
    m.attributes.Set("type", c.type);
    // Each case starts from Ice, so an attribute that is not understood shows as an unchanged
    // type.
    button.SetType(DebugButtonType::Ice);
    button.Configure(m);
    EXPECT_EQ(button.Type(), c.expected) << c.type;
  }
}

TEST_F(DebugButtonTest, ItRaisesTheScoreIcesTheBoardAndEndsTheGame) {
  EnterClassic();
  int gameOvers = 0;
  // Immediate delivery lets the count be checked right after the click, without running a frame.
  EventBus::Register(
      this, GameEventDef::GameOver, [&](const std::any&) { ++gameOvers; }, Delivery::Immediate);
  // Three cells are filled: the first two of the top row and the last of the bottom row. These are
  // the ones that must get ice.
  Lay({"##.......", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
       "........#"});
  PlayCore& core = *BlockManager::Instance().Core();
  int before = core.Score();
  button.SetType(DebugButtonType::AddScore1000);
  button.OnClick();
  EXPECT_EQ(core.Score(), before + DebugButton::ADDED_SCORE);

  button.SetType(DebugButtonType::Ice);
  button.OnClick();
  const IntGrid& layers = GameGridDataManager::Instance().Grid().ExtraNumber();
  EXPECT_EQ(layers[0][0], DebugButton::ICE_LAYERS);
  EXPECT_EQ(layers[0][1], DebugButton::ICE_LAYERS);
  EXPECT_EQ(layers[8][8], DebugButton::ICE_LAYERS);
  EXPECT_EQ(layers[0][2], 0);  // empty cells stay bare

  // Fail comes last because it ends the game the other clicks need.
  button.SetType(DebugButtonType::Fail);
  button.OnClick();
  EXPECT_EQ(gameOvers, 1);
}

}  // namespace
}  // namespace tessgrid::testing
