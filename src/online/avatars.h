// The built-in player avatars. Their ids ("Avatar1" to "Avatar8") are what the server keeps; each
// names one picture of the avatar art.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace tessgrid::Avatars {

inline constexpr const char* DEFAULT_AVATAR = "Avatar1";
inline constexpr std::array<const char*, 8> SPRITES = {"avatar/fox",    "avatar/cat", "avatar/bear", "avatar/panda",
                                                       "avatar/rabbit", "avatar/owl", "avatar/frog", "avatar/penguin"};

// "Avatar3" for position 2.
std::string IdAt(int index);
// The position of a built-in id, or -1.
int IndexOf(std::string_view id);
// The picture of a built-in id; the default avatar's for anything else.
std::string SpriteOf(std::string_view id);

}  // namespace tessgrid::Avatars
