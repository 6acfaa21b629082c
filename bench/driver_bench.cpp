// How much faster than real time the driver plays, against the virtual time its frames cover.
//
// BM_DriverPlaysFasterThanRealTime plays classic games the way the tests and tools do: through
// the driver's own commands, reading `state` and dragging a piece that fits, move after move with
// no wait between. BM_DriverWithTheSelfPlayBot lets the game's self-play bot play instead; it
// makes a move on nearly every frame, some sixty a second where a quick player makes one, so its
// figure says how fast moves are made more than how fast the driver plays.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <bitset>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "engine/json.h"

namespace tessgrid {
namespace {

constexpr double BOT_SECONDS = 600;
constexpr int COMMAND_MOVES = 1500;
constexpr int MAX_IDLE_ASKS = 50;  // five seconds with nothing to play: the game is taken as lost

// The driver measured: this build's, or another build's named by TESSGRID_BENCH_DRIVER, so that
// two builds can be set side by side under the same bench.
std::string DriverProgram() {
  const char* other = std::getenv("TESSGRID_BENCH_DRIVER");
  return other && *other ? std::string(other) : std::string(TESSGRID_BENCH_BUILD) + "/tessgrid-drive";
}

std::filesystem::path FreshFolder(const char* name) {
  auto folder = std::filesystem::temp_directory_path() / fmt::format("tessgrid_bench_{}_{}", name, ::getpid());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The driver in a process of its own, spoken to a command a line.
class DriverProcess {
 public:
  explicit DriverProcess(const std::filesystem::path& data) {
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(toChild[0], STDIN_FILENO);
      ::dup2(fromChild[1], STDOUT_FILENO);
      std::FILE* quiet = std::freopen("/dev/null", "w", stderr);
      (void)quiet;
      for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
      const std::string program = DriverProgram();
      const std::string folder = data.string();
      ::execl(program.c_str(), program.c_str(), "--data-dir", folder.c_str(), "--seed", "7", nullptr);
      ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = ::fdopen(toChild[1], "w");
    out_ = ::fdopen(fromChild[0], "r");
  }
  ~DriverProcess() {
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  // The answer to one command, or nothing when the driver has gone.
  std::optional<Json> Ask(const std::string& command) {
    if (!in_ || !out_) return std::nullopt;
    std::fputs((command + "\n").c_str(), in_);
    std::fflush(in_);
    std::string line;
    while (std::fgets(buffer_.data(), static_cast<int>(buffer_.size()), out_)) {
      line += buffer_.data();
      if (!line.empty() && line.back() == '\n') return Json::Parse(line);
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  std::array<char, 65536> buffer_{};
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
};

// Where a piece fits on the board, clearing as many rows and columns as any: "drag S R C".
// The search is the bench's own time, which the driver waits through like any other: it works
// on bit masks so that the figure is the driver's more than the bench's.
using Cells = std::bitset<81>;
struct Move {
  std::string command;
  int lines = -1;
};
const std::array<Cells, 18>& Lines() {
  static const std::array<Cells, 18> lines = [] {
    std::array<Cells, 18> all{};
    for (std::size_t i = 0; i < 9; ++i)
      for (std::size_t j = 0; j < 9; ++j) {
        all[i].set(i * 9 + j);      // row i
        all[9 + i].set(j * 9 + i);  // column i
      }
    return all;
  }();
  return lines;
}
void ConsiderPiece(const Cells& board, JsonView piece, const std::string& slot, Move& best) {
  JsonView cells = piece["cells"];
  if (!cells.IsArray() || cells.Size() == 0) return;
  std::vector<std::pair<int, int>> shape;
  for (std::size_t k = 0; k < cells.Size(); ++k)
    shape.emplace_back(static_cast<int>(cells.At(k).At(0).Int()), static_cast<int>(cells.At(k).At(1).Int()));
  for (int row = 0; row < 9; ++row)
    for (int column = 0; column < 9; ++column) {
      Cells placed;
      bool fits = true;
      for (auto [dr, dc] : shape) {
        int r = row + dr, c = column + dc;
        fits = r >= 0 && r < 9 && c >= 0 && c < 9 && !board.test(static_cast<std::size_t>(r * 9 + c));
        if (!fits) break;
        placed.set(static_cast<std::size_t>(r * 9 + c));
      }
      if (!fits) continue;
      const Cells after = board | placed;
      int lines = 0;
      for (const Cells& line : Lines()) lines += (after & line) == line;
      if (lines > best.lines) best = {fmt::format("drag {} {} {}", slot, row, column), lines};
    }
}

std::optional<std::string> ChooseMove(const Json& state) {
  const std::string board = state["board"].String();
  if (board.size() != 81) return std::nullopt;
  Cells filled;
  for (std::size_t i = 0; i < 81; ++i) filled[i] = board[i] != '.';
  Move best;
  JsonView slots = state["slots"];
  for (std::size_t s = 0; s < slots.Size(); ++s) ConsiderPiece(filled, slots.At(s), std::to_string(s), best);
  ConsiderPiece(filled, state["holder"], "holder", best);
  if (best.lines >= 0) return best.command;
  // Nothing fits: a piece parked in an empty holder brings the next deal.
  if (state["holder"].IsObject()) return std::nullopt;
  for (std::size_t s = 0; s < slots.Size(); ++s)
    if (slots.At(s).IsObject()) return fmt::format("drag {} holder", s);
  return std::nullopt;
}

void BM_DriverPlaysFasterThanRealTime(benchmark::State& state) {
  const auto folder = FreshFolder("commands");
  double ratio = 0;
  int games = 0, moves = 0;
  for (auto _ : state) {
    DriverProcess driver(folder / "data");
    const auto start = std::chrono::steady_clock::now();
    // Past the consent and the first lesson, into classic games.
    for (const char* c : {"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "start Tradition"})
      if (!driver.Ask(c)) return state.SkipWithError("the driver stopped while starting");
    std::optional<Json> now;
    int idle = 0;
    while (moves < COMMAND_MOVES) {
      now = driver.Ask("state");
      if (!now) return state.SkipWithError("the driver stopped");
      std::optional<std::string> move = (*now)["over"].Bool() ? std::nullopt : ChooseMove(*now);
      if (!move && !(*now)["over"].Bool() && ++idle < MAX_IDLE_ASKS) {
        // The next pieces are still being dealt, or the loss is still to be told.
        if (!driver.Ask("wait 0.1")) return state.SkipWithError("the driver stopped");
        continue;
      }
      idle = 0;
      if (!move) {
        // Lost: the next game, as the result screen's Continue would start it.
        ++games;
        if (!driver.Ask("wait 2") || !driver.Ask("start Tradition")) return state.SkipWithError("no next game");
        continue;
      }
      auto answer = driver.Ask(*move);
      if (!answer || !(*answer)["ok"].Bool()) return state.SkipWithError("a move was refused");
      ++moves;
    }
    now = driver.Ask("state");
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!now) return state.SkipWithError("the driver stopped");
    ratio = (*now)["seconds"].Number() / real;
    driver.Ask("quit");
  }
  std::filesystem::remove_all(folder);
  state.counters["times_real_time"] = ratio;
  state.counters["moves"] = moves;
  state.counters["games"] = games;
}
BENCHMARK(BM_DriverPlaysFasterThanRealTime)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DriverWithTheSelfPlayBot(benchmark::State& state) {
  const auto folder = FreshFolder("bot");
  double ratio = 0;
  for (auto _ : state) {
    {
      std::ofstream script(folder / "commands.txt");
      script << "wait 3\ntap Agree\nwait 3\ntap Mask/skip\nwait 3\nbot start 1000\n"
             << fmt::format("wait {}\n", BOT_SECONDS) << "quit\n";
    }
    const std::string cmd = fmt::format("'{}' --data-dir '{}' --seed 7 < '{}' > /dev/null 2>&1", DriverProgram(),
                                        (folder / "data").string(), (folder / "commands.txt").string());
    const auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("the driver failed");
      break;
    }
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ratio = (BOT_SECONDS + 9) / real;
  }
  std::filesystem::remove_all(folder);
  state.counters["times_real_time"] = ratio;
}
BENCHMARK(BM_DriverWithTheSelfPlayBot)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessgrid
