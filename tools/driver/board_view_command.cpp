#include "board_view_command.h"

#include <string>

#include "board/rules/game_grid.h"
#include "board/view/board_image.h"
#include "board/view/board_panel.h"

namespace tessgrid::drive {

namespace {
Json Answer(bool ok, const std::string& error = {}) {
  Json j = Json::Object();
  j.View().Set("ok").SetBool(ok);
  if (!ok) j.View().Set("error").SetString(error);
  return j;
}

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
  if (!panel || !panel->Controller() || !panel->Image()) return Answer(false, "no board is in play");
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
      return Answer(false, "boardview fill takes 0, 2 or random");
    return Answer(true);
  }
  if (verb == "layers") {
    ShowEveryLayer(*panel);
    return Answer(true);
  }
  if (verb == "grey") {
    panel->PlayNoMovesGrayAnim();
    return Answer(true);
  }
  constexpr int MOST_FRAMES = 120 * 60;
  if (verb == "untilgrey") {
    for (int frame = 0; frame < MOST_FRAMES; ++frame) {
      // The board in play may change on the way: a new game, another mode.
      BoardPanel* now = BoardPanel::Instance();
      if (now && now->Grey()) return Answer(true);
      runFrames(1);
    }
    return Answer(false, "the board did not turn grey within two minutes");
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
          if (grid.Data()[r][col] && now[r][col] < layers[r][col]) return Answer(true);
      layers = now;
    }
    return Answer(false, "no ice broke within two minutes");
  }
  if (verb == "revive") {
    panel->PlayRevivalGrayAnim();
    return Answer(true);
  }
  return Answer(false, "boardview takes fill 0|2|random, layers, grey, revive, untilgrey or untilicebreak");
}

}  // namespace tessgrid::drive
