// The game's one window with its OpenGL ES 3 context. Headless, the window is never shown and
// the context is offscreen, so the driver can still take screenshots.
#pragma once
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace tessgrid::assets {
struct Image;
}

namespace tessgrid::window {

struct WindowOptions {
  std::string title = "Tessgrid";
  int width = 0, height = 0;  // in screen points; 0 fits 9:16 in 85% of the display's usable height
  bool headless = false;      // no window shown: offscreen, sized width x height (1080 x 1920 if 0)
  // The sprite shown as the window's icon, read from the built atlases of the asset folder.
  std::string iconSprite = "app/icon";
};

struct PixelSize {
  int width = 0, height = 0;
};

class Window {
 public:
  // Nothing and one line in `error` when there is no display or no GL ES 3 context.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SetIcon(const assets::Image& icon);
  // The size of the drawable in pixels (larger than the window's points on high-DPI screens).
  PixelSize DrawableSize() const;
  void Present();
  bool Headless() const { return headless_; }
  SDL_Window* Native() const { return window_; }
  // A modal question of the system over the window: true for `yes`. Nothing when headless or
  // when the system cannot show one.
  std::optional<bool> Ask(const std::string& title, const std::string& message, const std::string& yes,
                          const std::string& no) const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool headless_ = false;
};

}  // namespace tessgrid::window
