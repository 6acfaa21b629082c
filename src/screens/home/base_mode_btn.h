// A mode's card: one class for every mode, whose look and figures come from the card the mode
// registered (mode_cards.h). It works out its face each time it is enabled. The home page makes
// shaped copies (featured, last played) that destroy themselves when disabled; the cards of
// the more-modes page's list belong to that page and stay.
#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "screens/home/mode_cards.h"

namespace tessgrid {

namespace widgets {
class Image;
class Text;
}  // namespace widgets
class UIButton;

class BaseModeBtn : public scene::ComponentOf<BaseModeBtn> {
 public:
  static constexpr const char* LAYOUT_PATH = "Prefab/Page/ModeCard";
  static constexpr float PUZZLE_UPDATE_INTERVAL = 1.0f;
  // The time left as whole hours, minutes and seconds, none padded: 3,725 seconds read 1:2:5.
  static std::string CountdownText(std::int64_t seconds);

  BaseModeBtn() = default;
  BaseModeBtn(const BaseModeBtn& o) : ComponentOf(o), BtnGameMode(o.BtnGameMode) {}

  // Makes a card of `mode` under `parent` from the card layout, enabled at once; null when the
  // mode registered no card or the layout is missing.
  static BaseModeBtn* Create(EGameMode mode, scene::Node* parent);

  void SetShapeAsHomepageFeaturedModeBtn();
  void SetShapeAsHomepageLastModeBtn();
  void SetShapeAsModeModePageFeaturedModeBtn();

  // The clickable button of the current face.
  UIButton* GetUIButton() const;
  ModeBtnState GetBtnState() const { return State; }
  BtnPosition GetBtnPosition() const { return _btnPosition; }
  EGameMode GetBtnGameMode() const { return BtnGameMode; }
  const ModeCard* Card() const { return ModeCards::Find(BtnGameMode); }
  bool IsStable() const { return _isStableBtn; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float dt) override;

  ModeBtnState State = ModeBtnState::Locked;
  EGameMode BtnGameMode = EGameMode::None;

 private:
  struct Shape {
    BtnPosition position;
    const char* background;
    bool featured;
    glm::vec2 button, picture, icon;
    float titleY;  // the title's height above the bottom edge
  };
  void ApplyShape(const Shape& shape);
  void OnShow();
  void OnClose();
  void WriteCountdown();

  scene::Ref<scene::Node> rootTransform, iconTransform, modeImgTransform;
  scene::Ref<widgets::Image> backgroundImg, cardImg, modeImg;
  scene::Ref<scene::Node> lastModeBanner, featuredModeBanner;
  scene::Ref<scene::Node> lockedGO, previewGO, redPointGO, countDownGO;
  scene::Ref<widgets::Text> titleText, lineText, hintText, redPointText, countDownText;
  scene::Ref<UIButton> button;
  bool _isStableBtn = true;
  BtnPosition _btnPosition = BtnPosition::MoreNormal;
  std::int64_t _puzzleLeftTime = 0;
  float _puzzleUpdateInternal = PUZZLE_UPDATE_INTERVAL;
};

}  // namespace tessgrid
