// Writes the Puzzle levels: assets/tables/puzzle.json (the index) and one board file per level under
// assets/tables/Puzzles. A level is composed from groups that its pieces complete (rows, columns,
// boxes in patterns: stripes, crosses, frames, diagonals of boxes), every way to win it is counted
// by a full search under the board's rules, and the count grades it: few ways is hard.
//
//   tessgrid-puzzlegen ASSETS_DIR [SEED]
//
// The same seed writes the same levels.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../tool_options.h"

namespace {

constexpr int N = 9;
constexpr int CELLS = 81;
constexpr int WAYS_CAP = 400;

struct Piece {
  int id = 0;
  std::vector<std::array<int, 2>> cells;  // {row, column} from the anchor
};

std::vector<Piece> LoadPieces(const std::filesystem::path& file) {
  // The block table is an array of flat objects; only "id" and "shape" matter here.
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  std::vector<Piece> pieces;
  std::size_t at = 0;
  while ((at = text.find("\"id\":", at)) != std::string::npos) {
    Piece p;
    p.id = std::stoi(text.substr(at + 5));
    std::size_t s = text.find("\"shape\":", at);
    std::size_t q1 = text.find('"', s + 8);
    std::size_t q2 = text.find('"', q1 + 1);
    std::string shape = text.substr(q1 + 1, q2 - q1 - 1);
    std::stringstream cells(shape);
    std::string cell;
    while (std::getline(cells, cell, ',')) {
      std::size_t colon = cell.find(':');
      int column = std::stoi(cell.substr(0, colon));
      int row = std::stoi(cell.substr(colon + 1));
      p.cells.push_back({row, column});
    }
    pieces.push_back(p);
    at = q2;
  }
  return pieces;
}

// The 27 groups: rows 0-8, columns 9-17, boxes 18-26 (box b holds rows 3*(b%3).., columns 3*(b/3)..).
std::array<std::array<int, 9>, 27> MakeGroups() {
  std::array<std::array<int, 9>, 27> g{};
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      g[i][j] = i * N + j;
      g[9 + i][j] = j * N + i;
      g[18 + i][j] = (3 * (i % 3) + j % 3) * N + 3 * (i / 3) + j / 3;
    }
  return g;
}
const auto GROUPS = MakeGroups();

struct State {
  std::array<std::int8_t, CELLS> filled{};
  std::array<std::int8_t, CELLS> extra{};
  std::uint64_t flowersLo = 0;  // flowers still on the board, by cell bit
  std::uint32_t flowersHi = 0;

  bool Flower(int c) const { return c < 64 ? (flowersLo >> c) & 1 : (flowersHi >> (c - 64)) & 1; }
  void TakeFlower(int c) {
    if (c < 64)
      flowersLo &= ~(std::uint64_t{1} << c);
    else
      flowersHi &= ~(std::uint32_t{1} << (c - 64));
  }
  void PutFlower(int c) {
    if (c < 64)
      flowersLo |= std::uint64_t{1} << c;
    else
      flowersHi |= std::uint32_t{1} << (c - 64);
  }
  bool NoFlowers() const { return flowersLo == 0 && flowersHi == 0; }
  int FillCount() const {
    int n = 0;
    for (auto f : filled) n += f;
    return n;
  }
  bool operator<(const State& o) const {
    if (filled != o.filled) return filled < o.filled;
    if (extra != o.extra) return extra < o.extra;
    if (flowersLo != o.flowersLo) return flowersLo < o.flowersLo;
    return flowersHi < o.flowersHi;
  }
};

bool Fits(const State& s, const Piece& p, int r, int c) {
  for (auto [dr, dc] : p.cells) {
    int x = r + dr, y = c + dc;
    if (x < 0 || y < 0 || x >= N || y >= N || s.filled[x * N + y]) return false;
  }
  return true;
}

int FullGroups(const State& s) {
  int full = 0;
  for (const auto& g : GROUPS) {
    bool all = true;
    for (int c : g) all = all && s.filled[c];
    full += all;
  }
  return full;
}

// The board's clear pass: every full group at once; a layered cell loses one layer, whatever the
// number of its full groups, and a bare one empties. A flower leaves with its emptied cell.
int Place(State& s, const Piece& p, int r, int c) {
  for (auto [dr, dc] : p.cells) s.filled[(r + dr) * N + c + dc] = 1;
  std::array<bool, 27> full{};
  int count = 0;
  for (int i = 0; i < 27; ++i) {
    bool all = true;
    for (int cell : GROUPS[i]) all = all && s.filled[cell];
    full[i] = all;
    count += all;
  }
  if (!count) return 0;
  std::array<bool, CELLS> hit{};
  for (int i = 0; i < 27; ++i)
    if (full[i])
      for (int cell : GROUPS[i]) hit[cell] = true;
  for (int cell = 0; cell < CELLS; ++cell) {
    if (!hit[cell]) continue;
    if (s.extra[cell] > 0) {
      s.extra[cell]--;
    } else {
      s.filled[cell] = 0;
      if (s.Flower(cell)) s.TakeFlower(cell);
    }
  }
  return count;
}

struct Level {
  int type = 1;  // 1 clear every filled cell, 2 collect every flower
  State start;
  std::vector<int> pieces;  // indexes into the piece table
};

bool Won(const Level& lv, const State& s) {
  return lv.type == 1 ? s.FillCount() == 0 : s.NoFlowers();
}

struct Step {
  int piece, r, c;
};

struct Search {
  const Level& lv;
  const std::vector<Piece>& table;
  int ways = 0;
  bool shortWin = false;  // a win that leaves a piece unused
  std::vector<Step> path, answer;

  // The cells that must still go must each sit in a group that the remaining pieces can fill.
  bool Hopeless(const State& s, int cellsLeft) const {
    for (int cell = 0; cell < CELLS; ++cell) {
      bool need = lv.type == 1 ? s.filled[cell] != 0 : s.Flower(cell);
      if (!need) continue;
      int r = cell / N, c = cell % N;
      int b = 18 + r / 3 + 3 * (c / 3);
      int best = 99;
      for (int g : {r, 9 + c, b}) {
        int empty = 0;
        for (int x : GROUPS[g]) empty += !s.filled[x];
        best = std::min(best, empty);
      }
      if (best > cellsLeft) return true;
    }
    return false;
  }

  void Run(const State& s, std::vector<int>& left) {
    if (ways >= WAYS_CAP) return;
    int cellsLeft = 0;
    for (int i : left) cellsLeft += static_cast<int>(table[i].cells.size());
    if (Hopeless(s, cellsLeft)) return;
    std::set<int> tried;
    for (std::size_t k = 0; k < left.size(); ++k) {
      int pi = left[k];
      if (!tried.insert(table[pi].id).second) continue;  // the same piece in two slots is one way
      std::vector<int> rest = left;
      rest.erase(rest.begin() + static_cast<long>(k));
      for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
          if (!Fits(s, table[pi], r, c)) continue;
          State next = s;
          Place(next, table[pi], r, c);
          path.push_back({pi, r, c});
          if (Won(lv, next)) {
            ++ways;
            if (!rest.empty()) shortWin = true;
            if (answer.empty() && rest.empty()) answer = path;
          } else if (!rest.empty() && !Lost(next, rest)) {
            Run(next, rest);
          }
          path.pop_back();
          if (ways >= WAYS_CAP) return;
        }
    }
  }

  bool Lost(const State& s, const std::vector<int>& left) const {
    for (int pi : left)
      for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
          if (Fits(s, table[pi], r, c)) return false;
    return true;
  }
};

// Group patterns that read as drawn on purpose.
std::vector<std::vector<int>> Patterns() {
  std::vector<std::vector<int>> p;
  // As many as are listed below.
  p.reserve(78);
  for (int i = 0; i < 9; ++i) p.push_back({i});              // a row
  for (int i = 0; i < 9; ++i) p.push_back({9 + i});          // a column
  for (int i = 0; i < 9; ++i) p.push_back({18 + i});         // a box
  for (int i = 0; i < 9; ++i) p.push_back({i, 9 + i});       // a cross through the diagonal
  for (int i = 0; i < 9; ++i) p.push_back({i, 9 + 8 - i});   // a cross through the other diagonal
  for (int i = 0; i < 4; ++i) p.push_back({i, 8 - i});       // mirrored rows
  for (int i = 0; i < 4; ++i) p.push_back({9 + i, 17 - i});  // mirrored columns
  p.push_back({18, 22, 26});
  p.push_back({24, 22, 20});
  p.push_back({19, 21, 23, 25});
  p.push_back({0, 8, 9, 17});  // the frame
  p.push_back({4, 13});        // the centre cross
  p.push_back({22, 4});
  p.push_back({22, 13});
  for (int b = 0; b < 9; ++b) p.push_back({18 + b, (b % 3) * 3 + 1});
  for (int b = 0; b < 9; ++b) p.push_back({18 + b, 9 + (b / 3) * 3 + 1});
  return p;
}

struct Made {
  Level level;
  int ways = 0;
  std::vector<Step> answer;
  bool wood = false;
};

class Generator {
 public:
  Generator(std::vector<Piece> table, unsigned seed) : _table(std::move(table)), _rng(seed), _patterns(Patterns()) {}

  bool Try(int type, bool wantWood, Made& out) {
    const auto& pattern = _patterns[Pick(_patterns.size())];
    std::array<bool, CELLS> zone{};
    for (int g : pattern)
      for (int c : GROUPS[g]) zone[c] = true;
    int zoneCells = static_cast<int>(std::count(zone.begin(), zone.end(), true));
    // Holes: pieces laid inside the zone, touching each of its groups.
    int count = 3 + static_cast<int>(Pick(2));
    State board;
    for (int c = 0; c < CELLS; ++c) board.filled[c] = zone[c];
    std::vector<int> pieces;
    int holeCells = 0;
    for (int attempt = 0; attempt < 400 && static_cast<int>(pieces.size()) < count; ++attempt) {
      int pi = static_cast<int>(Pick(_table.size()));
      int r = static_cast<int>(Pick(N)), c = static_cast<int>(Pick(N));
      bool ok = true;
      for (auto [dr, dc] : _table[pi].cells) {
        int x = r + dr, y = c + dc;
        ok = ok && x >= 0 && y >= 0 && x < N && y < N && zone[x * N + y] && board.filled[x * N + y];
      }
      if (!ok) continue;
      for (auto [dr, dc] : _table[pi].cells) board.filled[(r + dr) * N + c + dc] = 0;
      pieces.push_back(pi);
      holeCells += static_cast<int>(_table[pi].cells.size());
    }
    if (static_cast<int>(pieces.size()) < 3 || holeCells * 20 > zoneCells * 9) return false;
    for (int g : pattern) {
      bool hole = false;
      for (int c : GROUPS[g]) hole = hole || !board.filled[c];
      if (!hole) return false;
    }
    if (type == 2) {
      // Flowers sit on cells the zone's clears take; loose tiles mirrored across the middle
      // column dress the rest of the board and need not go.
      std::vector<int> candidates;
      for (int c = 0; c < CELLS; ++c)
        if (board.filled[c]) candidates.push_back(c);
      std::shuffle(candidates.begin(), candidates.end(), _rng);
      int flowers = 2 + static_cast<int>(Pick(4));
      for (int i = 0; i < flowers && i < static_cast<int>(candidates.size()); ++i) board.PutFlower(candidates[i]);
      int dressing = static_cast<int>(Pick(7));
      for (int i = 0; i < dressing; ++i) {
        int r = static_cast<int>(Pick(N)), c = static_cast<int>(Pick(5));
        if (zone[r * N + c] || zone[r * N + 8 - c]) continue;
        board.filled[r * N + c] = board.filled[r * N + 8 - c] = 1;
      }
    }
    if (wantWood) {
      std::vector<int> filled;
      for (int c = 0; c < CELLS; ++c)
        if (board.filled[c]) filled.push_back(c);
      std::shuffle(filled.begin(), filled.end(), _rng);
      int wood = 1 + static_cast<int>(Pick(3));
      for (int i = 0; i < wood && i < static_cast<int>(filled.size()); ++i) board.extra[filled[i]] = 1;
    }
    if (FullGroups(board) > 0) return false;
    std::shuffle(pieces.begin(), pieces.end(), _rng);
    Level lv{type, board, pieces};
    if (Won(lv, board)) return false;
    Search search{lv, _table, 0, false, {}, {}};
    std::vector<int> left = pieces;
    if (search.Lost(board, left)) return false;
    search.Run(board, left);
    if (search.ways == 0 || search.shortWin || search.answer.empty()) return false;
    out = Made{lv, search.ways, search.answer, wantWood};
    return true;
  }

 private:
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(_rng); }

  std::vector<Piece> _table;
  std::mt19937 _rng;
  std::vector<std::vector<int>> _patterns;
};

// Few ways to win is hard.
int Grade(int ways) {
  if (ways <= 3) return 3;
  if (ways <= 24) return 2;
  return 1;
}

std::string BoardText(const State& s) {
  std::string text;
  for (int c = 0; c < CELLS; ++c) text += static_cast<char>('0' + (s.filled[c] ? 1 + s.extra[c] : 0));
  return text;
}

std::string Key(const Level& lv) {
  std::string k = BoardText(lv.start) + std::to_string(lv.type);
  for (int c = 0; c < CELLS; ++c) k += lv.start.Flower(c) ? 'f' : '.';
  return k;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* NAME = "tessgrid-puzzlegen";
  if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << "usage: tessgrid-puzzlegen ASSETS_DIR [SEED]\n";
    return 0;
  }
  if (argc < 2 || argc > 3) return tessgrid::tooling::BadOption(NAME, "takes ASSETS_DIR and an optional SEED");
  if (argv[1][0] == '-') return tessgrid::tooling::BadOption(NAME, std::string("unknown option '") + argv[1] + "'");
  std::filesystem::path assets = argv[1];
  unsigned seed = 20261228u;
  if (argc > 2) {
    std::optional<std::int64_t> given =
        tessgrid::tooling::WholeNumber(argv[2], 0, std::numeric_limits<unsigned>::max());
    if (!given)
      return tessgrid::tooling::BadOption(NAME, std::string("SEED is a whole number from 0, not '") + argv[2] + "'");
    seed = static_cast<unsigned>(*given);
  }
  auto table = LoadPieces(assets / "tables" / "block.json");
  if (table.empty()) {
    std::cerr << "no pieces in " << (assets / "tables" / "block.json") << "\n";
    return 1;
  }
  Generator gen(table, seed);
  // Each goal gets this many levels of each difficulty; one in four carries wood.
  constexpr int PER_BUCKET = 22;
  std::map<std::pair<int, int>, std::vector<Made>> buckets;
  std::set<std::string> seen;
  for (int type : {1, 2}) {
    long tries = 0;
    auto full = [&] {
      for (int d = 1; d <= 3; ++d)
        if (static_cast<int>(buckets[{type, d}].size()) < PER_BUCKET) return false;
      return true;
    };
    while (!full() && tries < 400000) {
      ++tries;
      Made m;
      bool wood = tries % 4 == 0;
      if (!gen.Try(type, wood, m)) continue;
      auto& bucket = buckets[{type, Grade(m.ways)}];
      if (static_cast<int>(bucket.size()) >= PER_BUCKET || !seen.insert(Key(m.level)).second) continue;
      bucket.push_back(m);
    }
    for (int d = 1; d <= 3; ++d)
      std::cerr << "goal " << type << " difficulty " << d << ": " << buckets[{type, d}].size() << " levels\n";
  }

  auto dir = assets / "tables" / "Puzzles";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream index(assets / "tables" / "puzzle.json");
  index << "[\n";
  int id = 0;
  bool first = true;
  for (auto& [key, levels] : buckets) {
    for (const Made& m : levels) {
      ++id;
      char name[32];
      std::snprintf(name, sizeof name, "level_%03d", id);
      if (!first) index << ",\n";
      first = false;
      index << " {\"id\": " << id << ", \"type\": " << key.first << ", \"difficulty\": " << key.second
            << ", \"board_file\": \"" << name << "\"}";
      std::ofstream f(dir / (std::string(name) + ".json"));
      f << "{\n \"board\": \"" << BoardText(m.level.start) << "\",\n \"shapes\": [";
      for (std::size_t i = 0; i < m.level.pieces.size(); ++i) f << (i ? ", " : "") << table[m.level.pieces[i]].id;
      f << "],\n";
      if (key.first == 2) {
        f << " \"targets\": [";
        bool firstFlower = true;
        for (int c = 0; c < CELLS; ++c)
          if (m.level.start.Flower(c)) {
            f << (firstFlower ? "" : ", ") << "{\"x\": " << c / N << ", \"y\": " << c % N << "}";
            firstFlower = false;
          }
        f << "],\n";
      }
      f << " \"answer\": [";
      for (std::size_t i = 0; i < m.answer.size(); ++i)
        f << (i ? ", " : "") << "{\"sid\": \"" << table[m.answer[i].piece].id << "\", \"x\": " << m.answer[i].r
          << ", \"y\": " << m.answer[i].c << "}";
      f << "],\n \"ways\": " << m.ways << "\n}\n";
    }
  }
  index << "\n]\n";
  std::cerr << id << " levels written\n";
  return 0;
}
