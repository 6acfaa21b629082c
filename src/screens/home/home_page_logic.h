// The home page: the best classic score, the classic game's start button, the menu, the rotate
// counter, the featured and last-played mode cards, and the more-modes page with a card for
// every mode that is built. Each show re-reads every figure and opens at most one popup.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <sigc++/connection.h>

#include "core/ui/base_ui.h"
#include "screens/home/home_actions.h"
#include "screens/home/mode_cards.h"

namespace tessgrid {

namespace widgets {
class Text;
}
namespace anim {
class TweenComponent;
}
class UIButton;
class BaseModeBtn;

// What the single-column and the current home page share: the start button, the menu, the
// rotate counter with its free marker, the starts behind the transition and the back key.
class HomePageLogicAbstract : public BaseUI {
 public:
  static constexpr float FREE_ANIM_DURATION = 3.0f;
  static constexpr int ROTATE_COUNT_UNDER = 100;

  HomePageLogicAbstract() = default;
  HomePageLogicAbstract(const HomePageLogicAbstract& o) : BaseUI(o) {}
  virtual void StartGame() = 0;
  void Update(float dt) override;

 protected:
  void OnCreate() override;
  void AddEvents() override;
  void RemoveEvents() override;
  bool OnBackClicked() override;
  // The start of every show: the argument, the rotate counter and the transition guard.
  void ShowShared();
  // Screens opened or closed over the page, told at once.
  virtual void OnScreenOpened(UIType) {}
  virtual void OnScreenClosed(UIType) {}

  void StartMode(const ModeCard& card, ModeBtnPosEnum pos);
  void ShowPreview(const ModeCard& card, ModeBtnPosEnum pos);
  void ShowMenu();
  void OnRotateClick();
  void WriteRotateCount();
  void UpdateFreeAnimState(bool force);

  HomeTransition _transition;
  scene::Ref<UIButton> _startBtn, _menuBtn, _rotateBtn;
  scene::Ref<widgets::Text> _bestText, _rotateText;
  scene::Ref<scene::Node> _rotateRedPoint, _freeMarker;
  scene::Ref<anim::TweenComponent> _freeTween;
  std::vector<sigc::connection> _disposables;
  bool _isFromSplash = false;
  bool _freeInAnimation = false;
  double _nextPlayTime = 0;
  std::optional<double> _updateAnimStateTime;
  bool _isRotateShopShow = false;
};

class HomePageLogicNew final : public scene::ComponentOf<HomePageLogicNew, HomePageLogicAbstract> {
 public:
  // Where the more-modes list begins below the top edge, with and without a featured card.
  static constexpr float MORE_LIST_TOP = 650;
  static constexpr float MORE_LIST_TOP_ALONE = 240;

  HomePageLogicNew() = default;
  HomePageLogicNew(const HomePageLogicNew& o) : ComponentOf(o) {}

  void StartGame() override;
  void OpenMoreModePage();
  void CloseMoreModePage();
  bool MorePageOpen() const;

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnScreenClosed(UIType type) override;

 private:
  BaseModeBtn* DisplayModeBtn(scene::Node* parent, scene::Ref<BaseModeBtn>& slot, EGameMode mode, BtnPosition shape);
  void AddModeBtnListener(BaseModeBtn& btn, ModeBtnPosEnum pos);
  void FillMorePage();
  void PlaceMoreButton();

  scene::Ref<UIButton> _moreBtn, _moreCloseBtn;
  scene::Ref<scene::Node> _wheelSlot, _friendSlot, _achievementSlot;
  scene::Ref<scene::Node> _featuredParent, _lastParent, _moreFeaturedParent, _moreList, _morePage;
  scene::Ref<scene::Node> _collectionEntranceParent;
  scene::Ref<BaseModeBtn> _lastModeBtn, _featuredModeBtn, _moreFeaturedModeBtn;
  std::vector<scene::Ref<BaseModeBtn>> _moreModeBtns;
  bool _hasAddedMoreBtnEvents = false;
  bool _wheelFilled = false;
};

}  // namespace tessgrid
