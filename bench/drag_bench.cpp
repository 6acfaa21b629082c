// A carried piece under the finger: each pointer step moves it in the frame that reads the
// step, never a frame later. The real game, headless, its first dealt piece lifted and moved.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "bench_game.h"
#include "board/screens/block_board_base.h"
#include "board/view/draggable.h"
#include "engine/scene/scene.h"

namespace tessgrid {
namespace {

constexpr float STEP = 7;  // layout units a frame: a quick finger
constexpr int STEPS = 30;

void BM_PieceFollowsThePointerInTheSameFrame(benchmark::State& state) {
  BenchGame game;
  std::string error;
  if (!game.Open("drag_bench", 3, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  desktop::Host& host = game.Host();
  drive::Driver& driver = game.Driver();
  for (const char* line : {"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 4"}) driver.Execute(line);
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
}
BENCHMARK(BM_PieceFollowsThePointerInTheSameFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessgrid
