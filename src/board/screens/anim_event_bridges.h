// Clip events passed on to code that cannot sit on the animated node. A bridge stands beside a
// Clip (on its node) and hears each event the clip fires, by name; "Forward 2" carries a number.
//
//   <node name="Medal"><Clip> ... <Event time="0.4" name="ProcessTrophySwitch"/> ... </Clip>
//     <TrophyAnimEventBridge/></node>
//
// An event whose action is not set does nothing.
#pragma once
#include <functional>
#include <string>

#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include "engine/scene/component.h"

namespace tessgrid {

class AnimEventBridge : public scene::Component {
 public:
  AnimEventBridge() = default;
  AnimEventBridge(const AnimEventBridge& o) : Component(o) {}
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override { OnDisabled(); }

  // Handles one event; `number` is the number after the name, 0 without one.
  virtual void OnAnimEvent(const std::string& name, int number) = 0;
  // As the clip would: "Forward 2".
  void Fire(const std::string& event);

 private:
  sigc::connection _events;
};

template <class Derived>
using BridgeOf = scene::ComponentOf<Derived, AnimEventBridge>;

// The bridges of the board screens, the calendar, the coin flight and the holder.
namespace AnimEvent {

class BoardScoreUIAnimEventBridge final : public BridgeOf<BoardScoreUIAnimEventBridge> {
 public:
  static inline sigc::signal<void()> OnProcessTrophyKeyFallEffect;
  void OnAnimEvent(const std::string& name, int number) override;
};

class CalendarUIAnimEventBridge final : public BridgeOf<CalendarUIAnimEventBridge> {
 public:
  std::function<void(int)> OnForward, OnBackward;
  std::function<void()> OnRefreshCalendar;
  void OnAnimEvent(const std::string& name, int number) override;
};

class FlyCoinAnimEventBridge final : public BridgeOf<FlyCoinAnimEventBridge> {
 public:
  void OnAnimEvent(const std::string& name, int number) override;
};

class HolderUIAnimEventBridge final : public BridgeOf<HolderUIAnimEventBridge> {
 public:
  static inline sigc::signal<void()> OnProcessUpdateGetKeyNum;
  void OnAnimEvent(const std::string& name, int number) override;
};

class TrophyAnimEventBridge final : public BridgeOf<TrophyAnimEventBridge> {
 public:
  std::function<void()> OnTrophySwitch;
  void OnAnimEvent(const std::string& name, int number) override;
};

}  // namespace AnimEvent

// On the record banner: the end of its clip starts the praise overlay's record sequence.
class BreakRecordEvent final : public BridgeOf<BreakRecordEvent> {
 public:
  void OnAnimEvent(const std::string& name, int number) override;
};

// On a level-complete effect: the chest's sound, and the coin when its opener wants one.
class EffectLevelComplete final : public BridgeOf<EffectLevelComplete> {
 public:
  std::function<void()> OnCoinShow;
  void OnAnimEvent(const std::string& name, int number) override;
};

}  // namespace tessgrid
