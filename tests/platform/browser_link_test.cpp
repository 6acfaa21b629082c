/*
 * Builds a small page folder on disk and runs a table of addresses through BrowserAddress with
 * that folder as the allowed root. An accepted address comes back as the string to hand over, a
 * refused one as an empty optional. The expected file addresses are made with files::FileUrl, so
 * the two round-trip assertions must hold before the table means anything.
 */
#include "platform/desktop/browser_link.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/files.h"

namespace tessgrid::desktop {
namespace {

namespace fs = std::filesystem;

// The browser gets web and store pages, and of local files only the game's own pages; file
// addresses come back as the page's own address, whatever spelling reached the hand-off.
TEST(BrowserLink, OpensWebPagesAndTheGamesOwnPagesOnly) {
  // The space and the '#' are deliberate: neither can stand raw in the path of a URL, so the
  // folder name forces escaping. The process id keeps parallel runs apart.
  const fs::path data = fs::temp_directory_path() / ("tessgrid browser #" + std::to_string(::getpid()));
  const fs::path pages = data / "pages";
  fs::remove_all(data);
  fs::create_directories(pages / "sub");
  std::ofstream(pages / "en_pp.html") << "<p>policy</p>";
  std::ofstream(pages / "sub" / "note.txt") << "note";
  std::ofstream(data / "preferences.json") << "{}";
  // The link itself lies inside the pages folder while its target lies outside, so a check of the
  // spelled path alone would accept it.
  fs::create_symlink(data / "preferences.json", pages / "prefs.html");
  const std::string page = files::FileUrl(pages / "en_pp.html");
  ASSERT_EQ(page.find(' '), std::string::npos) << page;
  ASSERT_EQ(files::PathOfFileUrl(page), pages / "en_pp.html");

  struct Case {
    std::string url;
    // Empty means the address is refused.
    std::optional<std::string> handed;
  };
  const Case cases[] = {
      {"https://tessgrid.example/pp.html", "https://tessgrid.example/pp.html"},
      {"http://127.0.0.1:8080/tos.html", "http://127.0.0.1:8080/tos.html"},
      {"market://details?id=net.tessgrid.game", "market://details?id=net.tessgrid.game"},
      {page, page},
      {files::FileUrl(pages / "sub" / ".." / "en_pp.html"), page},
      {files::FileUrl(pages / "sub" / "note.txt"), files::FileUrl(pages / "sub" / "note.txt")},
      {files::FileUrl(pages / ".." / "preferences.json"), std::nullopt},  // climbs out
      {files::FileUrl(data / "preferences.json"), std::nullopt},
      {files::FileUrl(pages / "prefs.html"), std::nullopt},  // a link that leads out
      {files::FileUrl(pages / "missing.html"), std::nullopt},
      {files::FileUrl(pages / "sub"), std::nullopt},  // a folder
      {files::FileUrl(pages), std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"file://otherhost" + (pages / "en_pp.html").string(), std::nullopt},
      {page + "%00", std::nullopt},
      {page + "%4", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"ftp://example.org/pp.html", std::nullopt},
      {"", std::nullopt},
      {"/bin/sh", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(BrowserAddress(c.url, pages), c.handed) << c.url;
  fs::remove_all(data);
}

}  // namespace
}  // namespace tessgrid::desktop
