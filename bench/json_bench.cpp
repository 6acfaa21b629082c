// Reading JSON: a 1 MB object of 80,000 keys beside 1 MB of one long array, in the same run. An
// object's members are found through an index, so the object costs about what the array does
// rather than growing with the square of its keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/json.h"

namespace tessgrid {
namespace {

constexpr std::uint32_t OBJECT_KEYS = 80000;
constexpr int ROUNDS = 5;  // each text is read this many times, alternately; the median counts

// Distinct keys in no order, as an answer may bring them: "3fa91c":417, (an odd multiplier is a
// one-to-one map of 24-bit numbers).
std::string ObjectText() {
  std::string text = "{";
  for (std::uint32_t i = 0; i < OBJECT_KEYS; ++i)
    text += fmt::format("{}\"{:06x}\":{}", i ? "," : "", (i * 2654435761u) & 0xffffffu, i % 1000);
  return text + "}";
}

// One array of as many bytes.
std::string ArrayText(std::size_t bytes) {
  std::string text = "[";
  for (std::uint32_t i = 0; text.size() + 12 < bytes; ++i)
    text += fmt::format("{}\"{:08x}\"", i ? "," : "", i * 2654435761u);
  return text + "]";
}

double MedianMs(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

double ReadMs(const std::string& text, std::size_t& items) {
  const auto start = std::chrono::steady_clock::now();
  auto j = Json::Parse(text);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  items = j ? j->Size() : 0;
  return ms;
}

void BM_ReadLargeObjectBesideArray(benchmark::State& state) {
  const std::string object = ObjectText();
  const std::string array = ArrayText(object.size());
  std::vector<double> objectMs, arrayMs;
  std::size_t keys = 0, items = 0;
  for (auto _ : state) {
    for (int i = 0; i < ROUNDS; ++i) {
      objectMs.push_back(ReadMs(object, keys));
      arrayMs.push_back(ReadMs(array, items));
    }
  }
  if (keys != OBJECT_KEYS) return state.SkipWithError("the object did not read whole");
  state.counters["object_ms"] = MedianMs(objectMs);
  state.counters["array_ms"] = MedianMs(arrayMs);
  state.counters["object_over_array"] = MedianMs(objectMs) / MedianMs(arrayMs);
  state.counters["object_kb"] = static_cast<double>(object.size()) / 1024;
  state.counters["array_kb"] = static_cast<double>(array.size()) / 1024;
}
BENCHMARK(BM_ReadLargeObjectBesideArray)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessgrid
