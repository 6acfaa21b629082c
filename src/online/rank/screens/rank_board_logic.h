// The leaderboard dialog: the world board and the friends board of the game's server in two
// tabs. The player's row is highlighted, the list opens scrolled to it, and a pinned copy
// stays on screen while the row itself is scrolled away.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/ui/base_ui.h"
#include "core/widgets/ex_limit_table_view.h"
#include "engine/scene/color.h"
#include "engine/task.h"
#include "online/rank/rank_data.h"
#include "online/rank/rank_remote_avatar_manager.h"

namespace tessgrid {

constexpr scene::Color Rgba(int r, int g, int b, int a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

namespace widgets {
class Text;
class Image;
}  // namespace widgets
class UIButton;

// One row of a board; also the pinned copy of the player's row.
class RankPlayer final : public scene::ComponentOf<RankPlayer, ExTableViewItem<RankPlayerData>>, public IRankAvatar {
 public:
  static constexpr scene::Color _transparentColor = Rgba(255, 255, 255, 0);
  static constexpr scene::Color _selfBgColor = Rgba(221, 159, 88, 255);
  static constexpr scene::Color _evenColor = Rgba(235, 185, 120, 255);
  // The words on a tan row: the dark ink of the gold buttons, which reads on it.
  static constexpr scene::Color TAN_ROW_INK = Rgba(74, 43, 0, 255);
  // The rank badges: the plain one for ranks past 3, then the medals of the first three.
  static constexpr const char* RankLabels[4] = {"rank/label", "rank/medal_1", "rank/medal_2", "rank/medal_3"};

  RankPlayer() = default;
  RankPlayer(const RankPlayer& o) : ComponentOf(o) {}

  void Show(const RankPlayerData& data);
  void Close();
  void AddStateListener(std::function<void(bool isSelf, bool active)> listener);
  void SetBackground();
  void SetRankLabel();
  void SetAvatar();
  void SetLocalAvatar();
  void SetRemoteAvatar();
  void OnAvatarLoaded(const std::string& url, const render::Sprite& sprite) override;

  void UpdateView() override;
  void DoWhenIntoCache() override;
  void OnCreated() override;
  void OnDestroyed() override;

  const std::optional<RankPlayerData>& Shown() const { return _shown; }
  std::function<void(bool isSelf, bool active)> OnItemStateChange;

 private:
  scene::Ref<widgets::Text> _name, _rank, _score;
  scene::Ref<widgets::Image> _selfBg, _rankLabel, _avatar;
  // The layout's colours of the name and the score, for the rows left clear.
  scene::Color _nameColor, _scoreColor;
  std::optional<RankPlayerData> _shown;
  std::string _remoteUrl;
  bool _hasStateListener = false;
};

// One scrolling board.
class RankBoardWidget {
 public:
  RankBoardWidget(scene::Node* scroll, scene::Node* content, const scene::Node* rowTemplate, RankPlayer* playerSelf);

  void Show(const std::vector<RankPlayerData>& data);
  void SetData(const std::vector<RankPlayerData>& data);
  void Clear();
  void OnPlayerStateChanged(bool isSelf, bool active);
  void RefreshPin();
  void ScrollToSelf();

  int SelfRowIndex() const { return _selfRowIndex; }
  const std::vector<RankPlayerData>& Data() const { return _data; }
  ExLimitTableView<RankPlayerData, RankPlayer>* View() { return thisView.get(); }
  RankPlayer* PlayerSelf() const { return playerSelf.Get(); }

 private:
  void Listen();
  std::unique_ptr<ExLimitTableView<RankPlayerData, RankPlayer>> thisView;
  scene::Ref<scene::Node> _scroll;
  scene::Ref<RankPlayer> playerSelf;
  std::vector<RankPlayerData> _data;
  int _selfRowIndex = 0;
  RankPlayerData _playerSelfData;
  TaskGroup _scrollTask;
};

// The two boards of the screen are alike.
class WorldRankBoardWidget final : public RankBoardWidget {
 public:
  using RankBoardWidget::RankBoardWidget;
};
class FriendRankBoardWidget final : public RankBoardWidget {
 public:
  using RankBoardWidget::RankBoardWidget;
};

enum class ELoadingType { RankLoading = 1, GameCenterLoading = 2, All = 65535 };

// The screen's widgets, as its layout wires them.
struct RankBoardDialog {
  scene::Ref<UIButton> closeButton, worldTap, friendTap, fbLoginButton, gameCenter, facebookInvite, retryButton;
  scene::Ref<widgets::Text> WorldTapText, FriendTapText;
  scene::Ref<scene::Node> loading, noLoginBoard, rankBoard, functionBtns, AlternativeTip, failure;
  std::unique_ptr<WorldRankBoardWidget> worldBoard;
  std::unique_ptr<FriendRankBoardWidget> friendBoard;
  scene::Ref<RankPlayer> PlayerSelf;
  std::unique_ptr<scene::Node> worldPlayerTemp, friendPlayerTemp;
};

class RankBoardLogic final : public scene::ComponentOf<RankBoardLogic, BaseUI> {
 public:
  static constexpr double LOADING_TIMEOUT = 5, GAME_CENTER_TIMEOUT = 5;
  static constexpr scene::Color _selectedColor = Rgba(245, 197, 136, 255);
  static constexpr scene::Color _unSelectedColor = Rgba(255, 255, 255, 255);

  RankBoardLogic() = default;
  RankBoardLogic(const RankBoardLogic& o) : ComponentOf(o) {}

  void UpdateRankBoardData(const RankBoardPtr& board, std::vector<RankPlayerData>& list);
  void UpdateWorldRankBoardData(const RankBoardPtr& board) { UpdateRankBoardData(board, _worldRankData); }
  void UpdateFriendRankBoardData(const RankBoardPtr& board) { UpdateRankBoardData(board, _friendRankData); }
  void FreshFuncAndBoard();
  void ShowFuncButtons();
  void ShowWorldRank(bool show);
  void ShowFriendRank(bool show);
  void ShowBoard(RankBoardWidget* widget, const std::vector<RankPlayerData>& data);
  void PlayLoadingAni(ELoadingType type);
  void CloseLoadingAni(ELoadingType type);
  // The loading animation while one runs, unless the tab shows the way to connect Facebook.
  void ShowLoading();
  void OnTapValueChanged(bool friends);
  void Retry();

  // ---- Read by tests ----
  RankBoardWidget* WorldBoard() { return _ui.worldBoard.get(); }
  RankBoardWidget* FriendBoard() { return _ui.friendBoard.get(); }
  bool LoadingShown() const;
  bool FailureShown() const;
  bool LoadingTaskRunning() { return _loadingTask.Running() > 0; }

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  void RemoveEvents() override;
  void OnClose() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  void Init();
  void OnCloseClicked();
  void OnFBLoginClicked();
  void OnFbInviteClicked();
  void OnGameCenterClicked();
  void OnFetchDataListener(RankBoardPtr world, RankBoardPtr friends);
  void OnFbLoginCallback(bool ok);
  void OnApplyFbUserInfoListener(const std::string& message, bool success);
  void OnUpdateFriendsListener(const std::string& message, bool success);
  void ShowFailure(bool shown);
  Task Loading();
  Task CloseGameCenterLoadingForTimeout();
  void SetTab(bool friends);

  std::vector<RankPlayerData> _worldRankData, _friendRankData;
  bool _isFbMode = false, _isFBLogin = false;
  int _curLoadingType = 0;
  bool _worldOn = true;
  bool _closing = false;
  bool _failed = false;
  RankBoardDialog _ui;
  std::vector<std::pair<int, int>> _listeners;  // which event, and the handler's id
  sigc::connection _pause, _resume;
  TaskGroup _loadingTask, _gameCenterTask;
};

}  // namespace tessgrid
