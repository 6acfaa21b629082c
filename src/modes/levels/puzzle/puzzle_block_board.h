// The board of a Puzzle level: the shared board screen with four slots and no holder, the level's
// goal and progress on top, a restart and a back button, and the hint button. It adds no score,
// no rotate controls and no tutorial work.
#pragma once
#include <memory>
#include <vector>

#include <sigc++/connection.h>

#include "board/screens/block_board_base.h"

namespace tessgrid {

class PuzzleData;
class UIButton;
namespace widgets {
class Text;
class Image;
}  // namespace widgets
namespace anim {
class ClipComponent;
}

class PuzzleBlockBoard final : public scene::ComponentOf<PuzzleBlockBoard, BlockBoardBase> {
 public:
  static constexpr const char* _processFormat = "{}/{}";
  static constexpr const char* RotatedCountFormat = "-{0}";
  static constexpr const char* _cleanPuzzleKey = "ui_challenge_clear_blocks";
  static constexpr const char* _collectPuzzleKey = "ui_challenge_collect_flowers";
  static constexpr const char* _puzzleIconAnim = "Hited";
  static constexpr const char* CleanPuzzleIcon = "icon/puzzle";
  static constexpr const char* CollectPuzzleIcon = "icon/flower";

  PuzzleBlockBoard() = default;
  PuzzleBlockBoard(const PuzzleBlockBoard& o) : ComponentOf(o) {}

  void OnCreated() override;
  void OnDestroyed() override;
  void Update(float dt) override;
  scene::Node* GetExportUIView(ExportUI ui, const std::any& argument) const override;

  void SetPuzzleTitle();
  void SetPuzzleProcess();
  void PlayPuzzleHitAnim();
  // The cost of the turned pieces in the slots: hidden for none, in the warning look when the
  // rotate items do not cover it. A Puzzle level never turns pieces, so it stays hidden there.
  void SetRotatedCount(int count);

 protected:
  unsigned Hooks() const override { return 0; }
  void OnEnterMode() override;
  void OnExitMode() override;
  void AddModeEvents() override;
  void OnNewGameEnd() override;
  void RefreshGameGrid(const GameGrid& grid) override;
  // Wood splinters instead of ice, the praise of the line count, and never stars or a streak.
  void PlayClearEffect(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes) override;
  void UpdateNoHolderLayout() override {}
  void ProcessRTL() override;

 private:
  void Restart();
  void PuzzleBackClicked();
  // A flower reached the goal icon.
  void OnFlowerHit();
  // The active level was replaced while the board shows.
  void OnUpdateActivePuzzle();
  void UpdateRotateSlot();
  void ShowHand(scene::Node* parent, glm::vec2 from, glm::vec2 to, float seconds);
  void HideHand();

  scene::Ref<UIButton> _restartBtn, BackBtn;
  scene::Ref<widgets::Text> PuzzleTitle, ProcessText, enoughRotatedCountText, notEnoughRotatedCountText;
  scene::Ref<widgets::Image> _icon;
  // The goal icon's clip: it jolts when a flower lands on the goal.
  scene::Ref<anim::ClipComponent> PuzzleIconAnim;
  scene::Ref<scene::Node> _hand;
  std::shared_ptr<PuzzleData> _puzzleData;
  bool _puzzleUpdate = false;
  bool _needUpdateRotateSlot = false;
  std::vector<sigc::connection> _clicks;
};

class PuzzleBlockBoardLogic final : public scene::ComponentOf<PuzzleBlockBoardLogic, BlockBoardLogicBase> {
 public:
  PuzzleBlockBoardLogic() = default;
  PuzzleBlockBoardLogic(const PuzzleBlockBoardLogic& o) : ComponentOf(o) {}
  bool OnBackClicked() override;
};

}  // namespace tessgrid
