#include "board_view_command.h"

#include <cmath>
#include <string>

#include "board/rules/game_grid.h"
#include "board/view/board_image.h"
#include "board/view/board_panel.h"
#include "board/view/game_end_gray_effect.h"
#include "driver.h"
#include "engine/scene/node.h"

namespace tessgrid::drive {

namespace {
// Blocks under every look of ice (rows 1 and 2, thickest to the right) and of wood (rows 5 and 6).
void ShowEveryLayer(BoardPanel& panel) {
  BoardImageController* cells = panel.Controller();
  constexpr int ICE_LOOKS = 4, WOOD_LOOKS = 3;
  for (int c = 0; c < BOARD_LINE; ++c) {
    const int ice = 1 + c * ICE_LOOKS / BOARD_LINE, wood = 1 + c * WOOD_LOOKS / BOARD_LINE;
    for (int r : {1, 2}) {
      cells->SetValue(r, c, BoardImageController::StateBlock);
      panel.SetIceStatus(r, c, ice);
    }
    for (int r : {5, 6}) {
      cells->SetValue(r, c, BoardImageController::StateBlock);
      panel.SetWoodStatus(r, c, wood);
    }
  }
}
}  // namespace

Json BoardViewCommand(const CommandLine& c, const std::function<void(int)>& runFrames) {
  BoardPanel* panel = BoardPanel::Instance();
  if (!panel || !panel->Controller() || !panel->Image()) return Fail("no board is in play");
  const std::string verb = c.args.empty() ? "" : c.args[0];
  if (verb == "fill" && c.args.size() == 2) {
    BoardImage& image = *panel->Image();
    if (c.args[1] == "0")
      image.DebugFill0();
    else if (c.args[1] == "2")
      image.DebugFill2();
    else if (c.args[1] == "random")
      image.DebugFillRandom();
    else
      return Fail("boardview fill takes 0, 2 or random");
    return Ok();
  }
  if (verb == "layers") {
    ShowEveryLayer(*panel);
    return Ok();
  }
  if (verb == "grey") {
    panel->PlayNoMovesGrayAnim();
    return Ok();
  }
  constexpr int MOST_FRAMES = 120 * 60;
  if (verb == "untilgrey") {
    for (int frame = 0; frame < MOST_FRAMES; ++frame) {
      // The board in play may change on the way: a new game, another mode.
      BoardPanel* now = BoardPanel::Instance();
      if (now && now->Grey()) return Ok();
      runFrames(1);
    }
    return Fail("the board did not turn grey within two minutes");
  }
  if (verb == "untilicebreak") {
    // A cell still filled with fewer layers than a frame before lost one to a clear.
    IntGrid layers = GameGridDataManager::Instance().Grid().ExtraNumber();
    for (int frame = 0; frame < MOST_FRAMES; ++frame) {
      runFrames(1);
      const GameGrid& grid = GameGridDataManager::Instance().Grid();
      const IntGrid& now = grid.ExtraNumber();
      for (int r = 0; r < BOARD_LINE; ++r)
        for (int col = 0; col < BOARD_LINE; ++col)
          if (grid.Data()[r][col] && now[r][col] < layers[r][col]) return Ok();
      layers = now;
    }
    return Fail("no ice broke within two minutes");
  }
  // Where the board's cells lie on the screen: [x, y, w, h] in pixels.
  if (verb == "rect") {
    Json j = Ok();
    const scene::Rect r = panel->Image()->GetNode()->ScreenBounds();
    JsonView rect = j.Set("rect");
    rect.MakeArray();
    for (float v : {r.x, r.y, r.w, r.h}) rect.Append().SetInt(static_cast<std::int64_t>(std::lround(v)));
    return j;
  }
  // The sprites the board draws each cell code with, and those of its grey copy at the end.
  if (verb == "sprites") {
    Json j = Ok();
    auto list = [&j](const char* key, const BoardImage* image) {
      JsonView names = j.Set(key);
      names.MakeArray();
      if (image)
        for (const std::string& name : image->SpriteNames()) names.Append().SetString(name);
    };
    list("cells", panel->Image());
    const GameEndGrayEffect* grey = panel->GrayEffect();
    list("grey", grey ? grey->GrayImage() : nullptr);
    return j;
  }
  if (verb == "revive") {
    panel->PlayRevivalGrayAnim();
    return Ok();
  }
  return Fail("boardview takes fill 0|2|random, layers, grey, revive, rect, sprites, untilgrey or untilicebreak");
}

}  // namespace tessgrid::drive
