/*
 * Decides from stored flags and the score whether fast mode is on, and runs the popup whose switch
 * can forbid it. UpdateFastModeState weighs the button's unlock, the player's switch and the score
 * ceiling, then stores a changed state, copies it to BoardContext and reports it. The popup stores
 * its switch first and then signals the running score, so that a listener can weigh the state
 * again.
 */
#include "board/screens/fast_mode.h"

#include <cmath>
#include <string>

#include "analytics/analytics_senders.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "core/audio/audio_system.h"
#include "core/ui/ui_manager.h"
#include "core/util/const.h"
#include "core/util/prefs_tool.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "data/save/game_info.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "experiments/game_ab_test.h"

namespace tessgrid {

bool FastMode::IsFastModeOn() {
  return PrefsTool::GetKey(PreferenceKeys::IsFastModeOnKey, 0) == 1;
}

// Takes 60% of the last best and cuts it down to a full hundred: 8350 gives 5010, less the rest of
// 10, so 5000. A last best of 166 or less gives 0, and then no score from 0 up can turn the mode
// on.
int FastMode::GetFastModeCeilingScore() {
  float v = static_cast<float>(GameInfo::GetLastBestScore()) * FastModeCeilingScoreMultiplier;
  float rest = std::fmod(v, static_cast<float>(CEILING_STEP));
  if (rest != 0) v -= rest;
  return static_cast<int>(v);
}

bool FastMode::IsFastModeBtnUnlocked() {
  return !BoardContext::Get().playingDc && PrefsTool::GetKey(PreferenceKeys::IsFastModeBtnUnlockedKey, 0) == 1;
}

// A best score of exactly 8000 is enough. This only answers the question; UnlockFastModeBtn stores
// the unlock.
bool FastMode::ShouldUnlockFastModeBtn() {
  return GameABTest::IsFastModeTest() && BlockManager::Instance().BestScore() > FastModeBtnUnlockScore - 1;
}

void FastMode::UnlockFastModeBtn() {
  PrefsTool::SetKey(PreferenceKeys::IsFastModeBtnUnlockedKey, 1);
}

void FastMode::ChangeFastModeState(bool on) {
  PrefsTool::SetKey(PreferenceKeys::IsFastModeOnKey, on ? 1 : 0);
  // Must follow the write, since SyncRules reads the state back from the store.
  SyncRules();
}

bool FastMode::IsFastModeToggleOn() {
  return FastModePopupLogic::IsFastModeToggleOn();
}

bool FastMode::UpdateFastModeState(int currentScore, const char* changeWay) {
  if (!IsFastModeBtnUnlocked()) return false;
  // The ceiling itself is already out: with a ceiling of 5000, a score of 4990 keeps the mode on
  // and 5000 ends it.
  bool want = IsFastModeToggleOn() && currentScore < GetFastModeCeilingScore();
  if (want == IsFastModeOn()) return false;
  ChangeFastModeState(want);
  AnalyticsCommon::SendFastModeStateChange(want ? "on" : "off", changeWay);
  return true;
}

void FastMode::SyncRules() {
  BoardContext::Get().fastModeOn = IsFastModeOn();
}

// ---- the popup

bool FastModePopupLogic::IsFastModeToggleOn() {
  return PrefsTool::GetKey(PreferenceKeys::IsFastModeToggleOnKey, 1) == 1;
}

void FastModePopupLogic::ChangeFastModeToggleState(bool state) {
  PrefsTool::SetKey(PreferenceKeys::IsFastModeToggleOnKey, state ? 1 : 0);
}

void FastModePopupLogic::OnCreateDialog() {
  _ui.CloseBtn = CloseButton();
  _ui.FastModeToggle = Bind<widgets::Toggle>("FastModeToggle");
  _ui.CeilingScoreDescription = Bind<widgets::Text>("CeilingScoreDescription");
  // The description's own text is its format; a layout without one falls back on the term.
  if (_ui.CeilingScoreDescription) _ui.ceilingFormat = _ui.CeilingScoreDescription->GetText();
  SetTerm(BindNode("Dialog/Panel/Ribbon/Title"), "ui_fast_mode_title");
}

void FastModePopupLogic::AddDialogEvents() {
  if (_ui.FastModeToggle) Subscribe(_ui.FastModeToggle->onChanged.connect([this](bool on) { OnToggleChange(on); }));
}

void FastModePopupLogic::OnShown() {
  // Arms CloseWindow again, which ignores presses once this flag is set.
  _pressedCloseWindow = false;
  if (_ui.FastModeToggle) _ui.FastModeToggle->SetOn(IsFastModeToggleOn(), false);
  if (_ui.CeilingScoreDescription) {
    // Works on a copy, so the {0} in the kept format is still there at the next show, when the
    // ceiling may differ.
    std::string text =
        _ui.ceilingFormat.empty() ? i18n::Localization::Get().Translate("ui_fast_mode_ceiling") : _ui.ceilingFormat;
    auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(FastMode::GetFastModeCeilingScore()));
    _ui.CeilingScoreDescription->SetText(text);
  }
}

void FastModePopupLogic::OnToggleChange(bool state) {
  // Stored before the signal goes out, because UpdateFastModeState reads the switch from the
  // store.
  ChangeFastModeToggleState(state);
  FastMode::ActionChangeFastModeToggleState(BlockManager::Instance().CurScore);
}

void FastModePopupLogic::CloseWindow() {
  if (_pressedCloseWindow || Dismissing()) return;
  _pressedCloseWindow = true;
  AudioPlayer::PlayAudio(GameAudioType::BtnClick);
  Dismiss();
}

void FastModePopupLogic::OnCloseClicked() {
  CloseWindow();
}

}  // namespace tessgrid
