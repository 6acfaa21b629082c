// The command line shared by the game and the driver.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessgrid::desktop {

struct LaunchOptions {
  std::filesystem::path dataDir;       // the player's folder
  std::filesystem::path assetDir;      // the built bundles, found beside the program
  std::filesystem::path settingsFile;  // optional JSON settings (hosts, product ids)
  std::string serverUrl;               // empty: no request leaves the program
  std::string language;                // "en" or "ar"; empty picks from the system locale
  int width = 1080, height = 1920;     // window or screenshot size in pixels
  bool sizeGiven = false;
  std::string link;  // an app link that arrives at launch
  // The device's country, two capital letters or empty: --country (driver only), else the
  // settings file's, else the region of the system's locale.
  std::string country;

  // The seed of the game's randomness: the driver's --seed (1 by default), so that its runs
  // repeat; the game draws one from the system's entropy, so that two installs differ.
  std::uint64_t seed = 1;

  // Driver only.
  std::optional<std::int64_t> clockMs;  // virtual wall clock start, Unix milliseconds
  std::string ads = "fill";             // fill, none or error
  std::string socialLogin = "fail";     // ok, fail or cancel
  std::map<std::string, bool> switches;
};

enum class Program { Game, Driver };

// Parses argv and reads the settings file into the service settings. On --help prints the usage,
// then `helpFooter`, and returns 0 in `exitCode`; on a bad option, or a settings file that is
// missing or malformed, prints one clear line and returns 2. Returns the options when the
// program should go on.
std::optional<LaunchOptions> ParseLaunchOptions(Program program, int argc, char** argv, int& exitCode,
                                                const std::string& helpFooter = {});

// Whether `text` has the form of an app link, "scheme://rest".
bool IsAppLink(std::string_view text);

// "2027-03-10T12:00:00" in local time (by TZ) as Unix milliseconds.
std::optional<std::int64_t> ParseLocalTime(const std::string& text);

// The region of the system's locale ("de_DE.UTF-8" gives "DE"); empty when it names none.
std::string SystemRegion();

// The folder of the running program.
std::filesystem::path ProgramFolder();

}  // namespace tessgrid::desktop
