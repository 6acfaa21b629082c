// After a level reward of rotate items: watch a video for 2 more, or collect the reward as it
// is. The opener grants the base reward; this popup grants only the extra items.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "board/rules/game_mode.h"
#include "core/ui/base_ui.h"
#include "core/ui/dialog_base.h"

namespace tessgrid {

namespace widgets {
class Text;
}
class UIButton;

// The argument of the popup.
struct FlyCoinAnimData {
  glm::vec2 TargetPosition{0, 0};  // world space: the opener's item counter
  int RotateCountAdded = 0;        // the base reward
  EGameMode GameMode = EGameMode::Puzzle;
  std::string AdShowId;
};

class ExtraRewardPopupLogic final : public scene::ComponentOf<ExtraRewardPopupLogic, BaseUI> {
 public:
  static constexpr float NORMAL_DELAY = 1.0f, NORMAL_FADE = 0.6f, COIN_FLIGHT = 1.0f;

  // Set by openers while they are shown: after the extra items are granted, and in place of
  // the popup closing itself at the end of the coin flight.
  static inline std::function<void()> OnAdShowSuccess;
  static inline std::function<void()> OnFlyCoinAnimComplete;

  // The analytics names of a mode: the dialog (and button source) and the ad position.
  struct Names {
    const char* dialog;
    const char* position;
  };
  static Names NamesFor(std::optional<EGameMode> mode);

  ExtraRewardPopupLogic() = default;
  ExtraRewardPopupLogic(const ExtraRewardPopupLogic& o) : ComponentOf(o) {}

  void Update(float dt) override;
  void PlayCloseEffect();

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;

 private:
  void OnExtraRewardClicked();
  void OnNormalRewardClicked();
  void OnAdValid(bool valid);
  void OnAdSuccessShowEnd(const std::string& placement);
  void OnAdFailedShowEnd(const std::string& placement);
  void PlayFlyCoinAnim();
  Names CurrentNames() const;

  struct ExtraRewardPopupUI {
    UIButton* extraRewardBtn = nullptr;
    widgets::Text* extraRewardBtnText = nullptr;
    UIButton* normalRewardBtn = nullptr;
    widgets::Text* normalRewardBtnText = nullptr;
    scene::Node* normalRewardBtnCanvasGroup = nullptr;
    scene::Node* boxOpenAnim = nullptr;
    scene::Node* flyCoin = nullptr;
    scene::Node* coinFromBox = nullptr;
  } _ui;

  std::optional<FlyCoinAnimData> _flyCoinAnimData;
  bool _isBtnClicked = false;
  bool _isShowingNormalRewardBtn = false;
  float _delayTime = 0;
};

// The star meter explained: how many stars make one rotate item.
class RewardRulesLogic final : public scene::ComponentOf<RewardRulesLogic, DialogBase> {
 protected:
  void OnCreateDialog() override;
  void OnShown() override;
  void OnMain() override { Dismiss(); }
  void AddDialogEvents() override;
  const char* MainButtonPath() const override { return "OkBtn"; }

 private:
  struct RewardRules {
    UIButton* closeBg = nullptr;
    widgets::Text* conversionText = nullptr;
    widgets::Text* starsForOneRotate = nullptr;
  } _ui;
  std::string _conversionFormat;
};

// Congratulations on reaching today's top score.
class ReachTopScoreLogic final : public scene::ComponentOf<ReachTopScoreLogic, DialogBase> {
 protected:
  void OnShown() override;
  void OnMain() override { Dismiss(); }
  const char* MainButtonPath() const override { return "OkBtn"; }
};

}  // namespace tessgrid
