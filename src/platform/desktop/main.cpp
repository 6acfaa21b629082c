// The desktop game: a resizable portrait window.
#include <cstdio>

#include "platform/desktop/host.h"
#include "platform/desktop/launch_options.h"

int main(int argc, char** argv) {
  using namespace tessgrid::desktop;
  int exitCode = 0;
  auto options = ParseLaunchOptions(Program::Game, argc, argv, exitCode);
  if (!options) return exitCode;
  Host host(*options, false);
  std::string error;
  if (!host.Open(&error)) {
    std::fprintf(stderr, "tessgrid: %s\n", error.c_str());
    return 1;
  }
  return host.Run();
}
