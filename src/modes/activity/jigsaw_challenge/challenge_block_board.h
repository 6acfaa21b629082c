// The board of a Jigsaw Challenge level: the shared board screen with the level's target above
// the score, a start hint that shows the target, the level's play time counted every frame, the
// level-complete effect before the success dialog, the failure dialog, and the way back to the
// activity's page.
#pragma once
#include <vector>

#include <sigc++/connection.h>

#include "board/screens/block_board_base.h"
#include "engine/task.h"

namespace tessgrid {

class BlockBoardRotateUi;
class UIButton;
namespace widgets {
class Image;
class Text;
}  // namespace widgets
namespace anim {
class ClipComponent;
}

class ChallengeBlockBoardUI final : public scene::ComponentOf<ChallengeBlockBoardUI, BlockBoardBase> {
 public:
  static constexpr float PASS_EFFECT_SECONDS = 1.7f;
  static constexpr float HINT_FADE_SECONDS = 1, HINT_HOLD_SECONDS = 3, HINT_END_SECONDS = 4;

  ChallengeBlockBoardUI() = default;
  ChallengeBlockBoardUI(const ChallengeBlockBoardUI& o) : ComponentOf(o) {}

  void OnCreated() override;
  void OnDestroyed() override;
  void Update(float dt) override;
  scene::Node* GetExportUIView(ExportUI ui, const std::any& argument) const override;

  // The way back to the activity's page, for the back key and the back button.
  static void BackToPage();
  bool PassEffectPlaying() const { return _operateMask && _operateMask->ActiveSelf(); }
  // The pass effect leads to the success dialog: until then no touch, nor the back key, leaves.
  bool HoldsInput() const override { return PassEffectPlaying(); }
  bool HintShown() const { return _newGameHint && _newGameHint->ActiveSelf(); }

 protected:
  unsigned Hooks() const override { return AllHooks & ~HookTutorialState; }
  EGameMode StarMode() const override { return EGameMode::JigsawChallenge; }
  UIType ResultScreen() const override { return UIType::JigsawChallengeFailure; }
  void OnEnterMode() override;
  void AddModeEvents() override;
  void OnNewGameEnd() override;
  void OnScoreActionEnd() override;
  void GameFailed(bool fromRevival) override;

 private:
  void InitScoreUI();
  void RefreshTarget();
  void OnFirstEnterModeEnd();
  Task StartHint();
  Task PlayPassEffect();
  void Restart();

  std::string TopBarPath() const override { return "Header"; }
  const char* ScreenSource() const override { return "jigsaw_challenge_main_scr"; }
  void OnMenuClicked() override;
  void OnRankClicked() override;

  scene::Ref<UIButton> _restartBtn, _backBtn;
  scene::Ref<scene::Node> _targetShow, _targetReachShow, _bestShow, _targetFill, _newGameHint, _operateMask,
      _effectComplete;
  scene::Ref<widgets::Text> _targetText, _bestText, _hintTargetScore;
  scene::Ref<anim::ClipComponent> _effectCompleteAni;
  scene::Ref<BlockBoardRotateUi> _rotateUi;
  TaskGroup _hints, _pass;
  std::vector<sigc::connection> _clicks;
};

class ChallengeBlockBoardLogic final : public scene::ComponentOf<ChallengeBlockBoardLogic, BlockBoardLogicBase> {
 public:
  bool OnBackClicked() override;
};

}  // namespace tessgrid
