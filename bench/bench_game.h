// The real game for a benchmark: headless, in a fresh data folder, its stand-ins installed and
// started, with a driver to give it commands. One a process: the game's managers are global.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "core/app/game_init.h"
#include "driver.h"
#include "platform/desktop/host.h"
#include "platform/desktop/launch_options.h"
#include "platform/desktop/stand_ins.h"

namespace tessgrid {

class BenchGame {
 public:
  // `beforeStart` runs once the host is open, before the game starts (to make the GL context
  // first, as a window does).
  template <class F = void (*)(desktop::Host&)>
  bool Open(
      const std::string& name, int seed, std::string* error, F beforeStart = [](desktop::Host&) {}) {
    folder_ = std::filesystem::temp_directory_path() / fmt::format("tessgrid_{}_{}", name, ::getpid());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::vector<std::string> args = {"tessgrid-drive", "--data-dir", folder_.string(), "--seed", std::to_string(seed)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    int exitCode = 0;
    auto options =
        desktop::ParseLaunchOptions(desktop::Program::Driver, static_cast<int>(argv.size()), argv.data(), exitCode);
    if (!options) return false;
    options->assetDir = TESSGRID_BENCH_DATA;
    host_ = std::make_unique<desktop::Host>(*options, true);
    if (!host_->Open(error)) return false;
    beforeStart(*host_);
    desktop::StandInOptions standIns;
    desktop::InstallStandIns(standIns);
    GameApp::Start(host_->Scene(), host_->Loop());
    driver_ = std::make_unique<drive::Driver>(*host_);
    return true;
  }
  ~BenchGame() {
    if (driver_) driver_->Execute("quit");
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

  desktop::Host& Host() { return *host_; }
  drive::Driver& Driver() { return *driver_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<desktop::Host> host_;
  std::unique_ptr<drive::Driver> driver_;
};

}  // namespace tessgrid
