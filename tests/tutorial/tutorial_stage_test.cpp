// The stage framework: what is stored, when nodes run, and how a stage ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/prefs_tool.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "engine/scene/scene.h"
#include "support/core_fixture.h"
#include "tutorial/game_tutorial.h"
#include "tutorial/main_tutorial.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_stage.h"

namespace tessgrid::testing {
namespace {

using State = TutorialStage::State;

// Points at the running fixture's log, because nodes and stages are built by the framework and
// have no way to be handed it. Null between tests, when Note drops what it gets.
std::vector<std::string>* journal = nullptr;
void Note(const std::string& s) {
  if (journal) journal->push_back(s);
}

// Ends itself at once, or waits until told.
class StepNode : public TutorialNode {
 public:
  StepNode(std::string name, bool waits) : TutorialNode(std::move(name)), _waits(waits) {}
  // Lets a test play the part of the player and end a waiting node from outside.
  void Go() { Done(); }

 protected:
  void OnEnter() override {
    Note("enter " + Name());
    if (!_waits) Done();
  }
  void OnExit() override { Note("exit " + Name()); }
  void OnStageExit() override { Note("stage-exit " + Name()); }

 private:
  bool _waits;
};

// A stage whose nodes are built by its own OnReady, as every real stage's are.
class ThreeSteps : public TutorialStage {
 public:
  static inline std::string id = "test-stage";
  static inline int ready = 0;
  ThreeSteps() : TutorialStage(id, State::Ready) {}
  // The index counts the nodes the stage really holds: the null given to the builder takes no
  // place, so Node(1) is "b". The cast relies on OnReady adding nothing but StepNode.
  StepNode* Node(int i) const { return static_cast<StepNode*>(Nodes()[i].get()); }

 protected:
  void OnReady() override {
    ++ready;
    // The builder's value, 7, becomes the data of the nodes, and a test reads it back from "b"
    // with any_cast<int>, so the type has to match exactly.
    NodeBuilder<int> b(7);
    b.Add(std::make_shared<StepNode>("a", false)).Add(nullptr).Add(std::make_shared<StepNode>("b", true));
    b.Add(std::make_shared<StepNode>("c", false));
    b.ApplyTo(*this);
  }
  void OnRunning() override { Note("running"); }
  // The base version still runs after the note, so the override adds a journal entry without
  // replacing the normal ending.
  void OnFinished() override {
    Note("finished");
    TutorialStage::OnFinished();
  }
};

// Leaves OnReady alone and so has no nodes, for the case where there is nothing to run.
class NoSteps : public TutorialStage {
 public:
  NoSteps() : TutorialStage("empty-stage", State::Ready) {}
};

// Gives each test a new TutorialManager and an empty journal. The asset folder is set before
// ConfigManager starts, and the journal before a stage can be made.
class TutorialStageTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Context::Get().assetDir = TESSGRID_BUILD_DIR "/data";
    ConfigManager::Initialize();
    journal = &log;
    ThreeSteps::ready = 0;
    TutorialManager::Destroy();
    TutorialManager::Create();
  }
  void TearDown() override {
    // The manager goes first, while `journal` still points at a live log, as destroying stages may
    // call back into Note. The pointer is cleared before the fixture and its log disappear.
    TutorialManager::Destroy();
    journal = nullptr;
    CoreTest::TearDown();
  }
  // Repeated calls within one test give the same stage, because the manager keeps it.
  ThreeSteps& Stage() { return TutorialManager::Instance()->GetOrCreateStage<ThreeSteps>(); }
  std::vector<std::string> log;
};

// Each row sets the stored keys, makes the stage anew and checks the state it chose. Making it
// also writes: a new player gets 0 under the current key, and a finish known only from the older
// key is carried over as 2.
TEST_F(TutorialStageTest, StoredStatesDecideHowTheMainTutorialIsMade) {
  struct Case {
    const char* name;
    int stored;  // -2: no key
    int legacy;  // "tutorial_main"
    State state;
    int storedAfter;
  } cases[] = {
      {"new player", -2, 0, State::Ready, 0},
      {"interrupted first run", 0, 0, State::Ready, 0},
      {"finished", 2, 0, State::Finished, 2},
      {"older version finished", -2, GameTutorial::OLDER_DONE, State::Finished, 2},
      {"the newer key wins over the older", 0, GameTutorial::OLDER_DONE, State::Ready, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context::Get().prefs.DeleteAll();
    // 0 is a real stored value, an interrupted run, so -2 has to stand for leaving the key out.
    if (c.stored != -2) PrefsTool::SetKey(GameTutorial::MainTutorial, c.stored);
    if (c.legacy) PrefsTool::SetKey(GameTutorial::MainTutorialOlder, c.legacy);
    // A stage kept by the manager would hold the state of the previous row; only a new one reads
    // the keys again.
    TutorialManager::Destroy();
    MainTutorial& stage = TutorialManager::Create().GetOrCreateStage<MainTutorial>();
    EXPECT_EQ(stage.GetState(), c.state);
    // Its own OnReady has built the lessons, though no constructor could have called it.
    EXPECT_EQ(stage.Nodes().empty(), c.state == State::Finished);
    EXPECT_EQ(PrefsTool::GetKey(GameTutorial::MainTutorial, -1), c.storedAfter);
    EXPECT_EQ(GameTutorial::IsCompleted(), c.state == State::Finished);
    EXPECT_EQ(GameTutorial::CheckStartTutorial(), c.state != State::Finished);
  }
  EXPECT_EQ(TutorialStage::GetStageState(""), -1);
}

// The rows are given out of order, to show that ids and not positions lead. From 1 the chain goes
// to 3, whose next id 0 ends it; row 2 points at 1 but nothing points at row 2, so it is left out.
TEST_F(TutorialStageTest, TheLessonChainFollowsNextIdsFromRowOneAndStopsAtBrokenEnds) {
  auto row = [](int id, int next) {
    NewGuideWithRotateConfig r;
    r.id = id;
    r.next_id = next;
    return r;
  };
  // Chain works on pointers into `table`, so the ids are copied out while the table is still
  // alive.
  auto ids = [](const std::vector<NewGuideWithRotateConfig>& table) {
    std::vector<const NewGuideWithRotateConfig*> rows;
    for (const auto& r : table) rows.push_back(&r);
    std::vector<int> out;
    for (const auto* r : MainTutorial::Chain(rows)) out.push_back(r->id);
    return out;
  };
  EXPECT_EQ(ids({row(3, 0), row(1, 3), row(2, 1)}), (std::vector<int>{1, 3}));
  EXPECT_EQ(ids({row(2, 0)}), std::vector<int>{});   // no row 1: nothing to play
  EXPECT_EQ(ids({row(1, 9)}), std::vector<int>{1});  // a next row that is missing ends it
  EXPECT_EQ(ids({row(1, 2), row(2, 1)}).size(), std::size_t(MainTutorial::MAX_ROWS));  // a loop is cut

  // A part that is no number is dropped, while 0 is kept as a value and the space before it does
  // no harm.
  EXPECT_EQ(MainTutorial::ParseIds("115, 0,x,7"), (std::vector<int>{115, 0, 7}));
  EXPECT_EQ(MainTutorial::ParseCell("4,3"), (IntVector2{4, 3}));
  // The text is cut into pieces of two, "01" and "10", and each "1" becomes a set cell.
  BoolGrid grid = MainTutorial::ParseGrid("0110", 2);
  EXPECT_FALSE(grid[0][0]);
  EXPECT_TRUE(grid[0][1]);
  EXPECT_TRUE(grid[1][0]);
  EXPECT_FALSE(grid[1][1]);
}

TEST_F(TutorialStageTest, NodesRunOnePerFrameAndTheLastOneFinishesTheStage) {
  ThreeSteps& stage = Stage();
  int done = 0;
  stage.Start([&] {
    ++done;
    // Inside the completion action the stage is over, though 2 is stored only after it.
    EXPECT_FALSE(GameTutorial::IsPlayingTutorial());
    EXPECT_EQ(PrefsTool::GetKey(ThreeSteps::id, -1), 0);
  });
  EXPECT_EQ(stage.GetState(), State::Running);
  EXPECT_TRUE(GameTutorial::IsPlayingTutorial());
  // Start reports running at once but enters no node; the first one waits for the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"running"}));
  Frames(1);
  // "a" ended inside its own OnEnter, yet it stays the running node until the following frame.
  // That is what keeps it to one node a frame.
  EXPECT_EQ(stage.GetRunningNode()->Name(), "a");
  Frames(1);
  ASSERT_EQ(stage.GetRunningNode()->Name(), "b");
  EXPECT_EQ(std::any_cast<int>(stage.GetRunningNode()->GetData()), 7);
  Frames(5);  // b waits for the player
  EXPECT_EQ(stage.GetRunningNode()->Name(), "b");
  stage.Node(1)->Go();
  // Enough frames to leave "b", pass through "c" and finish the stage.
  Frames(3);
  EXPECT_EQ(stage.GetState(), State::Finished);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(PrefsTool::GetKey(ThreeSteps::id, -1), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"running", "enter a", "exit a", "enter b", "exit b", "enter c", "exit c",
                                           "finished"}));
  // A stage that ran out of nodes does not tell them the stage ended.

  int again = 0;
  // Starting a finished stage calls the new action at once, with no frame in between, so a caller
  // waiting for the tutorial is not left hanging.
  stage.Start([&] { ++again; });
  EXPECT_EQ(again, 1);
}

// Finish is called while "b" runs. Only "b" gets OnExit, as "a" has left already and "c" was never
// entered, but all three get OnStageExit. In the journal the exit of "b" comes before its
// stage-exit.
TEST_F(TutorialStageTest, FinishingMidWayExitsTheRunningNodeOnceAndTellsEveryNode) {
  ThreeSteps& stage = Stage();
  int done = 0;
  stage.Start([&] { ++done; });
  Frames(2);
  ASSERT_EQ(stage.GetRunningNode()->Name(), "b");
  log.clear();
  stage.Finish();
  // Kill on a stage that is already finished has to add nothing: neither a second completion nor a
  // second round of exits.
  stage.Kill();
  Frames(3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"stage-exit a", "exit b", "stage-exit b", "stage-exit c", "finished"}));
  EXPECT_EQ(stage.GetRunningNode(), nullptr);
  EXPECT_EQ(PrefsTool::GetKey(ThreeSteps::id, -1), 2);
}

TEST_F(TutorialStageTest, AReplayRunsFromTheFirstNodeAndKeepsTheStoredFinish) {
  ThreeSteps& stage = Stage();
  // Finish works on a stage that was never started, and stores 2 as a played one does.
  stage.Finish();
  ASSERT_EQ(PrefsTool::GetKey(ThreeSteps::id, -1), 2);
  log.clear();
  stage.Restart();
  EXPECT_EQ(stage.GetState(), State::Ready);
  stage.Start(nullptr);
  Frames(1);
  EXPECT_EQ(stage.GetRunningNode()->Name(), "a");
  // Ready and Running are never stored: a kill now leaves the finish in place.
  EXPECT_EQ(PrefsTool::GetKey(ThreeSteps::id, -1), 2);
}

TEST_F(TutorialStageTest, AnEmptyStageFinishesTheFrameAfterItStarts) {
  auto& stage = TutorialManager::Instance()->GetOrCreateStage<NoSteps>();
  int done = 0;
  stage.Start([&] { ++done; });
  // Even with no nodes the completion waits for a frame, so code after Start runs before the
  // action does.
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(stage.GetState(), State::Finished);
}

TEST_F(TutorialStageTest, AForcedFinishMeansNoTutorialIsPlaying) {
  scene::Scene scene;
  auto* tutorial = scene.Root().CreateChild("GameTutorial")->Add<GameTutorial>();
  ASSERT_EQ(GameTutorial::Instance(), tutorial);
  Stage().Start(nullptr);
  EXPECT_TRUE(GameTutorial::IsPlayingTutorial());
  tutorial->ForceFinished = true;
  EXPECT_FALSE(GameTutorial::IsPlayingTutorial());
  // The flag is taken back before StopTutorial, so that the next check shows the effect of
  // stopping and not of the flag. The stored 2 then shows that stopping counts as a finish.
  tutorial->ForceFinished = false;
  GameTutorial::StopTutorial();
  EXPECT_FALSE(GameTutorial::IsPlayingTutorial());
  EXPECT_EQ(PrefsTool::GetKey(ThreeSteps::id, -1), 2);
}

}  // namespace
}  // namespace tessgrid::testing
