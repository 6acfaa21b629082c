/*
 * Runs the optional action first and reads the friend system afterwards, so the answer to `player`
 * or `day` shows the state the action left behind.
 */
#include "friends_state.h"

#include "driver.h"
#include "online/friend_system.h"

namespace tessgrid::drive {

Json FriendsCommand(const CommandLine& c) {
  FriendSystemHandler& friends = FriendSystemHandler::Instance();
  if (!c.args.empty()) {
    if (c.args[0] == "player") {
      friends.CreatePlayerDataInEditorMode();
    } else if (c.args[0] == "day") {
      // Without a manager no day passes, yet the answer is still ok and carries the unchanged
      // state.
      if (FriendSystemManager* m = friends.Manager()) m->DailyStep();
    } else {
      return Fail("friends takes nothing, player or day");
    }
  }
  Json j = Ok();
  j.Set("unlocked").SetBool(friends.IsFriendSystemUnlocked());
  j.Set("guideShown").SetBool(friends.IsGuideShown());
  j.Set("player").SetBool(friends.HasPlayerData());
  j.Set("count").SetInt(friends.GetFriendCount());
  j.Set("gifts").SetInt(friends.CountGiftCanReceive());
  JsonView list = j.Set("friends");
  list.MakeArray();
  // Rows keep the order of the sorted list.
  for (const UserData* u : friends.GetSortedFriendDataList()) {
    JsonView row = list.Append();
    row.MakeObject();
    row.Set("id").SetString(u->ID);
    row.Set("name").SetString(u->Name);
    row.Set("best").SetInt(u->BestTraditionScore);
  }
  return j;
}

}  // namespace tessgrid::drive
