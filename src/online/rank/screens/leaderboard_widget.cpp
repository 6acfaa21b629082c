/*
 * Draws the strip by polling: `Begin` adds a listener to the mode's fetch signal and starts the
 * fetch, the listener stores a usable board in `DummyLeaderBoardManager`, and `Update` calls
 * `UpdateData` once that manager is neither loading nor marked as drawn. Until then the cards hold
 * placeholders from `Init`. A failed answer or a timeout leads to `ShowNotLoaded`, though a board
 * that comes later still replaces that state. Each card runs its own loading delay and sets its
 * picture from its own `Update`, and it removes the downloaded sprite it holds when it is disabled
 * or destroyed.
 */
#include "online/rank/screens/leaderboard_widget.h"

#include <algorithm>

#include "analytics/analytics_senders.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "core/util/prefs_tool.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/tween_component.h"
#include "engine/i18n/localization.h"
#include "engine/log.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/text_cut.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "online/avatars.h"
#include "online/rank/dummy_leaderboard_manager.h"
#include "online/rank/rank_logic_handler.h"
#include "online/rank/rank_manager.h"
#include "online/rank/rank_remote_avatar_manager.h"
#include "online/rank/screens/rank_avatar_view.h"

namespace tessgrid {

namespace {

// The id of the tween under `Panel` that plays when the player leaves; `OnCreated` finds it by
// this id.
constexpr const char* OUT_TWEEN = "click_btn";
constexpr const char* CLIMBED = "ui_leaderboard_strip_title";
constexpr const char* PLACE = "ui_leaderboard_strip_place";
constexpr const char* NOT_LOADED = "ui_leaderboard_not_loaded";
constexpr const char* NO_RANK = "-";

// The rank the strip last drew for a mode, so that it claims a climb only for a better one.
const char* LastRankKey(EGameMode mode) {
  // Each mode compares against its own stored rank, so a place in one mode cannot pass for a climb
  // or a fall in another. Tradition has no case here and uses the default key.
  switch (mode) {
    case EGameMode::Iq: return "leaderboard-strip-rank-iq";
    case EGameMode::JigsawChallenge: return "leaderboard-strip-rank-challenge";
    default: return "leaderboard-strip-rank";
  }
}

// A missing node and a node without a `T` end alike: one logged error and an empty `Ref`, so the
// strip keeps working without that part as long as callers test it before use.
template <class T>
scene::Ref<T> Part(scene::Node& root, std::string_view path) {
  scene::Node* n = root.Find(path);
  T* c = n ? n->Get<T>() : nullptr;
  if (!c) log::Error("leaderboard strip: missing '{}'", path);
  return scene::Ref<T>(c);
}

// The UTF-8 length of the character that starts with `c`.
std::size_t CharLength(unsigned char c) {
  // The shifts read the leading bits: 110 means two bytes, 1110 three, 11110 four. For 0xE2 the
  // value shifted by 4 is 14, so three. A stray continuation byte such as 0x80 matches none of
  // them and counts as one, which keeps the caller's loop moving.
  return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
}

}  // namespace

std::string AvatarSpriteName(std::string_view avatarPath) {
  // Rows without an avatar (invented players) show a plain figure.
  if (avatarPath.empty()) return "rank/avatar_unknown";
  // Only the last segment names the sprite: "RankBoardAtlas/PlayerAvatar/Avatar3" becomes
  // "Avatar3", and a path without a slash is used whole.
  std::size_t at = avatarPath.rfind('/');
  return Avatars::SpriteOf(at == std::string_view::npos ? avatarPath : avatarPath.substr(at + 1));
}

std::string PlainPlayerName(std::string_view name, std::size_t maxChars) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    // A character cut off at the end of the name is clamped to the bytes left: a final lone 0xF0
    // asks for four bytes but gets one, so the index never passes the end.
    const std::size_t len = std::min(CharLength(static_cast<unsigned char>(name[i])), name.size() - i);
    std::string_view ch = name.substr(i, len);
    i += len;
    const unsigned char c0 = static_cast<unsigned char>(ch[0]);
    // Covers 0x00 to 0x1F and 0x7F, so a line break or a tab inside a name cannot split the
    // label's single line.
    if (len == 1 && (c0 < 0x20 || c0 == 0x7f)) continue;
    // The marks that embed, override or isolate a direction would reorder what follows.
    if (ch == "\u202a" || ch == "\u202b" || ch == "\u202c" || ch == "\u202d" || ch == "\u202e" || ch == "\u2066" ||
        ch == "\u2067" || ch == "\u2068" || ch == "\u2069")
      continue;
    out += ch;
  }
  // The cut comes after the filter, so dropped characters do not use up the limit.
  return text::CutAtBoundary(out, maxChars);
}

// Measures the name and drops one code point at a time until it fits. Without a text engine
// nothing can be measured, and the name is only cut to the default number of characters.
std::string FitPlayerName(std::string_view name, const text::Style& style, float width) {
  std::string shown = PlainPlayerName(name);
  text::TextEngine* engine = scene::GetServices().text;
  if (!engine) return shown;
  // Shaping uses a copy with wrapping and shrinking off; with either on, the engine could report a
  // width that fits while the full line does not.
  text::Style line = style;
  line.wrap = false;
  line.shrinkToFit = false;
  const std::string plain = shown;
  // Each round cuts `plain` again rather than the last attempt. With five code points, a line that
  // is too wide is tried at a limit of 4, then 3, and so on; the loop stops at 1, so a name is
  // never cut away entirely for want of room.
  for (std::size_t chars = text::CountCodePoints(plain); chars > 1 && engine->Shape(shown, line, 0, 0).width > width;
       --chars)
    shown = text::CutAtBoundary(plain, chars - 1);
  return shown;
}

// ---- PlayerWidget

void PlayerWidget::OnCreated() {
  FindParts();
}

// The strip sets its cards up while its own layout is still being made, before the cards' own
// creation: whichever comes first finds the parts.
void PlayerWidget::FindParts() {
  if (_partsFound) return;
  // Set before the lookups, so a card with a missing part logs it once and not again at each
  // `Init` or `SetData`.
  _partsFound = true;
  scene::Node& n = *GetNode();
  _rank = Part<widgets::Text>(n, "Rank");
  _playerName = Part<widgets::Text>(n, "Name");
  _playerScore = Part<widgets::Text>(n, "Score");
  _bag = Part<widgets::Image>(n, "Bag");
  Avatar = Part<widgets::Image>(n, "AvatarFrame/Disc/Avatar");
  _mask = scene::Ref<scene::Node>(n.Find("Mask"));
  loading = scene::Ref<scene::Node>(n.Find("Loading"));
}

// The width is the label's size at the time of the call; a label resized later keeps the cut
// chosen here.
void PlayerWidget::SetName(std::string_view name) {
  if (widgets::Text* label = _playerName.Get())
    label->SetText(FitPlayerName(name, label->GetStyle(), label->GetNode()->Size().x));
}

void PlayerWidget::SetBackground(bool main) {
  if (_bag) _bag->SetSprite(main ? bagMe : bagUser);
}

// Puts the card in its waiting state. The player's own card stays visible, since its score is
// known on the device, while the others hide their parts behind the loading node until `SetData`
// or `ShowUnranked`.
void PlayerWidget::Init(int rank, int score, bool main) {
  FindParts();
  if (_rank) _rank->SetText(std::to_string(rank));
  if (_playerScore) _playerScore->SetText(std::to_string(score));
  if (_mask) _mask->SetActive(!main);
  // Drops an avatar that an earlier `SetData` asked for and `Update` has not yet applied.
  _hasSetData = false;
  _hasData = false;
  SetBackground(main);
  if (main) {
    SetName(i18n::Localization::Get().Translate("ui_leaderboard_you"));
    if (loading) loading->SetActive(false);
  } else {
    PlayLoading();
    SetName(i18n::Localization::Get().Translate("ui_leaderboard_player"));
  }
}

void PlayerWidget::SetData(int rank, int score, const std::string& playerName, const std::string& avatar, bool main) {
  FindParts();
  if (_rank) _rank->SetText(std::to_string(rank));
  if (_playerScore) _playerScore->SetText(std::to_string(score));
  SetName(playerName);
  if (_mask) _mask->SetActive(!main);
  _avatarId = avatar;
  // The picture is not set here: `Update` sees this flag and calls `SetAvatar` on its next run.
  _hasSetData = true;
  _hasData = true;
  SetBackground(main);
  // A second `SetData` restarts the wait, so an older timer cannot uncover the card early.
  _tasks.CancelAll();
  _tasks.Start(WaitFor1S());
}

// The wait is `LOADING_SECONDS`, 1.75 seconds, whatever the name suggests. It keeps the loading
// state on view even when a board arrives at once.
Task PlayerWidget::WaitFor1S() {
  co_await Seconds(LOADING_SECONDS);
  CloseLoading();
}

// The loading and mask nodes are left out on purpose: they are switched separately, and a part
// that was not found is skipped as null.
void PlayerWidget::SetParts(bool shown) {
  for (scene::Node* n : {_bag ? _bag->GetNode() : nullptr, _playerName ? _playerName->GetNode() : nullptr,
                         _rank ? _rank->GetNode() : nullptr, _playerScore ? _playerScore->GetNode() : nullptr,
                         Avatar ? Avatar->GetNode() : nullptr})
    if (n) n->SetShown(shown);
}

// The score is not touched, so the best score written by `Init` stays. Unlike `SetData` it
// uncovers the card at once, and it leaves `_hasData` as it was, since no board data came.
void PlayerWidget::ShowUnranked(const std::string& playerName, const std::string& avatar) {
  FindParts();
  if (_rank) _rank->SetText(NO_RANK);
  SetName(playerName);
  _avatarId = avatar;
  _hasSetData = true;  // the avatar is set on the next frame, as after SetData
  CloseLoading();
}

void PlayerWidget::PlayLoading() {
  if (loading) loading->SetActive(true);
  SetParts(false);
}

void PlayerWidget::CloseLoading() {
  if (loading) loading->SetActive(false);
  SetParts(true);
}

void PlayerWidget::Update(float) {
  if (_hasSetData) SetAvatar();
}

void PlayerWidget::SetAvatar() {
  // Cleared first, so one request leads to one attempt even when the method returns early below.
  _hasSetData = false;
  if (!Avatar) return;
  if (!RankManager::IsRemoteAvatar(_avatarId)) {
    RankManager* ranks = RankManager::Instance();
    // For a built-in avatar `RankManager` turns the id into a path. An empty id or an absent
    // manager gives an empty path, which shows the plain figure.
    Avatar->SetSprite(AvatarSpriteName(ranks && !_avatarId.empty() ? ranks->GetAvatarPath(_avatarId) : std::string()));
    return;
  }
  // A download is dropped when the card is disabled, so none is started for a card that is already
  // inactive.
  if (!GetNode()->ActiveInHierarchy()) return;
  // A newer avatar takes the place of a download still running, so the two do not compete for the
  // card.
  RankRemoteAvatarManager::CancelDownload(_avatarTask);
  const std::string name = RankRemoteAvatarManager::NewSpriteName();
  // The callback holds a `Ref` and not `this`, because the download may finish after the card is
  // gone.
  scene::Ref<PlayerWidget> self(this);
  _avatarTask = RankRemoteAvatarManager::Download(_avatarId, name, [self, name](const render::Sprite& sprite) {
    PlayerWidget* card = self.Get();
    if (!sprite.Valid()) return;
    // With no card left to own it, the new sprite has to be removed here or it would stay in the
    // library for good.
    if (!card) {
      render::AtlasSpriteLibrary::Instance().Remove(name);
      return;
    }
    card->_avatarTask = 0;
    // The card owns one library entry at a time; the earlier one goes only when its replacement
    // has arrived, so a failed download does not cost the current picture.
    if (!card->_texture.empty()) render::AtlasSpriteLibrary::Instance().Remove(card->_texture);
    card->_texture = name;
    if (card->Avatar) card->Avatar->SetSprite(sprite);
  });
}

void PlayerWidget::Clear() {
  RankRemoteAvatarManager::CancelDownload(_avatarTask);
  _avatarTask = 0;
  if (!_texture.empty()) {
    // The image moves to the plain figure before the sprite is removed, so it is never left
    // drawing a sprite that the library has dropped.
    if (Avatar) Avatar->SetSprite(AvatarSpriteName(""));
    render::AtlasSpriteLibrary::Instance().Remove(_texture);
  }
  _texture.clear();
}

// A disabled card gives its downloaded picture back. Enabling it again does not fetch the picture;
// only a new `SetData` or `ShowUnranked` does.
void PlayerWidget::OnDisabled() {
  Clear();
}

void PlayerWidget::OnDestroyed() {
  Clear();
  _tasks.CancelAll();
}

// ---- LeaderboardWidget

void LeaderboardWidget::OnCreated() {
  scene::Node& n = *GetNode();
  _bestScore = Part<widgets::Text>(n, "Panel/Best/Score");
  _caption = scene::Ref<scene::Node>(n.Find("Panel/Caption"));
  _bestLabel = scene::Ref<scene::Node>(n.Find("Panel/Best/Label"));
  _playCard = scene::Ref<scene::Node>(n.Find("CardTemplate"));
  _left = scene::Ref<scene::Node>(n.Find("Panel/Cards/Left"));
  _right = scene::Ref<scene::Node>(n.Find("Panel/Cards/Right"));
  _cards = scene::Ref<scene::Node>(n.Find("Panel/Cards"));
  // Read before anything rescales the row, because `FitCards` derives every later scale from this
  // one.
  if (_cards) _fullRowScale = _cards->Scale().x;
  _player = Part<PlayerWidget>(n, "Panel/Cards/Player");
  _continueBtn = Part<UIButton>(n, "Panel/Continue");
  if (scene::Node* panel = n.Find("Panel")) {
    std::vector<anim::TweenComponent*> tweens;
    // If several tweens carry the id, the last one found is kept. With none, `_outAnimation` stays
    // null and `OnClickContinue` ends without an animation.
    panel->GetInSubtree(tweens, true);
    for (auto* t : tweens)
      if (t->Id() == OUT_TWEEN) _outAnimation = t->Get();
  }
  // The template is hidden before `OnActive` copies it; each copy is switched on after it is made.
  if (_playCard) _playCard->SetActive(false);
  OnActive();
}

EGameMode LeaderboardWidget::Mode() const {
  return BoardContext::Get().currentMode;
}

// Three cards make a side of 690 by 272, and zero cards a side without width.
void LeaderboardWidget::Resize(scene::Node* side, int cards) {
  if (side) side->SetSizeDelta({static_cast<float>(cards * CARD_WIDTH), static_cast<float>(CARD_HEIGHT)});
}

// Scales the row in inverse proportion to its cards. If the full row's scale were 0.5, seven cards
// would keep 0.5, five would get 0.5 * 7 / 5 = 0.7, and a single one would reach 3.5 and be held
// at 0.85.
void LeaderboardWidget::FitCards(int cards, bool animate) {
  scene::Node* row = _cards.Get();
  if (!row || cards <= 0) return;
  const int full = _playCardsLeftNum + 1 + _playCardsRightNum;
  const float scale = std::min(MAX_CARDS_SCALE, _fullRowScale * static_cast<float>(full) / static_cast<float>(cards));
  // An earlier scaling still running would go on writing the scale against the new one.
  if (_cardsTween) _cardsTween->Kill();
  _cardsTween = nullptr;
  if (animate && row->Scale().x != scale) {
    _cardsTween = anim::ScaleTo(*row, {scale, scale}, 0.3f);
    _cardsTween->SetEase(anim::Ease::OutBack);
  } else {
    row->SetScale(scale);
  }
}

// Resets the strip to its placeholders. It runs from `OnCreated` and again from each `Begin`, so
// it must work both with and without cards already made.
void LeaderboardWidget::OnActive() {
  int best = 0;
  switch (Mode()) {
    case EGameMode::Tradition:
      best = BlockManager::Instance().Initialised() ? BlockManager::Instance().BestScore() : 0;
      break;
    case EGameMode::Iq: best = IqGameManager::Instance() ? IqGameManager::Instance()->Storage.BestIqScore : 0; break;
    case EGameMode::JigsawChallenge:
      if (RankManager::hooks.challengeBests) best = RankManager::hooks.challengeBests().first;
      break;
    default: break;
  }
  if (_bestScore) _bestScore->SetText(std::to_string(best));
  // Until a board arrives, nothing says the player moved up.
  SetCaption(PLACE);
  // The IQ mode ranks its players by their best rating, and says so.
  if (scene::Node* label = _bestLabel.Get()) {
    const char* key = Mode() == EGameMode::Iq ? "ui_leaderboard_best_iq" : "ui_leaderboard_best";
    if (auto* term = label->Get<UITerm>()) term->key = key;
    SetTerm(label, key);
  }
  if (!_playCard) return;
  auto make = [&](scene::Node* side) -> PlayerWidget* {
    if (!side) return nullptr;
    scene::Node* card = _playCard->Instantiate(side);
    card->SetActive(true);
    return card->Get<PlayerWidget>();
  };
  Resize(_right.Get(), _playCardsRightNum);
  // Made from slot 2 down to 0, so slot 2 is the first child on the right. `UpdateData` relies on
  // this when it puts the nearest follower in slot 2.
  for (int i = _playCardsRightNum - 1; i >= 0; --i) {
    // Cards from an earlier run are reused; without this test every `Begin` would add three more
    // to the side.
    if (_playCardsRight[i]) continue;
    _playCardsRight[i] = scene::Ref<PlayerWidget>(make(_right.Get()));
  }
  Resize(_left.Get(), _playCardsLeftNum);
  for (int i = 0; i < _playCardsLeftNum; ++i) {
    if (_playCardsLeft[i]) continue;
    _playCardsLeft[i] = scene::Ref<PlayerWidget>(make(_left.Get()));
  }
  // Placeholders carry rank 1 and the player's own best. On the side cards these values stay
  // hidden under the loading node until real ones replace them.
  for (auto* side : {&_playCardsLeft, &_playCardsRight})
    for (auto& card : *side)
      if (card) {
        card->GetNode()->SetActive(true);
        card->Init(1, best, false);
      }
  if (_player) _player->Init(1, best, true);
  FitCards(_playCardsLeftNum + 1 + _playCardsRightNum, false);
}

void LeaderboardWidget::SetCaption(const char* key) {
  scene::Node* caption = _caption.Get();
  if (!caption) return;
  // The component's key and the shown text change together, so that the two do not disagree.
  if (auto* term = caption->Get<UITerm>()) term->key = key;
  SetTerm(caption, key);
}

void LeaderboardWidget::Begin() {
  // Must come before `_listenMode` is overwritten below: the old listener can be removed only from
  // the signal of the mode it was added for.
  StopListening();
  _leaving = false;
  _drawn = _notLoaded = false;
  // `_showTime` also feeds the analytics and is not reset, so the timeout counts from this mark.
  _begunAt = _showTime;
  OnActive();
  _listenMode = Mode();
  DummyLeaderBoardManager* dummy = DummyLeaderBoardManager::Instance();
  if (!dummy) return;
  // The result hands a board with rows and the player's own row to the local leaderboard; an
  // answer without one (the upload or the fetch failed) tells the strip that none is coming.
  auto handIn = [strip =
                     scene::Ref<LeaderboardWidget>(this)](void (DummyLeaderBoardManager::*set)(const RankBoardPtr&)) {
    // Only the world board is used. It is stored even if the strip has gone by then, while a
    // failure matters only to a strip that still exists.
    return [set, strip](RankBoardPtr world, RankBoardPtr) {
      DummyLeaderBoardManager* d = DummyLeaderBoardManager::Instance();
      if (d && world && world->HasRowsAndSelf())
        (d->*set)(world);
      else if (LeaderboardWidget* s = strip.Get())
        s->ShowNotLoaded();
    };
  };
  switch (_listenMode) {
    case EGameMode::Tradition:
      _listener = RankLogicHandler::FetchDataListener.Add(handIn(&DummyLeaderBoardManager::SetLeaderBoardData));
      RankLogicHandler::FetchRankDataInResult();
      break;
    case EGameMode::Iq:
      _listener = RankLogicHandler::FetchDataListenerIq.Add(handIn(&DummyLeaderBoardManager::SetLeaderBoardDataIq));
      RankLogicHandler::FetchRankDataInResultIq();
      break;
    case EGameMode::JigsawChallenge:
      _listener = RankLogicHandler::FetchDataListenerChallenge.Add(
          handIn(&DummyLeaderBoardManager::SetLeaderBoardDataChallenge));
      RankLogicHandler::FetchRankDataInResultChallenge();
      break;
    default: break;
  }
}

void LeaderboardWidget::StopListening() {
  // Zero means no listener, which makes a second call, from `OutAnimationEnd` and then
  // `OnDestroyed`, do nothing.
  if (!_listener) return;
  switch (_listenMode) {
    case EGameMode::Tradition: RankLogicHandler::FetchDataListener.Remove(_listener); break;
    case EGameMode::Iq: RankLogicHandler::FetchDataListenerIq.Remove(_listener); break;
    case EGameMode::JigsawChallenge: RankLogicHandler::FetchDataListenerChallenge.Remove(_listener); break;
    default: break;
  }
  _listener = 0;
}

void LeaderboardWidget::OnEnabled() {
  // `Update` draws only while this action is set, and `OnDisabled` empties it.
  _updateDataAction = [this] { UpdateData(); };
  if (UIButton* button = _continueBtn.Get()) {
    // Cleared first, as each enabling would otherwise add one more handler to the button.
    button->OnClickAsObservable().clear();
    button->OnClickAsObservable().connect(sigc::track_obj([this] { OnClickContinue(); }, *this));
  }
}

void LeaderboardWidget::OnDisabled() {
  _updateDataAction = nullptr;
  SendAnalyticsEvents();
}

void LeaderboardWidget::OnDestroyed() {
  StopListening();
}

void LeaderboardWidget::Update(float dt) {
  _showTime += dt;
  DummyLeaderBoardManager* d = DummyLeaderBoardManager::Instance();
  if (!d || !_updateDataAction) return;
  // Drawing needs both flags false: nothing in flight and a result not yet drawn. `UpdateData`
  // sets the second flag, so a board is drawn once and not on every frame.
  bool loading = true, updated = true;
  switch (Mode()) {
    case EGameMode::Tradition: loading = d->Loading, updated = d->HasUpdateData; break;
    case EGameMode::Iq: loading = d->LoadingIq, updated = d->HasUpdateDataIq; break;
    case EGameMode::JigsawChallenge: loading = d->LoadingChallenge, updated = d->HasUpdateDataChallenge; break;
    default: return;
  }
  if (!loading && !updated)
    _updateDataAction();
  else if (!_drawn && !_notLoaded && _showTime - _begunAt >= NOT_LOADED_SECONDS)
    ShowNotLoaded();
}

void LeaderboardWidget::ShowNotLoaded() {
  // A failed answer and the timeout can both lead here; the first one counts, and neither may wipe
  // a board already drawn.
  if (_drawn || _notLoaded) return;
  _notLoaded = true;
  SetCaption(NOT_LOADED);
  for (auto* side : {&_playCardsLeft, &_playCardsRight})
    for (auto& card : *side)
      if (card) card->GetNode()->SetActive(false);
  Resize(_right.Get(), 0);
  Resize(_left.Get(), 0);
  // The player as this device knows them: the name and picture of the profile, if any.
  RankManager* ranks = RankManager::Instance();
  if (_player)
    _player->ShowUnranked(ranks ? ranks->UserName() : i18n::Localization::Get().Translate("ui_leaderboard_you"),
                          ranks ? ranks->AvatarUrl : std::string());
  FitCards(1, true);
}

void LeaderboardWidget::UpdateData() {
  DummyLeaderBoardManager* d = DummyLeaderBoardManager::Instance();
  if (!d) return;
  std::optional<TrueResult> r;
  switch (Mode()) {
    case EGameMode::Tradition:
      // Marked as drawn before the result is read, so even an empty result is not asked for again
      // on the next frame.
      d->HasUpdateData = true;
      r = d->GetWebResult();
      break;
    case EGameMode::Iq:
      d->HasUpdateDataIq = true;
      r = d->GetWebResultIq();
      break;
    case EGameMode::JigsawChallenge:
      d->HasUpdateDataChallenge = true;
      r = d->GetWebResultChallenge();
      break;
    default: return;
  }
  // `_drawn` stays false here, so the timeout in `Update` can still switch the strip to its
  // not-loaded state.
  if (!r) return;
  _drawn = true;
  // Zero stands for no stored rank and counts as a climb. From 12 to 9 is a climb as well; from 12
  // to 12 or 15 is not.
  const int before = PrefsTool::GetKey(LastRankKey(Mode()), 0);
  SetCaption(before <= 0 || r->Self.Rank < before ? CLIMBED : PLACE);
  // Stored after the comparison, and also when the rank got worse: the next result is measured
  // against the latest place, not the best.
  PrefsTool::SetKey(LastRankKey(Mode()), r->Self.Rank);
  if (_player) _player->SetData(r->Self.Rank, r->Self.Score, r->Self.Name, r->Self.Avatar, true);
  const int front = std::min<int>(static_cast<int>(r->Front.size()), _playCardsLeftNum);
  const int back = std::min<int>(static_cast<int>(r->Back.size()), _playCardsRightNum);
  // Fills from the player outwards, as the last entry of `Front` belongs beside the player. With
  // two entries, `Front[1]` goes to slot 2 and `Front[0]` to slot 1, leaving slot 0 empty; with
  // five, only the last three are used.
  for (int j = 0; j < front; ++j) {
    const RankPlayerData& p = r->Front[r->Front.size() - 1 - j];
    if (PlayerWidget* card = _playCardsLeft[_playCardsLeftNum - 1 - j].Get()) {
      card->GetNode()->SetActive(true);
      card->SetData(p.Rank, p.Score, p.Name, p.Avatar, false);
    }
  }
  // `Back` runs the other way: its first entry is the nearest and goes to slot 2, the next to slot
  // 1.
  for (int j = 0; j < back; ++j) {
    const RankPlayerData& p = r->Back[j];
    if (PlayerWidget* card = _playCardsRight[_playCardsRightNum - 1 - j].Get()) {
      card->GetNode()->SetActive(true);
      card->SetData(p.Rank, p.Score, p.Name, p.Avatar, false);
    }
  }
  // On both sides the unused slots are the low ones, farthest from the player. They are hidden,
  // and the sides shrink to the cards that remain.
  for (int i = 0; i < _playCardsLeftNum - front; ++i)
    if (_playCardsLeft[i]) _playCardsLeft[i]->GetNode()->SetActive(false);
  for (int i = 0; i < _playCardsRightNum - back; ++i)
    if (_playCardsRight[i]) _playCardsRight[i]->GetNode()->SetActive(false);
  Resize(_right.Get(), back);
  Resize(_left.Get(), front);
  FitCards(front + 1 + back, true);
}

void LeaderboardWidget::OnClickContinue() {
  // A second press during the animation would restart it; `Begin` clears the flag for the next
  // showing.
  if (_leaving) return;
  _leaving = true;
  if (!_outAnimation) {
    OutAnimationEnd();
    return;
  }
  // The tween is kept between showings, so the handler of an earlier press has to go before a new
  // one is connected.
  _outAnimation->onComplete.clear();
  _outAnimation->onComplete.connect(sigc::track_obj([this] { OutAnimationEnd(); }, *this));
  _outAnimation->Restart();
}

void LeaderboardWidget::OutAnimationEnd() {
  // Removed before the callback, so that a late answer does not reach a strip the player has left.
  StopListening();
  if (OnOutAnimationEnd) OnOutAnimationEnd();
}

// Runs each time the strip is disabled and reports the time gathered so far. Tradition also sends
// a screen event; modes without a case send nothing.
void LeaderboardWidget::SendAnalyticsEvents() {
  switch (Mode()) {
    case EGameMode::Tradition:
      AnalyticsLeaderboard::ShowLeaderboardUiSrc("main_scr", _showTime);
      AnalyticsScrShow::ShowScr("ending_scr", "leaderboard_ui_scr");
      break;
    case EGameMode::Iq: AnalyticsLeaderboard::ShowLeaderboardUiSrc("iq_main_scr", _showTime); break;
    case EGameMode::JigsawChallenge: AnalyticsLeaderboard::ShowLeaderboardUiSrc("main_scr", _showTime); break;
    default: break;
  }
}

}  // namespace tessgrid
