// Scene figures: a frame of the whole loop in which nothing changed must rebuild, draw and
// allocate nothing; a frame in which one node moved redraws the list; hit-testing a busy screen.
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "engine/app/game_loop.h"
#include "engine/assets/asset_bundle.h"
#include "engine/context.h"
#include "engine/input/input.h"
#include "engine/layout/layout_library.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/scene.h"
#include "engine/task.h"
#include "engine/text/text_engine.h"

namespace tessgrid {
namespace {

std::filesystem::path BundleRoot() {
  return std::filesystem::path(TESSGRID_BENCH_DATA) / "gameresources";
}

// A home-like screen: cards in a row, a counter, buttons, a dialog over it, and a 9x9 board.
std::unique_ptr<scene::Scene> BusyScene() {
  // Every benchmark here builds its own scene through this function, but the sprite, font and
  // layout libraries are shared. They are filled before the markup is parsed, as it names sprites,
  // icons and templates.
  render::AtlasSpriteLibrary::Instance().LoadBuilt(BundleRoot());
  if (auto fonts = assets::AssetBundle::Open(BundleRoot() / "fonts.ab")) text::LoadFonts(*fonts);
  app::GameLoop::UseEngineServices();
  auto& lib = layout::LayoutLibrary::Get();
  // Drops what an earlier benchmark left in the shared library before the bundles are added again.
  lib.Clear();
  lib.AddBundles(BundleRoot());
  auto scene = std::make_unique<scene::Scene>();
  auto r = lib.Parse(R"(<layout><node name="Screen" anchor="stretch">
      <Image sprite="ui/background" type="sliced"/>
      <node name="Counter" template="counter" icon="icon/rotate" value="12" anchor="top-left" pos="66 -60"/>
      <node name="Board" size="960 960" pos="0 200"><Grid cell="100 100" gap="6" columns="9" align="center"/></node>
      <node name="Cards" size="948 400" pos="0 -400">
        <Row spacing="28"/>
        <node template="card" title="Puzzle" picture="icon/puzzle" sprite="ui/card_purple" width="300" height="400"/>
        <node template="card" title="Daily" picture="icon/daily" sprite="ui/card_coral" width="300" height="400"/>
        <node template="card" title="IQ" picture="icon/iq" sprite="ui/card_teal" width="300" height="400"/>
      </node>
      <node name="Play" template="button" label="Play" anchor="bottom" pos="0 200"/>
      <node name="Gift" template="dialog" title="Daily gift" picture="icon/gift" height="900">
        <node name="Claim" template="button" label="Claim" anchor="bottom" pos="0 40"/>
      </node>
    </node></layout>)",
                     "bench");
  // The parsed tree is moved into the scene, which owns it from here on. The raw pointers screen
  // and board stay usable only while the scene keeps those nodes.
  scene::Node* screen = scene->Root().AddChild(std::move(r.root));
  // Node names in the markup are used as paths by the benchmarks, such as Screen/Play and
  // Screen/Gift/Panel/Glow, so renaming one there means changing the lookups too.
  scene::Node* board = screen->Find("Board");
  // Fills the 9x9 board in code instead of repeating 81 nodes in the markup. Nine cells of 100 and
  // eight gaps of 6 make 948, which fits the board's width of 960.
  for (int i = 0; i < 81; ++i) {
    auto cell = lib.FromTemplate("icon_button", scene::Attributes(scene::Attributes::Map{{"icon", "icon/star"}}));
    board->AddChild(std::move(cell.root));
  }
  return scene;
}

void BM_UnchangedLoopFrame(benchmark::State& state) {
  auto scene = BusyScene();
  // The loop is given a reference to the scene, so the scene is declared first and is destroyed
  // after the loop.
  app::GameLoop loop(*scene);
  loop.Run(120);  // let the dialog ease in and settle
  // The dialog's glow turns for ever; stop it so that the frame is truly unchanged.
  scene->Root().Find("Screen/Gift/Panel/Glow")->SetActive(false);
  // Hiding the glow is itself a change, so two more frames run before the count is taken. Without
  // them the first measured frame could include that redraw.
  loop.Run(2);
  long before = bench::AllocationCount();
  long drawn = 0;
  // Counts the steps that report a drawn frame; for an unchanged scene the sum should stay 0.
  for (auto _ : state) drawn += loop.Step(FrameClock::STEP) ? 1 : 0;
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["frames_drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_UnchangedLoopFrame);

// A frame in which timers wait but nothing changes on screen.
Task Timer(double seconds) {
  // Suspends the coroutine for the given time and does nothing afterwards, so a waiting timer
  // touches no node.
  co_await Seconds(seconds);
}

void BM_UnchangedFrameWithWaitingTimers(benchmark::State& state) {
  auto scene = BusyScene();
  app::GameLoop loop(*scene);
  loop.Run(120);
  scene->Root().Find("Screen/Gift/Panel/Glow")->SetActive(false);
  std::vector<Task> timers;
  // A wait of 1e9 seconds is over 31 years, so none of the twenty timers falls due during the run.
  // The vector holds the tasks until the benchmark returns, and it is filled before the count is
  // taken, which keeps its own growth out of the figure.
  for (int i = 0; i < 20; ++i) timers.push_back(Timer(1e9));
  loop.Run(2);
  long before = bench::AllocationCount();
  for (auto _ : state) loop.Step(FrameClock::STEP);
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UnchangedFrameWithWaitingTimers);

void BM_OneNodeMovedFrame(benchmark::State& state) {
  auto scene = BusyScene();
  app::GameLoop loop(*scene);
  loop.Run(120);
  scene::Node* play = scene->Root().Find("Screen/Play");
  float x = 0;
  long before = bench::AllocationCount();
  for (auto _ : state) {
    // Runs 0, 1, and so on to 101, then back to 0. Two frames in a row never have the same x, so
    // every step sees a real move.
    x = x > 100 ? 0 : x + 1;
    // The y of 200 is the one the markup gives the button, so only x varies.
    play->SetPosition({x, 200});
    loop.Step(FrameClock::STEP);
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  // Read after the loop, so this is the size of the list as the last frame left it.
  state.counters["vertices"] = static_cast<double>(loop.List().vertices.size());
}
BENCHMARK(BM_OneNodeMovedFrame)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  auto scene = BusyScene();
  app::GameLoop loop(*scene);
  loop.Run(2);
  long before = bench::AllocationCount();
  // The point is the same each time, so every iteration repeats one search. DoNotOptimize keeps
  // the compiler from dropping a call whose result is not used.
  for (auto _ : state) benchmark::DoNotOptimize(scene->HitTest({540, 1500}));
  state.counters["allocations_per_hit"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessgrid
