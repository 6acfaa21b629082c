/*
 * Plays a short packed clip through the one shared mixer, first on SDL's dummy device and then
 * with no device at all. The tests move the game clock by hand and tick the task scheduler, so a
 * timed loop ends without real waiting.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/packed_fixtures.h"  // tests/engine/assets
#include "engine/context.h"
#include "engine/task.h"

namespace tessgrid::audio {
namespace {

std::shared_ptr<assets::AssetBundle> Clips() {
  auto dir = testing::PackedFixtures();
  auto path = dir / "audio.ab";
  // Packs the clip only when the file is not there yet. Later calls open the same file again.
  if (!std::filesystem::exists(path))
    testing::RunPacker("sounds " + path.string() + " " + testing::FixturePath("sounds/tap.json").string());
  return assets::AssetBundle::Open(path);
}

class MixerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A device that plays into nothing, so the sources can be watched without speakers.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer::Get().Open();
  }
  static void TearDownTestSuite() { Mixer::Get().Close(); }
};

TEST_F(MixerTest, ClipsDecodeFromBundlesAndBrokenOnesAreRefused) {
  auto bundle = Clips();
  ASSERT_TRUE(bundle);
  auto clip = assets::LoadFromBundle<SoundAsset>(*bundle, "tap");
  ASSERT_TRUE(clip && clip->sound);
  EXPECT_NEAR(clip->sound->Seconds(), 0.3, 0.01);
  EXPECT_EQ(clip, assets::LoadFromBundle<SoundAsset>(*bundle, "tap"));  // loaded once, kept
  std::string error;
  EXPECT_FALSE(Sound::FromMemory("RIFF\x10\0\0\0WAVEjunk", &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(MixerTest, ATimedLoopStopsAfterItsGameTime) {
  ASSERT_TRUE(Mixer::Get().HasDevice());
  // The bundle handle lasts only for this statement, so the clip has to stay usable without it.
  auto clip = assets::LoadFromBundle<SoundAsset>(*Clips(), "tap");
  ASSERT_TRUE(clip);
  auto& clock = Context::Get().clock;
  Mixer::Get().PlayLoopFor(*clip->sound, 2.5);
  EXPECT_TRUE(Mixer::Get().LoopPlaying());
  // 2.4 seconds is short of the 2.5 asked for. The next 0.2 makes 2.6, and the tick after it stops
  // the loop.
  clock.gameTime += 2.4;
  TaskScheduler::Get().Tick();
  EXPECT_TRUE(Mixer::Get().LoopPlaying());
  clock.gameTime += 0.2;
  TaskScheduler::Get().Tick();
  EXPECT_FALSE(Mixer::Get().LoopPlaying());
  // One-shots overlap and muting keeps them going silently.
  Mixer::Get().SetMuted(true);
  Mixer::Get().PlayOneShot(*clip->sound);
  Mixer::Get().PlayOneShot(*clip->sound);
  EXPECT_GE(Mixer::Get().ChannelsPlaying(), 2);
  // The mixer is shared, so muting would otherwise carry over into later tests.
  Mixer::Get().SetMuted(false);
}

TEST(MixerWithoutDevice, RunsSilently) {
  Mixer::Get().Close();
  // The driver name has to change while the mixer is closed, because it takes effect when the
  // device is opened.
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  EXPECT_FALSE(Mixer::Get().Open());
  EXPECT_FALSE(Mixer::Get().HasDevice());
  auto clip = assets::LoadFromBundle<SoundAsset>(*Clips(), "tap");
  ASSERT_TRUE(clip && clip->sound);  // clips still load, and know their length
  EXPECT_NEAR(clip->sound->Seconds(), 0.3, 0.01);
  Mixer::Get().PlayOneShot(*clip->sound);
  Mixer::Get().PlayLoopFor(*clip->sound, 1);
  EXPECT_FALSE(Mixer::Get().LoopPlaying());
  // Goes past the loop's one second, so a timer left behind by the silent call would fire here.
  Context::Get().clock.gameTime += 2;
  TaskScheduler::Get().Tick();
  Mixer::Get().Close();
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace tessgrid::audio
