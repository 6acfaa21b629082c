/*
 * Checks which sounds are asked for and which files are loaded, without a sound device. The audio
 * system gets a recording output and a loader that notes each path and returns one shared silent
 * clip, so a test compares the `played` and `loads` lists. The clip must be decoded before the
 * system is created, because the loader hands it out.
 */
#include "core/audio/audio_system.h"

#include "engine/audio/mixer.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

// Notes one word per call in a list it does not own. The list belongs to the fixture, and TearDown
// destroys the audio system before the list goes away.
struct Recorder : ISoundOutput {
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>* l) : log(l) {}
  void PlayOneShot(const audio::Sound&) override { log->push_back("once"); }
  void PlayBackground(const audio::Sound&) override { log->push_back("background"); }
  void PlayLoop(const audio::Sound&) override { log->push_back("loop"); }
  void StopLoop() override { log->push_back("stop"); }
  void SetMuted(bool muted) override { log->push_back(muted ? "mute" : "unmute"); }
};

class AudioTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    silence = audio::Sound::FromMemory(Wav());
    ASSERT_TRUE(silence);
    AudioSystem::Create(std::make_unique<Recorder>(&played), [this](const std::string& path) {
      loads.push_back(path);
      return silence;
    });
  }
  void TearDown() override {
    AudioSystem::Destroy();
    CoreTest::TearDown();
  }
  // A tenth of a second of silence.
  static std::string Wav() {
    // Builds a mono 16-bit PCM file in memory. 800 samples at 8000 a second last 0.1 s and take
    // 1600 bytes, and the first size field is 36 + 1600 = 1636, the file without its first 8
    // bytes.
    const int rate = 8000, samples = 800;
    std::string w = "RIFF";
    auto u32 = [&](std::uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
    u32(36 + samples * 2);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(samples * 2);
    w.append(samples * 2, '\0');
    return w;
  }
  std::shared_ptr<audio::Sound> silence;
  std::vector<std::string> played, loads;
};

TEST_F(AudioTest, ClipsLoadOnceAndOneShotsOverlap) {
  AudioPlayer::PlayAudio(GameAudioType::KeyDown);
  AudioPlayer::PlayAudio(GameAudioType::KeyDown);
  EXPECT_EQ(played, (std::vector<std::string>{"once", "once"}));
  // Two plays but one load: the second uses the clip already held.
  EXPECT_EQ(loads, (std::vector<std::string>{"Audio/key_down"}));
  EXPECT_EQ(AudioPlayer::Enum2AudioName(GameAudioType::IceClear).value_or(""), "combo_ice");
  // A number that names no sound gives an empty optional instead of a wrong file name.
  EXPECT_FALSE(AudioPlayer::Enum2AudioName(static_cast<GameAudioType>(16)));
}

TEST_F(AudioTest, SwitchedOffNothingPlaysOrLoads) {
  AudioSystem::Instance()->SetAudioState(false);
  AudioPlayer::PlayAudio(GameAudioType::BtnClick);
  EXPECT_TRUE(loads.empty());
  AudioSystem::Instance()->SetAudioState(true);
  AudioPlayer::PlayAudio(GameAudioType::BtnClick);
  EXPECT_EQ(loads.size(), 1u);
  // The single "once" belongs to the second click. The first came while the sound was off and left
  // no trace, and it was not saved up for later.
  EXPECT_EQ(played, (std::vector<std::string>{"mute", "unmute", "once"}));
}

TEST_F(AudioTest, ATimedLoopStopsAfterItsGameTime) {
  // 2.5 s of game time is 150 frames at 60 a second, so the loop still runs after 149 and stops on
  // the next one.
  AudioSystem::Instance()->Play("Audio/holder_oc", false, 2.5);
  Frames(149);
  EXPECT_EQ(played, (std::vector<std::string>{"loop"}));
  Frames(1);
  EXPECT_EQ(played, (std::vector<std::string>{"loop", "stop"}));
}

}  // namespace
}  // namespace tessgrid
