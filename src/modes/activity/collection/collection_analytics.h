// The analytics events of the Collection activity. Nothing is sent before the analytics
// client is up.
#pragma once
#include <string>

#include "board/rules/game_mode.h"

namespace tessgrid {

class CollectionActivityPlayer;

namespace CollectionAnalytics {
inline constexpr const char* PropName = "activity_garden";
void SendPropGet(const std::string& source, int count, int left);
void SendPropUse(int count, int left);
void SendActivityStart(const CollectionActivityPlayer& player);
void SendNewGameStart(const CollectionActivityPlayer& player, StartGameSource source);
void SendGameEnd(const CollectionActivityPlayer& player, const std::string& source, int score);
void Click(const std::string& button, const std::string& source);
void Dialog(const std::string& dialog, const std::string& source, const std::string& timing);
void Screen(const std::string& screen, const std::string& source);
}  // namespace CollectionAnalytics

}  // namespace tessgrid
