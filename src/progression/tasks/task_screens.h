// The target task's widget on the classic board and its two dialogs: the task (with its free or
// paid replacement) and the stars paid for a finished one.
#pragma once
#include <vector>

#include <sigc++/connection.h>

#include "core/ui/base_ui.h"
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

namespace scene {
class ComponentRegistry;
}
namespace widgets {
class Image;
class Text;
}  // namespace widgets

class UIButton;
struct GameTaskEvent;

// The button that shows the current task, and shakes while its reward waits.
class TargetTaskWidget final : public scene::ComponentOf<TargetTaskWidget> {
 public:
  static constexpr const char* ResourcePath = "Prefab/UI/TargetTaskWidget";
  static constexpr double NotiInterval = 600;  // real seconds between two reminders

  TargetTaskWidget() = default;
  TargetTaskWidget(const TargetTaskWidget& o) : ComponentOf(o) {}

  void OnCreated() override;
  void OnDestroyed() override;
  // The game came back to the front.
  void OnFocus();

 private:
  void OnTaskEvent(const GameTaskEvent& e);
  void Refresh();
  void OnTap();

  UIButton* _button = nullptr;
  scene::Node* _item = nullptr;
  anim::TweenPtr _animation;
  double _nextShowTime = 0;
  std::vector<sigc::connection> _connections;
};

class TaskBoardLogic final : public scene::ComponentOf<TaskBoardLogic, BaseUI> {
 public:
  static constexpr float CloseMoveTime = 0.3f;

  TaskBoardLogic() = default;
  TaskBoardLogic(const TaskBoardLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  struct TaskBoardUI {
    widgets::Text *TextDes1 = nullptr, *TextDes3 = nullptr;
    widgets::Image* Image = nullptr;
    UIButton *Next = nullptr, *NextFree = nullptr, *Close = nullptr;
    scene::Node* main = nullptr;
  } _ui;

  void Fill();
  void OnNext();
  void UpdateButtons();
  void StartClose();

  bool _closing = false;
};

class TaskRewardLogic final : public scene::ComponentOf<TaskRewardLogic, BaseUI> {
 public:
  static constexpr int DefaultStars = 3;
  static constexpr float ShowTime = 3.0f;
  static constexpr float StarInterval = 0.05f;
  static constexpr float StarFlyTime = 0.5f;
  static constexpr float SpawnRadius = 100;

  TaskRewardLogic() = default;
  TaskRewardLogic(const TaskRewardLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;

 private:
  struct TaskRewardUI {
    scene::Node *starTemplate = nullptr, *spawnPoint = nullptr, *background = nullptr;
    widgets::Text* countText = nullptr;
  } _ui;

  Task Run(int stars);
  void FlyStar();

  std::vector<anim::TweenPtr> _flying;
  TaskGroup _tasks;
};

void RegisterTaskScreens(scene::ComponentRegistry& registry);
// Puts the task widget on the classic board while the feature runs.
void ConnectTaskWidget();

}  // namespace tessgrid
