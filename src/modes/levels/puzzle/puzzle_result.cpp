/*
 * Fills the win and loss screens from the level passed in _arg and takes the player back home or
 * into a new game. On the win screen a chest row reports a click, the screen takes the free or the
 * video path, and the row's open animation must reach its fly moment before the level records the
 * chest as opened. The rows, the Continue button and the video offer are then rebuilt from the
 * level. Until then _isChestAnimPlaying blocks further openings and leaving.
 */
#include "modes/levels/puzzle/puzzle_result.h"

#include <algorithm>
#include <map>
#include <random>

#include <fmt/format.h>

#include "analytics/analytics_senders.h"
#include "core/audio/audio_system.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "data/save/game_info.h"
#include "engine/anim/clip_component.h"
#include "engine/context.h"
#include "engine/i18n/localization.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/levels/puzzle/puzzle_analytics.h"
#include "modes/levels/puzzle/puzzle_data.h"
#include "modes/levels/puzzle/puzzle_manager.h"
#include "modes/levels/puzzle/puzzle_screen_args.h"
#include "screens/home/home_page_args.h"
#include "services/ads/game_ad_manager.h"
#include "services/screens/ad_dialogs.h"

namespace tessgrid {

namespace {
// The layout is searched for Chest0 to Chest2 and Prize0 to Prize2; a name that is not found is
// left out of the lists.
constexpr int CHEST_ROWS = 3;

// A type that is neither Clean nor Collect logs the caller's message with the number appended and
// gives an empty string, so the description goes blank instead of keeping an older text.
std::string Desc(int type, const char* clean, const char* collect, const char* unexpected) {
  if (type == static_cast<int>(EPuzzleType::Clean)) return i18n::Localization::Get().Translate(clean);
  if (type == static_cast<int>(EPuzzleType::Collect)) return i18n::Localization::Get().Translate(collect);
  log::Error("{}{}", unexpected, type);
  return {};
}

// The goal, the progress and the goal's picture of a finished level.
template <class UI>
void ShowLevel(UI& ui, const PuzzleData& level, const char* progressFormat, const std::string& desc) {
  // UI may be either result struct, since both have fields with these names; renaming one in a
  // single struct breaks the template for that screen.
  if (ui.puzzleDesc) ui.puzzleDesc->SetText(desc);
  // The format arrives as a run-time argument, so fmt::runtime is needed to get past the
  // compile-time check. Progress 12 of 30 reads "12/30" on the win screen and "12 / 30" on the
  // loss screen.
  if (ui.puzzleProcess)
    ui.puzzleProcess->SetText(
        fmt::format(fmt::runtime(progressFormat), level.GetProgressCurrent(), level.GetProgressMax()));
  // Everything but Collect gets the clear picture, including a type that Desc rejects.
  if (ui.descImage)
    ui.descImage->SetSprite(level.puzzle_type == static_cast<int>(EPuzzleType::Collect) ? ui.puzzleCollectImg
                                                                                        : ui.puzzleClearImg);
}

void PuzzleInterAd() {
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowPuzzleInterAd("puzzle_homepage_inter", "puzzle_homepage_inter", "puzzle_homepage_inter");
}

// Sends the event only; the popup itself is asked for in OpenHomePage through the manager's flag.
// Without a manager the count is reported as 0.
void WeekRewardShown() {
  PuzzleManager* m = PuzzleManager::Instance();
  AnalyticsPuzzle::ShowWeekRewardDlg("auto", "home_scr", m ? m->GetWeekChallengeCount() : 0);
}

// Runs as the transition's callback. The flag is set before the page is shown, so it is already in
// place when the page looks for a popup to open.
void OpenHomePage() {
  if (PuzzleManager* m = PuzzleManager::Instance()) m->SetShowPopupOnHomepage();
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::HomePage, HomePageArgs{false, ColumnType::ModeColumn});
}

double RealTime() {
  return Context::Get().clock.realTime;
}
}  // namespace

// ---- one chest

void PuzzleResultChestItemUI::OnCreated() {
  // Children are found by name and may be absent, which is why the methods below test their
  // references before use.
  scene::Node* root = GetNode();
  openAnimation = scene::Ref<anim::ClipComponent>(root->Get<anim::ClipComponent>());
  eventBridge = scene::Ref<PuzzleResultEventBridge>(root->Get<PuzzleResultEventBridge>());
  if (scene::Node* n = root->Find("Item")) itemImage = scene::Ref<widgets::Image>(n->Get<widgets::Image>());
  if (scene::Node* n = root->Find("Count")) itemCount = scene::Ref<widgets::Text>(n->Get<widgets::Text>());
  if (scene::Node* n = root->Find("Button")) button = scene::Ref<UIButton>(n->Get<UIButton>());
  openedObj = scene::Ref<scene::Node>(root->Find("Opened"));
  rewardAdObj = scene::Ref<scene::Node>(root->Find("Ad"));
  // Only direct children of the chest are collected; SetGrayState later tints these images
  // together.
  if (scene::Node* chest = root->Find("Chest"))
    for (std::size_t i = 0; i < chest->ChildCount(); ++i)
      if (auto* image = chest->Child(i)->Get<widgets::Image>()) chestImages.emplace_back(image);
  if (button) _click = button->OnClickAsObservable().connect([this] { OnClickButton(); });
  if (eventBridge) eventBridge->OnStartFlyAnimation = [this] { StartFlyAnimation(); };
}

// Both hooks capture this row, so they are cut here; a later click or clip event would otherwise
// call into a destroyed object.
void PuzzleResultChestItemUI::OnDestroyed() {
  _click.disconnect();
  if (eventBridge) eventBridge->OnStartFlyAnimation = nullptr;
}

// hasFree describes the whole level, not this chest. While a free opening is left, the row gets
// its button without the video mark; otherwise both stay hidden until SetAdState learns that a
// video is ready.
void PuzzleResultChestItemUI::SetData(const PuzzleChestData& chest, bool hasFree) {
  _hasData = true;
  _opened = chest.IsOpened;
  if (itemCount) itemCount->SetText(fmt::format("x{}", chest.Count));
  if (itemImage) {
    // Type 1 takes the rotate picture and type 0 the key; another type leaves the picture as it
    // was.
    if (chest.Type == 1) itemImage->SetSprite(rotateSprite);
    if (chest.Type == 0) itemImage->SetSprite(keySprite);
  }
  if (openedObj) openedObj->SetActive(hasFree);
  if (rewardAdObj) rewardAdObj->SetActive(!hasFree);
  SetGrayState(false);
  HideButton();
  if (hasFree) {
    ShowButton();
    if (openedObj) openedObj->SetActive(true);
    if (rewardAdObj) rewardAdObj->SetActive(false);
  } else {
    // An opened chest shows what it held instead of a mark.
    if (openedObj) openedObj->SetActive(false);
    if (rewardAdObj) rewardAdObj->SetActive(false);
  }
  // An opened chest shows its lid up and what it held.
  if (scene::Node* open = GetNode()->Find("Chest/Open")) open->SetActive(chest.IsOpened);
  if (scene::Node* closed = GetNode()->Find("Chest/Closed")) closed->SetActive(!chest.IsOpened);
  if (scene::Node* held = GetNode()->Find("Held")) held->SetActive(chest.IsOpened);
}

// Applies the answer of the video check. No video greys a closed chest; a video with no free
// opening left brings the mark and the button. With a free opening left a valid answer changes
// nothing, as SetData has already drawn that case. Rows without data and opened chests are
// skipped.
void PuzzleResultChestItemUI::SetAdState(bool isValid, bool hasFree) {
  if (!_hasData || _opened) return;
  if (!isValid) {
    SetGrayState(true);
  } else if (!hasFree) {
    SetGrayState(false);
    if (rewardAdObj) rewardAdObj->SetActive(true);
    ShowButton();
  }
}

// The callback is stored first, because StartFlyAnimation consumes it. Normally the clip's fly
// event gets there; without a clip the call is made at once, so the screen still gets its callback
// and can drop its playing flag.
void PuzzleResultChestItemUI::PlayOpenAnim(std::function<void()> callback) {
  _flayFinishedAction = std::move(callback);
  AudioPlayer::PlayAudio(GameAudioType::BoxOpen);
  if (openAnimation) {
    openAnimation->Play(OpenAniName);
  } else {
    StartFlyAnimation();
  }
}

void PuzzleResultChestItemUI::PlayResetAni() {
  if (openAnimation && openAnimation->GetAnimator().HasState(ResetAniName)) openAnimation->Play(ResetAniName);
}

void PuzzleResultChestItemUI::SetGrayState(bool isGray) {
  for (auto& image : chestImages)
    if (image) image->SetEffect(isGray ? render::Effect::Greyscale : render::Effect::None);
}

void PuzzleResultChestItemUI::ShowButton() {
  if (button) button->GetNode()->SetActive(true);
}

void PuzzleResultChestItemUI::HideButton() {
  if (button) button->GetNode()->SetActive(false);
}

void PuzzleResultChestItemUI::PlayShakeAni() {
  if (!_hasData || _opened || !openAnimation) return;
  anim::Animator& clip = openAnimation->GetAnimator();
  if (clip.CurrentState() == OpenAniName && clip.NormalizedTime() < 1.0f) return;
  openAnimation->Play(ShakeAniName);
}

// The visible video mark is itself the choice: shown leads to TakeAd, hidden to TakeReward. Code
// that toggles rewardAdObj therefore also changes what a click does.
void PuzzleResultChestItemUI::OnClickButton() {
  if (_onClickListener) _onClickListener(rewardAdObj && rewardAdObj->ActiveSelf());
}

// The callback is moved out and the member cleared before the call, so a repeated fly event finds
// nothing to run and a new opening started from the callback keeps its own action.
void PuzzleResultChestItemUI::StartFlyAnimation() {
  if (openAnimation) openAnimation->Play(ResetAniName);
  auto done = std::move(_flayFinishedAction);
  _flayFinishedAction = nullptr;
  if (done) done();
}

// ---- the win

std::string PuzzleResultSucceedLogic::GetPuzzleDesc(int type) {
  return Desc(type, DESC_SUCCEED_CLEAN_TERM, DESC_SUCCEED_COLLECT_TERM,
              "PuzzleResultSucceedLogic.GetPuzzleDesc: Unexpected type - ");
}

// Looks the widgets up once and keeps plain pointers; the animated win part and the chest part are
// separate nodes, of which one is shown at a time.
void PuzzleResultSucceedLogic::OnCreateResult() {
  const std::string body = "Dialog/Panel/Body/";
  _ui.animator = Bind<anim::ClipComponent>("Dialog");
  _ui.animUi = BindNode(body + "Win");
  _ui.gameUi = BindNode(body + "Chests");
  _ui.puzzleDesc = Bind<widgets::Text>(body + "Desc");
  _ui.puzzleProcess = Bind<widgets::Text>(body + "Progress");
  _ui.descImage = Bind<widgets::Image>("Dialog/Panel/Picture");
  _ui.continueBtn = Bind<UIButton>("Continue");
  if (scene::Node* skip = GetNode()->Find(body + "Win/Skip")) _ui.skipBtn = skip->Get<UIButton>();
  _ui.effectHook = BindNode(body + "Win/EffectHook");
  _ui.succeedEffect = _ui.effectHook ? _ui.effectHook->Find("Sparkles") : nullptr;
  for (int i = 0; i < CHEST_ROWS; ++i) {
    // Only rows that were found are added, and a row's position in this list is later used as its
    // chest index.
    if (auto* item = Bind<PuzzleResultChestItemUI>(fmt::format("{}Chests/Chest{}", body, i)))
      _ui.rewardChestItems.push_back(item);
    if (auto* text = Bind<widgets::Text>(fmt::format("{}Win/Prizes/Prize{}/Count", body, i)))
      _ui.animRewardCountTexts.push_back(text);
  }
  // The full height is taken here, before FillResult can shorten the panel; measured on a later
  // show it might already lack the chests' band.
  if (scene::Node* panel = GetNode()->Find("Dialog/Panel")) _panelHeight = panel->SizeDelta().y;
  // The effect sits one order above the screen, over the panel's own drawing.
  if (_ui.effectHook) _ui.effectHook->SetOrder(GetNode()->EffectiveOrder() + 1);
}

void PuzzleResultSucceedLogic::AddResultEvents() {
  OnClick(_ui.skipBtn, [this] {
    double now = RealTime();
    // A tap coming more than 0.25 s after the last one starts a new count, which covers a tap
    // handled before Update has closed the old burst.
    if (_skipClicks > 0 && now - _lastSkipClick > SKIP_BURST_GAP) _skipClicks = 0;
    ++_skipClicks;
    _lastSkipClick = now;
  });
}

// A burst of taps on the skip button ends once the taps stop; two or more skip.
void PuzzleResultSucceedLogic::Update(float) {
  // With taps at 10.00 and 10.20 the count is two, and the burst ends in the first Update from
  // 10.45 on. A single tap is counted, cleared and has no effect.
  if (_skipClicks == 0 || RealTime() - _lastSkipClick < SKIP_BURST_GAP) return;
  int clicks = _skipClicks;
  _skipClicks = 0;
  if (clicks >= 2) ClickSkip();
}

// Sets the screen up afresh. PlayAnimation separates a level just won, which shows the win part
// and sends the end event, from a stored level opened for its chests, which goes straight to them
// and sends no second win.
void PuzzleResultSucceedLogic::FillResult() {
  // The result's base has counted the game as it opened.
  const auto* args = std::any_cast<PuzzleResultSucceedArgs>(&_arg);
  _puzzleData = args ? args->Data : nullptr;
  _isChestAnimPlaying = false;
  _skipClicks = 0;
  anim::ClipComponent* animator = _ui.animator;
  if (animator) {
    // TakeReward and TakeAd switch the animator off, so it must be enabled again before a reused
    // screen can play.
    animator->SetEnabled(true);
    animator->Play(AnimKey_NoChest);
  }
  if (_puzzleData) ShowLevel(_ui, *_puzzleData, "{}/{}", GetPuzzleDesc(_puzzleData->puzzle_type));
  const bool anyChest = _puzzleData && !_puzzleData->GetChests().empty();
  // The height comes from the stored layout value, not from the current size, so repeated shows do
  // not shrink the panel further: 900 stays 900 with chests and becomes 600 without.
  if (scene::Node* panel = GetNode()->Find("Dialog/Panel"); panel && _panelHeight > 0)
    panel->SetSizeDelta({panel->SizeDelta().x, anyChest ? _panelHeight : _panelHeight - CHEST_BAND});
  bool play = !args || args->PlayAnimation;
  if (play) {
    if (_ui.animUi) _ui.animUi->SetActive(true);
    if (_ui.gameUi) _ui.gameUi->SetActive(false);
    if (_puzzleData) PuzzleAnalytics::SendEnd(*_puzzleData, "win");
    if (_puzzleData && !_puzzleData->GetChests().empty() && _puzzleData->HasFreeBoxToOpen()) {
      // The prizes of the animation show the chests' items in a shuffled order.
      std::multimap<std::uint64_t, int> shuffled;
      // Random keys put the counts in random order. A multimap keeps both entries if two keys
      // happen to be equal, where a map would lose a prize.
      for (const auto& chest : _puzzleData->GetChests()) shuffled.emplace(Context::Get().random(), chest.Count);
      auto it = shuffled.begin();
      for (widgets::Text* text : _ui.animRewardCountTexts) {
        if (it == shuffled.end()) break;
        if (text) text->SetText(fmt::format("x{}", it->second));
        ++it;
      }
      if (animator) animator->Play(AnimKey_PlayLong);
    } else if (animator) {
      animator->Play(AnimKey_NoChest);
    }
  } else {
    if (animator) animator->Play(AnimKey_ChestOnly);
    if (_ui.animUi) _ui.animUi->SetActive(false);
    if (_ui.gameUi) _ui.gameUi->SetActive(true);
  }
  for (std::size_t i = 0; i < _ui.rewardChestItems.size(); ++i) {
    PuzzleResultChestItemUI* item = _ui.rewardChestItems[i];
    item->PlayResetAni();
    item->SetGrayState(false);
    // The listener runs long after the loop, so it holds its own copy of the index.
    int index = static_cast<int>(i);
    item->_onClickListener = [this, index](bool ad) {
      if (ad)
        TakeAd(index);
      else
        TakeReward(index);
    };
  }
  // Has to follow the reset above: it applies the final look of the rows, which a later
  // SetGrayState(false) would wipe out.
  RefreshChestStates();
  AudioPlayer::PlayAudio(GameAudioType::PuzzleWin);
}

// Called on show and after each opening. Continue stays hidden while a free opening is left, and
// as CanLeave asks for a visible Continue, free chests come before leaving. The video check is
// only made once no free opening remains.
void PuzzleResultSucceedLogic::RefreshChestStates() {
  bool free = _puzzleData && _puzzleData->HasFreeBoxToOpen();
  if (_puzzleData) {
    const auto& chests = _puzzleData->GetChests();
    for (std::size_t i = 0; i < _ui.rewardChestItems.size() && i < chests.size(); ++i)
      _ui.rewardChestItems[i]->SetData(chests[i], free);
    // Rows without a chest stay out of sight.
    for (std::size_t i = 0; i < _ui.rewardChestItems.size(); ++i)
      _ui.rewardChestItems[i]->GetNode()->SetActive(i < chests.size());
  }
  if (_ui.continueBtn) _ui.continueBtn->GetNode()->SetActive(!free);
  if (free) return;
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->IsRewardAdValid("freeRotateVideo_new", "puzzle_bonus_rv",
                         Guard(*this, [this](bool valid) { OnCheckRewardAdValid(valid); }));
}

void PuzzleResultSucceedLogic::OnCheckRewardAdValid(bool valid) {
  // The level is asked again instead of passing on the value from the request, since a chest may
  // have been opened before the answer came.
  bool free = _puzzleData && _puzzleData->HasFreeBoxToOpen();
  for (PuzzleResultChestItemUI* item : _ui.rewardChestItems) item->SetAdState(valid, free);
}

// Common end of the free and the video path. The index is checked before the playing flag is
// raised, so a bad index cannot leave the screen blocked. Buttons stay hidden during the clip, and
// the refresh in the callback brings back those that apply.
void PuzzleResultSucceedLogic::OpenChest(int index, bool fromAd) {
  if (index < 0 || index >= static_cast<int>(_ui.rewardChestItems.size())) return;
  _isChestAnimPlaying = true;
  if (_ui.continueBtn) _ui.continueBtn->GetNode()->SetActive(false);
  for (PuzzleResultChestItemUI* item : _ui.rewardChestItems) item->HideButton();
  _ui.rewardChestItems[static_cast<std::size_t>(index)]->PlayOpenAnim(Guard(*this, [this, index, fromAd] {
    _isChestAnimPlaying = false;
    // The level must record the opening before the refresh, which reads the opened state and the
    // free count from it.
    if (_puzzleData) _puzzleData->OpenChest(index, fromAd);
    RefreshChestStates();
  }));
}

void PuzzleResultSucceedLogic::TakeReward(int index) {
  if (_isChestAnimPlaying) return;
  if (_ui.animator) _ui.animator->SetEnabled(false);
  if (_ui.continueBtn) _ui.continueBtn->GetNode()->SetActive(false);
  if (!_puzzleData || !_puzzleData->HasFreeBoxToOpen()) {
    log::Error("PuzzleResultSucceedLogic TakeReward Error: no enough free count");
    return;
  }
  OpenChest(index, false);
}

void PuzzleResultSucceedLogic::TakeAd(int index) {
  if (_isChestAnimPlaying) return;
  if (_ui.animator) _ui.animator->SetEnabled(false);
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) return;
  // The chest opens only in the reward callback. The earlier callback merely shows the failure
  // dialog when no video is valid, leaving the chest closed and the playing flag down.
  ads->ShowRewardAd(
      "", false, "puzzle_tips_rv", "puzzle_tips_rv",
      [](bool valid) {
        if (!valid)
          if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::RewardADFail, RewardADFailUIArgs{});
      },
      Guard(*this, [this, index](const std::string&) { OpenChest(index, true); }), [](const std::string&) {});
}

// Jumps from the win animation to the chests, with the same node switch as FillResult makes for a
// stored level. Without a free opening there is nothing to jump to and the taps do nothing.
void PuzzleResultSucceedLogic::ClickSkip() {
  if (_puzzleData && _puzzleData->HasFreeBoxToOpen() && _ui.animator) {
    _ui.animator->Play(AnimKey_ChestOnly);
    if (_ui.animUi) _ui.animUi->SetActive(false);
    if (_ui.gameUi) _ui.gameUi->SetActive(true);
  }
}

bool PuzzleResultSucceedLogic::CanLeave() const {
  // A missing Continue button also counts as not being able to leave.
  return _ui.continueBtn && _ui.continueBtn->GetNode()->ActiveSelf() && !_isChestAnimPlaying;
}

// A win starts no new game; the next step is the way home.
void PuzzleResultSucceedLogic::StartNextGame(bool) {
  BackToPuzzleList();
}

void PuzzleResultSucceedLogic::BackToPuzzleList() {
  PuzzleInterAd();
  WeekRewardShown();
  AnalyticsBtnClick::ClickBtn("continue_btn", "puzzle_ending_scr");
  if (UIManager* ui = UIManager::Instance()) ui->DoPlayTransitions(OpenHomePage);
}

// The listeners capture this screen and are dropped with it. The flag is lowered because an
// opening cut short by closing may not reach its callback.
void PuzzleResultSucceedLogic::OnClose() {
  for (PuzzleResultChestItemUI* item : _ui.rewardChestItems) item->_onClickListener = nullptr;
  _isChestAnimPlaying = false;
  ResultBase::OnClose();
}

// ---- the loss

void PuzzleResultFailedUI::OnReviewPointerDown() {
  // Makes the shade transparent while the review button is held; the release sets it back to full.
  if (reviewFadeGroup) reviewFadeGroup->SetAlpha(0);
}

void PuzzleResultFailedUI::OnReviewPointerUp() {
  if (reviewFadeGroup) reviewFadeGroup->SetAlpha(1);
}

std::string PuzzleResultFailedLogic::GetPuzzleDesc(int type) {
  return Desc(type, DESC_FAILED_CLEAN_TERM, DESC_FAILED_COLLECT_TERM,
              "PuzzleResultFailedLogic.GetPuzzleDesc: Unexpected type - ");
}

void PuzzleResultFailedLogic::OnCreateResult() {
  const std::string body = "Dialog/Panel/Body/";
  _ui.animator = Bind<anim::ClipComponent>(body + "Win");
  _ui.puzzleDesc = Bind<widgets::Text>(body + "Win/Desc");
  _ui.puzzleProcess = Bind<widgets::Text>(body + "Win/Progress");
  _ui.descImage = Bind<widgets::Image>("Dialog/Panel/Picture");
  _ui.againBtn = Bind<UIButton>("Continue");
  _ui.backBtn = Bind<UIButton>("Back");
  _ui.reviewBtn = Bind<UIButton>("Review");
  _ui.reviewFadeGroup = GetNode()->Find("Dialog/Shade");
}

void PuzzleResultFailedLogic::AddResultEvents() {
  // Only the back button is wired here; restart and review arrive through the overrides of
  // StartNextGame, OnReviewPressed and OnReviewReleased.
  OnClick(_ui.backBtn, [this] { BackWithTransform(); });
}

void PuzzleResultFailedLogic::FillResult() {
  // Restart and the way back both raise this flag and both refuse to run while it is up, so the
  // first press wins; each show has to lower it again.
  _leaving = false;
  // The result's base has counted the game as it opened.
  const auto* level = std::any_cast<std::shared_ptr<PuzzleData>>(&_arg);
  _data = level ? *level : nullptr;
  if (_data) ShowLevel(_ui, *_data, "{} / {}", GetPuzzleDesc(_data->puzzle_type));
  if (_ui.animator) _ui.animator->Play(AnimKey_PlayLong);
  if (_data) PuzzleAnalytics::SendEnd(*_data, "lose");
}

void PuzzleResultFailedLogic::Restart() {
  if (_leaving) return;
  _leaving = true;
  if (PuzzleManager* m = PuzzleManager::Instance()) m->NewGame(EPuzzleSource::PuzzleEnding);
  AnalyticsBtnClick::ClickBtn("restart_btn", "puzzle_ending_scr");
  AnalyticsScrShow::ShowScr("puzzle_scr", "puzzle_ending_scr");
}

void PuzzleResultFailedLogic::ReviewClick() {
  AnalyticsBtnClick::ClickBtn("review_btn", "puzzle_ending_scr");
  _ui.OnReviewPointerDown();
}

void PuzzleResultFailedLogic::BackWithTransform() {
  // Exiting is tested too, so a press during the closing of the screen does not start a second way
  // out.
  if (_leaving || Exiting()) return;
  _leaving = true;
  AnalyticsBtnClick::ClickBtn("back_btn", "puzzle_ending_scr");
  // One transition covers the way out: its middle opens the home page.
  BackToPuzzleList();
}

void PuzzleResultFailedLogic::BackToPuzzleList() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  PuzzleInterAd();
  ui->Close(UIType::Puzzle_ResultFailed, true);
  WeekRewardShown();
  PuzzleManager* m = PuzzleManager::Instance();
  if (m && !m->GetAllPuzzles().empty()) ui->DoPlayTransitions(OpenHomePage);
}

}  // namespace tessgrid
