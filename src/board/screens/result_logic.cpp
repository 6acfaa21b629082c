#include "board/screens/result_logic.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "analytics/analytics_senders.h"
#include "board/rules/block_manager.h"
#include "board/rules/game_mode.h"
#include "board/screens/find_ref.h"
#include "board/screens/result_combo_element.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "data/save/game_info.h"
#include "engine/anim/clip_component.h"
#include "engine/context.h"
#include "engine/scene/node.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "experiments/game_ab_test.h"
#include "progression/rotate_manager.h"
#include "screens/screens_hooks.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
constexpr const char* SOURCE = "ending_scr";
constexpr const char* INTER_POSITION = "end_game_inter";
}  // namespace

void ResultLogic::OnCreateResult() {
  scene::Node& root = *GetNode();
  _newScore = scene::Ref<widgets::Text>(Bind<widgets::Text>("NewScore"));
  _bestScore = FindRef<widgets::Text>(root, "Dialog/Panel/Body/BestRow/BestScore");
  _nextGiftScore = FindRef<widgets::Text>(root, "Dialog/Panel/Body/Stars/Left");
  _nextGiftScoreSlider = FindRef<widgets::Slider>(root, "Dialog/Panel/Body/Stars/Bar");
  _processPanel = FindNodeRef(root, "Dialog/Panel/Body/Stars");
  _reachTopTips = FindNodeRef(root, "Dialog/Panel/Body/ReachTop");
  _noComboObj = FindNodeRef(root, "Dialog/Panel/Body/Combos/None");
  _tutorialObj = FindNodeRef(root, "Tutorial");
  _newRecordTitle = FindNodeRef(root, "Dialog/Panel/Record");
  for (int k = FIRST_COMBO; k <= LAST_COMBO; ++k)
    _combos[k - FIRST_COMBO] = FindRef<ResultUIComboElement>(root, fmt::format("Dialog/Panel/Body/Combos/Combo{}", k));
  SetTerm(BindNode("Dialog/Panel/Ribbon/Title"), "ui_result_title_2");
  for (scene::Node* n : {_tutorialObj.Get(), _newRecordTitle.Get()})
    if (n) n->SetActive(false);
}

void ResultLogic::AddResultEvents() {
  if (scene::Node* rank = GetNode()->Find("Rank"))
    OnClick(scene::Ref<UIButton>(rank->Get<UIButton>()), [] {
      if (ScreensHooks::openLeaderboard) ScreensHooks::openLeaderboard("ending_scr");
    });
  if (scene::Node* button = GetNode()->Find("Tutorial/Continue"))
    OnClick(scene::Ref<UIButton>(button->Get<UIButton>()), [this] {
      if (UIButton* c = Bind<UIButton>("Continue")) c->OnClickAsObservable()();
    });
}

bool ResultLogic::NewBest() const {
  BlockManager& mgr = BlockManager::Instance();
  return mgr.CreateBestRecord() && mgr.AlreadyPlayBestEffect();
}

bool ResultLogic::FirstGame() const {
  return GameInfo::Instance().NewGameCount == 1;
}

void ResultLogic::FillResult() {
  GameInfo::Instance().IncreaseAllGameCount();
  BlockManager& mgr = BlockManager::Instance();
  // With the star bar on, the best score gives way to the stars.
  const bool stars = GameABTest::IsRotateStar();
  if (_bestScore) {
    _bestScore->SetText(std::to_string(mgr.BestScore()));
    if (scene::Node* row = _bestScore->GetNode()->Parent()) row->SetActive(!stars);
  }
  if (_processPanel) _processPanel->SetActive(false);
  if (_newScore) _newScore->SetText(std::to_string(mgr.CurScore));
  if (_newRecordTitle) _newRecordTitle->SetActive(false);
  _comboElements.clear();
  const auto& clears = GameInfo::Instance().cleanInfoDict;
  const bool allRows = std::all_of(_combos.begin(), _combos.end(), [](const auto& r) { return bool(r); });
  for (int k = FIRST_COMBO; allRows && k <= LAST_COMBO; ++k) {
    ResultUIComboElement* row = _combos[k - FIRST_COMBO].Get();
    auto it = clears.find(std::to_string(k));
    row->GetNode()->SetActive(it != clears.end());
    if (it == clears.end()) continue;
    row->Init(k, it->second);
    _comboElements.push_back(row);
  }
  _runningComboEffect.CancelAll();
  if (_tutorialObj) _tutorialObj->SetActive(false);
}

bool ResultLogic::ShowStripFirst() const {
  if (!GameABTest::IsLeaderBoardTest() || !(NewBest() || FirstGame()) || !leaderboardStrip || !Strip()) return false;
  scene::Ref<ResultLogic> self(const_cast<ResultLogic*>(this));
  return leaderboardStrip(*Strip(), [self] {
    if (ResultLogic* result = self.Get()) result->CloseStrip();
  });
}

void ResultLogic::OnMainShown() {
  OnAnimEnd();
}

void ResultLogic::OnAnimEnd() {
  EventBus::CallDelayed(GameEventDef::NoMoreMovingEnd, NO_MORE_MOVING_END_DELAY_MS);
  if (NewBest() && _newRecordTitle) _newRecordTitle->SetActive(true);
  if (GameABTest::IsRotateStar() && _processPanel) {
    if (_reachTopTips) _reachTopTips->SetActive(false);
    _processPanel->SetActive(true);
    RotateManager* rotate = RotateManager::Instance();
    const int goal = RotateManager::GetFullStarCount(), have = rotate ? rotate->StarCount() : 0;
    // Stars past the goal wait for the box on the board; the bar shows them as full.
    if (_nextGiftScore) _nextGiftScore->SetText(fmt::format("x {}", std::max(goal - have, 0)));
    if (_nextGiftScoreSlider) {
      _nextGiftScoreSlider->SetRange(0, static_cast<float>(goal));
      _nextGiftScoreSlider->SetValue(static_cast<float>(std::min(have, goal)), false);
    }
    _starEffect.Start(PlayStarEffect());
  }
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowTraditionInterAd(INTER_POSITION, INTER_POSITION, INTER_POSITION);
  if (!_comboElements.empty()) {
    if (_noComboObj) _noComboObj->SetActive(false);
    _runningComboEffect.Start(ShowComboEffect());
  } else if (_noComboObj) {
    _noComboObj->SetActive(true);
  }
}

Task ResultLogic::PlayStarEffect() {
  if (FirstGame() && _tutorialObj) {
    if (scene::Node* review = GetNode()->Find("Review")) review->SetActive(false);
    _tutorialObj->SetActive(true);
  }
  RotateManager* rotate = RotateManager::Instance();
  const int goal = RotateManager::GetFullStarCount();
  const int have = std::min(rotate ? rotate->StarCount() : 0, goal);
  // One star every few frames, the same pace whatever the goal.
  const int framesPerStar = static_cast<int>(60.0f / static_cast<float>(goal));
  if (_nextGiftScore) _nextGiftScore->GetNode()->SetActive(false);
  if (_nextGiftScoreSlider) _nextGiftScoreSlider->SetRange(0, static_cast<float>(goal * framesPerStar));
  for (int i = 0; i < have * framesPerStar; ++i) {
    if (_nextGiftScoreSlider) _nextGiftScoreSlider->SetValue(static_cast<float>(i), false);
    co_await NextFrame();
  }
  if (_nextGiftScoreSlider) _nextGiftScoreSlider->SetValue(static_cast<float>(have * framesPerStar), false);
  if (_nextGiftScore) {
    _nextGiftScore->GetNode()->SetActive(true);
    if (auto* clip = _nextGiftScore->GetNode()->Get<anim::ClipComponent>()) clip->GetAnimator().Play("ScoreToNext", 1);
  }
  AudioPlayer::PlayAudio(GameAudioType::ScrEndingLastscore);
}

Task ResultLogic::ShowComboEffect() {
  if (_comboElements.empty()) co_return;
  co_await Seconds(COMBO_FIRST_WAIT);
  for (ResultUIComboElement* row : _comboElements) {
    row->Show();
    co_await Seconds(COMBO_REVEAL_STEP);
  }
  co_await Seconds(COMBO_PAUSE);
  for (auto it = _comboElements.rbegin(); it != _comboElements.rend(); ++it) {
    (*it)->Jump();
    co_await Seconds(COMBO_JUMP_STEP);
  }
  co_await Seconds(COMBO_PAUSE);
  // A band of light runs down the rows, one after the other, over and over.
  const float n = static_cast<float>(_comboElements.size());
  float step = 0;
  for (;;) {
    for (std::size_t i = 0; i < _comboElements.size(); ++i)
      _comboElements[i]->PlayFlowlight(std::max(step - FLOWLIGHT_MIX * static_cast<float>(i), 0.0f));
    co_await NextFrame();
    step += static_cast<float>(FrameClock::STEP) * FLOWLIGHT_SPEED;
    if (step > (n + 1) - FLOWLIGHT_MIX * (n - 1)) step -= n + 1;
  }
}

void ResultLogic::StartNextGame(bool fromButton) {
  BlockManager& mgr = BlockManager::Instance();
  if (fromButton) AnalyticsBtnClick::ClickBtn("restart_btn", SOURCE);
  GameInfo::Instance().EndGame(mgr.CurScore, mgr.BestScore(), false);
  mgr.RestartGame(StartGameSource::EndingScr);
  if (fromButton) AnalyticsScrShow::ShowScr("main_scr", SOURCE);
}

void ResultLogic::OnReviewPressed() {
  AnalyticsBtnClick::ClickBtn("view_btn", SOURCE);
}

void ResultLogic::OnClose() {
  ResultBase::OnClose();
  _runningComboEffect.CancelAll();
  _starEffect.CancelAll();
}

}  // namespace tessgrid
