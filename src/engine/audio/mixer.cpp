/*
 * Decodes clips and plays them on SDL_mixer channels: 0 for the timed loop, 1 for the background,
 * the rest for one-shots. Whether the device is open decides how Sound::FromMemory works: with it,
 * the clip gets a chunk to play; without it, just a length. A clip loaded before Mixer::Open
 * therefore stays silent afterwards, so open the mixer first. The loop's timer is a task in
 * loopTimer_, which StopLoop and PlayLoopFor cancel.
 */
#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/log.h"
#include "engine/task.h"

namespace tessgrid::audio {

namespace {
constexpr int RATE = 44100;
constexpr int CHANNELS = 16;
constexpr int LOOP_CHANNEL = 0;        // the loop source
constexpr int BACKGROUND_CHANNEL = 1;  // the background part of the effect source
constexpr int FIRST_ONE_SHOT = 2;      // one-shots take any free channel from here
constexpr int FULL_VOLUME = MIX_MAX_VOLUME;
}  // namespace

Sound::~Sound() {
  // SDL_mixer halts any channel still playing a chunk that is freed, so the owner must keep the
  // Sound for as long as it should be heard.
  if (chunk_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
}

std::shared_ptr<Sound> Sound::FromMemory(std::string_view bytes, std::string* error) {
  std::shared_ptr<Sound> sound(new Sound());
  // Check the bytes even without a device, so a broken clip is reported the same way.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  if (Mixer::Get().HasDevice()) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
      if (error) *error = std::string("cannot decode sound: ") + Mix_GetError();
      return nullptr;
    }
    sound->chunk_ = chunk;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // The low byte of the format is the bits per sample. 16-bit stereo has 2 * 2 = 4 bytes a
    // frame, so 176400 bytes at 44100 Hz last one second. The device's format is used, not the
    // file's, because loading converted the samples to it.
    int bytesPerFrame = channels * ((format & 0xff) / 8);
    if (freq > 0 && bytesPerFrame > 0) sound->seconds_ = static_cast<double>(chunk->alen) / bytesPerFrame / freq;
  } else {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) {
      if (error) *error = std::string("cannot decode sound: ") + SDL_GetError();
      return nullptr;
    }
    int bytesPerFrame = wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8);
    if (wav.freq > 0 && bytesPerFrame > 0) sound->seconds_ = static_cast<double>(len) / bytesPerFrame / wav.freq;
    SDL_FreeWAV(buf);
  }
  return sound;
}

// A missing entry gives null without a log line; one that does not decode is logged as an error.
std::shared_ptr<SoundAsset> SoundAsset::Load(assets::AssetBundle& bundle, std::string_view name) {
  auto bytes = bundle.Read(name);
  if (!bytes) return nullptr;
  std::string error;
  auto sound = Sound::FromMemory(*bytes, &error);
  if (!sound) {
    log::Error("{} in {}: {}", name, bundle.Name(), error);
    return nullptr;
  }
  auto asset = std::make_shared<SoundAsset>();
  asset->sound = std::move(sound);
  return asset;
}

namespace {
// Halts the loop source only: the timer task that calls it must not cancel itself.
void HaltLoop() {
  if (Mixer::Get().HasDevice()) Mix_HaltChannel(LOOP_CHANNEL);
}

Task StopLoopAfter(double seconds) {
  co_await Seconds(seconds);
  HaltLoop();
}
}  // namespace

// The constructor and destructor are defined here because the header only declares TaskGroup, and
// unique_ptr needs the whole type to delete it.
Mixer::Mixer() : loopTimer_(std::make_unique<TaskGroup>()) {}
Mixer::~Mixer() = default;

void Mixer::PlayLoopFor(const Sound& sound, double seconds) {
  // The old timer goes first, or it would cut the new loop short: with 5 seconds set and a new
  // loop begun at 3, the sound would stop 2 seconds in.
  loopTimer_->CancelAll();
  PlayLoop(sound);
  loopTimer_->Start(StopLoopAfter(seconds));
}

Mixer& Mixer::Get() {
  static Mixer mixer;
  return mixer;
}

bool Mixer::Open() {
  // A failed attempt is remembered too, so later calls return false without trying the device
  // again until Close resets this.
  if (triedOpen_) return open_;
  triedOpen_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Info("no sound device ({}); playing silently", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(RATE, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::Info("no sound device ({}); playing silently", Mix_GetError());
    // Close quits the subsystem only when open_ is set, so a half-done opening is undone here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(CHANNELS);
  // Keeps channels 0 and 1 out of the search for a free channel, which leaves 14 for one-shots.
  Mix_ReserveChannels(FIRST_ONE_SHOT);
  open_ = true;
  // Applies a mute chosen while closed; it has to follow the allocation, as volume is set on
  // existing channels.
  SetMuted(muted_);
  return true;
}

void Mixer::Close() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  open_ = false;
  triedOpen_ = false;
}

void Mixer::PlayOneShot(const Sound& sound) {
  if (!open_ || !sound.chunk_) return;
  // Any free channel past the reserved ones; when all are busy the oldest one-shot gives way.
  if (Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(sound.chunk_), 0) < 0) {
    int oldest = Mix_GroupOldest(-1);
    if (oldest >= FIRST_ONE_SHOT) Mix_PlayChannel(oldest, static_cast<Mix_Chunk*>(sound.chunk_), 0);
  }
}

void Mixer::PlayBackground(const Sound& sound) {
  if (!open_ || !sound.chunk_) return;
  // The last -1 repeats without end; playing on a fixed channel replaces what was there.
  Mix_PlayChannel(BACKGROUND_CHANNEL, static_cast<Mix_Chunk*>(sound.chunk_), -1);
}

void Mixer::PlayLoop(const Sound& sound) {
  if (!open_ || !sound.chunk_) return;
  Mix_PlayChannel(LOOP_CHANNEL, static_cast<Mix_Chunk*>(sound.chunk_), -1);
}

void Mixer::StopLoop() {
  loopTimer_->CancelAll();
  HaltLoop();
}

int Mixer::ChannelsPlaying() const {
  return open_ ? Mix_Playing(-1) : 0;
}

bool Mixer::LoopPlaying() const {
  return open_ && Mix_Playing(LOOP_CHANNEL) != 0;
}

void Mixer::SetMuted(bool muted) {
  muted_ = muted;
  // Only the volume changes, so muted loops run on and are heard mid-clip when unmuted.
  if (open_) Mix_Volume(-1, muted ? 0 : FULL_VOLUME);
}

}  // namespace tessgrid::audio
