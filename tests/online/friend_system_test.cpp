/*
 * Tests the friends feature with bots in place of real players: the sorted list, gifts, the daily
 * update, the unlock rules and the saved storage. FriendSystemHandler is the entry point and its
 * manager holds the records, while collected gifts are paid into RotateManager. Time is moved by
 * shifting the test clock or the install date, and a relaunch is played by creating the handler
 * again. The last test draws from BotDataManager alone.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/board_fixture.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/time/date_extension.h"
#include "core/util/prefs_tool.h"
#include "engine/log.h"
#include "experiments/game_ab_test.h"
#include "online/friend_system.h"
#include "progression/rotate_manager.h"

namespace tessgrid {
namespace {

class Friends : public testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // Cleared before RotateManager starts, so its set-up sees no switch left over from another
    // test.
    GameABTest::ClearOverrides();
    FriendSystemHandler::Destroy();
    RotateManager::Create().InitAfterAbTest();
  }
  void TearDown() override {
    // The friends go before RotateManager, which their gifts pay into.
    FriendSystemHandler::Destroy();
    RotateManager::Destroy();
    GameABTest::ClearOverrides();
    BoardTest::TearDown();
  }
  // A player with three bot friends; Ana and Bo share a score.
  FriendSystemHandler& WithFriends() {
    // Starts from a new handler. The returned reference is good only until the next Create or
    // Destroy.
    FriendSystemHandler::Create();
    FriendSystemHandler& f = FriendSystemHandler::Instance();
    f.CreatePlayerDataInEditorMode();
    f.AddBotFriend({"1", "Ana", "Avatar2", 500});
    f.AddBotFriend({"2", "Bo", "Avatar3", 500});
    f.AddBotFriend({"3", "Cy", "Avatar4", 0});
    return f;
  }
};

TEST_F(Friends, TheListSortsByBestAndEqualScoresKeepTheirOrder) {
  FriendSystemHandler& f = WithFriends();
  std::vector<std::string> names;
  for (const UserData* u : f.GetSortedFriendDataList()) names.push_back(u->Name);
  // The player's best is 0: Cy, equal, stays behind the player, who came first.
  EXPECT_EQ(names, (std::vector<std::string>{"Ana", "Bo", "Player", "Cy"}));
  // The count includes the player: three bots and one.
  EXPECT_EQ(f.GetFriendCount(), 4);
  EXPECT_TRUE(f.IsFriend("2"));
  EXPECT_FALSE(f.IsFriend("9"));
}

// A gift is collected once: the second try logs, pays nothing, and still tells the screens.
TEST_F(Friends, AGiftIsCollectedOnceAndSentOnce) {
  FriendSystemHandler& f = WithFriends();
  FriendSystemManager& m = *f.Manager();
  const std::string me = f.GetPlayerData()->ID;
  int received = 0;
  EventBus::Register(
      this, GameEventDef::OnGiftReceived, [&](const std::any&) { ++received; }, Delivery::Immediate);

  f.SendGift("1");
  EXPECT_FALSE(f.CanSendGift("1"));
  // Sending leaves the sender's id with the receiver, and that entry is what allows the gift to be
  // collected.
  EXPECT_EQ(m.Find("1")->CanReceiveGiftRecord, std::vector<std::string>{me});

  // Bots send nothing by themselves here, so Bo's gift is written straight into the player's
  // record.
  m.Find(me)->CanReceiveGiftRecord.push_back("2");
  // Taken before collecting, so the checks measure the change: one gift's worth of items and one
  // error for two tries.
  const int items = RotateManager::Instance()->ItemCount();
  const int errors = log::ErrorCount();
  f.ReceiveGift("2");
  f.ReceiveGift("2");
  EXPECT_EQ(RotateManager::Instance()->ItemCount(), items + FriendSystemDefine::RotateGiftCount);
  EXPECT_EQ(log::ErrorCount(), errors + 1);
  // Delivery is immediate, so both notices have arrived without updating the bus.
  EXPECT_EQ(received, 2);
  EventBus::Unregister(this);
}

// The bots' day runs once for every game day gone by, however often the hour turns.
TEST_F(Friends, TheDailyUpdateRunsOncePerDayNotEveryHour) {
  FriendSystemHandler& f = WithFriends();
  const std::string me = f.GetPlayerData()->ID;
  f.SendGift("1");
  for (int hour = 0; hour < 5; ++hour) f.UpdateDailyData();
  EXPECT_FALSE(f.CanSendGift("1")) << "no day has passed: what was sent stays sent";

  // One full day in milliseconds, so the day number rises by one whatever the hour.
  AdvanceWall(24LL * 3600 * 1000);
  f.UpdateDailyData();
  EXPECT_TRUE(f.CanSendGift("1")) << "a new day: a gift can go again";
  f.SendGift("1");
  // Same day again: the update must leave the new gift alone, which works only if the day was
  // stored the first time.
  f.UpdateDailyData();
  EXPECT_FALSE(f.CanSendGift("1"));
  EXPECT_EQ(PrefsTool::GetKey(FriendSystemDefine::LastUpdateDayKey, -1), DateExtension::GetJulianDay());
}

// Switched off, nothing is unlocked or written; on after a week, the friends open and their
// storage comes back at the next launch, but never as another player's.
TEST_F(Friends, TheSwitchAndTheWeekGateTheFriendsAndTheStorageLasts) {
  Env::Init();
  FriendSystemHandler::Create();
  FriendSystemHandler& f = FriendSystemHandler::Instance();
  f.CheckFriendSystemState();
  f.SaveStorage();
  EXPECT_FALSE(f.IsFriendSystemUnlocked());
  EXPECT_FALSE(PrefsTool::HaveKey(FriendSystemDefine::StorageKey)) << "switched off, nothing is written";

  ASSERT_TRUE(GameABTest::Override("IsFriendTest", true));
  EXPECT_FALSE(f.IsFriendSystemUnlocked()) << "not before a week of play";
  // Eight days back, just past the week. The switch was already on, so the install date alone
  // makes the difference.
  Env::SetFirstLaunchDateInSecond(static_cast<int>(DateExtension::TimestampSecond()) - 8 * 24 * 3600);
  f.CheckFriendSystemState();
  EXPECT_TRUE(f.IsFriendSystemUnlocked());
  f.CreatePlayerDataInEditorMode();
  f.AddBotFriend({"1", "Ana", "Avatar2", 500});
  f.SetGuideShown();
  f.SaveStorage();
  ASSERT_TRUE(PrefsTool::HaveKey(FriendSystemDefine::StorageKey));

  Env::Init();  // the next launch
  // Builds the handler from the stored text. From here the test reads through the new reference,
  // since f belongs to the handler before it.
  FriendSystemHandler::Create();
  FriendSystemHandler& again = FriendSystemHandler::Instance();
  EXPECT_TRUE(again.IsGuideShown());
  ASSERT_TRUE(again.HasPlayerData());
  // The player and Ana.
  EXPECT_EQ(again.GetFriendCount(), 2);
  EXPECT_EQ(again.GetSortedFriendDataList()[0]->Name, "Ana");

  std::string text = PrefsTool::GetKey(FriendSystemDefine::StorageKey, "");
  const std::string mine = FriendSystemHandler::PlayerId();
  // The key with its quotes and colon is 12 characters long. The id's closing quote is left in
  // place, so the text stays valid JSON. If the id were not found, replace would throw instead of
  // letting the test pass on unchanged text.
  text.replace(text.find("\"PlayerID\":\"" + mine), 12 + mine.size(), "\"PlayerID\":\"someone-else");
  PrefsTool::SetKey(FriendSystemDefine::StorageKey, text);
  FriendSystemHandler::Create();
  EXPECT_FALSE(FriendSystemHandler::Instance().IsGuideShown()) << "another player's friends are dropped";
  EXPECT_FALSE(FriendSystemHandler::Instance().HasPlayerData());
}

// One cycle of draws recommends every bot once.
TEST_F(Friends, ACycleOfDrawsShowsEveryBotOnce) {
  BotDataManager bots;
  std::vector<BotDataConfig> rows(8);
  for (int i = 0; i < 8; ++i) {
    rows[i].id = i + 1;
    rows[i].botName = "Bot" + std::to_string(i + 1);
    rows[i].avatarID = std::to_string(i % 8 + 1);
  }
  bots.Init(rows);
  for (int cycle = 0; cycle < 3; ++cycle) {
    std::set<int> seen;
    // Eight draws can fill a set of eight only if none repeats. Doing it three times shows that a
    // new cycle begins exactly after the eighth draw.
    for (int i = 0; i < 8; ++i) seen.insert(bots.CreateRandomID());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "cycle " << cycle;
  }
  EXPECT_EQ(bots.GetBotName(3), "Bot3");
  // The table holds the bare number 3, and the getter puts "Avatar" in front.
  EXPECT_EQ(bots.GetBotAvatar(3), "Avatar3");
}

}  // namespace
}  // namespace tessgrid
