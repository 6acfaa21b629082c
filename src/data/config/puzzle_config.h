// The Puzzle levels: the index "GameConfig/puzzle" with one board file per level under
// "GameConfig/Puzzles" (read on a level's first use), the levels grouped by difficulty with a
// second "using" set of the levels still free to offer, the random pick for a difficulty row, and
// the mode's common settings.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/config/config_records.h"
#include "data/config/table_vo.h"

namespace tessgrid {

struct PuzzleConfig : TableVO {
  struct Pos {
    int x = 0;  // row from the top
    int y = 0;  // column from the left
    void Fields(Archive& a) { a("x", x)("y", y); }
    bool operator==(const Pos&) const = default;
  };
  struct Answer {
    std::string sid;   // the piece id in decimal
    int x = 0, y = 0;  // the anchor cell of the drop
    void Fields(Archive& a) { a("sid", sid)("x", x)("y", y); }
  };
  struct BoardData {
    std::string board;  // 81 digits, row by row: 0 empty, d a filled cell with d - 1 layers of wood
    std::vector<int> shapes;
    std::optional<std::vector<Pos>> targets;
    std::optional<std::vector<Answer>> answer;
    void Fields(Archive& a) { a("board", board)("shapes", shapes)("targets", targets)("answer", answer); }
  };

  int type = 0;
  int difficulty = 0;
  std::string board_file;
  // Shared by every holder of the row; filled from the board file on first use.
  mutable std::shared_ptr<const BoardData> board_data;

  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("type", type)("difficulty", difficulty)("board_file", board_file);
  }

  using Filter = std::function<bool(int id)>;  // true leaves the level out
  using List = std::vector<const PuzzleConfig*>;

  static void Create();
  // The level with its board loaded, or none.
  static const PuzzleConfig* Get(int id);
  static const std::map<int, PuzzleConfig*>& GetDataSet();
  static const List& GetList();
  static const List* GetPuzzleConfigByDifficult(int difficulty, bool usingOut);
  static void FilterPuzzle(const Filter& filter);
  static void RemoveFromUsingBucket(int id);
  static void GetPuzzleByType(int type, const List* source, List& result, const Filter& filter);
  static List GetPuzzleInSameDifficultGroup(const PuzzleDifficultConfig& row);
  static const PuzzleConfig* GetPuzzleByDiffConf(const PuzzleDifficultConfig& row, const Filter& filter);
  static const PuzzleConfig* GetPuzzleByDiffAndType(int difficulty, int type, const Filter& filter);
  // The development checks; they log what is wrong and answer whether all was right.
  bool Check() const;

  // Reads the board file when not yet read; false when it is missing or malformed.
  bool PrepareBoardData() const;
};

struct PuzzleCommonConfig {
  int bestscore_unclock = 0;
  int bestscore_preview = 0;
  int challeng_limit = 2;
  int refresh_time = 1;
  int tips_unlock = 3;
  std::vector<int> challenge_trigger2;
  std::vector<int> challenge_trigger2_new;
  void Fields(Archive& a) {
    a("bestscore_unclock", bestscore_unclock)("bestscore_preview", bestscore_preview)("challeng_limit", challeng_limit)(
        "refresh_time", refresh_time)("tips_unlock", tips_unlock)("challenge_trigger2", challenge_trigger2)(
        "challenge_trigger2_new", challenge_trigger2_new);
  }

  static const PuzzleCommonConfig& Instance();
  // Loads once; `algorithmTest190` and `aaTest` pick the file.
  static void Create(bool algorithmTest190, bool aaTest);
  static void Reset();
};

}  // namespace tessgrid
