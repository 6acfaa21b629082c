/*
 * Checks the translation table: fallback between languages, choice of language, refusal of bad
 * input, and the texts the game ships. The tests go through one shared Localization instance,
 * either directly or through the generated TextString calls, so the fixture empties it around each
 * test. The last two tests load the built text bundle, and the final one also reads the source
 * tree, so both need the build and source folders.
 */
#include "engine/i18n/localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/text_string.h"
#include "engine/assets/asset_bundle.h"
#include "engine/log.h"

namespace tessgrid {
namespace {

// The instance is shared by the whole process, so terms and language are reset both before and
// after a test; otherwise an Arabic test would change what the next one reads.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loc().Clear();
    loc().SetLanguage("en");
  }
  void TearDown() override {
    loc().Clear();
    loc().SetLanguage("en");
  }
  i18n::Localization& loc() { return i18n::Localization::Get(); }
};

TEST_F(LocalizationTest, ArabicFallsBackToEnglishAndMissingTermsAreReportedOnce) {
  ASSERT_TRUE(loc().AddTerms(R"({"en":{"ui_skip":"Skip","game_name":"Tessgrid"},"ar":{"ui_skip":"تخطّي"}})"));
  loc().SetLanguage("ar");
  EXPECT_TRUE(loc().IsRightToLeft());
  EXPECT_EQ(TextString::ui_skip(), "تخطّي");
  EXPECT_EQ(TextString::game_name(), "Tessgrid");
  // The count is compared with its value here, because the log counter is not reset by this
  // fixture. Two failed lookups of one key must add 1, not 2.
  int errors = log::ErrorCount();
  EXPECT_EQ(loc().Translate("no_such_term"), "no_such_term");
  EXPECT_EQ(loc().Translate("no_such_term"), "no_such_term");
  EXPECT_EQ(log::ErrorCount(), errors + 1);
  // A key already reported as missing must still be looked up again, so a term that arrives later
  // is found.
  loc().AddTerm("en", "no_such_term", "Added while running");
  EXPECT_EQ(loc().Translate("no_such_term"), "Added while running");
}

TEST_F(LocalizationTest, LanguageFromTheSystemLocale) {
  EXPECT_EQ(i18n::Localization::FromLocale("ar_SA.UTF-8"), "ar");
  EXPECT_EQ(i18n::Localization::FromLocale("AR"), "ar");
  EXPECT_EQ(i18n::Localization::FromLocale("fr_FR.UTF-8"), "en");
  EXPECT_EQ(i18n::Localization::FromLocale("C"), "en");
  // A language without support is replaced by English, not stored as given.
  loc().SetLanguage("de");
  EXPECT_EQ(loc().Language(), "en");
}

TEST_F(LocalizationTest, MalformedFilesAreRefusedAndFormatFillsArguments) {
  std::string error;
  EXPECT_FALSE(loc().AddTerms("[1,2]", &error));
  EXPECT_FALSE(error.empty());
  // The outer object is right here, but a language must hold an object of terms, not a string.
  EXPECT_FALSE(loc().AddTerms(R"({"en":"flat"})", &error));
  loc().AddTerm("en", "ui_level_level", "Level {0} of {1}");
  EXPECT_EQ(loc().Format("ui_level_level", {"3", "10"}), "Level 3 of 10");
  EXPECT_EQ(TextKey::Privacy_Policy, "Privacy Policy");
  EXPECT_EQ(TextKey::continue_, "continue");
  EXPECT_EQ(TextKey::push_message_114, "push_message_114");
}

// Every term file the game ships parses, and English has every Arabic term.
TEST_F(LocalizationTest, TheShippedTextsAreWholeInBothLanguages) {
  std::filesystem::path file(TESSGRID_BUILD_DIR);
  file /= "data/gameresources/texts.ab";
  auto bundle = assets::AssetBundle::Open(file);
  ASSERT_TRUE(bundle);
  EXPECT_GT(i18n::AddTermsFromBundle(*bundle), 0);
  EXPECT_EQ(loc().TermCount("en"), loc().TermCount("ar"));
  loc().SetLanguage("ar");
  // A missing term comes back as its own key, so any other text proves that a translation was
  // found.
  EXPECT_NE(TextString::slogan_challenge_mind(), "slogan_challenge_mind");
}

// The game's Arabic name is spelt one way wherever it stands: in every shipped text, page and
// layout, each word built on the name's ending is the name itself.
TEST_F(LocalizationTest, TheArabicNameIsSpeltOneWayEverywhere) {
  auto bundle = assets::AssetBundle::Open(std::filesystem::path(TESSGRID_BUILD_DIR) / "data/gameresources/texts.ab");
  ASSERT_TRUE(bundle);
  i18n::AddTermsFromBundle(*bundle);
  loc().SetLanguage("ar");
  const std::string name = TextString::game_name();
  const std::string ending = "غريد";
  ASSERT_TRUE(name.size() > ending.size() && name.ends_with(ending)) << name;
  // Counts matches that do not overlap. The search resumes after the last match, so the text
  // looked for must not be empty or the loop would not advance.
  auto count = [](const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
  };
  std::size_t files = 0;
  for (const char* folder : {"assets", "src"})
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(TESSGRID_SOURCE_DIR) / folder)) {
      if (!entry.is_regular_file() || entry.file_size() > (8u << 20)) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const std::size_t stems = count(text, ending);
      if (stems == 0) continue;
      ++files;
      // The name ends with the ending, so each full name adds one to both counts. Three endings
      // with only two full names give 2 against 3 and point to a variant spelling in that file.
      EXPECT_EQ(count(text, name), stems) << entry.path().lexically_relative(TESSGRID_SOURCE_DIR);
    }
  EXPECT_GE(files, 2u) << "the name is found in the texts and the pages";
}

}  // namespace
}  // namespace tessgrid
