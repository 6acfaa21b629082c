// Launches over large saved files: a cached experiment answer of 80,000 keys (1 MB) and a
// gameInfo whose cleanInfoDict holds 40,000 keys (650 KB), each beside a plain launch of the same
// player, in the same run. Each launch is the driver started on a copy of one data folder, run
// through the start-up and quit; the figure is the median wall time of several launches.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/json.h"

namespace tessgrid {
namespace {

namespace fs = std::filesystem;

constexpr int LAUNCHES = 5;  // of each folder, taken in turn
constexpr std::uint64_t EXPERIMENT_KEYS = 80000;
constexpr std::uint64_t CLEAR_KEYS = 40000;
// The experiment cache and the game record, as the game names them in its data folder.
constexpr const char* EXPERIMENT_CACHE = "abtest_cache_config_v4";
constexpr const char* GAME_INFO = "gameInfo";

std::string Program() {
  return std::string(TESSGRID_BENCH_BUILD) + "/tessgrid-drive";
}

// Runs the driver on `folder` with `commands` as its input; answers the wall time in ms, or a
// negative number when it failed.
double RunDriver(const fs::path& folder, const fs::path& commands) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    int in = ::open(commands.c_str(), O_RDONLY);
    int quiet = ::open("/dev/null", O_WRONLY);
    if (in < 0 || quiet < 0) ::_exit(126);
    ::dup2(in, STDIN_FILENO);
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    const std::string program = Program();
    ::execl(program.c_str(), program.c_str(), "--data-dir", folder.c_str(), "--seed", "7", nullptr);
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::optional<Json> ReadJson(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return Json::Parse(text.str());
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// Fills `member` of the object saved at `path` with `count` distinct keys of `digits` decimal
// digits, in no order, each with a count below `values`; answers the file's size in bytes, or 0.
std::uintmax_t Swell(const fs::path& path, const char* member, std::uint64_t count, int digits, std::uint64_t values) {
  std::optional<Json> j = ReadJson(path);
  if (!j || !j->IsObject()) return 0;
  JsonView into = j->Set(member);
  into.MakeObject();
  std::uint64_t modulus = 1;
  for (int d = 0; d < digits; ++d) modulus *= 10;
  // A prime multiplier maps the numbers below a power of ten one to one.
  for (std::uint64_t i = 0; i < count; ++i)
    into.Set(fmt::format("{:0{}}", i * 7919 % modulus, digits)).SetInt(static_cast<std::int64_t>(1 + i % (values - 1)));
  if (!WriteText(path, j->Dump())) return 0;
  return fs::file_size(path);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_LaunchOverLargeSavedFiles(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / fmt::format("tessgrid_bench_launch_{}", ::getpid());
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path first = root / "first.txt", launch = root / "launch.txt";
  // A player past the consent and the first lesson, with a classic game played a little.
  WriteText(first, "wait 3\ntap Agree\nwait 3\ntap Mask/skip\nwait 3\nstart Tradition\nwait 2\nquit\n");
  // A launch: the start-up runs to the game, then the program quits.
  WriteText(launch, "wait 3\nquit\n");
  const fs::path plain = root / "plain", experiment = root / "experiment", info = root / "gameinfo";
  std::vector<double> plainMs, experimentMs, infoMs;
  std::uintmax_t experimentBytes = 0, infoBytes = 0;
  for (auto _ : state) {
    if (RunDriver(plain, first) < 0) return state.SkipWithError("the first launch failed");
    fs::copy(plain, experiment, fs::copy_options::recursive);
    fs::copy(plain, info, fs::copy_options::recursive);
    experimentBytes = Swell(experiment / EXPERIMENT_CACHE, "data", EXPERIMENT_KEYS, 6, 1000);
    infoBytes = Swell(info / GAME_INFO, "cleanInfoDict", CLEAR_KEYS, 9, 10000);
    if (!experimentBytes || !infoBytes) return state.SkipWithError("the saved files were not where expected");
    for (int i = 0; i < LAUNCHES; ++i) {
      plainMs.push_back(RunDriver(plain, launch));
      experimentMs.push_back(RunDriver(experiment, launch));
      infoMs.push_back(RunDriver(info, launch));
    }
  }
  fs::remove_all(root);
  for (const auto* ms : {&plainMs, &experimentMs, &infoMs})
    if (std::any_of(ms->begin(), ms->end(), [](double v) { return v < 0; }))
      return state.SkipWithError("a launch failed");
  const double base = Median(plainMs);
  state.counters["plain_ms"] = base;
  state.counters["experiment_ms"] = Median(experimentMs);
  state.counters["experiment_kb"] = static_cast<double>(experimentBytes) / 1024;
  state.counters["experiment_ratio"] = Median(experimentMs) / base;
  state.counters["gameinfo_ms"] = Median(infoMs);
  state.counters["gameinfo_kb"] = static_cast<double>(infoBytes) / 1024;
  state.counters["gameinfo_ratio"] = Median(infoMs) / base;
}
BENCHMARK(BM_LaunchOverLargeSavedFiles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessgrid
