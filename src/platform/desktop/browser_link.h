// Which links the desktop hands to the system's browser.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace tessgrid::desktop {

// The address to hand to the browser for a link the game opens, or nothing when it stays
// closed. Web and store pages go as they are; a file:// address only when it names a file of the
// game's own pages in `pagesDir`, followed through symbolic links, and then as that file's own
// address. Every other scheme and every other file is refused: a link from a settings file or a
// server never names a program or a local file for the system to open.
std::optional<std::string> BrowserAddress(const std::string& url, const std::filesystem::path& pagesDir);

}  // namespace tessgrid::desktop
