/*
 * Maps names to factories in one shared registry, which fills itself with the engine's components
 * while it is constructed.
 */
#include "engine/scene/component_registry.h"

namespace tessgrid::scene {

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  return registry;
}

ComponentRegistry::ComponentRegistry() {
  // Passes itself along because Get() can't be called again until this constructor returns.
  RegisterEngineComponents(*this);
}

void ComponentRegistry::Register(std::string name, Factory factory) {
  factories_[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view name) const {
  return factories_.find(name) != factories_.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  auto component = it->second();
  // The component keeps only a view, so it gets the map's own key, whose address stays put when
  // other entries are added, and not the caller's `name`.
  if (component) component->SetTypeName(it->first);
  return component;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

}  // namespace tessgrid::scene
