/*
 * Fills and plays the classic result in the steps the base class calls. FillResult writes the
 * scores and collects the combo rows, and OnAnimEnd relies on that list when it starts the reveal.
 * The progress bar and the combo rows run as coroutines in two separate task groups, so either can
 * be cancelled alone. A new best also hides the score on the board below, and OnClose brings it
 * back and stops both groups.
 */
#include "board/screens/result_logic.h"

#include <algorithm>
#include <array>
#include <string>

#include <fmt/format.h>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/rules/block_manager.h"
#include "board/rules/game_mode.h"
#include "board/screens/result_combo_element.h"
#include "core/app/game_manager.h"
#include "core/audio/audio_system.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "data/save/game_info.h"
#include "engine/anim/clip_component.h"
#include "engine/context.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "experiments/game_ab_test.h"
#include "progression/rotate_manager.h"
#include "progression/today_score/today_score_manager.h"
#include "screens/screens_hooks.h"
#include "screens/settings/rate_handler.h"

namespace tessgrid {

namespace {
constexpr double TODAY_FILL_TIME = 1.0;

void SetText(widgets::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}
void SetTerm(widgets::Text* text, const char* term) {
  if (text) text->SetText(i18n::Localization::Get().Translate(term));
}
void SetActive(scene::Node* node, bool on) {
  if (node) node->SetActive(on);
}
void SetActive(widgets::Text* text, bool on) {
  if (text) text->GetNode()->SetActive(on);
}
void CrossFadeToNext(anim::ClipComponent* clip) {
  if (clip) clip->GetAnimator().Play("ScoreToNext", 1);
}
}  // namespace

// With a goal of 8, 7.5 is cut to 7 frames a star, so a full bar takes 56 frames. A goal of zero
// or less returns 0, which avoids the division and gives the fill loop no passes.
int ResultLogic::FramesPerStar(int goal, int frameRate) {
  if (goal <= 0) return 0;
  // Worked in single floats and cut towards zero, as the bar has always counted.
  return static_cast<int>(60.0f / static_cast<float>(goal) * (static_cast<float>(frameRate) / 60.0f));
}

bool ResultLogic::NewBest() const {
  BlockManager& mgr = BlockManager::Instance();
  return mgr.CreateBestRecord() && mgr.AlreadyPlayBestEffect();
}

bool ResultLogic::FirstGame() const {
  return GameInfo::Instance().NewGameCount == 1;
}

void ResultLogic::FillResult() {
  ResultUI& ui = Widgets();
  BlockManager& mgr = BlockManager::Instance();
  const bool stars = GameABTest::IsRotateStar();
  for (scene::Node* n : ui._normalGroup) SetActive(n, !stars);
  for (scene::Node* n : ui._starGroup) SetActive(n, stars);
  // The best score is hidden through its parent, so whatever shares that row goes with it.
  if (ui.bestScore)
    if (scene::Node* row = ui.bestScore->GetNode()->Parent()) row->SetActive(false);
  SetActive(ui.progressSplitBar, false);
  SetActive(ui.titleBar, true);
  SetActive(ui.levelTitleBar, false);
  // Stays hidden until OnAnimEnd knows which kind of progress to show.
  SetActive(ui.processPanel, false);
  SetText(ui.bestScore, std::to_string(mgr.BestScore()));
  SetText(ui.newScore, std::to_string(mgr.CurScore));
  SetTerm(ui.newScoreLbl, "ui_result_score");
  SetTerm(ui.title, "ui_result_title_2");
  if (ui.todayScore)
    if (TodayScoreManager* today = TodayScoreManager::Instance())
      ui.todayScore->SetText(std::to_string(today->GetScore()));

  // Emptied first, so filling the result again does not list a row twice.
  comboElements.clear();
  const std::array<ResultUIComboElement*, LAST_COMBO - FIRST_COMBO + 1> rows = {ui.combo3Element, ui.combo4Element,
                                                                                ui.combo5Element, ui.combo6Element};
  // All four rows or none: if the layout lacks one, the list stays empty and OnAnimEnd shows
  // noComboObj instead.
  if (std::all_of(rows.begin(), rows.end(), [](const ResultUIComboElement* r) { return r != nullptr; })) {
    const auto& clears = GameInfo::Instance().cleanInfoDict;
    for (int k = FIRST_COMBO; k <= LAST_COMBO; ++k) {
      ResultUIComboElement* row = rows[k - FIRST_COMBO];
      // The counts are keyed by the number as text, "3" to "6". A size with no entry hides its
      // whole row, and the remaining rows keep their ascending order.
      auto it = clears.find(std::to_string(k));
      row->GetNode()->SetActive(it != clears.end());
      if (it == clears.end()) continue;
      row->Init(k, it->second);
      comboElements.push_back(row);
    }
  }
  // A reveal still running walks comboElements, so it must not resume over the rebuilt list.
  runningComboEffect.CancelAll();
}

bool ResultLogic::IsShowLeaderBoard() const {
  return GameABTest::IsLeaderBoardTest() && (NewBest() || FirstGame());
}

namespace {
// The board's own score, where the new-best title swings in over it.
scene::Node* BoardScore() {
  // Gives null when the manager, the board or the node is absent, so callers check before use.
  UIManager* ui = UIManager::Instance();
  BaseUI* board = ui ? ui->GetShowingUILogic(UIType::TraditionalBlockBoard) : nullptr;
  return board && board->GetNode() ? board->GetNode()->Find("Top/Score") : nullptr;
}
}  // namespace

void ResultLogic::ShowNewRecordEffect() {
  ResultUI& ui = Widgets();
  SetTerm(ui.title, "ui_result_title_3");
  SetTerm(ui.newScoreLbl, "ui_result_title_3");
  SetRecordEnable(true);
  SpawnEffect(ui.newRecordEffect);
}

void ResultLogic::OnAnimEnd() {
  ResultUI& ui = Widgets();
  PostNoMoreMovingEnd();
  if (NewBest()) {
    // Without the strip the new best is told here, in the title and the marks.
    if (!GameABTest::IsLeaderBoardTest()) ShowNewRecordEffect();
    // Plays with or without the strip, unlike the marks above.
    if (ui.NewRecordAnimation) ui.NewRecordAnimation->GetAnimator().Play("Show");
    // The title takes the score's place while it shows: the two numbers never read over each other.
    if (scene::Node* score = BoardScore()) score->SetShown(false);
  }
  if (GameABTest::IsRotateStar()) {
    SetActive(ui.reachTopTips, false);
    SetActive(ui.processPanel, true);
    RotateManager* rotate = RotateManager::Instance();
    const int goal = RotateManager::GetFullStarCount(), have = rotate ? rotate->StarCount() : 0;
    // Stars past the goal wait for the box on the board; the bar shows them as full.
    SetText(ui.nextGiftScore, fmt::format("x {0}", std::max(goal - have, 0)));
    // With a goal of 10, 12 stars give "x 0" and a bar at 10, while 4 stars give "x 6" and a bar
    // at 4.
    if (widgets::Slider* bar = ui.nextGiftScoreSlider) {
      bar->SetRange(0, static_cast<float>(goal));
      bar->SetValue(static_cast<float>(std::min(have, goal)), false);
    }
    _starEffect.Start(PlayStarEffect());
  } else if (TodayScoreManager* today = TodayScoreManager::Instance()) {
    // Today's score towards its next gift, where the star bar is off.
    if (today->IsReachedTopScore()) {
      SetActive(ui.reachTopTips, true);
      SetActive(ui.processPanel, false);
      return;
    }
    SetActive(ui.reachTopTips, false);
    SetActive(ui.processPanel, true);
    const bool hasNext = today->GetNextGift() != nullptr;
    SetText(ui.nextGiftScore, hasNext ? std::to_string(today->GetNextGiftScore() - today->GetScore()) : "");
    if (widgets::Slider* bar = ui.nextGiftScoreSlider) {
      // A full bar by default. When there is a next gift, PlayTodayScoreFill replaces this range
      // with real scores.
      bar->SetRange(0, 1);
      bar->SetValue(1, false);
    }
    if (hasNext) _starEffect.Start(PlayTodayScoreFill());
  }
  RateHandler& rate = RateHandler::Instance();
  rate.AddGameCount(1);
  // When the dialog opens, the ad request travels with it as a callback; otherwise it is made here
  // directly.
  if (GameABTest::IsShowRateUsDlgNewTime() && rate.RateCanShowFirstDayTime() && rate.CanShowRateUsDlg()) {
    if (GameAnalytics::Initialized()) AnalyticsDlgShow::ShowDlg("rateus_dlg", "main_scr", "auto");
    if (UIManager* u = UIManager::Instance())
      u->Show(UIType::Rate, RateDialogArgs{[] {
                if (GameManager* g = GameManager::Instance()) g->ShowInterAd(false);
              }});
    rate.RateCompleteNewTime();
  } else {
    AskEndInterAd();
  }
  if (!comboElements.empty()) {
    SetActive(ui.noComboObj, false);
    runningComboEffect.Start(ShowComboEffect());
  } else {
    SetActive(ui.noComboObj, true);
  }
}

void ResultLogic::AskEndInterAd() {
  if (GameManager* g = GameManager::Instance()) g->ShowInterAd(false);
}

// Counts the bar in frames instead of stars. With a goal of 10 and 4 stars, each star takes 6
// frames, the range is 0 to 60 and the fill stops at 24, the same four tenths.
Task ResultLogic::PlayStarEffect() {
  ResultUI& ui = Widgets();
  if (FirstGame()) ShowTutorial();
  RotateManager* rotate = RotateManager::Instance();
  const int goal = RotateManager::GetFullStarCount();
  const int have = std::min(rotate ? rotate->StarCount() : 0, goal);
  const int framesPerStar = FramesPerStar(goal);
  SetActive(ui.nextGiftScore, false);
  if (ui.nextGiftScoreSlider) ui.nextGiftScoreSlider->SetRange(0, static_cast<float>(goal * framesPerStar));
  for (int i = 0; i < have * framesPerStar; ++i) {
    if (ui.nextGiftScoreSlider) ui.nextGiftScoreSlider->SetValue(static_cast<float>(i), false);
    co_await NextFrame();
  }
  // The loop ends one short of the target, so the final value is written here; with no stars this
  // is the only write.
  if (ui.nextGiftScoreSlider) ui.nextGiftScoreSlider->SetValue(static_cast<float>(have * framesPerStar), false);
  SetActive(ui.nextGiftScore, true);
  CrossFadeToNext(ui.nextGiftScoreAnim);
  AudioPlayer::PlayAudio(GameAudioType::ScrEndingLastscore);
}

// The bar spans from the last gift's score to the next one's. With gifts at 100 and 300 and a
// score of 200 today, it runs from empty to half.
Task ResultLogic::PlayTodayScoreFill() {
  ResultUI& ui = Widgets();
  TodayScoreManager* today = TodayScoreManager::Instance();
  if (!today) co_return;
  SetActive(ui.nextGiftScore, false);
  const float from = static_cast<float>(today->GetLastGiftScore());
  const float to = static_cast<float>(today->GetScore());
  if (ui.nextGiftScoreSlider) ui.nextGiftScoreSlider->SetRange(from, static_cast<float>(today->GetNextGiftScore()));
  for (double t = 0; t < TODAY_FILL_TIME; t += FrameClock::STEP) {
    if (ui.nextGiftScoreSlider)
      ui.nextGiftScoreSlider->SetValue(from + (to - from) * static_cast<float>(t / TODAY_FILL_TIME), false);
    co_await NextFrame();
  }
  // The loop leaves before t reaches the full time, so the exact score is set here.
  if (ui.nextGiftScoreSlider) ui.nextGiftScoreSlider->SetValue(to, false);
  co_await NextFrame();
  SetActive(ui.nextGiftScore, true);
  CrossFadeToNext(ui.nextGiftScoreAnim);
  AudioPlayer::PlayAudio(GameAudioType::ScrEndingLastscore);
  co_await NextFrame();
  if (FirstGame()) ShowTutorial();
}

// With four rows, the first shows at 0.3 s, the last at 0.66 s, and the jumps begin at 1.78 s.
Task ResultLogic::ShowComboEffect() {
  if (comboElements.empty()) co_return;
  co_await Seconds(COMBO_FIRST_WAIT);
  for (ResultUIComboElement* row : comboElements) {
    row->Show();
    co_await Seconds(COMBO_REVEAL_STEP);
  }
  co_await Seconds(COMBO_PAUSE);
  // Last row first. The jumps start 0.06 s apart but last 0.5 s each, so they overlap as a wave.
  for (auto it = comboElements.rbegin(); it != comboElements.rend(); ++it) {
    (*it)->Jump();
    co_await Seconds(COMBO_JUMP_STEP);
  }
  co_await Seconds(COMBO_PAUSE);
  // A band of light runs down the rows, one after the other, over and over.
  const float n = static_cast<float>(comboElements.size());
  float step = 0;
  // Never ends by itself; it runs until runningComboEffect is cancelled, in OnClose or by a new
  // fill.
  for (;;) {
    // Each row trails the one before by 0.5 and waits at 0 until its turn: at step 1.2 four rows
    // get 1.2, 0.7, 0.2 and 0.
    for (std::size_t i = 0; i < comboElements.size(); ++i)
      comboElements[i]->PlayFlowlight(std::max(step - FLOWLIGHT_MIX * static_cast<float>(i), 0.0f));
    co_await NextFrame();
    step += static_cast<float>(FrameClock::STEP) * FLOWLIGHT_SPEED;
    // Wraps once the last row's value passes 2. With four rows that is at step 3.5, which drops to
    // about -1.5; the clamp above holds every row at 0 until step is positive again, a rest
    // between sweeps.
    if (step > (n + 1) - FLOWLIGHT_MIX * (n - 1)) step -= n + 1;
  }
}

void ResultLogic::StartNextGame(bool fromButton) {
  BlockManager& mgr = BlockManager::Instance();
  if (fromButton) AnalyticsBtnClick::ClickBtn("restart_btn", SOURCE);
  // The finished game's scores are handed over before RestartGame begins the next one.
  GameInfo::Instance().EndGame(mgr.CurScore, mgr.BestScore(), false);
  mgr.RestartGame(StartGameSource::EndingScr);
  if (fromButton) AnalyticsScrShow::ShowScr("main_scr", SOURCE);
}

void ResultLogic::OnReviewPressed() {
  AnalyticsBtnClick::ClickBtn("view_btn", SOURCE);
}

void ResultLogic::OnClickRankBoardButton() {
  // The leaderboard, or the sign-in it needs first; its owner sends the button's analytics.
  if (ScreensHooks::openLeaderboard) ScreensHooks::openLeaderboard(SOURCE);
}

void ResultLogic::OnClose() {
  ResultBase::OnClose();
  // Done on every close, new best or not, so the board's score cannot stay hidden into the next
  // game.
  if (scene::Node* score = BoardScore()) score->SetShown(true);
  // Both coroutines use this screen's widgets across frames, so they must not outlast it.
  runningComboEffect.CancelAll();
  _starEffect.CancelAll();
}

}  // namespace tessgrid
