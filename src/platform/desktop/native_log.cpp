#include "platform/desktop/native_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/context.h"

namespace tessgrid::desktop {
namespace {
std::mutex g_mutex;
}

NativeLog& NativeLog::Get() {
  static NativeLog log;
  return log;
}

std::filesystem::path NativeLog::File() const {
  return file_.empty() ? Context::Get().dataDir / "native.jsonl" : file_;
}

bool NativeLog::IsSecretName(std::string_view name) {
  auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  for (std::string_view word : {"secret", "token", "password", "credential", "keyid", "authorization"}) {
    auto found = std::search(name.begin(), name.end(), word.begin(), word.end(),
                             [&](char a, char b) { return lower(static_cast<unsigned char>(a)) == b; });
    if (found != name.end()) return true;
  }
  return false;
}

void NativeLog::Redact(JsonView value) {
  if (value.IsObject()) {
    for (const std::string& key : value.Keys()) {
      JsonView member = value.Get(key);
      if (IsSecretName(key) && !member.IsObject() && !member.IsArray())
        member.SetString("[hidden]");
      else
        Redact(member);
    }
  } else if (value.IsArray()) {
    for (std::size_t i = 0; i < value.Size(); ++i) Redact(value.At(i));
  }
}

void NativeLog::Write(std::string_view service, std::string_view call, JsonView fields) {
  Json line = Json::Object();
  line.Set("service").SetString(service);
  line.Set("call").SetString(call);
  if (fields.IsObject()) fields.ForEach([&](std::string_view key, JsonView v) { line.Set(key).Assign(v); });
  Redact(line);
  std::string text = line.Dump() + "\n";

  std::lock_guard lock(g_mutex);
  std::filesystem::path file = File();
  if (file.empty() || file == "native.jsonl") return;  // no data folder yet
  // The file stays open between lines. It is opened again when the path changes, or when what
  // stands there is no longer the file held (rolled over, removed or replaced from outside).
  if (fd_ >= 0) {
    struct stat there {};
    bool same = file == openPath_ && ::lstat(file.c_str(), &there) == 0 && there.st_ino == openInode_ &&
                there.st_dev == openDevice_;
    if (!same) Close();
  }
  if (fd_ < 0 && !Open(file)) return;
  // The limit is checked on the file held, not on whatever the path names now.
  struct stat held {};
  if (::fstat(fd_, &held) == 0 && static_cast<std::size_t>(held.st_size) + text.size() > ROLL_BYTES) {
    Close();
    std::filesystem::path old = file;
    old += ".1";
    std::error_code ec;
    std::filesystem::rename(file, old, ec);
    if (!Open(file)) return;
  }
  // A line cut short (a full disk) is ended before the next, so that it costs only itself.
  if (torn_) text.insert(0, 1, '\n');
  const char* at = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // a full disk loses the line, not the game
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  // Nothing written leaves the file as it was; part of the line leaves it torn.
  if (left > 0 && left < text.size()) torn_ = true;
  if (left == 0) torn_ = false;
}

bool NativeLog::Open(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Never through a link: one at the log's place is replaced by a file of the data folder's own,
  // as the saves replace theirs. Anything else that is not a file is left alone, and no line is
  // written.
  constexpr int FLAGS = O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  fd_ = ::open(file.c_str(), FLAGS, 0644);
  if (fd_ < 0 && errno == ELOOP && ::unlink(file.c_str()) == 0) fd_ = ::open(file.c_str(), FLAGS, 0644);
  if (fd_ < 0) return false;
  struct stat held {};
  if (::fstat(fd_, &held) != 0 || !S_ISREG(held.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  // A last line that a full disk cut short is not carried on by the next one.
  char last = '\n';
  torn_ = held.st_size > 0 && ::pread(fd_, &last, 1, held.st_size - 1) == 1 && last != '\n';
  openPath_ = file;
  openInode_ = held.st_ino;
  openDevice_ = held.st_dev;
  return true;
}

void NativeLog::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  openPath_.clear();
}

NativeLog::~NativeLog() {
  Close();
}

}  // namespace tessgrid::desktop
