// The leaderboard strip of the result screens: the player's card in the middle, up to three
// better players on the left and three worse on the right, the best score and a continue
// button. It only polls the local leaderboard (dummy_leaderboard_manager.h) and draws what it
// holds, so the server's boards and invented ones look alike.
//
// The strip lies in an inactive node of its result until shown: `Begin` subscribes to the
// mode's boards and asks for them, since a local board answers inside the call.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "board/rules/game_mode.h"
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/task.h"
#include "engine/text/text_layout.h"

namespace tessgrid {

namespace widgets {
class Text;
class Image;
}  // namespace widgets
class UIButton;

class PlayerWidget final : public scene::ComponentOf<PlayerWidget> {
 public:
  static constexpr double LOADING_SECONDS = 1.75;
  static constexpr const char* bagMe = "ui/card_gold";
  static constexpr const char* bagUser = "ui/card_teal";

  PlayerWidget() = default;
  PlayerWidget(const PlayerWidget& o) : ComponentOf(o) {}

  void Init(int rank, int score, bool main);
  void SetData(int rank, int score, const std::string& playerName, const std::string& avatar, bool main);
  void PlayLoading();
  void CloseLoading();
  void SetAvatar();
  void Clear();
  // The player's own card when no board came: their name, picture and best score, and no place.
  void ShowUnranked(const std::string& playerName, const std::string& avatar);
  bool HasData() const { return _hasData; }
  const std::string& AvatarId() const { return _avatarId; }

  void OnCreated() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void Update(float dt) override;

 private:
  Task WaitFor1S();
  void FindParts();
  void SetParts(bool shown);
  void SetBackground(bool main);
  void SetName(std::string_view name);

  scene::Ref<widgets::Text> _rank, _playerName, _playerScore;
  scene::Ref<widgets::Image> _bag, Avatar;
  scene::Ref<scene::Node> _mask, loading;
  std::string _texture;  // a downloaded picture, owned by the card
  std::uint64_t _avatarTask = 0;
  std::string _avatarId;
  bool _hasSetData = false;
  bool _hasData = false;
  bool _partsFound = false;
  TaskGroup _tasks;
};

class LeaderboardWidget final : public scene::ComponentOf<LeaderboardWidget> {
 public:
  static constexpr int CARD_WIDTH = 230, CARD_HEIGHT = 272;
  // The row of cards is laid out at the scale that fits all seven; a shorter row grows to fill
  // the same width, up to this scale, which its height still leaves room for.
  static constexpr float MAX_CARDS_SCALE = 0.85f;
  // A board that has not come by then (no server, a request that never answers) is not coming:
  // the strip says so, as the leaderboard does, rather than keep its placeholders.
  static constexpr float NOT_LOADED_SECONDS = 8;

  // Raised when the leaving animation has ended; set by the result screen.
  std::function<void()> OnOutAnimationEnd;

  // Shows the strip for the current mode's result: listens for its boards and asks for them.
  void Begin();
  void OnActive();
  void UpdateData();
  void OnClickContinue();
  void OutAnimationEnd();
  void SendAnalyticsEvents();

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void Update(float dt) override;

  // ---- Read by tests ----
  PlayerWidget* Player() const { return _player.Get(); }
  PlayerWidget* LeftCard(int slot) const { return _playCardsLeft[slot].Get(); }
  PlayerWidget* RightCard(int slot) const { return _playCardsRight[slot].Get(); }
  float ShowTime() const { return _showTime; }
  bool NotLoaded() const { return _notLoaded; }

 private:
  EGameMode Mode() const;
  void Resize(scene::Node* side, int cards);
  void FitCards(int cards, bool animate);
  void StopListening();
  // "You climbed the leaderboard!" only over a board that shows the player higher than the last
  // one did; otherwise, and over the placeholders, the plain caption.
  void SetCaption(const char* key);
  // No board for this result: the player's card alone, unranked, under "did not load".
  void ShowNotLoaded();

  scene::Ref<widgets::Text> _bestScore;
  scene::Ref<scene::Node> _bestLabel, _caption;
  scene::Ref<scene::Node> _playCard, _left, _right, _cards;
  float _fullRowScale = 1;
  anim::TweenPtr _cardsTween;
  scene::Ref<PlayerWidget> _player;
  scene::Ref<UIButton> _continueBtn;
  anim::TweenPtr _outAnimation;
  int _playCardsLeftNum = 3, _playCardsRightNum = 3;
  std::array<scene::Ref<PlayerWidget>, 3> _playCardsLeft, _playCardsRight;
  std::function<void()> _updateDataAction;
  float _showTime = 0;
  int _listener = 0;
  EGameMode _listenMode = EGameMode::None;
  bool _leaving = false;
  float _begunAt = 0;
  bool _drawn = false, _notLoaded = false;
};

// A leaderboard name as plain text: no control or direction-override characters, and no
// longer than `maxChars` characters, cut between words where it can be and never inside a
// letter (text::CutAtBoundary); no mark is added, as a name is shown as the player wrote it.
constexpr std::size_t PLAYER_NAME_CHARS = 16;
std::string PlainPlayerName(std::string_view name, std::size_t maxChars = PLAYER_NAME_CHARS);
// The plain name as it fits `width` layout units on one line of `style`: cut shorter in the
// same way when it would be wider (a card's label never shrinks a name to fit).
std::string FitPlayerName(std::string_view name, const text::Style& style, float width);

}  // namespace tessgrid
