#include "monkey.h"

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

#include <fmt/core.h>

namespace tessgrid::monkey {
namespace {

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
  const int kWidth = std::max(1, options.width), kHeight = std::max(1, options.height);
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
      const int mode = below(5);
      if (options.playerOnly)
        out.push_back(fmt::format("tap {} {}", below(kWidth), below(kHeight)));
      else
        out.push_back(std::string("start ") + kModes[mode]);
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

namespace {

// A dialog of the registry that takes the whole screen and the place of the page it was opened
// from, as a page does: the home page closes behind the Jigsaw Challenge page.
const char* const kStandsAsPage[] = {"JigsawChallengePage"};

// A screen that takes no touch and goes by itself.
bool Passing(const std::string& name) {
  return name == "Toast";
}

std::string Text(JsonView v) {
  return v.IsString() ? v.String() : std::string();
}

struct Shown {
  std::string name, owner;
  std::vector<std::string> openedBy, over;
  bool closing = false;
};

struct Screens {
  // "page" for the page layer, "fullscreen" for a page drawn in the dialog layer.
  std::map<std::string, std::string> pages;

  explicit Screens(JsonView state) {
    state["pageScreens"].ForEach(
        [this](std::string_view name, JsonView kind) { pages[std::string(name)] = Text(kind); });
    for (const char* name : kStandsAsPage) pages[name] = "fullscreen";
  }
  bool IsPage(const std::string& name) const { return pages.count(name) != 0; }
  // The page drawn in front of `names` (oldest first): the newest of the dialog layer, which
  // is drawn above every page, else the newest of the page layer.
  std::string Front(const std::vector<std::string>& names) const {
    std::string page, dialogPage;
    for (const auto& n : names) {
      auto it = pages.find(n);
      if (it == pages.end()) continue;
      (it->second == "page" ? page : dialogPage) = n;
    }
    return dialogPage.empty() ? page : dialogPage;
  }
};

}  // namespace

std::vector<std::string> Judge(JsonView state) {
  std::vector<std::string> faults;
  JsonView stack = state["stack"];
  if (!stack.IsArray()) return faults;
  const Screens screens(state);
  std::vector<Shown> shown;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < stack.Size(); ++i) {
    JsonView s = stack.At(i);
    Shown d{Text(s["name"]), Text(s["owner"]), {}, {}, s["closing"].Bool()};
    for (std::size_t k = 0; k < s["openedBy"].Size(); ++k) d.openedBy.push_back(Text(s["openedBy"].At(k)));
    for (std::size_t k = 0; k < s["over"].Size(); ++k) d.over.push_back(Text(s["over"].At(k)));
    names.push_back(d.name);
    shown.push_back(std::move(d));
  }
  auto find = [&](const std::string& name) -> const Shown* {
    for (const Shown& d : shown)
      if (d.name == name) return &d;
    return nullptr;
  };
  // The page a dialog stands for: the one it was a popup of, or that of the dialog it was a
  // popup of while that one stands; else the page the player opened it from, through the
  // dialogs in between; else the page in front when it appeared.
  auto owner = [&](const Shown& dialog) {
    const Shown* d = &dialog;
    for (std::size_t depth = 0; depth <= shown.size(); ++depth) {
      if (d->owner.empty()) break;
      if (screens.IsPage(d->owner)) return d->owner;
      const Shown* next = find(d->owner);
      if (!next) return screens.Front(d->over);
      d = next;
    }
    for (const auto& by : d->openedBy)
      if (screens.IsPage(by)) return by;
    return screens.Front(d->over);
  };
  // Opened by the player from a dialog that still stands, directly or through dialogs since gone.
  auto fromStandingDialog = [&](const Shown& d) {
    for (const auto& by : d.openedBy) {
      if (screens.IsPage(by)) return false;
      if (find(by)) return true;
    }
    return false;
  };
  const std::string front = screens.Front(names);
  std::vector<std::string> alone;
  for (const Shown& d : shown) {
    if (screens.IsPage(d.name) || d.closing || Passing(d.name)) continue;
    const std::string of = owner(d);
    if (of.empty()) continue;  // opened before any page, as the first screens come up
    if (!find(of)) {
      faults.push_back(fmt::format("{} stands for {}, which has gone", d.name, of));
    } else if (of != front) {
      faults.push_back(fmt::format("{} stands for {}, which {} now covers", d.name, of, front));
    } else {
      // A popup opened by itself; a dialog the player opened from a dialog that stands is not.
      if (!d.owner.empty() || !fromStandingDialog(d)) alone.push_back(d.name);
    }
  }
  if (alone.size() > 1) {
    std::string list;
    for (const auto& n : alone) list += (list.empty() ? "" : ", ") + n;
    faults.push_back(fmt::format("{} dialogs at once over {}: {}", alone.size(), front, list));
  }
  return faults;
}

std::string Summary::Line() const {
  Json j = Json::Object();
  JsonView v = j;
  v.Set("seed").SetInt(static_cast<std::int64_t>(seed));
  v.Set("failed").SetBool(Failed());
  v.Set("commands").SetInt(commands);
  v.Set("answers").SetInt(answers);
  v.Set("launches").SetInt(launches);
  v.Set("states").SetInt(states);
  v.Set("exit").SetInt(exitCode);
  v.Set("notJson").SetBool(notJson);
  v.Set("errors").SetInt(errors);
  v.Set("home").SetBool(home);
  v.Set("faults").SetInt(faultCount);
  v.Set("seconds").SetNumber(seconds);
  JsonView screens = v.Set("screensSeen");
  screens.MakeArray();
  for (const auto& name : seen) screens.Append().SetString(name);
  JsonView list = v.Set("firstFaults");
  list.MakeArray();
  for (const Fault& f : faults) {
    JsonView e = list.Append();
    e.Set("command").SetInt(f.command);
    e.Set("what").SetString(f.what);
    JsonView before = e.Set("before");
    before.MakeArray();
    for (const auto& c : f.before) before.Append().SetString(c);
    e.Set("screens").Assign(f.screens);
  }
  if (!stderrTail.empty()) v.Set("stderr").SetString(stderrTail);
  return j.Dump();
}

namespace {

constexpr std::size_t kFaultsKept = 5;
constexpr std::size_t kCommandsBefore = 12;
constexpr std::size_t kStderrTail = 3000;

std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct Launch {
  int exitCode = -1;
  std::vector<std::string> answers;
  std::string stderrText;
};

Launch RunOnce(const RunOptions& o, const std::vector<std::string>& lines, const std::filesystem::path& work) {
  const auto script = work / "commands.txt", errors = work / "stderr.txt";
  {
    std::ofstream out(script);
    for (const auto& l : lines) out << l << '\n';
  }
  std::string cmd =
      fmt::format("timeout -k 10 {} {} --data-dir {}", o.launchTimeoutSeconds, Quoted(o.drive), Quoted(o.dataDir));
  for (const auto& a : o.driverArgs) cmd += " " + Quoted(a);
  cmd += fmt::format(" < {} 2> {}", Quoted(script.string()), Quoted(errors.string()));
  Launch run;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return run;
  std::string line;
  char buf[1 << 16];
  while (std::fgets(buf, sizeof buf, pipe)) {
    line += buf;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      run.answers.push_back(std::move(line));
      line.clear();
    }
  }
  if (!line.empty()) run.answers.push_back(std::move(line));
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  std::ifstream err(errors);
  run.stderrText.assign(std::istreambuf_iterator<char>(err), {});
  return run;
}

}  // namespace

bool ShowsHome(JsonView state) {
  std::vector<std::string> names;
  JsonView stack = state["stack"];
  for (std::size_t i = 0; i < stack.Size(); ++i) names.push_back(Text(stack.At(i)["name"]));
  return Screens(state).Front(names) == "HomePage";
}

Summary RunJudged(const std::vector<std::string>& commands, const RunOptions& options) {
  namespace fs = std::filesystem;
  Summary sum;
  const auto started = std::chrono::steady_clock::now();
  std::error_code ec;
  fs::create_directories(options.dataDir, ec);
  const fs::path work =
      fs::path(options.dataDir).parent_path() / (fs::path(options.dataDir).filename().string() + ".monkey");
  fs::create_directories(work, ec);

  // Each command is followed by a look; `index` maps each line back to its command.
  std::vector<std::string> lines;
  std::vector<int> index;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    lines.push_back(commands[i]);
    index.push_back(static_cast<int>(i));
    lines.push_back("state");
    index.push_back(static_cast<int>(i));
  }
  sum.commands = static_cast<int>(lines.size());
  std::size_t next = 0;
  std::deque<std::string> recent;
  while (next < lines.size() && sum.launches < options.maxLaunches) {
    ++sum.launches;
    std::vector<std::string> given;
    // A new launch starts up before the player goes on.
    if (sum.launches > 1) given.push_back("wait 3");
    const std::size_t offset = given.size();
    given.insert(given.end(), lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end());
    Launch run = RunOnce(options, given, work);
    sum.exitCode = run.exitCode;
    for (std::size_t a = 0; a < run.answers.size(); ++a) {
      if (a < offset) continue;
      const std::size_t at = next + a - offset;
      if (at >= lines.size()) break;
      ++sum.answers;
      if (lines[at] != "state") {
        recent.push_back(lines[at]);
        if (recent.size() > kCommandsBefore) recent.pop_front();
      }
      auto parsed = Json::Parse(run.answers[a]);
      if (!parsed) {
        sum.notJson = true;
        continue;
      }
      JsonView answer = *parsed;
      if (lines[at] != "state" || !answer["ready"].IsBool()) continue;
      ++sum.states;
      sum.errors = std::max(sum.errors, answer["errors"].Int());
      if (ShowsHome(answer)) sum.home = true;
      JsonView stack = answer["stack"];
      for (std::size_t i = 0; i < stack.Size(); ++i) sum.seen.insert(Text(stack.At(i)["name"]));
      const std::vector<std::string> faults = Judge(answer);
      if (faults.empty()) continue;
      ++sum.faultCount;
      std::string what;
      for (const auto& w : faults) what += (what.empty() ? "" : "; ") + w;
      // The first of each kind, so that one road met again and again hides no other.
      const bool known =
          std::any_of(sum.faults.begin(), sum.faults.end(), [&](const Fault& f) { return f.what == what; });
      if (!known && sum.faults.size() < kFaultsKept) {
        Fault f;
        f.command = index[at];
        f.what = std::move(what);
        f.before.assign(recent.begin(), recent.end());
        f.screens = Json::Copy(answer["stack"]);
        sum.faults.push_back(std::move(f));
      }
    }
    const std::size_t got = run.answers.size() > offset ? run.answers.size() - offset : 0;
    if (run.exitCode != 0 || got == 0) {
      const std::string& e = run.stderrText;
      sum.stderrTail = e.substr(e.size() > kStderrTail ? e.size() - kStderrTail : 0);
      if (run.exitCode == 0) sum.exitCode = -1;  // nothing answered at all
      break;
    }
    next += std::min(got, lines.size() - next);
  }
  fs::remove_all(work, ec);
  sum.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return sum;
}

}  // namespace tessgrid::monkey
