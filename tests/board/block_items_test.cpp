#include "board/board_fixture.h"
#include "board/dealing/tradition_reward_handler.h"
#include "engine/files.h"

namespace tessgrid::testing {
namespace {

class ItemsTest : public BoardTest {
 protected:
  std::filesystem::path File() const { return Context::Get().dataDir / "blockItemInfo"; }
  void WriteFile(std::string_view text) { ASSERT_TRUE(files::WriteAtomic(File(), text)); }
};

TEST_F(ItemsTest, TheRotationMapFollowsEachTurn) {
  auto& items = BlockItemRewardManager::Instance();
  IntVector2 o;
  // The small corner (0,0),(1,0),(1,1) turns into (0,0),(0,1),(1,0): its (1,1) cell goes to (1,0).
  ASSERT_TRUE(items.TryGetRotatedOffset(116, 1, 1, 1, o));
  EXPECT_EQ(o, (IntVector2{0, 1}));
  for (int id : {101, 110, 120, 136}) {
    for (const auto& [r, c] : BlockDataManager::Instance().GetBlockById(id).Offsets()) {
      ASSERT_TRUE(items.TryGetRotatedOffset(id, 4, c, r, o));
      EXPECT_EQ(o, (IntVector2{c, r})) << id;  // four turns come back to the dealt cell
    }
  }
  EXPECT_FALSE(items.TryGetRotatedOffset(999, 1, 0, 0, o));
}

TEST_F(ItemsTest, AStarOnATurnedPieceLandsUnderTheTurnedCellAndTravelsThroughTheHolder) {
  EnterClassic();
  Lay(std::vector<std::string>(9, "........."));
  WriteFile(R"({"Slots":{},"StarSlots":{"0":{"x":2,"y":0,"layer":0,"item":0}},"IceSlots":null,)"
            R"("Data":"","OriginIceLayer":""})");
  GameSnapshot s = GameDataExtensions::NewGame9();
  s.Slots = {104, 0, 0};
  BlockItemRewardManager::Instance().Init(s);
  Deal(104, 0, 0);
  wallet.items = 1;
  ASSERT_TRUE(BlockSlotHandler::Instance().RotateBlock(Slot(0)));  // the bar stands up: its end goes down
  BlockDataManager::Instance().UpdateBlockState(false);
  ASSERT_TRUE(Drop(Slot(0), 3, 3));
  EXPECT_TRUE(BlockItemRewardManager::Instance().GetItem(5, 3, BlockItemRewardManager::STAR));
  EXPECT_EQ(BlockItemRewardManager::Instance().CheckExist(5, 3, true), BlockItemRewardManager::Star);
  EXPECT_EQ(BlockItemRewardManager::Instance().CheckExist(5, 3, true), 0);
}

TEST_F(ItemsTest, LoadingDropsEntriesThatNoPieceOfTheGameHas) {
  EnterClassic();
  WriteFile(R"({"Slots":{"0":{"x":0,"y":0,"layer":0,"item":0},"1":{"x":5,"y":5,"layer":0,"item":0},)"
            R"("7":{"x":0,"y":0,"layer":0,"item":0},"x":3},"StarSlots":null,"IceSlots":null,)"
            R"("Data":"1200000000000000000000000000000000000000000000000000000000000000000000000000000001",)"
            R"("OriginIceLayer":""})");
  GameSnapshot s = GameDataExtensions::NewGame9();
  s.Slots = {101, 104, 0};
  s.GridData.assign(81, false);
  s.GridData[0] = true;
  BlockItemRewardManager::Instance().Init(s);
  auto* h = static_cast<TraditionRewardHandler*>(BlockItemRewardManager::Instance().Active());
  EXPECT_EQ(h->Slots().size(), 1u);  // slot 0's dot keeps its item; the others name no cell or slot
  EXPECT_TRUE(h->GetItem(0, 0, BlockItemRewardManager::ROTATE));
  EXPECT_FALSE(h->GetItem(0, 1, BlockItemRewardManager::STAR));  // its cell is empty in the game
}

TEST_F(ItemsTest, AModeThatWasLeftKeepsItsItemFile) {
  EnterClassic();
  WriteFile(R"({"Slots":{"0":{"x":0,"y":0,"layer":0,"item":0}},"StarSlots":{},"IceSlots":null,"Data":"1",)"
            R"("OriginIceLayer":""})");
  std::string before = *files::Read(File());
  // Leaving the classic mode for a jigsaw level clears the handler's memory without listening.
  BlockItemRewardManager::Instance().Clear();
  ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::BeforeChangeMode);
  BlockItemRewardManager::Instance().SaveGame();  // the pause of a jigsaw level
  EXPECT_EQ(*files::Read(File()), before);
}

TEST_F(ItemsTest, DealtItemsGoOnlyToPlaceablePiecesAndAreSaved) {
  EnterClassic();
  int dealt = 0;
  for (int i = 0; i < 300; ++i) {
    Lay(std::vector<std::string>(9, "........."));
    BlockManager::Instance().Core()->GenBlocks();
    const auto& r = BlockItemRewardManager::Instance().GetSlot(Slot(0));
    const auto& r1 = BlockItemRewardManager::Instance().GetSlot(Slot(1));
    const auto& r2 = BlockItemRewardManager::Instance().GetSlot(Slot(2));
    dealt += r.Exists + r1.Exists + r2.Exists;
    ASSERT_LE(r.Exists + r1.Exists + r2.Exists, 1);
  }
  EXPECT_GT(dealt, 10);
  EXPECT_TRUE(std::filesystem::exists(File()));
}

TEST_F(ItemsTest, AClearTakesAllItsItemsInOneWriteBeforePayingAndAnUnchangedFileIsLeftAlone) {
  // Reads the item file as each item is paid: by then the file must show every item taken.
  struct ReadingWallet : TestWallet {
    std::filesystem::path file;
    std::vector<std::string> seen;
    void AddFromBlockItem(bool) override { seen.push_back(files::Read(file).value_or("")); }
    void AddStar(int, bool) override { seen.push_back(files::Read(file).value_or("")); }
  } reading;
  reading.file = File();
  EnterClassic();
  Lay({"########.", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
       "........."});
  // A rotate item and a star on the row that a dot at its end completes.
  WriteFile(R"({"Slots":{},"StarSlots":{},"IceSlots":null,"Data":"12","OriginIceLayer":""})");
  GameSnapshot s = GameDataExtensions::NewGame9();
  s.GridData.assign(81, false);
  for (int y = 0; y < 8; ++y) s.GridData[y] = true;
  BlockItemRewardManager::Instance().Init(s);
  Deal(101, 0, 0);
  BoardContext::Get().rotateWallet = &reading;
  const auto written = std::filesystem::last_write_time(File());
  ASSERT_TRUE(Drop(Slot(0), 0, 8));
  BoardContext::Get().rotateWallet = &wallet;
  const std::string none = R"("Data":")" + std::string(81, '0') + '"';
  ASSERT_EQ(reading.seen.size(), 2u);
  for (const std::string& text : reading.seen) EXPECT_NE(text.find(none), std::string::npos) << text;
  EXPECT_NE(std::filesystem::last_write_time(File()), written);

  // Saving the same items again leaves the file as it is, unless it has gone.
  const auto cleared = std::filesystem::last_write_time(File());
  BlockItemRewardManager::Instance().SaveGame();
  EXPECT_EQ(std::filesystem::last_write_time(File()), cleared);
  std::filesystem::remove(File());
  BlockItemRewardManager::Instance().SaveGame();
  EXPECT_EQ(files::Read(File()).value_or(""), reading.seen.back());
}

}  // namespace
}  // namespace tessgrid::testing
