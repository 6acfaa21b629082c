// The Jigsaw Challenge's items: the classic rotate items and stars, and ice. Now and then, as
// the level sets it, a dealt piece carries one ice layer on one of its cells, and the board cell
// where that lands becomes icy. A piece carries one entry at most: an item, a star or ice alone;
// an item or star that falls with the ice brings the ice layer with it.
#pragma once
#include "board/dealing/tradition_reward_handler.h"

namespace tessgrid {

class JigsawChallengeRewardHandler final : public TraditionRewardHandler {
 public:
  JigsawChallengeRewardHandler() : TraditionRewardHandler("challenge_blockItemInfo", EGameMode::JigsawChallenge) {}

  const ItemResult& GetSlot(const BlockSlot* slot) override;
  void Clear() override;
  void Init(const GameSnapshot& snapshot) override;

  const std::map<int, PointData>& IceSlots() const { return _iceSlots; }
  // Whether the level's ice may come at this deal; draws nothing.
  bool CanAddIce() const;
  // Whether this deal brings a rotate item or a star; takes one draw.
  bool CanAddStar();

 protected:
  std::vector<Table*> SlotTables() override { return {&_slots, &_starSlots, &_iceSlots}; }
  const Table* IceTable() const override { return &_iceSlots; }
  void OnGenBlocks(bool gen) override;
  void CountRotateShown() override {}
  void OnBeforeFill(const FillEvent& e) override;

 private:
  std::map<int, PointData> _iceSlots;
  std::vector<BlockSlot*> _toReadySlots;
};

}  // namespace tessgrid
