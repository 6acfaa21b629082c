// The tracking dialogs: the pre-prompt over the system's tracking question (64), the guide to
// the tracking settings (65) and the short guide before the question (66).
#pragma once
#include <vector>

#include "core/ui/base_ui.h"
#include "services/ad_tracker_manager.h"

namespace tessgrid {

namespace widgets {
class Button;
class Text;
}  // namespace widgets
namespace scene {
class ComponentRegistry;
}

class ATTDialogLogic final : public scene::ComponentOf<ATTDialogLogic, BaseUI> {
 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  bool OnBackClicked() override { return true; }  // the system question answers, not the back key

 private:
  widgets::Text* _content = nullptr;
  scene::Node* _hand = nullptr;
};

class ATTSettingLogic final : public scene::ComponentOf<ATTSettingLogic, BaseUI> {
 public:
  static constexpr float FIRST_FRAME = 0.5f, FRAME = 1.0f, LAST_FRAME = 1.5f;
  void Update(float dt) override;
  int FrameIndex() const { return _frameIndex; }

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;

 private:
  void Refresh();
  std::optional<ATTSettingDialogParam> _param;
  int _frameIndex = 0;
  float _duration = 0;
  widgets::Button *_sure = nullptr, *_reject = nullptr;
  scene::Node *_appGuide = nullptr, *_hint = nullptr;
  std::vector<scene::Node*> _frames, _hints;
};

class ATTGuideLogic final : public scene::ComponentOf<ATTGuideLogic, BaseUI> {
 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  void OnOutAnimationFinished() override;

 private:
  widgets::Button* _btn = nullptr;
};

void RegisterTrackingScreens(scene::ComponentRegistry& registry);

}  // namespace tessgrid
