// The older mode card from its real layout: which face each call of ReGenerate shows, and the
// Puzzle countdown.
#include "screens/home/mode_outline.h"

#include <gtest/gtest.h>

#include "core/time/date_extension.h"
#include "core/ui/screen_fixture.h"
#include "core/ui/ui_components.h"
#include "engine/files.h"
#include "engine/i18n/localization.h"
#include "engine/widgets/text.h"

namespace tessgrid {
namespace {

// Loads the card's prefab from the game's home layout for each test, so that ReGenerate works on
// the real node tree and the tests can look nodes up by path.
class ModeOutlineTest : public testing::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    UseGameLayouts("home.json");
    // The cards' titles and unlock texts belong to their modes.
    const std::filesystem::path texts = std::filesystem::path(TESSGRID_SOURCE_DIR) / "assets" / "texts";
    for (const char* file : {"jigsaw.json", "puzzle.json"})
      ASSERT_TRUE(i18n::Localization::Get().AddTerms(*files::Read(texts / file)));
    // Both registrations must precede LoadView: the layout names its components, and the
    // ModeOutline fetched below exists only if its name is known by then.
    RegisterCoreUIComponents(scene::ComponentRegistry::Get());
    scene::ComponentRegistry::Get().Register<ModeOutline>("ModeOutline");
    view = ui->LoadView("Prefab/Page/MultiColumnHomepage/ModeOutline", ui->PageLayer());
    ASSERT_NE(view, nullptr);
    outline = view->Get<ModeOutline>();
    ASSERT_NE(outline, nullptr);
  }
  // A node counts as shown only when its ancestors are active too, so hiding a face also hides its
  // title, icons and red point. A missing path reads as not shown.
  bool Shown(const char* path) const {
    scene::Node* n = view->Find(path);
    return n && n->ActiveInHierarchy();
  }
  // Reads the text whether or not the node is visible. The "(none)" answer turns a missing node or
  // component into a readable mismatch instead of a null dereference.
  std::string TextAt(const char* path) const {
    scene::Node* n = view->Find(path);
    widgets::Text* t = n ? n->Get<widgets::Text>() : nullptr;
    return t ? t->GetText() : "(none)";
  }
  scene::Node* view = nullptr;
  ModeOutline* outline = nullptr;
};

TEST_F(ModeOutlineTest, EachCallShowsOneFace) {
  // The fields up to `redPoint` are what ReGenerate is given; the rest is what must result.
  // `banner` asks for a banner, while `banner_` is the path of the one expected, null for none.
  struct Case {
    EGameMode mode;
    ModeBtnPosEnum pos;
    bool show, comingSoon, preview, banner;
    int redPoint;
    int type;
    const char* panel;  // the one face shown, or none
    const char* banner_;
  };
  // In these rows type 0 goes with a hidden or coming-soon card, 1 with the unlocked face and 2
  // with a preview. All rows run on the same card, so each call must also undo the one before: the
  // Iq row with a banner follows BannerLastTime and has to hide it.
  const Case cases[] = {
      {EGameMode::Dc, ModeBtnPosEnum::HomeFeature, false, false, false, true, 0, 0, nullptr, nullptr},
      {EGameMode::Dc, ModeBtnPosEnum::HomeFeature, true, true, false, true, 0, 0, "Parent/ComingSoon", nullptr},
      {EGameMode::Puzzle, ModeBtnPosEnum::MorePuzzle, true, false, true, false, 0, 2, "Parent/PuzzlePreview", nullptr},
      {EGameMode::Jigsaw, ModeBtnPosEnum::MorePuzzle, true, false, true, false, 0, 2, "Parent/JigsawPreview", nullptr},
      {EGameMode::Jigsaw, ModeBtnPosEnum::HomeLastTime, true, false, false, true, 3, 1, "Parent/Unlock",
       "Parent/BannerLastTime"},
      {EGameMode::Iq, ModeBtnPosEnum::MoreFeature, true, false, false, true, 0, 1, "Parent/Unlock",
       "Parent/BannerFeature"},
      // Banners only when asked for, and none at a plain place.
      {EGameMode::Iq, ModeBtnPosEnum::HomeFeature, true, false, false, false, 0, 1, "Parent/Unlock", nullptr},
      {EGameMode::Dc, ModeBtnPosEnum::MoreDc, true, false, false, true, 0, 1, "Parent/Unlock", nullptr},
  };
  const char* faces[] = {"Parent/Unlock", "Parent/JigsawPreview", "Parent/PuzzlePreview", "Parent/ComingSoon"};
  for (const Case& c : cases) {
    // Puts mode and place into one number for the failure message: Puzzle, which is 2, gives 200
    // plus the place.
    SCOPED_TRACE(static_cast<int>(c.mode) * 100 + static_cast<int>(c.pos));
    outline->ReGenerate(c.mode, c.pos, c.show, c.comingSoon, c.preview, c.redPoint, 100, false, c.banner);
    EXPECT_EQ(outline->ShowTypeEnum(), c.type);
    EXPECT_EQ(outline->Mode(), c.mode);
    EXPECT_EQ(outline->IsPreview(), c.preview);
    // A null `panel` expects all four faces hidden, and the && keeps the null from reaching the
    // string comparison.
    for (const char* face : faces) EXPECT_EQ(Shown(face), c.panel && std::string(face) == c.panel) << face;
    for (const char* b : {"Parent/BannerFeature", "Parent/BannerLastTime"})
      EXPECT_EQ(Shown(b), c.banner_ && std::string(b) == c.banner_) << b;
    // The red point lies under the unlocked face, so its count is only checked there; the row with
    // 3 is the one that shows it.
    if (c.type == 1) {
      EXPECT_EQ(Shown("Parent/Unlock/RedPoint"), c.redPoint > 0);
    }
  }
}

TEST_F(ModeOutlineTest, TitlesDateAndTheIconOfTheMode) {
  outline->ReGenerate(EGameMode::Iq, ModeBtnPosEnum::MorePuzzle, true, false, false, 0, 0, false, false);
  EXPECT_TRUE(Shown("Parent/Unlock/Title"));
  EXPECT_FALSE(Shown("Parent/Unlock/TitleLocalized"));
  EXPECT_EQ(TextAt("Parent/Unlock/Title"), "IQ");
  EXPECT_TRUE(Shown("Parent/Unlock/Icons/Iq"));
  EXPECT_FALSE(Shown("Parent/Unlock/Icons/Dc"));
  EXPECT_FALSE(Shown("Parent/Unlock/Date"));

  outline->ReGenerate(EGameMode::Dc, ModeBtnPosEnum::MorePuzzle, true, false, false, 0, 0, false, false);
  EXPECT_EQ(TextAt("Parent/Unlock/TitleLocalized"), i18n::Localization::Get().Translate("ui_dc_button_title"));
  // If the term were missing, a translation falling back to its key could satisfy the comparison
  // above on both sides; this rules that out.
  EXPECT_NE(TextAt("Parent/Unlock/TitleLocalized"), "ui_dc_button_title") << "the term has a text";
  const LocalDateTime now = DateExtension::Now();
  // Month and day are padded to two digits, unlike the countdown: the third of July reads "07 -
  // 03".
  EXPECT_EQ(TextAt("Parent/Unlock/Date"), fmt::format("{:02} - {:02}", now.month, now.day));
  EXPECT_TRUE(Shown("Parent/Unlock/Icons/Dc"));
  EXPECT_FALSE(Shown("Parent/Unlock/PuzzleTime"));
}

TEST_F(ModeOutlineTest, ThePuzzleCountdownTicksOnceASecondAndStopsAtNothingLeft) {
  outline->ReGenerate(EGameMode::Puzzle, ModeBtnPosEnum::MorePuzzle, true, false, false, 2, 3725, false, false);
  EXPECT_EQ(TextAt("Parent/Unlock/PuzzleTime/Value"), "1:2:5");
  // No tick may come within the first 30, and exactly one by 62 in all, which pins the pace and
  // not just the direction.
  Run(30);
  EXPECT_EQ(TextAt("Parent/Unlock/PuzzleTime/Value"), "1:2:5");
  Run(32);
  EXPECT_EQ(TextAt("Parent/Unlock/PuzzleTime/Value"), "1:2:4");
  // Restarts the countdown on the same card, with the new value shown at once and not at the next
  // tick.
  outline->ShowPuzzleTime(1);
  EXPECT_EQ(TextAt("Parent/Unlock/PuzzleTime/Value"), "0:0:1");
  // Long enough for at least three ticks at the pace seen above, with one second left to count, so
  // a countdown that went on past zero would show here.
  Run(200);
  EXPECT_EQ(TextAt("Parent/Unlock/PuzzleTime/Value"), "0:0:0");
}

}  // namespace
}  // namespace tessgrid
