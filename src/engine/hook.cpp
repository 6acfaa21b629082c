#include "engine/hook.h"

#include <algorithm>

namespace tessgrid {
namespace {

// Hooks live in static storage as well as in objects, so the list outlives every one of them.
std::vector<const HookBase*>& Alive() {
  static auto* alive = new std::vector<const HookBase*>();
  return *alive;
}

}  // namespace

HookBase::HookBase(const char* name) : name_(name) {
  Alive().push_back(this);
}

HookBase::~HookBase() {
  auto& alive = Alive();
  alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}

std::vector<std::string> HookBase::Unconnected() {
  std::vector<std::string> names;
  for (const HookBase* hook : Alive())
    if (!hook->Connected()) names.emplace_back(hook->Name());
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace tessgrid
