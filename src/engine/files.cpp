#include "engine/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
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

std::string FileUrl(const fs::path& absolute) {
  static const char* HEX = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : absolute.string()) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

std::optional<fs::path> PathOfFileUrl(std::string_view url) {
  constexpr std::string_view SCHEME = "file://";
  if (!url.starts_with(SCHEME)) return std::nullopt;
  std::string_view rest = url.substr(SCHEME.size());
  if (rest.starts_with("localhost/")) rest.remove_prefix(9);
  if (!rest.starts_with('/')) return std::nullopt;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '?' || c == '#') break;
    if (c == '%') {
      if (i + 2 >= rest.size()) return std::nullopt;
      int hi = hex(rest[i + 1]), lo = hex(rest[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    if (c == '\0') return std::nullopt;
    path += c;
  }
  return fs::path(path);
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
