// A stack addressable by key: the back stack of screens. Pushing a key that is already there
// moves it to the top and keeps its first value.
#pragma once
#include <iterator>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

namespace tessgrid {

template <class K, class V>
class ExtendStack {
 public:
  void Push(const K& key, V value) {
    if (auto it = index_.find(key); it != index_.end()) {
      MoveItemToTop(key);
      return;
    }
    items_.emplace_front(key, std::move(value));
    index_[key] = items_.begin();
  }
  std::optional<V> Pop() {
    if (items_.empty()) return std::nullopt;
    V value = std::move(items_.front().second);
    index_.erase(items_.front().first);
    items_.pop_front();
    return value;
  }
  std::optional<V> Peek() const {
    if (items_.empty()) return std::nullopt;
    return items_.front().second;
  }
  void Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    items_.erase(it->second);
    index_.erase(it);
  }
  void MoveItemToTop(const K& key) {
    auto it = index_.find(key);
    if (it != index_.end()) items_.splice(items_.begin(), items_, it->second);
  }
  bool Contains(const K& key) const { return index_.count(key) != 0; }
  void Clear() {
    items_.clear();
    index_.clear();
  }
  std::size_t Size() const { return items_.size(); }
  // Keys from the top down.
  template <class F>
  void ForEach(F&& f) const {
    for (auto& [k, v] : items_) f(k, v);
  }

 private:
  using Items = std::list<std::pair<K, V>>;
  Items items_;
  std::unordered_map<K, typename Items::iterator> index_;
};

}  // namespace tessgrid
