// Built-in avatars on screen: the leaderboard names them "Avatar1" to "Avatar8" under its
// avatar path, and the art has them as the eight animal faces.
#pragma once
#include <string>
#include <string_view>

namespace tessgrid {

// The sprite of a built-in avatar path ("RankBoardAtlas/PlayerAvatar/Avatar3"); the first face
// for anything else.
std::string AvatarSpriteName(std::string_view avatarPath);

}  // namespace tessgrid
