// Test controls that a layout can carry while the game is being tried out: a button that
// changes the running game, and a panel that repeats the vibration pattern. No shipped screen
// carries them.
#pragma once
#include <vector>

#include <sigc++/connection.h>

#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

namespace widgets {
class Slider;
class Text;
}  // namespace widgets
class UIButton;

enum class DebugButtonType {
  AddScore1000 = 0,
  Fail = 1,
  Notification = 2,
  NotificationOnce = 3,
  NewFragment = 4,
  AdDebug = 5,
  Ice = 6
};

class DebugButton final : public scene::ComponentOf<DebugButton> {
 public:
  // The test notification: its group id, its key and how far ahead it is set.
  static constexpr int NOTIFICATION_ID = 10086;
  static constexpr const char* NOTIFICATION_KEY = "debugNotification";
  static constexpr std::int64_t NOTIFICATION_DELAY_MS = 20'000;
  // What the score button adds, whatever its name says.
  static constexpr int ADDED_SCORE = 512;
  static constexpr int ICE_LAYERS = 4;

  DebugButton() = default;
  DebugButton(const DebugButton& o) : ComponentOf(o), _type(o._type) {}

  // The markup's "type" is a type name ("Fail") or its number.
  void Configure(const scene::Markup& markup) override;
  void OnCreated() override;
  void OnDestroyed() override;

  DebugButtonType Type() const { return _type; }
  void SetType(DebugButtonType type) { _type = type; }
  void OnClick();

 private:
  DebugButtonType _type = DebugButtonType::AddScore1000;
  sigc::connection _click;
};

// Children "Times" and "Interval" (sliders) with the labels "TextTimes" and "TextInterval",
// and the button "btn" that plays the pattern that many times with that many seconds between.
class VibrationTest final : public scene::ComponentOf<VibrationTest> {
 public:
  VibrationTest() = default;
  VibrationTest(const VibrationTest& o) : ComponentOf(o) {}

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Play();
  std::vector<sigc::connection> _connections;
  TaskGroup _tasks;
};

}  // namespace tessgrid
