#include "monkey.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include <fmt/core.h>

namespace tessgrid::monkey {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
const char* const kModes[] = {"Tradition", "Iq", "Dc", "Puzzle", "Jigsaw"};

// Parses "YYYY-MM-DDTHH:MM:SS" into a broken-down time (no zone: the driver reads it as local).
std::tm ParseClock(const std::string& text) {
  std::tm tm{};
  std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
              &tm.tm_sec);
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  return tm;
}

}  // namespace

std::vector<std::string> Commands(const Options& options) {
  std::mt19937_64 rng(options.seed);
  auto below = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
  auto chance = [&] { return std::uniform_real_distribution<double>(0, 1)(rng); };
  // Clock jumps are worked out on a plain day-and-seconds count, so no time zone comes in.
  std::tm start = ParseClock(options.clock);
  std::time_t clock = timegm(&start);

  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(options.inputs) * 2 + 8);
  out.push_back("wait 3");
  for (int i = 0; i < options.inputs; ++i) {
    const double k = chance();
    if (k < 0.42) {
      out.push_back(fmt::format("tap {} {}", below(kWidth), below(kHeight)));
    } else if (k < 0.58) {
      out.push_back(fmt::format("drag {} {} {}", below(4), below(9), below(9)));
    } else if (k < 0.61) {
      out.push_back(fmt::format("drag {} holder", below(3)));
    } else if (k < 0.68) {
      out.push_back(fmt::format("press {} {}", below(kWidth), below(kHeight)));
      for (int m = below(4) + 1; m > 0; --m) out.push_back(fmt::format("move {} {}", below(kWidth), below(kHeight)));
      if (chance() < 0.3) out.push_back("wait 0.5");  // a long press
      out.push_back("release");
    } else if (k < 0.73) {
      out.push_back("back");
    } else if (k < 0.76) {
      out.push_back("pause");
      const double waits[] = {0.1, 1, 5, 40};
      out.push_back(fmt::format("wait {}", waits[below(4)]));
      out.push_back("resume");
    } else if (k < 0.79) {
      const int hours[] = {-30, -2, 1, 5, 25, 24 * 8, 24 * 40};
      clock += static_cast<std::time_t>(hours[below(7)]) * 3600;
      std::tm tm{};
      gmtime_r(&clock, &tm);
      char text[32];
      std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
      out.push_back(std::string("clock ") + text);
    } else if (k < 0.82) {
      out.push_back(fmt::format("turn {}", below(4)));
    } else if (k < 0.84) {
      out.push_back(std::string("start ") + kModes[below(5)]);
    } else {
      const double waits[] = {0.05, 0.2, 0.5, 2};
      out.push_back(fmt::format("wait {}", waits[below(4)]));
    }
    if (options.stateEvery > 0 && i % options.stateEvery == options.stateEvery - 1) out.push_back("state");
  }
  out.push_back("wait 2");
  out.push_back("state");
  return out;
}

std::vector<std::string> WayHome(int tries) {
  std::vector<std::string> out;
  for (int i = 0; i < tries; ++i) {
    out.push_back("back");
    out.push_back("wait 1");
    out.push_back("state");
  }
  return out;
}

}  // namespace tessgrid::monkey
