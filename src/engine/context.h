// What the engine is handed from outside, injected so that the driver and tests control it:
// game and real time, the wall clock, randomness, the data folder and the server address.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/preferences.h"

namespace tessgrid {

struct FrameClock {
  static constexpr double STEP = 1.0 / 60.0;  // the fixed frame step
  double gameTime = 0;                        // seconds of frames that ran while not paused
  double realTime = 0;                        // seconds since start, pauses included
  std::int64_t frame = 0;
};

class Context {
 public:
  static Context& Get();

  FrameClock clock;
  // Unix time in milliseconds. The driver replaces it with a virtual clock.
  std::function<std::int64_t()> wallClockMs;
  std::int64_t NowMs() const;
  std::int64_t NowSeconds() const { return NowMs() / 1000; }

  std::mt19937_64 random{0x7e55};
  std::filesystem::path dataDir;   // the player's persistent folder
  std::filesystem::path assetDir;  // where the built bundles live
  std::string serverUrl;           // one base address for every service; empty sends nothing
  // Names resolved without asking the system, as "HOST:PORT:ADDRESS", for every request: the
  // driver's way to give a loopback server a name of its own.
  std::vector<std::string> hostAddresses;
  std::string language = "en";
  bool headless = false;
  Preferences prefs;
};

}  // namespace tessgrid
