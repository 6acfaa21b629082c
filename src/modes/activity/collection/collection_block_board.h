// The board of a Collection challenge: the shared board screen with the activity's title, the
// items collected against the target, the flight of each collected item to its counter, the
// play time, the pass effect before the win dialog and the fail dialog after a lost game.
#pragma once
#include <glm/vec2.hpp>

#include "board/screens/block_board_base.h"
#include "engine/fresh_tasks.h"

namespace tessgrid {

class BlockBoardRotateUi;
class BoardImage;
class CollectionActivityPlayer;
class UIButton;

namespace anim {
class ClipComponent;
}
namespace widgets {
class Image;
class Text;
}  // namespace widgets

// What "CollectionEffectStart" carries: one flight of collected items from a cleared cell.
struct CollectionEffectArgs {
  int CollectionCount = 1;
  glm::vec2 StartPosition{0, 0};
  scene::Node* InstantiateParent = nullptr;
};

class CollectionBlockBoardUI final : public scene::ComponentOf<CollectionBlockBoardUI, BlockBoardBase> {
 public:
  static constexpr float FlyDelay = 0.05f;
  static constexpr float FlyGrowTime = 0.6f;
  static constexpr float FlyTime = 1.4f;
  static constexpr float PassMaskTime = 1.3f;
  static constexpr float PassDialogTime = 3.0f;

  void SetActivityPlayer(CollectionActivityPlayer* player) { _activityPlayer = player; }
  void LoadItemSpritesOnBoardImage();
  bool IsGameEnd() const { return _isGameEnd; }
  int RunningFlights() { return static_cast<int>(_flights.Running()); }

  void OnCreated() override;
  void OnDestroyed() override;
  void Update(float dt) override;
  scene::Node* GetExportUIView(ExportUI ui, const std::any& argument) const override;
  // The pass effect leads to the win dialog: until then no touch, nor the back key, leaves.
  bool HoldsInput() const override { return operateMask && operateMask->ActiveSelf(); }

 protected:
  unsigned Hooks() const override { return AllHooks & ~(HookRefreshScore | HookTutorialState); }
  UIType ResultScreen() const override { return UIType::CollectionChallengeFail; }
  void OnEnterMode() override;
  void OnExitMode() override;
  void AddModeEvents() override;
  void OnNewGameEnd() override;
  // The garden's board keeps the slots and holder of its own layout.
  void UpdateNoHolderLayout() override {}
  void OnScoreActionEnd() override;
  void GameFailed(bool fromRevival) override;
  void RefreshGameGrid(const GameGrid& grid) override;
  void PlayClearEffect(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes) override;

 private:
  void InitProgressText();
  void LoadItemSprite();
  void UpdateProgressText();
  void PlayCollectionClearEffect(BoardPanel& panel);
  void PlayCollectionEffect(const CollectionEffectArgs& args);
  Task Flight(CollectionEffectArgs args, glm::vec2 end);
  Task PlayPassEffect();
  void OnRestartBtnClicked();
  void OnBackBtnClicked();

  CollectionActivityPlayer* _activityPlayer = nullptr;
  scene::Ref<widgets::Text> titleText, progressText, activityNameText;
  scene::Ref<widgets::Image> itemImg;
  scene::Ref<scene::Node> activityNameGO, targetTransform, collectionItemTemplate, effectComplete, operateMask,
      newGameHintGO, _flyLayer;
  scene::Ref<BlockBoardRotateUi> rotateUi;
  // The board's two pictures, the one to play on and the grey one of a lost game: both draw the
  // garden's items with this activity's art.
  scene::Ref<BoardImage> normalBoard, grayBoard;
  scene::Ref<anim::ClipComponent> effectCompleteAni;
  scene::Ref<scene::Node> rotateImgRoot;
  scene::Ref<UIButton> restartBtn, backBtn;
  int _targetCount = 0;
  bool _isGameEnd = false;
  FreshTasks _flights, _pass;
  std::vector<sigc::connection> _clicks;
};

class CollectionBlockBoardLogic final : public scene::ComponentOf<CollectionBlockBoardLogic, BlockBoardLogicBase> {
 public:
  CollectionActivityPlayer* activityPlayer = nullptr;

 protected:
  void OnShow(bool reshow) override;
  bool OnBackClicked() override;
};

}  // namespace tessgrid
