/*
 * Keeps handlers by event name, a queue of waiting deliveries and a list of timers in one
 * process-wide State, each behind its own lock. Call finds the handlers for a name and runs the
 * immediate ones on the spot, while for the others it queues a copy of the payload. Update fires
 * due timers first and then empties the queue, so an event raised by a timer is delivered in that
 * same pass.
 */
#include "core/events/event_bus.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/log.h"

namespace tessgrid {
namespace {

struct Passenger {
  const void* subscriber;
  EventHandler handler;
  Delivery delivery;
  // Cleared on removal, so a list copy held by a running Call, or a delivery still queued, can
  // tell that the handler is gone.
  bool alive = true;
};
using PassengerPtr = std::shared_ptr<Passenger>;

struct Delivering {
  std::weak_ptr<Passenger> passenger;
  std::any payload;
};

struct Timer {
  std::uint64_t id;
  std::int64_t callFrame;
  double start;   // game time in seconds
  double period;  // seconds
  bool repeat;
  std::function<void()> callback;
};

struct State {
  // Recursive because Call holds it while immediate handlers run, and those may register,
  // unregister or raise events on the same thread.
  std::recursive_mutex stationLock;
  // No list here stays empty: Register starts one with an entry and Unregister erases those it
  // empties, so finding the name is enough to know someone listens.
  std::map<std::string, std::vector<PassengerPtr>, std::less<>> station;
  std::mutex queueLock;
  std::deque<Delivering> queue;
  std::mutex timerLock;
  std::vector<Timer> timers;
  std::uint64_t nextTimer = 1;
};

State& S() {
  static State state;
  return state;
}

void Dispose(Passenger& p) {
  p.alive = false;
}

std::uint64_t AddTimer(std::int64_t ms, bool repeat, std::function<void()> callback) {
  auto& s = S();
  const auto& clock = Context::Get().clock;
  std::lock_guard lock(s.timerLock);
  std::uint64_t id = s.nextTimer++;
  s.timers.push_back(
      {id, clock.frame, clock.gameTime, std::max<std::int64_t>(0, ms) / 1000.0, repeat, std::move(callback)});
  return id;
}

void RunTimers() {
  auto& s = S();
  const auto& clock = Context::Get().clock;
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(s.timerLock);
    for (auto it = s.timers.begin(); it != s.timers.end();) {
      // The frame test keeps a timer from firing in the frame that set it, even with a period of
      // 0; the 1e-9 absorbs rounding in the subtraction.
      bool ready = clock.frame > it->callFrame && clock.gameTime - it->start >= it->period - 1e-9;
      if (!ready) {
        ++it;
        continue;
      }
      due.push_back(it->callback);
      if (it->repeat) {
        // Counted from now, not from the missed due time: after a 350 ms frame a 100 ms interval
        // fires once, not three times.
        it->start = clock.gameTime;
        it->callFrame = clock.frame;
        ++it;
      } else {
        it = s.timers.erase(it);
      }
    }
  }
  // Run after the lock is released, since callbacks may add or clear timers and this mutex is not
  // recursive.
  for (auto& fn : due) fn();
}

}  // namespace

void EventBus::Register(const void* subscriber, std::string_view eventId, EventHandler handler, Delivery runOn) {
  auto passenger = std::make_shared<Passenger>(Passenger{subscriber, std::move(handler), runOn});
  auto& s = S();
  std::lock_guard lock(s.stationLock);
  auto it = s.station.find(eventId);
  if (it == s.station.end()) {
    s.station.emplace(std::string(eventId), std::vector<PassengerPtr>{std::move(passenger)});
    return;
  }
  for (const auto& p : it->second)
    if (p->subscriber == subscriber) return;
  it->second.push_back(std::move(passenger));
}

void EventBus::Unregister(const void* subscriber) {
  auto& s = S();
  std::lock_guard lock(s.stationLock);
  for (auto it = s.station.begin(); it != s.station.end();) {
    std::erase_if(it->second, [&](const PassengerPtr& p) {
      if (p->subscriber != subscriber) return false;
      Dispose(*p);
      return true;
    });
    it = it->second.empty() ? s.station.erase(it) : std::next(it);
  }
}

void EventBus::UnregisterEvent(std::string_view eventId) {
  auto& s = S();
  std::lock_guard lock(s.stationLock);
  auto it = s.station.find(eventId);
  if (it == s.station.end()) return;
  for (auto& p : it->second) Dispose(*p);
  s.station.erase(it);
}

void EventBus::UnregisterAll() {
  auto& s = S();
  std::lock_guard lock(s.stationLock);
  for (auto& [name, list] : s.station)
    for (auto& p : list) Dispose(*p);
  s.station.clear();
}

bool EventBus::Call(std::string_view eventId, std::any data) {
  auto& s = S();
  std::lock_guard lock(s.stationLock);
  auto it = s.station.find(eventId);
  if (it == s.station.end()) return false;
  // A copy, so that an immediate handler may change registrations safely.
  std::vector<PassengerPtr> passengers = it->second;
  for (const auto& p : passengers) {
    if (!p->alive) continue;
    if (p->delivery == Delivery::Immediate) {
      p->handler(data);
    } else {
      std::lock_guard qlock(s.queueLock);
      s.queue.push_back({p, data});
    }
  }
  return true;
}

void EventBus::CallDelayed(std::string_view eventId, std::int64_t delayMs, std::any data) {
  // The name is copied because the view may not outlive the delay; listeners are looked up when
  // the timer fires, not now.
  Delay(delayMs, [name = std::string(eventId), data = std::move(data)] { Call(name, data); });
}

void EventBus::Delay(std::int64_t delayMs, std::function<void()> callback) {
  AddTimer(delayMs, false, std::move(callback));
}

EventBus::IntervalId EventBus::Interval(std::int64_t ms, std::function<void()> callback) {
  return AddTimer(std::max<std::int64_t>(1, ms), true, std::move(callback));
}

void EventBus::ClearInterval(IntervalId id) {
  auto& s = S();
  // Outlives the lock, so that whatever the callback captured is destroyed with the mutex free.
  std::function<void()> dropped;
  {
    std::lock_guard lock(s.timerLock);
    auto it = std::find_if(s.timers.begin(), s.timers.end(), [id](const Timer& t) { return t.id == id && t.repeat; });
    if (it == s.timers.end()) return;
    dropped = std::move(it->callback);
    s.timers.erase(it);
  }
}

void EventBus::ClearAllInterval() {
  auto& s = S();
  std::lock_guard lock(s.timerLock);
  std::erase_if(s.timers, [](const Timer& t) { return t.repeat; });
}

void EventBus::Update() {
  RunTimers();
  auto& s = S();
  // Only what was queued before this pass runs now; events raised by handlers wait a frame.
  std::deque<Delivering> batch;
  {
    std::lock_guard lock(s.queueLock);
    // Handlers run without the queue lock, as a Call from one of them may take it again.
    batch.swap(s.queue);
  }
  for (auto& item : batch) {
    auto p = item.passenger.lock();
    if (!p || !p->alive) continue;
    // One throwing handler must not cost the rest of the batch, which has already left the queue.
    try {
      p->handler(item.payload);
    } catch (const std::exception& e) {
      log::Error("event handler failed: {}", e.what());
    }
  }
}

bool EventBus::HasListeners(std::string_view eventId) {
  auto& s = S();
  std::lock_guard lock(s.stationLock);
  return s.station.find(eventId) != s.station.end();
}

// Counts deliveries, not events: one event with three queued subscribers adds three.
std::size_t EventBus::QueuedCount() {
  auto& s = S();
  std::lock_guard lock(s.queueLock);
  return s.queue.size();
}

}  // namespace tessgrid
