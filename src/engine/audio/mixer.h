// Sound through SDL_mixer, on two sources: one for one-shots and the background loop, one for
// timed loops. Without a sound device everything here is silently nothing.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset_bundle.h"

namespace tessgrid {
class TaskGroup;
}

namespace tessgrid::audio {

// A decoded clip (WAV, or anything SDL_mixer reads), loaded once and kept by its owner.
class Sound {
 public:
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;
  // Nothing, with a reason, for bytes that do not decode; a valid silent clip with no device.
  static std::shared_ptr<Sound> FromMemory(std::string_view bytes, std::string* error = nullptr);
  double Seconds() const { return seconds_; }

 private:
  friend class Mixer;
  Sound() = default;
  void* chunk_ = nullptr;
  double seconds_ = 0;
};

// A clip taken from a bundle ("audio.ab" holds "<clip>.wav").
class SoundAsset : public assets::Asset {
 public:
  std::shared_ptr<Sound> sound;
  static std::shared_ptr<SoundAsset> Load(assets::AssetBundle& bundle, std::string_view name);
};

class Mixer {
 public:
  Mixer();
  ~Mixer();
  static Mixer& Get();
  // Opens the sound device; false (and silence from then on) when there is none.
  bool Open();
  void Close();
  bool HasDevice() const { return open_; }

  // One-shot on the effect source, overlapping whatever already plays there.
  void PlayOneShot(const Sound& sound);
  // Loops on the effect source in place of the previous background sound.
  void PlayBackground(const Sound& sound);
  // Loops on the loop source until StopLoop.
  void PlayLoop(const Sound& sound);
  // Loops on the loop source and stops it after `seconds` of game time; a later call replaces
  // an earlier timer.
  void PlayLoopFor(const Sound& sound, double seconds);
  void StopLoop();
  bool LoopPlaying() const;
  int ChannelsPlaying() const;
  // Mutes or unmutes both sources.
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }

 private:
  bool open_ = false;
  bool triedOpen_ = false;
  bool muted_ = false;
  std::unique_ptr<TaskGroup> loopTimer_;
};

}  // namespace tessgrid::audio
