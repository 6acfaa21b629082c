/*
 * Drives the screens around a jigsaw challenge level: the activity page with its strip of
 * pictures, the push, success and failure dialogs, and the collection room of finished pictures.
 * Progress is read from the running JigsawChallengeActivityPlayer and pictures come from
 * JigsawChallengeManager, while the screens keep only display copies. The screens reach each other
 * through UIManager, and the opener passed to the page decides its entry effect: coming from the
 * success dialog plays a light sweep or the reward animation, any other opener plays neither.
 * Nodes and tasks are set up on show and let go in OnClose, so a screen can be shown again from a
 * fresh state.
 */
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_screens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/rules/block_manager.h"
#include "core/app/game_manager.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/scroll_rect_automation.h"
#include "core/widgets/show_hide_helper.h"
#include "core/widgets/ui_button.h"
#include "data/resources/resource_manager.h"
#include "engine/anim/await.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/i18n/localization.h"
#include "engine/layout/box_layout.h"
#include "engine/log.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "modes/activity/activity_helper.h"
#include "modes/activity/jigsaw_challenge/challenge_block_board.h"
#include "modes/activity/jigsaw_challenge/earlier_challenge_dialogs.h"
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_player.h"
#include "progression/rotate_manager.h"
#include "screens/home/home_page_args.h"
#include "screens/settings/rate_handler.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {

// These two are only reported to analytics. In the ShowScr calls the screen being entered comes
// first and the one being left second.
constexpr const char* PAGE_SCR = "jigsaw_challenge_scr";
constexpr const char* MAIN_SCR = "jigsaw_challenge_main_scr";
constexpr const char* BOARD_RES = "Prefab/JigsawChallenge/JigsawChallengePage/Board";
constexpr const char* LOCK_RES = "Prefab/JigsawChallenge/JigsawChallengePage/Lock";
constexpr const char* LIGHT_RES = "Prefab/JigsawChallenge/JigsawChallengePage/Light";
constexpr const char* ACTIVITY_RES = "Prefab/JigsawChallenge/JigsawChallengeCollectionRoom/Activity";

// Takes a callback so that nothing is sent, or even built, before analytics is initialized.
void Analytics(const std::function<void()>& send) {
  if (GameAnalytics::Initialized()) send();
}

// One position name fills all three arguments. Without an ad manager the request is dropped and
// the caller carries on as usual.
void AskInterAd(const char* position) {
  if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowJigsawChallengeInterAd(position, position, position);
}

// Null when there is no activity manager or no jigsaw activity is running, so callers have to
// check the result.
JigsawChallengeActivityPlayer* CurrentPlayer() {
  ActivityManager* m = ActivityManager::Instance();
  return m ? m->GetCurrentJigsawChallengePlayer() : nullptr;
}

void StartChallenge(StartGameSource source) {
  if (GameManager* gm = GameManager::Instance()) gm->StartJigsawChallenge(ModuleJigsawChallengeArgs{source});
}

// A missing picture falls back to the game's default one, so a board is never left showing
// whatever its prefab held.
void SetSprite(widgets::Image* image, const std::shared_ptr<render::SpriteAsset>& sprite) {
  if (!image) return;
  if (sprite)
    image->SetSprite(sprite->sprite);
  else
    image->SetSprite(JigsawChallengeDefine::DefaultSpritePath);
}

// Changes only the alpha and keeps the image's colour, so tiles and highlights can be faded
// without knowing their tint.
void SetAlpha(widgets::Image* image, float alpha) {
  if (!image) return;
  image->SetColor(image->GetColor().WithAlpha(alpha));
}

// Returns null when the resource manager or the parent is missing, so each caller tests the node
// before using it.
scene::Node* Create(const char* res, scene::Node* parent) {
  ResourceManager* rm = ResourceManager::Instance();
  return rm && parent ? rm->LoadViewAndCreate(res, parent) : nullptr;
}

// A wrong path or a missing component gives an empty Ref, not a failure. Callers therefore test
// the Ref, or what Get returns, at each use.
template <class T>
scene::Ref<T> RefAt(scene::Node* root, const char* path) {
  scene::Node* n = root ? root->Find(path) : nullptr;
  return scene::Ref<T>(n ? n->Get<T>() : nullptr);
}

// Units are cut down, not rounded, and leftover seconds are dropped: 93784 seconds gives 1 day, 2
// hours and 3 minutes, shown as "1d2h3m".
std::string LeftTimeText(std::int64_t seconds) {
  return fmt::format("{}d{}h{}m", seconds / 86400, (seconds % 86400) / 3600, (seconds % 3600) / 60);
}

}  // namespace

// The player may be null here; the page then shows its empty state. The opener matters as well,
// because OnShow picks the entry effect from it.
void ShowJigsawChallengePage(UIType opener) {
  if (UIManager* ui = UIManager::Instance())
    ui->Show(UIType::JigsawChallengePage, JigsawChallengePageArgs{opener, CurrentPlayer()});
}

// ---- The page

void JigsawChallengePageLogic::OnCreate() {
  _ui.MidTransform = BindNode("Mid");
  _ui.CloseButton = Bind<UIButton>("Header/Close");
  _ui.CollectionRoomButton = Bind<UIButton>("CollectionRoom");
  _ui.TitleText = Bind<widgets::Text>("Header/Title");
  _ui.RemainingTimeText = Bind<widgets::Text>("Header/Time/Value");
  _ui.NullObj = BindNode("Null");
  _ui.AbilityObj = BindNode("Ability");
  _ui.PlayButton = Bind<UIButton>("Ability/Play");
  _ui.DegreeOfCompletionText = Bind<widgets::Text>("Ability/Progress/Value");
  _ui.Process = Bind<widgets::Slider>("Ability/Progress/Bar");
  _ui.CompletionObj = BindNode("Ability/Progress/Complete");
  _ui.TickObj = BindNode("Ability/Progress/Tick");
  _ui.BoxButton = Bind<UIButton>("Ability/Box");
  _ui.RewardTips = Bind<ShowHideHelper>("Ability/Box/Tips");
  _ui.RewardText = Bind<widgets::Text>("Ability/Box/Tips/Text");
  _ui.BoardRoot = BindNode("Mid/Strip/Content");
  _ui.ScrollRectAutomation = Bind<ScrollRectAutomation>("Mid/Strip");
  // The order of the dots is the order of the pages: UpdateBoardUI lights the entry whose index
  // equals the page in view.
  for (const char* dot : {"Ability/Dots/Dot1/On", "Ability/Dots/Dot2/On", "Ability/Dots/Dot3/On"})
    _ui.PointHighLights.push_back(BindNode(dot));
  _ui.RewardBox = BindNode("Reward");
  _ui.BoxAnimation = Bind<anim::ClipComponent>("Reward/Box");
  // The counter the items fly into reads the count before the reward while they fly.
  _ui.RewardTextInAnimation = Bind<widgets::Text>("Header/Items/Value");
  _ui.RewardTextInBox = Bind<widgets::Text>("Reward/Box/Gain");
  _ui.AddText = Bind<widgets::Text>("Reward/Coin/Add");
  _ui.CoinTransform = BindNode("Reward/Coin");
  _ui.OldCoinTransform = BindNode("Reward/CoinStart");
  _ui.CoinTargetTransform = BindNode("Header/Items/Icon");
  _ui.RotateItemAddText = Bind<widgets::Text>("Header/Items/Add");
  // Picked by page index in BuildBoards. The collection room lists the same colours in the same
  // order and picks by rank, so a picture keeps its frame colour there; change both lists
  // together.
  _ui.FrameSprites = {"ui/card_teal", "ui/card_purple", "ui/card_coral"};
  // InitMembers has to come first, because the scroll stops are computed from the page count it
  // sets.
  InitMembers();
  InitScrollRectAutomation();
}

// Sizes both per-page arrays once. OnShow writes into them by index and never resizes them, so
// they must already hold one entry per page.
void JigsawChallengePageLogic::InitMembers() {
  _pageCount = JigsawChallengeDefine::DefaultLevelCountPerActivity;
  _completions.assign(static_cast<std::size_t>(_pageCount), 0);
  _degreeOfCompletions.assign(static_cast<std::size_t>(_pageCount), 0);
  // No real number of minutes is negative, so the first TryUpdateLeftTime always differs from this
  // and writes the text.
  _preLeftTime = -1;
  // The light starts hidden under Mid. The two light effects move it under the tile or picture
  // they sweep and show it only for the length of the sweep.
  if (scene::Node* light = Create(LIGHT_RES, _ui.MidTransform)) {
    _lightTransform = scene::Ref<scene::Node>(light);
    light->SetActive(false);
  }
}

void JigsawChallengePageLogic::InitScrollRectAutomation() {
  if (!_ui.ScrollRectAutomation) return;
  std::vector<float> stops;
  stops.reserve(static_cast<std::size_t>(std::max(_pageCount, 0)));
  for (int i = 0; i < _pageCount; ++i) stops.push_back(static_cast<float>(i) / static_cast<float>(_pageCount - 1));
  auto* view = _ui.ScrollRectAutomation->GetNode()->Get<widgets::ScrollView>();
  _ui.ScrollRectAutomation->Init(view, std::move(stops), [this](int page) { OnScrollEnd(page); });
}

void JigsawChallengePageLogic::OnShow(bool) {
  // The pointer form of any_cast gives null on a mismatch instead of throwing. It matches the
  // exact type only, so openers must pass a JigsawChallengePageArgs and nothing merely convertible
  // to it.
  const auto* args = std::any_cast<JigsawChallengePageArgs>(&_arg);
  if (!args) {
    log::Error("[JigsawChallengePageLogic]: 传的参数不对");
    return;
  }
  _sourceType = args->SourceType;
  _activityPlayer = args->ActivityPlayer;
  PlayInAnimation();
  bool running = _activityPlayer != nullptr;
  // Without a player only the Null node and the way out remain. The parts that need an activity
  // are hidden, and the method returns before it reads any progress.
  if (_ui.NullObj) _ui.NullObj->SetActive(!running);
  if (_ui.AbilityObj) _ui.AbilityObj->SetActive(running);
  if (_ui.TitleText) _ui.TitleText->GetNode()->SetActive(running);
  if (_ui.MidTransform) _ui.MidTransform->SetActive(running);
  if (scene::Node* time = BindNode("Header/Time")) time->SetActive(running);
  if (_ui.RewardBox) _ui.RewardBox->SetActive(false);
  if (_ui.RewardTextInAnimation)
    _ui.RewardTextInAnimation->SetText(
        std::to_string(RotateManager::Instance() ? RotateManager::Instance()->ItemCount() : 0));
  if (!running) return;

  // Despite the names, _degreeOfCompletions holds how many pieces are won and _completions how
  // many the picture has. A page is complete when the first reaches the second. These copies stay
  // fixed until the next show.
  for (int i = 0; i < _pageCount; ++i) {
    _degreeOfCompletions[static_cast<std::size_t>(i)] = _activityPlayer->GetUnlockedPieceIndexByLevelId(i);
    _completions[static_cast<std::size_t>(i)] = _activityPlayer->GetLevelPieceCount(i);
  }
  BuildBoards();
  _timer = 0;
  _nowPage = _activityPlayer->GetCurrentLevelIndex();
  int won = _degreeOfCompletions[static_cast<std::size_t>(_nowPage)];
  // The highlight is chosen before the page may step back, so it stays on the picture still being
  // played. Example with 9 pieces each: the first picture was just completed, so progress is 9, 0,
  // 0 and the current index is 1. The highlight goes to the first lock of page 1, then _nowPage
  // drops to 0.
  if (won < _completions[static_cast<std::size_t>(_nowPage)]) {
    const auto& locks = _boards[static_cast<std::size_t>(_nowPage)].JigsawChallengeLocks;
    // Pieces are won in index order, so the number won is also the index of the next piece to win.
    if (won < static_cast<int>(locks.size())) _currentLockImage = locks[static_cast<std::size_t>(won)].highLightImage;
    // Back from the level that completed the picture before: that picture is the one to see.
    if (_sourceType == UIType::JigsawChallengeSuccess && _nowPage >= 1 && won == 0 &&
        _degreeOfCompletions[static_cast<std::size_t>(_nowPage - 1)] >=
            _completions[static_cast<std::size_t>(_nowPage - 1)])
      _nowPage -= 1;
  }
  UpdateBoardUI();
  if (_ui.ScrollRectAutomation) _ui.ScrollRectAutomation->ScrollTo(_nowPage, true);
  // A won piece has its cover tile made transparent so the picture shows through. With 4 won,
  // tiles 0 to 3 are cleared and the rest stay opaque.
  for (std::size_t p = 0; p < _boards.size(); ++p)
    for (std::size_t j = 0; j < _boards[p].JigsawChallengeLocks.size(); ++j) {
      widgets::Image* tile = _boards[p].JigsawChallengeLocks[j].mainImage.Get();
      SetAlpha(tile, static_cast<int>(j) < _degreeOfCompletions[p] ? 0.0f : 1.0f);
    }
  // Only a return from a won level has something to celebrate. If the page in view still lacks
  // pieces, the light sweeps the newest one; if it is complete, the reward animation runs and ends
  // with a sweep over the whole picture.
  if (_sourceType == UIType::JigsawChallengeSuccess) {
    int inView = _degreeOfCompletions[static_cast<std::size_t>(_nowPage)];
    if (inView < _completions[static_cast<std::size_t>(_nowPage)])
      PlaySmallLightEffect();
    else
      _tasks.Start(PlayRewardAnimation());
  }
  TryUpdateLeftTime();
}

// Rebuilds every picture from scratch, so it relies on the piece counts OnShow has just copied and
// on a player that is not null. The stored Refs are dropped before the nodes they point to are
// destroyed.
void JigsawChallengePageLogic::BuildBoards() {
  _boards.clear();
  _images.clear();
  if (!_ui.BoardRoot) return;
  while (_ui.BoardRoot->ChildCount() > 0) _ui.BoardRoot->Child(0)->Destroy();
  for (int i = 0; i < _pageCount; ++i) {
    scene::Node* node = Create(BOARD_RES, _ui.BoardRoot);
    if (!node) continue;
    JigsawChallengeBoard board;
    board.root = scene::Ref<scene::Node>(node);
    board.frameImage = RefAt<widgets::Image>(node, "Frame");
    board.mainImage = RefAt<widgets::Image>(node, "Picture");
    board.itemRootTransform = scene::Ref<scene::Node>(node->Find("Picture/Locks"));
    if (widgets::Image* frame = board.frameImage.Get())
      frame->SetSprite(_ui.FrameSprites[static_cast<std::size_t>(i) % _ui.FrameSprites.size()]);
    // Ranks count from 1 while pages count from 0, hence i + 1.
    SetSprite(board.mainImage.Get(), JigsawChallengeManager::Instance().LoadSprite(_activityPlayer->ActivityId, i + 1));
    _images.push_back(board.mainImage);
    int n = _completions[static_cast<std::size_t>(i)];
    if (scene::Node* grid = board.itemRootTransform.Get()) {
      // Takes the grid as square and finds its side from the piece count: 9 pieces give 3, so each
      // cell is a third of the grid's width and height. The lower bound of 1 keeps the division
      // valid when a picture has no pieces.
      int side = std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(n)))));
      if (auto* layout = grid->Get<layout::GridLayout>()) layout->cell = {grid->Size().x / side, grid->Size().y / side};
      for (int k = 0; k < n; ++k) {
        scene::Node* lockNode = Create(LOCK_RES, grid);
        if (!lockNode) continue;
        board.JigsawChallengeLocks.push_back(
            {RefAt<widgets::Image>(lockNode, "Tile"), RefAt<widgets::Image>(lockNode, "HighLight")});
        // Highlights start invisible. Only the one held in _currentLockImage is ever raised again,
        // by SetLockBreath.
        SetAlpha(board.JigsawChallengeLocks.back().highLightImage.Get(), 0);
      }
    }
    _boards.push_back(std::move(board));
  }
}

// Repaints everything that depends on the page in view, from the copied counts. Safe to call with
// no player or an index out of range, where it does nothing.
void JigsawChallengePageLogic::UpdateBoardUI() {
  if (!_activityPlayer || _nowPage < 0 || _nowPage >= _pageCount) return;
  if (_ui.TitleText) _ui.TitleText->SetText(_activityPlayer->GetTitle());
  int won = _degreeOfCompletions[static_cast<std::size_t>(_nowPage)];
  int count = _completions[static_cast<std::size_t>(_nowPage)];
  if (_ui.DegreeOfCompletionText) _ui.DegreeOfCompletionText->SetText(fmt::format("{}/{}", won, count));
  // With 4 of 9 won the bar stands at about 0.44. A picture without pieces would divide by zero,
  // so it shows 0 here.
  if (_ui.Process) _ui.Process->SetValue(count > 0 ? static_cast<float>(won) / count : 0, false);
  bool complete = won >= count;
  if (_ui.CompletionObj) _ui.CompletionObj->SetActive(complete);
  // Label is a sibling of the completion mark, found through their shared parent. The two swap, so
  // one of them is visible at a time.
  if (scene::Node* label = _ui.CompletionObj ? _ui.CompletionObj->Parent()->Find("Label") : nullptr)
    label->SetActive(!complete);
  if (_ui.TickObj) _ui.TickObj->SetActive(complete);
  for (std::size_t i = 0; i < _ui.PointHighLights.size(); ++i)
    if (_ui.PointHighLights[i]) _ui.PointHighLights[i]->SetActive(static_cast<int>(i) == _nowPage);
  // Play starts the current level whatever page is in view, so it is offered only on the picture
  // being played and only while that picture lacks pieces. Scrolling to an earlier or later
  // picture hides it.
  if (_ui.PlayButton)
    _ui.PlayButton->GetNode()->SetActive(!complete && _nowPage == _activityPlayer->GetCurrentLevelIndex());
}

void JigsawChallengePageLogic::OnScrollEnd(int nowPage) {
  _nowPage = std::clamp(nowPage, 0, _pageCount - 1);
  UpdateBoardUI();
}

// Works in whole minutes and skips the write when the minute has not changed, so the once-a-second
// call from Update touches the text about once a minute.
void JigsawChallengePageLogic::TryUpdateLeftTime() {
  if (!_activityPlayer) return;
  std::int64_t left = _activityPlayer->GetCurrentActivityLeftTime() / 60;
  if (left == _preLeftTime) return;
  _preLeftTime = left;
  if (_ui.RemainingTimeText) _ui.RemainingTimeText->SetText(LeftTimeText(left * 60));
}

// Turns round once the alpha has passed either end. The overshoot is one step, and the reversed
// step of the same size brings the alpha back inside; a varying step could leave it outside and
// flip the direction again on the next call.
void JigsawChallengePageLogic::SetLockBreath(float step) {
  widgets::Image* image = _currentLockImage.Get();
  if (!image) return;
  float alpha = image->GetColor().a;
  if (alpha > AlphaTargetValue || alpha < 0) _alphaChangeValue = -_alphaChangeValue;
  SetAlpha(image, alpha + _alphaChangeValue * step);
}

void JigsawChallengePageLogic::Update(float dt) {
  if (!_activityPlayer) return;
  _timer += dt;
  if (_timer > 1) {
    _timer = 0;
    TryUpdateLeftTime();
  }
  // The highlight breathes on a fixed step, whatever the frame rate.
  constexpr float FIXED_STEP = 0.02f;
  // Time left over is carried to the next frame. A frame of 0.05 seconds runs two steps of 0.02
  // and keeps 0.01.
  _fixedTimer += dt;
  while (_fixedTimer >= FIXED_STEP) {
    _fixedTimer -= FIXED_STEP;
    SetLockBreath(FIXED_STEP);
  }
}

// Sweeps the piece won last, whose index is the number won less one: with 4 won it is piece 3.
// With none won the index is -1 and nothing plays.
void JigsawChallengePageLogic::PlaySmallLightEffect() {
  scene::Node* light = _lightTransform.Get();
  if (!light || _nowPage >= static_cast<int>(_boards.size())) return;
  int index = _degreeOfCompletions[static_cast<std::size_t>(_nowPage)] - 1;
  const auto& locks = _boards[static_cast<std::size_t>(_nowPage)].JigsawChallengeLocks;
  if (index < 0 || index >= static_cast<int>(locks.size()) || !locks[static_cast<std::size_t>(index)].mainImage) return;
  scene::Node* lock = locks[static_cast<std::size_t>(index)].mainImage->GetNode()->Parent();
  float w = lock->Size().x;
  light->SetActive(true);
  // Under the lock, positions are relative to that piece, so the sweep can be given as a run from
  // one lock width left to one width right.
  light->SetParent(lock, false);
  light->SetSize({2 * w, lock->Size().y});
  light->SetPosition({-w, 0});
  auto sweep = anim::MoveTo(*light, {w, 0}, LIGHT_SECONDS);
  // Captures a Ref to the light and not the page itself, and tests it, because the sweep may end
  // after the page has let its nodes go.
  sweep->onComplete.connect([ref = _lightTransform] {
    if (ref) ref->SetActive(false);
  });
}

// The same sweep over the whole picture in view. HideReward starts it once the reward overlay is
// gone.
void JigsawChallengePageLogic::PlayBigLightEffect() {
  scene::Node* light = _lightTransform.Get();
  if (!light || _nowPage >= static_cast<int>(_boards.size())) return;
  widgets::Image* picture = _boards[static_cast<std::size_t>(_nowPage)].mainImage.Get();
  if (!picture) return;
  scene::Node* parent = picture->GetNode();
  float w = parent->Size().x;
  light->SetActive(true);
  light->SetParent(parent, false);
  light->SetSize({2 * w, parent->Size().y});
  light->SetPosition({-w, 0});
  auto sweep = anim::MoveTo(*light, {w, 0}, LIGHT_SECONDS);
  sweep->onComplete.connect([ref = _lightTransform] {
    if (ref) ref->SetActive(false);
  });
}

// The player already owns the items when this runs, so the animation only replays the gain. With
// 12 items now and 3 received, the counter starts at 9 and reads 12 once the coin lands.
Task JigsawChallengePageLogic::PlayRewardAnimation() {
  if (!_activityPlayer || !_ui.RewardBox) co_return;
  _rewardPlaying = true;
  int r = _activityPlayer->GetLastReceivedRotateCount();
  int now = RotateManager::Instance() ? RotateManager::Instance()->ItemCount() : 0;
  _ui.RewardBox->SetActive(true);
  _ui.RewardBox->SetAlpha(1);
  if (_ui.RewardTextInAnimation) _ui.RewardTextInAnimation->SetText(std::to_string(now - r));
  if (_ui.RewardTextInBox) _ui.RewardTextInBox->SetText(std::to_string(r));
  if (_ui.BoxAnimation) _ui.BoxAnimation->Play("Open");
  AudioPlayer::PlayAudio(GameAudioType::BoxOpen);
  co_await Seconds(FLY_DELAY);
  // The items fly from the box to the counter.
  if (_ui.AddText) _ui.AddText->SetText(fmt::format("+{}", r));
  if (scene::Node* coin = _ui.CoinTransform) {
    coin->SetActive(true);
    if (_ui.OldCoinTransform) coin->SetWorldPosition(_ui.OldCoinTransform->WorldPosition());
    // The counter icon and the coin hang under different parents, so the goal is taken in world
    // space and then turned into the space of the coin's parent, where the move is carried out.
    glm::vec2 to = _ui.CoinTargetTransform ? _ui.CoinTargetTransform->WorldPosition() : coin->WorldPosition();
    glm::vec2 target = coin->Parent() ? coin->Parent()->WorldToLocal(to) : to;
    auto fly = anim::MoveTo(*coin, target, FLY_SECONDS);
    co_await anim::Finished(fly);
  }
  // Landed: both read the count the player now has.
  now = RotateManager::Instance() ? RotateManager::Instance()->ItemCount() : now;
  // The count is read again after the waits, so a change made during the flight is shown too.
  if (_ui.RewardTextInAnimation) _ui.RewardTextInAnimation->SetText(std::to_string(now));
  if (_ui.RewardTextInBox) _ui.RewardTextInBox->SetText(std::to_string(now));
  if (widgets::Text* add = _ui.RotateItemAddText) {
    add->SetText(fmt::format("+{}", r));
    add->GetNode()->SetAlpha(1);
    auto fade = anim::FadeTo(*add->GetNode(), 0, ADD_FADE_SECONDS);
    fade->SetDelay(ADD_FADE_DELAY);
    co_await anim::Finished(fade);
    // The text is emptied before the alpha goes back to 1. The label is then ready for the next
    // reward without the old gain flashing up.
    add->SetText("");
    add->GetNode()->SetAlpha(1);
  }
  if (_ui.CoinTransform) _ui.CoinTransform->SetActive(false);
  co_await HideReward();
}

// Fades by a fixed amount each frame, so the fade takes about 60 / AnimationHideSpeed frames; a
// speed of 2 would take 30. The max keeps the last step from going below zero.
Task JigsawChallengePageLogic::HideReward() {
  while (_ui.RewardBox && _ui.RewardBox->Alpha() > 0) {
    _ui.RewardBox->SetAlpha(std::max(0.0f, _ui.RewardBox->Alpha() - (1.0f / 60) * AnimationHideSpeed));
    co_await NextFrame();
  }
  if (_ui.RewardBox) {
    _ui.RewardBox->SetAlpha(0);
    _ui.RewardBox->SetActive(false);
  }
  _rewardPlaying = false;
  PlayBigLightEffect();
}

void JigsawChallengePageLogic::AddEvents() {
  OnClick(_ui.CloseButton, [this] { OnCloseClicked(); });
  OnClick(_ui.PlayButton, [this] { OnPlayClick(); });
  OnClick(_ui.CollectionRoomButton, [this] { OnCollectionRoomClick(); });
  OnClick(_ui.BoxButton, [this] { OnBoxClick(); });
}

bool JigsawChallengePageLogic::OnBackClicked() {
  OnCloseClicked();
  return true;
}

// The home page was closed or left behind on the way here, so it is shown again, opened on the
// mode column.
void JigsawChallengePageLogic::OnCloseClicked() {
  Analytics([] {
    AnalyticsScrShow::ShowScr("home_scr", PAGE_SCR);
    AnalyticsBtnClick::ClickBtn("back_btn", PAGE_SCR);
  });
  AskInterAd("jigsaw_challenge_homepage_inter");
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->Close(UIType::JigsawChallengePage);
  ui->Show(UIType::HomePage, HomePageArgs{false, ColumnType::ModeColumn});
}

void JigsawChallengePageLogic::OnPlayClick() {
  Analytics([] {
    AnalyticsBtnClick::ClickBtn("challenge_btn", PAGE_SCR);
    AnalyticsScrShow::ShowScr(MAIN_SCR, PAGE_SCR);
  });
  StartChallenge(StartGameSource::JigsawChallengeScr);
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::JigsawChallengePage);
}

// The room opens on top and this page stays open, which is why closing the room does not need to
// show the page again.
void JigsawChallengePageLogic::OnCollectionRoomClick() {
  Analytics([] {
    AnalyticsBtnClick::ClickBtn("collect_btn", PAGE_SCR);
    AnalyticsScrShow::ShowScr("jigsaw_challenge_collect_scr", PAGE_SCR);
  });
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::JigsawChallengeCollectionRoom);
}

void JigsawChallengePageLogic::OnBoxClick() {
  if (!_activityPlayer) return;
  // The box offers what the picture being played pays, whichever picture is in view.
  const int pictures = static_cast<int>(_activityPlayer->Boards().size());
  if (_ui.RewardText && pictures > 0) {
    // The clamp keeps the index inside the pack's list even when progress and the number of boards
    // disagree.
    const int current = std::clamp(_activityPlayer->GetCurrentLevelIndex(), 0, pictures - 1);
    int reward = _activityPlayer->Boards()[static_cast<std::size_t>(current)].RewardCount;
    _ui.RewardText->SetText(i18n::Localization::Get().Format("ui_jc_page_reward", {std::to_string(reward)}));
  }
  if (_ui.RewardTips)
    _ui.RewardTips->ShowAndAutoHide(ShowHideHelper::VarietyType::GraduallyBySize,
                                    ShowHideHelper::VarietyType::GraduallyByAlpha, TIPS_SECONDS);
}

// Tasks are cancelled first, so that no reward animation resumes on nodes being released. Clearing
// the player last of all also turns Update into a no-op until the next show.
void JigsawChallengePageLogic::OnClose() {
  _tasks.CancelAll();
  SetAlpha(_currentLockImage.Get(), 0);
  _currentLockImage.Reset();
  for (auto& image : _images)
    if (image) image->SetSprite(render::Sprite{});
  _images.clear();
  _boards.clear();
  _activityPlayer = nullptr;
}

// ---- What the dialogs share

void JigsawChallengeDialogBase::OnCreate() {
  _closeBtn = Bind<UIButton>("Dialog/Panel/Close");
}

// Kept apart from OnCreate because not every dialog has a main button: the push, success and
// failure dialogs call it, the collection room does not.
void JigsawChallengeDialogBase::BindMain() {
  _mainBtn = Bind<UIButton>("Dialog/Panel/Body/Main");
}

void JigsawChallengeDialogBase::AddEvents() {
  OnClick(_closeBtn, [this] { OnCloseClicked(); });
  OnClick(_mainBtn, [this] { OnMainClicked(); });
}

// Drops all of the dialog's event subscriptions and rearms the buttons. An override has to call
// this, as the collection room does, or its handler would outlive the showing.
void JigsawChallengeDialogBase::OnClose() {
  EventBus::Unregister(this);
  _closing = false;
}

// _closing lets one click through per showing, so a second tap during the out animation does
// nothing. The real closing is left to OnOutAnimationFinished.
void JigsawChallengeDialogBase::OnCloseClicked() {
  if (_closing) return;
  _closing = true;
  PlayOutAnimation();
}

void JigsawChallengeDialogBase::CloseSelf() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(Type());
}

// ---- The push dialog

void JigsawChallengePushLogic::OnCreate() {
  JigsawChallengeDialogBase::OnCreate();
  BindMain();
  // Filled by position: picture, main button, close button. The order must follow the field order
  // of the struct.
  _ui = {Bind<widgets::Image>("Dialog/Panel/Body/Frame/Picture"), _mainBtn, _closeBtn};
}

void JigsawChallengePushLogic::OnShow(bool) {
  _closing = false;
  // The argument is itself a pointer, so the cast yields a pointer to that pointer, and both are
  // checked. Openers must pass exactly a JigsawChallengeActivityPlayer*.
  auto* const* player = std::any_cast<JigsawChallengeActivityPlayer*>(&_arg);
  if (!player || !*player) {
    log::Error("[JigsawChallengePushLogic]: 传的参数不对");
    return;
  }
  _activityPlayer = *player;
  int id = _activityPlayer->ActivityId;
  ActivityHelper::Report([id] { AnalyticsActivity::SendStart(id, "jigsaw_challenge"); });
  _activityPlayer->RecordShowGuideForCurrentActivity();
  SetSprite(_ui.MainPicture, JigsawChallengeManager::Instance().LoadSprite(id, 1));
  if (scene::Node* title = BindNode("Dialog/Panel/Body/Title"))
    if (auto* text = title->Get<widgets::Text>()) text->SetText(_activityPlayer->GetTitle());
  PlayInAnimation();
}

bool JigsawChallengePushLogic::OnBackClicked() {
  OnCloseClicked();
  return true;
}

void JigsawChallengePushLogic::OnCloseClicked() {
  // Tested here as well so that a second tap is not reported. The flag must not be set here: the
  // base method would then return at once and the dialog would stay open.
  if (_closing) return;
  Analytics([] { AnalyticsBtnClick::ClickBtn("close_btn", "jigsaw_challenge_dlg"); });
  JigsawChallengeDialogBase::OnCloseClicked();
}

void JigsawChallengePushLogic::OnOutAnimationFinished() {
  CloseSelf();
}

// Leaves without the out animation, and closes the home page too because the level takes over. The
// close button leaves the home page as it is.
void JigsawChallengePushLogic::OnMainClicked() {
  if (_closing) return;
  _closing = true;
  Analytics([] {
    AnalyticsBtnClick::ClickBtn("challenge_btn", "jigsaw_challenge_dlg");
    AnalyticsScrShow::ShowScr(MAIN_SCR, "jigsaw_challenge_dlg");
  });
  StartChallenge(StartGameSource::JigsawChallengeDlg);
  if (UIManager* ui = UIManager::Instance()) {
    ui->Close(UIType::JigsawChallengePush);
    ui->Close(UIType::HomePage);
  }
}

// ---- The success dialog

void JigsawChallengeSuccessLogic::OnCreate() {
  JigsawChallengeDialogBase::OnCreate();
  BindMain();
  _ui.CloseButton = _closeBtn;
  _ui.NextLevelButton = _mainBtn;
  _ui.CloseButtonIfNoNext = Bind<UIButton>("Dialog/Panel/Body/Done");
  _ui.ScoreText = Bind<widgets::Text>("Dialog/Panel/Body/Score/Value");
}

void JigsawChallengeSuccessLogic::AddEvents() {
  JigsawChallengeDialogBase::AddEvents();
  OnClick(_ui.CloseButtonIfNoNext, [this] { OnCloseClicked(); });
}

void JigsawChallengeSuccessLogic::OnShow(bool) {
  _closing = false;
  RateHandler::Instance().AddGameCount(1);
  AskInterAd("end_jigsaw_challenge_inter");
  JigsawChallengeActivityPlayer* player = CurrentPlayer();
  // When the level just won completed a picture, the only way on is the Done button. It leads to
  // the page, where the reward is shown. Otherwise Next and Close are offered and Done is hidden.
  // Without a player it counts as not the last.
  bool last = player && player->PreChallengeIsTheLastOfBoard();
  if (_ui.NextLevelButton) _ui.NextLevelButton->GetNode()->SetActive(!last);
  if (_ui.CloseButton) _ui.CloseButton->GetNode()->SetActive(!last);
  if (_ui.CloseButtonIfNoNext) _ui.CloseButtonIfNoNext->GetNode()->SetActive(last);
  if (_ui.ScoreText) _ui.ScoreText->SetText(std::to_string(BlockManager::Instance().CurScore));
  PlayInAnimation();
}

void JigsawChallengeSuccessLogic::OnMainClicked() {
  if (_closing) return;
  _closing = true;
  Analytics([] {
    AnalyticsBtnClick::ClickBtn("next_btn", "jigsaw_challenge_win_scr");
    AnalyticsScrShow::ShowScr(MAIN_SCR, "jigsaw_challenge_win_scr");
  });
  CloseSelf();
  StartChallenge(StartGameSource::JigsawChallengeWinScr);
}

void JigsawChallengeSuccessLogic::OnCloseClicked() {
  if (_closing) return;
  Analytics([] { AnalyticsBtnClick::ClickBtn("back_btn", "jigsaw_challenge_win_scr"); });
  JigsawChallengeDialogBase::OnCloseClicked();
}

// Names the success dialog as the opener, which is what makes the page play its light or reward
// effect.
void JigsawChallengeSuccessLogic::OnOutAnimationFinished() {
  Analytics([] { AnalyticsScrShow::ShowScr(PAGE_SCR, MAIN_SCR); });
  CloseSelf();
  ShowJigsawChallengePage(UIType::JigsawChallengeSuccess);
}

// ---- The failure dialog

void JigsawChallengeFailureLogic::OnCreate() {
  JigsawChallengeDialogBase::OnCreate();
  BindMain();
  _ui.CloseButton = _closeBtn;
  _ui.RestartButton = _mainBtn;
  _ui.NowScoreText = Bind<widgets::Text>("Dialog/Panel/Body/Score/Value");
  _ui.TargetScoreText = Bind<widgets::Text>("Dialog/Panel/Body/Target");
  _ui.CloseBgGO = BindNode("Dialog/Shade");
  _ui.ContentGO = BindNode("Dialog/Panel");
}

void JigsawChallengeFailureLogic::OnShow(bool) {
  _closing = false;
  _activityPlayer = CurrentPlayer();
  if (_ui.NowScoreText) _ui.NowScoreText->SetText(std::to_string(BlockManager::Instance().CurScore));
  // Hidden until ShowContent has waited, so the failed board stays in view for a moment.
  if (_ui.CloseBgGO) _ui.CloseBgGO->SetActive(false);
  if (_ui.ContentGO) _ui.ContentGO->SetActive(false);
  _tasks.Start(ShowContent());
}

Task JigsawChallengeFailureLogic::ShowContent() {
  // The board's no-moves look comes first.
  co_await Seconds(CONTENT_DELAY);
  if (_ui.CloseBgGO) _ui.CloseBgGO->SetActive(true);
  if (_ui.ContentGO) _ui.ContentGO->SetActive(true);
  // The label the widget holds, once its term is in place, then the level's target.
  if (_ui.TargetScoreText) {
    // The label is read once and kept, since the line below overwrites the widget. Reading it on
    // each show would pile up: "Target: 500" would turn into "Target: 500: 500".
    if (_targetLabel.empty()) _targetLabel = _ui.TargetScoreText->GetText();
    _ui.TargetScoreText->SetText(
        fmt::format("{}: {}", _targetLabel, _activityPlayer ? _activityPlayer->GetTargetScore() : 0));
  }
  PlayInAnimation();
  RateHandler::Instance().AddGameCount(1);
  AskInterAd("end_jigsaw_challenge_inter");
}

void JigsawChallengeFailureLogic::OnMainClicked() {
  // Clicks are also ignored while the content is still hidden during the opening delay.
  if (_closing || !ContentShown()) return;
  _closing = true;
  Analytics([] {
    AnalyticsBtnClick::ClickBtn("retry_btn", "jigsaw_challenge_fail_scr");
    AnalyticsScrShow::ShowScr(MAIN_SCR, "jigsaw_challenge_fail_scr");
  });
  CloseSelf();
  if (GameManager* gm = GameManager::Instance()) gm->RestartGame(StartGameSource::JigsawChallengeFailScr);
}

// Skips the out animation and closes the block board under the dialog as well. The page is told it
// was opened from a failure, so it plays no effect; a null player gives its empty state.
void JigsawChallengeFailureLogic::OnCloseClicked() {
  if (_closing || !ContentShown()) return;
  _closing = true;
  Analytics([] {
    AnalyticsBtnClick::ClickBtn("back_btn", "jigsaw_challenge_fail_scr");
    AnalyticsScrShow::ShowScr(PAGE_SCR, MAIN_SCR);
  });
  if (UIManager* ui = UIManager::Instance()) {
    ui->Close(UIType::JigsawChallengeFailure, true);
    ui->Close(UIType::ChallengeBlockBoard);
    ui->Show(UIType::JigsawChallengePage, JigsawChallengePageArgs{UIType::JigsawChallengeFailure, _activityPlayer});
  }
}

// ---- The collection room

void JigsawChallengeCollectionRoomLogic::OnCreate() {
  JigsawChallengeDialogBase::OnCreate();
  _ui.CloseButton = _closeBtn;
  _ui.AbilityRoot = BindNode("Dialog/Panel/Body/Scroll/Content");
  _ui.EmptyState = BindNode("Dialog/Panel/Body/Empty");
  _activities.reserve(16);
}

void JigsawChallengeCollectionRoomLogic::OnShow(bool) {
  _closing = false;
  PlayInAnimation();
  // Carries the id of the activity whose pictures arrived; any other payload type is ignored.
  // Subscribing comes before the early return below, and the base OnClose undoes it in either
  // case.
  EventBus::Register(this, GameEventDef::JigsawChallengeActivityResReady, [this](const std::any& data) {
    if (const int* id = std::any_cast<int>(&data)) OnResReady(*id);
  });
  std::vector<FinishedJigsawChallengeActivityInfo> infos =
      JigsawChallengeManager::Instance().GetFinishedActivityInfos();
  if (_ui.EmptyState) _ui.EmptyState->SetActive(infos.empty());
  if (infos.empty() || !_ui.AbilityRoot) return;
  while (_ui.AbilityRoot->ChildCount() > 0) _ui.AbilityRoot->Child(0)->Destroy();
  _activities.clear();
  for (const auto& info : infos) {
    scene::Node* row = Create(ACTIVITY_RES, _ui.AbilityRoot);
    if (!row) continue;
    JigsawChallengeCollectionRoomLevel level;
    level._activityId = info.ActivityId;
    level.titleText = RefAt<widgets::Text>(row, "Title");
    level.levelsTransform = scene::Ref<scene::Node>(row->Find("Levels"));
    level.frameSprites = {"ui/card_teal", "ui/card_purple", "ui/card_coral"};
    if (level.titleText) level.titleText->SetText(info.Title);
    for (const auto& picture : info.FinishedJigsawChallengeLevelInfos) {
      scene::Node* itemNode = Create(level._levelResName.c_str(), level.levelsTransform.Get());
      if (!itemNode) continue;
      JigsawChallengeCollectionRoomItem item{
          RefAt<widgets::Image>(itemNode, "Frame"), RefAt<widgets::Image>(itemNode, "Picture"),
          RefAt<widgets::Text>(itemNode, "Date"), scene::Ref<scene::Node>(itemNode->Find("Loading"))};
      // Rank 1 takes the first colour. The clamp keeps an unexpected rank, such as 0 or 4, on the
      // first or last entry instead of outside the list.
      if (widgets::Image* frame = item.frameImage.Get())
        frame->SetSprite(level.frameSprites[static_cast<std::size_t>(std::clamp(picture.Rank - 1, 0, 2))]);
      if (item.finishedTimeText)
        item.finishedTimeText->SetText(
            fmt::format("{}.{}.{}", picture.DateTime.year, picture.DateTime.month, picture.DateTime.day));
      if (picture.Sprite) {
        if (item.mainImage) item.mainImage->SetSprite(picture.Sprite->sprite);
        if (item.loadingAnimation) item.loadingAnimation->SetActive(false);
      } else {
        if (item.mainImage) item.mainImage->SetSprite(JigsawChallengeDefine::DefaultSpritePath);
        if (item.loadingAnimation) item.loadingAnimation->SetActive(true);
        // A picture not available yet shows the default one with the loading mark, and is queued
        // with its activity and rank so OnResReady can ask for it again.
        level._waitingToSetItemInfos.push_back({item, info.ActivityId, picture.Rank});
      }
      level._items.push_back(item);
    }
    _activities.push_back(std::move(level));
  }
  if (auto* grid = _ui.AbilityRoot->Get<layout::GridLayout>()) {
    // Sized by hand so the scroll covers all rows: 3 rows of 200 with padding of 20 above and
    // below give 640. Only rows really created are counted.
    float height = grid->cell.y * static_cast<float>(_activities.size()) + grid->padding.top + grid->padding.bottom;
    _ui.AbilityRoot->SetSize({_ui.AbilityRoot->Size().x, height});
  }
}

// Asks again for each picture still waiting in that activity. One that is still missing stays
// queued for a later event; one that loads is shown and removed, so it is not loaded twice.
void JigsawChallengeCollectionRoomLogic::OnResReady(int activityId) {
  for (auto& level : _activities) {
    if (level._activityId != activityId) continue;
    auto& waiting = level._waitingToSetItemInfos;
    for (auto it = waiting.begin(); it != waiting.end();) {
      auto sprite = JigsawChallengeManager::Instance().LoadSprite(it->ActivityId, it->Rank);
      if (!sprite) {
        ++it;
        continue;
      }
      if (it->Item.mainImage) it->Item.mainImage->SetSprite(sprite->sprite);
      if (it->Item.loadingAnimation) it->Item.loadingAnimation->SetActive(false);
      // Erasing makes the iterator invalid, so the loop continues from the one erase returns and
      // steps forward only over entries it keeps.
      it = waiting.erase(it);
    }
  }
}

bool JigsawChallengeCollectionRoomLogic::OnBackClicked() {
  OnCloseClicked();
  return true;
}

// Closes at once, with no out animation. The activity page is still open underneath and comes back
// into view.
void JigsawChallengeCollectionRoomLogic::OnCloseClicked() {
  Analytics([] {
    AnalyticsBtnClick::ClickBtn("back_btn", "jigsaw_challenge_collect_scr");
    AnalyticsScrShow::ShowScr(PAGE_SCR, "jigsaw_challenge_collect_scr");
  });
  CloseSelf();
}

void JigsawChallengeCollectionRoomLogic::OnClose() {
  JigsawChallengeDialogBase::OnClose();
  for (auto& level : _activities)
    for (auto& item : level._items)
      if (item.mainImage) item.mainImage->SetSprite(render::Sprite{});
  _activities.clear();
}

// Registers each component type under its own name, including the scroll helper that the page
// binds on its picture strip, and then the dialogs of the earlier challenge.
void RegisterJigsawChallengeScreens(scene::ComponentRegistry& registry) {
  registry.Register<ChallengeBlockBoardUI>("ChallengeBlockBoardUI");
  registry.Register<ChallengeBlockBoardLogic>("ChallengeBlockBoardLogic");
  registry.Register<JigsawChallengePageLogic>("JigsawChallengePageLogic");
  registry.Register<JigsawChallengePushLogic>("JigsawChallengePushLogic");
  registry.Register<JigsawChallengeSuccessLogic>("JigsawChallengeSuccessLogic");
  registry.Register<JigsawChallengeFailureLogic>("JigsawChallengeFailureLogic");
  registry.Register<JigsawChallengeCollectionRoomLogic>("JigsawChallengeCollectionRoomLogic");
  registry.Register<ScrollRectAutomation>("ScrollRectAutomation");
  RegisterEarlierChallengeDialogs(registry);
}

}  // namespace tessgrid
