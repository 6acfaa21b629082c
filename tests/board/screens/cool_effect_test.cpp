// The praise of a clear: the stars it earns, the badge it shows, the streak badge and the pops.
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/rules/combo_handler.h"
#include "board/screens/cool_effect.h"
#include "board/view/board_panel.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tessgrid {
namespace {

TEST(ComboHandler, StarsOfStreakAndGroups) {
  struct Case {
    int streak, groups, stars;
  };
  // The table also pins unusual pairs: a streak of -1 with no groups earns 20 stars, and a streak
  // of 0 with five groups earns 6. A reworked formula has to keep these results too.
  for (Case k : {Case{1, 1, 0}, Case{2, 1, 1}, Case{4, 3, 6}, Case{7, 6, 18}, Case{10, 13, 40}, Case{9, 12, 34},
                 Case{-1, 0, 20}, Case{0, 5, 6}})
    EXPECT_EQ(ComboHandler::GetStarCount(k.streak, k.groups), k.stars) << k.streak << " " << k.groups;
}

TEST(CoolEffectTypes, EveryGroupCountHasItsBadge) {
  // Left unset on purpose of the loop below: it is read only after a call has returned true, so
  // ComboTypeFor must write it whenever it does. One group returns false, and 15 groups fall back
  // to the badge for 12.
  CoolEffectType type;
  EXPECT_FALSE(ComboTypeFor(1, &type));
  for (int groups = 2; groups <= 12; ++groups) {
    ASSERT_TRUE(ComboTypeFor(groups, &type));
    EXPECT_EQ(ComboNumber(type), groups);
  }
  ASSERT_TRUE(ComboTypeFor(15, &type));
  EXPECT_EQ(type, CoolEffectType::Combo12);
}

// Builds by hand the node tree that the effect overlay works on, with the names and nesting the
// tests look up by path.
class CoolEffectTest : public testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    scene::Node* pops = scene.Root().CreateChild("Pops");
    pops->SetSize({1080, 1920});
    auto text = [](scene::Node* parent, const char* name) {
      scene::Node* n = parent->CreateChild(name);
      n->Add<widgets::Text>();
      return n;
    };
    scene::Node* pop = pops->CreateChild("ScorePop");
    text(pop, "Points");
    // This node is the pattern for the score pops. It stays hidden, and the pops that are shown
    // appear beside it under the same name.
    pop->SetActive(false);
    text(pops, "ComboScore");
    scene::Node* digits = pops->CreateChild("ComboView")->CreateChild("Badge")->CreateChild("Digits");
    for (const char* name : {"Tens", "Ones"}) digits->CreateChild(name)->Add<widgets::Image>();
    scene::Node* row = pops->CreateChild("StreakView")->CreateChild("Badge")->CreateChild("Row");
    row->CreateChild("X");
    row->CreateChild("Num")->Add<widgets::Image>();
    row->CreateChild("Plus");
    pops->CreateChild("BreakRecord");
    // Added once the whole tree stands. The record test relies on BreakRecord being hidden from
    // the start, although nothing in this setup hides it.
    fx = pops->Add<CoolEffect>();  // the overlay made last is the one that plays
  }
  scene::Node* Node(const char* path) { return scene.Root().Find(path); }
  std::string SpriteOf(const char* path) { return Node(path)->Get<widgets::Image>()->SpriteName(); }
  // Writes the streak straight into the rules' core. PlayClearEffect takes a streak of its own as
  // well, so the tests that expect a streak badge give both the same value.
  void SetStreak(int streak) { BlockManager::Instance().Core()->Streak = streak; }
  // Counts the active ScorePop children of Pops, leaving out the pattern node, which the path
  // lookup finds first because it was created first. Pops that have been hidden again do not
  // count.
  int PopsShown() {
    int n = 0;
    for (std::size_t i = 0; i < Node("Pops")->ChildCount(); ++i) {
      scene::Node* c = Node("Pops")->Child(i);
      if (c->Name() == "ScorePop" && c->ActiveSelf() && c != Node("Pops/ScorePop")) ++n;
    }
    return n;
  }

  // Declared before the scene so that the fakes are destroyed after it, since members go in
  // reverse order.
  testing::FakeServices fakes;
  scene::Scene scene;
  CoolEffect* fx = nullptr;
};

TEST_F(CoolEffectTest, ComboBadgeFirstAndTheStreakBadgeAMomentLater) {
  SetStreak(4);
  // The groups come first and the streak second: 3 ends up in the combo digits and 4 in the streak
  // number.
  BoardEffectHandler::PlayClearEffect(3, 4);
  EXPECT_TRUE(Node("Pops/ComboView")->ActiveSelf());
  EXPECT_EQ(SpriteOf("Pops/ComboView/Badge/Digits/Ones"), "fx/num_3");
  EXPECT_FALSE(fx->IsStreakPlaying());
  Frames(6);  // 0.1 s: still waiting for the combo badge to show
  EXPECT_FALSE(Node("Pops/StreakView")->ActiveSelf());
  // Makes 18 frames, 0.3 s, by which time the streak badge must be up. The 90 frames further down
  // bring the total to 1.8 s, enough for a 1.45 s badge that started within 0.35 s.
  Frames(12);
  EXPECT_TRUE(Node("Pops/StreakView")->ActiveSelf());
  EXPECT_EQ(SpriteOf("Pops/StreakView/Badge/Row/Num"), "fx/num_4");
  EXPECT_TRUE(Node("Pops/StreakView/Badge/Row/X")->ActiveSelf());
  EXPECT_FALSE(Node("Pops/StreakView/Badge/Row/Plus")->ActiveSelf());
  Frames(90);  // both badges have played their 1.45 s
  EXPECT_FALSE(Node("Pops/ComboView")->ActiveSelf());
  EXPECT_FALSE(Node("Pops/StreakView")->ActiveSelf());
  EXPECT_FALSE(fx->IsComboPlaying() || fx->IsStreakPlaying());
}

TEST_F(CoolEffectTest, ComboBadgesSpellTheirCountInDigitImages) {
  struct Case {
    int groups;
    const char* tens;  // null: the tens image is hidden
    const char* ones;
  };
  // 2 and 9 show one digit; 10 to 12 show a 1 before theirs; more than 12 reads 12.
  for (Case k : {Case{2, nullptr, "fx/num_2"}, Case{9, nullptr, "fx/num_9"}, Case{10, "fx/num_1", "fx/num_0"},
                 Case{11, "fx/num_1", "fx/num_1"}, Case{23, "fx/num_1", "fx/num_2"}, Case{3, nullptr, "fx/num_3"}}) {
    // Each badge replaces the one before without any frames in between, so leftovers would show.
    // After 23, capped to 12, has lit the tens image, the last case of 3 must hide it again.
    BoardEffectHandler::PlayCombEffect(k.groups);
    ASSERT_TRUE(Node("Pops/ComboView")->ActiveSelf()) << k.groups;
    EXPECT_EQ(Node("Pops/ComboView/Badge/Digits/Tens")->ActiveSelf(), k.tens != nullptr) << k.groups;
    if (k.tens) {
      EXPECT_EQ(SpriteOf("Pops/ComboView/Badge/Digits/Tens"), k.tens) << k.groups;
    }
    EXPECT_EQ(SpriteOf("Pops/ComboView/Badge/Digits/Ones"), k.ones) << k.groups;
  }
}

TEST_F(CoolEffectTest, LongStreaksReadSixPlusAndTutorialsShowNoStreak) {
  SetStreak(7);
  BoardEffectHandler::PlayClearEffect(1, 7);
  // One group has no combo badge to wait for, so the streak badge is up at once, before any frame
  // has run.
  EXPECT_TRUE(Node("Pops/StreakView")->ActiveSelf());
  EXPECT_EQ(SpriteOf("Pops/StreakView/Badge/Row/Num"), "fx/num_6");
  EXPECT_TRUE(Node("Pops/StreakView/Badge/Row/Plus")->ActiveSelf());
  EXPECT_FALSE(Node("Pops/StreakView/Badge/Row/X")->ActiveSelf());
  // About 1.67 s, enough for the 1.45 s streak badge to finish. Otherwise it could still be
  // showing when the tutorial part expects none.
  Frames(100);

  BoardContext::Get().playingTutorial = true;
  BoardEffectHandler::PlayClearEffect(2, 5);
  EXPECT_TRUE(Node("Pops/ComboView")->ActiveSelf());  // the combo badge still plays
  // Half a second, well past the 0.3 s by which a streak badge shows in normal play.
  Frames(30);
  EXPECT_FALSE(Node("Pops/StreakView")->ActiveSelf());
}

TEST_F(CoolEffectTest, PopsByPointsAndGroups) {
  struct Case {
    int points, groups;
    bool normal, big;
  };
  // Each from a drop of its own, well apart: a pop at the same drop would send the one before away.
  float drop = 0;
  // The big score needs both many points and enough groups: 31 points from 3 groups get it, while
  // 31 from 2 and 25 from 4 get the normal pop. 9 points from 1 group show nothing.
  for (Case k :
       {Case{25, 4, true, false}, Case{31, 3, false, true}, Case{31, 2, true, false}, Case{9, 1, false, false}}) {
    BoardPanel::ClearScorePos = {drop += 300, 900};
    // Hidden again for each case, because the big score of one case would otherwise still be
    // showing when the next expects it gone.
    Node("Pops/ComboScore")->SetActive(false);
    // Earlier pops may still be rising, as no frames run between cases, so only the difference
    // from this count tells what the call added.
    const int before = PopsShown();
    // PlayScoreEffect is given only the points and takes the group count from this static, so it
    // has to be set first.
    CoolEffect::LastClearCount = k.groups;
    fx->PlayScoreEffect(k.points);
    EXPECT_EQ(PopsShown() - before, k.normal ? 1 : 0) << k.points << " from " << k.groups;
    EXPECT_EQ(Node("Pops/ComboScore")->ActiveSelf(), k.big) << k.points << " from " << k.groups;
  }
  BoardContext::Get().currentMode = EGameMode::Iq;
  // The loop used x from 300 to 1200, so a pop at 0 displaces none of them and the count can rise
  // by one.
  BoardPanel::ClearScorePos = {0, 900};
  const int before = PopsShown();
  fx->PlayScoreEffect(1);  // any IQ gain shows
  EXPECT_EQ(PopsShown() - before, 1);
  // Quick moves at one place: the new pop takes the place of the one still rising there.
  fx->PlayScoreEffect(2);
  EXPECT_EQ(PopsShown() - before, 1);
}

TEST_F(CoolEffectTest, TheRecordSequenceRunsItsWaitingCallbackOnce) {
  scene::Node* banner = Node("Pops/BreakRecord");
  EXPECT_FALSE(banner->ActiveSelf());
  int finished = 0;
  fx->PlayBreakRecordFinishCallBack = [&finished] { ++finished; };
  fx->PlayEffect(CoolEffectType::BreakRecord);
  EXPECT_TRUE(banner->ActiveSelf());
  EXPECT_TRUE(fx->IsPlayingBreakRecord());
  // Two seconds, long enough for the sequence to end and for a second call of the callback to be
  // noticed.
  Frames(60 * 2);
  EXPECT_FALSE(banner->ActiveSelf());
  EXPECT_FALSE(fx->IsPlayingBreakRecord());
  EXPECT_EQ(finished, 1);  // no board here: the sequence finishes without its celebration
}

}  // namespace
}  // namespace tessgrid
