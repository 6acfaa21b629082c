// A hook: one answer that a feature asks of another, which start-up connects. Every hook has a
// name and is listed while it lives, so that a check after the real start-up can name each hook
// still unconnected. Unconnected, a hook is for tests: the game connects all but a few named ones.
//
//   Hook<int()> newGameCount{"ServicesHooks.newGameCount"};
//   hooks.newGameCount = [] { return stats.NewGames(); };    // start-up
//   int n = hooks.newGameCount ? hooks.newGameCount() : 0;   // the asker, with its default
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessgrid {

class HookBase {
 public:
  HookBase(const HookBase&) = delete;
  HookBase& operator=(const HookBase&) = delete;

  const char* Name() const { return name_; }
  virtual bool Connected() const = 0;

  // The names of the hooks alive now and not connected, sorted, each once.
  static std::vector<std::string> Unconnected();

 protected:
  explicit HookBase(const char* name);
  virtual ~HookBase();

 private:
  const char* name_;
};

template <class Signature>
class Hook;

template <class R, class... A>
class Hook<R(A...)> final : public HookBase {
 public:
  using Function = std::function<R(A...)>;

  explicit Hook(const char* name) : HookBase(name) {}
  // A hook is one place that start-up fills; code that keeps what it answers now, to chain
  // another step after it, takes Get().
  Hook(const Hook&) = delete;

  // Connects (or, with nullptr or an empty function, disconnects) the hook.
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Hook>) Hook& operator=(F&& f) {
    fn_ = Function(std::forward<F>(f));
    return *this;
  }
  Hook& operator=(const Hook& other) {
    fn_ = other.fn_;
    return *this;
  }

  bool Connected() const override { return static_cast<bool>(fn_); }
  explicit operator bool() const { return Connected(); }
  friend bool operator==(const Hook& h, std::nullptr_t) { return !h.Connected(); }

  R operator()(A... args) const { return fn_(std::forward<A>(args)...); }

  // The connected function, for code that keeps or passes one on.
  const Function& Get() const { return fn_; }
  operator const Function&() const { return fn_; }  // NOLINT(google-explicit-constructor)

 private:
  Function fn_;
};

}  // namespace tessgrid
