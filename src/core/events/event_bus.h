// The process-wide hub through which features that do not know each other talk by event name.
// Delivery is queued and runs when the game loop pumps the bus, never inside the raising call,
// unless the subscriber asks for immediate delivery.
//
//   EventBus::Register(this, GameEventDef::GameOver, [this](const std::any& p) { OnGameOver(p); });
//   ...
//   EventBus::Unregister(this);  // when the screen closes
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <string_view>

namespace tessgrid {

enum class Delivery { Queued, Immediate };

using EventHandler = std::function<void(const std::any& payload)>;

class EventBus {
 public:
  using IntervalId = std::uint64_t;

  // One handler per subscriber and event name: a second registration keeps the first handler.
  static void Register(const void* subscriber, std::string_view eventId, EventHandler handler,
                       Delivery runOn = Delivery::Queued);
  // Removes every registration of the subscriber; deliveries already queued for it are dropped.
  static void Unregister(const void* subscriber);
  static void UnregisterEvent(std::string_view eventId);
  static void UnregisterAll();

  // Raises the event; false when nobody listens.
  static bool Call(std::string_view eventId, std::any data = {});
  // Raises the event after `delayMs` of game time; 0 raises it on the next frame.
  static void CallDelayed(std::string_view eventId, std::int64_t delayMs, std::any data = {});
  static void Delay(std::int64_t delayMs, std::function<void()> callback);

  static IntervalId Interval(std::int64_t ms, std::function<void()> callback);
  static void ClearInterval(IntervalId id);
  static void ClearAllInterval();

  // Run once per frame by the game loop: fires due timers, then delivers the queue in order.
  static void Update();

  static bool HasListeners(std::string_view eventId);
  static std::size_t QueuedCount();
};

// Reads a payload of the expected type, or nothing.
template <class T>
const T* PayloadAs(const std::any& payload) {
  return std::any_cast<T>(&payload);
}

}  // namespace tessgrid
