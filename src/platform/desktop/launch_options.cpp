/*
 * Turns a command line into a filled LaunchOptions or an exit code, and finds the folders, region
 * and seed that stand in for options not given. ParseLaunchOptions first lets CLI11 collect the
 * raw texts, then checks and converts them in turn; the first bad one prints its line and ends the
 * parse with code 2. Its effects go beyond the returned value: it makes the data folder and loads
 * the settings file into the shared ServiceSettings. The country is worked out from those
 * settings, so that step has to stay after the load.
 */
#include "platform/desktop/launch_options.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <regex>

#include "platform/service_settings.h"

namespace tessgrid::desktop {

namespace fs = std::filesystem;

// On Linux this link names the running binary, so the answer does not depend on the working
// directory or on argv[0]. If the link cannot be read, the working directory is returned instead.
fs::path ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

namespace {

// A variable that is set but empty counts as unset. With only HOME=/home/u the result is
// /home/u/.local/share/tessgrid; with neither variable it is a folder under the working directory.
fs::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tessgrid";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/tessgrid";
  return fs::current_path() / "tessgrid-data";
}

// Built data sits beside the program in the build folder, or under share/ once installed.
fs::path FindAssetDir() {
  fs::path here = ProgramFolder();
  // For a program in /opt/t/bin this tries /opt/t/bin/data, then /opt/t/share/tessgrid.
  for (const fs::path& candidate : {here / "data", here.parent_path() / "share/tessgrid"}) {
    std::error_code ec;
    if (fs::is_directory(candidate, ec)) return candidate;
  }
  // With neither folder there, the first candidate is returned all the same, so a returned path is
  // no proof that the data exists.
  return here / "data";
}

// Two letters, in capitals; empty for anything else.
std::string CountryCode(std::string text) {
  // The casts matter: std::isalpha is undefined for a negative char, which a byte beyond ASCII can
  // be.
  if (text.size() != 2 || !std::isalpha(static_cast<unsigned char>(text[0])) ||
      !std::isalpha(static_cast<unsigned char>(text[1])))
    return {};
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::uint64_t EntropySeed() {
  // One draw gives an unsigned int, 32 bits here, so two are joined to fill the 64-bit seed.
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

// The first variable that is not empty decides, even when it names no region: LC_ALL=C gives an
// empty result although LANG may say de_DE.UTF-8.
std::string SystemRegion() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    // language[_REGION][.charset][@modifier]
    std::string value(v);
    // The charset and modifier go first, so "de_DE.UTF-8" becomes "de_DE" and the part after the
    // underscore is exactly "DE". A region that is not two letters, as in "es_419", comes out
    // empty.
    value = value.substr(0, value.find_first_of(".@"));
    auto underscore = value.find('_');
    return underscore == std::string::npos ? std::string() : CountryCode(value.substr(underscore + 1));
  }
  return {};
}

std::optional<std::int64_t> ParseLocalTime(const std::string& text) {
  // The fixed digit counts keep every std::stoi below from throwing. The seconds are optional, and
  // either a T or a blank may stand between date and time.
  static const std::regex FORM(R"((\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2}))?)");
  std::smatch m;
  if (!std::regex_match(text, m, FORM)) return std::nullopt;
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 2027-03 is stored as 127 and 2.
  tm.tm_year = std::stoi(m[1]) - 1900;
  tm.tm_mon = std::stoi(m[2]) - 1;
  tm.tm_mday = std::stoi(m[3]);
  tm.tm_hour = std::stoi(m[4]);
  tm.tm_min = std::stoi(m[5]);
  tm.tm_sec = m[6].matched ? std::stoi(m[6]) : 0;
  tm.tm_isdst = -1;  // let the zone rules decide
  if (tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 60)
    return std::nullopt;
  // mktime reads the fields as local time and gives whole seconds; the result is widened to 64
  // bits before it is turned into milliseconds.
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(t) * 1000;
}

bool IsAppLink(std::string_view text) {
  const std::size_t at = text.find("://");
  return at != std::string_view::npos && at > 0 && at + 3 < text.size();
}

std::optional<LaunchOptions> ParseLaunchOptions(Program program, int argc, char** argv, int& exitCode,
                                                const std::string& helpFooter) {
  const bool driver = program == Program::Driver;
  const char* name = driver ? "tessgrid-drive" : "tessgrid";
  CLI::App app{driver ? "Tessgrid without a window, driven by commands on standard input (one JSON answer a line)"
                      : "Tessgrid, a 9x9 block puzzle"};
  app.name(name);
  LaunchOptions o;
  // Options that need a check or a conversion land in plain texts first; an empty one later means
  // that the option was not given.
  std::string dataDir, settings, size, clock, country, seed;
  std::vector<std::string> switches;
  app.add_option("--data-dir", dataDir, "the player's data folder (default $XDG_DATA_HOME/tessgrid)");
  app.add_option("--settings", settings, "a JSON settings file")->check(CLI::ExistingFile);
  app.add_option("--server", o.serverUrl, "one base address for every service; none sends nothing");
  app.add_option("--language", o.language, "the language of the texts")->check(CLI::IsMember({"en", "ar"}));
  app.add_option("--size", size, "window size in pixels, WxH");
  app.add_option("--link", o.link, "an app link that arrives at launch");
  // These are registered for the driver alone, so the game rejects them as unknown options and
  // their texts stay empty there.
  if (driver) {
    app.add_option("--clock", clock, "start of the virtual wall clock, local time, like 2027-03-10T12:00:00");
    app.add_option("--seed", seed, "seed of the game's randomness, a whole number from 0 (default 1)");
    app.add_option("--ads", o.ads, "what the ad stand-in answers")->check(CLI::IsMember({"fill", "none", "error"}));
    app.add_option("--social-login", o.socialLogin, "what the social network's login window answers")
        ->check(CLI::IsMember({"ok", "fail", "cancel"}));
    app.add_option("--country", country,
                   "the device's country, two letters like DE (default: the settings', else the system's)");
    app.add_option("--switch", switches, "override an experiment switch, NAME=0 or NAME=1 (repeatable)");
  }
  try {
    // CLI11 derives CallForHelp from ParseError, so its handler has to come first, or --help would
    // be reported as an error with code 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    if (!helpFooter.empty()) std::fputs(helpFooter.c_str(), stdout);
    exitCode = 0;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s: %s (try --help)\n", name, e.what());
    exitCode = 2;
    return std::nullopt;
  }
  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "%s: %s (try --help)\n", name, why.c_str());
    exitCode = 2;
    return std::nullopt;
  };
  // Tests whether the option was present, not whether its text is empty, so an empty link is
  // refused too.
  if (app.count("--link") > 0 && !IsAppLink(o.link))
    return fail("--link takes an app link like tessgrid://event, not '" + o.link + "'");
  if (!driver) o.seed = EntropySeed();
  if (!seed.empty()) {
    // Digits only: an unsigned option would take "-1" as the largest seed there is.
    if (seed.size() > 19 || seed.find_first_not_of("0123456789") != std::string::npos)
      return fail("--seed takes a whole number from 0, not '" + seed + "'");
    o.seed = std::stoull(seed);
  }
  // A relative folder is tied to the working directory of this moment, so a later change of
  // directory does not move it.
  o.dataDir = dataDir.empty() ? DefaultDataDir() : fs::absolute(dataDir);
  {
    // A data folder that is a file, or that cannot be made, is a bad option like any other.
    std::error_code ec;
    fs::create_directories(o.dataDir, ec);
    // What counts is that a folder stands there now, whether it was just made or was there before;
    // `ec` only adds the reason to the message.
    if (!fs::is_directory(o.dataDir))
      return fail("--data-dir " + o.dataDir.string() + " is not a folder that can be made" +
                  (ec ? ": " + ec.message() : std::string()));
  }
  o.assetDir = FindAssetDir();
  if (!settings.empty()) {
    o.settingsFile = fs::absolute(settings);
    std::string why;
    if (!ServiceSettings::Get().Load(o.settingsFile, &why)) return fail("--settings: " + why);
    // A malformed country is refused here, even when --country would override it. Otherwise
    // CountryCode would turn it into an empty text below and the system's region would quietly
    // take its place.
    const std::string& given = ServiceSettings::Get().country;
    if (!given.empty() && CountryCode(given).empty())
      return fail("--settings: \"country\" in " + o.settingsFile.string() + " takes two letters like DE, not '" +
                  given + "'");
  }
  if (!country.empty()) {
    o.country = CountryCode(country);
    if (o.country.empty()) return fail("--country takes two letters like DE, not '" + country + "'");
  } else {
    o.country = CountryCode(ServiceSettings::Get().country);
    if (o.country.empty()) o.country = SystemRegion();
  }
  if (!size.empty()) {
    // At most five digits keep std::stoi within int; the real range, 100 to 8192 on each side, is
    // checked after the conversion.
    static const std::regex SIZE(R"((\d{2,5})x(\d{2,5}))");
    std::smatch m;
    if (!std::regex_match(size, m, SIZE)) return fail("--size takes WxH, like 540x960");
    o.width = std::stoi(m[1]);
    o.height = std::stoi(m[2]);
    if (o.width < 100 || o.height < 100 || o.width > 8192 || o.height > 8192) return fail("--size is out of range");
    // Lets a caller tell an explicit 1080x1920 from the default of the same size.
    o.sizeGiven = true;
  }
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (!o.serverUrl.empty() && o.serverUrl.rfind("http://", 0) != 0 && o.serverUrl.rfind("https://", 0) != 0)
    return fail("--server takes an http:// or https:// address");
  while (!o.serverUrl.empty() && o.serverUrl.back() == '/') o.serverUrl.pop_back();
  if (!clock.empty()) {
    o.clockMs = ParseLocalTime(clock);
    if (!o.clockMs) return fail("--clock takes a local time like 2027-03-10T12:00:00");
  }
  // The name ends at the first '=', so "A=B=1" is refused because "B=1" is neither 0 nor 1. When a
  // name is repeated, the last value wins.
  for (const std::string& s : switches) {
    auto eq = s.find('=');
    if (eq == std::string::npos || eq == 0 || (s.substr(eq + 1) != "0" && s.substr(eq + 1) != "1"))
      return fail("--switch takes NAME=0 or NAME=1, not '" + s + "'");
    o.switches[s.substr(0, eq)] = s.substr(eq + 1) == "1";
  }
  exitCode = 0;
  return o;
}

}  // namespace tessgrid::desktop
