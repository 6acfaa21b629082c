#include "engine/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/log.h"

namespace tessgrid::files {

std::optional<std::string> Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

namespace {
std::atomic<bool> g_sync{true};

bool SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  ::fsync(fd);
  ::close(fd);
  return true;
}
}  // namespace

bool WriteAtomic(const fs::path& path, std::string_view data, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    log::Warn("cannot write {}: {}", path.string(), why);
    return false;
  };
  std::error_code ec;
  fs::path folder = path.parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  static thread_local std::mt19937 rng{std::random_device{}()};
  fs::path temp = path;
  temp += fmt::format(".tmp{:08x}", static_cast<unsigned>(rng()));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create temporary file");
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(temp.c_str());
      return fail("write failed");
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if ((g_sync && ::fsync(fd) != 0) || ::close(fd) != 0) {
    ::unlink(temp.c_str());
    return fail("sync failed");
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return fail("rename failed");
  }
  if (g_sync) SyncFolder(folder);
  return true;
}

void SetSyncToDisk(bool on) {
  g_sync = on;
}

std::optional<fs::path> Confine(const fs::path& root, std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
  fs::path rel(relative);
  if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  fs::path norm = rel.lexically_normal();
  if (norm.empty() || norm == ".") return std::nullopt;
  for (const auto& part : norm)
    if (part == "..") return std::nullopt;
  return root / norm;
}

void MoveAside(const fs::path& path) {
  fs::path bad = path;
  bad += ".bad";
  std::error_code ec;
  fs::rename(path, bad, ec);
  if (ec)
    log::Warn("cannot move {} aside: {}", path.string(), ec.message());
  else
    log::Warn("{} did not parse; kept as {}", path.string(), bad.filename().string());
}

LoadResult LoadJson(const fs::path& path, Json& out) {
  auto text = Read(path);
  if (!text) return LoadResult::Missing;
  if (text->find_first_not_of(" \t\r\n") == std::string::npos) return LoadResult::Missing;
  auto parsed = Json::Parse(*text);
  if (!parsed) {
    MoveAside(path);
    return LoadResult::Corrupt;
  }
  out = std::move(*parsed);
  return LoadResult::Loaded;
}

}  // namespace tessgrid::files
