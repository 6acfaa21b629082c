// What the home page asks of features it does not know. Each is set by its owner when that
// feature exists; an unset hook leaves its widget hidden or its popup step out.
#pragma once
#include <functional>
#include "engine/hook.h"

namespace tessgrid {

namespace scene {
class Node;
}

struct HomePageHooks {
  // The rotate counter's tap (the rotate item shop). Unset, the counter takes no taps.
  static inline Hook<void()> openRotateShop{"HomePageHooks.openRotateShop"};
  // Fills the place beside the rotate counter (the daily wheel's button), once per page.
  static inline Hook<void(scene::Node* slot)> fillWheelSlot{"HomePageHooks.fillWheelSlot"};
  // Fills or refreshes the place of the friends' button at every show.
  static inline Hook<void(scene::Node* slot)> fillFriendSlot{"HomePageHooks.fillFriendSlot"};
  // Fills, shows or hides the achievement trophy in its place, at every show of the page.
  static inline Hook<void(scene::Node* slot)> achievementSlot{"HomePageHooks.achievementSlot"};

  // The steps of the popup chain, tried in this order at every show; the first that answers
  // true ends the chain, so at most one popup opens.
  static inline Hook<bool()> openedThroughCollectionLink{
      "HomePageHooks.openedThroughCollectionLink"};  // true stops the chain, opening nothing
  static inline Hook<bool()> weeklyPuzzlePopup{"HomePageHooks.weeklyPuzzlePopup"};
  static inline Hook<bool()> jigsawGuide{
      "HomePageHooks.jigsawGuide"};  // true whenever its conditions hold, shown or not
  static inline Hook<bool()> iqGuide{"HomePageHooks.iqGuide"};
  static inline Hook<bool()> friendGuide{"HomePageHooks.friendGuide"};
  static inline Hook<bool()> dailyWheelPopup{"HomePageHooks.dailyWheelPopup"};
  static inline Hook<bool()> jigsawChallengePush{"HomePageHooks.jigsawChallengePush"};
  static inline Hook<bool()> collectionPush{"HomePageHooks.collectionPush"};

  // The Collection activity's entrance: made under `parent` when missing, shown when running.
  static inline Hook<void(scene::Node* parent, bool show)> collectionEntrance{"HomePageHooks.collectionEntrance"};
};

}  // namespace tessgrid
