// The game's debug log. Its lines are debug-level: quiet unless debug logging is switched on,
// so the many diagnostic calls across the game cost nothing in a normal run.
#pragma once
#include <fmt/core.h>

#include "engine/log.h"

namespace tessgrid::LogD {

template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
  log::Debug("{}", fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
  log::Debug("warning: {}", fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
  log::Debug("error: {}", fmt::format(f, std::forward<A>(a)...));
}

}  // namespace tessgrid::LogD
