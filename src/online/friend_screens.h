// The friends' dialogs: the one-time guide, the list with its daily gifts, and the search that
// recommends bots after a short look around.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/ui/base_ui.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/task.h"

namespace tessgrid {
namespace scene {
class ComponentRegistry;
}
namespace widgets {
class Text;
class Image;
}  // namespace widgets
class UIButton;
struct UserData;

// One row of the friend list.
class FriendDataView final : public scene::ComponentOf<FriendDataView> {
 public:
  // Fills the row for one friend; the rank counts from 1, and isPlayer marks the player's own row,
  // which offers no gift buttons.
  void DisplayFriendData(const UserData& data, int rank, const std::string& rankSprite, bool isPlayer);
  const std::string& Id() const { return _id; }
  // Where the coin flight starts: the icon in the receive button, or the row itself without one.
  glm::vec2 CoinWorldPosition() const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Picks the button or label from the model's current gift records.
  void Refresh();
  scene::Ref<scene::Node> _background, _rankBg, _rankText, _avatar, _name, _score, _sentLabel, _coin;
  scene::Ref<UIButton> _receiveBtn, _sendBtn;
  std::string _id;
  bool _isPlayer = false;
  // Set by a click on either button, cleared by this friend's gift event or by new data.
  bool _isBtnClicked = false;
};

// One recommended bot of the search.
class RecommendedFriendDataView final : public scene::ComponentOf<RecommendedFriendDataView> {
 public:
  // Shows the bot with this number and draws a new score for it.
  void Display(int botNumber);
  const std::string& Id() const { return _id; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowAdded(bool added);
  scene::Ref<scene::Node> _avatar, _name, _score, _addedLabel;
  scene::Ref<UIButton> _addBtn;
  // The values behind the nodes of similar name, kept because the add button passes them on as
  // BotData.
  std::string _id, _name_, _avatar_;
  int _bestScore = 0;
  bool _isBtnClicked = false;
};

// Offered once to introduce friends; leads on to the search, by way of the login when there is no
// profile.
class FriendSystemGuideLogic final : public scene::ComponentOf<FriendSystemGuideLogic, BaseUI> {
 public:
  FriendSystemGuideLogic() = default;
  // Copies the base alone: refs and flags start at their defaults, and OnCreate binds the copy to
  // its own nodes.
  FriendSystemGuideLogic(const FriendSystemGuideLogic& o) : ComponentOf(o) {}
  // The guide's add button and the home page's friend button: a profile first when needed.
  static void OpenWithProfile(UIType next);

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  scene::Ref<UIButton> _closeBtn, _addBtn;
  bool _isBtnClicked = false;
};

// Shows the ranked friends in a fixed set of rows and animates received gifts. Its tasks are
// cancelled on closing.
class FriendListPopupLogic final : public scene::ComponentOf<FriendListPopupLogic, BaseUI> {
 public:
  FriendListPopupLogic() = default;
  FriendListPopupLogic(const FriendListPopupLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnInAnimationFinished() override;
  void OnOutAnimationFinished() override;

 private:
  void Display();
  Task GiftAnimation();
  scene::Ref<UIButton> _closeBtn, _searchBtn;
  scene::Ref<widgets::Text> _friendCount, _rotateCount, _giftText;
  scene::Ref<scene::Node> _coin, _coinTarget, _light, _finger;
  std::vector<scene::Ref<FriendDataView>> friendDataViews;
  std::vector<std::string> rankImgs;
  // World position of the last claimed coin, set by OnGiftBtnClicked before OnGiftReceived starts
  // the flight.
  glm::vec2 _coinFrom{0, 0};
  bool _isBtnClicked = false;
  TaskGroup _tasks;
};

// Shows random bots after a pretended search. The buttons are locked while it waits.
class FriendSearchPopupLogic final : public scene::ComponentOf<FriendSearchPopupLogic, BaseUI> {
 public:
  // Bounds in seconds for the random wait in Loading.
  static constexpr double MIN_LOADING = 2, MAX_LOADING = 5;
  FriendSearchPopupLogic() = default;
  FriendSearchPopupLogic(const FriendSearchPopupLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  Task Loading();
  void FillRows();
  scene::Ref<UIButton> _closeBtn, _refreshBtn;
  scene::Ref<scene::Node> _loading, _list;
  std::vector<scene::Ref<RecommendedFriendDataView>> recommendedFriendDataViews;
  bool _isBtnClicked = false;
  // Tells the end of the out animation that new rows are coming, so the popup must stay open.
  bool _refresh = false;
  TaskGroup _tasks;
};

void RegisterFriendScreens(scene::ComponentRegistry& registry);

}  // namespace tessgrid
