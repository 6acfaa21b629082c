/*
 * Opens an SDL window with an OpenGL ES 3 context and owns both until destruction. Open works in a
 * fixed order: hints, then the video subsystem, then GL attributes, then the window and its
 * context, since each step is read by the next. A failure returns null with a message, and
 * whatever was already set up is released. The other methods work on the pair that Open made.
 */
#include "engine/window/window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/assets/image.h"
#include "engine/context.h"
#include "engine/render/sprite_library.h"

namespace tessgrid::window {

namespace {
constexpr float DISPLAY_SHARE = 0.85f;  // of the usable display height
constexpr int DEFAULT_WIDTH = 1080, DEFAULT_HEIGHT = 1920;

// Takes 85% of the usable height and derives a 9:16 width, so 1040 gives 497 x 884. If the display
// is only 400 wide, the width rules instead and gives 400 x 711. When the bounds cannot be read
// the size is 540 x 960.
void FitToDisplay(int& width, int& height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
    width = DEFAULT_WIDTH / 2;
    height = DEFAULT_HEIGHT / 2;
    return;
  }
  height = static_cast<int>(static_cast<float>(usable.h) * DISPLAY_SHARE);
  width = height * 9 / 16;
  if (width > usable.w) {
    width = usable.w;
    height = width * 16 / 9;
  }
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](std::string what) -> std::unique_ptr<Window> {
    if (error) *error = std::move(what);
    return nullptr;
  };
  if (options.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // a headless window earlier in the process set it
    // A driver named in the environment is left to decide, so the display variables are not
    // consulted.
    if (!SDL_getenv("SDL_VIDEODRIVER")) {
      // A variable that is set but empty counts as missing.
      const bool x11 = SDL_getenv("DISPLAY") && *SDL_getenv("DISPLAY");
      const bool wayland = SDL_getenv("WAYLAND_DISPLAY") && *SDL_getenv("WAYLAND_DISPLAY");
      if (!x11 && !wayland) return fail("no display: set DISPLAY or WAYLAND_DISPLAY to open the game's window");
      // Probing a compositor that is not there prints noise of its own.
      if (!wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
  }
  // The renderer calls GL ES directly, which needs an EGL context on X11 as well.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
  if (!options.headless) {
    // Without a display SDL falls back to drivers that show nothing; a window there is a lie.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
      // No Window exists yet whose destructor would shut the subsystem down, so it is done here.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return fail("no display: set DISPLAY or WAYLAND_DISPLAY to open the game's window");
    }
  }

  // SDL chooses the window's pixel format from these, so they must be set before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  int width = options.width, height = options.height;
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.headless) {
    // One missing dimension replaces both, so a lone width or height is not kept.
    if (width <= 0 || height <= 0) {
      width = DEFAULT_WIDTH;
      height = DEFAULT_HEIGHT;
    }
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    if (width <= 0 || height <= 0) FitToDisplay(width, height);
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  }

  // The constructor is private, which rules out make_unique. From here on a failing return
  // destroys w, and its destructor balances SDL_InitSubSystem; the error text is copied before
  // that happens.
  std::unique_ptr<Window> w(new Window());
  w->headless_ = options.headless;
  w->window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return fail(std::string("no OpenGL ES 3 context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(w->window_, w->context_);
  SDL_GL_SetSwapInterval(options.headless ? 0 : 1);
  if (!options.headless && !options.iconSprite.empty()) {
    auto icon = render::BuiltSpritePixels(Context::Get().assetDir / "gameresources", options.iconSprite);
    if (icon) w->SetIcon(*icon);
  }
  return w;
}

// An empty result means the question was not shown, which differs from a "no". Callers must look
// at the value inside, since testing the optional itself is true for both answers.
std::optional<bool> Window::Ask(const std::string& title, const std::string& message, const std::string& yes,
                                const std::string& no) const {
  if (headless_ || !window_) return std::nullopt;
  constexpr int NO = 0, YES = 1;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, NO, no.c_str()},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, YES, yes.c_str()},
  };
  const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, window_, title.c_str(), message.c_str(),
                                  SDL_arraysize(buttons),     buttons, nullptr};
  // An id other than YES counts as no, including this starting value.
  int pressed = NO;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) return std::nullopt;
  return pressed == YES;
}

// The context goes before its window and both before the subsystem. The null checks serve a Window
// that Open gave up halfway.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetIcon(const assets::Image& icon) {
  if (icon.width <= 0 || icon.rgba.empty()) return;
  // The window system wants straight alpha.
  std::vector<std::uint8_t> straight(icon.rgba);
  for (std::size_t i = 0; i < straight.size(); i += 4) {
    unsigned a = straight[i + 3];
    // Zero alpha would divide by zero, and full alpha needs no change.
    if (a == 0 || a == 255) continue;
    // Divides by alpha with rounding: 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. The min
    // holds a colour larger than its alpha at 255.
    for (int c = 0; c < 3; ++c)
      straight[i + c] = static_cast<std::uint8_t>(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
  }
  // The surface borrows the pixels of `straight`, which must therefore outlive it. RGBA32 means R,
  // G, B, A in byte order on any machine, matching the alpha at i + 3 above.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), icon.width, icon.height, 32, icon.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(window_, s);
  SDL_FreeSurface(s);
}

PixelSize Window::DrawableSize() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace tessgrid::window
