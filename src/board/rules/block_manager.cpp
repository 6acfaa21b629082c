/*
 * Passes gameplay calls from the rest of the game to the rule module of the active mode and gives
 * access to the classic save. Init creates the play core that all modules share, and ChangeMode
 * then selects the module that receives the calls. While no module is active, actions do nothing,
 * Fill returns -1 and the yes-or-no calls return false. Best score and record flags live in
 * whichever save is bound, not in the manager.
 */
#include "board/rules/block_manager.h"

#include "board/rules/block_slot.h"
#include "board/rules/board_context.h"
#include "board/rules/play_core.h"
#include "board/rules/tradition_block_module.h"
#include "board/rules/tutorial_block_module.h"
#include "core/env/env.h"
#include "data/game_snapshot.h"
#include "modes/levels/iq/iq_game_manager.h"

namespace tessgrid {

namespace {

// Callers write through the returned references straight into these fields, so Save has nothing
// left to do. The values last as long as the manager.
class MemoryClassicSave : public IClassicSave {
 public:
  GameSnapshot& Snapshot() override { return _snapshot; }
  int& BestScore() override { return _best; }
  bool& AlreadyPlayBestEffect() override { return _played; }
  bool& CreateBestRecord() override { return _created; }
  void Save() override {}

 private:
  GameSnapshot _snapshot = GameDataExtensions::NewGame9();
  int _best = 0;
  bool _played = false;
  bool _created = false;
};

}  // namespace

BlockManager& BlockManager::Instance() {
  static BlockManager instance;
  return instance;
}

// _save takes its pointer from _memorySave, which works because the class declares _memorySave
// first.
BlockManager::BlockManager() : _memorySave(std::make_unique<MemoryClassicSave>()), _save(_memorySave.get()) {}
BlockManager::~BlockManager() = default;

// The manager doesn't own the given save, which must outlive its use here. Null switches back to
// the in-memory one; no values are carried over between the two.
void BlockManager::SetClassicSave(IClassicSave* save) {
  _save = save ? save : _memorySave.get();
}
IClassicSave& BlockManager::ClassicSave() {
  return *_save;
}

void BlockManager::Init() {
  // A second call must not replace the core, since the modules hold a pointer to it.
  if (_playCore) return;
  if (BestScore() == 0) SetAlreadyPlayBestEffect(true);
  _playCore = std::make_unique<PlayCore>(9);
  BlockSlotsManager::Load(BestScore());
  // A module registered for this mode before Init is kept.
  if (!_modeMap.count(EGameMode::Tradition)) _modeMap[EGameMode::Tradition] = std::make_unique<TraditionBlockModule>();
  if (!_modeMap.count(EGameMode::Tutorial)) _modeMap[EGameMode::Tutorial] = std::make_unique<TutorialBlockModule>();
  // Modules registered earlier had no core to receive, so they are initialised here; later ones
  // get it in RegisterMode.
  for (auto& [mode, module] : _modeMap) module->Init(_playCore.get(), this);
  OnGameInit.emit();
}

// The stages must arrive in order: the old module exits while it is still active, then the pointer
// changes, then the new module enters. A mode without a module leaves the pointer null.
void BlockManager::ChangeMode(EGameMode mode, EChangeModeStage stage) {
  switch (stage) {
    case EChangeModeStage::BeforeChangeMode:
      if (_activeMode) _activeMode->ExitMode();
      break;
    case EChangeModeStage::ChangeMode: _activeMode = GetCurMode(mode); break;
    case EChangeModeStage::AfterChangeMode:
      if (_activeMode) _activeMode->EnterMode();
      break;
  }
}

void BlockManager::RegisterMode(EGameMode mode, std::unique_ptr<AbstractBlockModule> module) {
  if (!module) return;
  if (_playCore) module->Init(_playCore.get(), this);
  _modeMap[mode] = std::move(module);
}

AbstractBlockModule* BlockManager::GetCurMode(EGameMode mode) const {
  auto it = _modeMap.find(mode);
  return it == _modeMap.end() ? nullptr : it->second.get();
}

void BlockManager::StartGame(StartGameSource source) {
  if (_activeMode) _activeMode->StartGame(source);
}
void BlockManager::RestartGame(StartGameSource source) {
  if (_activeMode) _activeMode->RestartGame(source);
}
int BlockManager::Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd,
                       BlockSlot* from) {
  return _activeMode ? _activeMode->Fill(blockId, position, modify, isRotated, pd, from) : -1;
}
void BlockManager::FillBoardSuccess(BlockSlot* bs, Draggable* drag) {
  if (_activeMode) _activeMode->FillBoardSuccess(bs, drag);
}
bool BlockManager::PutToHolder(BlockSlot* bs, Draggable* drag) {
  return _activeMode && _activeMode->PutToHolder(bs, drag);
}
bool BlockManager::ProcessFailure() {
  return _activeMode && _activeMode->ProcessFailure();
}
void BlockManager::DebugForceFail() {
  if (_activeMode) _activeMode->DebugForceFail();
}
void BlockManager::NewTutorialGame(const std::vector<int>& blocks, int targetIndex, IntVector2 targetPosition,
                                   const BoolGrid& data, bool needRefreshBoard) {
  if (_activeMode) _activeMode->NewTutorialGame(blocks, targetIndex, targetPosition, data, needRefreshBoard);
}
void BlockManager::MakeChessForGuide(const std::vector<int>& blocks, const BoolGrid& data, bool freshSlots) {
  if (_activeMode) _activeMode->MakeChessForGuide(blocks, data, freshSlots);
}
void BlockManager::SaveForFirstPhaseGuide() {
  if (_activeMode) _activeMode->SaveForFirstPhaseGuide();
}

int BlockManager::BestScoreIq() const {
  IqGameManager* iq = IqGameManager::Instance();
  return iq ? iq->Storage.BestIqScore : 0;
}

int BlockManager::BestScore() {
  return _save->BestScore();
}
void BlockManager::SetBestScore(int score) {
  _save->BestScore() = score;
}
bool BlockManager::AlreadyPlayBestEffect() {
  return _save->AlreadyPlayBestEffect();
}
void BlockManager::SetAlreadyPlayBestEffect(bool value) {
  _save->AlreadyPlayBestEffect() = value;
}
bool BlockManager::CreateBestRecord() {
  return _save->CreateBestRecord();
}
void BlockManager::SetCreateBestRecord(bool value) {
  _save->CreateBestRecord() = value;
}

void BlockManager::SaveTraditional() {
  // The core is shared between modes, so saving in another mode would overwrite the classic board
  // with that mode's board.
  if (!_playCore || BoardContext::Get().currentMode != EGameMode::Tradition) return;
  _save->Snapshot() = _playCore->Snapshot();
  _save->Save();
}

}  // namespace tessgrid
