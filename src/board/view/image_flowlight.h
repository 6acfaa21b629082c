// A band of light swept over the image of its node. Its users move the band by writing
// moveTime (0 at the left edge, 1 past the right one); values beyond leave the image plain.
//
//   <node name="Bg"><Image sprite="ui/well" type="sliced"/><ImageFlowlight/></node>
#pragma once
#include "engine/scene/component.h"

namespace tessgrid {

class ImageFlowlight final : public scene::ComponentOf<ImageFlowlight> {
 public:
  float moveTime = 0;

  void Update(float dt) override;
  void OnEnabled() override { _shown = -1; }
  void OnDisabled() override;

 private:
  float _shown = -1;
};

}  // namespace tessgrid
