/*
 * Keeps the state of one level and checks its record. A grid cell is Empty, InValid or BlockStart
 * plus the id of the piece on it, and the pool and board lists say where the pieces are. Load puts
 * the pieces in the pool; Fill tests a placement, sends covered pieces back and writes the new
 * one. Grid and lists must change together, which the two MoveBlock methods take care of. The
 * lists point into _blocks, so it must not grow after Load.
 */
#include "modes/jigsaw/jigsaw_level_data.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

#include <fmt/core.h>

#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "modes/jigsaw/jigsaw_manager.h"

namespace tessgrid {

namespace {

// Empty parts are kept and there is at least one: "a|b|" split at '|' gives "a", "b" and "", and
// an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char at) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(at, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

// ---- Record checks

std::optional<std::string> ConfJigsawLevel::Problem() const {
  constexpr int MAX_SIDE = 64;
  if (XLength <= 0 || YLength <= 0 || XLength > MAX_SIDE || YLength > MAX_SIDE)
    return fmt::format("a board of {} x {} cells", XLength, YLength);
  if (static_cast<int>(Board.size()) < XLength) return "the board has too few columns";
  for (int x = 0; x < XLength; ++x) {
    const auto& column = Board[static_cast<std::size_t>(x)];
    if (static_cast<int>(column.size()) < YLength) return fmt::format("column {} is too short", x);
    // The grid marks placed pieces with numbers of its own, so a record may hold only the two
    // plain cell values.
    for (int y = 0; y < YLength; ++y)
      if (int v = column[static_cast<std::size_t>(y)]; v != JigsawGrid::Empty && v != JigsawGrid::InValid)
        return fmt::format("cell {}:{} holds {}", x, y, v);
  }
  if (Blocks.empty() || Holes.empty()) return "a level without pieces or holes";
  std::set<int> ids;
  for (const ConfJigsawBlock& b : Blocks) {
    // Ids are added to BlockStart in the grid and used for lookups, so a negative one would fall
    // below that range and a repeated one would be ambiguous.
    if (b.Id < 0 || !ids.insert(b.Id).second) return fmt::format("piece id {} is negative or repeated", b.Id);
    JigsawBlockShape shape(b.Shape);
    // The piece must cover the cell it is placed by. An empty shape has no cells and is refused
    // here too.
    if (std::find(shape.CellOffsets.begin(), shape.CellOffsets.end(), JigsawCell{0, 0}) == shape.CellOffsets.end())
      return fmt::format("piece {} does not hold its anchor", b.Id);
    for (const JigsawCell& o : shape.CellOffsets)
      if (std::abs(o.x) > MAX_SIDE || std::abs(o.y) > MAX_SIDE) return fmt::format("piece {} is too large", b.Id);
  }
  // A piece covers its anchor and must lie on the board, so a hole outside could not be filled and
  // the level could not be completed.
  for (const ConfJigsawHole& h : Holes)
    if (h.PosX < 0 || h.PosY < 0 || h.PosX >= XLength || h.PosY >= YLength)
      return fmt::format("a hole at {}:{} is off the board", h.PosX, h.PosY);
  return std::nullopt;
}

// ---- Shapes

namespace JigsawHelper {

// A missing part, text without a leading number and a number too large for int all give 0.
// Characters after the number are ignored: " 12x" reads as 12.
int GetInt(const std::vector<std::string>& parts, std::size_t index) {
  if (index >= parts.size()) return 0;
  const std::string& s = parts[index];
  std::size_t begin = 0;
  while (begin < s.size() && s[begin] == ' ') ++begin;
  int value = 0;
  // from_chars does not skip spaces itself, hence the loop above.
  auto [end, ec] = std::from_chars(s.data() + begin, s.data() + s.size(), value);
  (void)end;
  return ec == std::errc() ? value : 0;
}

std::vector<JigsawCell> ParseVector2IntArray(std::string_view text) {
  std::vector<JigsawCell> cells;
  // Without this, Split's single empty part would turn an empty text into the cell (0, 0).
  if (text.empty()) return cells;
  for (const std::string& part : Split(text, ArraySplitChar)) {
    std::vector<std::string> xy = Split(part, Vector2IntSplitChar);
    cells.push_back({GetInt(xy, 0), GetInt(xy, 1)});
  }
  return cells;
}

}  // namespace JigsawHelper

JigsawBlockShape::JigsawBlockShape(std::string_view shape) : CellOffsets(JigsawHelper::ParseVector2IntArray(shape)) {
  for (const JigsawCell& c : CellOffsets) {
    XMin = std::min(XMin, c.x);
    YMin = std::min(YMin, c.y);
    XMax = std::max(XMax, c.x);
    YMax = std::max(YMax, c.y);
  }
  // The middle of the bounds, divided as floats: XMin 0 and XMax 1 give 0.5, between two cells.
  CenterOffset = {(XMax + XMin) / 2.0f, (YMax + YMin) / 2.0f};
}

JigsawBlockData::JigsawBlockData(const ConfJigsawBlock& record, int index)
    : Shape(record.Shape),
      Target{record.AnchorPosX, record.AnchorPosY},
      MaskOffset{record.MaskOffsetX, record.MaskOffsetY},
      _id(record.Id),
      _type(record.Type),
      _index(index) {}

// ---- The level

void JigsawLevelData::Load(const JigsawConfig& cfg, const ConfJigsawLevel& record) {
  LevelId = cfg.ID;
  _holes = record.Holes;
  _boardBlocks.clear();
  _poolBlocks.clear();
  _blocks.clear();
  // All pieces are built before their addresses are taken in the loop below; a vector that grew
  // later would leave the pool list with dangling pointers.
  _blocks.reserve(record.Blocks.size());
  for (std::size_t i = 0; i < record.Blocks.size(); ++i) _blocks.emplace_back(record.Blocks[i], static_cast<int>(i));
  for (JigsawBlockData& b : _blocks) _poolBlocks.push_back(&b);
  _xLength = record.XLength;
  _yLength = record.YLength;
  _maskSize = {record.MaskSizeX, record.MaskSizeY};
  _maskOffset = {record.MaskOffsetX, record.MaskOffsetY};
  _boardOffset = {record.BoardOffsetX, record.BoardOffsetY};
  _maskPath = record.MaskPath;
  // Starts out InValid, so a cell the record does not supply cannot take a piece. Columns lie one
  // after another: with _yLength 4, cell (2, 1) has index 2 * 4 + 1 = 9.
  _grid.assign(static_cast<std::size_t>(std::max(0, _xLength) * std::max(0, _yLength)), JigsawGrid::InValid);
  for (int x = 0; x < _xLength && x < static_cast<int>(record.Board.size()); ++x) {
    const auto& column = record.Board[static_cast<std::size_t>(x)];
    for (int y = 0; y < _yLength && y < static_cast<int>(column.size()); ++y)
      At(x, y) = column[static_cast<std::size_t>(y)];
  }
}

// The lists are emptied along with the pieces they point to, and the event goes out last, so its
// listeners find an empty level.
void JigsawLevelData::Clear() {
  _holes.clear();
  _boardBlocks.clear();
  _poolBlocks.clear();
  _blocks.clear();
  _grid.clear();
  _xLength = _yLength = 0;
  EventBus::Call(GameEventDef::JigsawBlockClear);
}

void JigsawLevelData::ClearBoard(Blocks& out) {
  // Works on a copy, since MoveBlockToPool erases from _boardBlocks during the loop. The caller
  // keeps the copy as the list of pieces that left.
  out = _boardBlocks;
  for (JigsawBlockData* b : out) MoveBlockToPool(b);
}

// Coordinates off the board read as InValid, so they need no test by the caller.
int JigsawLevelData::operator()(int x, int y) const {
  return Inside(x, y) ? _grid[static_cast<std::size_t>(x * _yLength + y)] : JigsawGrid::InValid;
}

// A covered piece does not stop a placement, it is collected in exclusives; an InValid cell or the
// edge does. On false the list may already hold some pieces, and the model is unchanged.
bool JigsawLevelData::IsBlockInBoardRange(JigsawCell pivot, const JigsawBlockShape& shape, Blocks& exclusives) const {
  for (const JigsawCell& offset : shape.CellOffsets) {
    JigsawCell c = pivot + offset;
    if (!Inside(c.x, c.y)) return false;
    int v = (*this)(c.x, c.y);
    if (v == JigsawGrid::InValid) return false;
    if (v >= JigsawGrid::BlockStart) {
      JigsawBlockData* covering = GetBlockFromBoard(v - JigsawGrid::BlockStart);
      // A piece can lie under several of the cells but is listed once.
      if (covering && std::find(exclusives.begin(), exclusives.end(), covering) == exclusives.end())
        exclusives.push_back(covering);
    }
  }
  return true;
}

// The whole shape is tested before anything moves, so a refusal changes nothing but exclusives.
// Covered pieces leave first, and the new one is then written onto freed cells.
bool JigsawLevelData::Fill(JigsawCell pos, JigsawBlockData* block, Blocks& exclusives) {
  exclusives.clear();
  if (!block || !IsBlockInBoardRange(pos, block->Shape, exclusives)) return false;
  for (JigsawBlockData* b : exclusives) MoveBlockToPool(b);
  MoveBlockToBoard(block, pos);
  EventBus::Call(GameEventDef::JigsawBlockFill);
  return true;
}

void JigsawLevelData::Remove(Blocks& list, JigsawBlockData* block) {
  auto it = std::find(list.begin(), list.end(), block);
  if (it != list.end()) list.erase(it);
}

void JigsawLevelData::MoveBlockToBoard(JigsawBlockData* block, JigsawCell pos) {
  Remove(_poolBlocks, block);
  _boardBlocks.push_back(block);
  for (const JigsawCell& offset : block->Shape.CellOffsets) {
    JigsawCell c = pos + offset;
    if (Inside(c.x, c.y)) At(c.x, c.y) = JigsawGrid::BlockStart + block->Id();
  }
  block->MoveToBoard(pos);
}

// Also accepts a piece that is already in the pool, which then moves to its end; removing it first
// prevents a double entry. Null is ignored, so a failed lookup can be passed straight in.
void JigsawLevelData::MoveBlockToPool(JigsawBlockData* block) {
  if (!block) return;
  if (std::find(_boardBlocks.begin(), _boardBlocks.end(), block) != _boardBlocks.end()) {
    Remove(_boardBlocks, block);
    for (const JigsawCell& offset : block->Shape.CellOffsets) {
      JigsawCell c = block->Pos + offset;
      // Clears only cells that still carry this piece's number, so another piece's cells are left
      // alone. Pos is needed for this, which is why MoveToPool comes last.
      if (Inside(c.x, c.y) && At(c.x, c.y) == JigsawGrid::BlockStart + block->Id()) At(c.x, c.y) = JigsawGrid::Empty;
    }
  }
  Remove(_poolBlocks, block);
  _poolBlocks.push_back(block);
  block->MoveToPool();
}

void JigsawLevelData::RevertBlock(int blockId) {
  MoveBlockToPool(GetBlockFromBoard(blockId));
}

JigsawBlockData* JigsawLevelData::GetBlockFromBoard(int blockId) const {
  for (JigsawBlockData* b : _boardBlocks)
    if (b->Id() == blockId) return b;
  return nullptr;
}

JigsawBlockData* JigsawLevelData::GetBlockFromPool(int blockId) const {
  for (JigsawBlockData* b : _poolBlocks)
    if (b->Id() == blockId) return b;
  return nullptr;
}

// Compares type and anchor cell, not id, so pieces of one type can stand in for each other.
bool JigsawLevelData::HasBlockInPos(int type, int x, int y) const {
  for (const JigsawBlockData* b : _boardBlocks)
    if (b->Type() == type && b->Pos.x == x && b->Pos.y == y) return true;
  return false;
}

// The first hole of the type without a matching piece on it. With holes at (0, 0) and (3, 1) and
// the first one filled, it gives (3, 1). A hole under a piece of another type still counts as
// open. The pointer is into _holes and ends with the next Load or Clear.
const ConfJigsawHole* JigsawLevelData::GetValidHole(int type) const {
  for (const ConfJigsawHole& h : _holes)
    if (h.Type == type && !HasBlockInPos(type, h.PosX, h.PosY)) return &h;
  return nullptr;
}

JigsawCell JigsawLevelData::GetPos(const JigsawBlockData& block) const {
  const ConfJigsawHole* h = GetValidHole(block.Type());
  return h ? JigsawCell{h->PosX, h->PosY} : JigsawGrid::InvalidPos;
}

// Each hole needs a piece of its type anchored on it. A level without holes is complete by this
// test, so the caller also checks that there are pieces.
bool JigsawLevelData::IsComplete() const {
  for (const ConfJigsawHole& h : _holes)
    if (!HasBlockInPos(h.Type, h.PosX, h.PosY)) return false;
  return true;
}

}  // namespace tessgrid
