/*
 * Looks up native classes by name for calls going out, and holds messages coming back in one queue
 * until Pump() hands them over. A queue entry is either text for a named receiver or a function to
 * run. One mutex guards the classes, receivers and queue, and it is released before any class,
 * receiver or answer runs, so these may use the bridge again.
 */
#include "platform/native_bridge.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/log.h"

namespace tessgrid::native {

Bridge& Bridge::Get() {
  static Bridge bridge;
  return bridge;
}

void Bridge::RegisterClass(const std::string& name, std::shared_ptr<NativeClass> cls) {
  std::lock_guard lock(mutex_);
  for (auto& [n, c] : classes_)
    if (n == name) {
      c = std::move(cls);
      return;
    }
  classes_.emplace_back(name, std::move(cls));
}

bool Bridge::HasClass(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return std::any_of(classes_.begin(), classes_.end(), [&](const auto& e) { return e.first == name; });
}

// The token counter keeps running, so a token from before the reset cannot cancel a message queued
// after it.
void Bridge::Reset() {
  std::lock_guard lock(mutex_);
  classes_.clear();
  receivers_.clear();
  queue_.clear();
}

Json Bridge::Call(std::string_view cls, std::string_view method, JsonView args) {
  // The copied pointer keeps the class alive once the lock is gone, even if it is replaced during
  // its own call. The mutex is not recursive, so calling under the lock would deadlock a class
  // that sends a message.
  std::shared_ptr<NativeClass> target;
  {
    std::lock_guard lock(mutex_);
    for (auto& [n, c] : classes_)
      if (n == cls) target = c;
  }
  if (!target) throw NativeError(fmt::format("native class {} is missing (calling {})", cls, method));
  return target->Call(method, args);
}

void Bridge::AddReceiver(const std::string& name, Receiver receiver) {
  std::lock_guard lock(mutex_);
  // Shared ownership lets a receiver remove or replace itself while Pump is still running it.
  auto shared = std::make_shared<Receiver>(std::move(receiver));
  for (auto& [n, r] : receivers_)
    if (n == name) {
      r = shared;
      return;
    }
  receivers_.emplace_back(name, shared);
}

void Bridge::RemoveReceiver(std::string_view name) {
  std::lock_guard lock(mutex_);
  std::erase_if(receivers_, [&](const auto& e) { return e.first == name; });
}

bool Bridge::HasReceiver(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return std::any_of(receivers_.begin(), receivers_.end(), [&](const auto& e) { return e.first == name; });
}

std::uint64_t Bridge::Send(std::string receiver, std::string method, std::string text, double delaySeconds) {
  double now = Context::Get().clock.realTime;
  std::lock_guard lock(mutex_);
  std::uint64_t token = nextToken_++;
  // A negative delay counts as zero, so the message is due at the next Pump. The empty last field
  // marks it as text for a receiver.
  queue_.push_back(
      {token, now + std::max(0.0, delaySeconds), std::move(receiver), std::move(method), std::move(text), {}});
  return token;
}

std::uint64_t Bridge::Post(std::function<void()> answer, double delaySeconds) {
  double now = Context::Get().clock.realTime;
  std::lock_guard lock(mutex_);
  std::uint64_t token = nextToken_++;
  queue_.push_back({token, now + std::max(0.0, delaySeconds), {}, {}, {}, std::move(answer)});
  return token;
}

void Bridge::Cancel(std::uint64_t token) {
  std::lock_guard lock(mutex_);
  // Reaches only what is still queued; a message that Pump has already taken out is delivered all
  // the same.
  std::erase_if(queue_, [&](const Message& m) { return m.token == token; });
}

std::size_t Bridge::Waiting() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

int Bridge::Pump() {
  double now = Context::Get().clock.realTime;
  std::vector<Message> due;
  {
    std::lock_guard lock(mutex_);
    // Stable, so due messages keep the order they were queued in, not the order of their due
    // times. At now = 10, entries due at 9.5, 12 and 8 give 9.5 then 8, and 12 stays. Anything
    // queued during delivery waits for a later Pump.
    auto split = std::stable_partition(queue_.begin(), queue_.end(), [&](const Message& m) { return m.due <= now; });
    due.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(split));
    queue_.erase(queue_.begin(), split);
  }
  int delivered = 0;
  for (Message& m : due) {
    if (m.answer) {
      try {
        m.answer();
        ++delivered;
      } catch (const std::exception& e) {
        log::Error("native answer dropped: {}", e.what());
      }
      continue;
    }
    // Looked up for each message just before delivery, because an earlier one in the same batch
    // may have added or removed the receiver.
    std::shared_ptr<Receiver> receiver;
    {
      std::lock_guard lock(mutex_);
      for (auto& [n, r] : receivers_)
        if (n == m.receiver) receiver = r;
    }
    if (!receiver) {
      log::Warn("native message {} to unknown receiver {} dropped", m.method, m.receiver);
      continue;
    }
    try {
      (*receiver)(m.method, m.text);
      ++delivered;
    } catch (const std::exception& e) {
      log::Error("native message {}.{} dropped: {}", m.receiver, m.method, e.what());
    }
  }
  return delivered;
}

}  // namespace tessgrid::native
