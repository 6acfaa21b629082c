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
  // The file stays open between lines. It is opened again when the path changes, or when the
  // file there is no longer the one held (rolled over or removed from outside).
  struct stat there {};
  bool present = ::stat(file.c_str(), &there) == 0;
  if (fd_ >= 0 && (file != openPath_ || !present || there.st_ino != openInode_ || there.st_dev != openDevice_)) Close();
  if (present && static_cast<std::size_t>(there.st_size) + text.size() > ROLL_BYTES) {
    Close();
    std::filesystem::path old = file;
    old += ".1";
    std::error_code ec;
    std::filesystem::rename(file, old, ec);
  }
  if (fd_ < 0 && !Open(file)) return;
  const char* at = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // a full disk loses the line, not the game
    at += n;
    left -= static_cast<std::size_t>(n);
  }
}

bool NativeLog::Open(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) return false;
  struct stat held {};
  ::fstat(fd_, &held);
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
