/*
 * Builds the main tutorial from linked configuration rows and reports its progress to analytics.
 * The parsers turn text fields into cells, ids and grids, Chain orders the rows, and BuildRow
 * expands each into an optional holder part, an optional rotation part and a placement. Nodes
 * update _index and _subIndex as they run, so FinishReport and OnSkip name the step the player is
 * really on. _resumeBoard tracks whether the tutorial board has been taken down and must be
 * prepared again.
 */
#include "tutorial/main_tutorial.h"

#include <charconv>
#include <map>

#include "analytics/analytics_senders.h"
#include "board/rules/block_slot_handler.h"
#include "board/view/board_action_temp.h"
#include "board/view/board_panel.h"
#include "board/view/draggable.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "engine/log.h"
#include "progression/rotate_manager.h"
#include "tutorial/game_tutorial.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_nodes.h"
#include "tutorial/tutorial_ui.h"

namespace tessgrid {

namespace {
constexpr const char* NO_END = "引导配置出现异常，请检查有没有结束点";
constexpr const char* RESULT_FINISH = "finish";
constexpr const char* RESULT_SKIP = "skip";

using Builder = TutorialStage::NodeBuilder<std::shared_ptr<MainTutorial::GuideData>>;

RotateManager* Rotate() {
  return RotateManager::Instance();
}

template <class T, class... A>
TutorialNodePtr Make(A&&... args) {
  return std::make_shared<T>(std::forward<A>(args)...);
}
}  // namespace

// ---- parsing a row

IntVector2 MainTutorial::ParseCell(const std::string& text) {
  // Uses the first two numbers, so "3,4" gives (3, 4); with fewer than two the cell is a default
  // one.
  std::vector<int> v = ParseIds(text);
  return v.size() >= 2 ? IntVector2{v[0], v[1]} : IntVector2{};
}

// Splits at commas and skips parts that do not start with a number or do not fit an int: "3, x,5"
// gives 3 and 5, and an empty text gives an empty list. Skipped parts leave no gap, so later ids
// move forward by one.
std::vector<int> MainTutorial::ParseIds(const std::string& text) {
  std::vector<int> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    int value = 0;
    std::string_view part(text.data() + start, end - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    if (!part.empty() && std::from_chars(part.data(), part.data() + part.size(), value).ec == std::errc())
      out.push_back(value);
    start = end + 1;
  }
  return out;
}

// Reads the text row by row, `size` characters to a row: with size 8, character 11 lands in row 1,
// column 3. Characters beyond the grid are ignored, anything but '1' is an empty cell, and a size
// of zero or less returns early, before the division.
BoolGrid MainTutorial::ParseGrid(const std::string& playground, int size) {
  BoolGrid grid{};
  if (size <= 0) return grid;
  for (std::size_t i = 0; i < playground.size(); ++i) {
    std::size_t row = i / static_cast<std::size_t>(size), column = i % static_cast<std::size_t>(size);
    if (row < grid.size() && column < grid[row].size()) grid[row][column] = playground[i] == '1';
  }
  return grid;
}

// Makes the holder variant when the row asks for it and keeps a plain pointer to the row, which
// must outlive the nodes.
std::shared_ptr<MainTutorial::GuideData> MainTutorial::GuideData::FromRow(const NewGuideWithRotateConfig& row) {
  std::shared_ptr<GuideData> data;
  if (row.if_holder) {
    auto holder = std::make_shared<HolderGuideData>();
    holder->HolderTarget = row.holder_target;
    data = holder;
  } else {
    data = std::make_shared<GuideData>();
  }
  data->_config = &row;
  data->_chessData = ParseGrid(row.playground, row.size);
  data->_toTarget = ParseCell(row.drop_to);
  data->_blocks = ParseIds(row.block_id);
  if (auto* holder = dynamic_cast<HolderGuideData*>(data.get())) {
    holder->DragBlocks = data->_blocks;
    auto& b = holder->DragBlocks;
    auto in = [&b](int i) { return i >= 0 && static_cast<std::size_t>(i) < b.size(); };
    // The holder step deals the pieces with two places exchanged. Blocks 11, 12, 13 with
    // drag_target 0 and holder_target 2 become 13, 12, 11, while _blocks keeps the row's order. An
    // index out of range leaves the list as it is.
    if (in(row.drag_target) && in(row.holder_target)) std::swap(b[row.drag_target], b[row.holder_target]);
  }
  return data;
}

// Starts at FIRST_ROW and stops at next_id 0 or at an id no row has; a missing first row gives an
// empty chain. When two rows share an id the later one wins, and MAX_ROWS ends a loop.
std::vector<const NewGuideWithRotateConfig*> MainTutorial::Chain(
    const std::vector<const NewGuideWithRotateConfig*>& rows) {
  std::map<int, const NewGuideWithRotateConfig*> byId;
  for (const auto* r : rows) byId[r->id] = r;
  std::vector<const NewGuideWithRotateConfig*> chain;
  int id = FIRST_ROW;
  while (true) {
    auto it = byId.find(id);
    if (it == byId.end()) break;
    chain.push_back(it->second);
    id = it->second->next_id;
    if (id == 0) break;
    if (static_cast<int>(chain.size()) >= MAX_ROWS) {
      log::Error("{}", NO_END);
      break;
    }
  }
  return chain;
}

// ---- the stage

TutorialStage::State MainTutorial::CompatStatus() {
  // Chooses the state the stage is constructed in, so a tutorial finished in an earlier session
  // begins as Finished.
  return TutorialStage::GetStageState(GameTutorial::MainTutorial) == static_cast<int>(State::Finished) ? State::Finished
                                                                                                       : State::Ready;
}

MainTutorial::MainTutorial() : TutorialStage(GameTutorial::MainTutorial, CompatStatus()) {}

// Reports the current row and sub-step as finished; callers must do this before moving _subIndex
// on.
void MainTutorial::FinishReport() {
  AnalyticsGuide::SendGuideEvent(_index, _subIndex, RESULT_FINISH);
}

// The node list is emptied first, so a restart does not append a second set of nodes.
void MainTutorial::OnReady() {
  NodeList().clear();
  if (RotateManager* rotate = Rotate()) rotate->StartTutorialAfterGameTutorial();
  std::vector<const NewGuideWithRotateConfig*> rows;
  for (const auto& row : Config<NewGuideWithRotateConfig>::Instance().GetDataList()) rows.push_back(&row);
  _configs = Chain(rows);
  // Each row's nodes carry that row's data; the chain keeps them in row order.
  Builder all(nullptr);
  for (const auto* row : _configs) all.Then(BuildRow(*row));
  all.ApplyTo(*this);
}

TutorialStage::NodeBuilder<std::shared_ptr<MainTutorial::GuideData>> MainTutorial::BuildRow(
    const NewGuideWithRotateConfig& row) {
  std::shared_ptr<GuideData> data = GuideData::FromRow(row);
  Builder b(data);
  // Runs when the row begins, not when it is built. The -1 stands until a holder or rotation part
  // sets a sub-step, so a plain row 3 reports (3, -1).
  b.Add(Make<ActionNode>([this, id = row.id] {
    _index = id;
    _subIndex = -1;
  }));
  if (row.if_holder) {
    // The cast is valid because FromRow creates the holder variant on this same if_holder test.
    auto holder = std::static_pointer_cast<GuideData::HolderGuideData>(data);
    b.Add(Make<MessageTitleNode>(row.holder_start_title));
    b.Add(Make<ActionNode>([this, holder] {
      _subIndex = 1;
      // The flag keeps the board from being removed twice, here and again in OnFinished.
      if (!_resumeBoard) {
        _resumeBoard = true;
        if (TutorialManager* mgr = TutorialManager::Instance()) mgr->RemoveTutorialBoard();
      }
      // Passes the address of the list; the captured shared pointer keeps that list alive as long
      // as this node's action exists.
      BlockSlotHandler::Instance().SetGuideMode(&holder->DragBlocks, holder->HolderTarget, holder->_toTarget);
      DragManager::Instance().ProcessAllBlockState();
      BoardActionTemp::ActionShowChessMask(true);
    }));
    b.Add(Make<DragToHolderNode>([this] {
      // Closes sub-step 1 before the number changes, otherwise the report would name the step just
      // starting.
      FinishReport();
      _subIndex = 2;
    }));
    b.Add(Make<MessageTitleNode>(row.holder_end_title));
    b.Add(Make<DelayNode>(HOLDER_PAUSE));
    b.Add(Make<ActionNode>([] { BoardActionTemp::ActionShowChessMask(false); }));
  }
  b.Add(Make<MessageTitleNode>(row.title));
  b.Add(Make<SetBoardDataNode>());
  // Splits the row into sub-steps: 1 covers the unlock and the button click, 2 the rotation, and 3
  // the placement that follows. Each is reported before the next number is set.
  if (row.if_rotate != 0) {
    b.Add(Make<ActionNode>([this] {
      _subIndex = 1;
      if (scene::Node* padlock = TutorialBoard::Widget(ExportUI::PLAYPAGE_ROTATE_LOCK)) padlock->SetActive(true);
    }));
    b.Add(Make<PlayRotateUnlockAnimation>());
    b.Add(Make<DelayNode>(UNLOCK_PAUSE));
    b.Add(Make<HighlightUnlockNode>());
    b.Add(Make<RotateButtonClickNode>());
    b.Add(Make<CancelHighlightUnlockNode>());
    b.Add(Make<HighlightRotateZone>());
    b.Add(Make<ActionNode>([this] {
      FinishReport();
      _subIndex = 2;
    }));
    b.Add(Make<BlockRotateNode>());
    b.Add(Make<ActionNode>([this] {
      FinishReport();
      _subIndex = 3;
    }));
    b.Add(Make<ChessTargetBlock>());
    b.Add(Make<ActionNode>([] {
      if (RotateManager* rotate = Rotate()) rotate->CompleteTutorialAfterGameTutorialStep();
    }));
    b.Add(Make<ActionNode>(BoardActionTemp::InvokeActionShowRotateButtonStateOff));
    b.Add(Make<ActionNode>());
  }
  b.Add(Make<HighlightNode>(HIGHLIGHT_RAISE));
  b.Add(Make<BlockBackground>());
  const bool holder = row.if_holder;
  b.Add(Make<DragBlockNode>(
      [this, holder, end = row.dialog_end] {
        // The row's closing words replace its title while the clear plays.
        if (!end.empty()) {
          MessageTitleNode::Title(end);
          MessageTitleNode::ShowTitle(end);
        }
        if (holder) FinishReport();
      },
      false));
  b.Add(Make<CancelHighLightNode>());
  // Reports with whatever sub-step is current: 3 after a rotation part, -1 for a plain row.
  b.Add(Make<ActionNode>([this] { FinishReport(); }));
  return b;
}

void MainTutorial::OnRunning() {
  if (RotateManager* rotate = Rotate()) rotate->StartTutorialAfterGameTutorial();
  // The mask carries the skip action, so OnSkip can arrive at any point of the run.
  TutorialUI::Instance().LoadMask(
      "", [this] { OnSkip(); }, false);
  if (_resumeBoard) {
    _resumeBoard = false;
    if (TutorialManager* mgr = TutorialManager::Instance()) mgr->PrepareTutorialBoard();
  }
}

// Clears the highlights, mask, outline and rotation state and removes the board if it is still up.
// The base call comes last, so the completion callback runs after this teardown.
void MainTutorial::OnFinished() {
  auto& ui = TutorialUI::Instance();
  ui.CancelAllHighlight();
  ui.Clear();
  ui.UnLoadYinDaoDi();
  if (BoardPanel* panel = BoardPanel::Instance()) panel->ClearTutorialBlock();
  if (RotateManager* rotate = Rotate()) rotate->StopTutorialAfterGameTutorial();
  if (!_resumeBoard) {
    _resumeBoard = true;
    if (TutorialManager* mgr = TutorialManager::Instance()) mgr->RemoveTutorialBoard();
  }
  TutorialStage::OnFinished();
}

void MainTutorial::OnSkip() {
  // Sent before Finish, while the indices still describe the step being left.
  AnalyticsGuide::SendGuideEvent(_index, _subIndex, RESULT_SKIP);
  if (GetState() != State::Finished) Finish();
}

// Back skips only a replay; during a first run it returns false and leaves the press to the
// caller.
bool MainTutorial::ProcessBackClicked() {
  if (!GameTutorial::IsReplay) return false;
  OnSkip();
  return true;
}

}  // namespace tessgrid
