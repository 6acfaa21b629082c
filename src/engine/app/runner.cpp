/*
 * Drives a GameLoop with or without a window. Signals only set a flag, SDL events become calls on
 * the scene's input or the loop, and elapsed time becomes fixed steps. Open comes before Run,
 * because it sets up the engine services and the screen size that pointer scaling depends on. Run
 * then repeats pump, step and present until a quit is asked for. EnsureGraphics makes the window
 * and renderer on demand, for both Open and Screenshot.
 */
#include "engine/app/runner.h"

#include <SDL.h>

#include <atomic>
#include <csignal>

#include "engine/assets/image.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/text/text_engine.h"
#include "engine/window/window.h"

namespace tessgrid::app {

namespace {
// Set to true and never reset, so once a signal has arrived any later Run ends on its first pass.
std::atomic<bool> quitSignal{false};
extern "C" void OnQuitSignal(int) {
  // Saving or logging is not allowed inside a signal handler, so it only stores the flag and Run
  // polls it.
  quitSignal = true;
}

// Most frames one pass of the loop may catch up after a stall.
constexpr int MAX_CATCH_UP = 4;
}  // namespace

void InstallQuitSignals() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignalled() {
  return quitSignal;
}

// The loop is held by reference and must outlive the runner; the options are copied.
Runner::Runner(GameLoop& loop, Options options) : loop_(loop), options_(options) {}
// Defined here because the header only forward-declares Window and Renderer, and unique_ptr needs
// the full types to delete them.
Runner::~Runner() = default;

// Can be called again after a failure: a window that opened is kept, and only the renderer is
// tried again.
bool Runner::EnsureGraphics(std::string* error) {
  if (renderer_) return true;
  if (!window_) {
    window::WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.headless = options_.headless;
    window_ = window::Window::Open(wo, error);
    if (!window_) return false;
  }
  renderer_ = render::Renderer::Create(error);
  return renderer_ != nullptr;
}

bool Runner::Open(std::string* error) {
  GameLoop::UseEngineServices();
  if (options_.headless) {
    // Each side falls back on its own: 0 x 0 gives 1080 x 1920, and 720 x 0 gives 720 x 1920.
    loop_.Scene().SetScreenSize(options_.width > 0 ? options_.width : 1080,
                                options_.height > 0 ? options_.height : 1920);
    text::SetRasterScale(loop_.Scene().ScaleFactor());
    return true;
  }
  if (!EnsureGraphics(error)) return false;
  SDL_StartTextInput();
  // Called by hand once, so the scene has its size and pixelsPerPoint_ is set before the first
  // event is read.
  Resize();
  return true;
}

void Runner::Resize() {
  if (!window_) return;
  window::PixelSize px = window_->DrawableSize();
  int points = 0, ignored = 0;
  SDL_GetWindowSize(window_->Native(), &points, &ignored);
  // Mouse events come in window points but the scene works in pixels. A window 400 points wide
  // with an 800 pixel drawable gives 2.0, so a click at x = 150 reaches the scene as 300. A width
  // of zero falls back to 1.
  pixelsPerPoint_ = points > 0 ? static_cast<float>(px.width) / static_cast<float>(points) : 1.0f;
  loop_.Scene().SetScreenSize(px.width, px.height);
  // Glyphs are rasterised at the screen's size, so text stays sharp in a small window.
  text::SetRasterScale(loop_.Scene().ScaleFactor());
  if (renderer_) renderer_->Invalidate();
}

void Runner::PumpEvents() {
  input::Input& in = loop_.Scene().Input();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: loop_.RequestQuit(); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED: loop_.SetPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: loop_.SetPaused(false); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: Resize(); break;
          case SDL_WINDOWEVENT_EXPOSED:
            if (renderer_) renderer_->Invalidate();
            break;
          // Without focus the matching button-up may never arrive, so the input is told to cancel
          // instead of waiting for it.
          case SDL_WINDOWEVENT_FOCUS_LOST: in.Cancel(); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) in.Press({e.button.x * pixelsPerPoint_, e.button.y * pixelsPerPoint_});
        break;
      case SDL_MOUSEMOTION: in.Move({e.motion.x * pixelsPerPoint_, e.motion.y * pixelsPerPoint_}); break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) in.Release();
        break;
      case SDL_MOUSEWHEEL: in.Wheel(static_cast<float>(e.wheel.y)); break;
      // Typed characters arrive only here; the key-down cases below pass on editing keys alone, so
      // no character is entered twice.
      case SDL_TEXTINPUT: in.Text(e.text.text); break;
      case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE:
          case SDLK_AC_BACK: loop_.Back(); break;
          case SDLK_BACKSPACE: in.KeyDown(input::Key::Backspace); break;
          case SDLK_DELETE: in.KeyDown(input::Key::Delete); break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER: in.KeyDown(input::Key::Enter); break;
          case SDLK_LEFT: in.KeyDown(input::Key::Left); break;
          case SDLK_RIGHT: in.KeyDown(input::Key::Right); break;
          case SDLK_HOME: in.KeyDown(input::Key::Home); break;
          case SDLK_END: in.KeyDown(input::Key::End); break;
          default: break;
        }
        break;
      default: break;
    }
  }
}

int Runner::Run() {
  const double step = FrameClock::STEP;
  Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  double pending = step;  // the first frame runs at once
  while (!loop_.QuitRequested()) {
    if (QuitSignalled()) break;
    PumpEvents();
    // An event just pumped may have asked to quit; checking again avoids running one more step
    // after that.
    if (loop_.QuitRequested()) break;
    Uint64 now = SDL_GetPerformanceCounter();
    pending += static_cast<double>(now - last) / static_cast<double>(frequency);
    last = now;
    if (loop_.Paused()) {
      // Minimised: no frames, as a phone runs none for a paused app.
      SDL_WaitEventTimeout(nullptr, 100);
      // Time spent paused is dropped, or the game would race to catch up when restored. The wait
      // above takes no event off the queue, so the one that wakes it is still there for the next
      // PumpEvents.
      pending = 0;
      continue;
    }
    bool drew = false;
    int frames = 0;
    while (pending >= step && frames < MAX_CATCH_UP) {
      drew |= loop_.Step(step);
      pending -= step;
      ++frames;
    }
    // Drops what the catch-up limit left over. After a stall worth 10 steps, 4 run, 6 remain and
    // are cut to 1, which runs on the next pass without a delay.
    if (pending > step) pending = step;
    if (drew || frames > 0) Present();
    double wait = step - pending;
    // The cast rounds down, so 12.7 ms asks for 12 ms; a remainder of 1 ms or less is not slept at
    // all.
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  loop_.Quit();
  return 0;
}

void Runner::Present() {
  if (!renderer_ || !window_) return;
  window::PixelSize px = window_->DrawableSize();
  // When Render answers false the window is not swapped and keeps showing the previous frame.
  if (renderer_->Render(loop_.List(), px.width, px.height)) window_->Present();
}

bool Runner::Screenshot(const std::filesystem::path& file, std::string* error) {
  if (!EnsureGraphics(error)) return false;
  // The picture takes the scene's size, not the window's.
  glm::ivec2 size = loop_.Scene().ScreenSize();
  auto image = renderer_->RenderToImage(loop_.DrawNow(), size.x, size.y);
  if (!image) {
    if (error) *error = "the frame could not be read back";
    return false;
  }
  auto png = assets::EncodePng(*image, error);
  if (!png) return false;
  return files::WriteAtomic(file, *png, error);
}

}  // namespace tessgrid::app
