// Weak handles. Whatever is kept past the current call holds a Ref, never a raw pointer: a Ref
// reads as null once its node or component is gone, so late timers, tweens and answers find
// nothing instead of freed memory.
#pragma once
#include <memory>
#include <utility>

#include <sigc++/trackable.h>

namespace tessgrid::scene {

// Base of everything a Ref can point at. Copies get a life of their own. Deriving from
// sigc::trackable lets sigc++ slots made with sigc::track_obj end with the object.
class Tracked : public sigc::trackable {
 public:
  Tracked() = default;
  // A copy neither shares the original's life nor its tracked slots.
  Tracked(const Tracked&) : sigc::trackable() {}        // NOLINT(bugprone-copy-constructor-init)
  Tracked& operator=(const Tracked&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
  ~Tracked() { life_.reset(); }

  std::weak_ptr<void> Life() const { return life_; }

 protected:
  // Ends every Ref at once, before the rest of the destructor runs.
  void EndLife() { life_.reset(); }

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) alive_ = object->Life();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return alive_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> alive_;
};

// Wraps a callback so that it does nothing once `owner` is gone:
//   tween.OnComplete(Guard(*this, [this] { Close(); }));
template <class F>
auto Guard(const Tracked& owner, F fn) {
  return [life = owner.Life(), fn = std::move(fn)](auto&&... args) mutable {
    if (!life.expired()) fn(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace tessgrid::scene
