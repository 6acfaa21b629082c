// The main tutorial: on the classic board it lays out one prepared board per row of its lesson
// table and has the player place a given piece on a given cell; some rows first teach the holder
// or the rotate item. Played once before the first game, and again on request; the skip button
// is on screen throughout, and finishing or skipping marks it completed for good.
#pragma once
#include <memory>
#include <vector>

#include "board/rules/game_grid.h"
#include "board/rules/int_vector2.h"
#include "tutorial/tutorial_stage.h"

namespace tessgrid {

struct NewGuideWithRotateConfig;

class MainTutorial : public TutorialStage {
 public:
  static constexpr int FIRST_ROW = 1;
  static constexpr int MAX_ROWS = 1000;
  static constexpr int HIGHLIGHT_RAISE = 8;
  static constexpr double HOLDER_PAUSE = 1.0;
  static constexpr double UNLOCK_PAUSE = 0.5;

  // One table row as the nodes read it.
  struct GuideData {
    virtual ~GuideData() = default;
    BoolGrid _chessData;
    IntVector2 _toTarget;
    std::vector<int> _blocks;
    const NewGuideWithRotateConfig* _config = nullptr;

    // The holder lesson's deal: the guided slot's piece and the holder target's swap places.
    struct HolderGuideData;
    static std::shared_ptr<GuideData> FromRow(const NewGuideWithRotateConfig& row);
  };

  MainTutorial();

  // Skip: reported with the row and sub-step, then the stage finishes.
  void OnSkip();
  bool ProcessBackClicked() override;

  int RowIndex() const { return _index; }
  int SubIndex() const { return _subIndex; }
  const std::vector<const NewGuideWithRotateConfig*>& Rows() const { return _configs; }

  // The rows of a table chained from row 1 along next_id, at most MAX_ROWS.
  static std::vector<const NewGuideWithRotateConfig*> Chain(const std::vector<const NewGuideWithRotateConfig*>& rows);
  // "x,y" into a cell, a comma list into ids, and a row's playground into its grid.
  static IntVector2 ParseCell(const std::string& text);
  static std::vector<int> ParseIds(const std::string& text);
  static BoolGrid ParseGrid(const std::string& playground, int size);

 protected:
  void OnReady() override;
  void OnRunning() override;
  void OnFinished() override;

 private:
  static State CompatStatus();
  NodeBuilder<std::shared_ptr<GuideData>> BuildRow(const NewGuideWithRotateConfig& row);
  void FinishReport();

  int _index = 0;
  int _subIndex = -1;
  bool _resumeBoard = true;
  std::vector<const NewGuideWithRotateConfig*> _configs;
};

struct MainTutorial::GuideData::HolderGuideData : MainTutorial::GuideData {
  std::vector<int> DragBlocks;
  int HolderTarget = 0;
};

}  // namespace tessgrid
