/*
 * Keeps request paths under a root folder and reads only regular files.
 */
#include "service.h"

#include <fstream>
#include <sstream>

#include "engine/files.h"

namespace tessgrid::server {

std::optional<std::filesystem::path> FileUnder(const std::filesystem::path& root, const std::string& relative) {
  return files::Confine(root, relative);
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  // With `ec`, a failed status check gives nothing instead of throwing; a folder gives nothing
  // too.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return files::Read(path);
}

}  // namespace tessgrid::server
