#include "engine/text/text_cut.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/packed_fixtures.h"  // tests/engine/assets
#include "engine/text/text_engine.h"

#include <string>
#include <utility>
#include <vector>

namespace tessgrid::text {
namespace {

// Names cut to the 16 characters a player may type: between words where that keeps at least
// half of them, else at the last whole letter with its marks; never a mark without its letter.
TEST(TextCut, NamesAreCutBetweenWordsAndNeverInsideALetter) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ana", "Ana"},
      {"LongnameLongname", "LongnameLongname"},          // fits: whole
      {"LongnameLongnameLongname", "LongnameLongname"},  // one word: at a letter
      {"Maximilian von Habsburg", "Maximilian von"},
      {"أحمد Ahmed 123 محمد", "أحمد Ahmed 123"},
      {"A Verylongsurnameindeed", "A Verylongsurnam"},                               // a word cut would keep too little
      {"aaaaaaaaaaaaaaae\u0301x", "aaaaaaaaaaaaaaa"},                                // the e and its accent go together
      {"abcdefghijklm\U0001F468\u200d\U0001F469\u200d\U0001F467", "abcdefghijklm"},  // a joined family
      {"abcdefghijklmno\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", "abcdefghijklmno"},  // a flag's two halves
      // Seven flags after three letters: the cut keeps six whole ones.
      {"abc\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1EF\U0001F1F5\U0001F1EC\U0001F1E7\U0001F1EE\U0001F1F9"
       "\U0001F1EA\U0001F1F8\U0001F1FA\U0001F1F8",
       "abc\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1EF\U0001F1F5\U0001F1EC\U0001F1E7\U0001F1EE\U0001F1F9"
       "\U0001F1EA\U0001F1F8"},
  };
  for (const auto& [name, cut] : cases) EXPECT_EQ(CutAtBoundary(name, 16), cut) << name;

  // Devanagari: a consonant with its vowel sign is one letter of two characters.
  std::string ki = "\u0915";
  for (int i = 0; i < 8; ++i) ki += "\u0915\u093f";
  std::string kept = "\u0915";
  for (int i = 0; i < 7; ++i) kept += "\u0915\u093f";
  EXPECT_EQ(CutAtBoundary(ki, 16), kept);
  EXPECT_EQ(CountCodePoints(CutAtBoundary("नमस्ते नमस्ते नमस्ते", 16)), 13u);
}

// A description on a tile wraps and shrinks to fit; one that still would not is cut between
// words with the mark, so a goal of 2000 never reads as 200.
TEST(TextCut, TextsFitTheirBoxWholeOrCutBetweenWords) {
  std::string error;
  auto fonts = assets::AssetBundle::Open(testing::BuiltFonts(), &error);
  ASSERT_TRUE(fonts) << error;
  ASSERT_TRUE(LoadFonts(*fonts, &error)) << error;
  SetRasterScale(1);
  TextEngine& engine = TextEngine::Get();
  Style tile;
  tile.size = 30;
  tile.wrap = true;
  tile.shrinkToFit = true;
  struct Case {
    std::string text;
    float width, height;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"Score 2000 in Classic", 230, 80, "Score 2000 in Classic"},  // two lines
      {"سجّل 2000 في الكلاسيكي", 230, 80, "سجّل 2000 في الكلاسيكي"},
      {"Score 2,000 in Classic", 230, 40, "Score 2,000 in..."},  // one line's room
      {"Score 2,000 in Classic", 175, 40, "Score..."},           // the number stays whole or goes
      {"Score 2000 in Classic", 0, 0, "Score 2000 in Classic"},
  };
  for (const Case& c : cases) {
    const std::string shown = FitToBox(engine, c.text, tile, c.width, c.height, "...");
    EXPECT_EQ(shown, c.shown) << c.text;
    if (c.width <= 0) continue;
    const Layout l = engine.Shape(shown, tile, c.width, c.height);
    EXPECT_LE(l.height, c.height + 0.5f) << c.text;
    EXPECT_GE(l.size, Style::MIN_SIZE) << c.text;
  }
}

}  // namespace
}  // namespace tessgrid::text
