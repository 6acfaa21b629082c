// Small in-place list helpers and a weighted pick.
#pragma once
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/context.h"

namespace tessgrid {

namespace ListExtensions {

// Swaps each element with one picked uniformly from the whole list.
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list, std::mt19937_64& rng = Context::Get().random) {
  if (list.empty()) return list;
  std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
  for (std::size_t i = 0; i < list.size(); ++i) std::swap(list[i], list[pick(rng)]);
  return list;
}

// Keeps the first occurrence of each element, in their order.
template <class T>
std::vector<T>& RemoveDuplicate(std::vector<T>& list) {
  std::vector<T> kept;
  kept.reserve(list.size());
  for (auto& item : list)
    if (std::find(kept.begin(), kept.end(), item) == kept.end()) kept.push_back(std::move(item));
  list = std::move(kept);
  return list;
}

}  // namespace ListExtensions

namespace IntVector2Roll {

// Picks from (value, weight) pairs, each with a chance of exactly its weight over the total.
// Gives the first pair when the total is 0 and a default pair for an empty list; callers treat
// a pick of weight 0 as no choice.
template <class V>
V Roll(const std::vector<V>& list, std::mt19937_64& rng = Context::Get().random) {
  if (list.empty()) return V{};
  std::int64_t total = 0;
  for (const V& v : list) total += std::max<std::int64_t>(0, v.y);
  if (total <= 0) return list.front();
  std::int64_t r = std::uniform_int_distribution<std::int64_t>(0, total - 1)(rng);
  for (const V& v : list) {
    r -= std::max<std::int64_t>(0, v.y);
    if (r < 0) return v;
  }
  return list.back();
}

template <class T>
const T& RollText(const std::vector<T>& items, std::mt19937_64& rng = Context::Get().random) {
  return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng)];
}

}  // namespace IntVector2Roll

}  // namespace tessgrid
