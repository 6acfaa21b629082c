// tessgrid-monkey: prints random player input for tessgrid-drive, one command a line, or plays it
// through the driver itself and judges what stands on screen after every command.
//
//   tessgrid-monkey [--seed N] [--inputs N] [--clock 2027-03-10T12:00:00] [--way-home] [--player]
//                   [--size WxH] [--drive PROGRAM [--data-dir DIR] [-- DRIVER OPTIONS]]
//
// With --drive, the driver is run with --seed, --clock and --size from these options and the
// rest after "--"; the run's summary is one line of JSON, and the exit code is 1 when the run
// failed (a crash, an error, an answer that is not JSON, or a screen judged unsound).
// tools/reliability.sh runs the long campaigns.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "../tool_options.h"
#include "monkey.h"

int main(int argc, char** argv) {
  using tessgrid::tooling::BadOption;
  using tessgrid::tooling::WholeNumber;
  constexpr const char* NAME = "tessgrid-monkey";
  tessgrid::monkey::Options options;
  tessgrid::monkey::RunOptions run;
  bool wayHome = false, sizeGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool takesValue = arg == "--seed" || arg == "--inputs" || arg == "--clock" || arg == "--size" ||
                            arg == "--drive" || arg == "--data-dir";
    if (takesValue && i + 1 >= argc) return BadOption(NAME, arg + " needs a value");
    if (arg == "--seed") {
      std::optional<std::int64_t> seed = WholeNumber(argv[++i]);
      if (!seed) return BadOption(NAME, "--seed takes a whole number from 0, not '" + std::string(argv[i]) + "'");
      options.seed = static_cast<std::uint64_t>(*seed);
    } else if (arg == "--inputs") {
      std::optional<std::int64_t> inputs = WholeNumber(argv[++i], 1, 100000000);
      if (!inputs) return BadOption(NAME, "--inputs takes a whole number above 0, not '" + std::string(argv[i]) + "'");
      options.inputs = static_cast<int>(*inputs);
    } else if (arg == "--clock") {
      options.clock = argv[++i];
    } else if (arg == "--size") {
      const std::string size = argv[++i];
      const auto x = size.find('x');
      std::optional<std::int64_t> w = WholeNumber(size.substr(0, x), 1, 10000);
      std::optional<std::int64_t> h = x == std::string::npos ? std::nullopt : WholeNumber(size.substr(x + 1), 1, 10000);
      if (!w || !h) return BadOption(NAME, "--size takes WIDTHxHEIGHT in pixels, not '" + size + "'");
      options.width = static_cast<int>(*w);
      options.height = static_cast<int>(*h);
      sizeGiven = true;
    } else if (arg == "--drive") {
      run.drive = argv[++i];
    } else if (arg == "--data-dir") {
      run.dataDir = argv[++i];
    } else if (arg == "--way-home") {
      wayHome = true;
    } else if (arg == "--player") {
      options.playerOnly = true;
    } else if (arg == "--") {
      for (++i; i < argc; ++i) run.driverArgs.emplace_back(argv[i]);
    } else if (arg == "-h" || arg == "--help") {
      std::puts(
          "usage: tessgrid-monkey [--seed N] [--inputs N] [--clock TIME] [--way-home] [--player] [--size WxH]\n"
          "                       [--drive PROGRAM [--data-dir DIR] [-- DRIVER OPTIONS]]");
      return 0;
    } else {
      return BadOption(NAME, "unknown option '" + arg + "'");
    }
  }
  if (run.drive.empty() && !run.dataDir.empty()) return BadOption(NAME, "--data-dir goes with --drive");
  if (run.drive.empty() && !run.driverArgs.empty()) return BadOption(NAME, "driver options go with --drive");

  std::vector<std::string> commands = tessgrid::monkey::Commands(options);
  if (wayHome)
    for (auto& line : tessgrid::monkey::WayHome()) commands.push_back(std::move(line));
  if (run.drive.empty()) {
    for (const auto& line : commands) std::puts(line.c_str());
    return 0;
  }

  namespace fs = std::filesystem;
  fs::path temporary;
  if (run.dataDir.empty()) {
    temporary = fs::temp_directory_path() / ("tessgrid_monkey_" + std::to_string(::getpid()));
    run.dataDir = (temporary / "data").string();
  }
  std::vector<std::string> driverArgs = {"--seed", std::to_string(options.seed), "--clock", options.clock};
  if (sizeGiven) {
    driverArgs.push_back("--size");
    driverArgs.push_back(std::to_string(options.width) + "x" + std::to_string(options.height));
  }
  driverArgs.insert(driverArgs.end(), run.driverArgs.begin(), run.driverArgs.end());
  run.driverArgs = std::move(driverArgs);
  tessgrid::monkey::Summary summary = tessgrid::monkey::RunJudged(commands, run);
  summary.seed = options.seed;
  std::printf("%s\n", summary.Line().c_str());
  if (!temporary.empty()) {
    std::error_code ec;
    fs::remove_all(temporary, ec);
  }
  return summary.Failed() ? 1 : 0;
}
