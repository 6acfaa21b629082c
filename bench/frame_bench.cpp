// The real game's frames, headless, in a process of its own: start to the first drawn frame, the
// 99th-percentile step over bot play (the CPU's share: headless frames send nothing to a GPU),
// the slowest frame that opens a screen, the board at rest's share of a core, and peak memory —
// each beside a bare SDL and GL window made in another process the same way.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "bench_game.h"
#include "core/app/game_init.h"
#include "core/ui/ui_manager.h"
#include "core/ui/ui_type.h"
#include "engine/app/game_loop.h"
#include "engine/app/runner.h"
#include "engine/context.h"
#include "services/privacy_policy_manager.h"

namespace tessgrid {
namespace {

constexpr double STEP_MS = 1000.0 / 60;
constexpr int BOT_FRAMES = 60 * 180;  // three minutes of play
constexpr int REST_FRAMES = 60 * 20;

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

double WallMs(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Runs one side of the figure ("bare" or "game") in a fresh process: this very program started
// again, whose BM_GameFrames sees the role in its environment, writes "name value" lines to the
// pipe and ends. A fresh process, rather than a fork, keeps what earlier benchmarks left in this
// one (a started game, its managers) out of the figures. Answers the lines and the child's peak
// resident memory in kB.
std::map<std::string, double> InChild(const char* role, long* peakKb) {
  int fds[2];
  std::map<std::string, double> values;
  if (::pipe(fds) != 0) return values;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::setenv("TESSGRID_FRAME_CHILD", role, 1);
    ::setenv("TESSGRID_FRAME_FD", std::to_string(fds[1]).c_str(), 1);
    if (int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0) ::dup2(quiet, STDOUT_FILENO);
    ::execl("/proc/self/exe", "tessgrid_bench", "--benchmark_filter=^BM_GameFrames", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  FILE* in = ::fdopen(fds[0], "r");
  char name[64];
  double value = 0;
  while (std::fscanf(in, "%63s %lf", name, &value) == 2) values[name] = value;
  std::fclose(in);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  *peakKb = usage.ru_maxrss;
  return values;
}

void BareWindow(FILE* out) {
  const auto start = std::chrono::steady_clock::now();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 1080, 1920, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(w);
  glFinish();
  std::fprintf(out, "first_frame_ms %f\n", WallMs(start));
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(w);
  SDL_Quit();
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

void GameFrames(FILE* out) {
  const auto start = std::chrono::steady_clock::now();
  BenchGame game;
  std::string error;
  bool graphics = false;
  // As a window opens: the GL context and renderer first (offscreen here).
  if (!game.Open("frame_bench", 5, &error, [&](desktop::Host& h) { graphics = h.Runner().EnsureGraphics(&error); }) ||
      !graphics) {
    std::fprintf(stderr, "frame bench: %s\n", error.c_str());
    return;
  }
  desktop::Host& host = game.Host();
  drive::Driver& driver = game.Driver();
  app::GameLoop& loop = host.Loop();
  int frames = 0;
  while (!loop.Step(FrameClock::STEP) && ++frames < 600) {
  }
  host.Runner().Present();
  glFinish();
  std::fprintf(out, "first_frame_ms %f\n", WallMs(start));
  // From the first frame until the player is asked something: the slogan's time and any wait.
  int startFrames = 0;
  while (!PrivacyPolicyManager::DialogShowing() && !GameInit::Ready() && startFrames < 60 * 30) {
    loop.Step(FrameClock::STEP);
    ++startFrames;
  }
  std::fprintf(out, "startup_after_first_frame_s %f\n", startFrames / 60.0);

  for (const char* line : {"wait 1", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "bot start 1000"})
    driver.Execute(line);
  std::vector<double> steps;
  steps.reserve(BOT_FRAMES);
  for (int i = 0; i < BOT_FRAMES; ++i) {
    const double before = ThreadCpuMs();
    loop.Step(FrameClock::STEP);
    steps.push_back(ThreadCpuMs() - before);
  }
  const Json bot = driver.Execute("bot status");
  std::fprintf(out, "bot_games %lld\nbot_score %f\n", static_cast<long long>(bot["games"].Int()),
               bot["score"].Number());
  driver.Execute("bot stop");
  std::fprintf(out, "bot_p50_ms %f\nbot_p99_ms %f\nbot_max_ms %f\n", Percentile(steps, 0.5), Percentile(steps, 0.99),
               Percentile(steps, 1.0));

  // Each screen opened over the board: the slowest of the frames it takes to appear.
  UIManager* ui = UIManager::Instance();
  double slowestOpen = 0;
  std::string slowestName;
  for (UIType type : {UIType::HomePage, UIType::Setting, UIType::RotateItemShop, UIType::DCPage, UIType::JigsawList,
                      UIType::Puzzle_PopUp, UIType::DailyRewardPopup, UIType::Rate, UIType::Feedback,
                      UIType::ExitConfirm, UIType::RewardRules}) {
    ui->Show(type);
    for (int i = 0; i < 3; ++i) {
      const double before = ThreadCpuMs();
      loop.Step(FrameClock::STEP);
      const double took = ThreadCpuMs() - before;
      if (took > slowestOpen) {
        slowestOpen = took;
        slowestName = UITypeName(type);
      }
    }
    for (int i = 0; i < 60; ++i) loop.Step(FrameClock::STEP);
    ui->Close(type);
    for (int i = 0; i < 60; ++i) loop.Step(FrameClock::STEP);
  }
  std::fprintf(out, "open_slowest_ms %f\n", slowestOpen);

  // The classic board at rest for a while.
  driver.Execute("start Tradition");
  for (int i = 0; i < 120; ++i) loop.Step(FrameClock::STEP);
  const double restStart = ThreadCpuMs();
  for (int i = 0; i < REST_FRAMES; ++i) loop.Step(FrameClock::STEP);
  std::fprintf(out, "rest_core_percent %f\n", 100.0 * (ThreadCpuMs() - restStart) / (REST_FRAMES * STEP_MS));
  std::fflush(out);
}

// Started as one side of the figure (see InChild): runs it and ends this process.
void RunAsChildIfAsked() {
  const char* role = std::getenv("TESSGRID_FRAME_CHILD");
  const char* fd = std::getenv("TESSGRID_FRAME_FD");
  if (!role || !fd) return;
  FILE* out = ::fdopen(std::atoi(fd), "w");
  if (out) {
    if (std::string_view(role) == "bare")
      BareWindow(out);
    else
      GameFrames(out);
    std::fclose(out);
  }
  ::_exit(0);
}

void BM_GameFrames(benchmark::State& state) {
  RunAsChildIfAsked();
  // The best of three starts of each, as a busy machine only ever slows one down.
  std::map<std::string, double> bare, game;
  long bareKb = 0, gameKb = 0;
  double bareFirst = 1e9, gameFirst = 1e9;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      bare = InChild("bare", &bareKb);
      bareFirst = std::min(bareFirst, bare["first_frame_ms"]);
    }
    for (int i = 0; i < 3; ++i) {
      game = InChild("game", &gameKb);
      gameFirst = std::min(gameFirst, game["first_frame_ms"]);
    }
  }
  bare["first_frame_ms"] = bareFirst;
  game["first_frame_ms"] = gameFirst;
  if (!game.count("rest_core_percent")) {
    state.SkipWithError("the game did not play through");
    return;
  }
  state.counters["bot_games"] = game["bot_games"];
  state.counters["bot_score"] = game["bot_score"];
  state.counters["bare_first_ms"] = bare["first_frame_ms"];
  state.counters["game_first_ms"] = game["first_frame_ms"];
  state.counters["first_frame_ratio"] = game["first_frame_ms"] / bare["first_frame_ms"];  // at most 2
  state.counters["startup_after_first_s"] = game["startup_after_first_frame_s"];          // the slogan's 1.5 s
  state.counters["peak_mb_over_bare"] = static_cast<double>(gameKb - bareKb) / 1024.0;    // at most 100
  state.counters["bot_p99_ms"] = game["bot_p99_ms"];  // at most a tenth of a step: 1.67
  state.counters["bot_max_ms"] = game["bot_max_ms"];
  state.counters["open_slowest_steps"] = game["open_slowest_ms"] / STEP_MS;  // at most 2
  state.counters["rest_core_percent"] = game["rest_core_percent"];           // at most 2
}
BENCHMARK(BM_GameFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessgrid
