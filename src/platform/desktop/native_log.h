// The stand-ins' record of every call that reached them: one JSON object a line in
// native.jsonl in the data folder, with "service" and "call". The file rolls over at 1 MB.
// Values under names that hold secrets are written as "[hidden]".
#pragma once
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "engine/json.h"

namespace tessgrid::desktop {

class NativeLog {
 public:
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
  std::filesystem::path file_;
};

}  // namespace tessgrid::desktop
