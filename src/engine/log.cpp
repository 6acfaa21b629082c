/*
 * Sends each line to one sink, or to standard error while none is set, and then to the listeners.
 * The error count and the debug switch are atomics, and the sink and the listener list each have
 * their own mutex, so Write may be called from several threads at once.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace tessgrid::log {
namespace {
std::atomic<int> g_errors{0};
std::atomic<bool> g_debug{false};
std::mutex g_mutex;
std::function<void(Level, std::string_view)> g_sink;
std::mutex g_listenerMutex;
std::vector<std::pair<int, std::function<void(Level, std::string_view)>>> g_listeners;
int g_nextListener = 1;

// Copies the list under its lock and calls the copies after releasing it, so a listener may add or
// remove listeners without a deadlock. One that is removed meanwhile can still get this line.
void Notify(Level level, std::string_view text) {
  std::vector<std::pair<int, std::function<void(Level, std::string_view)>>> listeners;
  {
    std::lock_guard lock(g_listenerMutex);
    if (g_listeners.empty()) return;
    listeners = g_listeners;
  }
  for (auto& [id, fn] : listeners) fn(level, text);
}

const char* Name(Level level) {
  switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
  }
  return "?";
}
}  // namespace

void Write(Level level, std::string_view text) {
  if (level == Level::Debug && !g_debug) return;
  if (level == Level::Error) ++g_errors;
  {
    // Held through the sink's call, so lines from two threads do not mix. A sink that calls Write
    // or SetSink would lock this mutex twice.
    std::lock_guard lock(g_mutex);
    if (g_sink)
      g_sink(level, text);
    else
      std::fprintf(stderr, "[%s] %.*s\n", Name(level), static_cast<int>(text.size()), text.data());
  }
  Notify(level, text);
}

int AddListener(std::function<void(Level, std::string_view)> listener) {
  std::lock_guard lock(g_listenerMutex);
  int id = g_nextListener++;
  g_listeners.emplace_back(id, std::move(listener));
  return id;
}

void RemoveListener(int id) {
  std::lock_guard lock(g_listenerMutex);
  std::erase_if(g_listeners, [id](const auto& entry) { return entry.first == id; });
}

void SetDebug(bool on) {
  g_debug = on;
}

void SetSink(std::function<void(Level, std::string_view)> sink) {
  std::lock_guard lock(g_mutex);
  g_sink = std::move(sink);
}

int ErrorCount() {
  return g_errors;
}
void ResetErrorCount() {
  g_errors = 0;
}

}  // namespace tessgrid::log
