#include "platform/desktop/native_log.h"

#include <algorithm>
#include <cctype>
#include <fstream>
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
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"secret", "token", "password", "credential", "keyid", "authorization"})
    if (lower.find(word) != std::string::npos) return true;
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
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  auto size = std::filesystem::file_size(file, ec);
  if (!ec && size + text.size() > ROLL_BYTES) {
    std::filesystem::path old = file;
    old += ".1";
    std::filesystem::rename(file, old, ec);
  }
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << text;
}

}  // namespace tessgrid::desktop
