/*
 * Draws the whole board as one graphic, with a quad per cell instead of a node per cell. A cell
 * holds an image code, which is an index into the sprite names, and an alpha. Sprites are grouped
 * into one layer per texture, and each layer keeps a full grid of vertices but indexes only the
 * cells it draws. Writers change the cell data and call SetAsDirty; BuildMesh then rewrites just
 * the vertices that differ from the last build. BoardImageController is the way to set single
 * cells by value or hint.
 */
#include "board/view/board_image.h"

#include <cmath>
#include <random>
#include <sstream>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace tessgrid {

namespace {
constexpr int CORNERS = 4;

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  // "-" leaves an image index without a sprite.
  for (std::string word; in >> word;) out.push_back(word == "-" ? std::string() : word);
  return out;
}
// Gives a shared empty sprite when there is no library, so callers test Valid() and never a null
// pointer.
const render::Sprite& FindSprite(const std::string& name) {
  static const render::Sprite none;
  auto* library = scene::GetServices().sprites;
  return library ? library->Find(name) : none;
}
}  // namespace

BoardImage::BoardImage() {
  for (auto& row : alphaData) row.fill(1);
}

// Layers are not copied: they are caches, which EnsureLayers makes anew from the copied sprite
// names.
BoardImage::BoardImage(const BoardImage& o)
    : ComponentOf(o),
      rowCount(o.rowCount),
      columnCount(o.columnCount),
      lockWidthHeight(o.lockWidthHeight),
      lockedWidth(o.lockedWidth),
      lockedHeight(o.lockedHeight),
      lockedDistance(o.lockedDistance),
      enableScale(o.enableScale),
      cellTotalScale(o.cellTotalScale),
      boardData(o.boardData),
      alphaData(o.alphaData),
      _spriteNames(o._spriteNames) {}

void BoardImage::Configure(const scene::Markup& m) {
  Graphic::Configure(m);
  const auto& a = m.attributes;
  if (a.Has("sprites")) _spriteNames = SplitWords(a.Get("sprites"));
  if (a.Has("cell")) {
    lockWidthHeight = true;
    // One number sets both sides, so cells locked from markup are square.
    lockedWidth = lockedHeight = a.Int("cell");
  }
  lockedDistance = a.Int("gap", lockedDistance);
  if (a.Has("scale")) {
    enableScale = true;
    cellTotalScale = a.Float("scale", 1);
  }
  std::string_view fill = a.Get("fill");
  // A board's ground alternates between the two background looks box by box.
  for (int r = 0; r < BOARD_LINE; ++r)
    for (int c = 0; c < BOARD_LINE; ++c) {
      // Cell (0, 3) lies in box (0, 1), an odd sum, and gets the dark look; cell (4, 4) lies in
      // box (1, 1), an even sum, and gets the light one. With any other fill the data stays as it
      // is.
      if (fill == "boxes")
        boardData[r][c] = ((r / 3) + (c / 3)) % 2 == 0 ? ImageIndexBg : ImageIndexBgDark;
      else if (fill == "empty")
        boardData[r][c] = ImageIndexEmpty;
    }
  _layers.clear();
  SetAsDirty();
}

void BoardImage::SetSprites(const std::vector<std::string>& names) {
  _spriteNames = names;
  // Layers hold uvs by image index, so a new list makes them useless. New layers also start with
  // no remembered cells, which gets every quad written again.
  _layers.clear();
  SetAsDirty();
}

void BoardImage::SetSpriteContent(const std::string& name, int index) {
  if (index < 0) return;
  // The gap up to the new index fills with empty names, which EnsureLayers and InitSpriteUvs skip.
  if (static_cast<std::size_t>(index) >= _spriteNames.size()) _spriteNames.resize(index + 1);
  _spriteNames[index] = name;
  EnsureLayers();
  // Every layer is redone, not just one: the name may have moved to another texture, and the old
  // layer must drop its entry for this index.
  for (auto& [texture, layer] : _layers) InitSpriteUvs(layer);
  SetAsDirty();
}

// Passes on at most one dirty mark per frame, so filling many cells in a row stays cheap. A
// negative _dirtyFrame lets the next call through.
void BoardImage::SetAsDirty() {
  long frame = static_cast<long>(Context::Get().clock.frame);
  if (_dirtyFrame >= frame && _dirtyFrame >= 0) return;
  _dirtyFrame = frame;
  SetMeshDirty();
}

// Sprite names are not copied: the target shows the same codes with its own sprites.
void BoardImage::CopyTo(BoardImage& target) const {
  target.rowCount = rowCount;
  target.columnCount = columnCount;
  target.lockWidthHeight = lockWidthHeight;
  target.lockedWidth = lockedWidth;
  target.lockedHeight = lockedHeight;
  target.lockedDistance = lockedDistance;
  target.enableScale = enableScale;
  target.cellTotalScale = cellTotalScale;
  target.boardData = boardData;
  target.alphaData = alphaData;
  target.EnsureLayers();
  // Forces the mark through even if the target was already marked in this frame.
  target._dirtyFrame = -1;
  target.SetAsDirty();
}

// Returns true if the size was wrong, in which case the counts are put right and all cells go back
// to background at full alpha. Callers must then expect their cell data to be gone.
bool BoardImage::CheckDataSize() {
  if (rowCount == BOARD_LINE && columnCount == BOARD_LINE) return false;
  rowCount = columnCount = BOARD_LINE;
  for (auto& row : boardData) row.fill(ImageIndexBg);
  for (auto& row : alphaData) row.fill(1);
  for (auto& [texture, layer] : _layers) layer.posDirty = true;
  SetAsDirty();
  return true;
}

void BoardImage::DebugFill0() {
  for (auto& row : boardData) row.fill(ImageIndexBg);
  SetAsDirty();
}

void BoardImage::DebugFill2() {
  for (auto& row : boardData) row.fill(ImageIndexBlock);
  SetAsDirty();
}

void BoardImage::DebugFillRandom() {
  // With no names the upper bound below would be -1, which is not a valid range.
  if (_spriteNames.empty()) return;
  std::uniform_int_distribution<int> pick(0, static_cast<int>(_spriteNames.size()) - 1);
  for (auto& row : boardData)
    for (int& code : row) code = pick(Context::Get().random);
  SetAsDirty();
}

// Adds a layer for each texture that has none yet and leaves the existing ones alone, so it can be
// called before every build.
void BoardImage::EnsureLayers() {
  for (const std::string& name : _spriteNames) {
    if (name.empty()) continue;
    const render::Sprite& s = FindSprite(name);
    if (!s.Valid() || _layers.count(s.texture)) continue;
    BoardImageLayer& layer = _layers[s.texture];
    layer.texture = s.texture;
    // Marks the cells as not drawn yet, so the first build writes their uvs and colours.
    layer.lastCodes.assign(static_cast<std::size_t>(rowCount * columnCount), NEVER_DRAWN);
    layer.lastAlphas.assign(static_cast<std::size_t>(rowCount * columnCount), static_cast<float>(NEVER_DRAWN));
    layer.posDirty = true;
    InitSpriteUvs(layer);
  }
}

// Fills the layer's table from image code to uvs. Codes whose sprite is missing or lies on another
// texture keep all zeros, which BuildLayer reads as "not mine".
void BoardImage::InitSpriteUvs(BoardImageLayer& layer) {
  layer.uvs.assign(_spriteNames.size(), {});
  for (std::size_t i = 0; i < _spriteNames.size(); ++i) {
    if (_spriteNames[i].empty()) continue;
    const render::Sprite& s = FindSprite(_spriteNames[i]);
    if (!s.Valid() || s.texture != layer.texture) continue;
    // Lower-left, upper-left, upper-right, lower-right: atlas v grows downwards.
    layer.uvs[i] = {glm::vec2{s.u0, s.v1}, glm::vec2{s.u0, s.v0}, glm::vec2{s.u1, s.v0}, glm::vec2{s.u1, s.v1}};
  }
}

void BoardImage::BuildMesh(scene::Mesh& mesh) {
  // The image itself draws nothing: its layers do, one per texture.
  mesh.Clear();
  EnsureLayers();
  scene::Rect rect = GetNode()->LocalRect();
  // Counts the cells rewritten in this build, summed over the layers.
  _lastWritten = 0;
  for (auto& [texture, layer] : _layers) BuildLayer(layer, rect);
}

// Updates one layer in place. Positions are rewritten when the rect changes or posDirty is set,
// uvs and colours when a cell's code or alpha changes, and the indices on every build.
void BoardImage::BuildLayer(BoardImageLayer& layer, const scene::Rect& rect) {
  const std::size_t cells = static_cast<std::size_t>(rowCount * columnCount);
  layer.mesh.texture = layer.texture;
  // At an unchanged size this keeps the old vertices, which the cells skipped below rely on.
  layer.mesh.vertices.resize(cells * CORNERS);
  if (layer.lastCodes.size() != cells) {
    layer.lastCodes.assign(cells, NEVER_DRAWN);
    layer.lastAlphas.assign(cells, static_cast<float>(NEVER_DRAWN));
  }
  float cw = lockWidthHeight ? static_cast<float>(lockedWidth) : rect.w / static_cast<float>(columnCount);
  float ch = lockWidthHeight ? static_cast<float>(lockedHeight) : rect.h / static_cast<float>(rowCount);
  bool posChanged = layer.posDirty || !(rect == layer.lastRect);
  layer.lastRect = rect;
  layer.posDirty = false;
  const std::array<glm::vec2, 4> none{};
  layer.mesh.indices.clear();
  for (int r = 0; r < rowCount; ++r) {
    // Row 0 is the top row while y grows upwards: with 9 rows, row 0 lands in slot 8 and row 8 in
    // slot 0.
    int s = rowCount - 1 - r;
    for (int c = 0; c < columnCount; ++c) {
      std::size_t cell = static_cast<std::size_t>(r * columnCount + c);
      int code = boardData[r][c];
      float alpha = alphaData[r][c];
      // Alpha is compared with the last value written, not the last one seen, so the small steps
      // of a slow fade add up until they pass the threshold.
      bool uvChanged = code != layer.lastCodes[cell] || std::fabs(alpha - layer.lastAlphas[cell]) > ALPHA_EPSILON;
      // The range checks must come first, as a code may be negative or past the end of the table.
      bool onLayer = code >= 0 && static_cast<std::size_t>(code) < layer.uvs.size() && layer.uvs[code] != none;
      if (uvChanged) {
        layer.lastCodes[cell] = code;
        layer.lastAlphas[cell] = alpha;
      }
      scene::MeshVertex* v = &layer.mesh.vertices[cell * CORNERS];
      if (posChanged) {
        float x0, x1, y0, y1;
        if (enableScale) {
          // Shrinks the quad around its centre: at scale 0.9 a cell 100 wide loses 5 on each side.
          // The gap plays no part in this branch.
          float inset = (1 - cellTotalScale) / 2;
          x0 = rect.x + cw * c + cw * inset;
          x1 = rect.x + cw * (c + 1) - cw * inset;
          y0 = rect.y + ch * s + ch * inset;
          y1 = rect.y + ch * (s + 1) - ch * inset;
        } else {
          // The gap counts only for locked cells: with cells of 50 and a gap of 2, column 3 runs
          // from 156 to 206.
          float g = lockWidthHeight ? static_cast<float>(lockedDistance) : 0.f;
          x0 = rect.x + (cw + g) * c;
          x1 = x0 + cw;
          y0 = rect.y + (ch + g) * s;
          y1 = y0 + ch;
        }
        v[0].pos = {x0, y0};
        v[1].pos = {x0, y1};
        v[2].pos = {x1, y1};
        v[3].pos = {x1, y0};
      }
      if (uvChanged) {
        const auto& uv = onLayer ? layer.uvs[code] : none;
        for (int k = 0; k < CORNERS; ++k) {
          v[k].uv = uv[k];
          v[k].color = scene::Color::White().WithAlpha(alpha);
        }
      }
      if (posChanged || uvChanged) ++_lastWritten;
      // Cells that another texture draws are left out rather than drawn from the atlas corner.
      if (onLayer && alpha > 0) {
        // Each cell owns a fixed block of four vertices, drawn or not. With 9 columns, cell (1, 2)
        // is number 11 and starts at vertex 44, giving 44, 45, 46 and 46, 47, 44.
        auto base = static_cast<std::uint32_t>(cell * CORNERS);
        for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) layer.mesh.indices.push_back(base + i);
      }
    }
  }
}

void BoardImage::Draw(scene::DrawContext& ctx) {
  // The returned mesh is not used, as BuildMesh leaves it empty and puts the quads in the layers.
  GetMesh();
  for (auto& [texture, layer] : _layers) ctx.AddMesh(layer.mesh, GetEffect());
}

// Keeps a reference to the image, which must outlive the controller, and starts it with an empty
// board at full alpha.
BoardImageController::BoardImageController(BoardImage& image) : _image(image) {
  for (auto& row : _image.boardData) row.fill(BoardImage::ImageIndexEmpty);
  for (auto& row : _image.alphaData) row.fill(1);
  _image.SetAsDirty();
}

// Apart from StateEmpty the value is stored directly as an image code. Row and column are not
// checked and must lie on the board.
void BoardImageController::SetValue(int row, int column, int value) {
  _image.boardData[row][column] = value == StateEmpty ? BoardImage::ImageIndexEmpty : value;
  _image.SetAsDirty();
}

// Moves a code between the plain block looks and their hint looks by a fixed shift, so both ranges
// must list the looks in the same order. Codes outside the expected range stay put, which leaves
// an empty cell empty and keeps a repeated call from shifting twice.
void BoardImageController::SetHint(int row, int column, bool enable) {
  int& code = _image.boardData[row][column];
  constexpr int SHIFT = BoardImage::ImageIndexBlockHint - BoardImage::ImageIndexBlock;
  if (enable && code >= BoardImage::ImageIndexBlock && code <= BoardImage::ImageIndexRotate)
    code += SHIFT;
  else if (!enable && code >= BoardImage::ImageIndexBlockHint && code <= BoardImage::ImageIndexRotateHint)
    code -= SHIFT;
  _image.SetAsDirty();
}

void BoardImageController::Clear() {
  for (auto& row : _image.boardData) row.fill(BoardImage::ImageIndexBg);
}

// Writes both grids with one board row per line, in a single log call so that they stay together.
void BoardImageController::DumpLog() const {
  std::string codes = "BoardData: \n", alphas = "AlphaData: \n";
  for (int r = 0; r < BOARD_LINE; ++r) {
    for (int c = 0; c < BOARD_LINE; ++c) {
      codes += std::to_string(_image.boardData[r][c]) + " ";
      alphas += std::to_string(_image.alphaData[r][c]) + " ";
    }
    codes += "\n";
    alphas += "\n";
  }
  log::Error("{}{}", codes, alphas);
}

}  // namespace tessgrid
