// Runs the game loop in a window: SDL events become pointer, key and text input, Escape is
// the back key, minimising pauses, and closing the window, SIGINT or SIGTERM quit through the
// loop's quit hook. Frames keep the fixed step; a frame that changed nothing presents nothing.
// Headless, the same runner renders only when asked for a screenshot.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/game_loop.h"

namespace tessgrid::window {
class Window;
}
namespace tessgrid::render {
class Renderer;
}

namespace tessgrid::app {

class Runner {
 public:
  struct Options {
    int width = 0, height = 0;  // window points, or the headless picture's pixels; 0: fit
    bool headless = false;
  };
  Runner(GameLoop& loop, Options options);
  ~Runner();

  // Opens the window and the renderer (headless: nothing until a screenshot). False, with
  // one line in `error`, when there is no display.
  bool Open(std::string* error);
  // Runs frames until the game quits; answers the process' exit code.
  int Run();
  // Headless: draws the scene offscreen and writes a PNG.
  bool Screenshot(const std::filesystem::path& file, std::string* error);
  // Draws the loop's latest frame to the window and presents it (nothing without a window).
  void Present();
  // The window (offscreen when headless) and the renderer, made once.
  bool EnsureGraphics(std::string* error);
  // None before Open, and headless until the first screenshot.
  const window::Window* GetWindow() const { return window_.get(); }

 private:
  void PumpEvents();
  void Resize();

  GameLoop& loop_;
  Options options_;
  std::unique_ptr<window::Window> window_;
  std::unique_ptr<render::Renderer> renderer_;
  float pixelsPerPoint_ = 1;
};

// SIGINT and SIGTERM ask the running loop to quit (and save) instead of ending the process.
void InstallQuitSignals();
bool QuitSignalled();

}  // namespace tessgrid::app
