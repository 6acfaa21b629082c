/*
 * Exercises link dispatch, the collection link and the pause listeners through static members.
 * What a test registers there outlives the test, so each one ends by removing its listener,
 * clearing its callback or disconnecting.
 */
#include "core/lifecycle/player_life_cycle.h"

#include <gtest/gtest.h>

namespace tessgrid {
namespace {

TEST(Deeplinks, DispatchByTypeWithTheQueryAndClearThePendingLink) {
  std::vector<DeeplinkManager::Query> seen;
  int id = DeeplinkManager::AddListener("jigsaw_entry", [&](const DeeplinkManager::Query& q) { seen.push_back(q); });
  DeeplinkManager::SetupDeepLink("tessgrid://open/jigsaw_entry?jigsawId=12");
  // The part after open/ picks the listener and the rest becomes the query: jigsawId=12 arrives as
  // one entry with that key and the text 12.
  DeeplinkManager::CheckDeepLink();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].size(), 1u);
  EXPECT_EQ(seen[0].find("jigsawId")->second, "12");
  EXPECT_TRUE(DeeplinkManager::Pending().empty());

  DeeplinkManager::SetupDeepLink("tessgrid://open/nobody_listens");
  DeeplinkManager::CheckDeepLink();
  // Neither a type without listeners nor malformed text may stay pending, or every later check
  // would meet it again.
  DeeplinkManager::SetupDeepLink("not a link");
  DeeplinkManager::CheckDeepLink();
  EXPECT_TRUE(DeeplinkManager::Pending().empty());
  EXPECT_EQ(seen.size(), 1u);
  DeeplinkManager::RemoveListener("jigsaw_entry", id);
}

TEST(Deeplinks, OnlyExactlyEventOpensTheCollection) {
  int opened = 0;
  GameDeepLinkReceiver::onCollectionLink = [&] { ++opened; };
  GameDeepLinkReceiver::Handle("tessgrid://event");
  // The whole string must match, case included, so these three leave the count at 1.
  GameDeepLinkReceiver::Handle("tessgrid://event/more");
  GameDeepLinkReceiver::Handle("tessgrid://Event");
  GameDeepLinkReceiver::Handle("event");
  EXPECT_EQ(opened, 1);
  GameDeepLinkReceiver::onCollectionLink = nullptr;
}

TEST(PlayerLifeCycle, NullListenersChangeNothing) {
  PlayerLifeCycle::AddApplicationPauseEvent(nullptr);
  PlayerLifeCycle::AddStartNewGameEvent(nullptr);
  int paused = 0;
  sigc::connection c = PlayerLifeCycle::OnPause([&] { ++paused; });
  PlayerLifeCycle::ApplicationPause();
  EXPECT_EQ(paused, 1);
  c.disconnect();
}

}  // namespace
}  // namespace tessgrid
