// The rotate offer on a board screen: after a strong clear a gift flies in, a bar slides out with
// the items on offer and a countdown, and a tap on either plays a rewarded video. A watched video
// sends a coin from the bar to the rotate button and adds the items; when the time runs out the
// bar slides away. The offer itself (its time, its count, whether it ended) is the game record's;
// the bar only shows it, and an offer that has ended can never be collected again.
//
//   <node name="Offer" template="board_offer" anchor="top-left" pos="216 -268"/>
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

namespace widgets {
class Text;
}

class InspireBarLogic final : public scene::ComponentOf<InspireBarLogic> {
 public:
  static constexpr float BAR_MOVE_TIME = 0.8f;
  static constexpr float GIFT_SHOW_TIME = 2.5f;
  static constexpr float ICON_MOVE_TIME = 1;
  static constexpr float SHORT_WAIT = 0.5f;
  static constexpr float COIN_RISE = 5;  // world units
  static constexpr const char* SOURCE_CLASSIC = "main_scr";
  static constexpr const char* SOURCE_DC = "dc_main_scr";
  static constexpr const char* SOURCE_IQ = "iq_main_scr";
  static constexpr const char* BUTTON_NAME = "rv_reward_btn";
  // Seconds left, one decimal, then a capital S: "7.5S".
  static constexpr const char* TIME_FORMAT = "{0:N1}";

  InspireBarLogic() = default;
  InspireBarLogic(const InspireBarLogic& o) : ComponentOf(o), _barHideDistance(o._barHideDistance) {}

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void OnDestroyed() override;
  void Update(float dt) override;

  // The host screen, on every show: where the gift flies from and where the coin lands, then the
  // offer that may still be running, with what to run after a watched video.
  void Init(scene::Node* originIconTrs, scene::Node* stableCoinTrs);
  void ResumeBar(std::function<void()> adSuccessCallback);
  // A new offer, after the host has checked that one may start and a video is ready.
  void StartBar(std::function<void()> adSuccessCallback);
  // The host's check after a clear: starts an offer when the clear earns one and a video is ready.
  void OfferAfterClear(int starCount, int comboCount, int streakCount);
  // The ad service's answer to the offer after a clear: a ready video starts the bar.
  void OnShowInspireAD(bool valid);

  void ShowBar();
  void RefreshBar();
  void HideAll();
  void HideBar();
  void HideFlyCoin();
  void HideIcon();
  void ShowBarAni();
  void HideBarAni();
  glm::vec2 GetBarShowPosition() const;
  std::string GetTimeStr() const;
  void OnCollectBtnClick();
  void OnAdInvalid(bool valid);
  void OnAdSuccessShowEnd(const std::string& placement);
  void OnAdFailedShowEnd(const std::string& placement);
  void SendShowEvent();
  void SendClickEvent();
  void ShowEndAni(bool success);

  bool Showing() const { return _showNow; }
  bool AdPending() const { return _isAdOnHandle; }

 private:
  Task StartAni();
  Task EndAni(bool success);
  std::string Source() const;
  // Moves a node's pivot to a world point over `seconds`.
  static void FlyTo(scene::Node& node, glm::vec2 world, float seconds);
  static void PlayGroup(scene::Node* node, const char* id);

  scene::Ref<scene::Node> _inspireBarGO, _inspireBarMask, _inspireBarBtn, _inspireBtn, _inspireBagGO, _inspireIconGO,
      _inspireIconStableAni, _coinGO, _originCoinTrs, _originIconTrs, _stableCoinTrs;
  scene::Ref<widgets::Text> _inspireCountText, _timeText;
  std::vector<sigc::connection> _clicks;
  std::function<void()> _adSuccessCallback;
  TaskGroup _tasks;
  float _barHideDistance = 30;  // world units
  bool _isInitialized = false;
  bool _shouldShow = false;
  bool _showNow = false;
  bool _statusShow = false;
  bool _isOnChange = false;
  bool _isAdOnHandle = false;
};

}  // namespace tessgrid
