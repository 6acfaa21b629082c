// The item handlers of the level modes, which deal no items of their own.
#pragma once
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

}  // namespace tessgrid
