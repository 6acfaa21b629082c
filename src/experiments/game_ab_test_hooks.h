// What the experiment switches need from features built above them: analytics takes the
// client's events and properties, the crash reporter its tag, the id service its user id, and
// the resource manager serves built-in text assets. Each is set by its owner when it starts.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include "engine/hook.h"

namespace tessgrid::GameABTestHooks {

inline Hook<void(const std::string& name, const std::map<std::string, std::string>& params)> sendEvent{
    "GameABTestHooks.sendEvent"};
inline Hook<void(const std::string& key, const std::string& value)> setUserProperty{"GameABTestHooks.setUserProperty"};
inline Hook<void(const std::string& key, const std::string& value)> setEventProperty{
    "GameABTestHooks.setEventProperty"};
inline Hook<void(const std::string& key, const std::string& value)> setCrashProperty{
    "GameABTestHooks.setCrashProperty"};
inline Hook<std::optional<std::string>()> wexuId{"GameABTestHooks.wexuId"};
inline Hook<std::optional<std::string>(const std::string& path)> textAsset{"GameABTestHooks.textAsset"};
// The product id at the experiment service, from the settings file; empty keeps the built-in one.
inline std::string productId;

}  // namespace tessgrid::GameABTestHooks
