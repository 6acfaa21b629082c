/*
 * Checks how the board's raster turns a grid of cell codes into quads, one batch for each texture,
 * and how little it rewrites when cells change. The fixture swaps in a sprite library with known
 * textures, draws the scene into a list and counts the quads found there. Codes are set either
 * through the controller, which converts some of them, or directly in boardData, which stores them
 * as they are. A frame must pass and the image be marked dirty before a change is looked for in
 * the list.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "board/view/board_image.h"
#include "engine/context.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"

namespace tessgrid {
namespace {

// Sprites by name: "a" and "b" share texture 1, "c" lives on texture 2.
class TwoAtlases final : public render::SpriteLibrary {
 public:
  // An unknown name gives the default sprite instead of failing; Has() tells the two cases apart.
  const render::Sprite& Find(std::string_view name) override {
    auto it = sprites.find(std::string(name));
    return it == sprites.end() ? none : it->second;
  }
  bool Has(std::string_view name) const override { return sprites.count(std::string(name)) != 0; }
  // The first number of each sprite is its texture, the key that QuadsByTexture() counts by.
  std::map<std::string, render::Sprite> sprites{
      {"a", {1, 0.0f, 0.0f, 0.25f, 0.25f, 100, 100}},
      {"b", {1, 0.25f, 0.0f, 0.5f, 0.25f, 100, 100}},
      {"c", {2, 0.0f, 0.0f, 1.0f, 1.0f, 100, 100}},
      {"grey", {3, 0.0f, 0.0f, 1.0f, 1.0f, 100, 100}},
  };
  render::Sprite none;
};

class BoardImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Context::Get().clock = FrameClock{};
    // The services are global, so the earlier ones are kept and put back in TearDown, before the
    // fakes they point to are destroyed.
    services_ = scene::GetServices();
    scene::GetServices() = {&sprites, &text};
    node = scene.Root().CreateChild("Board");
    node->SetSize({900, 900});
    image = node->Add<BoardImage>();
    // A cell's code is an index into this list: 0 draws "a", 1 "b" and 2 "c".
    image->SetSprites({"a", "b", "c"});
    controller = std::make_unique<BoardImageController>(*image);
  }
  void TearDown() override { scene::GetServices() = services_; }
  // The next frame's rebuild.
  void Rebuild() {
    ++Context::Get().clock.frame;
    image->SetAsDirty();
    scene.Draw(list);
  }
  // Quads each texture draws, from the draw list.
  std::map<render::TextureId, int> QuadsByTexture() {
    std::map<render::TextureId, int> out;
    // A quad is two triangles, six indices, so a command of 12 counts as two quads.
    for (const auto& c : list.commands)
      if (c.kind == render::Command::Kind::Draw) out[c.texture] += static_cast<int>(c.count / 6);
    return out;
  }

  TwoAtlases sprites;
  testing::FakeText text;
  scene::Services services_;
  scene::Scene scene;
  scene::Node* node = nullptr;
  BoardImage* image = nullptr;
  std::unique_ptr<BoardImageController> controller;
  render::DrawList list;
};

TEST_F(BoardImageTest, ControllerWritesCodesAndSwapsHintLooks) {
  // The controller does not store 0 as it is: it reads back as ImageIndexEmpty, the code of an
  // untouched cell, which draws nothing. A 0 written directly to boardData draws the first sprite.
  controller->SetValue(0, 0, 0);
  EXPECT_EQ(controller->GetValue(0, 0), BoardImage::ImageIndexEmpty);
  controller->Clear();
  EXPECT_EQ(controller->GetValue(4, 4), BoardImage::ImageIndexBg);

  struct Case {
    int code, hinted;
  };
  // Blocks, stars and rotate items have hint looks; nothing else changes.
  for (Case k : {Case{2, 5}, Case{3, 6}, Case{4, 7}, Case{-1, -1}, Case{0, 0}, Case{8, 8}, Case{11, 11}}) {
    // Written directly, so that the codes 0 and -1 reach SetHint unconverted. A hint adds 3 to
    // codes 2 to 4, and taking it away must give the first code back.
    image->boardData[1][2] = k.code;
    controller->SetHint(1, 2, true);
    EXPECT_EQ(controller->GetValue(1, 2), k.hinted) << k.code;
    controller->SetHint(1, 2, false);
    EXPECT_EQ(controller->GetValue(1, 2), k.code) << k.code;
  }
}

TEST_F(BoardImageTest, OneBatchPerTextureAndOnlyDrawnCells) {
  image->boardData[0][0] = 0;  // "a"
  image->boardData[0][1] = 1;  // "b", same texture
  image->boardData[8][8] = 2;  // "c", a second texture
  image->boardData[5][5] = 9;  // outside the sprite list: nothing
  Rebuild();
  // Three sprites are in use but only two textures, so "a" and "b" share a layer.
  EXPECT_EQ(image->LayerCount(), 2u);
  auto quads = QuadsByTexture();
  EXPECT_EQ(quads[1], 2);
  EXPECT_EQ(quads[2], 1);
  EXPECT_EQ(quads.size(), 2u);
}

TEST_F(BoardImageTest, RewritesOnlyCellsThatChanged) {
  // The first build writes all 81 cells on both layers, 162 in total, although no cell draws
  // anything yet.
  Rebuild();
  EXPECT_EQ(image->LastWrittenCells(), 2 * BOARD_LINE * BOARD_LINE);  // everything, on both layers
  // A change in alpha of 0.0005 is too small to rewrite a cell; the 0.002 below is enough.
  image->alphaData[3][3] = 1 - 0.0005f;
  Rebuild();
  EXPECT_EQ(image->LastWrittenCells(), 0);
  image->alphaData[3][3] = 1 - 0.002f;
  Rebuild();
  EXPECT_EQ(image->LastWrittenCells(), 2);  // the one cell, on each layer
  controller->SetValue(7, 1, 2);
  Rebuild();
  EXPECT_EQ(image->LastWrittenCells(), 2);
  // A new size moves every cell, so everything is written again though no code or alpha changed.
  node->SetSize({800, 800});
  Rebuild();
  EXPECT_EQ(image->LastWrittenCells(), 2 * BOARD_LINE * BOARD_LINE);
}

TEST_F(BoardImageTest, CopyDrawsTheSameCellsInItsOwnSpritesAndStaysApart) {
  scene::Node* greyNode = scene.Root().CreateChild("Grey");
  greyNode->SetSize({900, 900});
  auto* grey = greyNode->Add<BoardImage>();
  // The copy has its own sprite at index 2, the code of a block, on a texture of its own.
  grey->SetSprites({"", "", "grey"});
  controller->SetValue(2, 2, BoardImage::ImageIndexBlock);
  image->CopyTo(*grey);
  // Changed after the copy was taken, so it must not show up in the copy's cells.
  controller->SetValue(3, 3, BoardImage::ImageIndexBlock);
  EXPECT_EQ(grey->boardData[2][2], BoardImage::ImageIndexBlock);
  EXPECT_EQ(grey->boardData[3][3], BoardImage::ImageIndexEmpty);
  // With the source hidden, texture 2 must be missing from the list, and the one quad left comes
  // from the copy.
  image->GetNode()->SetActive(false);
  Rebuild();
  auto quads = QuadsByTexture();
  EXPECT_EQ(quads[3], 1);
  EXPECT_EQ(quads.count(2), 0u);
}

}  // namespace
}  // namespace tessgrid
