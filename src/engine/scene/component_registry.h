// Components by name, for layouts. The engine registers its own ("Image", "Text", "Button",
// ...); animation registers "Tween", "Clip" and "Particles"; the game registers its own.
//   ComponentRegistry::Get().Register<CurvedText>("CurvedText");
// A layout element <CurvedText radius="600"/> then adds one to its node and calls its
// Configure with the element's attributes and children.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace tessgrid::scene {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static ComponentRegistry& Get();

  // A later registration under the same name replaces the earlier one.
  void Register(std::string name, Factory factory);
  template <class T>
  void Register(std::string name) {
    Register(std::move(name), [] { return std::make_unique<T>(); });
  }
  bool Has(std::string_view name) const;
  // A new component whose TypeName() is `name`, or null for an unknown name.
  std::unique_ptr<Component> Create(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  ComponentRegistry();
  std::map<std::string, Factory, std::less<>> factories_;
};

// Registers the engine's own components; the registry calls it when first used.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace tessgrid::scene
