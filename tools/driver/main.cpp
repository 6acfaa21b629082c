// tessgrid-drive: the game with no window and a virtual clock, for tests and tools.
#include <cstdio>
#include <iostream>
#include <string>

#include "command_help.h"
#include "core/app/game_init.h"
#include "driver.h"
#include "engine/app/game_loop.h"
#include "engine/context.h"
#include "engine/files.h"
#include "experiments/game_ab_test.h"
#include "platform/desktop/desktop_accounts.h"
#include "platform/desktop/host.h"
#include "platform/desktop/launch_options.h"
#include "platform/desktop/stand_ins.h"

int main(int argc, char** argv) {
  using namespace tessgrid;
  int exitCode = 0;
  auto options = desktop::ParseLaunchOptions(desktop::Program::Driver, argc, argv, exitCode, drive::CommandsHelpText());
  if (!options) return exitCode;
  desktop::Host host(*options, true);
  std::string error;
  if (!host.Open(&error)) {
    std::fprintf(stderr, "tessgrid-drive: %s\n", error.c_str());
    return 1;
  }
  // A fixed start keeps runs repeatable unless --clock says otherwise.
  constexpr std::int64_t DEFAULT_CLOCK_MS = 1798113600000;  // 2026-12-24 12:00 UTC
  host.SetVirtualClock(options->clockMs.value_or(DEFAULT_CLOCK_MS));
  for (const auto& [name, on] : options->switches)
    if (!GameABTest::Override(name, on)) {
      std::string known;
      for (std::string_view s : GameABTest::SwitchNames()) known += (known.empty() ? "" : ", ") + std::string(s);
      std::fprintf(stderr, "tessgrid-drive: no switch named %s; the switches are %s\n", name.c_str(), known.c_str());
      return 2;
    }
  desktop::StandInOptions standIns;
  standIns.country = options->country;
  standIns.ads = desktop::ParseAdFill(options->ads).value_or(desktop::AdFill::Fill);
  standIns.onQuit = [&host] { host.Loop().RequestQuit(); };
  desktop::InstallStandIns(standIns);
  desktop::SetSocialLogin(desktop::ParseSocialLogin(options->socialLogin).value_or(desktop::SocialLogin::Fail));
  GameAppLaunch::link = options->link;
  // Nobody sees the driver's frames but its screenshots, which draw for themselves; and its data
  // folders are scratch, so its saves do not wait for the disk. (The benches, which measure the
  // game's own frames, keep both.)
  host.Loop().SetDrawing(false);
  files::SetSyncToDisk(false);
  GameApp::Start(host.Scene(), host.Loop());
  host.ConnectLifecycle();
  drive::Driver driver(host);
  std::string line;
  while (!driver.QuitRequested() && std::getline(std::cin, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string answer = driver.Execute(line).Dump();
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  // The end of input quits as closing the window does; so does the game's own exit, which has
  // only asked for it. Quitting twice saves once.
  driver.Execute("quit");
  return GameInit::Failed() ? 1 : 0;
}
