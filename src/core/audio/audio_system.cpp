/*
 * Plays clips by path through a replaceable output. PlayAudio turns an identifier into a path, and
 * Play takes the clip from the cache or loads it, counts it and hands it to the output as
 * background, timed loop or one-shot. Preload fills the same cache ahead of time. The AudioPlayer
 * functions that need the shared instance do nothing before Create has made it.
 */
#include "core/audio/audio_system.h"

#include "data/resources/resource_manager.h"
#include "engine/audio/mixer.h"
#include "engine/log.h"

namespace tessgrid {
namespace {

class MixerOutput : public ISoundOutput {
 public:
  void PlayOneShot(const audio::Sound& s) override { audio::Mixer::Get().PlayOneShot(s); }
  void PlayBackground(const audio::Sound& s) override { audio::Mixer::Get().PlayBackground(s); }
  void PlayLoop(const audio::Sound& s) override { audio::Mixer::Get().PlayLoop(s); }
  void StopLoop() override { audio::Mixer::Get().StopLoop(); }
  void SetMuted(bool muted) override { audio::Mixer::Get().SetMuted(muted); }
};

// Clip names do not always follow the enumerator: IceClear plays combo_ice. A new sound needs a
// row here, or PlayAudio ignores it and PreloadAll skips it.
constexpr std::pair<GameAudioType, std::string_view> CLIPS[] = {
    {GameAudioType::BtnClick, "button_click"},
    {GameAudioType::CleanCommon, "clean_common"},
    {GameAudioType::CleanCool, "clean_cool"},
    {GameAudioType::CleanExcellent, "clean_excellent"},
    {GameAudioType::DropBoard, "drop_board"},
    {GameAudioType::DropFail, "drop_fail"},
    {GameAudioType::DropHolder, "drop_holder"},
    {GameAudioType::Ending, "ending"},
    {GameAudioType::NewRecord, "new_record"},
    {GameAudioType::AllClear, "all_clear"},
    {GameAudioType::AddKey, "add_key"},
    {GameAudioType::FirstOpenGift, "firstopen_gift"},
    {GameAudioType::HolderOc, "holder_oc"},
    {GameAudioType::KeyDown, "key_down"},
    {GameAudioType::ScrEndingLastscore, "scr_ending_lastscore"},
    {GameAudioType::TrophyUnlock, "trophy_unlock"},
    {GameAudioType::CalendarChange, "calendar_change"},
    {GameAudioType::IceClear, "combo_ice"},
    {GameAudioType::PuzzleClearWood, "clean_plank_challenge"},
    {GameAudioType::PuzzleWin, "puzzle_win"},
    {GameAudioType::BoxOpen, "box_open"},
    {GameAudioType::RotateOn, "rotate_on"},
    {GameAudioType::RotateOff, "rotate_off"},
    {GameAudioType::RotateSpend, "rotate_spend"},
    {GameAudioType::RotateGain, "rotate_gain"},
    {GameAudioType::OfferShow, "offer_show"},
};

constexpr std::string_view AUDIO_FOLDER = "Audio/";

}  // namespace

// A second call replaces the instance, so references to the earlier one, its cache and its play
// counts are gone.
AudioSystem& AudioSystem::Create(std::unique_ptr<ISoundOutput> output, Loader loader) {
  instance_.reset(new AudioSystem());
  instance_->_output = output ? std::move(output) : std::make_unique<MixerOutput>();
  instance_->_loader = std::move(loader);
  return *instance_;
}

std::shared_ptr<audio::Sound> AudioSystem::Load(const std::string& path) {
  if (_loader) return _loader(path);
  if (ResourceManager* rm = ResourceManager::Instance()) return rm->LoadAudioClip(path);
  return nullptr;
}

void AudioSystem::Play(const std::string& path, bool isBackground, double loopTime) {
  // With the sound off nothing is loaded or counted either.
  if (!audioPlay) return;
  std::shared_ptr<audio::Sound> sound;
  auto it = _audioClips.find(path);
  if (it != _audioClips.end()) {
    sound = it->second;
  } else {
    sound = Load(path);
    // A failed load is not cached, so the next request for that path tries again.
    if (!sound) {
      log::Warn("sound {} did not load", path);
      return;
    }
    _audioClips.emplace(path, sound);
  }
  ++_playCounts[path];
  // Background wins over a loop time, and a loop time of zero or less means a single play.
  if (isBackground) {
    _output->PlayBackground(*sound);
  } else if (loopTime > 0) {
    _output->PlayLoop(*sound);
    // The earlier loop's timer is cancelled first; otherwise a 5 second loop started 3 seconds
    // into another 5 second one would be stopped after 2 seconds.
    _loopTimer.CancelAll();
    _loopTimer.Start(StopLoopAfter(loopTime));
  } else {
    _output->PlayOneShot(*sound);
  }
}

Task AudioSystem::StopLoopAfter(double seconds) {
  co_await Seconds(seconds);
  _output->StopLoop();
}

void AudioSystem::Preload(const std::string& path) {
  if (_audioClips.count(path)) return;
  if (auto sound = Load(path)) _audioClips.emplace(path, sound);
}

// The flag only holds back new plays, so the output is muted as well.
void AudioSystem::SetAudioState(bool on) {
  _output->SetMuted(!on);
  audioPlay = on;
}

namespace AudioPlayer {

// The views point at string literals, so they stay valid for the whole run.
std::optional<std::string_view> Enum2AudioName(GameAudioType type) {
  for (const auto& [t, name] : CLIPS)
    if (t == type) return name;
  return std::nullopt;
}

void PlayAudio(GameAudioType type, bool isBackground, double loopTime) {
  std::optional<std::string_view> name = Enum2AudioName(type);
  AudioSystem* system = AudioSystem::Instance();
  if (!name || !system) return;
  system->Play(std::string(AUDIO_FOLDER) + std::string(*name), isBackground, loopTime);
}

void PreloadAll() {
  AudioSystem* system = AudioSystem::Instance();
  if (!system) return;
  for (const auto& [type, name] : CLIPS) system->Preload(std::string(AUDIO_FOLDER) + std::string(name));
}

void SetAudioState(bool on) {
  if (AudioSystem* system = AudioSystem::Instance()) system->SetAudioState(on);
}

}  // namespace AudioPlayer

}  // namespace tessgrid
