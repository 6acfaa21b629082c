// The IQ board: the shared board screen with the rating in place of a score, the best rating,
// the medal of the rating (which climbs with an animation and drops at once), the rotate control,
// stars from clears, and the IQ result after a lost game.
#pragma once
#include "board/screens/block_board_base.h"
#include "board/screens/increment_text_ui.h"

namespace tessgrid {

class BlockBoardRotateUi;
class BoardRotateMarks;
class InspireBarLogic;
class UIButton;
namespace AnimEvent {
class TrophyAnimEventBridge;
}

namespace widgets {
class Image;
class Text;
}  // namespace widgets
namespace anim {
class ClipComponent;
}

class IqBlockBoardUI final : public scene::ComponentOf<IqBlockBoardUI, BlockBoardBase> {
 public:
  static constexpr const char* LastPlayDateKey = "IQLastPlayDateKey";

  int ShowingMedalLevel() const { return _showingMedalLevel; }
  bool HostsProgressWidgets() const override { return true; }

  void OnCreated() override;
  void OnDestroyed() override;

 protected:
  unsigned Hooks() const override { return AllHooks & ~HookRefreshScore; }
  EGameMode StarMode() const override { return EGameMode::Iq; }
  UIType ResultScreen() const override { return UIType::IqResult; }
  void OnEnterMode() override;
  void OnExitMode() override;
  void AddModeEvents() override;
  void OnNewGameEnd() override;
  void OnScoreActionEnd() override;
  void GameFailed(bool fromRevival) override;
  void UpdateTutorialState(bool tutorial) override;

 private:
  void RefreshIqScore();
  void OnMedalChanged();
  void RefreshMedal();
  void CheckNewRecord();
  bool CheckStartGamePopup();
  std::string TopBarPath() const override { return "Top"; }
  void ProcessRTL() override;
  const char* ScreenSource() const override { return "iq_main_scr"; }
  void OnMenuClicked() override;
  void OnRankClicked() override;

  // The rating and the best rating, rolling to each change.
  scene::Ref<IncrementTextUI> scoreUi, bestScoreUi;
  scene::Ref<widgets::Image> medalImage;
  scene::Ref<anim::ClipComponent> medalUpgradeAnim;
  // Hears the leap's switch event, half way through, where the icon turns to the new medal.
  scene::Ref<AnimEvent::TrophyAnimEventBridge> medalUpgradeAnimCallback;
  int _showingMedalLevel = 1;
  std::vector<sigc::connection> _clicks;
};

class IqBlockBoardLogic final : public scene::ComponentOf<IqBlockBoardLogic, BlockBoardLogicBase> {
 public:
  // The interstitial asked for on the way back to the home page.
  static constexpr const char* PositionIqHomepageInter = "iq_homepage_inter";

 protected:
  bool OnBackClicked() override;
  std::string CloseEvent() const override { return "CloseIqBoard"; }
};

}  // namespace tessgrid
