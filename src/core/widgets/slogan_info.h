// A slogan line that stays hidden until it is asked for, and tells how long it has been up.
// The loading screen is one; any layout can carry another:
//
//   <node name="Tip"><SloganInfo duration="1.5"/>
//     <node name="Slogan" size="900 160"><Text text=""/></node></node>
//
// `duration` is for whoever waits on the slogan; the widget itself does not read it.
#pragma once
#include <string>

#include "engine/scene/component.h"

namespace tessgrid {

class SloganInfo : public scene::ComponentOf<SloganInfo> {
 public:
  static constexpr float DEFAULT_DURATION = 1.5f;
  static constexpr const char* SLOGAN_NODE = "Slogan";

  bool showing = false;
  float sloganShowTime = 0;  // real seconds since start-up when the slogan last showed
  float duration = DEFAULT_DURATION;

  void Configure(const scene::Markup& markup) override;
  void OnStart() override;

  // Shows the slogan with the game's line and restarts its clock.
  void ShowTip();
  void HideTip();
  // Real seconds since the last ShowTip.
  float GetSloganShowTime() const;

 protected:
  scene::Node* SloganNode() const;

 private:
  std::string sloganPath_ = SLOGAN_NODE;
};

}  // namespace tessgrid
