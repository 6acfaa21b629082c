// The classic board screen: the board, the three dealt slots, the holder and the score panel.
// It only listens and draws: the rule modules decide and tell it through their hooks, and it
// answers by moving piece views, redrawing the board and playing effects.
#pragma once
#include <any>
#include <array>
#include <string>
#include <vector>

#include <sigc++/connection.h>

#include "board/rules/game_grid.h"
#include "core/ui/base_ui.h"
#include "engine/scene/component.h"

namespace tessgrid {

class BlockSlot;
class BoardPanel;
class BoardScoreUI;
class Draggable;
class HolderUI;
class UIButton;

class TraditionalBlockBoard final : public scene::ComponentOf<TraditionalBlockBoard> {
 public:
  static constexpr float WithHolderBlockOffset = 215;
  static constexpr float WithOutHolderBlockOffset = 357;
  static constexpr int SLOT_ZONES = 3;
  static constexpr float BORN_STEP = 0.2f;
  // A clear of this many groups at once earns a word of praise; more groups, a bigger word.
  static constexpr int MIN_PRAISE_GROUPS = 2;
  static constexpr int MAX_PRAISE_GROUPS = 6;

  void EnterMode();
  void ExitMode();

  const std::vector<Draggable*>& SlotDraggables() const { return _slotDraggables; }
  Draggable* HolderDraggable() const { return _holderDraggable; }
  std::array<Draggable*, 4> AllDraggables() const;
  scene::Node* GetExportUIView(ExportUI ui, const std::any& argument) const;
  BoardPanel* Panel() const { return _boardPanel.Get(); }
  bool IsRotateCanClick() const { return isRotateCanClick; }

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void AddEvents();
  void RemoveEvents();
  void FillZone(const std::vector<BlockSlot*>& slots);
  void FillHolder(BlockSlot* slot);
  void DragToBoard(Draggable* view);
  void DragToHolder(Draggable* view);
  void BlockRotateDrag(BlockSlot* slot);
  void RefreshGameGrid(const GameGrid& grid);
  void PlayClearEffect(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes);
  void OnNewGameEnd();
  void OnScoreActionEnd();
  void GameFailed(bool fromRevival);
  void UpdateTutorialState(bool tutorial);
  void UpdateNoHolderLayout();
  void ShowCannotPutTips(bool on);
  void PlayScoreEffect(int points);
  void PlayPraise(int groups);
  void PlayWord(const std::string& term);
  bool ClassicMode() const;
  void UpdateFastMode(int score);
  void ShowFastModeButtons();
  void OnFastModeBtnClicked();
  void StartDragToHolderTutorial(bool useHint);
  void StopDragToHolderTutorial();
  Draggable* ViewOfEmptiedSlot() const;
  void ReturnView(Draggable* view);

  scene::Ref<BoardPanel> _boardPanel;
  scene::Ref<HolderUI> _holder;
  scene::Ref<BoardScoreUI> _score;
  std::array<scene::Ref<scene::Node>, SLOT_ZONES> _zoneList;
  scene::Ref<scene::Node> _dragContainer, _cannotPutGo, _infoObj, _pops, _scorePop, _praise;
  std::vector<Draggable*> _slotDraggables;
  Draggable* _holderDraggable = nullptr;
  std::vector<sigc::connection> _connections, _fastClicks;
  scene::Ref<UIButton> _fastOn, _fastOff;
  int _aboveUiCount = 0;
  bool isRotateCanClick = true;
  bool _entered = false;
};

class TraditionalBlockBoardLogic final : public scene::ComponentOf<TraditionalBlockBoardLogic, BaseUI> {
 public:
  TraditionalBlockBoard* View() const { return _boardUI.Get(); }
  scene::Node* GetExportUIView(ExportUI ui, const std::any& argument) override;
  bool IsOpened() const { return _isOpened; }

 protected:
  void OnShow(bool reshow) override;
  void OnClose() override;
  bool OnBackClicked() override;

 private:
  scene::Ref<TraditionalBlockBoard> _boardUI;
  bool _isOpened = false;
};

}  // namespace tessgrid
