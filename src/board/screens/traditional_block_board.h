// The classic board screen, also shown for the tutorial and the Daily Challenge: the shared board
// screen plus fast mode, the new-best call-out and the classic result.
#pragma once
#include <vector>

#include <sigc++/connection.h>

#include "board/screens/block_board_base.h"

namespace tessgrid {

class BlockBoardRotateUi;
class BoardRotateMarks;
class InspireBarLogic;
class UIButton;

class TraditionalBlockBoard final : public scene::ComponentOf<TraditionalBlockBoard, BlockBoardBase> {
 public:
  static constexpr int SLOT_ZONES = 3;
  static constexpr double DragToBoardTutorialDelay = 2.5;

  bool IsRotateCanClick() const { return isRotateCanClick; }
  BlockBoardRotateUi* RotateUi() const { return _rotateUi.Get(); }
  BoardRotateMarks* RotateMarks() const { return _rotateMarks.Get(); }
  InspireBarLogic* InspireBar() const { return _inspireBar.Get(); }
  // The first-rotate hint goes: on the back key, and whenever the board is left.
  void CancelFirstRotateTutorial();
  // The calendar of the Daily Challenge, on the month of the day being played.
  void ShowPlayedDay();

  void OnCreated() override;
  void OnDestroyed() override;
  bool HostsProgressWidgets() const override { return true; }

 protected:
  EGameMode StarMode() const override { return EGameMode::Tradition; }
  void OnEnterMode() override;
  void OnExitMode() override;
  void UpdateTutorialState(bool tutorial) override;
  void AddModeEvents() override;
  void OnUIHide(UIType type) override;
  void OnNewGameEnd() override;
  // The guides and pushes offered as a game starts; true when one opened.
  bool CheckStartGamePopup();
  void OnScoreActionEnd() override;
  // Once a game, at the first move past a best score above 0.
  void PlayNewRecordEffect();
  void GameFailed(bool fromRevival) override;
  void UpdateNoHolderLayout() override;
  // A lost classic game opens the second result screen for the group that has it.
  UIType ResultScreen() const override;

 private:
  bool ClassicMode() const;
  void ScheduleDragToBoardTutorial();
  void TryRankBubble();
  void PrepareTutorialBoard();
  void RemoveTutorialBoard();
  void PlaceSecondZone(float offset);
  // Fast mode re-checked for a score: "auto" as the score is set or a game starts, "click" when the
  // player flips the popup's switch.
  void AutoUpdateFastModeState(int currentScore);
  void ClickUpdateFastModeState(int currentScore);
  void UpdateFastModeState(int currentScore, const char* changeWay);
  // Both looks hidden unless fast mode is unlocked and the game is classic.
  void ShowFastModeButtons();
  // The gold look while every move scores three times, the plain one otherwise.
  void ChangeFastModeBtnState(bool show);
  void OnFastModeBtnClicked();
  void OnMenuClicked() override;
  void OnRankClicked() override;
  void ProcessRTL() override;
  void OnCalendarClicked();
  // The Puzzle button has no place on the classic board: it goes again whenever the levels change.
  void OnPuzzleUpdated();
  void OnPuzzleChanged();

  std::vector<sigc::connection> _fastClicks;
  scene::Ref<UIButton> onFastModeBtn, offFastModeBtn;
  scene::Ref<BoardRotateMarks> _rotateMarks;
  bool isRotateCanClick = true;
};

class TraditionalBlockBoardLogic final : public scene::ComponentOf<TraditionalBlockBoardLogic, BlockBoardLogicBase> {
 public:
  // The interstitial asked for on the way back to the home page.
  static constexpr const char* PositionGameHomepageInter = "game_homepage_inter";
  TraditionalBlockBoard* View() const { return dynamic_cast<TraditionalBlockBoard*>(BoardView()); }

 protected:
  bool OnBackClicked() override;
  std::string CloseEvent() const override;
};

}  // namespace tessgrid
