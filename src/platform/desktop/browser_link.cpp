/*
 * Decides whether a link may go to the browser: web and store addresses pass unchanged, file
 * addresses must name a page inside the pages folder.
 */
#include "platform/desktop/browser_link.h"

#include "engine/files.h"

namespace tessgrid::desktop {

namespace fs = std::filesystem;

namespace {

// `path` inside `root`, by the engine's one rule for confining a path; both already resolved.
bool Inside(const fs::path& root, const fs::path& path) {
  return files::Confine(root, path.lexically_relative(root).string()).has_value();
}

}  // namespace

std::optional<std::string> BrowserAddress(const std::string& url, const fs::path& pagesDir) {
  for (const char* scheme : {"https://", "http://", "market://"})
    if (url.rfind(scheme, 0) == 0) return url;
  std::optional<fs::path> path = files::PathOfFileUrl(url);
  if (!path) return std::nullopt;
  const fs::path root = pagesDir.lexically_normal();
  // Refuses on the written path before the disk is read: with pages in /game/pages,
  // /game/pages/../save.json becomes /game/save.json and is outside.
  if (!Inside(root, path->lexically_normal())) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(*path, ec)) return std::nullopt;
  fs::path real = fs::canonical(*path, ec);
  if (ec) return std::nullopt;
  // The root is resolved too, so both sides are compared with their links followed.
  fs::path realRoot = fs::canonical(root, ec);
  if (ec || !Inside(realRoot, real)) return std::nullopt;
  return files::FileUrl(real);
}

}  // namespace tessgrid::desktop
