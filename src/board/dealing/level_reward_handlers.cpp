#include "board/dealing/level_reward_handlers.h"

#include "board/rules/block_manager.h"
#include "modes/levels/puzzle/puzzle_manager.h"

namespace tessgrid {

void PuzzleRewardHandler::EnterMode() {
  _entered = true;
  _begin = BlockManager::Instance().OnNewGameBegin.connect([] {});
  _end = BlockManager::Instance().OnNewGameEnd.connect([this] { OnNewGameFinished(); });
}

void PuzzleRewardHandler::ExitMode() {
  _begin.disconnect();
  _end.disconnect();
  _entered = false;
  Clear();
}

void PuzzleRewardHandler::OnNewGameFinished() {
  if (PuzzleManager* m = PuzzleManager::Instance()) m->ReadRewardItem(_rewardDictionary);
  BlockItemRewardManager::OnItemRewardUpdate().emit();
}

int PuzzleRewardHandler::CheckExist(int x, int y, bool take) {
  auto it = _rewardDictionary.find(IntVector2{x, y});
  if (it == _rewardDictionary.end()) return 0;
  int value = it->second;
  if (take) {
    it->second = BlockItemRewardManager::None;
    if (PuzzleManager* m = PuzzleManager::Instance()) m->CollectRewardItem(x, y, false);
  }
  return value;
}

bool PuzzleRewardHandler::GetItem(int x, int y, int type) const {
  if (type != BlockItemRewardManager::FLower) return false;
  auto it = _rewardDictionary.find(IntVector2{x, y});
  return it != _rewardDictionary.end() && it->second == BlockItemRewardManager::Flower;
}

}  // namespace tessgrid
