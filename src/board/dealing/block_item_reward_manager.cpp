#include "board/dealing/block_item_reward_manager.h"

#include <algorithm>

#include "board/dealing/tradition_reward_handler.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/board_context.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "engine/context.h"

namespace tessgrid {

BlockItemRewardManager& BlockItemRewardManager::Instance() {
  static BlockItemRewardManager instance;
  return instance;
}

const ItemResult& BlockItemRewardManager::NullResult() {
  static const ItemResult none;
  return none;
}

sigc::signal<void()>& BlockItemRewardManager::OnItemRewardUpdate() {
  static sigc::signal<void()> signal;
  return signal;
}

BlockItemRewardManager::BlockItemRewardManager() {
  _hanlderMap[EGameMode::Tradition] = std::make_unique<TraditionRewardHandler>();
}

void BlockItemRewardManager::Register(EGameMode mode, std::unique_ptr<IRewardHandler> handler) {
  if (handler) _hanlderMap[mode] = std::move(handler);
}

IRewardHandler* BlockItemRewardManager::HandlerOf(EGameMode mode) const {
  auto it = _hanlderMap.find(mode);
  return it == _hanlderMap.end() ? nullptr : it->second.get();
}

void BlockItemRewardManager::Init(const GameSnapshot& snapshot) {
  for (auto& [mode, handler] : _hanlderMap) handler->Init(snapshot);
}

void BlockItemRewardManager::ChangeMode(EGameMode mode, EChangeModeStage stage) {
  switch (stage) {
    case EChangeModeStage::BeforeChangeMode:
      if (_activeHandler) _activeHandler->ExitMode();
      break;
    case EChangeModeStage::ChangeMode:
      if (IRewardHandler* h = HandlerOf(mode)) _activeHandler = h;
      break;
    case EChangeModeStage::AfterChangeMode:
      if (_activeHandler) _activeHandler->EnterMode();
      break;
  }
}

const ItemResult& BlockItemRewardManager::GetSlot(const BlockSlot* slot) {
  return _activeHandler ? _activeHandler->GetSlot(slot) : NullResult();
}

int BlockItemRewardManager::CheckExist(int x, int y, bool take) {
  return _activeHandler ? _activeHandler->CheckExist(x, y, take) : 0;
}

sigc::signal<void()>& BlockItemRewardManager::OnIceSpawn() {
  static sigc::signal<void()> signal;
  return signal;
}

sigc::signal<void()>& BlockItemRewardManager::OnIceUnSpawn() {
  static sigc::signal<void()> signal;
  return signal;
}

sigc::signal<void(const std::vector<PaidItem>&)>& BlockItemRewardManager::OnItemsPaid() {
  static sigc::signal<void(const std::vector<PaidItem>&)> signal;
  return signal;
}

const std::vector<PaidItem>& BlockItemRewardManager::PayOutClear(const LineFlags& rows, const LineFlags& columns,
                                                                 const LineFlags& boxes) {
  _lastPaid.clear();
  const GameGrid& grid = GameGridDataManager::Instance().Grid();
  // Every item of the clear is taken first and the file written once, before any is paid, so a
  // kill never leaves an item both paid and still on the board.
  if (_activeHandler) _activeHandler->HoldSaves();
  for (int r = 0; r < GRID_SIZE; ++r)
    for (int c = 0; c < GRID_SIZE; ++c) {
      if (!rows[r] && !columns[c] && !boxes[BoxOf(r, c)]) continue;
      if (grid.Data()[r][c]) continue;  // still filled: the ice lost a layer, the item stays
      int kind = CheckExist(r, c, true);
      if (kind != None) _lastPaid.push_back({r, c, kind});
    }
  if (_activeHandler) _activeHandler->ReleaseSaves();
  if (BoardContext& ctx = BoardContext::Get(); ctx.rotateWallet)
    for (const PaidItem& paid : _lastPaid) {
      if (paid.kind == Item) ctx.rotateWallet->AddFromBlockItem(false);
      if (paid.kind == Star) ctx.rotateWallet->AddStar(1, false);
    }
  if (!_lastPaid.empty()) OnItemsPaid().emit(_lastPaid);
  return _lastPaid;
}

bool BlockItemRewardManager::GetItem(int x, int y, EItemType type) const {
  return _activeHandler && _activeHandler->GetItem(x, y, type);
}

void BlockItemRewardManager::Clear() {
  if (_activeHandler) _activeHandler->Clear();
}

void BlockItemRewardManager::ResetForTests() {
  for (auto& [mode, handler] : _hanlderMap) handler->ResetForTests(static_cast<unsigned>(Context::Get().random()));
  _lastPaid.clear();
}

void BlockItemRewardManager::SaveGame() {
  if (_activeHandler && _activeHandler->Entered()) _activeHandler->SaveGame();
}

bool BlockItemRewardManager::TryGetRotatedOffset(int blockId, int rotateCount, int x, int y, IntVector2& offset) const {
  auto it = _rotateMap.find({blockId, ((rotateCount % 4) + 4) % 4, x, y});
  if (it == _rotateMap.end()) {
    offset = IntVector2{};
    return false;
  }
  offset = it->second;
  return true;
}

void BlockItemRewardManager::PrintAllRelationships() {
  _rotateMap.clear();
  auto& blocks = BlockDataManager::Instance();
  const auto& rows = Config<BlockConfig>::Instance().GetDataList();
  for (const BlockConfig& row : rows) {
    const Block& piece = blocks.GetBlockById(row.id);
    const std::vector<int>* chain = BlockRotateChain::GetChain(row.id);
    std::vector<int> single{row.id};
    if (!chain) chain = &single;
    int c0 = static_cast<int>(std::find(chain->begin(), chain->end(), row.id) - chain->begin());
    auto w = piece.Offsets();
    int n = piece.Length();
    if (n == 0) continue;
    for (int s = 0; s < 4; ++s) {
      const Block& target = blocks.GetBlockById((*chain)[(c0 + s) % chain->size()]);
      double tr = 0, tc = 0, wr = 0, wc = 0;
      for (const auto& [r, c] : target.Offsets()) tr += r, tc += c;
      for (const auto& [r, c] : w) wr += r, wc += c;
      int dx = static_cast<int>((tc - wc) / n), dy = static_cast<int>((tr - wr) / n);
      for (int j = 0; j < n; ++j) {
        const auto& cell = piece.Offsets()[j];
        // Keys and values are (column, row), as items store them.
        _rotateMap[{row.id, s, cell[1], cell[0]}] = IntVector2{w[j][1] + dx, w[j][0] + dy};
      }
      for (auto& cell : w) cell = {cell[1], -cell[0]};
    }
  }
}

}  // namespace tessgrid
