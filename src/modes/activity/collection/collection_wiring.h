// How start-up connects the Collection activity: its player kind, before the activity manager
// is made; its layout components; and, once the game manager exists, its mode, rules, items,
// round record, the app link and the home page's entrance and push.
#pragma once

namespace tessgrid {
namespace scene {
class ComponentRegistry;
}
class GameManager;

namespace CollectionWiring {
void RegisterComponents(scene::ComponentRegistry& registry);
void RegisterPlayerType();
void ConnectGameManager(GameManager& gm);
// The push of a new activity from a board screen's new game; true when it opened.
bool ShowCollectionActivityPush(const char* source);
}  // namespace CollectionWiring

}  // namespace tessgrid
