// The placement cache on bit masks against the same work through test placements, and the cost of
// one test placement.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "allocation_counter.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/game_grid.h"
#include "board/rules/game_grid_handler.h"
#include "data/config/config_manager.h"
#include "engine/context.h"

namespace tessgrid {
namespace {

// The shipped tables from the build's data folder, and a board about half full.
void Prepare() {
  // The benchmark library may call a benchmark function several times while it settles the
  // iteration count, so the tables and board are set up once a process and shared by every
  // benchmark here.
  static bool ready = false;
  if (ready) return;
  ready = true;
  // The data folder is found from the running program, two levels up: /b/bench/prog gives /b/data.
  auto exe = std::filesystem::read_symlink("/proc/self/exe");
  Context::Get().assetDir = exe.parent_path().parent_path() / "data";
  ConfigManager::Initialize();
  BlockDataManager::Instance().InitAfterAbTest();
  // The fixed seed gives the same board on every run. Taking the generator's raw output, which the
  // standard fixes, avoids distributions, whose results differ between libraries.
  std::mt19937 rng(3);
  BoolGrid data{};
  for (auto& row : data)
    for (bool& cell : row) cell = rng() % 100 < 45;
  GameGridHandler::Instance().SetGridData(data, nullptr);
}

// Times a full update in the given mode, then puts the mode back to Masks, because the manager is
// global and later benchmarks use it too.
void FullUpdate(benchmark::State& state, BlockDataManager::CacheMode mode) {
  Prepare();
  auto& blocks = BlockDataManager::Instance();
  blocks.SetCacheMode(mode);
  for (auto _ : state) {
    blocks.UpdateBlockState(true);
    benchmark::DoNotOptimize(blocks.GetPossibleCount(101));
  }
  blocks.SetCacheMode(BlockDataManager::CacheMode::Masks);
}

void BM_FullUpdateMasks(benchmark::State& state) {
  FullUpdate(state, BlockDataManager::CacheMode::Masks);
}
void BM_FullUpdateFill(benchmark::State& state) {
  FullUpdate(state, BlockDataManager::CacheMode::TestPlacements);
}

// Both forms timed in the same run; the counter is how many times faster the masks are.
void BM_FullUpdateSpeedup(benchmark::State& state) {
  Prepare();
  auto& blocks = BlockDataManager::Instance();
  using Clock = std::chrono::steady_clock;
  // Seconds summed over all iterations. Each iteration times both forms back to back, so a slow
  // spell of the machine tends to weigh on both.
  double masks = 0, fills = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    blocks.SetCacheMode(BlockDataManager::CacheMode::Masks);
    // Twenty updates between clock readings make the reading's own cost small beside the work.
    for (int i = 0; i < 20; ++i) blocks.UpdateBlockState(true);
    auto t1 = Clock::now();
    blocks.SetCacheMode(BlockDataManager::CacheMode::TestPlacements);
    for (int i = 0; i < 20; ++i) blocks.UpdateBlockState(true);
    auto t2 = Clock::now();
    masks += std::chrono::duration<double>(t1 - t0).count();
    fills += std::chrono::duration<double>(t2 - t1).count();
  }
  blocks.SetCacheMode(BlockDataManager::CacheMode::Masks);
  // Equal numbers of updates went into both sums, so their ratio is the speedup: 40 ms against 2
  // ms gives 20. A zero sum reports 0 instead of dividing.
  state.counters["times_faster"] = masks > 0 ? fills / masks : 0;
}

void BM_TestPlacement(benchmark::State& state) {
  Prepare();
  Block piece = BlockDataManager::Instance().GetBlockById(120);
  auto& handler = GameGridHandler::Instance();
  long before = bench::AllocationCount();
  long calls = 0;
  for (auto _ : state) {
    // The first coordinate runs 0 to 6 and wraps (call 8 uses 1) while the second stays 3, so the
    // figure averages seven positions and doesn't rest on one.
    benchmark::DoNotOptimize(handler.Fill(piece, {static_cast<int>(calls % 7), 3}, false, false));
    ++calls;
  }
  state.counters["allocations_per_test"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(calls ? calls : 1);
}

BENCHMARK(BM_FullUpdateMasks);
BENCHMARK(BM_FullUpdateFill);
BENCHMARK(BM_FullUpdateSpeedup);
BENCHMARK(BM_TestPlacement);

}  // namespace
}  // namespace tessgrid
