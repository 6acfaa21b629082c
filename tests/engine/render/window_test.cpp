/*
 * Checks that opening a window without a display fails with a one-line error, and that a headless
 * window still opens at the requested size.
 */
#include "engine/window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace tessgrid::window {
namespace {

std::optional<std::string> Unset(const char* name) {
  const char* v = std::getenv(name);
  // Copied before unsetenv, which may invalidate the pointer; nullopt keeps "not set" apart from
  // "set but empty".
  std::optional<std::string> old = v ? std::optional<std::string>(v) : std::nullopt;
  unsetenv(name);
  return old;
}

TEST(Window, WithoutADisplayGivesOneClearLine) {
  auto display = Unset("DISPLAY");
  auto wayland = Unset("WAYLAND_DISPLAY");
  auto driver = Unset("SDL_VIDEODRIVER");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::string error;
  auto w = Window::Open({}, &error);
  // EXPECT rather than ASSERT, so a failure still reaches the lines that restore the process-wide
  // environment.
  EXPECT_FALSE(w);
  EXPECT_EQ(error.rfind("no display", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  unsetenv("SDL_VIDEODRIVER");
  if (driver) setenv("SDL_VIDEODRIVER", driver->c_str(), 1);
  if (display) setenv("DISPLAY", display->c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);

  // Headless needs no display at all.
  auto headless = Window::Open({.width = 108, .height = 192, .headless = true}, &error);
  ASSERT_TRUE(headless) << error;
  EXPECT_EQ(headless->DrawableSize().width, 108);
  EXPECT_EQ(headless->DrawableSize().height, 192);
}

}  // namespace
}  // namespace tessgrid::window
