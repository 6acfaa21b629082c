/*
 * Turns the text events of an animation clip into calls, signals and sounds. While enabled, a
 * bridge listens to the clip on its own node; Fire splits each event into a name and a number, and
 * OnAnimEvent of the concrete bridge picks the action by name. A name that a bridge does not know
 * is dropped silently.
 */
#include "board/screens/anim_event_bridges.h"

#include <cstdlib>

#include "board/screens/cool_effect.h"
#include "core/audio/audio_system.h"
#include "engine/anim/clip_component.h"
#include "engine/scene/node.h"

namespace tessgrid {

void AnimEventBridge::OnEnabled() {
  // Dropping the old connection first keeps a repeated enable from handling each event twice.
  _events.disconnect();
  if (auto* clip = GetNode()->Get<anim::ClipComponent>())
    _events = clip->GetAnimator().onEvent.connect([this](const std::string& event) { Fire(event); });
}

void AnimEventBridge::OnDisabled() {
  _events.disconnect();
}

void AnimEventBridge::Fire(const std::string& event) {
  // "Forward 2" has its space at 7, so the name is the first 7 characters and the number is 2.
  // Without a space, find gives npos, substr keeps the whole text and the number is 0, which is
  // also what atoi gives for text that is no number.
  const auto space = event.find(' ');
  const int number = space == std::string::npos ? 0 : std::atoi(event.c_str() + space + 1);
  OnAnimEvent(event.substr(0, space), number);
}

namespace AnimEvent {

void BoardScoreUIAnimEventBridge::OnAnimEvent(const std::string& name, int) {
  if (name == "ProcessTrophyKeyFallEffect") OnProcessTrophyKeyFallEffect();
}

void CalendarUIAnimEventBridge::OnAnimEvent(const std::string& name, int number) {
  if (name == "Forward" && OnForward) OnForward(number);
  if (name == "Backward" && OnBackward) OnBackward(number);
  if (name == "RefreshCalendar" && OnRefreshCalendar) OnRefreshCalendar();
}

void FlyCoinAnimEventBridge::OnAnimEvent(const std::string& name, int) {
  if (name == "PlayBoxOpenAudio") AudioPlayer::PlayAudio(GameAudioType::BoxOpen);
}

void HolderUIAnimEventBridge::OnAnimEvent(const std::string& name, int) {
  if (name == "ProcessUpdateGetKeyNum") OnProcessUpdateGetKeyNum();
}

void TrophyAnimEventBridge::OnAnimEvent(const std::string& name, int) {
  if (name == "ProcessTrophySwitch" && OnTrophySwitch) OnTrophySwitch();
}

}  // namespace AnimEvent

void BreakRecordEvent::OnAnimEvent(const std::string& name, int) {
  if (name != "OnPlayBreakRecordFinish") return;
  if (CoolEffect* fx = CoolEffect::Instance()) fx->OnPlayBreakRecordFinish();
}

void EffectLevelComplete::OnAnimEvent(const std::string& name, int) {
  if (name == "PlayBoxOpenAudio") AudioPlayer::PlayAudio(GameAudioType::BoxOpen);
  if (name == "PlayCoinFly" && OnCoinShow) OnCoinShow();
}

}  // namespace tessgrid
