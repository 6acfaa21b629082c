// How much faster than real time the driver plays: a whole launch with the self-play bot going,
// against the game time it covers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/core.h>

namespace tessgrid {
namespace {

constexpr double PLAYED_SECONDS = 600;

void BM_DriverPlaysFasterThanRealTime(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / fmt::format("tessgrid_bench_{}", ::getpid());
  double ratio = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
      std::ofstream script(folder / "commands.txt");
      // Past the consent and the first lesson, into classic games.
      script << "wait 3\ntap Agree\nwait 3\ntap Mask/skip\nwait 3\nbot start 1000\n"
             << fmt::format("wait {}\n", PLAYED_SECONDS) << "quit\n";
    }
    const std::string cmd =
        fmt::format("{}/tessgrid-drive --data-dir '{}' --seed 7 < '{}' > /dev/null 2>&1", TESSGRID_BENCH_BUILD,
                    (folder / "data").string(), (folder / "commands.txt").string());
    const auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("the driver failed");
      break;
    }
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ratio = (PLAYED_SECONDS + 9) / real;
  }
  std::filesystem::remove_all(folder);
  state.counters["times_real_time"] = ratio;
}
BENCHMARK(BM_DriverPlaysFasterThanRealTime)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessgrid
