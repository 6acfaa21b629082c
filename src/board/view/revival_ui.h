// A second chance for a lost board: a rewarded video, and the board plays on. Exactly one of the
// two answers runs: OnSuccess once the video was watched to its end, OnFailure when the player
// declines, goes back, or the video cannot play or is cut short. Nothing in a game opens it.
#pragma once
#include <functional>
#include <string>

#include <sigc++/connection.h>

#include "core/ui/legacy_overlays.h"
#include "core/ui/ui_manager.h"
#include "engine/scene/component.h"

namespace tessgrid {

class UIButton;

struct RevivalUIArgs {
  std::function<void()> OnSuccess, OnFailure;
};

class RevivalUI final : public scene::ComponentOf<RevivalUI>, public CompatOverlay {
 public:
  static constexpr const char* POSITION = "revival_rv";

  void Show(RevivalUIArgs args);
  bool ShowWith(const std::any& arg) override;
  // The video button: one video at a time.
  void OnVideoClicked();
  // Close or back: the chance is declined.
  void OnDeclined();
  bool Showing() const { return _showing; }
  bool VideoPending() const { return _videoPending; }

  RevivalUI() = default;
  RevivalUI(const RevivalUI& o) : ComponentOf(o) {}
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void Answer(bool success);
  RevivalUIArgs _args;
  scene::Ref<UIButton> _video, _close;
  sigc::connection _videoClick, _closeClick;
  OverlayAnimations _anims;
  std::string _adShowId;
  bool _showing = false, _videoPending = false;
};

}  // namespace tessgrid
