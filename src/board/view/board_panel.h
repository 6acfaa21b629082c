// The passive view of the 9x9 board: draws the shared grid through two rasters (the ground and
// the blocks) and pooled ice and wood overlays, maps screen points to cells and back, and hosts
// the drop shadow, the clear hints, the clear effects and the game-end grey. The rules decide;
// the panel only reads.
//
//   <node name="Board" size="954 954"><BoardPanel pitch="106"/> ... </node>
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <glm/vec2.hpp>

#include "board/rules/block.h"
#include "board/rules/game_grid.h"
#include "board/view/board_image.h"
#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

class Draggable;
class ClearEffectImage;
class GameEndGrayEffect;
class IceView;
class WoodView;

// A cleared cell in the order the clear plays it: its place along its sweep (its step comes
// `batch` × BoardPanel::CLEAR_BATCH_STEP after the clear), the order of the group that played it
// (from 1) and whether that group was a column or a box.
struct ClearedCell {
  int row = 0, column = 0;
  int batch = 0;
  int indexInBatch = 0;
  bool horizontal = false;
};

class BoardPanel final : public scene::ComponentOf<BoardPanel> {
 public:
  static constexpr int SHADOW_POOL = 18;
  static constexpr int OVERLAY_POOL = 20;
  static constexpr float SHADOW_ALPHA = 0.8f;
  // Cleared cells sweep along their line, this long a cell.
  static constexpr float CLEAR_BATCH_STEP = 0.05f;
  static constexpr double CLEAR_FINISH_TIME = 1.0;

  static BoardPanel* Instance();
  // Where the last placed piece's score pops, in screen pixels: the middle cell of the piece, set
  // from every placement the rules commit, dropped by a player or played by the bot, before the
  // move is scored.
  static inline glm::vec2 ClearScorePos{0, 0};

  float GridWidth = 106, GridHeight = 106;
  float lockedDistance = 0;
  int widthCellCount = BOARD_LINE, heightCellCount = BOARD_LINE;
  // The looks of a shadow cell: the plain shadow, a piece with a single place, a lesson's mark.
  std::string shadowSprite = "board/cell_shadow";
  std::string onlyOnePossibleSprite = "board/cell_hint";
  std::string rotateHintSprite = "board/cell_shadow";

  BoardPanel() = default;
  BoardPanel(const BoardPanel& o);
  ~BoardPanel() override;

  void Apply(bool showTip);
  void DisApply();

  // (row, column) under a screen point; negative or 9 and above off the board.
  glm::ivec2 ScreenToBlockPosition(glm::vec2 screen) const;
  // A cell's centre in the panel's own space, in world space and on screen.
  glm::vec2 GetBlockLocalPosition(int row, int column) const;
  glm::vec2 GetBlockWorldPosition(int row, int column) const;
  glm::vec2 GetBlockWorldScreenPosition(int row, int column) const;

  // The drop at the anchor's screen point; true when the rules placed the piece.
  bool FillBoard(Draggable& view, glm::vec2 screen);
  // A placement being committed: the score of its move pops from the placed piece's middle cell.
  void OnPieceFilled(const FillEvent& e);

  void RefreshBoardPanel(const GameGrid& grid);
  void RefreshPuzzleBoardPanel(const GameGrid& grid);
  void RefreshCollectionBoardPanel(const GameGrid& grid);
  int GetIceCount() const;
  std::optional<CellCodes> GetBoardData() const;

  // The shadow of the piece where it would land; false when it does not fit there.
  bool ShowBlockShadow(Draggable& view, glm::vec2 screen);
  void ClearBlockShadow();
  void ShowLineClearHint(Draggable& view, int row, int column, const LineFlags& rows, const LineFlags& columns,
                         const LineFlags& boxes);
  void HideLineClearHint(Draggable& view);
  void ShowOnlyPossible(const std::vector<glm::ivec2>& cells);
  void ClearOnlyOnePossibleList();
  // Marks cells for a lesson or a hint; `ani` pops each mark in with its "in" tweens.
  void ShowTutorialBlock(const std::vector<glm::ivec2>& cells, bool useOnlyPossibleSprite = false, bool ani = false);
  void ClearTutorialBlock();

  // The board turns grey when the game is lost, and lifts again on a revival.
  void PlayNoMovesGrayAnim();
  void PlayRevivalGrayAnim();
  void HideNoMovesGrayAnim();
  void ShowNoMoreMovesGo();
  void HideNoMoreMovesGo();
  bool Grey() const;
  GameEndGrayEffect* GrayEffect() const { return _grayEffect.Get(); }

  // The ice (classic, Collection) or wood (Puzzle) overlay of a cell at a layer count; 0 takes it
  // off and returns it to its pool.
  void SetIceStatus(int row, int column, int level);
  void SetWoodStatus(int row, int column, int level);
  IceView* IceAt(int row, int column) const;
  WoodView* WoodAt(int row, int column) const;
  std::size_t IcePoolSize() const { return _icePool.size(); }
  std::size_t WoodPoolSize() const { return _woodPool.size(); }

  // ---- Flights and celebrations
  // Stars in flight of an earlier clear stop counting towards the star display.
  void ClearStarEffectCache();
  // A shower of `stars` stars from under the dropped piece to the score panel's star meter.
  void OnReceiveClearEvent(int stars);
  // Flights from a point in world space, flown under `parent`; `callback` runs when the flight
  // is over, or at once when there is nothing to fly or nowhere to fly to.
  void PlayStarEffect(glm::vec2 world, scene::Node* parent, std::function<void()> callback);
  void PlayMultipleStarEffect(glm::vec2 world, scene::Node* parent, std::function<void()> callback);
  void PlayFlowerEffect(glm::vec2 world, scene::Node* parent, std::function<void()> callback);
  // A star of this clear has landed (or could not fly): the display catches up after the last.
  void CheckStarEffectCount();
  int PlayingStarEffects() const { return _playingStarEffectCount; }
  // The celebration over the board after a new best; `onFinish` runs 2 s later unless a newer
  // one replaced it.
  void PlayPostRecordEffect(std::function<void()> onFinish);
  scene::Node* ShowingRecordEffect() const { return _showingRecordEffect.Get(); }
  // A ripple over the whole board, for a board cleared to the last cell.
  void PlayClearBoardEffect();
  // Every cleared cell once: rows left to right, then columns top to bottom, then the rest of
  // the boxes in bands from the top-left corner (all at once when no line cleared with them).
  static std::vector<ClearedCell> ClearedCells(const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes);
  // The cleared cells keep their look until their step, when they empty under a shrinking tinted
  // block; every group sweeps a band of light whose look grows with the count of groups.
  void PlayClearEffect(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes);
  // The same on a Puzzle level: wood that keeps a layer splinters, and no record is broken.
  void PlayPuzzleClearEffect(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes);
  // The same for the Collection activity: its elements fly from their cells, and ice as classic.
  void PlayCollectionClearEffect(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes);
  // The mesh draws the cleared cells itself, so the panel has no cached fill to keep or drop.
  void ShowCacheFillBlock(int, int) {}
  void RemoveCacheFillBlock(int, int) {}
  ClearEffectImage* ClearEffects() const { return _clearEffectImage.Get(); }
  std::function<void()> clearEffectPlayFinish;

  BoardImageController* Controller() { return _controller.get(); }
  BoardImage* Image() const { return boardImage.Get(); }
  // Effect views running now, for checks and for the screen's end-of-game wait.
  int PlayingEffects() const;

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  using CellList = std::vector<scene::Ref<scene::Node>>;
  scene::Node* TakeShadow();
  void ReleaseCells(CellList& list);
  enum class ClearCopy { Classic, Puzzle, Collection };
  template <class View>
  void SetLayerStatus(int row, int column, int level, std::vector<scene::Ref<View>>& pool,
                      std::array<std::array<scene::Ref<View>, BOARD_LINE>, BOARD_LINE>& slots, const char* path);
  // A fresh overlay: a copy of `like`, else one from its template at `path`.
  template <class View>
  scene::Ref<View> MakeLayerView(const char* path, const View* like = nullptr);
  void PaintShadow(scene::Node& cell, const std::string& sprite);
  Task ClearFinish();
  void PlayCells(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes, ClearCopy copy);
  void PlaySweeps(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes);
  // What a clear took off a cell flies from it at the cell's step: a rotate item to the rotate
  // button and a star to the star meter on the classic boards, a flower to a Puzzle level's goal.
  // Its view is made with the clear and waits, hidden, for the step.
  struct PaidFlight {
    int kind = 0;
    scene::Ref<scene::Node> view, target;
    std::function<void()> arrival;  // a star's count-down
  };
  using PaidFlights = std::shared_ptr<std::vector<PaidFlight>>;
  Task ClearSteps(std::vector<ClearedCell> cells, std::vector<int> spawns, std::vector<int> layers, PaidFlights flights,
                  ClearCopy copy);
  PaidFlight PrepareFlight(int kind, ClearCopy copy);
  void LaunchFlight(PaidFlight& flight, const ClearedCell& cell);
  // A flight that will not fly: its view goes and its counter catches up.
  static void EndUnflown(PaidFlight& flight);
  Task IceFollowUp(std::vector<ClearedCell> cells, std::vector<int> layers, ClearCopy copy);
  // A view of `templ` from the pool under `parent`, or an error naming the copy's step and the view.
  scene::Node* SpawnEffect(const scene::Node* templ, scene::Node* parent, const char* errorPrefix, int row, int column);
  Task StarShower(int stars, glm::vec2 origin);
  void FlyStar(glm::vec2 world, scene::Node* parent, std::function<void()> callback, bool fadeBeforeLanding);
  // The flights of a made view, from a point in world space to the target's place.
  void LaunchStar(scene::Node& star, glm::vec2 world, scene::Node& target, std::function<void()> callback,
                  bool fadeBeforeLanding);
  void LaunchRotateItem(scene::Node& item, glm::vec2 world, scene::Node& target);
  void LaunchFlower(scene::Node& flower, glm::vec2 world, scene::Node& target, std::function<void()> callback);
  static Task PostRecordFinish(scene::Ref<scene::Node> view, std::uint64_t generation, std::function<void()> onFinish);
  std::function<void()> StarArrival();

  std::unique_ptr<BoardImageController> _controller;
  scene::Ref<BoardImage> _ground, boardImage;
  scene::Ref<GameEndGrayEffect> _grayEffect;
  // Containers: shadow cells; effects (flights under Tiles, then a layer per atlas); overlays.
  scene::Ref<scene::Node> ShadowContainer, EffectContainer, _sparkContainer, IceLayer, _sweepContainer,
      _cellFxContainer;
  // Templates of the views the panel places.
  scene::Ref<scene::Node> shadowTemplate, clearEffect, _burstTemplate, newRecordEffect, iceEffect, woodClearEffect,
      ItemStarTemplate, ItemRotateTemplate, ItemFlowerTemplate, PostRecordEffect, _showingRecordEffect;
  CellList _shadowPool, _curShadow, _onlyOnePossible, _tutorial;
  std::vector<glm::ivec2> _hinted;
  std::vector<scene::Ref<IceView>> _icePool;
  std::vector<scene::Ref<WoodView>> _woodPool;
  std::array<std::array<scene::Ref<IceView>, BOARD_LINE>, BOARD_LINE> _ices{};
  std::array<std::array<scene::Ref<WoodView>, BOARD_LINE>, BOARD_LINE> _woodViews{};
  bool _showOnlyTip = false;
  bool _applied = false;
  TaskGroup _tasks, _showers;
  int _playingStarEffectCount = 0;
  // Marks the current clear: a star counts down only while the token it took is current.
  std::shared_ptr<int> _playingStarEffectLockObj = std::make_shared<int>(0);
  sigc::connection _clearEvents;
  scene::Ref<ClearEffectImage> _clearEffectImage;
};

}  // namespace tessgrid
