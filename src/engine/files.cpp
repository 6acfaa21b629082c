/*
 * Reads, writes and names whole files for the rest of the engine. WriteAtomic fills a temporary
 * file and renames it over the target; IsLeftover knows those temporary names, and RemoveLeftovers
 * deletes the ones that interrupted writes left. LoadJson builds on Read and moves a file that
 * does not parse out of the way. Confine and the two URL functions work on path text alone,
 * without touching the disk. The sync switch is shared by all writes.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <random>
#include <set>

#include "engine/log.h"

namespace tessgrid::files {

namespace {

// Each path that is not a plain file is told once a run, however often it is read or written.
void ReportNotAFile(const fs::path& path) {
  static std::mutex mutex;
  static std::set<std::string> told;
  std::lock_guard lock(mutex);
  if (told.insert(path.string()).second) log::Warn("{} is not a file; taken as missing", path.string());
}

}  // namespace

// An empty file gives an empty string; nothing is returned for a missing file, something other
// than a plain file, or a read error part-way.
std::optional<std::string> Read(const fs::path& path) {
  // Not blocking, so that a pipe in a file's place cannot hold the game at its open.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat held {};
  // Asks the open descriptor, not the path, so the answer is about the very file that is read
  // below.
  if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
    ::close(fd);
    ReportNotAFile(path);
    return std::nullopt;
  }
  std::string out;
  // The size is a hint: a sparse file may claim far more than it holds.
  constexpr std::size_t RESERVE_AT_MOST = 64u << 20;
  // At most 64 MiB is reserved up front; the loop reads to the end whatever the size claimed.
  out.reserve(std::min(static_cast<std::size_t>(held.st_size), RESERVE_AT_MOST));
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

namespace {
std::atomic<bool> g_sync{true};

// A rename is recorded in the folder, so the folder needs its own sync for the new name to outlast
// a power cut. An empty path means the current folder.
bool SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  ::fsync(fd);
  ::close(fd);
  return true;
}
}  // namespace

// Readers see the old content or the complete new content, because the target's name changes hands
// only after everything is written.
bool WriteAtomic(const fs::path& path, std::string_view data, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    log::Warn("cannot write {}: {}", path.string(), why);
    if (writeFailed) writeFailed(path);
    return false;
  };
  // A folder or a device where the file should be is left alone; a link is replaced below.
  if (struct stat there{}; ::lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode) && !S_ISLNK(there.st_mode)) {
    // Does not go through fail, so writeFailed is not called and the warning comes once a run per
    // path.
    if (error) *error = "not a file";
    ReportNotAFile(path);
    return false;
  }
  std::error_code ec;
  fs::path folder = path.parent_path();
  // An error here is not checked; the open below then fails and reports it.
  if (!folder.empty()) fs::create_directories(folder, ec);
  static thread_local std::mt19937 rng{std::random_device{}()};
  fs::path temp = path;
  // The temporary file lies beside the target because rename cannot cross file systems. The
  // suffix, as in "save.json.tmp0012ab9f", must stay in step with IsLeftover.
  temp += fmt::format(".tmp{:08x}", static_cast<unsigned>(rng()));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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
    // write may take fewer bytes than offered, so the loop goes on from where it stopped.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if ((g_sync && ::fsync(fd) != 0) || ::close(fd) != 0) {
    ::unlink(temp.c_str());
    return fail("sync failed");
  }
  // Replaces a link at the path itself, not the file it points to.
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
  // Inner steps up are folded first: "a/../b" becomes "b" and passes, while "a/../../b" becomes
  // "../b" and is refused.
  fs::path norm = rel.lexically_normal();
  // "a/.." folds to ".", the root itself, which does not count as a file under it.
  if (norm.empty() || norm == ".") return std::nullopt;
  for (const auto& part : norm)
    if (part == "..") return std::nullopt;
  return root / norm;
}

std::string FileUrl(const fs::path& absolute) {
  static const char* HEX = "0123456789ABCDEF";
  std::string out = "file://";
  // Goes byte by byte, so a space becomes %20 and a UTF-8 letter several escapes. Unsigned, so
  // that the shift gives an index from 0 to 15.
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
  // Removes 9 of the 10 characters matched, to keep the slash that begins the path.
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
    // Tested before decoding, so an escaped %3F or %23 stays part of the path.
    if (c == '?' || c == '#') break;
    if (c == '%') {
      if (i + 2 >= rest.size()) return std::nullopt;
      int hi = hex(rest[i + 1]), lo = hex(rest[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    // Tested after decoding, so %00 is refused as well.
    if (c == '\0') return std::nullopt;
    path += c;
  }
  return fs::path(path);
}

void MoveAside(const fs::path& path) {
  fs::path bad = path;
  bad += ".bad";
  std::error_code ec;
  // Replaces a ".bad" file kept from an earlier time.
  fs::rename(path, bad, ec);
  if (ec)
    log::Warn("cannot move {} aside: {}", path.string(), ec.message());
  else
    log::Warn("{} did not parse; kept as {}", path.string(), bad.filename().string());
}

bool IsLeftover(const fs::path& name) {
  const std::string s = name.filename().string();
  constexpr std::size_t HEX_DIGITS = 8;
  constexpr std::string_view MARK = ".tmp";
  if (s.size() <= MARK.size() + HEX_DIGITS) return false;
  // For "save.json.tmp0012ab9f", 21 characters long, the mark is at 21 - 8 - 4 = 9. A name with
  // nothing before the mark was turned away above.
  const std::size_t mark = s.size() - HEX_DIGITS - MARK.size();
  if (s.compare(mark, MARK.size(), MARK) != 0) return false;
  for (std::size_t i = s.size() - HEX_DIGITS; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i])) && (s[i] < 'a' || s[i] > 'f')) return false;
  return true;
}

// A write in progress has such a file too, so call this while nothing is being saved in the
// folder.
int RemoveLeftovers(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  // Links are not followed: only what lies in the folder itself is the game's to remove.
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // Each entry has its own error code, so one that cannot be examined or removed does not end
    // the walk.
    std::error_code kind;
    if (!it->is_regular_file(kind) || it->is_symlink(kind) || !IsLeftover(it->path())) continue;
    if (fs::remove(it->path(), kind)) ++removed;
  }
  if (removed > 0) log::Info("removed {} temporary files that interrupted saves left in {}", removed, folder.string());
  return removed;
}

// Blank text counts as missing, not corrupt. A corrupt file is moved aside so that the next save
// does not overwrite it; out changes only when the result is Loaded.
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
