// The desktop game: a resizable portrait window.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "core/app/game_init.h"
#include "engine/app/game_loop.h"
#include "engine/app/runner.h"
#include "engine/window/window.h"
#include "platform/desktop/browser_link.h"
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
  standIns.country = options->country;
  standIns.onQuit = [&host] { host.Loop().RequestQuit(); };
  // The pages folder is copied into the callback. An address that BrowserAddress does not accept
  // is reported and never reaches SDL.
  standIns.onOpenUrl = [pages = options->dataDir / "pages"](const std::string& url) {
    std::optional<std::string> address = BrowserAddress(url, pages);
    if (!address) {
      std::fprintf(stderr, "tessgrid: not opening '%s'\n", url.c_str());
      return;
    }
    if (SDL_OpenURL(address->c_str()) != 0)
      std::fprintf(stderr, "tessgrid: cannot open a browser: %s\n", SDL_GetError());
  };
  standIns.onAsk = [&host](const NativeQuestion& q) -> std::optional<bool> {
    const tessgrid::window::Window* window = host.Runner().GetWindow();
    return window ? window->Ask(q.title, q.message, q.confirm, q.cancel) : std::nullopt;
  };
  InstallStandIns(standIns);
  tessgrid::GameAppLaunch::link = options->link;
  tessgrid::GameApp::Start(host.Scene(), host.Loop());
  host.ConnectLifecycle();
  int code = host.Run();
  // A start-up that failed has said where in the log; the exit says that the game did not start.
  return tessgrid::GameInit::Failed() ? 1 : code;
}
