// Tasks are coroutines for flows that span frames:
//   Task ChestView::Open(int reward) {
//     co_await Seconds(LID_TIME);
//     co_await FlyCoins(reward, _counter);
//   }
// The first step runs inside the call. A Task object owns its coroutine: destroying it cancels
// the flow and every task it is awaiting. An exception ends that task alone and is logged.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace tessgrid {

class Task {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    bool failed = false;
    // Between a resumption and the next suspension the frame is running; a task cancelled
    // then (a screen that closes itself from its own flow) is orphaned instead, and its frame
    // frees itself at its next suspension or at its end.
    bool running = true;
    bool orphaned = false;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& p = h.promise();
        p.running = false;
        if (p.orphaned) {
          h.destroy();
          return std::noop_coroutine();
        }
        auto next = p.continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Every co_await in a task goes through this, to keep `running` true.
    template <class A>
    struct Guarded {
      A inner;
      promise_type* promise;
      bool await_ready() { return inner.await_ready(); }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) {
        if (promise->orphaned) {
          h.destroy();  // frees this awaiter too: touch nothing after it
          return std::noop_coroutine();
        }
        promise->running = false;
        using R = decltype(inner.await_suspend(h));
        if constexpr (std::is_void_v<R>) {
          inner.await_suspend(h);
          return std::noop_coroutine();
        } else if constexpr (std::is_same_v<R, bool>) {
          if (inner.await_suspend(h)) return std::noop_coroutine();
          promise->running = true;
          return h;
        } else {
          return inner.await_suspend(h);
        }
      }
      decltype(auto) await_resume() {
        promise->running = true;
        return inner.await_resume();
      }
    };
    template <class A>
    Guarded<A> await_transform(A&& awaitable) {
      return Guarded<A>{std::forward<A>(awaitable), this};
    }
  };

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Cancel();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Cancel(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  // True once the flow has ended, by finishing or failing, or when there is none.
  bool Done() const { return !handle_ || handle_.done(); }
  bool Failed() const { return handle_ && handle_.done() && handle_.promise().failed; }
  void Cancel() {
    if (!handle_) return;
    auto h = std::exchange(handle_, {});
    promise_type& p = h.promise();
    if (p.running && !h.done()) {
      p.orphaned = true;
      p.continuation = {};
    } else {
      h.destroy();
    }
  }

  // Awaiting a task resumes the caller when it ends.
  bool await_ready() const noexcept { return Done(); }
  void await_suspend(std::coroutine_handle<> caller) noexcept { handle_.promise().continuation = caller; }
  void await_resume() const noexcept {}

 private:
  explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// Resumes waiting tasks when their condition holds. The game loop ticks it once per frame
// in the update phase and once at the end of the frame.
class TaskScheduler {
 public:
  enum class Phase { Update, EndOfFrame };
  using WaitId = std::uint64_t;

  static TaskScheduler& Get();

  WaitId Add(std::coroutine_handle<> h, std::function<bool()> ready, Phase phase = Phase::Update);
  void Remove(WaitId id);
  void Tick(Phase phase = Phase::Update);
  std::size_t Waiting() const { return entries_.size(); }

 private:
  struct Entry {
    WaitId id;
    std::coroutine_handle<> handle;
    std::function<bool()> ready;
    Phase phase;
  };
  std::vector<Entry> entries_;
  std::vector<WaitId> scratch_;
  WaitId next_ = 1;
};

// Suspends until `ready` holds, checked from the next frame on.
class WaitAwaiter {
 public:
  explicit WaitAwaiter(std::function<bool()> ready, TaskScheduler::Phase phase = TaskScheduler::Phase::Update)
      : ready_(std::move(ready)), phase_(phase) {}
  WaitAwaiter(WaitAwaiter&& o) noexcept : ready_(std::move(o.ready_)), phase_(o.phase_), id_(std::exchange(o.id_, 0)) {}
  WaitAwaiter(const WaitAwaiter&) = delete;
  ~WaitAwaiter() {
    if (id_) TaskScheduler::Get().Remove(id_);
  }
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<> h) { id_ = TaskScheduler::Get().Add(h, ready_, phase_); }
  void await_resume() { id_ = 0; }

 private:
  std::function<bool()> ready_;
  TaskScheduler::Phase phase_;
  TaskScheduler::WaitId id_ = 0;
};

WaitAwaiter Seconds(double gameSeconds);      // game time: stops while paused
WaitAwaiter RealSeconds(double realSeconds);  // real time
WaitAwaiter NextFrame();
WaitAwaiter Frames(int count);
WaitAwaiter EndOfFrame();
WaitAwaiter Until(std::function<bool()> condition);

// Keeps tasks that belong to one owner; they end when it is destroyed or cleared.
class TaskGroup {
 public:
  void Start(Task task);
  void CancelAll() { tasks_.clear(); }
  std::size_t Running();
  ~TaskGroup() { CancelAll(); }

 private:
  std::vector<Task> tasks_;
};

}  // namespace tessgrid
