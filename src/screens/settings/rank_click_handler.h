// Opens the phone's games-service leaderboard from the button it sits on. When the player
// cannot be signed in, the phone's own dialog says so; its answer changes nothing.
//
//   <node name="PlatformBoard" template="icon_button" icon="icon/leaderboard"><RankClickHandler/></node>
#pragma once
#include <sigc++/connection.h>

#include "engine/scene/component.h"

namespace tessgrid {

class RankClickHandler final : public scene::ComponentOf<RankClickHandler> {
 public:
  RankClickHandler() = default;
  // A copy binds its own button.
  RankClickHandler(const RankClickHandler&) : ComponentOf() {}  // NOLINT(bugprone-copy-constructor-init)

  void OnStart() override;
  void OnDestroyed() override;

  static void OnRankClick();

 private:
  sigc::connection click_;
};

}  // namespace tessgrid
