// How start-up connects the leaderboards: their layout components, their managers in the fixed
// manager order, and, once the game manager exists, the uploads at game ends, round ends and
// pauses, the result strip and the leaderboard buttons.
#pragma once
#include <functional>
#include <string>

namespace tessgrid {
namespace scene {
class ComponentRegistry;
}
class GameManager;

namespace RankWiring {
void RegisterComponents(scene::ComponentRegistry& registry);
void CreateManagers();
void ConnectGameManager(GameManager& gm);

// What a leaderboard button does, from the screen named by `source`: the leaderboard with an
// account, else the sign-in first.
void OpenLeaderboard(const std::string& source);
// Set by sign-in: asks the player to sign in and make a leaderboard name; `done(true)` once
// there is an account.
inline std::function<void(const std::string& source, std::function<void(bool)> done)> openLogin;
}  // namespace RankWiring

}  // namespace tessgrid
