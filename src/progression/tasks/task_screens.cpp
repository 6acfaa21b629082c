/*
 * Shows the current target task on the classic board and lets the player replace it or collect its
 * reward. The board widget redraws on task events; a tap opens the dialog for an open task or
 * collects a completed one. The dialog asks the manager for a replacement, free or after a
 * rewarded video, and refills itself from the event that follows. The event sent on collecting
 * makes the widget open the reward screen, which flies the stars to the score area and closes
 * itself. The screens hold no task state of their own: they look the manager up when needed and
 * accept that it may be null.
 */
#include "progression/tasks/task_screens.h"

#include <cctype>
#include <cmath>
#include <random>

#include "board/screens/block_board_base.h"
#include "board/view/board_action_temp.h"
#include "core/events/message_broker.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "data/resources/resource_manager.h"
#include "engine/anim/await.h"
#include "engine/anim/node_tweens.h"
#include "engine/context.h"
#include "engine/i18n/localization.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "progression/rotate_manager.h"
#include "progression/tasks/game_task_manager.h"
#include "screens/screens_hooks.h"
#include "services/ads/game_ad_manager.h"
#include "services/ads/game_ads_define.h"

namespace tessgrid {

namespace {
constexpr const char* WIDGET_NAME = "TargetTaskWidget";

// Null without a task, so callers check the row before reading it.
const TargetTaskConfig* RowOf(const GameTask* task) {
  return task ? Config<TargetTaskConfig>::Instance().GetData(task->TypeId()) : nullptr;
}

// "TaskIcon/task_combo" is the sprite "taskicon/task_combo".
std::string IconSprite(const TargetTaskConfig& row) {
  std::string path = "TaskIcon/" + row.des2;
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return path;
}

GameTaskManager* Tasks() {
  return GameTaskManager::Instance();
}

bool PlayingDc() {
  return ScreensHooks::PlayingDailyChallenge();
}
}  // namespace

// ---- TargetTaskWidget

void TargetTaskWidget::OnCreated() {
  scene::Node* root = GetNode();
  _button = root->Get<UIButton>();
  _item = root->FindDeep("Icon");
  if (_button) _connections.push_back(_button->OnClickAsObservable().connect([this] { OnTap(); }));
  _connections.push_back(MessageBroker::Receive<GameTaskEvent>([this](const GameTaskEvent& e) { OnTaskEvent(e); }));
  root->SetActive(Tasks() && Tasks()->CurrentTask());
}

// The subscriptions capture this widget and the wobble loops without end, so both must be stopped
// here.
void TargetTaskWidget::OnDestroyed() {
  for (auto& c : _connections) c.disconnect();
  if (_animation) _animation->Kill();
}

void TargetTaskWidget::OnFocus() {
  if (!PlayingDc() && Tasks()) Tasks()->TryToShowNewTask();
}

void TargetTaskWidget::Refresh() {
  GameTask* task = Tasks() ? Tasks()->CurrentTask() : nullptr;
  scene::Node* root = GetNode();
  // The widget also hides during the daily challenge, even though a task exists.
  if (!task || PlayingDc()) {
    root->SetActive(false);
    return;
  }
  root->SetActive(true);
  if (const TargetTaskConfig* row = RowOf(task))
    if (auto* icon = _item ? _item->Get<widgets::Image>() : nullptr) icon->SetSprite(IconSprite(*row));
  if (task->IsCompleted()) {
    // Refresh runs on task events of all types, so a wobble already playing is left alone instead
    // of being started again.
    if (_item && (!_animation || !_animation->IsPlaying())) {
      _animation = anim::RotateTo(*_item, 12, 0.12f);
      _animation->SetLoops(anim::Tween::INFINITE, anim::LoopType::Yoyo);
    }
  } else {
    // Killing the tween leaves the icon at whatever angle it had reached, so the rotation is set
    // back to 0 by hand.
    if (_animation) _animation->Kill();
    _animation.reset();
    if (_item) _item->SetRotation(0);
  }
}

void TargetTaskWidget::OnTaskEvent(const GameTaskEvent& e) {
  Refresh();
  // Refresh has just decided the visibility. Without a task or during the daily challenge the
  // widget is hidden, and the event opens no screen.
  if (!GetNode()->ActiveSelf()) return;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (e.Type == GameTaskEvent::EventType::GetReward) {
    ui->Show(UIType::TaskRewardBoard, e.Data);
  } else if (e.Type == GameTaskEvent::EventType::Noti) {
    // Noti events that arrive before NotiInterval has passed since the last opening are dropped. A
    // tap is not held back by this limit.
    const double now = Context::Get().clock.realTime;
    if (now < _nextShowTime) return;
    _nextShowTime = now + NotiInterval;
    ui->Show(UIType::TaskBoard, scene::Ref<scene::Node>(GetNode()));
  }
}

void TargetTaskWidget::OnTap() {
  GameTaskManager* tasks = Tasks();
  GameTask* task = tasks ? tasks->CurrentTask() : nullptr;
  if (!task) return;
  if (!task->IsCompleted()) {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::TaskBoard, scene::Ref<scene::Node>(GetNode()));
  } else if (!task->HasReceived()) {
    // GetReward can replace the current task before it returns, so the local task pointer must not
    // be used after this call.
    tasks->GetReward();
  }
}

// ---- TaskBoardLogic

void TaskBoardLogic::OnCreate() {
  _ui.TextDes1 = Bind<widgets::Text>("TextDes1");
  _ui.TextDes3 = Bind<widgets::Text>("TextDes3");
  _ui.Image = Bind<widgets::Image>("Image");
  _ui.Next = Bind<UIButton>("Next");
  _ui.NextFree = Bind<UIButton>("NextFree");
  _ui.Close = Bind<UIButton>("Dialog/Panel/Close");
  _ui.main = BindNode("Dialog/Panel");
}

void TaskBoardLogic::OnShow(bool) {
  _closing = false;
  // A refresh publishes an event, so the dialog shows the new task without being reopened,
  // including after a video.
  Subscribe(MessageBroker::Receive<GameTaskEvent>([this](const GameTaskEvent&) { Fill(); }));
  Fill();
  PlayInAnimation();
}

void TaskBoardLogic::Fill() {
  GameTask* task = Tasks() ? Tasks()->CurrentTask() : nullptr;
  const TargetTaskConfig* row = RowOf(task);
  i18n::Localization& loc = i18n::Localization::Get();
  if (_ui.TextDes1) _ui.TextDes1->SetText(loc.Translate("ui_target_target_des1"));
  // Without a row the former goal text and picture stay, but the buttons are still updated below.
  if (row) {
    const std::string goal = loc.Translate(row->des3);
    const std::string stars = std::to_string(row->reward);
    if (_ui.TextDes3) _ui.TextDes3->SetText(loc.Format("ui_target_target_des2", {"0", stars, goal}));
    if (_ui.Image) _ui.Image->SetSprite(IconSprite(*row));
  }
  UpdateButtons();
}

// Exactly one of the two buttons shows. After a free refresh the count goes from 0 to 1,
// FreeToRefreshTask turns false and Next takes the place of NextFree.
void TaskBoardLogic::UpdateButtons() {
  const bool free = Tasks() && Tasks()->FreeToRefreshTask();
  if (_ui.NextFree) _ui.NextFree->GetNode()->SetActive(free);
  if (_ui.Next) _ui.Next->GetNode()->SetActive(!free);
}

void TaskBoardLogic::AddEvents() {
  OnClick(_ui.NextFree, [this] { OnNext(); });
  OnClick(_ui.Next, [this] { OnNext(); });
  OnClick(_ui.Close, [this] { StartClose(); });
}

// Both buttons lead here, and the day's count, not the button pressed, decides whether a video is
// needed.
void TaskBoardLogic::OnNext() {
  GameTaskManager* tasks = Tasks();
  if (!tasks) return;
  if (tasks->FreeToRefreshTask()) {
    tasks->RefreshTask(GameTaskManager::RefreshTypeFree);
    UpdateButtons();
    return;
  }
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) return;
  // The video's callbacks can run after the dialog is destroyed, so they hold a checked reference
  // instead of the raw pointer.
  scene::Ref<TaskBoardLogic> self(this);
  // A replacement bought with a video is made even when the dialog has gone meanwhile.
  ads->ShowRewardAd(
      GameAdManager::CreateAdShowId(), false, GameAdsDefine::Position::RV_ITEM_SHOP,
      GameAdsDefine::Position::RV_ITEM_SHOP,
      [](bool valid) {
        if (!valid)
          if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::RewardADFail);
      },
      [self](const std::string&) {
        // The manager is looked up again because it may have been destroyed while the video ran.
        if (GameTaskManager* t = GameTaskManager::Instance()) t->RefreshTask(GameTaskManager::RefreshTypeRv);
        if (TaskBoardLogic* board = self.Get()) board->UpdateButtons();
      },
      [](const std::string&) {});
  UpdateButtons();
}

void TaskBoardLogic::StartClose() {
  // Further taps or back presses during the out animation must not start the closing motion again;
  // OnShow clears the flag.
  if (_closing) return;
  _closing = true;
  // The panel shrinks back into the widget that opened it.
  if (const auto* from = std::any_cast<scene::Ref<scene::Node>>(&_arg); from && from->Get() && _ui.main) {
    // The widget and the panel have different parents, so the target goes through world space into
    // the panel parent's local space.
    scene::Node* parent = _ui.main->Parent();
    if (parent) anim::MoveTo(*_ui.main, parent->WorldToLocal((*from)->WorldPosition()), CloseMoveTime);
  }
  PlayOutAnimation();
}

bool TaskBoardLogic::OnBackClicked() {
  UIManager* ui = UIManager::Instance();
  // With the home page open the dialog leaves the back press unhandled and stays as it is.
  if (ui && ui->IsUiOpened(UIType::HomePage)) return false;
  StartClose();
  return true;
}

// The real close waits for this point so the shrinking panel remains visible; the check skips a
// dialog that is already closed.
void TaskBoardLogic::OnOutAnimationFinished() {
  UIManager* ui = UIManager::Instance();
  if (ui && ui->IsUiOpened(UIType::TaskBoard)) ui->Close(UIType::TaskBoard);
}

// ---- TaskRewardLogic

void TaskRewardLogic::OnCreate() {
  _ui.starTemplate = BindNode("StarTemplate");
  _ui.spawnPoint = BindNode("SpawnPoint");
  _ui.background = BindNode("Background");
  _ui.countText = Bind<widgets::Text>("Count");
  // The template serves only as the source of the flying copies, which are activated one by one.
  if (_ui.starTemplate) _ui.starTemplate->SetActive(false);
}

void TaskRewardLogic::OnShow(bool) {
  int stars = DefaultStars;
  // The pointer form of any_cast gives null for a missing or differently typed argument instead of
  // throwing, and DefaultStars then stands.
  if (const int* n = std::any_cast<int>(&_arg)) stars = *n;
  PlayInAnimation();
  // A run left over from an earlier showing would otherwise launch its stars alongside the new
  // ones.
  _tasks.CancelAll();
  _tasks.Start(Run(stars));
}

// The background takes touches only while the count is being read. For 3 stars the run lasts
// ShowTime, three times StarInterval, then 1 and 2 seconds before the screen closes. The stars
// themselves were handed to RotateManager in GetReward, before this screen opened, so the flight
// is purely visual.
Task TaskRewardLogic::Run(int stars) {
  if (_ui.background) _ui.background->SetHittable(true);
  if (_ui.countText)
    _ui.countText->SetText(i18n::Localization::Get().Format("ui_target_reward_count", {std::to_string(stars)}));
  co_await Seconds(ShowTime);
  if (_ui.background) _ui.background->SetHittable(false);
  for (int i = 0; i < stars; ++i) {
    FlyStar();
    co_await Seconds(StarInterval);
  }
  co_await Seconds(1.0);
  if (GameTaskManager* tasks = Tasks()) tasks->TryToShowNewTask();
  if (RotateManager* rotate = RotateManager::Instance()) rotate->AddStarForUpdateUi();
  co_await Seconds(2.0);
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(UIType::TaskRewardBoard))
    ui->Close(UIType::TaskRewardBoard);
}

void TaskRewardLogic::FlyStar() {
  UIManager* ui = UIManager::Instance();
  scene::Node* target =
      ui ? ui->GetExportUIView(UIType::TraditionalBlockBoard, ExportUI::PLAYPAGE_SCORE_PROCESS_HANDLER) : nullptr;
  if (!target || !_ui.starTemplate || !_ui.spawnPoint) {
    // With nothing to fly to, the hit is reported at once, so listeners still get one signal per
    // star.
    BoardActionTemp::ActionPlayHitStarAnim.emit();
    return;
  }
  scene::Node* parent = _ui.starTemplate->Parent();
  scene::Node* star = _ui.starTemplate->Instantiate(parent);
  star->SetActive(true);
  std::uniform_real_distribution<float> angle(0, 6.2831853f), radius(0, SpawnRadius);
  const float a = angle(Context::Get().random), r = radius(Context::Get().random);
  // The star is placed in world space first and then shifted in its parent's space. An angle of 0
  // with a radius of 10 moves it by (10, 0), so the stars do not all leave from one spot.
  star->SetWorldPosition(_ui.spawnPoint->WorldPosition());
  star->SetPosition(star->Position() + glm::vec2(std::cos(a), std::sin(a)) * r);
  auto fly = anim::MoveTo(*star, parent->WorldToLocal(target->WorldPosition()), StarFlyTime);
  fly->SetEase(anim::Ease::InCubic);
  // The star may be gone by the time the flight ends, so the callback checks the reference before
  // destroying it. The hit signal goes out either way.
  scene::Ref<scene::Node> copy(star);
  fly->onComplete.connect([copy] {
    BoardActionTemp::ActionPlayHitStarAnim.emit();
    if (scene::Node* n = copy.Get()) n->Destroy();
  });
  // Landed flights stay in the list until OnClose, which is why it tests IsPlaying.
  _flying.push_back(fly);
}

void TaskRewardLogic::OnClose() {
  // The run is cancelled first so that it launches no more stars while the remaining flights are
  // being completed.
  _tasks.CancelAll();
  // Stars still on their way land at once.
  auto flying = std::move(_flying);
  // A moved-from vector has no guaranteed content, so it is cleared explicitly before the next
  // showing.
  _flying.clear();
  for (auto& t : flying)
    if (t && t->IsPlaying()) t->Complete();
}

// ---- Wiring

void RegisterTaskScreens(scene::ComponentRegistry& registry) {
  registry.Register<TargetTaskWidget>("TargetTaskWidget");
  registry.Register<TaskBoardLogic>("TaskBoardLogic");
  registry.Register<TaskRewardLogic>("TaskRewardLogic");
}

void ConnectTaskWidget() {
  // The static connection is dropped before reconnecting, so calling this function again still
  // leaves a single handler.
  static sigc::connection entered;
  entered.disconnect();
  entered = BlockBoardBase::OnBoardEntered.connect([](BlockBoardBase& board) {
    GameTaskManager* tasks = GameTaskManager::Instance();
    scene::Node* root = board.GetNode();
    scene::Node* widget = root->Find(WIDGET_NAME);
    // Boards can be entered in other modes, so a widget made earlier is hidden here and not
    // destroyed.
    if (!tasks || !tasks->Available() || ScreensHooks::CurrentMode() != EGameMode::Tradition) {
      if (widget) widget->SetActive(false);
      return;
    }
    if (!widget) {
      ResourceManager* rm = ResourceManager::Instance();
      widget = rm ? rm->LoadViewAndCreate(TargetTaskWidget::ResourcePath, root) : nullptr;
      if (!widget) return;
      // The name is what Find looks for on the next entry; without it a second widget would be
      // created on the same board.
      widget->SetName(WIDGET_NAME);
    }
    widget->SetActive(tasks->CurrentTask() != nullptr);
  });
}

}  // namespace tessgrid
