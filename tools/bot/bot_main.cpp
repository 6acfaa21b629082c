// tessgrid-bot: plays classic games with the self-play bot, without a window, and prints what the
// dealing tables make of them: game length in deals, scores, and the items the board paid out.
//
//   tessgrid-bot [--games N] [--levels 1,2,...] [--version 1.9.5] [--seed N] [--free] [--markdown]
//                [--switch NAME=0|1]...
//   tessgrid-bot --career [--games N] [--seed N] [--version 1.9.5]
//   tessgrid-bot --collection [--games N] [--seed N]
//
// With --career it plays N games in a row as one player does, each game starting at the level the
// last one ended on, and prints the first game whose score reached each unlock score.
//
// With --collection it plays every challenge of the shipped Collection pack N times from its
// starting board and prints how many games of each it won.
//
// Each level is held for the whole of every game unless --free lets the level rise as a player's
// would. The tables come from the build's data folder beside the program.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "../tool_options.h"
#include "analytics/game_analytics.h"
#include "board/dealing/behavior_score_manager.h"
#include "board/dealing/block_generate_behavior_handler.h"
#include "board/dealing/block_generate_handler.h"
#include "board/dealing/block_generate_manager.h"
#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/ai/ai_manager.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/game_module.h"
#include "board/rules/play_core.h"
#include "board/rules/tradition_block_module.h"
#include "core/time/scheduler.h"
#include "data/config/config_manager.h"
#include "engine/context.h"
#include "engine/log.h"
#include "modes/activity/activity_manager.h"
#include "modes/activity/activity_switch_filter.h"
#include "modes/activity/collection/collection_activity_player.h"
#include "modes/activity/collection/collection_block_module.h"
#include "modes/activity/collection/collection_reward_handler.h"
#include "modes/activity/collection/game_module_collection.h"

namespace tessgrid {
namespace {

struct Options {
  int games = 200;
  std::vector<int> levels{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::string version = "1.9.5";
  unsigned seed = 1;
  bool free = false;
  bool markdown = false;
  bool collection = false;
  bool career = false;
  std::vector<std::pair<std::string, bool>> switches;  // rule switches turned to their other side
};

struct GameResult {
  int deals = 0, score = 0, stars = 0, rotates = 0, endLevel = 0;
  bool unfinished = false;  // still going when the step limit came
};

// Steps (placements, or frames waiting for a deal) a classic game may take before the bot stops
// it: far beyond the longest game at any level, so the figures are of finished games.
constexpr int STEP_LIMIT = 200000;

// The bot's games report nothing.
class SilentAnalytics : public AnalyticsBase {
 public:
  void SetUserProperty(const std::string&, const std::string&) override {}
  void SetEventProperty(const std::string&, const std::string&) override {}
  void SetWEXU(const std::string&) override {}
  std::int64_t BeginTransaction(const std::string&) override { return ++_next; }
  void AddEventPairString(std::int64_t, const std::string&, const std::string&) override {}
  void AddEventPairInt(std::int64_t, const std::string&, std::int32_t) override {}
  void AddEventPairFloat(std::int64_t, const std::string&, float) override {}
  void AddEventPairBool(std::int64_t, const std::string&, bool) override {}
  void AddEventPairDouble(std::int64_t, const std::string&, double) override {}
  void Send(std::int64_t, std::int32_t) override {}
  std::string GetUUID() override { return "bot"; }

 private:
  std::int64_t _next = 0;
};

class Wallet : public IRotateWallet {
 public:
  int ItemCount() const override { return 0; }
  bool CostRotateItem() override { return false; }
  bool InRotateMode() const override { return false; }
  void AddFromBlockItem(bool) override { ++rotates; }
  void AddStar(int count, bool) override { stars += count; }
  int rotates = 0, stars = 0;
};

int Usage() {
  std::puts(
      "usage: tessgrid-bot [--games N] [--levels 1,2,...] [--version X.Y.Z] [--seed N] [--free] "
      "[--markdown] [--switch NAME=0|1]...\n       tessgrid-bot --career [--games N] [--seed N] [--version X.Y.Z]\n"
      "       tessgrid-bot --collection [--games N] [--seed N]");
  return 0;
}

// A bad option: one line, and exit code 2.
int Usage(const std::string& error) {
  return tooling::BadOption("tessgrid-bot", error);
}

bool ParseLevels(const std::string& text, std::vector<int>& out) {
  out.clear();
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',')) {
    std::optional<std::int64_t> level = tooling::WholeNumber(item, 1, 100000);
    if (!level) return false;
    out.push_back(static_cast<int>(*level));
  }
  return !out.empty();
}

void Setup(const Options& o, Wallet& wallet) {
  auto& ctx = Context::Get();
  auto exe = std::filesystem::read_symlink("/proc/self/exe");
  ctx.assetDir = exe.parent_path() / "data";
  // Nothing is saved: the bot's games leave no files behind.
  ctx.dataDir.clear();
  ctx.random.seed(o.seed);
  bool is190 = o.version >= std::string("1.9.5");
  ConfigSelectors s;
  s.isAlgorithmTest190 = is190;
  s.firstLaunchVersion = o.version;
  s.behaviorLevel = is190 ? "value:behavior_level_190" : "";
  s.behaviorLevelExperience = is190 ? "value:behavior_level_experience_190" : "";
  s.daysSinceFirstLaunch = 5;
  ConfigManager::SetSelectors(s);
  ConfigManager::Initialize();
  BoardContext::Get().switches = BoardSwitches::ForFirstLaunch(o.version);
  for (const auto& [name, on] : o.switches) BoardContext::Get().switches.Set(name, on);
  BoardContext::Get().rotateWallet = &wallet;
  BlockDataManager::Instance().InitAfterAbTest();
  BlockGenerateHandler::Instance().InitAfterAbTest();
  BlockGenerateDataManager::Instance().InitAfterAbTest();
  BehaviorScoreManager::Instance().InitAfterAbTest();
  BlockItemRewardManager::Instance().InitAfterAbTest();
  BlockManager::Instance().Init();
}

// `level` 0 plays on at the level the last game left.
GameResult PlayOne(int level, bool hold, AIAlpha& bot) {
  auto& behaviour = BehaviorScoreManager::Instance();
  if (level > 0) behaviour.ResetLevel(level);
  auto& mgr = BlockManager::Instance();
  mgr.RestartGame(StartGameSource::EndingScr);
  // A level-control game is played at the level it was given.
  const bool control = behaviour.IsUnderLevelControl();
  if (!control && level > 0) behaviour.ResetLevel(level);
  GameResult result;
  auto* module = static_cast<TraditionBlockModule*>(mgr.Active());
  // The rules take the items off the cleared cells and pay them inside the move.
  auto clears = BlockItemRewardManager::OnItemsPaid().connect([&](const std::vector<PaidItem>& paid) {
    for (const PaidItem& item : paid) {
      result.stars += item.kind == BlockItemRewardManager::Star;
      result.rotates += item.kind == BlockItemRewardManager::Item;
    }
  });
  for (int guard = 0; guard < STEP_LIMIT && !module->IsGameOver(); ++guard) {
    if (!bot.Step()) {
      // The next deal comes on a later frame.
      Scheduler::Update();
      Scheduler::Update();
    }
    if (hold && !control && behaviour.GetLevel() != level) behaviour.ResetLevel(level);
  }
  clears.disconnect();
  result.deals = mgr.Core()->Round;
  result.score = mgr.CurScore;
  result.endLevel = behaviour.GetLevel();
  result.unfinished = !module->IsGameOver();
  return result;
}

double Quantile(std::vector<int> v, double q);

// One player's games in a row from level 1: the first game (counted from 1) whose score reached
// each unlock score, 0 for none, and where the level and the scores stood at the end.
void PlayCareer(const Options& o, AIAlpha& bot) {
  constexpr int UNLOCKS[] = {1000, 3000, 6000, 8000};
  int first[std::size(UNLOCKS)] = {};
  int best = 0;
  std::vector<int> scores, levels;
  for (int g = 0; g < o.games; ++g) {
    GameResult r = PlayOne(g == 0 ? 1 : 0, false, bot);
    best = std::max(best, r.score);
    scores.push_back(r.score);
    levels.push_back(r.endLevel);
    for (std::size_t i = 0; i < std::size(UNLOCKS); ++i)
      if (!first[i] && r.score >= UNLOCKS[i]) first[i] = g + 1;
  }
  const std::size_t tail = std::min<std::size_t>(scores.size(), 50);
  std::vector<int> last(scores.end() - tail, scores.end());
  // How rare the unlock scores are once the level has settled, past the first 20 games.
  int later6000 = 0, later8000 = 0;
  for (std::size_t g = 20; g < scores.size(); ++g) {
    later6000 += scores[g] >= 6000;
    later8000 += scores[g] >= 8000;
  }
  std::printf(
      "{\"games\":%d,\"first1000\":%d,\"first3000\":%d,\"first6000\":%d,\"first8000\":%d,\"best\":%d,"
      "\"levelAfter10\":%d,\"endLevel\":%d,\"lastMedianScore\":%.0f,\"lastBestTenth\":%.0f,"
      "\"gamesPast20\":%d,\"past20Over6000\":%d,\"past20Over8000\":%d}\n",
      o.games, first[0], first[1], first[2], first[3], best, levels[std::min<std::size_t>(levels.size(), 10) - 1],
      levels.back(), Quantile(last, 0.5), Quantile(last, 0.9), std::max(0, o.games - 20), later6000, later8000);
}

// The shipped garden event, played challenge by challenge; false when its pack makes no activity.
bool PlayCollection(const Options& o, AIAlpha& bot, GameModuleTraditional& classic) {
  constexpr int SHIPPED_PACK = 201;
  constexpr std::int64_t DAY_MS = 86400000;
  ActivityManager::RegisterPlayerType(EActivityType::Collection,
                                      [] { return std::make_unique<CollectionActivityPlayer>(); });
  ActivityManager::Create().InitAfterAbTest();
  ActivitySwitch s;
  s.Id = SHIPPED_PACK;
  s.Type = static_cast<int>(EActivityType::Collection);
  s.StartTime = ActivitySwitchFilter::LocalNowMs() - DAY_MS;
  s.EndTime = ActivitySwitchFilter::LocalNowMs() + DAY_MS;
  s.LocalRes = true;
  ActivityManager::Instance()->TryToSetActivityPlayer(s);
  CollectionActivityPlayer* player = CollectionActivityManager::Player();
  if (!player) return false;
  auto& mgr = BlockManager::Instance();
  mgr.RegisterMode(EGameMode::Collection, std::make_unique<CollectionBlockModule>());
  BlockItemRewardManager::Instance().Register(EGameMode::Collection, std::make_unique<CollectionRewardHandler>());
  classic.ExitMode();
  GameModuleCollection collection;
  collection.EnterMode(StartCollectionArg{player, static_cast<int>(StartGameSource::RestartBtn)});
  auto* module = static_cast<CollectionBlockModule*>(mgr.Active());
  int levelsWon = 0;
  for (int id = 1; id <= player->GetChallengeCount(); ++id) {
    int wins = 0, deals = 0;
    for (int g = 0; g < o.games; ++g) {
      player->SetCurrentChallengeID(id);
      mgr.RestartGame(StartGameSource::RestartBtn);
      for (int guard = 0; guard < 6000 && !module->IsGameOver(); ++guard)
        if (!bot.Step()) {
          Scheduler::Update();
          Scheduler::Update();
        }
      wins += module->IsWon();
      deals += mgr.Core()->Round;
    }
    levelsWon += wins > 0;
    std::printf("{\"challenge\":%d,\"target\":%d,\"games\":%d,\"won\":%d,\"meanDeals\":%.1f}\n", id,
                player->GetChallengeLevelConfigByID(id).TargetCount, o.games, wins,
                static_cast<double>(deals) / o.games);
    std::fflush(stdout);
  }
  std::printf("{\"challenges\":%d,\"wonInSomeGame\":%d}\n", player->GetChallengeCount(), levelsWon);
  collection.ExitMode();
  ActivityManager::Destroy();
  return true;
}

double Quantile(std::vector<int> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  double pos = q * (v.size() - 1);
  std::size_t i = static_cast<std::size_t>(pos);
  double f = pos - i;
  return i + 1 < v.size() ? v[i] * (1 - f) + v[i + 1] * f : v[i];
}

}  // namespace
}  // namespace tessgrid

int main(int argc, char** argv) {
  using namespace tessgrid;
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--help" || a == "-h") return Usage();
    if (a == "--free") {
      o.free = true;
    } else if (a == "--collection") {
      o.collection = true;
    } else if (a == "--career") {
      o.career = true;
    } else if (a == "--markdown") {
      o.markdown = true;
    } else if (a == "--switch") {
      const char* v = value();
      std::string text = v ? v : "";
      std::size_t eq = text.find('=');
      BoardSwitches probe;
      if (eq == std::string::npos || (text.substr(eq + 1) != "0" && text.substr(eq + 1) != "1") ||
          !probe.Set(text.substr(0, eq), true))
        return Usage("--switch needs NAME=0 or NAME=1, NAME a switch of the board rules");
      o.switches.emplace_back(text.substr(0, eq), text.substr(eq + 1) == "1");
    } else if (a == "--games" || a == "--seed" || a == "--levels" || a == "--version") {
      const char* v = value();
      if (!v) return Usage(fmt::format("{} needs a value", a));
      if (a == "--games" || a == "--seed") {
        std::optional<std::int64_t> n = a == "--games"
                                            ? tooling::WholeNumber(v, 1, 100000000)
                                            : tooling::WholeNumber(v, 0, std::numeric_limits<unsigned>::max());
        if (!n)
          return Usage(
              fmt::format("{} takes a whole number {}, not '{}'", a, a == "--games" ? "above 0" : "from 0", v));
        if (a == "--games") o.games = static_cast<int>(*n);
        if (a == "--seed") o.seed = static_cast<unsigned>(*n);
      }
      if (a == "--levels" && !ParseLevels(v, o.levels)) return Usage("--levels needs numbers separated by commas");
      if (a == "--version") o.version = v;
      if (o.games <= 0) return Usage("--games must be positive");
    } else {
      return Usage(fmt::format("unknown option '{}'", a));
    }
  }
  log::SetSink([](log::Level level, std::string_view text) {
    if (level == log::Level::Error && !text.starts_with("bot "))
      std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
  });
  GameAnalytics::InitWith(AnalyticsSettings{}, std::make_unique<SilentAnalytics>());
  Wallet wallet;
  Setup(o, wallet);
  AIManager::Instance().Init();
  AIAlpha bot;
  bot.OnActivate();
  GameModuleTraditional classic;
  classic.EnterMode(ModuleTraditionalArgs{StartGameSource::SplashScr});
  if (o.collection) {
    if (!PlayCollection(o, bot, classic)) {
      std::fprintf(stderr, "tessgrid-bot: the shipped Collection pack makes no activity\n");
      return 1;
    }
    return 0;
  }
  if (o.career) {
    PlayCareer(o, bot);
    return 0;
  }
  if (o.markdown)
    std::printf(
        "| level | median deals | games of 10+ deals | median score | best tenth scores | best score | stars per game "
        "| rotate items per game | unfinished |\n|---|---|---|---|---|---|---|---|---|\n");
  for (int level : o.levels) {
    std::vector<int> deals, scores;
    int stars = 0, rotates = 0, longGames = 0, unfinished = 0;
    for (int g = 0; g < o.games; ++g) {
      GameResult r = PlayOne(level, !o.free, bot);
      deals.push_back(r.deals);
      scores.push_back(r.score);
      stars += r.stars;
      rotates += r.rotates;
      longGames += r.deals >= 10;
      unfinished += r.unfinished;
    }
    double n = o.games;
    if (o.markdown)
      std::printf("| %d | %.0f | %.1f%% | %.0f | %.0f | %d | %.2f | %.2f | %d |\n", level, Quantile(deals, 0.5),
                  100.0 * longGames / n, Quantile(scores, 0.5), Quantile(scores, 0.9),
                  *std::max_element(scores.begin(), scores.end()), stars / n, rotates / n, unfinished);
    else
      std::printf(
          "{\"level\":%d,\"games\":%d,\"medianDeals\":%.1f,\"tenOrMore\":%.3f,\"medianScore\":%.0f,\"p90Score\":%.0f,"
          "\"bestScore\":%d,\"starsPerGame\":%.2f,\"rotatesPerGame\":%.2f,\"padded\":%d,\"unfinished\":%d}\n",
          level, o.games, Quantile(deals, 0.5), longGames / n, Quantile(scores, 0.5), Quantile(scores, 0.9),
          *std::max_element(scores.begin(), scores.end()), stars / n, rotates / n,
          BlockGenerateBehaviorHandler::Instance().paddedDeals, unfinished);
    std::fflush(stdout);
  }
  return 0;
}
