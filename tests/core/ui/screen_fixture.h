// A screen root in a scene, with a view loader that builds the layouts of the tests in code
// and a frame pump that also moves animation and frees what was destroyed.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ui/base_ui.h"
#include "core/ui/ui_canvas.h"
#include "core/ui/ui_manager.h"
#include "engine/anim/animations.h"
#include "engine/files.h"
#include "engine/i18n/localization.h"
#include "engine/layout/layout_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "support/core_fixture.h"

namespace tessgrid::testing {

// Logs every hook, so tests can check the order of the life of a screen.
class JournalLogic : public scene::ComponentOf<JournalLogic, BaseUI> {
 public:
  static inline std::vector<std::string>* journal = nullptr;
  static inline bool backAnswer = true;

  void OnCreate() override { Log("create"); }
  void OnShow(bool reshow) override { Log(reshow ? "show:reshow" : "show"); }
  void OnClose() override { Log("close"); }
  void OnClearUp() override { Log("clearup"); }
  bool OnBackClicked() override {
    Log("back");
    return backAnswer;
  }
  void AddEvents() override { Log("add"); }
  void RemoveEvents() override { Log("remove"); }
  void OnOutAnimationFinished() override { Log("out-done"); }
  const std::any& Arg() const { return _arg; }
  UISourceType Source() const { return _source; }

 private:
  void Log(const char* what) {
    if (journal) journal->push_back(std::string(UITypeName(Type())) + ":" + what);
  }
};

class ScreenTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    JournalLogic::journal = &journal;
    JournalLogic::backAnswer = true;
    scene::ComponentRegistry::Get().Register<JournalLogic>("JournalLogic");
    scene_ = std::make_unique<scene::Scene>();
    scene::Node* root = scene_->Root().CreateChild("UIRoot");
    root->Stretch();
    ui = root->Add<UIManager>();
    ui->SetViewLoader([this](const std::string& path, scene::Node* parent) -> scene::Node* {
      auto it = layouts.find(path);
      if (it == layouts.end()) return nullptr;
      scene::Node* n = parent->CreateChild("view");
      n->Stretch();
      if (it->second) it->second(*n);
      loads.push_back(path);
      return n;
    });
    log::ResetErrorCount();
  }
  void TearDown() override {
    scene_.reset();
    anim::Animations::Get().Reset();
    JournalLogic::journal = nullptr;
    CoreTest::TearDown();
  }

  // A row for a test screen whose layout the loader knows.
  void AddScreen(UIType type, int options, UILayer layer = UILayer::Dialog,
                 std::function<void(scene::Node&)> build = nullptr) {
    std::string path = std::string("Test/") + std::string(UITypeName(type));
    layouts[path] = std::move(build);
    ui->AddUIInfoAttribute(type, layer, "JournalLogic", path, options);
  }

  // Loads the game's own layouts and the texts of `textsFile` (under assets/texts), and makes the
  // screens' views from those layouts instead of the test ones.
  void UseGameLayouts(const std::string& textsFile) {
    const std::filesystem::path assets = std::filesystem::path(TESSGRID_SOURCE_DIR) / "assets";
    std::string error;
    ASSERT_TRUE(layout::LayoutLibrary::Get().AddFolder(assets / "layouts", &error)) << error;
    ASSERT_TRUE(i18n::Localization::Get().AddTerms(*files::Read(assets / "texts" / textsFile), &error)) << error;
    ui->SetViewLoader([assets](const std::string& path, scene::Node* parent) -> scene::Node* {
      auto xml = files::Read(assets / "layouts" / (path + ".xml"));
      if (!xml) return nullptr;
      auto made = layout::LayoutLibrary::Get().Parse(*xml, path);
      if (!made) {
        ADD_FAILURE() << made.error;
        return nullptr;
      }
      return parent->AddChild(std::move(made.root));
    });
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      scene_->Update(static_cast<float>(FrameClock::STEP));
      anim::Animations::Get().Tick(static_cast<float>(FrameClock::STEP), static_cast<float>(FrameClock::STEP));
      scene_->LateUpdate(static_cast<float>(FrameClock::STEP));
      scene_->EndFrame();
    }
  }
  void RunSeconds(double s) { Run(static_cast<int>(s * 60 + 0.5)); }

  scene::Node* ScreenNode(UIType type) {
    BaseUI* logic = ui->GetShowingUILogic(type);
    return logic ? logic->GetNode() : nullptr;
  }

  std::unique_ptr<scene::Scene> scene_;
  UIManager* ui = nullptr;
  std::map<std::string, std::function<void(scene::Node&)>> layouts;
  std::vector<std::string> loads;
  std::vector<std::string> journal;
};

}  // namespace tessgrid::testing
