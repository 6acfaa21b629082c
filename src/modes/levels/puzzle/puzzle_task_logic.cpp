#include "modes/levels/puzzle/puzzle_task_logic.h"

#include <fmt/format.h>

#include "core/app/game_manager.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "data/config/puzzle_config.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/levels/puzzle/puzzle_manager.h"

namespace tessgrid {

void PuzzleTaskLogic::OnCreate() {
  _closeButton = Bind<UIButton>("Dialog/Panel/Close");
  _timeText = scene::Ref<widgets::Text>(Bind<widgets::Text>("Time/Value"));
  _itemTemplate = scene::Ref<scene::Node>(BindNode("Rows/Item"));
  _itemContainer = scene::Ref<scene::Node>(BindNode("Rows"));
  if (_itemTemplate) _itemTemplate->SetActive(false);
  SetTerm(BindNode("Dialog/Panel/Ribbon/Title"), "ui_challenge_mode");
}

void PuzzleTaskLogic::OnShow(bool) {
  _closing = false;
  const int* from = std::any_cast<int>(&_arg);
  _currentFrom = from ? *from : FROM_HOME;
  _timeDirty = true;
  Refresh();
  EventBus::Register(this, GameEventDef::PUZZLE_UPDATE, [this](const std::any&) { Refresh(); });
  PlayInAnimation();
}

void PuzzleTaskLogic::AddEvents() {
  OnClick(_closeButton, [this] { CloseList(); });
}

bool PuzzleTaskLogic::OnBackClicked() {
  CloseList();
  return true;
}

void PuzzleTaskLogic::OnClose() {
  _timeDirty = false;
  EventBus::Unregister(this);
}

void PuzzleTaskLogic::CloseList() {
  if (_closing) return;
  _closing = true;
  PlayOutAnimation();
}

void PuzzleTaskLogic::OnOutAnimationFinished() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::Puzzle_Task);
}

void PuzzleTaskLogic::WriteTime() {
  if (!_timeText) return;
  std::int64_t s = std::max<std::int64_t>(0, _leftSeconds);
  _timeText->SetText(fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60));
}

void PuzzleTaskLogic::Refresh() {
  PuzzleManager* m = PuzzleManager::Instance();
  if (!m || !_itemTemplate || !_itemContainer) return;
  _leftSeconds = m->GetPuzzleLeftSeconds();
  WriteTime();
  for (auto& row : _itemList)
    if (row) row->Destroy();
  _itemList.clear();
  for (const auto& level : m->GetAllPuzzles()) {
    scene::Node* row = _itemTemplate->Instantiate(_itemContainer.Get());
    row->SetActive(true);
    _itemList.emplace_back(row);
    bool collect = level->puzzle_type == static_cast<int>(EPuzzleType::Collect);
    if (scene::Node* title = row->Find("Title")) SetTerm(title, collect ? _collectTerm : _cleanTerm);
    if (scene::Node* icon = row->Find("Icon"))
      if (auto* image = icon->Get<widgets::Image>()) image->SetSprite(collect ? "icon/flower" : "icon/puzzle");
    if (scene::Node* done = row->Find("Done")) done->SetActive(level->win_count > 0);
    if (scene::Node* level_ = row->Find("Level"))
      if (auto* text = level_->Get<widgets::Text>()) text->SetText(std::string(level->difficulty, '*'));
    if (scene::Node* play = row->Find("Play"))
      if (auto* button = play->Get<UIButton>()) {
        int id = level->id;
        Subscribe(button->OnClickAsObservable().connect([this, id] { Enter(id); }));
      }
  }
}

void PuzzleTaskLogic::Enter(int id) {
  if (_closing) return;
  _closing = true;
  if (GameManager* gm = GameManager::Instance()) gm->StartPuzzle(id, static_cast<int>(EPuzzleSource::PuzzlePage));
  if (UIManager* ui = UIManager::Instance()) {
    if ((_currentFrom == FROM_HOME || _currentFrom == FROM_PUZZLE_END) && ui->IsUiOpened(UIType::HomePage))
      ui->Close(UIType::HomePage);
    ui->Close(UIType::Puzzle_Task);
  }
}

void PuzzleTaskLogic::Update(float dt) {
  if (!_timeDirty || _leftSeconds <= 0) return;
  _tick += dt;
  while (_tick >= 1.0) {
    _tick -= 1.0;
    --_leftSeconds;
    WriteTime();
  }
}

}  // namespace tessgrid
