/*
 * Checks the jigsaw level records and the board logic that plays them. Records come from JSON
 * text: the first test reads the files in the asset and server folders, the others use small ones
 * written in place. Load puts a record's pieces into a pool, Fill moves a piece from there to the
 * board and hands back through `pushed` the pieces it displaced, and GetPos gives the hint for a
 * piece. Problem() judges a record before it is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/files.h"
#include "modes/jigsaw/jigsaw_level_data.h"
#include "modes/jigsaw/jigsaw_manager.h"

namespace tessgrid {
namespace {

namespace fs = std::filesystem;

// Text that is not JSON gives a default record and no failure here, so shipped files are put
// through Problem() before use.
ConfJigsawLevel Parse(const std::string& text) {
  ConfJigsawLevel level;
  auto json = Json::Parse(text);
  if (json) Archive::ReadValue(json->View(), level);
  return level;
}

// Every level record the game ships or serves, by file.
std::map<std::string, ConfJigsawLevel> AllLevels() {
  // Keyed by path so that a failure names its file. A file that cannot be read counts as empty
  // text and still gets an entry, so it is not silently left out.
  std::map<std::string, ConfJigsawLevel> out;
  for (const char* root : {"assets/jigsaw", "tools/server/jigsaw"})
    for (const auto& e : fs::recursive_directory_iterator(fs::path(TESSGRID_SOURCE_DIR) / root))
      if (e.path().filename().string().rfind("level_", 0) == 0)
        out[e.path().string()] = Parse(files::Read(e.path()).value_or(""));
  return out;
}

TEST(JigsawLevels, HolesTileEveryBoardExactlyAndRepeatedHintsCompleteIt) {
  auto levels = AllLevels();
  // The exact count keeps the loop from passing on too few files; it has to change when a level is
  // added or removed.
  ASSERT_EQ(levels.size(), 16u);
  for (const auto& [file, record] : levels) {
    SCOPED_TRACE(file);
    // Has to come first: the loops below index Board by XLength and YLength, which an unsound
    // record may not match.
    ASSERT_FALSE(record.Problem()) << *record.Problem();
    // Each piece on its own hole: no overlaps, no cell left over, and no two shapes alike.
    std::map<std::pair<int, int>, int> covered;
    std::set<std::set<std::pair<int, int>>> shapes;
    ASSERT_EQ(record.Holes.size(), record.Blocks.size());
    for (const ConfJigsawBlock& b : record.Blocks) {
      JigsawBlockShape shape(b.Shape);
      std::set<std::pair<int, int>> normalised;
      for (const JigsawCell& o : shape.CellOffsets) {
        ++covered[{b.AnchorPosX + o.x, b.AnchorPosY + o.y}];
        // Moving the shape to the corner of its box makes the origin irrelevant: \"-1:0,0:0\" and
        // \"0:0,1:0\" both become 0:0 and 1:0. A turned shape still counts as a different one.
        normalised.insert({o.x - shape.XMin, o.y - shape.YMin});
      }
      EXPECT_TRUE(shapes.insert(normalised).second) << "piece " << b.Id << " repeats a shape";
    }
    int cells = 0;
    for (int x = 0; x < record.XLength; ++x)
      for (int y = 0; y < record.YLength; ++y) {
        bool board = record.Board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] == JigsawGrid::Empty;
        cells += board;
        // Asks count first, because covered[...] would add an entry for a bare cell and spoil the
        // size compared below.
        int times = covered.count({x, y}) ? covered[{x, y}] : 0;
        EXPECT_EQ(times, board ? 1 : 0) << "cell " << x << ":" << y;
      }
    // The loop above looks at cells inside the box alone; a piece cell outside it would show here
    // as one entry too many.
    EXPECT_EQ(static_cast<int>(covered.size()), cells);

    // What a hint does, again and again, finishes the picture.
    JigsawConfig cfg;
    cfg.ID = 1;
    JigsawLevelData level;
    level.Load(cfg, record);
    JigsawLevelData::Blocks pushed;
    // One step per piece is enough, and the limit ends the loop if a hint fails to bring the level
    // forward.
    for (std::size_t step = 0; step < record.Blocks.size() && !level.IsComplete(); ++step) {
      // A placed piece leaves the pool, so the front is a new piece at each step.
      JigsawBlockData* first = level.PoolBlocks().front();
      ASSERT_TRUE(level.Fill(level.GetPos(*first), first, pushed));
      // A hint must not lead onto a cell that an earlier hint has filled.
      EXPECT_TRUE(pushed.empty());
    }
    EXPECT_TRUE(level.IsComplete());
    EXPECT_TRUE(level.PoolBlocks().empty());
  }
}

// A 4 x 3 board whose cell 3:2 is missing.
ConfJigsawLevel SmallLevel() {
  // The outer list of Board runs over x, so the 1 at its end is x 3, y 2. The pieces cover 7 of
  // the 11 open cells, which leaves room to drop them away from their holes.
  return Parse(R"({"XLength":4,"YLength":3,"Board":[[0,0,0],[0,0,0],[0,0,0],[0,0,1]],
    "Blocks":[{"Id":0,"Type":0,"Shape":"0:0,1:0","AnchorPosX":0,"AnchorPosY":0},
              {"Id":1,"Type":1,"Shape":"0:0,0:1","AnchorPosX":2,"AnchorPosY":0},
              {"Id":2,"Type":2,"Shape":"0:0,1:0,0:1","AnchorPosX":0,"AnchorPosY":1}],
    "Holes":[{"Type":0,"PosX":0,"PosY":0},{"Type":1,"PosX":2,"PosY":0},{"Type":2,"PosX":0,"PosY":1}]})");
}

TEST(JigsawLevelData, ShapesParseWithTheirBoxes) {
  struct Case {
    const char* text;
    std::vector<JigsawCell> cells;
    glm::vec2 centre;
  };
  // The centre is the middle of the box around the cells: for 0:2 and 3:0 it is 1.5 and 1. A part
  // that is not a number or is missing reads as 0, and an empty text gives no cells.
  const Case cases[] = {
      {"0:0,1:0,0:1", {{0, 0}, {1, 0}, {0, 1}}, {0.5f, 0.5f}},
      {"-1:0,0:0,1:0", {{-1, 0}, {0, 0}, {1, 0}}, {0, 0}},
      {"", {}, {0, 0}},
      {"x:2,3", {{0, 2}, {3, 0}}, {1.5f, 1}},
  };
  for (const Case& c : cases) {
    JigsawBlockShape s(c.text);
    EXPECT_EQ(s.CellOffsets, c.cells) << c.text;
    // Compared exactly, which works because halves have an exact float value.
    EXPECT_EQ(s.CenterOffset, c.centre) << c.text;
  }
}

TEST(JigsawLevelData, DropsOffTheBoardAreRefusedAndOverlapsPushPiecesOut) {
  JigsawConfig cfg;
  JigsawLevelData level;
  level.Load(cfg, SmallLevel());
  JigsawLevelData::Blocks pushed;
  JigsawBlockData* bar = level.GetBlockFromPool(0);     // 0:0,1:0
  JigsawBlockData* post = level.GetBlockFromPool(1);    // 0:0,0:1
  JigsawBlockData* corner = level.GetBlockFromPool(2);  // 0:0,1:0,0:1
  EXPECT_FALSE(level.Fill({3, 0}, bar, pushed));        // one cell past the right edge
  EXPECT_FALSE(level.Fill({3, 1}, post, pushed));       // onto the missing cell 3:2
  EXPECT_FALSE(level.Fill({-1, 0}, bar, pushed));       // left of the board
  // A refused drop leaves the board as it was.
  EXPECT_TRUE(level.BoardBlocks().empty());

  // Neither piece is on its own hole: Fill accepts any place where the cells are open.
  ASSERT_TRUE(level.Fill({1, 1}, bar, pushed));   // 1:1 and 2:1
  ASSERT_TRUE(level.Fill({3, 0}, post, pushed));  // 3:0 and 3:1
  EXPECT_TRUE(pushed.empty());
  // The corner meets the post at 3:0 and then the bar at 2:1: both go back, in that order.
  ASSERT_TRUE(level.Fill({2, 0}, corner, pushed));
  // The corner's cells are tried in the order of its shape, 2:0, 3:0, 2:1, and that sets the order
  // of the pushed pieces.
  EXPECT_EQ(pushed, (JigsawLevelData::Blocks{post, bar}));
  EXPECT_EQ(level.BoardBlocks(), (JigsawLevelData::Blocks{corner}));
  EXPECT_EQ(level.PoolBlocks(), (JigsawLevelData::Blocks{post, bar}));
  // A pushed piece gives up its whole area, also cells the new piece does not cover, such as 1:1
  // and 3:1.
  EXPECT_EQ(level(1, 1), JigsawGrid::Empty);
  EXPECT_EQ(level(3, 1), JigsawGrid::Empty);
  // A covered cell holds BlockStart plus the id of its piece.
  EXPECT_EQ(level(3, 0), JigsawGrid::BlockStart + 2);
  EXPECT_EQ(level(3, 2), JigsawGrid::InValid);
}

TEST(JigsawLevelData, AHoleTakesAnyPieceOfItsTypeAndTheHintSkipsFilledHoles) {
  // Two pieces differ in Id but share Type 5, and holes name just the type.
  ConfJigsawLevel record = Parse(R"({"XLength":2,"YLength":1,"Board":[[0],[0]],
    "Blocks":[{"Id":0,"Type":5,"Shape":"0:0"},{"Id":1,"Type":5,"Shape":"0:0"}],
    "Holes":[{"Type":5,"PosX":0,"PosY":0},{"Type":5,"PosX":1,"PosY":0}]})");
  JigsawConfig cfg;
  JigsawLevelData level;
  level.Load(cfg, record);
  JigsawLevelData::Blocks pushed;
  // The two alike pieces swapped between their holes still complete the picture.
  ASSERT_TRUE(level.Fill({1, 0}, level.GetBlockFromPool(0), pushed));
  // Piece 0 already fills the hole at 1:0, so the hint for its twin is the one left.
  EXPECT_EQ(level.GetPos(*level.GetBlockFromPool(1)), (JigsawCell{0, 0}));
  ASSERT_TRUE(level.Fill({0, 0}, level.GetBlockFromPool(1), pushed));
  EXPECT_TRUE(level.IsComplete());
}

TEST(JigsawLevelData, UnsoundRecordsAreNamed) {
  // In order: a zero width, fewer columns than XLength, an unknown cell value, a shape whose one
  // cell is 1:0 on a one-cell board, two pieces of one id, a negative id, a hole off the board,
  // and no pieces at all.
  const char* cases[] = {
      R"({"XLength":0,"YLength":3})",
      R"({"XLength":2,"YLength":2,"Board":[[0,0]],"Blocks":[{"Id":0,"Shape":"0:0"}],"Holes":[{"PosX":0,"PosY":0}]})",
      R"({"XLength":1,"YLength":1,"Board":[[7]],"Blocks":[{"Id":0,"Shape":"0:0"}],"Holes":[{"PosX":0,"PosY":0}]})",
      R"({"XLength":1,"YLength":1,"Board":[[0]],"Blocks":[{"Id":0,"Shape":"1:0"}],"Holes":[{"PosX":0,"PosY":0}]})",
      R"({"XLength":1,"YLength":1,"Board":[[0]],"Blocks":[{"Id":0,"Shape":"0:0"},{"Id":0,"Shape":"0:0"}],"Holes":[{"PosX":0,"PosY":0}]})",
      R"({"XLength":1,"YLength":1,"Board":[[0]],"Blocks":[{"Id":-2,"Shape":"0:0"}],"Holes":[{"PosX":0,"PosY":0}]})",
      R"({"XLength":1,"YLength":1,"Board":[[0]],"Blocks":[{"Id":0,"Shape":"0:0"}],"Holes":[{"PosX":4,"PosY":0}]})",
      R"({"XLength":1,"YLength":1,"Board":[[0]],"Blocks":[],"Holes":[]})",
  };
  for (const char* c : cases) EXPECT_TRUE(Parse(c).Problem().has_value()) << c;
  // A sound record must pass, or a Problem() that refuses everything would satisfy the loop. It
  // also shows that open cells without a hole are allowed.
  EXPECT_FALSE(SmallLevel().Problem().has_value());
}

}  // namespace
}  // namespace tessgrid
