/*
 * Checks the toast, mask and confirm overlays with the layouts and texts from the source tree. The
 * fixture registers the core components, fills the shared layout library and replaces the view
 * loader before a test shows anything. Tests then find widgets by node name and pump frames to let
 * timers and tweens run. Two different toasts appear: the Toast screen opened with Show, and the
 * widget opened with ui->Toast.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "core/ui/legacy_overlays.h"
#include "core/ui/toast_logic.h"
#include "core/ui/ui_components.h"
#include "core/widgets/ui_button.h"
#include "engine/files.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/layout/layout_library.h"
#include "engine/scene/scene.h"
#include "engine/widgets/text.h"
#include "screen_fixture.h"

namespace tessgrid::testing {
namespace {

namespace fs = std::filesystem;

// The game's own layouts, read from the source tree by their lower-cased names.
std::optional<std::string> SourceLayout(std::string_view name) {
  // Searches the whole folder for each request, because a lower-cased name cannot be turned back
  // into a path where the file system minds case. A file Some/Name.xml is compared as some/name;
  // generic_string gives forward slashes on every platform.
  fs::path root = fs::path(TESSGRID_SOURCE_DIR) / "assets" / "layouts";
  for (auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".xml") continue;
    std::string rel = fs::relative(entry.path(), root).replace_extension().generic_string();
    // tolower is undefined for negative values other than EOF, which a plain char may hold, hence
    // the cast to unsigned char.
    for (char& c : rel) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (rel == name) return files::Read(entry.path());
  }
  return std::nullopt;
}

class OverlaysTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RegisterCoreUIComponents(scene::ComponentRegistry::Get());
    auto& lib = layout::LayoutLibrary::Get();
    // The library is shared between tests, so what an earlier one loaded has to go first.
    lib.Clear();
    // A fatal failure here ends SetUp and skips the test body, so no test runs on half-loaded
    // layouts.
    ASSERT_TRUE(lib.AddFolder(fs::path(TESSGRID_SOURCE_DIR) / "assets" / "layouts"));
    lib.SetSource(SourceLayout);
    // SourceLayout compares lower-cased names, so the manager's paths are folded the same way
    // before loading.
    ui->SetViewLoader([](const std::string& path, scene::Node* parent) -> scene::Node* {
      std::string name = path;
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      auto made = layout::LayoutLibrary::Get().Load(name);
      return made ? parent->AddChild(std::move(made.root)) : nullptr;
    });
    ui->InitUiInfoAttributes(false);
    auto terms = files::Read(fs::path(TESSGRID_SOURCE_DIR) / "assets" / "texts" / "core_ui.json");
    ASSERT_TRUE(terms && i18n::Localization::Get().AddTerms(*terms));
  }
  void TearDown() override {
    layout::LayoutLibrary::Get().Clear();
    ScreenTest::TearDown();
  }
  std::string ToastText() {
    // Gives an empty text when no toast is showing, so a match with a message also proves the
    // screen is open.
    BaseUI* toast = ui->GetShowingUILogic(UIType::Toast);
    return toast ? toast->GetNode()->FindDeep("Text")->Get<widgets::Text>()->GetText() : "";
  }
  // A press anywhere, seen on the next frame.
  void TapToast() {
    scene::Scene* scene = ui->GetNode()->GetScene();
    // Both halves of the tap come before the frame, and 1/60 s rounds to exactly one frame, so a
    // single update sees them together.
    scene->Input().Press({540, 300});
    scene->Input().Release();
    RunSeconds(1.0 / 60);
  }
};

TEST_F(OverlaysTest, TheToastScreenLeavesAfterTwoSecondsOrATap) {
  ui->Show(UIType::Toast, std::string("Well done"));
  EXPECT_EQ(ToastText(), "Well done");
  ui->Show(UIType::Toast, std::string("Other"));  // showing: its text stays
  EXPECT_EQ(ToastText(), "Well done");
  RunSeconds(1.9);
  EXPECT_TRUE(ui->IsUiOpened(UIType::Toast));
  RunSeconds(0.5);  // the timer, then the out tween
  EXPECT_FALSE(ui->IsUiOpened(UIType::Toast));

  ui->Show(UIType::Toast, std::string("Tap me"));
  RunSeconds(1);
  TapToast();
  EXPECT_TRUE(ui->GetShowingUILogic(UIType::Toast)->IsPlayingOutAnimation());
  RunSeconds(0.3);
  EXPECT_FALSE(ui->IsUiOpened(UIType::Toast));
  ui->Show(UIType::Toast, std::string("Next"));
  RunSeconds(1.5);  // the tapped toast's timer would have fired by now
  // The tapped toast opened more than 1 + 0.3 + 1.5 = 2.8 s ago, beyond its two seconds, while
  // this one is only 1.5 s old. A timer left over from the first would have closed it.
  EXPECT_TRUE(ui->IsUiOpened(UIType::Toast));
  EXPECT_EQ(log::ErrorCount(), 0);
}

TEST_F(OverlaysTest, TheBackKeyEasesTheToastOut) {
  ui->OnInit();
  ui->Show(UIType::Toast, std::string("Back"));
  ui->OnBackKey();
  // The back key only starts the out tween; the screen needs these frames to finish leaving.
  RunSeconds(0.3);
  EXPECT_FALSE(ui->IsUiOpened(UIType::Toast));
}

TEST_F(OverlaysTest, OneToastWidgetAtATimeAndItsClipEndsIt) {
  ui->Toast("a");
  // Dropped, not queued: the widget keeps the text a, and a new toast is accepted only once the
  // clip has ended.
  ui->Toast("b");
  EXPECT_TRUE(ui->ToastShowing());
  scene::Node* widget = scene_->Root().FindDeep("ToastWidget");
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->FindDeep("Text")->Get<widgets::Text>()->GetText(), "a");
  RunSeconds(2.6);
  EXPECT_FALSE(ui->ToastShowing());
  ui->Toast("c");
  EXPECT_TRUE(ui->ToastShowing());
}

TEST_F(OverlaysTest, MaskRunsItsCloseActionOnce) {
  int closed = 0;
  MaskUI::OnCloseAction = [&] { ++closed; };
  ui->Show(UIType::Mask, MaskUIArgs{"Loading the pictures"});
  MaskUI* mask = scene_->Root().FindDeep("MaskUI")->Get<MaskUI>();
  EXPECT_TRUE(mask->GetNode()->ActiveSelf());
  EXPECT_EQ(mask->GetNode()->FindDeep("Text")->Get<widgets::Text>()->GetText(), "Loading the pictures");
  mask->Close();
  // Closing hides the node without destroying it, so the pointer stays usable; the second call
  // must not run the action again.
  mask->Close();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(mask->GetNode()->ActiveSelf());
}

TEST_F(OverlaysTest, ConfirmRestartsKeepingOrClearingTheBest) {
  std::vector<std::string> calls;
  ConfirmUI::RestartGame = [&] { calls.push_back("restart"); };
  ConfirmUI::ClearBest = [&] { calls.push_back("clear"); };
  ui->OpenConfirmUI();
  scene::Node* confirm = scene_->Root().FindDeep("ConfirmUI");
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->ActiveSelf());
  EXPECT_EQ(confirm->FindDeep("Yes")->Find("Face/Label")->Get<widgets::Text>()->GetText(), "Keep best");
  input::PointerEvent e;
  Run(1);
  // Calls the handler directly with a default event, so neither position nor hit testing plays a
  // part.
  confirm->FindDeep("No")->Get<UIButton>()->OnPointerClick(e);
  // The order matters: the best is cleared before the new game starts.
  EXPECT_EQ(calls, (std::vector<std::string>{"clear", "restart"}));
  EXPECT_TRUE(confirm->ActiveSelf());  // easing out
  RunSeconds(0.3);
  EXPECT_FALSE(confirm->ActiveSelf());
  EXPECT_EQ(log::ErrorCount(), 0);
  // Both static callbacks refer to the local calls vector and must be unset before it goes out of
  // scope.
  ConfirmUI::RestartGame = nullptr;
  ConfirmUI::ClearBest = nullptr;
}

}  // namespace
}  // namespace tessgrid::testing
