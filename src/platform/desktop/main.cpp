// The desktop game: a resizable portrait window.
#include <cstdio>

#include "core/app/game_init.h"
#include "engine/app/game_loop.h"
#include "platform/desktop/host.h"
#include "platform/desktop/launch_options.h"
#include "platform/desktop/stand_ins.h"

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
  StandInOptions standIns;
  standIns.onQuit = [&host] { host.Loop().RequestQuit(); };
  InstallStandIns(standIns);
  tessgrid::GameAppLaunch::link = options->link;
  tessgrid::GameApp::Start(host.Scene(), host.Loop());
  return host.Run();
}
