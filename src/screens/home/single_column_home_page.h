// The earlier form of the home page, in one column: one start button whose game a classic/IQ
// toggle chooses, the best score of the chosen game, the Daily Challenge button with today's
// date, and the Puzzle and Jigsaw labels (locked, in preview or open). It has no mode cards and
// no popup chain: on each show it looks only at the jigsaw guide, the IQ introduction and the
// IQ bubble. No switch selects it; a developer's command puts it in the current page's place.
#pragma once
#include <cstdint>

#include "screens/home/home_page_logic.h"

namespace tessgrid {

namespace widgets {
class Toggle;
}

// The widgets of the single-column page beyond those it shares with the current page.
struct HomePageUI {
  scene::Ref<UIButton> _dcPageButton;
  scene::Ref<widgets::Text> _dcPageText;
  scene::Ref<scene::Node> _centerButtonsLayout;
  // Puzzle
  scene::Ref<scene::Node> puzzleLabel, puzzleLabelPreview, _puzzleRedPoint, _puzzleTimeContent;
  scene::Ref<UIButton> _puzzleButton, puzzlePreviewButton;
  scene::Ref<widgets::Text> _puzzleTime, _puzzleNum, puzzlePreviewDesc;
  // Jigsaw
  scene::Ref<scene::Node> jigsawLabel, jigsawLabelPreview, jigsawLabelUnlocked, jigsawRedPoint;
  scene::Ref<scene::Node> jigsawOldUnlockedIcon, jigsawNewUnlockedIcon;
  scene::Ref<UIButton> jigsawButton, jigsawPreviewButton;
  scene::Ref<widgets::Text> jigsawRedPointNum, jigsawPreviewDesc;
  scene::Ref<scene::Node> labelLayoutTrs;
  // IQ
  scene::Ref<widgets::Toggle> iqToggle;
  scene::Ref<scene::Node> iqToggleTraditionGo, iqToggleIqGo, iqGuideBubble, iqBestScoreBgGo;
  scene::Ref<anim::TweenComponent> iqGuideBubbleAnim;
};

class HomePageLogic final : public scene::ComponentOf<HomePageLogic, HomePageLogicAbstract> {
 public:
  static constexpr const char* LAYOUT_PATH = "Prefab/Page/SingleColumnHomePage";
  static constexpr const char* LOGIC_NAME = "HomePageLogic";
  static constexpr float LABEL_SCALE_STEP = 0.1f;
  static constexpr int LABEL_ROOM = 3;
  // One-time marks that a label's first-show report was sent.
  static constexpr const char* FlagPuzzleUnlockShow = "FlagPuzzleUnlockShow";
  static constexpr const char* FlagPuzzlePreviewShow = "FlagPuzzlePreviewShow";
  static constexpr const char* FlagJigsawUnlockShow = "FlagJigsawUnlockShow";
  static constexpr const char* FlagJigsawPreviewShow = "FlagJigsawPreviewShow";

  HomePageLogic() = default;
  HomePageLogic(const HomePageLogic& o) : ComponentOf(o) {}

  void StartGame() override;
  void StartDc();
  void StartIq();
  void ShowPuzzleList();
  void ShowPuzzlePreview();
  void ShowJigsawList();
  void ShowJigsawPreview();
  void OnIqToggleChanged(bool value);
  void OnIqToggleStateUpdate();
  void ShowPuzzleLabel();
  void RefreshJigsawLabel();
  void OnCenterPanelChanged();
  void Update(float dt) override;
  scene::Node* GetExportUIView(ExportUI ui, const std::any& argument) override;

  // The widget holder of the page shown last.
  static HomePageUI* ActionUI() { return _actionUI; }

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  void OnScreenOpened(UIType type) override;
  void OnScreenClosed(UIType type) override;
  void OnClearUp() override;

 private:
  void WriteBestScore();
  void WritePuzzleTime();
  void IqIntroductionCheck();
  void BubbleCheck();
  bool IqToggleOn() const;

  HomePageUI _ui;
  scene::Ref<scene::Node> _classicQuiet, _iqQuiet;
  float _puzzleUpdateInter = -1;
  bool _hasPuzzle = false;
  std::int64_t _puzzleLeftTime = 10000;
  int _aboveUi = 0;
  static inline HomePageUI* _actionUI = nullptr;
};

// Puts the single-column page in the current page's place for the rest of the run, as a
// developer's switch; the page shows at once when the game has started.
bool UseSingleColumnHomePage();

}  // namespace tessgrid
