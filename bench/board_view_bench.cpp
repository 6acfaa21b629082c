// Board figures: a full board bursting in a clear, with its badge and points, stays within a few
// batches, and a board at rest is not drawn again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "board/rules/game_grid_handler.h"
#include "board/screens/board_screens.h"
#include "board/screens/cool_effect.h"
#include "board/view/board_image.h"
#include "board/view/board_panel.h"
#include "core/ui/ui_components.h"
#include "core/widgets/view_pool.h"
#include "engine/app/game_loop.h"
#include "engine/assets/asset_bundle.h"
#include "engine/context.h"
#include "engine/i18n/localization.h"
#include "engine/layout/layout_library.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/text/text_engine.h"
#include "progression/rewards/base_anim_manager.h"

namespace tessgrid {
namespace {

constexpr int CLEAR_EVERY = 40;  // frames between clears: each one's effects have about run out
constexpr int BIG_POP = 1200;

std::filesystem::path BundleRoot() {
  return std::filesystem::path(TESSGRID_BENCH_DATA) / "gameresources";
}

// The classic board screen's layout with every cell filled.
std::unique_ptr<scene::Scene> FullBoard(BoardPanel*& panel, CoolEffect** praise = nullptr) {
  render::AtlasSpriteLibrary::Instance().LoadBuilt(BundleRoot());
  if (auto fonts = assets::AssetBundle::Open(BundleRoot() / "fonts.ab")) text::LoadFonts(*fonts);
  if (auto texts = assets::AssetBundle::Open(BundleRoot() / "texts.ab")) i18n::AddTermsFromBundle(*texts);
  app::GameLoop::UseEngineServices();
  auto& registry = scene::ComponentRegistry::Get();
  RegisterCoreUIComponents(registry);
  registry.Register<ViewPoolDespawner>("ViewPoolDespawner");
  RegisterBoardScreens(registry);
  RegisterRewardAnimations(registry);  // the board's no-rotate card is built from them
  auto& lib = layout::LayoutLibrary::Get();
  lib.Clear();
  lib.AddBundles(BundleRoot());
  lib.SetSource(layout::LayoutLibrary::BundleSource(BundleRoot()));
  auto scene = std::make_unique<scene::Scene>();
  scene::Node* screen = lib.Instantiate("prefab/blockboard/traditionalblockboard", scene->Root());
  panel = screen ? screen->FindDeep("Board")->Get<BoardPanel>() : nullptr;
  // The praise overlay stands over the board as it does in the game.
  if (scene::Node* fx = praise ? lib.Instantiate("prefab/effect/cool_effect", scene->Root()) : nullptr)
    *praise = fx->Get<CoolEffect>();
  // The rules' grid agrees with the picture, whatever an earlier benchmark left in it.
  BoolGrid full{};
  for (auto& row : full) row.fill(true);
  GameGridHandler::Instance().SetGridData(full, nullptr);
  if (panel)
    for (int r = 0; r < BOARD_LINE; ++r)
      for (int c = 0; c < BOARD_LINE; ++c) panel->Controller()->SetValue(r, c, BoardImage::ImageIndexBlock);
  return scene;
}

int DrawCalls(const render::DrawList& list) {
  return static_cast<int>(std::count_if(list.commands.begin(), list.commands.end(), [](const render::Command& c) {
    return c.kind == render::Command::Kind::Draw;
  }));
}

void BM_FullBoardClearFrame(benchmark::State& state) {
  BoardPanel* panel = nullptr;
  CoolEffect* praise = nullptr;
  auto scene = FullBoard(panel, &praise);
  if (!panel || !praise) {
    state.SkipWithError("the board layout did not load");
    return;
  }
  app::GameLoop loop(*scene);
  loop.Run(2);
  LineFlags all;
  all.fill(true);
  int frame = 0, most = 0;
  for (auto _ : state) {
    if (frame++ % CLEAR_EVERY == 0) {
      // The burst with all the praise a big clear earns: the combo badge and the big pop.
      panel->PlayClearEffect(BOARD_LINE * 3, all, all, all);
      praise->PlayEffect(CoolEffectType::Combo12);
      CoolEffect::LastClearCount = BOARD_LINE * 3;
      praise->PlayScoreEffect(BIG_POP);
    }
    loop.Step(FrameClock::STEP);
    most = std::max(most, DrawCalls(loop.List()));
  }
  state.counters["most_draw_calls"] = most;
}
BENCHMARK(BM_FullBoardClearFrame)->Unit(benchmark::kMicrosecond);

void BM_BoardAtRest(benchmark::State& state) {
  BoardPanel* panel = nullptr;
  auto scene = FullBoard(panel);
  app::GameLoop loop(*scene);
  loop.Run(120);
  int drawn = 0;
  for (auto _ : state) drawn += loop.Step(FrameClock::STEP) ? 1 : 0;
  state.counters["frames_drawn"] = drawn;
}
BENCHMARK(BM_BoardAtRest);

}  // namespace
}  // namespace tessgrid
