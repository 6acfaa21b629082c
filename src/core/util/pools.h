// Shared per-type pools: one reusable work list, and a stack of reusable instances.
#pragma once
#include <memory>
#include <vector>

namespace tessgrid {

template <class T>
class ListPool {
 public:
  // The pooled list, emptied, or a new one when it is out.
  static std::vector<T> Get() {
    if (!Slot()) return {};
    std::vector<T> list = std::move(*Slot());
    Slot().reset();
    list.clear();
    return list;
  }
  // Keeps the list's storage when the slot is empty; a second list is dropped.
  static void Release(std::vector<T>&& list) {
    if (Slot()) return;
    list.clear();
    Slot() = std::make_unique<std::vector<T>>(std::move(list));
  }

 private:
  static std::unique_ptr<std::vector<T>>& Slot() {
    static std::unique_ptr<std::vector<T>> slot;
    return slot;
  }
};

template <class T>
class ObjectPool {
 public:
  static std::unique_ptr<T> Get() {
    auto& s = Stack();
    if (s.empty()) return std::make_unique<T>();
    auto item = std::move(s.back());
    s.pop_back();
    return item;
  }
  static void Release(std::unique_ptr<T> item) {
    if (item) Stack().push_back(std::move(item));
  }
  static void Init(int count) {
    for (int i = 0; i < count; ++i) Release(std::make_unique<T>());
  }
  static std::size_t Count() { return Stack().size(); }

 private:
  static std::vector<std::unique_ptr<T>>& Stack() {
    static std::vector<std::unique_ptr<T>> stack = [] {
      std::vector<std::unique_ptr<T>> s;
      s.reserve(16);
      return s;
    }();
    return stack;
  }
};

}  // namespace tessgrid
