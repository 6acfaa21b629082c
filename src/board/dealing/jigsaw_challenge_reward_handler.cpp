#include "board/dealing/jigsaw_challenge_reward_handler.h"

#include "board/dealing/block_generate_handler.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "core/env/env.h"
#include "data/config/config_records.h"
#include "data/save/game_info.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/json.h"
#include "modes/activity/jigsaw_challenge/challenge_game_manager.h"

namespace tessgrid {

namespace {

constexpr int HOLDER_KEY = 3;

int IcyCells() {
  int count = 0;
  for (const auto& row : GameGridDataManager::Instance().Grid().ExtraNumber())
    for (int n : row) count += n > 0;
  return count;
}

void WritePoints(JsonView v, const std::map<int, PointData>& points) {
  v.MakeObject();
  for (const auto& [k, p] : points) {
    JsonView e = v.Set(std::to_string(k));
    e.MakeObject();
    e.Set("x").SetInt(p.x);
    e.Set("y").SetInt(p.y);
    e.Set("layer").SetInt(p.layer);
    e.Set("item").SetInt(p.item);
  }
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
  for (int k = 0; k < 3; ++k) {
    _slots.erase(k);
    _starSlots.erase(k);
    _iceSlots.erase(k);
  }
  _toReadySlots.clear();
  auto& blocks = BlockDataManager::Instance();
  for (BlockSlot* s : BlockSlotDataManager::Instance().Slots())
    if (!s->IsEmpty() && !s->InHolder() && blocks.IsBlockIdValid(s->BlockId()) &&
        blocks.GetPossibleCount(s->BlockId()) > 0)
      _toReadySlots.push_back(s);
  if (_toReadySlots.empty()) return;

  bool ice = CanAddIce();
  bool star = CanAddStar();
  auto pick = [&](BlockSlot*& slot, PointData& entry, int layer) {
    slot = _toReadySlots[static_cast<std::size_t>(Draw(static_cast<int>(_toReadySlots.size())))];
    const Block& piece = blocks.GetBlockById(slot->BlockId());
    const auto& cell = piece.Offsets()[static_cast<std::size_t>(Draw(piece.Length()))];
    entry = PointData(cell[1], cell[0], layer, 0);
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
  PointData p = it->second;
  IntVector2 o;
  if (BlockItemRewardManager::Instance().TryGetRotatedOffset(slot->OriginBlockId(), slot->RotateCount() % 4, p.x, p.y,
                                                             o))
    p = PointData(o.x, o.y, p.layer, p.item);
  _result = ItemResult{};
  _result.Exists = true;
  _result.IceData = std::vector<PointData>{p};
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
  int x = e.Position.x + p.y, y = e.Position.y + p.x;
  if (x < 0 || y < 0 || x >= GRID_SIZE || y >= GRID_SIZE) return;
  _layer[x][y] = p.layer;
}

void JigsawChallengeRewardHandler::OnPutHolder(BlockSlot* slot) {
  if (slot) {
    auto it = _iceSlots.find(slot->SlotIndex);
    if (it != _iceSlots.end()) {
      _iceSlots[HOLDER_KEY] = it->second;
      _iceSlots.erase(slot->SlotIndex);
    }
  }
  TraditionRewardHandler::OnPutHolder(slot);
}

void JigsawChallengeRewardHandler::Clear() {
  TraditionRewardHandler::Clear();
  _iceSlots.clear();
}

void JigsawChallengeRewardHandler::Init(const GameSnapshot& snapshot) {
  TraditionRewardHandler::Init(snapshot);
  _iceSlots.clear();
  auto text = files::Read(Context::Get().dataDir / _fileName);
  auto json = text ? Json::Parse(*text) : std::nullopt;
  if (!json || !json->IsObject()) return;
  JsonView v = (*json)["IceSlots"];
  if (!v.IsObject()) return;
  v.ForEach([this, &snapshot](std::string_view key, JsonView item) {
    if (key.size() != 1 || key[0] < '0' || key[0] > '3' || !item.IsObject()) return;
    int k = key[0] - '0';
    int id = k == HOLDER_KEY ? snapshot.Holder : k < static_cast<int>(snapshot.Slots.size()) ? snapshot.Slots[k] : 0;
    if (id == 0) return;
    PointData p(static_cast<int>(item["x"].Int()), static_cast<int>(item["y"].Int()),
                static_cast<int>(item["layer"].Int()));
    _iceSlots[k] = p;
  });
}

void JigsawChallengeRewardHandler::SaveGame() {
  if (BoardContext::Get().playingTutorial || Context::Get().dataDir.empty()) return;
  TraditionRewardHandler::SaveGame();
  auto text = files::Read(Context::Get().dataDir / _fileName);
  auto json = text ? Json::Parse(*text) : std::nullopt;
  if (!json || !json->IsObject()) return;
  WritePoints(json->View().Set("IceSlots"), _iceSlots);
  files::WriteAtomic(Context::Get().dataDir / _fileName, json->Dump());
}

}  // namespace tessgrid
