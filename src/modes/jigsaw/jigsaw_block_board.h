// The screen a jigsaw level is played on: the board, the pool of pieces, and the hint, undo,
// restart and back buttons. It builds the views from the game controller when it shows and
// drives the controller every frame; the controller opens the result when the picture is done.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <sigc++/connection.h>

#include "core/ui/base_ui.h"
#include "modes/jigsaw/jigsaw_board_view.h"

namespace tessgrid {

namespace widgets {
class Button;
class Text;
class ScrollView;
}  // namespace widgets
class JigsawGameController;

struct JigsawBlockBoardUI {
  JigsawBoardUI Board;
  JigsawPoolUI Pool;
  widgets::Button *QuitBtn = nullptr, *RevertBtn = nullptr, *RestartBtn = nullptr, *HintBtn = nullptr,
                  *DebugHintBtn = nullptr;
  widgets::ScrollView* ScrollRect = nullptr;
  widgets::Text* TitleText = nullptr;
  scene::Node *LeftArrow = nullptr, *RightArrow = nullptr;
};

class JigsawBlockBoardLogic final : public scene::ComponentOf<JigsawBlockBoardLogic, BaseUI> {
 public:
  static constexpr const char* PLACEMENT = "freeRotateVideo_new";
  static constexpr const char* POSITION_TIPS = "jigsaw_tips_rv";
  static constexpr std::int64_t AD_CHECK_MS = 60000;
  // Arrows show while the strip has more to either side.
  static constexpr float ARROW_EDGE = 0.05f;

  const JigsawBlockBoardUI& Widgets() const { return _ui; }
  void Update(float dt) override;

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  void RemoveEvents() override;
  bool OnBackClicked() override;

 private:
  void CheckRewardAd();
  void RefreshHintBtn();
  void RefreshRevertBtn();
  void RefreshTutorialState();
  void RefreshArrows();
  void OnHint();
  void OnRevert();
  void OnBack();
  void Listen(widgets::Button* button, std::function<void()> action);

  JigsawBlockBoardUI _ui;
  JigsawGameController* _gameController = nullptr;
  bool _hintState = false;
  int _tutorialEventPassenger = 0;  // a second subscriber identity on the event bus
  std::int64_t _adTimer = 0;
  std::string _adShowId;
  bool _hasCreatedAdShowId = false;
  sigc::connection _scrollWatch;
};

}  // namespace tessgrid
