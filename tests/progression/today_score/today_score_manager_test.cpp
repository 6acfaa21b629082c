#include "progression/today_score/today_score_manager.h"

#include <climits>
#include <utility>
#include <vector>

#include "board/board_fixture.h"
#include "board/rules/block_slot.h"
#include "core/util/prefs_tool.h"
#include "data/save/game_info.h"
#include "progression/rotate_manager.h"

namespace tessgrid::testing {
namespace {

class TodayScoreTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    GameInfo::LoadGame();
    PrefsTool::SetKey(RotateManager::ADD_ROTATE_ITEM_FREE, 1);
    RotateManager::Create().InitAfterAbTest();
    HolderManager::Instance().Data() = HolderData{};
  }
  void TearDown() override {
    TodayScoreManager::Destroy();
    RotateManager::Destroy();
    BoardTest::TearDown();
  }
  TodayScoreManager& Start() {
    TodayScoreManager& m = TodayScoreManager::Create();
    m.InitAfterAbTest();
    return m;
  }
  static int Keys() { return HolderManager::Instance().GetKeyCount(); }
  static int Items() { return RotateManager::Instance()->ItemCount(); }
};

TEST_F(TodayScoreTest, GiftsPayInTableOrderOnceADayOrOnceEver) {
  TodayScoreManager& m = Start();
  m.UpdateDate();
  int gifts = 0;
  m.OnGetGift.connect([&] { ++gifts; });
  int keys = Keys(), items = Items();
  // 500 (a key a day), 1500 (an item a day) and 3000 (two keys once ever) all at once.
  m.AddScore(3200);
  m.UpdateGifts();
  EXPECT_EQ(m.GetNewGifts(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Keys(), keys + 1 + 2);
  EXPECT_EQ(Items(), items + 1);
  EXPECT_EQ(gifts, 1);
  m.UpdateGifts();
  EXPECT_TRUE(m.GetNewGifts().empty());
  EXPECT_EQ(gifts, 1);
  EXPECT_EQ(m.GetNextGiftScore(), 5000);
  ASSERT_TRUE(m.GetNextGift());
  EXPECT_EQ(m.GetNextGift()->id, 4);
  EXPECT_EQ(m.GetLastGiftScore(), 1500);  // the once-ever gift does not count

  // A second game the same day keeps all of it; the next day starts from nothing, and the
  // once-ever gift stays paid.
  m.UpdateDate();
  EXPECT_EQ(m.GetScore(), 3200);
  SetLocal(2024, 1, 2, 9);
  m.UpdateDate();
  EXPECT_EQ(m.GetScore(), 0);
  EXPECT_TRUE(m.GetOpenedGifts().empty());
  ASSERT_TRUE(m.TrophyRecord().count("20240102"));
  EXPECT_EQ(m.TrophyRecord().at("20240102").trophyId, 0);
  keys = Keys();
  m.AddScore(3000);
  m.UpdateGifts();
  EXPECT_EQ(m.GetNewGifts(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Keys(), keys + 1);

  m.AddScore(1000000);
  m.UpdateGifts();
  EXPECT_EQ(m.GetNextGiftScore(), INT_MAX);
  EXPECT_EQ(m.GetNextGift(), nullptr);

  // The score and its gifts live in the game record and come back with it.
  GameInfo::SaveGame();
  GameInfo::LoadGame();
  TodayScoreManager& again = Start();
  EXPECT_EQ(again.GetScore(), 1003000);
  EXPECT_TRUE(again.IsOpenedGift(3));
  EXPECT_TRUE(again.IsOpenedGift(5));
}

TEST_F(TodayScoreTest, TrophyStepsAreMarkedAndStopAtTheTopCup) {
  TodayScoreManager& m = Start();
  m.UpdateDate();
  const auto& cups = Config<RewardCupConfig>::Instance().GetDataList();
  ASSERT_GE(cups.size(), 2u);
  int updates = 0;
  m.OnTrophyUpdate.connect([&] { ++updates; });
  EXPECT_EQ(m.GetStepByScore(0), 0);
  EXPECT_EQ(m.GetStepByScore(cups.back().score), TodayScoreDefine::TrophyLevelMax);
  EXPECT_EQ(m.GetTopTrophyStep(), static_cast<int>(cups.size()) - 1);

  m.AddScore(cups[0].score);
  EXPECT_EQ(m.GetCurrentTrophyStep(), 1);
  EXPECT_EQ(PrefsTool::GetKey("newTrophy_1", 0), 1);
  EXPECT_EQ(m.TrophyRecord().at("20240101").trophyId, 1);
  EXPECT_EQ(updates, 1);
  m.AddScore(1);  // same step: nothing new
  EXPECT_EQ(updates, 1);

  m.AddScore(cups.back().score);
  EXPECT_EQ(m.GetCurrentTrophyStep(), TodayScoreDefine::TrophyLevelMax);
  EXPECT_EQ(PrefsTool::GetKey("newTrophy_-1", 0), 1);
  EXPECT_EQ(m.TrophyRecord().at("20240101").trophyId, -1);
  EXPECT_TRUE(m.IsReachedTopScore());
  EXPECT_EQ(updates, 2);
  m.AddScore(5000);
  EXPECT_EQ(m.GetCurrentTrophyStep(), TodayScoreDefine::TrophyLevelMax);
  EXPECT_EQ(updates, 2);

  // The record of the days is kept in the preferences and read back.
  TodayScoreManager& again = Start();
  EXPECT_EQ(again.TrophyRecord().at("20240101").trophyId, -1);
}

TEST_F(TodayScoreTest, TheRotateLessonGiftPaysOnceAndNeverFromTheScore) {
  TodayScoreManager& m = Start();
  m.UpdateDate();
  const TodayScoreConfig* lesson = nullptr;
  for (const TodayScoreConfig& g : m.GetGifts())
    if (g.type == static_cast<int>(TodayScoreDefine::GiftType::RotateOnce)) lesson = &g;
  ASSERT_TRUE(lesson);
  int items = Items();
  m.UpdateGifts();  // score 0 reaches its threshold, yet it is not a score gift
  EXPECT_FALSE(m.IsOpenedGift(lesson->id));
  m.OpenRotateOnceGift(*lesson, false);
  m.OpenRotateOnceGift(*lesson, true);
  EXPECT_EQ(Items(), items + lesson->reward_name);
  EXPECT_TRUE(m.IsOpenedGift(lesson->id));
}

// The end of the rotate lessons opens their gift by the exception path, once: a second end, or a
// gift the score path opened first, pays nothing more.
TEST_F(TodayScoreTest, TheRotateLessonsEndOpensTheirGiftOnceByTheExceptionPath) {
  TodayScoreManager& m = Start();
  m.UpdateDate();
  RotateManager& rotate = *RotateManager::Instance();
  ASSERT_TRUE(rotate.TutorialGift());
  std::vector<std::pair<RotateSourceType, int>> paid;
  auto listening = rotate.AddRotateCountListener([&](RotateSourceType t, int n) { paid.push_back({t, n}); });
  const int items = Items();
  rotate.OnTutorialComplete();
  rotate.OnTutorialComplete();
  EXPECT_EQ(Items(), items + rotate.TutorialGift()->reward_name);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].first, RotateSourceType::TutorialSkilException);
  EXPECT_TRUE(m.IsOpenedGift(rotate.TutorialGift()->id));
  EXPECT_EQ(PrefsTool::GetKey(RotateManager::TUTORIAL_COMPLETE_KEY, 0), 1);
  listening.disconnect();
}

}  // namespace
}  // namespace tessgrid::testing
