/*
 * A test button takes its action from the markup, subscribes to the UIButton on its node when
 * created, and on a click applies that action to the running board, the score or the
 * notifications. The vibration panel ties its sliders to their labels while it is enabled, and its
 * button hands the slider values to Vibration together with the panel's own task group. Both
 * classes keep their signal connections, because the connected lambdas capture `this` and must be
 * cut before the component goes.
 */
#include "services/screens/debug_controls.h"

#include <array>
#include <string_view>

#include <fmt/core.h>

#include "board/rules/block_manager.h"
#include "board/rules/game_grid.h"
#include "board/rules/play_core.h"
#include "core/widgets/ui_button.h"
#include "data/game_snapshot.h"
#include "engine/context.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "services/game_notification.h"
#include "services/vibration.h"

namespace tessgrid {

namespace {

// The order must match the values of DebugButtonType, because Configure casts the index found here
// straight to the enum: "Ice" is at index 6 and becomes Ice = 6.
constexpr std::array<std::string_view, 7> TYPE_NAMES = {"AddScore1000", "Fail",    "Notification", "NotificationOnce",
                                                        "NewFragment",  "AdDebug", "Ice"};

template <class T>
T* ChildComponent(scene::Node& root, std::string_view name) {
  scene::Node* child = root.Find(name);
  return child ? child->Get<T>() : nullptr;
}

}  // namespace

void DebugButton::Configure(const scene::Markup& markup) {
  std::string type = markup.attributes.String("type");
  for (std::size_t i = 0; i < TYPE_NAMES.size(); ++i)
    if (type == TYPE_NAMES[i]) {
      _type = static_cast<DebugButtonType>(i);
      return;
    }
  // Reached only when no name matched. "3" selects NotificationOnce, while 7 or -1 is out of range
  // and leaves the type as it was.
  int number = markup.attributes.Int("type", static_cast<int>(_type));
  if (number >= 0 && number < static_cast<int>(TYPE_NAMES.size())) _type = static_cast<DebugButtonType>(number);
}

void DebugButton::OnCreated() {
  if (UIButton* button = GetNode()->Get<UIButton>())
    _click = button->OnClickAsObservable().connect([this] { OnClick(); });
}

void DebugButton::OnDestroyed() {
  _click.disconnect();
}

void DebugButton::OnClick() {
  BlockManager& board = BlockManager::Instance();
  switch (_type) {
    case DebugButtonType::AddScore1000:
      // Without a running core there is no score to change, and the click does nothing.
      if (PlayCore* core = board.Core()) core->SetScore(AddScore(core->Score(), ADDED_SCORE));
      break;
    case DebugButtonType::Fail: board.DebugForceFail(); break;
    case DebugButtonType::Notification:
    case DebugButtonType::NotificationOnce:
      // Both notification types share one id and one key and differ only in how they repeat.
      NotificationManager::AddNotification(
          NOTIFICATION_ID, Context::Get().NowMs() + NOTIFICATION_DELAY_MS, "Tessgrid test", "A test notification",
          NOTIFICATION_KEY,
          _type == DebugButtonType::Notification ? NotificationLoopType::Weekly : NotificationLoopType::Once);
      break;
    case DebugButtonType::Ice: {
      GameGrid& grid = GameGridDataManager::Instance().Grid();
      for (int x = 0; x < GRID_SIZE; ++x)
        for (int y = 0; y < GRID_SIZE; ++y)
          if (grid._data[x][y]) {
            // Only filled cells take ice, and both arrays get the same layer count.
            grid._extraNumber[x][y] = ICE_LAYERS;
            grid._tExtraNumber[x][y] = ICE_LAYERS;
          }
      // Sent once after the whole grid is written, so listeners don't see it half iced.
      GameGridDataManager::GridAction().emit();
      break;
    }
    default: break;
  }
}

void VibrationTest::OnEnabled() {
  scene::Node& root = *GetNode();
  for (auto [sliderName, labelName] : {std::pair{"Times", "TextTimes"}, std::pair{"Interval", "TextInterval"}}) {
    widgets::Slider* slider = ChildComponent<widgets::Slider>(root, sliderName);
    widgets::Text* label = ChildComponent<widgets::Text>(root, labelName);
    // A slider without its label is skipped, and the other pair is still connected.
    if (!slider || !label) continue;
    scene::Ref<widgets::Text> labelRef(label);
    _connections.push_back(slider->onChanged.connect([labelRef](float value) {
      if (labelRef) labelRef->SetText(fmt::format("{}", value));
    }));
  }
  if (UIButton* button = ChildComponent<UIButton>(root, "btn"))
    _connections.push_back(button->OnClickAsObservable().connect([this] { Play(); }));
}

void VibrationTest::OnDisabled() {
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
  // Ends a pattern that is still repeating, since its loop runs in this group.
  _tasks.CancelAll();
}

void VibrationTest::Play() {
  scene::Node& root = *GetNode();
  widgets::Slider* times = ChildComponent<widgets::Slider>(root, "Times");
  widgets::Slider* interval = ChildComponent<widgets::Slider>(root, "Interval");
  if (!times || !interval) return;
  // The cast drops the fraction of the count: a slider at 3.7 plays 3 times. The interval keeps
  // its fraction.
  Vibration::Instance().Vibrate(static_cast<int>(times->Value()), interval->Value(), _tasks);
}

}  // namespace tessgrid
