/*
 * Answers the game's questions about tutorials by querying the stages held by TutorialManager. The
 * component's lifetime brackets the manager's: OnCreated makes it and OnDestroyed removes it.
 * Stage changes arrive at StagesChanged, which copies the result into the shared board context and
 * notifies the screens.
 */
#include "tutorial/game_tutorial.h"

#include "board/rules/board_context.h"
#include "board/view/board_action_temp.h"
#include "tutorial/main_tutorial.h"
#include "tutorial/tutorial_manager.h"

namespace tessgrid {

void GameTutorial::OnCreated() {
  _instance = this;
  TutorialManager::Create();
}

void GameTutorial::OnDestroyed() {
  // An instance that has already been replaced must not tear down its successor's manager.
  if (_instance != this) return;
  _instance = nullptr;
  // The stages go with the scene, while the event bus their steps listen on is still there.
  TutorialManager::Destroy();
  // Lets the next scene's first running stage count as a change again.
  _wasPlaying = false;
}

bool GameTutorial::IsPlayingTutorial() {
  // Checked before the stages, so it hides even one that is running.
  if (_instance && _instance->ForceFinished) return false;
  TutorialManager* mgr = TutorialManager::Instance();
  return mgr && !mgr->GetByState(TutorialStage::State::Running).empty();
}

bool GameTutorial::IsCompleted() {
  return TutorialStage::GetStageState(MainTutorial) == static_cast<int>(TutorialStage::State::Finished);
}

bool GameTutorial::CheckStartTutorial() {
  return TutorialManager::Create().GetOrCreateStage<tessgrid::MainTutorial>().GetState() !=
         TutorialStage::State::Finished;
}

void GameTutorial::StartTutorial(std::function<void()> callback) {
  auto& stage = TutorialManager::Create().GetOrCreateStage<tessgrid::MainTutorial>();
  // Read before Restart, while the state still shows whether the stage has been used; any state
  // but Ready counts as a replay.
  IsReplay = stage.GetState() != TutorialStage::State::Ready;
  stage.Restart();
  stage.Start(std::move(callback));
}

bool GameTutorial::ProcessBackClicked() {
  TutorialManager* mgr = TutorialManager::Instance();
  if (!mgr) return false;
  for (TutorialStage* stage : mgr->GetByState(TutorialStage::State::Running))
    if (stage->ProcessBackClicked()) return true;
  return false;
}

// Kills the running stages, where a skip goes through Finish.
void GameTutorial::StopTutorial() {
  if (TutorialManager* mgr = TutorialManager::Instance())
    for (TutorialStage* stage : mgr->GetByState(TutorialStage::State::Running)) stage->Kill();
}

std::any GameTutorial::GetCurrentNodeId() {
  TutorialManager* mgr = TutorialManager::Instance();
  if (!mgr) return {};
  auto running = mgr->GetByState(TutorialStage::State::Running);
  if (running.empty() || !running.front()->GetRunningNode()) return {};
  return running.front()->GetRunningNode()->GetData();
}

void GameTutorial::StagesChanged() {
  bool playing = IsPlayingTutorial();
  // The shared flag is refreshed on each call, but the screens hear only of real changes, such as
  // the first stage starting and not one replacing another.
  BoardContext::Get().playingTutorial = playing;
  if (playing == _wasPlaying) return;
  _wasPlaying = playing;
  BoardActionTemp::ActionTutorialState(playing);
}

}  // namespace tessgrid
