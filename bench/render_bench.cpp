// Renderer figures: an unchanged frame must draw and allocate nothing, and start-up to the first
// frame must stay within twice a bare SDL window with a GL context, measured in the same run.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <new>

#include "allocation_counter.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_manager.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/text/text_engine.h"
#include "engine/window/window.h"

namespace tessgrid {
namespace {

constexpr int W = 540, H = 960;

// The folder comes from a macro that the build must define; the sprites and fonts.ab are both read
// from beneath it.
std::filesystem::path BundleRoot() {
  return std::filesystem::path(TESSGRID_BENCH_DATA) / "gameresources";
}

// A busy frame: a 9x9 board of tiles, a panel per slot and a few lines of text.
render::DrawList BoardFrame() {
  // Call this after LoadMedia: the tile is looked up by name and the text is shaped while the list
  // is built, so both need the loaded sprites and fonts.
  render::DrawList list;
  auto& sprites = render::SpriteLibrary::Get();
  // If the tile was not loaded, a default Sprite stands in, so the list still gets its 81 tile
  // quads. The conditional makes a temporary Sprite, and binding it to a const reference keeps it
  // alive to the end of the function.
  const render::Sprite& tile = sprites.Has("board/tile_gold") ? sprites.Find("board/tile_gold") : render::Sprite{};
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      // Tiles are 52 wide at a pitch of 55, leaving gaps of 3. The last column starts at 20 + 8 *
      // 55 = 460 and ends at 512, inside W; the last row ends at 200 + 440 + 52 = 692, inside H.
      float x = 20.f + static_cast<float>(c) * 55, y = 200.f + static_cast<float>(r) * 55;
      render::Vertex v[4] = {{x, y, tile.u0, tile.v0, 0xffffffff},
                             {x + 52, y, tile.u1, tile.v0, 0xffffffff},
                             {x + 52, y + 52, tile.u1, tile.v1, 0xffffffff},
                             {x, y + 52, tile.u0, tile.v1, 0xffffffff}};
      list.Quad(tile.texture, v);
    }
  text::Style style;
  style.size = 40;
  auto layout = text::TextEngine::Get().Shape("Best 12,480  Score 3,160", style, 500, 0);
  // Glyph positions are relative to the layout, so (20, 60) places the whole text. The corners go
  // round in the same order as the tiles' corners.
  for (const auto& g : layout.glyphs) {
    render::Vertex v[4] = {{20 + g.x, 60 + g.y, g.u0, g.v0, 0xf7f0e1ff},
                           {20 + g.x + g.w, 60 + g.y, g.u1, g.v0, 0xf7f0e1ff},
                           {20 + g.x + g.w, 60 + g.y + g.h, g.u1, g.v1, 0xf7f0e1ff},
                           {20 + g.x, 60 + g.y + g.h, g.u0, g.v1, 0xf7f0e1ff}};
    list.Quad(layout.texture, v);
  }
  return list;
}

// Clearing first makes each call load into an empty library, which matters because GameStart calls
// this once per iteration. If fonts.ab does not open, the fonts are skipped without an error.
void LoadMedia() {
  render::AtlasSpriteLibrary::Instance().Clear();
  render::AtlasSpriteLibrary::Instance().LoadBuilt(BundleRoot());
  if (auto fonts = assets::AssetBundle::Open(BundleRoot() / "fonts.ab")) text::LoadFonts(*fonts);
}

void BM_UnchangedFrame(benchmark::State& state) {
  std::string error;
  auto window = window::Window::Open({.width = W, .height = H, .headless = true}, &error);
  if (!window) return state.SkipWithError(error.c_str());
  auto renderer = render::Renderer::Create(&error);
  LoadMedia();
  render::DrawList list = BoardFrame();
  // This render comes before the count is taken, so the first draw and its allocations stay out of
  // the figures. The timed loop then passes the very same list.
  renderer->Render(list, W, H);
  long before = bench::AllocationCount();
  long drawn = 0;
  for (auto _ : state) drawn += renderer->Render(list, W, H) ? 1 : 0;
  // The counter is a running total, so the difference is divided by the frames. A single
  // allocation in 1,000 frames still shows, as 0.001.
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["frames_drawn"] = static_cast<double>(drawn);
  state.counters["draw_calls"] = renderer->LastFrame().drawCalls;
}
BENCHMARK(BM_UnchangedFrame);

void BM_ChangedFrame(benchmark::State& state) {
  std::string error;
  auto window = window::Window::Open({.width = W, .height = H, .headless = true}, &error);
  if (!window) return state.SkipWithError(error.c_str());
  auto renderer = render::Renderer::Create(&error);
  LoadMedia();
  render::DrawList list = BoardFrame();
  int draws = 0;
  for (auto _ : state) {
    // Shifting one vertex makes the list differ from the one rendered before, so no iteration
    // repeats the previous frame.
    list.vertices[0].x += 0.25f;
    renderer->Render(list, W, H);
    // Waits until the GL commands have completed, so the time covers the drawing itself and not
    // just handing it over.
    glFinish();
    draws = renderer->LastFrame().drawCalls;
  }
  state.counters["draw_calls"] = draws;
}
BENCHMARK(BM_ChangedFrame)->Unit(benchmark::kMillisecond);

struct Span {
  double wallMs, cpuMs;
};

// Wall time, and the process's CPU time, which a busy machine disturbs less.
struct Stopwatch {
  // Both clocks start when the object is made, so a Stopwatch has to be declared before the work
  // it measures. Stop only reads them and resets nothing.
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  std::clock_t cpu = std::clock();
  Span Stop() const {
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(),
            1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC};
  }
};

// The baseline: a hidden window of the game's size, one clear, one swap and a finish, with no
// renderer or media.
Span BareStart() {
  Stopwatch watch;
  // SDL picks its video driver during initialisation, so the hint must be set before it. In the
  // same way the GL attributes must be set before the window is created.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_Window* w = SDL_CreateWindow("bare", 0, 0, W, H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(w);
  glFinish();
  // The time is taken before the teardown, so destroying the context and the window is not
  // counted.
  Span span = watch.Stop();
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return span;
}

// Ends with glFinish as BareStart does, so both spans stop at a completed frame. The return value
// is computed before the locals are destroyed, which leaves their teardown out of the time.
Span GameStart() {
  Stopwatch watch;
  std::string error;
  auto window = window::Window::Open({.width = W, .height = H, .headless = true}, &error);
  auto renderer = render::Renderer::Create(&error);
  LoadMedia();
  renderer->Render(BoardFrame(), W, H);
  window->Present();
  glFinish();
  return watch.Stop();
}

void BM_StartToFirstFrame(benchmark::State& state) {
  Span bare{0, 0}, game{0, 0};
  for (auto _ : state) {
    // The declarators run in order, a bare start and then a game start, so a slow spell of the
    // machine tends to touch both sides of the ratio.
    Span b = BareStart(), g = GameStart();
    bare = {bare.wallMs + b.wallMs, bare.cpuMs + b.cpuMs};
    game = {game.wallMs + g.wallMs, game.cpuMs + g.cpuMs};
  }
  auto n = static_cast<double>(state.iterations());
  state.counters["bare_ms"] = bare.wallMs / n;
  state.counters["game_ms"] = game.wallMs / n;
  // Both sums cover the same number of starts, so their ratio equals that of the means: 200 ms
  // bare and 300 ms game over five starts give 1.5.
  state.counters["ratio"] = game.wallMs / bare.wallMs;  // must stay at most 2
  state.counters["cpu_ratio"] = game.cpuMs / bare.cpuMs;
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessgrid
