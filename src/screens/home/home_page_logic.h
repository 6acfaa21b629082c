// The home page: the best classic score, the classic game's start button, the menu, the rotate
// counter, the featured and last-played mode cards, and the more-modes page with a card for
// every mode that is built. Each show re-reads every figure and opens at most one popup.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <sigc++/connection.h>

#include "core/ui/base_ui.h"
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

class HomePageLogicAbstract : public BaseUI {
 public:
  HomePageLogicAbstract() = default;
  HomePageLogicAbstract(const HomePageLogicAbstract& o) : BaseUI(o) {}
  virtual void StartGame() = 0;

 protected:
  bool _playingStarGameTransition = false;
};

class HomePageLogicNew final : public scene::ComponentOf<HomePageLogicNew, HomePageLogicAbstract> {
 public:
  static constexpr float FREE_ANIM_DURATION = 3.0f;
  static constexpr int ROTATE_COUNT_UNDER = 100;
  // Where the more-modes list begins below the top edge, with and without a featured card.
  static constexpr float MORE_LIST_TOP = 650;
  static constexpr float MORE_LIST_TOP_ALONE = 240;

  HomePageLogicNew() = default;
  HomePageLogicNew(const HomePageLogicNew& o) : ComponentOf(o) {}

  void StartGame() override;
  void OpenMoreModePage();
  void CloseMoreModePage();
  bool MorePageOpen() const;
  void Update(float dt) override;

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  void RemoveEvents() override;
  bool OnBackClicked() override;

 private:
  BaseModeBtn* DisplayModeBtn(scene::Node* parent, scene::Ref<BaseModeBtn>& slot, EGameMode mode, BtnPosition shape);
  void AddModeBtnListener(BaseModeBtn& btn, ModeBtnPosEnum pos);
  void StartMode(const ModeCard& card, ModeBtnPosEnum pos);
  void ShowPreview(const ModeCard& card, ModeBtnPosEnum pos);
  void AfterTransition(std::function<void()> step);
  void ShowMenu();
  void OnRotateClick();
  void WriteRotateCount();
  void UpdateFreeAnimState(bool force);
  void ShowPopups();
  void FillMorePage();
  void PlaceMoreButton();

  scene::Ref<UIButton> _startBtn, _menuBtn, _rotateBtn, _moreBtn, _moreCloseBtn;
  scene::Ref<widgets::Text> _bestText, _rotateText;
  scene::Ref<scene::Node> _rotateRedPoint, _freeMarker, _wheelSlot, _friendSlot, _achievementSlot;
  scene::Ref<scene::Node> _featuredParent, _lastParent, _moreFeaturedParent, _moreList, _morePage;
  scene::Ref<scene::Node> _collectionEntranceParent;
  scene::Ref<anim::TweenComponent> _freeTween;
  scene::Ref<BaseModeBtn> _lastModeBtn, _featuredModeBtn, _moreFeaturedModeBtn;
  std::vector<scene::Ref<BaseModeBtn>> _moreModeBtns;
  std::vector<sigc::connection> _disposables;
  bool _isFromSplash = false;
  bool _hasAddedMoreBtnEvents = false;
  bool _freeInAnimation = false;
  bool _wheelFilled = false;
  double _nextPlayTime = 0;
  std::optional<double> _updateAnimStateTime;
  bool _isRotateShopShow = false;
};

}  // namespace tessgrid
