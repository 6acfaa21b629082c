// Levelled logging to standard error, with a counter of errors that tests and the driver read.
#pragma once
#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace tessgrid::log {

enum class Level { Debug, Info, Warn, Error };

void Write(Level level, std::string_view text);
// Debug lines are dropped unless enabled.
void SetDebug(bool on);
// Replaces the sink (standard error by default); an empty function restores it.
void SetSink(std::function<void(Level, std::string_view)> sink);

// Listeners hear every line that is written, from any thread, after the sink; they must not
// log themselves. Returns an id for RemoveListener.
int AddListener(std::function<void(Level, std::string_view)> listener);
void RemoveListener(int id);

// Errors logged so far: failed tasks, missing assets, widgets and terms.
int ErrorCount();
void ResetErrorCount();

template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace tessgrid::log
