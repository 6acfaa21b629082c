// The item handlers of the level modes, which deal no items of their own. A Puzzle level has
// flowers on some of its cells, fixed by the level; the Puzzle handler lets the board see and
// collect them.
#pragma once
#include <map>

#include <sigc++/connection.h>

#include "board/dealing/block_item_reward_manager.h"

namespace tessgrid {

// The Daily Challenge: its boards never show or pay an item.
class DcRewardHandler : public IRewardHandler {
 public:
  void EnterMode() override { _entered = true; }
  void ExitMode() override { _entered = false; }
  void Init(const GameSnapshot&) override {}
  const ItemResult& GetSlot(const BlockSlot*) override { return BlockItemRewardManager::NullResult(); }
  int CheckExist(int, int, bool) override { return 0; }
  void Clear() override {}
  bool GetItem(int, int, int) const override { return false; }
  int GetItem(int, int) const override { return 0; }
  void SaveGame() override {}
  bool Entered() const override { return _entered; }

 private:
  bool _entered = false;
};

class PuzzleRewardHandler : public IRewardHandler {
 public:
  void EnterMode() override;
  void ExitMode() override;
  void Init(const GameSnapshot&) override {}
  const ItemResult& GetSlot(const BlockSlot*) override { return BlockItemRewardManager::NullResult(); }
  // The value before the take; a take tells the level that its flower there is collected.
  int CheckExist(int x, int y, bool take) override;
  void Clear() override { _rewardDictionary.clear(); }
  // Flowers are asked for with the query kind FLower, though they are stored as the item Flower.
  bool GetItem(int x, int y, int type) const override;
  int GetItem(int, int) const override { return 0; }
  void SaveGame() override {}
  bool Entered() const override { return _entered; }

 private:
  void OnNewGameFinished();

  std::map<IntVector2, int> _rewardDictionary;
  sigc::connection _begin, _end;
  bool _entered = false;
};

}  // namespace tessgrid
