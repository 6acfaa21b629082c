// What the home page asks of features it does not know. Each is set by its owner when that
// feature exists; an unset hook leaves its widget hidden or its popup step out.
#pragma once
#include <functional>

namespace tessgrid {

namespace scene {
class Node;
}

struct HomePageHooks {
  // The rotate counter's tap (the rotate item shop). Unset, the counter takes no taps.
  static inline std::function<void()> openRotateShop;
  // Fills the place beside the rotate counter (the daily wheel's button), once per page.
  static inline std::function<void(scene::Node* slot)> fillWheelSlot;
  // Fills or refreshes the place of the friends' button at every show.
  static inline std::function<void(scene::Node* slot)> fillFriendSlot;
  // Fills, shows or hides the achievement trophy in its place, at every show of the page.
  static inline std::function<void(scene::Node* slot)> achievementSlot;

  // The steps of the popup chain, tried in this order at every show; the first that answers
  // true ends the chain, so at most one popup opens.
  static inline std::function<bool()> openedThroughCollectionLink;  // true stops the chain, opening nothing
  static inline std::function<bool()> weeklyPuzzlePopup;
  static inline std::function<bool()> jigsawGuide;  // true whenever its conditions hold, shown or not
  static inline std::function<bool()> iqGuide;
  static inline std::function<bool()> friendGuide;
  static inline std::function<bool()> dailyWheelPopup;
  static inline std::function<bool()> jigsawChallengePush;
  static inline std::function<bool()> collectionPush;

  // The Collection activity's entrance: made under `parent` when missing, shown when running.
  static inline std::function<void(scene::Node* parent, bool show)> collectionEntrance;
};

}  // namespace tessgrid
