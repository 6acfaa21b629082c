// Plays the game through tessgrid-drive in a process of its own: one run is one launch, and a
// second run on the same folder is a relaunch.
#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/json.h"

namespace tessgrid::testing {

class DriveFixture {
 public:
  DriveFixture() {
    static int counter = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("tessgrid_drive_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "data");
  }
  ~DriveFixture() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::filesystem::path Folder() const { return folder_; }
  std::filesystem::path DataDir() const { return folder_ / "data"; }

  struct Run {
    int exitCode = -1;
    std::vector<Json> answers;
    std::string stderrText;
  };

  // Runs the driver with `options` (beside --data-dir) and the commands, one a line. A launch
  // still running after `timeoutSeconds` (when above 0) is ended, killed if a hung frame keeps
  // it from quitting, so a hang fails the test. `shell` runs before the driver in the same shell
  // (a limit it inherits, say).
  Run Launch(const std::vector<std::string>& commands, const std::string& options = "", int timeoutSeconds = 0,
             const std::string& shell = "") {
    auto script = folder_ / "commands.txt";
    {
      std::ofstream out(script);
      for (const auto& c : commands) out << c << '\n';
    }
    auto errFile = folder_ / "stderr.txt";
    const std::string limit = timeoutSeconds > 0 ? fmt::format("timeout -k 10 {} ", timeoutSeconds) : "";
    const std::string cmd =
        fmt::format("{}{}{}/tessgrid-drive --data-dir '{}' {} < '{}' 2> '{}'", shell.empty() ? "" : shell + "; ", limit,
                    TESSGRID_BUILD_DIR, DataDir().string(), options, script.string(), errFile.string());
    Run run;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::string line;
    char buf[65536];
    while (std::fgets(buf, sizeof buf, pipe)) {
      line += buf;
      if (!line.empty() && line.back() == '\n') {
        auto parsed = Json::Parse(line);
        run.answers.push_back(parsed ? *parsed : Json());
        line.clear();
      }
    }
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.stderrText.assign(std::istreambuf_iterator<char>(err), {});
    return run;
  }

 private:
  std::filesystem::path folder_;
};

// The consent, and past the first lesson: how a fresh data folder is brought to the board.
inline const std::vector<std::string> PAST_THE_LESSONS = {"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3"};

// The lessons as a player passes them: one line of commands each, with a pause after each.
inline const std::vector<std::vector<std::string>> LESSONS = {
    {"drag 0 4 3"},                                                               // row
    {"drag 0 3 6"},                                                               // column
    {"drag 0 4 4"},                                                               // box
    {"drag 0 1 6"},                                                               // combo
    {"drag 0 holder", "wait 2", "drag 0 6 2"},                                    // holder, then its row
    {"tap Rotate/Button/State", "wait 0.5", "turn 0", "wait 0.5", "drag 0 0 8"},  // rotation
};
inline constexpr const char* LESSON_PAUSE = "wait 2";

// From a fresh install with no server to the built-in Jigsaw Challenge's first level: one
// classic placement, the home page's featured card and the page's play button.
inline const std::vector<std::string> TO_THE_CHALLENGE = {"wait 3", "tap Body/Agree",
                                                          "wait 3", "tap Mask/skip",
                                                          "wait 3", "place 0 any",
                                                          "wait 1", "start Tradition",
                                                          "wait 1", "show HomePage",
                                                          "wait 2", "tap JigsawUnlockGuide/Dialog/Panel/Close",
                                                          "wait 1", "tap Cards/Featured/ModeCard/Root/Button",
                                                          "wait 2", "tap Ability/Play",
                                                          "wait 2", "state"};

// The commands of `first`, then those of `then`.
inline std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Whether a `state` answer lists `screen` among the screens showing.
inline bool Showing(JsonView state, const std::string& screen) {
  JsonView screens = state["screens"];
  for (std::size_t i = 0; i < screens.Size(); ++i)
    if (screens.At(i).String() == screen) return true;
  return false;
}

// The first widget of a `widgets` answer whose path ends with `pathEnd`.
inline std::optional<JsonView> WidgetEndingIn(JsonView answer, std::string_view pathEnd) {
  JsonView list = answer["widgets"];
  for (std::size_t i = 0; i < list.Size(); ++i)
    if (list.At(i)["path"].String().ends_with(pathEnd)) return list.At(i);
  return std::nullopt;
}

// That widget's text, or "<absent>" when no such widget shows.
inline std::string TextOf(JsonView answer, std::string_view pathEnd) {
  std::optional<JsonView> widget = WidgetEndingIn(answer, pathEnd);
  return widget ? (*widget)["text"].String() : "<absent>";
}

// A save file as JSON; none when it is missing or not JSON.
inline std::optional<Json> ReadJson(const std::filesystem::path& file) {
  return Json::Parse(files::Read(file).value_or(""));
}

// ---- Puzzle levels, from the saved record of puzzles (puzzle.bat)

// The table of the level the saved record played last; none when the record names no level.
inline std::optional<Json> LastLevel(JsonView saved) {
  JsonView list = saved["puzzle_list"];
  for (std::size_t i = 0; i < list.Size(); ++i)
    if (list.At(i)["id"].Int() == saved["last_puzzle"].Int())
      return ReadJson(std::filesystem::path(TESSGRID_SOURCE_DIR) /
                      fmt::format("assets/tables/Puzzles/level_{:03}.json", list.At(i)["cfg_id"].Int()));
  return std::nullopt;
}

// The drags that lay a level's answer, each piece from a slot of its own; none when a piece of
// the answer is in no slot.
inline std::vector<std::string> AnswerDrags(JsonView level) {
  JsonView shapes = level["shapes"], answer = level["answer"];
  std::vector<std::string> drags;
  std::vector<bool> used(shapes.Size(), false);
  for (std::size_t i = 0; i < answer.Size(); ++i) {
    int id = std::stoi(answer.At(i)["sid"].String());
    std::size_t slot = 0;
    while (slot < shapes.Size() && (used[slot] || shapes.At(slot).Int() != id)) ++slot;
    if (slot == shapes.Size()) return {};
    used[slot] = true;
    drags.push_back(fmt::format("drag {} {} {}", slot, answer.At(i)["x"].Int(), answer.At(i)["y"].Int()));
  }
  return drags;
}

// The calls of one native service that reached its stand-in, from the data folder's native.jsonl.
inline std::vector<Json> NativeCalls(const DriveFixture& f, const std::string& service, const std::string& call) {
  std::vector<Json> out;
  std::ifstream in(f.DataDir() / "native.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto j = Json::Parse(line);
    if (j && (*j)["service"].String() == service && (*j)["call"].String() == call) out.push_back(*j);
  }
  return out;
}

// Writes a classic game in progress into a saved board: the cells row by row ('#' filled), the
// dealt pieces, the score and the streak; the holder is empty.
inline void SetSavedBoard(JsonView snap, const std::vector<std::string>& rows, const std::vector<int>& slots, int score,
                          int streak) {
  JsonView grid = snap.Set("GridData");
  grid.MakeArray();
  for (const std::string& row : rows)
    for (char cell : row) grid.Append().SetBool(cell == '#');
  JsonView list = snap.Set("Slots");
  list.MakeArray();
  for (int id : slots) list.Append().SetInt(id);
  snap.Set("Holder").SetInt(0);
  snap.Set("Score").SetInt(score);
  snap.Set("Streak").SetInt(streak);
}

}  // namespace tessgrid::testing
