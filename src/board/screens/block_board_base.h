// What every board screen shares: the board panel, the dealt slot zones, the holder, the score
// panel, the piece views and the hooks of the rules that move them. A mode's screen derives from
// BlockBoardBase, says which optional hook groups it listens to, and overrides the few steps
// where it differs (a new game, a clear, a lost game, the widgets it hands out).
//
//   class PuzzleBlockBoard final : public scene::ComponentOf<PuzzleBlockBoard, BlockBoardBase> {
//     unsigned Hooks() const override { return 0; }
//     void RefreshGameGrid(const GameGrid& grid) override { Panel()->RefreshPuzzleBoardPanel(grid); }
//   };
//
// The screen only listens and draws: the rule modules decide and tell it through their hooks.
#pragma once
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <sigc++/signal.h>
#include <glm/vec2.hpp>

#include "board/rules/game_grid.h"
#include "board/rules/game_mode.h"
#include "core/ui/base_ui.h"
#include "engine/fresh_tasks.h"
#include "engine/scene/component.h"

namespace tessgrid {

class BlockBoardRotateUi;
class BlockSlot;
class BoardPanel;
class BoardScoreUI;
class CanvasSortingRaiser;
class Draggable;
class HolderUI;
class InspireBarLogic;
class NoRotateRewardAnimManager;
class UIButton;

class BlockBoardBase : public scene::Component {
 public:
  // A shade of the board's own takes every touch now (an effect that leads to the next step).
  virtual bool HoldsInput() const { return false; }
  // Offers the push of a new timed activity at a new game, from the named screen; true when it
  // opened. Set by the activity.
  static inline std::function<bool(const char* source)> showCollectionActivityPush;

  static constexpr int MAX_ZONES = 4;
  static constexpr int HOLDER_INDEX = 3;
  static constexpr float WithHolderBlockOffset = 215;
  static constexpr float WithOutHolderBlockOffset = 357;
  static constexpr float BORN_STEP = 0.2f;

  // The optional hook groups a screen listens to; the deal, the drops, the holder, the grid and
  // the clears are always heard.
  enum HookGroup : unsigned {
    HookRefreshScore = 1u << 0,   // the rules' score refresh, to the score panel
    HookScreenCount = 1u << 1,    // screens opened above this one
    HookGameOver = 1u << 2,       // "GameOver" leads to GameFailed
    HookPutHolder = 1u << 3,      // a piece parked ends the holder hint
    HookTutorialState = 1u << 4,  // the tutorial look
    HookRotate = 1u << 5,         // a turned or reset piece swaps its view
    HookPlacementTips = 1u << 6,  // the holder's can-put light and the cannot-put tip
    HookFirstGift = 1u << 7,      // the first gift's hint over a piece and the holder
    AllHooks = 0xffffffffu,
  };

  void EnterMode();
  void ExitMode();
  bool Entered() const { return _entered; }

  // Features that put widgets of their own on the classic and IQ boards (the achievement
  // trophy and bubble, the no-rotate offer) hear those boards enter and leave their mode.
  static inline sigc::signal<void(BlockBoardBase&)> OnBoardEntered, OnBoardExited;
  // Whether this screen carries those widgets.
  virtual bool HostsProgressWidgets() const { return false; }

  const std::vector<Draggable*>& GetSlotDraggables() const { return _slotDraggables; }
  Draggable* GetHolderDraggable() const { return _holderDraggable; }
  // The slot views, then the holder's view in the last entry; entries may be null.
  const std::array<Draggable*, MAX_ZONES>& GetAllDraggables();
  BoardPanel* Panel() const { return boardPanel.Get(); }
  HolderUI* Holder() const { return _holder.Get(); }
  BoardScoreUI* Score() const { return boardScoreUi.Get(); }
  int ZoneCount() const { return _zoneCount; }
  // The zone of a dealt slot, or the holder's rect for HOLDER_INDEX when the screen has one.
  scene::Node* GetZoneOrHolder(int index) const;
  // The rotate mark of a dealt slot, or the holder's for HOLDER_INDEX.
  scene::Node* GetZoneOrHolderRotateImg(int index) const;
  virtual scene::Node* GetExportUIView(ExportUI ui, const std::any& argument) const;

  // The rank bubble under the leaderboard button: shown once per install, from the third day.
  static constexpr const char* HasRankBoardBubbleOpend = "HasRankBoardBubbleOpend";
  static constexpr float RANK_BUBBLE_SECONDS = 3;
  static constexpr int RANK_BUBBLE_FROM_DAY = 3;
  bool RankBubbleShown() const;
  // A rotate offer runs on this board.
  bool OfferShowing() const;
  // The hand that shows a new player how to carry a piece, or to the holder.
  bool DragToBoardTutorialShown() const { return showDragToBoardTutorial; }
  bool DragToHolderTutorialShown() const { return showDragToHolderTutorial; }

  // The no-rotate offer opens this far (in world units) under the rotate button, and its grant
  // plays here: the card pops, an item flies to the rotate button, and the count shows what was
  // added. The card keeps itself on the screen whatever the button's place.
  static constexpr glm::vec2 showNoRotateRewardPopupOffset{0, -1};
  void ShowNoRotateRewardPopup();
  void PlayNoRotateRewardAnim();
  const NoRotateRewardAnimManager* NoRotateRewardAnim() const { return _noRotateRewardAnimManager.get(); }

  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;

 protected:
  // ---- What a mode's screen may change ----
  virtual unsigned Hooks() const { return AllHooks; }
  // The mode whose clears earn stars on this screen; EGameMode::None for none.
  virtual EGameMode StarMode() const { return EGameMode::None; }
  // After the shared part of entering and before leaving.
  virtual void OnEnterMode() {}
  virtual void OnExitMode() {}
  // Subscriptions of the mode itself; keep them with Connect.
  virtual void AddModeEvents() {}
  virtual void OnNewGameEnd();
  virtual void OnScoreActionEnd();
  virtual void GameFailed(bool fromRevival);
  // The screen that closes a lost game; UIType::Toast for none.
  virtual UIType ResultScreen() const { return UIType::Result; }
  virtual void RefreshGameGrid(const GameGrid& grid);
  // The new-player revival: the board greys as its dialog opens and comes back when it is taken.
  virtual void OnGameOver();
  virtual void OnRevival();
  // Screens opened and closed above this one.
  virtual void OnUIShow(UIType) {}
  virtual void OnUIHide(UIType) {}
  // The burst, the stars of the mode, the badges, shakes and sounds.
  virtual void PlayClearEffect(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes);
  virtual void UpdateTutorialState(bool tutorial);
  virtual void UpdateNoHolderLayout();
  // The points of each move, risen from where the piece was dropped (the praise overlay decides
  // which points are worth a pop).
  virtual void PlayScoreEffect(int points);

  // ---- Shared steps for the derived screens ----
  void Connect(sigc::connection connection) { _connections.push_back(connection); }
  // Counts the stars of a clear in the star mode and tells the board about them.
  void ProcessClearEvents(int clear, int streak, int star);
  void StopDragToHolderTutorial();
  // Points the hand from the first dealt piece to the holder; the piece it points at, or none.
  Draggable* StartDragToHolderTutorial(bool useHint);
  // The hand that carries the first dealt piece up to the board, until a piece is pressed.
  void StartDragToBoardTutorial();
  void StopDragToBoardTutorial();
  void OnDraggableBeginDrag(Draggable* view);
  // The first gift's hint: the hand to the holder over a raised piece and its rotate mark.
  void ShowFirstGiftTutorial();
  void HideFirstGiftTutorial();
  void ShowFirstGiftHolderTutorial();
  void HideFirstGiftHolderTutorial();
  void ShowCannotPutTips(bool on);
  void ShowChessMask(bool on);
  void RefreshHolderTitle();
  void ProcessHolderState();

  // ---- The top bar: each layout has the buttons its screen shows, under TopBarPath() ----
  virtual std::string TopBarPath() const { return {}; }
  // The analytics source of this screen's buttons.
  virtual const char* ScreenSource() const { return "main_scr"; }
  // What the settings and leaderboard buttons open differs by screen; the others are shared.
  virtual void OnMenuClicked() {}
  virtual void OnRankClicked() {}
  // The leaderboard button in front, the calendar behind it, or the other way round in the
  // Daily Challenge.
  void ShowRankOrCalendar(bool calendar);
  void StartShowRankBubble();
  void SetRankBubbleState(bool active);
  // Right-to-left languages: a screen whose whole top area can swap sides mirrors it here; the
  // others keep the layout they were drawn with.
  virtual void ProcessRTL() {}
  void MirrorTopBar();
  // The star bar's row: the bar, the rotate switch and what pops beside the switch.
  void MirrorStarRow();
  // Puts a node where its mirror image across its parent's middle stands.
  static void MirrorAcross(scene::Node& n);
  scene::Ref<UIButton> menuBtn, rankBtn, dcBtn, treasureBtn, levelBtn, achievementBtn, PuzzleBtn, bubble;
  scene::Ref<scene::Node> Spliter, Process, TopBackground, rankBoardBubble, bubbleTips;
  scene::Node* Find(const char* path) const;
  // The screens standing above this board, counted from what shows now rather than from the
  // opens and closes seen since entry, so a screen opened before the board came cannot make it
  // fall below zero.
  int AboveUiCount() const;
  // Whether this board is the page in front: no full-screen page (the home page, a mode's page)
  // stands over it. Dialogs, a closing menu among them, do not count.
  bool NoPageAbove() const;

  // ---- Guides to the other modes, offered as a game starts (block_board_guides.cpp) ----
  // Each answers true when it opened something; a chain stops at the first that did.
  // A guide opens only over a quiet screen: fewer than three screens showing, or three when one
  // of them is the settings or the result screen.
  static bool GuideRoomFree();
  static bool ShowPuzzleGuide();
  // `afterSecondGame`: the guide waits for the third classic game under the later threshold.
  static bool ShowJigsawGuide(const char* source, bool afterSecondGame);
  static bool ShowIqGuide(const char* source);
  static bool ShowFriendSystemGuide(const char* source);
  scene::Node* DragContainer() const { return dragContainer.Get(); }

  // ---- The rotate switch and the rotate offer, on the boards that bind them ----
  // The offer bar picks up where it was as the board comes in.
  void ResumeInspireBar();
  // After a watched offer video: the count shown catches up with the items and "+N" rises.
  void InspireChangeRotateCount();
  scene::Ref<BlockBoardRotateUi> _rotateUi;
  scene::Ref<InspireBarLogic> _inspireBar;

 private:
  void AddEvents();
  void RemoveEvents();
  void FillZone(const std::vector<BlockSlot*>& slots);
  void FillHolder(BlockSlot* slot);
  void DragToBoard(Draggable* view);
  void DragToHolder(Draggable* view);
  void BlockRotateDrag(BlockSlot* slot);
  void ForgetView(Draggable* view);
  Draggable* ViewOfEmptiedSlot() const;
  void ReturnView(Draggable* view);
  void FindTopBar();
  Task RankBubbleTask();
  void RemoveFirstGiftRaisers();

  scene::Ref<BoardPanel> boardPanel;
  scene::Ref<HolderUI> _holder;
  scene::Ref<BoardScoreUI> boardScoreUi;
  std::array<scene::Ref<scene::Node>, MAX_ZONES> zoneList;
  int _zoneCount = 0;
  scene::Ref<scene::Node> dragContainer, cannotPutGo, infoObj, _chessMask;
  // Where the star meter's bar ends: the lessons point at it.
  scene::Ref<scene::Node> scoreProcessHandle;
  // The root of the slots' rotate marks, handed to the lessons and effects that point at them.
  scene::Ref<scene::Node> RotateImgRoot;
  // The grant's own widgets, shown only while it plays, and the item that flies.
  scene::Ref<scene::Node> rotateView, noRotateRewardCoin;
  // Made when the screen first runs, from the steps its layout puts on it.
  std::shared_ptr<NoRotateRewardAnimManager> _noRotateRewardAnimManager;
  scene::Ref<CanvasSortingRaiser> firstGiftTutorialSortingRaiser, firstGiftTutorialRotateCircleSortingRaiser;
  std::vector<Draggable*> _slotDraggables;
  Draggable* _holderDraggable = nullptr;
  std::array<Draggable*, MAX_ZONES> allDraggables{};
  std::vector<sigc::connection> _connections, _topBarClicks;
  sigc::connection _dragToBoardPress;
  FreshTasks _rankBubbleTask;
  bool _entered = false;
  bool _rankBubbleShowed = false;
  bool showDragToBoardTutorial = false;
  bool showDragToHolderTutorial = false;
  bool _tutorialLook = false;
};

// The logic side of a board screen: shows and hides its view's mode. A mode's logic derives
// from it for its back key and close event.
class BlockBoardLogicBase : public BaseUI {
 public:
  BlockBoardBase* BoardView() const { return _boardUI.Get(); }
  scene::Node* GetExportUIView(ExportUI ui, const std::any& argument) override;
  bool IsOpened() const { return _isOpened; }
  bool HoldsInput() const override { return BoardView() && BoardView()->HoldsInput(); }

 protected:
  void OnShow(bool reshow) override;
  void OnClose() override;
  // Raised on the event bus when the screen closes; empty for none.
  virtual std::string CloseEvent() const { return {}; }

 private:
  scene::Ref<BlockBoardBase> _boardUI;
  bool _isOpened = false;
};

}  // namespace tessgrid
