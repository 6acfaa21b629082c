#include "board/dealing/jigsaw_challenge_reward_handler.h"

#include "board/dealing/block_generate_handler.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "core/env/env.h"
#include "data/config/config_records.h"
#include "data/save/game_info.h"
#include "engine/context.h"
#include "modes/activity/jigsaw_challenge/challenge_game_manager.h"

namespace tessgrid {

namespace {

int IcyCells() {
  int count = 0;
  for (const auto& row : GameGridDataManager::Instance().Grid().ExtraNumber())
    for (int n : row) count += n > 0;
  return count;
}

}  // namespace

bool JigsawChallengeRewardHandler::CanAddIce() const {
  ChallengeGameManager* m = ChallengeGameManager::Instance();
  if (!m) return false;
  const CurrentLevelInfo& state = m->Storage.CurrentLevelInfo;
  const ChallengeLevelConfig* level = m->GetLevelConfig(state.Id);
  return level && IcyCells() < level->maxIceCount && level->maxIceSpawnInterval != 0 &&
         state.RoundCountSinceLastIce > state.RoundToSpawnIce;
}

bool JigsawChallengeRewardHandler::CanAddStar() {
  float f = GameGridDataManager::Instance().FillRate();
  int r = Draw(1000);
  const ScoreRulesConfig* rule = BlockGenerateHandler::Instance().PickScoreRulesConfig();
  if (!rule) return false;
  float p = Env::DaysSinceFirstLaunch() == 1 ? rule->block_star_new_user : rule->block_star;
  return r / 1000.0f < p && ConstantsConfig::Instance().block_item < 1.0f - f;
}

void JigsawChallengeRewardHandler::OnGenBlocks(bool gen) {
  if (!gen || BoardContext::Get().playingTutorial) return;
  ForgetDealtSlots();
  _toReadySlots = PlaceableSlots();
  if (_toReadySlots.empty()) return;

  bool ice = CanAddIce();
  bool star = CanAddStar();
  auto pick = [&](BlockSlot*& slot, PointData& entry, int layer) {
    slot = _toReadySlots[static_cast<std::size_t>(Draw(static_cast<int>(_toReadySlots.size())))];
    entry = DrawCell(slot);
    entry.layer = layer;
  };
  BlockSlot* iceSlot = nullptr;
  PointData iceEntry;
  if (ice) pick(iceSlot, iceEntry, ChallengeDefine::DefaultIceLayer);
  if (ice)
    BlockItemRewardManager::OnIceSpawn().emit();
  else
    BlockItemRewardManager::OnIceUnSpawn().emit();

  RoundInfo& round = BoardContext::Get().CurrentRound();
  if (star) {
    BlockSlot* starSlot = nullptr;
    PointData entry;
    pick(starSlot, entry, 0);
    if (ice && starSlot->SlotIndex == iceSlot->SlotIndex) {
      entry.layer = ChallengeDefine::DefaultIceLayer;
    } else if (ice) {
      _iceSlots[iceSlot->SlotIndex] = iceEntry;
      round.BlockIce = std::max(round.BlockIce, 1);
    }
    const ScoreRulesConfig* rule = BlockGenerateHandler::Instance().PickScoreRulesConfig();
    int r2 = Draw(1000);
    if (rule && rule->rotate_rate > r2 / 1000.0f) {
      _slots[starSlot->SlotIndex] = entry;
      round.BlockRotate = true;
    } else {
      _starSlots[starSlot->SlotIndex] = entry;
      round.BlockStar = true;
      round.StarBlockId = starSlot->BlockId();
    }
  } else if (ice) {
    _iceSlots[iceSlot->SlotIndex] = iceEntry;
    round.BlockIce = std::max(round.BlockIce, 1);
  }
  SaveGame();
}

const ItemResult& JigsawChallengeRewardHandler::GetSlot(const BlockSlot* slot) {
  if (!slot) return BlockItemRewardManager::NullResult();
  const ItemResult& classic = TraditionRewardHandler::GetSlot(slot);
  if (classic.Exists) return classic;
  auto it = _iceSlots.find(slot->SlotIndex);
  if (it == _iceSlots.end()) return BlockItemRewardManager::NullResult();
  _result = ItemResult{};
  _result.Exists = true;
  _result.IceData = std::vector<PointData>{Turned(slot, it->second)};
  return _result;
}

void JigsawChallengeRewardHandler::OnBeforeFill(const FillEvent& e) {
  if (e.FillResult < 0 || !e.Slot) return;
  if (_slots.count(e.Slot->SlotIndex) || _starSlots.count(e.Slot->SlotIndex)) {
    TraditionRewardHandler::OnBeforeFill(e);
    return;
  }
  const ItemResult& items = GetSlot(e.Slot);
  if (!items.IceData) return;
  PointData p = items.IceData->front();
  _iceSlots.erase(e.Slot->SlotIndex);
  int x = 0, y = 0;
  if (LandingCell(e, p, x, y)) _layer[x][y] = p.layer;
}

void JigsawChallengeRewardHandler::Clear() {
  TraditionRewardHandler::Clear();
  _iceSlots.clear();
}

void JigsawChallengeRewardHandler::Init(const GameSnapshot& snapshot) {
  TraditionRewardHandler::Init(snapshot);
  _iceSlots.clear();
  auto json = ReadFile(_fileName);
  if (!json) return;
  // Ice stays on any piece the loaded game still holds there.
  for (const auto& [k, p] : ReadTable((*json)["IceSlots"])) {
    int id = k == HOLDER_KEY ? snapshot.Holder : k < static_cast<int>(snapshot.Slots.size()) ? snapshot.Slots[k] : 0;
    if (id != 0) _iceSlots[k] = PointData(p.x, p.y, p.layer);
  }
}

}  // namespace tessgrid
