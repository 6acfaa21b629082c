// The achievement trophy of the home page and of the classic and IQ boards, and the bubble of
// those boards: made only while the switch lets them show.
#include "progression/achievements/achievement_widgets.h"

#include <vector>

#include "analytics/analytics_senders.h"
#include "board/screens/block_board_base.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "data/resources/resource_manager.h"
#include "engine/scene/node.h"
#include "progression/achievements/achievement_screens.h"
#include "progression/achievements/achievement_system_handler.h"
#include "progression/achievements/achievement_system_manager.h"
#include "screens/home/home_page_hooks.h"
#include "screens/screens_hooks.h"

namespace tessgrid {

namespace {
constexpr const char* BOARD_WIDGETS = "AchievementWidgets";
constexpr const char* BOARD_WIDGETS_PATH = "Prefab/Achievement/AchievementBoardWidgets";
constexpr const char* BOARD_TROPHY_PLACE = "AchievementPlace";

// The bubble of the board that is playing, if any.
scene::Ref<AchievementBubble>& CurrentBubble() {
  // The trophy's tap handler, the board events and the finished-achievement event share this
  // reference. It may hold nothing, so each reader tests Get() for null first.
  static scene::Ref<AchievementBubble> bubble;
  return bubble;
}

std::string SourceOf(EGameMode mode) {
  switch (mode) {
    case EGameMode::Dc: return "dc_main_scr";
    case EGameMode::Iq: return "iq_main_scr";
    default: return "main_scr";
  }
}

// Shows the achievement the model picks as almost complete for this mode. With none to pick, the
// bubble stays exactly as it was, neither shown nor closed.
void ShowTip(AchievementBubble& bubble, EGameMode mode, const char* timing) {
  const AchievementData* data = AchievementSystemManager::Instance().GetAlmostCompleteAchievementAtMode(mode);
  if (!data) return;
  bubble.Show({mode, ShowType::ShowForTip, data->GetAchievementID(), timing});
}

void OnBoardTrophy() {
  const EGameMode mode = ScreensHooks::CurrentMode();
  AnalyticsBtnClick::ClickBtn("achievement_trophy_btn", SourceOf(mode));
  // With everything finished there is nothing left to give a tip about, so the trophy opens the
  // achievement screen instead of the bubble.
  if (AchievementSystemManager::Instance().IsAllAchievementFinished()) {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::AchievementBoard);
    return;
  }
  if (AchievementBubble* bubble = CurrentBubble().Get()) ShowTip(*bubble, mode, "click");
}

// Runs on each entry to a board and has to bear repetition: the widgets are loaded once per board,
// then found again by name and shown or hidden.
void OnBoardEntered(BlockBoardBase& board) {
  scene::Node* root = board.GetNode();
  scene::Node* widgets = root->Find(BOARD_WIDGETS);
  // Each board keeps a place of its own for the trophy, clear of its buttons.
  scene::Node* place = root->Find(BOARD_TROPHY_PLACE);
  // An earlier entry may have built the widgets while the switch was on, so they are hidden here
  // and the shared reference is emptied. Later events then find no bubble to show.
  if (!AchievementSystemManager::CanShowAchievementBtn()) {
    if (widgets) widgets->SetActive(false);
    if (place) place->SetActive(false);
    CurrentBubble() = {};
    return;
  }
  if (!widgets) {
    ResourceManager* rm = ResourceManager::Instance();
    widgets = rm ? rm->LoadViewAndCreate(BOARD_WIDGETS_PATH, root) : nullptr;
    if (!widgets) return;
    // The Find at the top looks for this name; without it the next entry could miss these widgets
    // and load a second set.
    widgets->SetName(BOARD_WIDGETS);
    if (scene::Node* trophy = widgets->FindDeep("Trophy")) {
      if (auto* button = trophy->Get<AchievementButton>()) button->onClick = OnBoardTrophy;
      // From here on the trophy hangs under the board's place and no longer under the widgets,
      // which is why the two nodes are switched on and off separately.
      if (place) trophy->SetParent(place);
    }
  }
  widgets->SetActive(true);
  if (place) place->SetActive(true);
  scene::Node* bubbleNode = widgets->FindDeep("Bubble");
  AchievementBubble* bubble = bubbleNode ? bubbleNode->Get<AchievementBubble>() : nullptr;
  // Set before the null test, so that a board without a bubble clears the reference rather than
  // keeping the one of the board before.
  CurrentBubble() = scene::Ref<AchievementBubble>(bubble);
  if (!bubble) return;
  if (AchievementSystemManager::CanAutoShowBubbleWhenEnterBlockBoard())
    ShowTip(*bubble, ScreensHooks::CurrentMode(), "auto");
  else
    bubble->Close();
}

void OnBoardExited(BlockBoardBase&) {
  CurrentBubble() = {};
}

void OnNewAchievementFinished(const std::any& payload) {
  if (!AchievementSystemManager::CanAutoShowBubbleWhenAchievementFinished()) return;
  const auto* ids = std::any_cast<std::vector<int>>(&payload);
  const EGameMode mode = ScreensHooks::CurrentMode();
  // Zero means nothing found, so an achievement with the ID 0 could not be announced here.
  int found = 0;
  AchievementSystemManager& model = AchievementSystemManager::Instance();
  if (ids)
    for (int id : *ids)
      if (const AchievementData* data = model.GetAchievementDataByID(id); data && data->CanShowAtMode(mode)) {
        // The first ID that may show in this mode wins: for the IDs 4 and 7, where only 7 belongs
        // to the mode, the bubble shows 7.
        found = id;
        break;
      }
  // Cleared even when no ID suits the mode; the loop has finished with the list, and the chosen ID
  // is a copy.
  AchievementSystemHandler::Instance().ClearAchievementsFinishedInOneFrame();
  if (found == 0) return;
  if (AchievementBubble* bubble = CurrentBubble().Get())
    bubble->Show({mode, ShowType::ShowOnAchievementComplete, found, "auto"});
}

void FillHomeSlot(scene::Node* slot) {
  if (!slot) return;
  const bool show = AchievementSystemManager::CanShowAchievementBtn();
  slot->SetActive(show);
  if (!show) return;
  // Only the first child is looked at, so the trophy must stay first in the slot; otherwise a
  // later call loads another one.
  AchievementButton* button = slot->ChildCount() > 0 ? slot->Child(0)->Get<AchievementButton>() : nullptr;
  if (!button) {
    ResourceManager* rm = ResourceManager::Instance();
    scene::Node* view = rm ? rm->LoadViewAndCreate(AchievementButton::ResourcePath, slot) : nullptr;
    button = view ? view->Get<AchievementButton>() : nullptr;
    if (!button) return;
    // The click handler is stored in the button itself and outlives this call, so it holds a
    // reference it can test instead of a bare pointer.
    scene::Ref<AchievementButton> self(button);
    button->onClick = [self] {
      AnalyticsBtnClick::ClickBtn("achievement_btn", "home_scr");
      if (UIManager* ui = UIManager::Instance())
        ui->Show(UIType::AchievementBoard, {}, false, UISourceType::HomeScr, UIActiveType::UserClick);
      AnalyticsScrShow::ShowScr("achievement_scr", "home_scr");
      if (AchievementButton* b = self.Get())
        if (scene::Node* dot = b->GetNode()->FindDeep("RedPoint")) dot->SetActive(false);
    };
  }
  // Runs for a new and for a reused button alike, so each call that shows the slot also brings the
  // trophy up to date.
  button->Refresh();
}
}  // namespace

void ConnectAchievementWidgets() {
  // Connected afresh at every start-up, so that a relaunch in one process hears each once.
  static sigc::connection entered, exited;
  // Only the address matters: it names this listener to the event bus and, being static, is the
  // same at every call, so Unregister finds the earlier registration.
  static const int token = 0;
  HomePageHooks::achievementSlot = FillHomeSlot;
  // On the first call both connections are still empty, and disconnecting them does nothing.
  entered.disconnect();
  exited.disconnect();
  entered = BlockBoardBase::OnBoardEntered.connect([](BlockBoardBase& b) { OnBoardEntered(b); });
  exited = BlockBoardBase::OnBoardExited.connect([](BlockBoardBase& b) { OnBoardExited(b); });
  EventBus::Unregister(&token);
  EventBus::Register(&token, GameEventDef::NewAchievementFinished, OnNewAchievementFinished);
}

}  // namespace tessgrid
