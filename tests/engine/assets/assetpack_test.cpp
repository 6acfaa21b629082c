// The build-time packer, run as the build runs it, on small fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/image.h"
#include "engine/assets/packed_fixtures.h"
#include "engine/render/sprite_library.h"

namespace tessgrid::assets {
namespace {

namespace fs = std::filesystem;

// Only forms a path, but asking for the fixture folder packs the fixture atlas on first use.
fs::path Out(const std::string& name) {
  return testing::PackedFixtures() / "pack" / name;
}

TEST(AssetPack, BadSourcesFailWithTheirFileAndLine) {
  struct Case {
    // The expected text is searched for anywhere in the output, so the folder before the file name
    // and the parser's wording after it do not matter. RunPacker merges the error stream into that
    // output.
    std::string args, expected;
  };
  const Case cases[] = {
      {"sprites bad " + Out("a.ab").string() + " " + testing::FixturePath("bad/shadow.svg").string(),
       "shadow.svg:4: feDropShadow"},
      {"files " + Out("b.ab").string() + " " + testing::FixturePath("bad/broken.xml").string(), "broken.xml:3:"},
      {"files " + Out("c.ab").string() + " " + testing::FixturePath("bad/broken.json").string(), "broken.json:3:"},
  };
  for (const auto& c : cases) {
    std::string output;
    EXPECT_NE(testing::RunPacker(c.args, &output), 0) << c.args;
    EXPECT_NE(output.find(c.expected), std::string::npos) << output;
  }
}

TEST(AssetPack, SpritesKeepTheirSizeSliceAndPixels) {
  auto bundle = AssetBundle::Open(testing::PackedFixtures() / "art/test.ab");
  ASSERT_TRUE(bundle);
  auto& lib = render::AtlasSpriteLibrary::Instance();
  ASSERT_TRUE(lib.AddAtlas(bundle));
  // An atlas sprite is named by the atlas name given to the packer, a slash, and the source file's
  // name without extension.
  const render::Sprite& panel = lib.Find("test/panel");
  EXPECT_EQ(panel.width, 120);
  EXPECT_EQ(panel.height, 80);
  EXPECT_EQ(panel.left, 30);
  EXPECT_EQ(panel.bottom, 20);
  auto pixels = lib.Pixels("test/tile");
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 100);
  // Four bytes per pixel, row by row: row 50, column 50 of a 100-wide image is pixel 5050, at byte
  // 20200. Offset 1 is green and offset 3 is alpha.
  const std::uint8_t* centre = &pixels->rgba[(50 * 100 + 50) * 4];
  EXPECT_EQ(centre[3], 255);
  EXPECT_NEAR(centre[1], 0xb3, 2);
  EXPECT_EQ(pixels->rgba[3], 0);  // the corner outside the rounded tile is clear
  // The window icon is read straight from its bundle, before the library is loaded.
  auto icon = render::BuiltSpritePixels(testing::PackedFixtures(), "test/panel");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 120);
  EXPECT_FALSE(render::BuiltSpritePixels(testing::PackedFixtures(), "test/nothing"));
  EXPECT_FALSE(lib.Has("test/nothing"));
  // Find returns a reference even for an unknown name, so callers must test Valid() or ask Has()
  // first.
  EXPECT_FALSE(lib.Find("test/nothing").Valid());
}

TEST(AssetPack, SynthesisedClipsPeakAtTheirGainAndEndInSilence) {
  fs::path out = Out("sounds.ab");
  ASSERT_EQ(testing::RunPacker("sounds " + out.string() + " " + testing::FixturePath("sounds/tap.json").string()), 0);
  auto bundle = AssetBundle::Open(out);
  ASSERT_TRUE(bundle);
  auto wav = bundle->Read("tap");
  ASSERT_TRUE(wav);
  ASSERT_GT(wav->size(), 44u);
  EXPECT_EQ(wav->substr(0, 4), "RIFF");
  // The samples are 16-bit and start after a 44-byte WAV header, hence the size check above and
  // the division by two below.
  const auto* samples = reinterpret_cast<const std::int16_t*>(wav->data() + 44);
  std::size_t count = (wav->size() - 44) / 2;
  EXPECT_EQ(count, 13230u);  // 0.3 s at 44.1 kHz
  int peak = 0;
  // Working in int gives even -32768 a positive magnitude, which 16 bits could not hold.
  for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  // A gain of 0.8 puts the peak at about 26214. The tolerance of 2 leaves room for rounding.
  EXPECT_NEAR(peak, 0.8 * 32767, 2);
  EXPECT_EQ(samples[count - 1], 0);
  // Twenty samples at 44.1 kHz are about 0.45 ms, so the fade must be nearly complete this close
  // to the end.
  EXPECT_LT(std::abs(samples[count - 20]), 200);  // faded, no click at the cut
  EXPECT_LT(std::abs(samples[0]), 200);           // nor at the onset

  // The same recipe packs to the same bytes.
  fs::path again = Out("sounds2.ab");
  ASSERT_EQ(testing::RunPacker("sounds " + again.string() + " " + testing::FixturePath("sounds/tap.json").string()), 0);
  // Compares the stored clip, not the zip file around it.
  EXPECT_EQ(AssetBundle::Open(again)->Read("tap"), wav);
}

TEST(Bundles, MalformedZipsAndImagesGiveErrorsNotCrashes) {
  std::string error;
  EXPECT_FALSE(AssetBundle::FromMemory("x.ab", "", &error));
  EXPECT_FALSE(AssetBundle::FromMemory("x.ab", "PK\x03\x04garbage", &error));
  EXPECT_FALSE(error.empty());
  auto real = AssetBundle::Open(testing::PackedFixtures() / "art/test.ab");
  ASSERT_TRUE(real);
  Image picture;
  picture.width = 4;
  picture.height = 3;
  picture.rgba.assign(4 * 3 * 4, 0);
  // Bytes 5 and 7 are green and alpha of the second pixel. PNG colours are not premultiplied, so
  // this pixel is green 255 at alpha 128 in PNG terms and must come back as 255 * 128 / 255 = 128.
  picture.rgba[5] = 128;  // half-covered green, premultiplied
  picture.rgba[7] = 128;
  auto png = EncodePng(picture);
  ASSERT_TRUE(png);
  auto back = DecodeImage(*png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba, picture.rgba);
  // Empty data, data of no known format, and a real PNG cut in half. The message is cleared each
  // round, so every case has to supply its own.
  for (std::string bad : {std::string(), std::string("not a picture"), png->substr(0, png->size() / 2)}) {
    error.clear();
    EXPECT_FALSE(DecodeImage(bad, &error));
    EXPECT_FALSE(error.empty());
  }
  // A zip cut short is refused whole.
  std::ifstream in(testing::PackedFixtures() / "art/test.ab", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // A zip ends with its directory record, 22 bytes long when there is no comment. Dropping 30
  // bytes removes it, though the entries at the front are still intact.
  EXPECT_FALSE(AssetBundle::FromMemory("cut.ab", bytes.substr(0, bytes.size() - 30)));
  // Names are found lower-cased and without their extension.
  EXPECT_EQ(real->Resolve("ATLAS"), "atlas.json");
  EXPECT_EQ(real->Resolve("atlas_0"), "atlas_0.rgba");
  EXPECT_FALSE(real->Read("missing"));
}

}  // namespace
}  // namespace tessgrid::assets

namespace tessgrid::render {
namespace {

TEST(SpriteAsset, ComesFromAnAtlasByItsNameOrFromAPicture) {
  auto atlas = assets::AssetBundle::Open(testing::PackedFixtures() / "art/test.ab");
  ASSERT_TRUE(atlas);
  auto tile = assets::LoadFromBundle<SpriteAsset>(*atlas, "tile");
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->sprite.width, 100);
  // The asset points at the texture the library already holds for this sprite. Note that the
  // bundle is asked for "tile" and the library for "test/tile".
  EXPECT_EQ(tile->sprite.texture, SpriteLibrary::Get().Find("test/tile").texture);
  EXPECT_FALSE(assets::LoadFromBundle<SpriteAsset>(*atlas, "nothing"));

  // A downloaded pack brings plain pictures.
  assets::Image picture;
  picture.width = 8;
  picture.height = 6;
  picture.rgba.assign(8 * 6 * 4, 255);
  auto dir = testing::PackedFixtures() / "pack";
  // An output stream does not create missing folders, so this has to come before the picture is
  // written.
  std::filesystem::create_directories(dir);
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the packer reads it.
  std::ofstream(dir / "push_pic.png", std::ios::binary) << *assets::EncodePng(picture);
  ASSERT_EQ(testing::RunPacker("copy " + (dir / "texture.ab").string() + " " + (dir / "push_pic.png").string()), 0);
  auto pack = assets::AssetBundle::Open(dir / "texture.ab");
  ASSERT_TRUE(pack);
  auto pic = assets::LoadFromBundle<SpriteAsset>(*pack, "push_pic");
  // This bundle has no atlas, so the sprite is built from the picture itself and takes its size, 8
  // pixels wide.
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->sprite.width, 8);
  EXPECT_TRUE(pic->sprite.Valid());
}

}  // namespace
}  // namespace tessgrid::render
