// The whole 9x9 board as one mesh per texture, built from a grid of cell codes and a grid of cell
// opacities. A cell is rewritten only when its code or opacity changes, or the rectangle moves.
//
//   <BoardImage sprites="board/cell_a board/cell_b board/tile_teal" cell="100" gap="6"/>
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/graphic.h"

namespace tessgrid {

inline constexpr int BOARD_LINE = 9;
using CellCodes = std::array<std::array<int, BOARD_LINE>, BOARD_LINE>;
using CellAlphas = std::array<std::array<float, BOARD_LINE>, BOARD_LINE>;

class BoardImage final : public scene::ComponentOf<BoardImage, scene::Graphic> {
 public:
  // Cell codes: what each image index of the board's sprite list shows.
  static constexpr int ImageIndexEmpty = -1;
  static constexpr int ImageIndexBg = 0;
  static constexpr int ImageIndexBgDark = 1;
  static constexpr int ImageIndexBlock = 2;
  static constexpr int ImageIndexStar = 3;
  static constexpr int ImageIndexRotate = 4;
  static constexpr int ImageIndexBlockHint = 5;
  static constexpr int ImageIndexStarHint = 6;
  static constexpr int ImageIndexRotateHint = 7;
  static constexpr int ImageIndexFlower = 8;
  static constexpr int ImageIndexElementaryScissor = 9;
  static constexpr int ImageIndexIntermediateScissor = 10;
  static constexpr int ImageIndexAdvancedScissor = 11;
  // Any code differs from this one, so a fresh layer writes every cell.
  static constexpr int NEVER_DRAWN = -2147483648;
  static constexpr float ALPHA_EPSILON = 0.001f;

  int rowCount = BOARD_LINE;
  int columnCount = BOARD_LINE;
  bool lockWidthHeight = false;
  int lockedWidth = 0, lockedHeight = 0;
  int lockedDistance = 1;
  bool enableScale = false;
  float cellTotalScale = 1;
  CellCodes boardData{};
  CellAlphas alphaData{};

  BoardImage();
  BoardImage(const BoardImage& o);

  void SetSprites(const std::vector<std::string>& names);
  // Puts a sprite at an image index; cells already drawn keep their look until they change.
  void SetSpriteContent(const std::string& name, int index);
  // The sprite at each image index.
  const std::vector<std::string>& SpriteNames() const { return _spriteNames; }
  // Requests a rebuild, at most once per frame.
  void SetAsDirty();
  // Draws the same board in the target's own sprites; later writes here do not reach it.
  void CopyTo(BoardImage& target) const;
  // Grids of another size than the raster's are set back to the raster's, all ground.
  bool CheckDataSize();
  // Developer fills: every cell the ground, every cell a block, every cell a random look.
  void DebugFill0();
  void DebugFill2();
  void DebugFillRandom();
  // Quads written at the last build, for checks of the incremental rebuild.
  int LastWrittenCells() const { return _lastWritten; }
  std::size_t LayerCount() const { return _layers.size(); }

  void Configure(const scene::Markup& m) override;
  void Draw(scene::DrawContext& ctx) override;

 protected:
  void BuildMesh(scene::Mesh& mesh) override;

 private:
  // One texture's share of the board: six vertices a cell, rewritten cell by cell.
  struct BoardImageLayer {
    render::TextureId texture = 0;
    scene::Mesh mesh;
    std::vector<std::array<glm::vec2, 4>> uvs;  // per image index; zeros for other textures
    std::vector<int> lastCodes;
    std::vector<float> lastAlphas;
    bool posDirty = true;
    scene::Rect lastRect{};
  };
  void EnsureLayers();
  void InitSpriteUvs(BoardImageLayer& layer);
  void BuildLayer(BoardImageLayer& layer, const scene::Rect& rect);

  std::vector<std::string> _spriteNames;
  std::map<render::TextureId, BoardImageLayer> _layers;
  long _dirtyFrame = -1;
  int _lastWritten = 0;
};

// The writer through which the board panel sets cell states and clear hints.
class BoardImageController {
 public:
  // The states the board writes; each is the image index that draws it, but for the empty one.
  static constexpr int StateEmpty = 0;
  static constexpr int StateBlock = BoardImage::ImageIndexBlock;
  static constexpr int StateStar = BoardImage::ImageIndexStar;
  static constexpr int StateRotate = BoardImage::ImageIndexRotate;
  static constexpr int StateFlower = BoardImage::ImageIndexFlower;
  static constexpr int StateElementaryScissor = BoardImage::ImageIndexElementaryScissor;
  static constexpr int StateIntermediateScissor = BoardImage::ImageIndexIntermediateScissor;
  static constexpr int StateAdvancedScissor = BoardImage::ImageIndexAdvancedScissor;
  explicit BoardImageController(BoardImage& image);
  // 0 is written as nothing (-1).
  void SetValue(int row, int column, int value);
  int GetValue(int row, int column) const { return _image.boardData[row][column]; }
  // Blocks, stars and rotate items swap to their hint looks and back; other codes stay.
  void SetHint(int row, int column, bool enable);
  // Every cell shows the background, with no rebuild requested.
  void Clear();
  bool HideIfEmpty() const { return _hideIfEmpty; }
  void SetHideIfEmpty(bool hide) {
    _hideIfEmpty = hide;
    _image.SetAsDirty();
  }
  void RefreshHideGrids() { _image.SetAsDirty(); }
  const CellCodes& GetBoardData() const { return _image.boardData; }
  void DumpLog() const;
  BoardImage& Image() { return _image; }

 private:
  BoardImage& _image;
  bool _hideIfEmpty = false;
};

}  // namespace tessgrid
