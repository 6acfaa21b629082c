// A carried piece under the finger: each pointer step moves it in the frame that reads the
// step, never a frame later. The real game, headless, its first dealt piece lifted and moved.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "board/screens/block_board_base.h"
#include "board/view/draggable.h"
#include "core/app/game_init.h"
#include "driver.h"
#include "engine/scene/scene.h"
#include "platform/desktop/host.h"
#include "platform/desktop/launch_options.h"
#include "platform/desktop/stand_ins.h"

namespace tessgrid {
namespace {

constexpr float STEP = 7;  // layout units a frame: a quick finger
constexpr int STEPS = 30;

void BM_PieceFollowsThePointerInTheSameFrame(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / fmt::format("tessgrid_drag_bench_{}", ::getpid());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string dataDir = folder.string();
  std::vector<std::string> args = {"tessgrid-drive", "--data-dir", dataDir, "--seed", "3"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  int exitCode = 0;
  auto options =
      desktop::ParseLaunchOptions(desktop::Program::Driver, static_cast<int>(argv.size()), argv.data(), exitCode);
  options->assetDir = TESSGRID_BENCH_DATA;
  desktop::Host host(*options, true);
  std::string error;
  if (!host.Open(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  desktop::StandInOptions standIns;
  desktop::InstallStandIns(standIns);
  GameApp::Start(host.Scene(), host.Loop());
  drive::Driver driver(host);
  for (const char* line : {"wait 3", "tap Agree", "wait 3"}) driver.Execute(line);
  Draggable* piece = nullptr;
  for (const auto& ref : DragManager::Instance().All())
    if (Draggable* d = ref.Get(); d && d->GetNode()->ActiveInHierarchy()) piece = d;
  if (!piece) {
    state.SkipWithError("no dealt piece");
    return;
  }
  glm::vec2 finger = piece->GetNode()->LocalToScreen({0, 0});
  driver.Execute(fmt::format("press {} {}", finger.x, finger.y));
  // Lifted: let it rise and grow to the board's size first.
  for (int i = 0; i < 30; ++i) driver.Execute(fmt::format("move {} {}", finger.x, finger.y -= 1));
  driver.RunFrames(30);
  int behind = 0;
  const float scale = host.Scene().ScaleFactor();
  for (auto _ : state) {
    for (int i = 0; i < STEPS; ++i) {
      const glm::vec2 before = piece->AnchorScreenPoint();
      finger.y -= STEP * scale;
      driver.Execute(fmt::format("move {} {}", finger.x, finger.y));  // one frame
      const glm::vec2 moved = piece->AnchorScreenPoint() - before;
      if (std::abs(moved.y + STEP * scale) > 0.5f) ++behind;
    }
    state.PauseTiming();
    finger.y += STEPS * STEP * scale;
    driver.Execute(fmt::format("move {} {}", finger.x, finger.y));
    state.ResumeTiming();
  }
  state.counters["steps_behind"] = behind;
  driver.Execute("release");
  driver.Execute("quit");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PieceFollowsThePointerInTheSameFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessgrid
