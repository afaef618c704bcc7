/*
 * Shuffles by sorting indices on random keys, then moving the items into that order.
 */
#pragma once

#include <algorithm>
#include <numeric>

namespace engine {

template <class T>
void ShuffleByValue(std::vector<T>& items, Random& random) {
  std::vector<float> keys(items.size());
  for (auto& k : keys) k = random.Value();
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Keys 0.7, 0.2, 0.5 give order 1, 2, 0; equal keys keep their index order.
  std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (size_t i : order) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}

}  // namespace engine
