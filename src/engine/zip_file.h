// Writing and unpacking plain zip archives of files. Unpacking trusts nothing in the archive:
// every name is checked component by component, links are refused, the unpacked size is capped
// and each entry is read to its end, so a cut-off or damaged file fails instead of leaving a
// short copy.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tessgrid::zipfile {

struct Entry {
  std::string name;  // "/"-separated path inside the archive
  std::string data;
  bool link = false;  // stored as a symbolic link whose target is `data`
};

// Replaces `out` with an archive of the entries, in order.
bool Write(const std::filesystem::path& out, const std::vector<Entry>& entries, std::string* error = nullptr);

struct Limits {
  std::uint64_t maxBytes = 64ull << 20;  // all entries together, unpacked
  std::uint64_t maxEntries = 4096;
};

// True when `name` is a relative path whose every component is an ordinary name: no empty
// component, no "." or "..", no back slash, no drive letter, no leading slash.
bool SafeEntryName(std::string_view name);

// Unpacks the archive into `dir`, which must not exist yet. On failure `dir` is removed again,
// so it holds either every entry or nothing.
bool Unpack(const std::filesystem::path& archive, const std::filesystem::path& dir, const Limits& limits,
            std::string* error = nullptr);

}  // namespace tessgrid::zipfile
