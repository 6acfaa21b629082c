// Sound effects by identifier. AudioPlayer maps a GameAudioType to its clip under "Audio/";
// AudioSystem loads each clip once and plays it, and one sound switch mutes everything.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/task.h"

namespace tessgrid::audio {
class Sound;
}

namespace tessgrid {

enum class GameAudioType {
  BtnClick = 0,
  CleanCommon = 1,
  CleanCool = 2,
  CleanExcellent = 3,
  DropBoard = 4,
  DropFail = 5,
  DropHolder = 6,
  Ending = 7,
  NewRecord = 8,
  AllClear = 9,
  AddKey = 10,
  FirstOpenGift = 11,
  HolderOc = 12,
  KeyDown = 13,
  ScrEndingLastscore = 14,
  TrophyUnlock = 15,
  CalendarChange = 18,
  IceClear = 19,
  PuzzleClearWood = 20,
  PuzzleWin = 21,
  BoxOpen = 22,
  RotateOn = 23,
  RotateOff = 24,
  RotateSpend = 25,
  RotateGain = 26,
  OfferShow = 27,
};

// What actually makes sound; the mixer in the game, a recorder in tests.
class ISoundOutput {
 public:
  virtual ~ISoundOutput() = default;
  virtual void PlayOneShot(const audio::Sound& sound) = 0;
  virtual void PlayBackground(const audio::Sound& sound) = 0;
  virtual void PlayLoop(const audio::Sound& sound) = 0;
  virtual void StopLoop() = 0;
  virtual void SetMuted(bool muted) = 0;
};

class AudioSystem {
 public:
  using Loader = std::function<std::shared_ptr<audio::Sound>(const std::string& path)>;

  // `output` may be null for the mixer; `loader` null for the resource manager.
  static AudioSystem& Create(std::unique_ptr<ISoundOutput> output = nullptr, Loader loader = nullptr);
  static AudioSystem* Instance() { return instance_.get(); }
  static void Destroy() { instance_.reset(); }

  void Play(const std::string& path, bool isBackground = false, double loopTime = 0);
  void Preload(const std::string& path);
  void SetAudioState(bool on);
  bool AudioOn() const { return audioPlay; }
  std::size_t CachedClips() const { return _audioClips.size(); }
  // How often each clip has been played this run, for the driver's report of what was heard.
  const std::map<std::string, int>& PlayCounts() const { return _playCounts; }

 private:
  std::shared_ptr<audio::Sound> Load(const std::string& path);
  Task StopLoopAfter(double seconds);

  static inline std::unique_ptr<AudioSystem> instance_;
  std::unique_ptr<ISoundOutput> _output;
  Loader _loader;
  std::map<std::string, std::shared_ptr<audio::Sound>> _audioClips;
  std::map<std::string, int> _playCounts;
  bool audioPlay = true;
  TaskGroup _loopTimer;
};

namespace AudioPlayer {
// The clip name of a sound, or nothing for a value that has none.
std::optional<std::string_view> Enum2AudioName(GameAudioType type);
void PlayAudio(GameAudioType type, bool isBackground = false, double loopTime = 0);
void PreloadAll();
void SetAudioState(bool on);
}  // namespace AudioPlayer

}  // namespace tessgrid
