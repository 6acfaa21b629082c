// Puts the achievement trophy on the home page and the trophy and bubble on the classic and IQ
// boards, and lets a finished achievement show in the bubble of the board being played.
#pragma once

namespace tessgrid {

void ConnectAchievementWidgets();

}  // namespace tessgrid
