// tessgrid-dailygen: writes the table of the 61 day boards of the Daily Challenge.
//
//   tessgrid-dailygen [--games N] [--seed N] [--out FILE]
//
// Each day is a picture from patterns.h, drawn plainly or mirrored under ice. Its three opening
// pieces are chosen among those that fit the picture, and its target is set by playing the day
// with the self-play bot under the Daily Challenge's own rules and dealing, so that the bot
// reaches it in between a fifth and four fifths of its games. The table is readable JSON; the
// game turns it into its records of bytes when it loads.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "../tool_options.h"
#include "analytics/game_analytics.h"
#include "board/dealing/behavior_score_manager.h"
#include "board/dealing/block_generate_manager.h"
#include "board/dealing/block_item_reward_manager.h"
#include "board/dealing/level_reward_handlers.h"
#include "board/rules/ai/ai_manager.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/dc_block_module.h"
#include "board/rules/game_grid_handler.h"
#include "board/rules/game_module.h"
#include "board/rules/play_core.h"
#include "core/time/scheduler.h"
#include "data/config/config_manager.h"
#include "engine/context.h"
#include "engine/json.h"
#include "engine/log.h"
#include "modes/levels/dc/dc_manager.h"
#include "patterns.h"

namespace tessgrid {
namespace {

// The table size comes from DcManager, so the loops below, the per-day search arrays and the
// game's own table stay the same length.
constexpr int DAYS = DcManager::TableDays;
// Two bands are in use. The search accepts a day when its reach lies within AIM plus or minus
// MARGIN, 0.4 to 0.6, which is 24 to 36 wins in the default 60 games. The closing check uses the
// wider LOW_REACH to HIGH_REACH, so a day accepted near an edge can drift a little when replayed
// and still pass.
constexpr double LOW_REACH = 0.2, HIGH_REACH = 0.8, AIM = 0.5, MARGIN = 0.1;
constexpr int SEARCH_ROUNDS = 20;
// Targets are multiples of this, and it is also the smallest target the search can set.
constexpr int TARGET_STEP = 10;
// Limit on passes of the play loop per game. A pass that waits for a deal counts as much as a
// placement.
constexpr int MOVE_GUARD = 3000;
// Pieces that read well as a day's opening: bars, squares, corners and the T, S and L shapes.
const std::vector<int> OPENING_PIECES = {104, 105, 106, 107, 110, 111, 112, 116, 117, 118, 119, 120, 121, 122,
                                         123, 124, 125, 126, 129, 130, 131, 132, 133, 134, 136, 137, 138};

struct Options {
  int games = 60;
  unsigned seed = 7;
  std::string out;
};

// Analytics sink that drops everything. The constant transaction id is enough because none of the
// other calls look at it.
class NoAnalytics : public AnalyticsBase {
 public:
  void SetUserProperty(const std::string&, const std::string&) override {}
  void SetEventProperty(const std::string&, const std::string&) override {}
  void SetWEXU(const std::string&) override {}
  std::int64_t BeginTransaction(const std::string&) override { return 1; }
  void AddEventPairString(std::int64_t, const std::string&, const std::string&) override {}
  void AddEventPairInt(std::int64_t, const std::string&, std::int32_t) override {}
  void AddEventPairFloat(std::int64_t, const std::string&, float) override {}
  void AddEventPairBool(std::int64_t, const std::string&, bool) override {}
  void AddEventPairDouble(std::int64_t, const std::string&, double) override {}
  void Send(std::int64_t, std::int32_t) override {}
  std::string GetUUID() override { return "dailygen"; }
};

// The bot plays without rotate items: the count is zero and spending one is refused, so targets
// are measured on plain placement.
class NoWallet : public IRotateWallet {
 public:
  int ItemCount() const override { return 0; }
  bool CostRotateItem() override { return false; }
  bool InRotateMode() const override { return false; }
  void AddFromBlockItem(bool) override {}
  void AddStar(int, bool) override {}
};

// One entry of the table. In rows, '.' is an empty cell, '#' a plain block and '1' to '3' a block
// under that many layers. The target and reach stay 0 until the search in main fills them.
struct Day {
  std::string pattern;
  std::vector<std::string> rows;
  std::vector<int> pieces;
  int target = 0;
  double reach = 0;
};

// The n-th day's picture: the figures in order, then again mirrored with the middle rows iced.
Day Picture(int n) {
  const auto& all = dailygen::Patterns();
  // The index wraps round the figure list. With 40 figures, say, day 39 would be the last plain
  // one and day 40 the first figure again, mirrored and iced.
  const dailygen::Pattern& p = all[n % all.size()];
  bool iced = n >= static_cast<int>(all.size());
  Day day;
  day.pattern = iced ? fmt::format("{} on ice", p.name) : p.name;
  for (int r = 0; r < 9; ++r) {
    std::string row = p.rows[r];
    if (iced) {
      // Mirrors left to right, so column 0 becomes column 8. Of the middle rows 3 to 5, filled
      // cells then get one layer of ice and empty cells stay empty.
      std::reverse(row.begin(), row.end());
      if (r >= 3 && r <= 5)
        for (char& c : row)
          if (c == '#') c = '1';
    }
    day.rows.push_back(row);
  }
  return day;
}

// Tells whether a row, column or 3x3 box is already complete before the first move. Iced cells
// count as filled.
bool HasFullGroup(const std::vector<std::string>& rows) {
  auto filled = [&](int r, int c) { return rows[r][c] != '.'; };
  for (int i = 0; i < 9; ++i) {
    bool row = true, column = true, box = true;
    for (int j = 0; j < 9; ++j) {
      row = row && filled(i, j);
      column = column && filled(j, i);
      // Box i, cell j: i % 3 picks the band of rows and i / 3 the band of columns. For i = 4 and j
      // = 5 this gives row 3 + 2 = 5 and column 3 + 1 = 4, inside the centre box.
      box = box && filled((i % 3) * 3 + j % 3, (i / 3) * 3 + j / 3);
    }
    if (row || column || box) return true;
  }
  return false;
}

// Puts a picture on the shared game grid, replacing what was there. A '2' becomes a filled cell
// with layer count 2, and a '#' a filled cell with layer count 0. The block state is refreshed
// after the grid is set, since it has to describe the new picture.
void LayOut(const std::vector<std::string>& rows) {
  BoolGrid data{};
  IntGrid layers{};
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      char ch = rows[r][c];
      data[r][c] = ch != '.';
      layers[r][c] = ch >= '1' && ch <= '3' ? ch - '0' : 0;
    }
  GameGridHandler::Instance().SetGridData(data, &layers);
  BlockDataManager::Instance().UpdateBlockState(true);
}

// Three different opening pieces that each fit the picture, drawn from the pleasant list.
std::vector<int> ChoosePieces(const Day& day, std::mt19937& rng) {
  // The picture must be on the grid before the fit tests. Each piece is tested alone against the
  // untouched picture, so the three chosen need not all fit together.
  LayOut(day.rows);
  std::vector<int> fitting;
  for (int id : OPENING_PIECES)
    if (BlockDataManager::Instance().IsPossibleFill(id)) fitting.push_back(id);
  // One generator serves all days in turn, so a change to an earlier picture or to the piece list
  // can alter the pieces of later days too.
  std::shuffle(fitting.begin(), fitting.end(), rng);
  // May return fewer than three; main checks the count and stops the run.
  fitting.resize(std::min<std::size_t>(3, fitting.size()));
  return fitting;
}

// Used both for the table the bot plays and for the one written out, so targets are measured on
// the same data that is delivered.
std::string TableJson(const std::vector<Day>& days) {
  Json root = Json::Object();
  JsonView list = root.View().Set("days");
  list.MakeArray();
  for (const Day& d : days) {
    JsonView v = list.Append();
    v.MakeObject();
    v.Set("pattern").SetString(d.pattern);
    JsonView rows = v.Set("rows");
    rows.MakeArray();
    for (const auto& r : d.rows) rows.Append().SetString(r);
    JsonView pieces = v.Set("pieces");
    pieces.MakeArray();
    for (int id : d.pieces) pieces.Append().SetInt(id);
    v.Set("target").SetInt(d.target);
    // Rounded to two decimals for reading: 28 of 60 games, 0.4667, is written as 0.47.
    v.Set("botReach").SetNumber(std::round(d.reach * 100) / 100);
  }
  return root.View().Dump(1);
}

// The share of the bot's games on day `n` that reach the table's target.
double Reach(int n, int games, AIAlpha& bot) {
  // Plays whatever table DcManager holds now, so SetDataBytes and Create must have run since the
  // last change of targets. Day n is played under the date n days after 1 January 2026.
  auto& mgr = BlockManager::Instance();
  auto* module = static_cast<TraditionBlockModule*>(mgr.Active());
  LocalDateTime date = DateExtension::AddDays(DateExtension::MakeLocal(2026, 1, 1), n);
  DcManager& dc = *DcManager::Instance();
  int reached = 0;
  for (int g = 0; g < games; ++g) {
    DCHandler::StartDc(date, StartGameSource::DcScr, true);
    mgr.StartGame(StartGameSource::DcScr);
    for (int guard = 0; guard < MOVE_GUARD && !module->IsGameOver(); ++guard)
      if (!bot.Step()) {
        Scheduler::Update();
        Scheduler::Update();
      }
    // A score equal to the target counts as reached. A game stopped by MOVE_GUARD is judged by its
    // score so far.
    reached += mgr.CurScore >= dc.GetTargetScore();
  }
  return static_cast<double>(reached) / games;
}

int Usage() {
  std::puts("usage: tessgrid-dailygen [--games N] [--seed N] [--out FILE]");
  return 0;
}

}  // namespace
}  // namespace tessgrid

// Runs in stages: options, set-up of the rules without a window, pictures and pieces, target
// search, final measurement, output. The exit code is 0 when every day ends inside the band.
int main(int argc, char** argv) {
  using namespace tessgrid;
  Options o;
  constexpr const char* NAME = "tessgrid-dailygen";
  using tooling::BadOption;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") return Usage();
    if (a != "--games" && a != "--seed" && a != "--out") return BadOption(NAME, fmt::format("unknown option '{}'", a));
    if (i + 1 >= argc) return BadOption(NAME, a + " needs a value");
    // The next argument is taken as the value whatever it looks like, so "--out --help" names a
    // file.
    std::string v = argv[++i];
    if (a == "--out") {
      o.out = v;
      continue;
    }
    std::optional<std::int64_t> n = a == "--games" ? tooling::WholeNumber(v, 1, 1000000)
                                                   : tooling::WholeNumber(v, 0, std::numeric_limits<unsigned>::max());
    if (!n)
      return BadOption(
          NAME, fmt::format("{} takes a whole number {}, not '{}'", a, a == "--games" ? "above 0" : "from 0", v));
    if (a == "--games")
      o.games = static_cast<int>(*n);
    else
      o.seed = static_cast<unsigned>(*n);
  }
  // Errors go to stderr, which leaves stdout free for the table.
  log::SetSink([](log::Level level, std::string_view text) {
    if (level == log::Level::Error) std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
  });
  GameAnalytics::InitWith(AnalyticsSettings{}, std::make_unique<NoAnalytics>());
  auto& ctx = Context::Get();
  ctx.assetDir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data";
  // The process id in the name keeps two runs at the same time out of each other's folder.
  auto scratch = std::filesystem::temp_directory_path() / fmt::format("tessgrid_dailygen_{}", ::getpid());
  std::filesystem::create_directories(scratch);
  ctx.dataDir = scratch;
  ctx.random.seed(o.seed);
  // The selectors are fixed rather than taken from options, and are set before the configuration
  // is loaded. The managers' InitAfterAbTest calls follow once it is there.
  ConfigSelectors s;
  s.isAlgorithmTest190 = true;
  s.firstLaunchVersion = "1.9.5";
  s.behaviorLevel = "value:behavior_level_190";
  s.behaviorLevelExperience = "value:behavior_level_experience_190";
  s.daysSinceFirstLaunch = 5;
  ConfigManager::SetSelectors(s);
  ConfigManager::Initialize();
  NoWallet wallet;
  BoardContext::Get().switches = BoardSwitches::ForFirstLaunch("1.9.5");
  // The context keeps a pointer to this local, so the wallet has to live until the last game is
  // played.
  BoardContext::Get().rotateWallet = &wallet;
  BlockDataManager::Instance().InitAfterAbTest();
  BlockGenerateDataManager::Instance().InitAfterAbTest();
  BehaviorScoreManager::Instance().InitAfterAbTest();
  BlockItemRewardManager::Instance().InitAfterAbTest();
  auto& mgr = BlockManager::Instance();
  mgr.Init();
  // The Daily Challenge block module and reward handler are registered before the mode is staged,
  // and Reach later takes the active module from the manager.
  mgr.RegisterMode(EGameMode::Dc, std::make_unique<DcBlockModule>());
  BlockItemRewardManager::Instance().Register(EGameMode::Dc, std::make_unique<DcRewardHandler>());
  BoardContext::Get().currentMode = EGameMode::Dc;
  BoardContext::Get().playingDc = true;
  ModeControllers::Stage(EGameMode::Dc, EChangeModeStage::ChangeMode);
  ModeControllers::Stage(EGameMode::Dc, EChangeModeStage::AfterChangeMode);
  AIManager::Instance().Init();
  AIAlpha bot;
  bot.OnActivate();

  std::mt19937 rng(o.seed);
  std::vector<Day> days;
  for (int n = 0; n < DAYS; ++n) {
    Day day = Picture(n);
    if (HasFullGroup(day.rows)) {
      std::fprintf(stderr, "tessgrid-dailygen: the picture \"%s\" has a full group\n", day.pattern.c_str());
      return 1;
    }
    day.pieces = ChoosePieces(day, rng);
    if (day.pieces.size() < 3) {
      std::fprintf(stderr, "tessgrid-dailygen: fewer than three pieces fit \"%s\"\n", day.pattern.c_str());
      return 1;
    }
    days.push_back(day);
  }
  // Targets: a search per day between a target the bot passes too often and one it passes too
  // rarely, until its reach sits well inside the band (a margin for the luck of the deals).
  std::vector<int> tooLow(DAYS, 0), tooHigh(DAYS, 0);
  std::vector<bool> done(DAYS, false);
  // Every search starts here. In tooLow and tooHigh, 0 means that no bound is known yet, which
  // works because a target is at least TARGET_STEP.
  for (Day& d : days) d.target = 3000;
  for (int round = 0; round < SEARCH_ROUNDS; ++round) {
    // Targets changed in the last round, so the table is rebuilt and the manager created again
    // before any day is played. One rebuild serves all days of the round.
    DcManager::SetDataBytes(DcManager::BuildTable(TableJson(days)));
    DcManager::Create();
    int open = 0;
    for (int n = 0; n < DAYS; ++n) {
      if (done[n]) continue;
      Day& d = days[n];
      d.reach = Reach(n, o.games, bot);
      if (d.reach > AIM + MARGIN) {
        tooLow[n] = d.target;
      } else if (d.reach < AIM - MARGIN) {
        tooHigh[n] = d.target;
      } else {
        done[n] = true;
        continue;
      }
      ++open;
      // Doubles or halves until both bounds are known, then bisects. If 3000 is passed too often,
      // 6000 is tried; if that is too rare, 4500 follows; if that is again too easy, 5250.
      int next = tooHigh[n] == 0 ? d.target * 2 : tooLow[n] == 0 ? d.target / 2 : (tooLow[n] + tooHigh[n]) / 2;
      // Integer division rounds down to a multiple of ten, so 4875 becomes 4870, and the maximum
      // keeps the target from reaching 0.
      d.target = std::max(TARGET_STEP, next / TARGET_STEP * TARGET_STEP);
    }
    std::fprintf(stderr, "round %d: %d days still searching\n", round, open);
    if (open == 0) break;
  }
  // The last word: the reach of the targets as written.
  DcManager::SetDataBytes(DcManager::BuildTable(TableJson(days)));
  // The last search round can move a target after measuring it, so all days are played again here,
  // settled ones included, and these figures replace the earlier reach.
  DcManager::Create();
  int outside = 0;
  for (int n = 0; n < DAYS; ++n) {
    days[n].reach = Reach(n, o.games, bot);
    // The edges count as inside: with 60 games, 12 to 48 wins pass.
    outside += days[n].reach < LOW_REACH || days[n].reach > HIGH_REACH;
  }
  std::string text = TableJson(days) + "\n";
  if (o.out.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
  } else {
    std::ofstream(o.out) << text;
  }
  std::filesystem::remove_all(scratch);
  std::fprintf(stderr, "%d of %d days outside the band\n", outside, DAYS);
  // The table has been output even when this returns 1; the code tells a calling script that some
  // day missed the band.
  return outside == 0 ? 0 : 1;
}
