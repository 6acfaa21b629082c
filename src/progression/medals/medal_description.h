// The medal dialog: the current and the next medal, the level and the experience to the next
// level.
#pragma once
#include <string>
#include <vector>

#include "core/ui/base_ui.h"
#include "engine/scene/component.h"

namespace tessgrid {

namespace widgets {
class Image;
class Slider;
class Text;
}  // namespace widgets

class UIButton;

class MedalDescriptionLogic final : public scene::ComponentOf<MedalDescriptionLogic, BaseUI> {
 public:
  MedalDescriptionLogic() = default;
  MedalDescriptionLogic(const MedalDescriptionLogic& o) : ComponentOf(o) {}

  // The sprite of a medal index; the highest medal stands for anything above it.
  static std::string MedalSprite(int medal);

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  struct MedalDescriptionUI {
    UIButton *closeBtn = nullptr, *bgBtn = nullptr;
    widgets::Image *currentMedal = nullptr, *nextMedal = nullptr;
    std::vector<std::string> medalSprites;
    widgets::Text *levelText = nullptr, *barText = nullptr, *nextMedalText = nullptr;
    widgets::Slider* bar = nullptr;
  } _ui;

  void Fill();
};

}  // namespace tessgrid
