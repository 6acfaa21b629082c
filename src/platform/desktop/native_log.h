// The stand-ins' record of every call that reached them: one JSON object a line in
// native.jsonl in the data folder, with "service" and "call". The file rolls over at 1 MB.
// Values under names that hold secrets are written as "[hidden]". A link in the log's place is
// replaced by a file, never followed out of the folder; a last line that a full disk cut short
// is ended before the next line, so a reader skips the torn line alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/json.h"

namespace tessgrid::desktop {

class NativeLog {
 public:
  NativeLog() = default;
  NativeLog(const NativeLog&) = delete;
  NativeLog& operator=(const NativeLog&) = delete;
  ~NativeLog();

  static constexpr std::size_t ROLL_BYTES = 1024 * 1024;

  static NativeLog& Get();
  // Empty writes to the data folder of the context.
  void SetFile(std::filesystem::path file) { file_ = std::move(file); }
  std::filesystem::path File() const;

  // `fields` is an object whose members follow "service" and "call".
  void Write(std::string_view service, std::string_view call, JsonView fields = {});

  static bool IsSecretName(std::string_view name);
  static void Redact(JsonView value);

 private:
  bool Open(const std::filesystem::path& file);
  void Close();

  std::filesystem::path file_;
  // The file held open for appending, and which file it is.
  int fd_ = -1;
  std::filesystem::path openPath_;
  std::uintmax_t openInode_ = 0, openDevice_ = 0;
  // The file ends in a line cut short: the next line begins on a new one.
  bool torn_ = false;
};

}  // namespace tessgrid::desktop
