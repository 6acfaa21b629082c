// Screen figures: a frame of scrolling a 10,000-row table view (the views in sight are re-bound,
// none are made), and showing and closing a cached dialog through the screen manager.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <vector>

#include "allocation_counter.h"
#include "core/ui/base_ui.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ex_limit_table_view.h"
#include "engine/layout/box_layout.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace tessgrid {
namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr int ROWS = 10000;
constexpr float ROW_HEIGHT = 160;

// Binding a row copies one int and nothing more, so the frame time reflects the table and the
// layout rather than the content of the rows.
struct RowView final : scene::ComponentOf<RowView, ExTableViewItem<int>> {
  int shown = 0;
  void UpdateView() override { shown = _data; }
};

void BM_TableViewScrollFrame(benchmark::State& state) {
  scene::Scene scene;
  scene::Node* viewport = scene.Root().CreateChild("Viewport");
  viewport->SetSizeDelta({1080, 1600});
  scene::Node* content = viewport->CreateChild("Content");
  // One column of cells 160 high: the viewport of 1600 shows ten full rows.
  auto* grid = content->Add<layout::GridLayout>();
  grid->cell = {1080, ROW_HEIGHT};
  grid->columns = 1;
  // The table receives bare pointers to the template and to the rows. Both are declared before the
  // view, so they outlive it.
  auto templ = std::make_unique<scene::Node>("Row");
  templ->Add<RowView>();
  std::vector<int> rows(ROWS);
  std::iota(rows.begin(), rows.end(), 0);
  ExLimitTableView<int, RowView> view(content, templ.get());
  view.SetDatas(&rows);
  float y = 0, speed = 90;  // a quick fling: more than half a row a frame
  // Warms up by scrolling 120 * 90 = 10,800 units, or 67.5 rows, so the views needed for scrolling
  // are made before allocations are counted.
  for (int i = 0; i < 120; ++i) {
    content->SetPosition({0, y += speed});
    scene.Update(STEP);
  }
  long before = bench::AllocationCount();
  for (auto _ : state) {
    y += speed;
    // Turns round just past either end. The upper limit is 1,600,000 - 1600 = 1,598,400; a step to
    // 1,598,490 flips the speed, and the next frame is back on the limit, so the direction does
    // not flip twice.
    if (y > ROWS * ROW_HEIGHT - 1600 || y < 0) speed = -speed;
    content->SetPosition({0, y});
    scene.Update(STEP);
  }
  state.counters["live_views"] = static_cast<double>(view.LiveCount());
  state.counters["views_made"] = view.CreatedCount();
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TableViewScrollFrame);

// Adds nothing to BaseUI, so the figure is the cost of showing and closing and not of a dialog's
// own logic.
struct PlainLogic final : scene::ComponentOf<PlainLogic, BaseUI> {};

void BM_ShowAndCloseCachedDialog(benchmark::State& state) {
  // The logic is found by this string, so it must match the name given to AddUIInfoAttribute and
  // be registered before the first Show.
  scene::ComponentRegistry::Get().Register<PlainLogic>("BenchLogic");
  scene::Scene scene;
  auto* ui = scene.Root().CreateChild("UIRoot")->Add<UIManager>();
  // Builds a small view in memory, one node with twenty children, so no file is read.
  ui->SetViewLoader([](const std::string&, scene::Node* parent) {
    scene::Node* n = parent->CreateChild("view");
    for (int i = 0; i < 20; ++i) n->CreateChild("w");
    return n;
  });
  ui->AddUIInfoAttribute(UIType::Setting, UILayer::Dialog, "BenchLogic", "Bench/Setting", UIOption::Cache);
  for (auto _ : state) {
    ui->Show(UIType::Setting);
    ui->Close(UIType::Setting);
  }
}
BENCHMARK(BM_ShowAndCloseCachedDialog);

}  // namespace
}  // namespace tessgrid
